/*
 * Turns a snapshot of the voucher window into finished texts once, then paints them over a blank
 * form as often as asked. The constructor fills the header boxes, the lines and the running
 * totals; setVat adds or replaces the tax figure later, and draw reads all of it without changing
 * anything. Two coordinate systems meet here: header texts, row heights and totals are placed in
 * document units, while table rules, cell edges and form captions are picture pixels. A value
 * printed in a cell therefore often mixes pixel edges with a height in document units.
 */
#include "voucherdocs/VoucherDocument.h"

#include "common/Amounts.h"
#include "common/PageLayer.h"
#include "common/FormCanvas.h"
#include "voucherdocs/SnapshotReader.h"

namespace {

// The horizontal document unit of this form; draw hands it to the canvas it creates, so the x
// values in m_header and the pixel edges in Rule rely on it.
constexpr double X = FormCanvas::VoucherXUnit;
// Grid row r prints at 4460 + (r - 1) * 240, so row 1 stands at 4460, row 2 at 4700 and row 25 at
// 10220. totalLineY uses the same two values, and changing them in one place keeps both in step.
constexpr double FirstRowY = 4460;
constexpr double RowPitch = 240;
constexpr double NoRowsY = 7930;    // the total line stands one line below this when no line prints
constexpr double CountY = 11410;    // count and quantity total in the signature block

// The rules between the line columns (picture pixels), from the left edge of the table.
namespace Rule {
// These edges serve twice: draw fits the line values between them and drawForm rules the column
// headings at the same places. The heading captions in drawForm repeat the numbers as plain
// literals, so a moved rule needs its caption moved too.
constexpr double Left = 3, Code = 20, Registry = 110, Description = 248, Unit = 445,
                 Quantity = 489, Price = 544, Amount = 628, Right = 716;
}

} // namespace

// Texts are copied out of the snapshot here, so later edits in the voucher window do not reach a
// document already made. The settings supply names and codes; the snapshot supplies dates, line
// values and kind.
VoucherDocument::VoucherDocument(const VoucherSnapshot &snapshot, const DocumentSettings &s)
{
    const SnapshotReader v(snapshot);
    // The kind decides three things below: whether the source text prints (only for "G"), how the
    // number line reads, and which grid column holds the quantity.
    const QString kind = v.kind();

    // Each value is cut at the rule that ends its cell (picture pixels).
    m_header = {
        {2200, 668, 10, s.ilAdi, 499},
        {8000, 668, 10, s.ilKod, 716},
        {2200, 940, 10, s.KurumAdi, 499},
        {8000, 940, 10, s.KurumKod, 716},
        {2200, 1470, 10, s.MuhasebeBirimiAdi, 499},
        {8000, 1470, 10, s.MuhasebeBirimiKod, 716},
        {1800, 12100 + 220 * 2, 9, s.EnvartaMemuru2, 364},
        {1800, 12100 + 220 * 3, 9, s.EnvartaMemuru1, 364},
        {7050, 12100 + 220 * 2, 9, s.AmbarMemurAd, 720},
        {7050, 12100 + 220 * 3, 9, s.AmbarMemur, 720},
        {1800, 12100 + 220 * 8, 9, s.AmbarMemurAd, 364},
        {1800, 12100 + 220 * 9, 9, s.AmbarMemur, 364},
        {7800, 14080, 9, v.field(QStringLiteral("TeslimAlan")), 720},
        {6700, 370, 11, v.date(QStringLiteral("Tarih"))},
        {5600, 1730, 11, v.date(QStringLiteral("KabulTarih")), 499},
        {8400, 1730, 11, v.field(QStringLiteral("KabulSayi")), 716},
        {5600, 1730 + 270, 11, v.cell(1, SnapshotReader::DocumentDate), 499},
        {8400, 1730 + 270, 11, v.field(QStringLiteral("BelgeSayi")), 716},
        {150, 1700 + 3 * 270, 11, v.field(QStringLiteral("IslemAd")), 139},
        {2200, 1700 + 3 * 270, 11,
         kind == QLatin1String("G") ? firstChars(v.field(QStringLiteral("NeredenGeldigi")), 24)
                                    : QString(), 349},
        {5300, 1700 + 3 * 270, 11, v.cell(1, SnapshotReader::Person), 534},
        {8000, 1700 + 3 * 270, 11, v.field(QStringLiteral("UniteAd2")), 716},
    };

    m_numberLine = v.numberLine(kind);

    // The lines stand at their grid rows; the totals add exactly what is printed.
    const int qtyColumn = SnapshotReader::quantityColumn(kind);
    for (int r = 1; r <= SnapshotReader::Rows; ++r) {
        const QString code = v.cell(r, SnapshotReader::Code);
        if (code.isEmpty())
            continue;
        Line line;
        line.row = r;
        line.code = firstChars(code, 14);
        if (!code.startsWith(QLatin1String("150")))
            line.registry = v.registryNumber(r);
        line.description = firstChars(v.cell(r, SnapshotReader::Description), 27);
        line.unit = firstChars(v.cell(r, SnapshotReader::Unit), 7);
        const Decimal price = v.number(r, SnapshotReader::Price);
        // a price keeps its own decimals, so quantity × price gives the printed amount
        line.price = Amounts::priceText(price);
        if (qtyColumn) {
            const Decimal quantity = v.number(r, qtyColumn);
            // the amount as printed, so the total is the sum of the printed amounts
            const Decimal amount = Amounts::lineAmount(quantity, price);
            line.quantity = Amounts::TutarHizala(quantity, 0);
            line.amount = Amounts::TutarHizala(amount, 0);
            // The total adds the quantity as read, not the masked text of the line, so digits the
            // mask does not show still count.
            m_quantityTotal = m_quantityTotal + quantity;
            m_amountTotal = m_amountTotal + amount;
        }
        // Holds the number of the last filled row, so the total line clears the lowest printed
        // line even when there are gaps: rows 1, 2 and 4 give 4.
        m_count = r;
        m_lines.append(line);
    }
}

bool VoucherDocument::setVat(const QString &vatBoxText)
{
    // Set even when the text is no number, because draw prints the grand total whenever setVat has
    // been called and the tax line only when m_vat holds a value.
    m_vatLines = true;
    const std::optional<Decimal> vat = Amounts::decimalOrNone(vatBoxText);
    // A half goes to the even digit: 2.345 becomes 2.34 and 2.355 becomes 2.36. Text that is no
    // number clears the figure of an earlier call, so an old tax amount cannot stay on the form.
    m_vat = vat ? std::optional(vat->rounded(2, Decimal::Rounding::HalfEven)) : std::nullopt;
    return m_vat.has_value();
}

double VoucherDocument::totalLineY() const
{
    // With a count of 3 the last line is at 4460 + 2 * 240 = 4940 and the total goes one line
    // height below it. Without lines the fixed height is the base instead, which also keeps
    // (m_count - 1) from going negative.
    const double lastY = m_count > 0 ? FirstRowY + (m_count - 1) * RowPitch : NoRowsY;
    // The size 9 must match the font size draw sets before printing the lines and the total.
    return lastY + FormCanvas::lineHeight(9);
}

void VoucherDocument::draw(PageLayer &layer) const
{
    FormCanvas c(layer, X);
    // The form is painted first and the values after it, so the values lie on top of the rules.
    drawForm(c);

    c.printAll(m_header);
    c.setFontSize(14);
    c.print(8800, 320, m_numberLine);

    // Font size and weight are state of the canvas and last until changed. Each part below that
    // switches to 10 or bold goes back to 9 and normal weight, as the next part expects.
    c.setFontSize(9);
    for (const Line &line : m_lines) {
        const double y = FirstRowY + (line.row - 1) * RowPitch;
        c.printFitted(Rule::Left, Rule::Code, y, QString::number(line.row), Qt::AlignHCenter);
        c.printCut(Rule::Code, Rule::Registry, y, line.code);
        c.printFitted(Rule::Registry, Rule::Description, y, line.registry, Qt::AlignLeft);
        c.printCut(Rule::Description, Rule::Unit, y, line.description);
        c.printFitted(Rule::Unit, Rule::Quantity, y, line.unit, Qt::AlignLeft);
        c.printFitted(Rule::Quantity, Rule::Price, y, line.quantity, Qt::AlignRight);
        c.printFitted(Rule::Price, Rule::Amount, y, line.price, Qt::AlignRight);
        c.printFitted(Rule::Amount, Rule::Right, y, line.amount, Qt::AlignRight);
    }
    // The totals stand under the amount column, their captions under the prices.
    const double yTotal = totalLineY();
    // The caption spans the unit, quantity and price columns and ends at the rule where the
    // figure's column begins, so both share one height and the figure lines up with the line
    // amounts.
    const auto totalLine = [&](double y, const QString &caption, const QString &figure) {
        c.printFitted(Rule::Unit, Rule::Amount, y, caption, Qt::AlignRight);
        c.printFitted(Rule::Amount, Rule::Right, y, figure, Qt::AlignRight);
    };
    totalLine(yTotal, QStringLiteral("Toplam :"), Amounts::TutarHizalaVirgul(m_amountTotal, 0));

    c.setFontSize(10);
    c.setBold(true);
    // the quantity total between "kalem, toplam" and "taşınırın" of each box
    const QString quantity = m_quantityTotal.generalForm();
    c.printNumber(2140, CountY, m_count);
    c.printFitted(248, 293, CountY, quantity, Qt::AlignRight);
    c.printNumber(7150, CountY, m_count);
    c.printFitted(585, 630, CountY, quantity, Qt::AlignRight);
    c.setBold(false);
    c.setFontSize(9);

    if (m_vatLines) {
        // Stays at its default when no tax figure is held, so the grand total below can add it
        // without a second case. A total of 1000 with tax of 180 gives 1180.
        Decimal vat;
        if (m_vat) {
            vat = *m_vat;
            totalLine(yTotal + 270, QStringLiteral("KDV. ...  :"),
                      Amounts::TutarHizalaVirgul(vat, 0));
        }
        c.setFontSize(10);
        c.setBold(true);
        // The offset is fixed at 540, twice the 270 of the tax line, so the grand total keeps its
        // place when the tax line is left out.
        totalLine(yTotal + 540, QStringLiteral("G.Toplam :"),
                  Amounts::TutarHizalaVirgul(m_amountTotal + vat, 0));
        c.setBold(false);
        c.setFontSize(9);
    }
}

// Uses no member data, which lets the blank form be drawn without a document. Positions are pixels
// throughout; captions sit a few pixels below the rule that tops their cell.
void VoucherDocument::drawForm(FormCanvas &c)
{
    const double cap = 8.5;  // caption size: capitals about 8 pixels high

    c.captionSpread(180, 410, 6, QStringLiteral("TAŞINIR İŞLEM FİŞİ"), 13, true);
    c.caption(406, 30, QStringLiteral("Tarih :"), cap);
    c.caption(553, 30, QStringLiteral("FişNo:"), cap);

    // the head table
    c.frame(3, 43, 716, 295);
    // These heights divide the head table into bands, and the groups of vertical rules below each
    // run between two of them. The caption tables topOf and movedTop repeat some of the heights,
    // so a moved rule must be changed there as well.
    for (double y : {61, 79, 97, 115, 132, 150, 167, 185, 199, 215, 230, 245, 263})
        c.hline(y, 3, 716);
    for (double x : {101, 136, 499, 534})
        c.vline(x, 43, 115);
    for (double x : {287, 349, 499, 534})
        c.vline(x, 115, 150);
    for (double x : {139, 349, 534})
        c.vline(x, 150, 185);
    for (double x : {143, 173, 499, 533})
        c.vline(x, 199, 245);
    for (double x : {Rule::Code, Rule::Registry, Rule::Description, Rule::Unit, Rule::Quantity,
                     Rule::Price, Rule::Amount})
        c.vline(x, 263, 295);

    const double topOf[] = {43, 61, 79, 97};
    const QString nameRows[] = {QStringLiteral("İl ve İlçenin"), QStringLiteral("Harcama Biriminin"),
                                QStringLiteral("Ambarın"), QStringLiteral("Muhasebe Biriminin")};
    for (int i = 0; i < 4; ++i) {
        // a narrow cell: the longest of them a little smaller, so it stays inside
        c.caption(6, topOf[i] + 5, nameRows[i], i == 3 ? 7.5 : 8);
        c.captionCentred(101, 136, topOf[i] + 5, QStringLiteral("Adı"), cap);
        c.captionCentred(499, 534, topOf[i] + 5, QStringLiteral("Kodu"), cap);
    }
    c.caption(6, 115 + 5, QStringLiteral("Muayene ve Kabul Komisyonu Tutanağının"), cap);
    c.caption(6, 132 + 5, QStringLiteral("Dayanağı Belgenin"), cap);
    for (double y : {115, 132}) {
        c.captionCentred(287, 349, y + 5, QStringLiteral("Tarihi"), cap);
        c.captionCentred(499, 534, y + 5, QStringLiteral("Sayısı"), cap);
    }
    c.captionCentred(3, 139, 150 + 5, QStringLiteral("İşlem Çeşidi"), cap);
    c.captionCentred(139, 349, 150 + 5, QStringLiteral("Nereden Geldiği"), cap);
    c.captionCentred(349, 534, 150 + 5, QStringLiteral("Kime Verildiği"), cap);
    c.captionCentred(534, 716, 150 + 5, QStringLiteral("Nereye Verildiği"), cap);

    c.captionCentred(178, 468, 185 + 3, QStringLiteral("BİRİMLER VE AMBARLAR ARASI TAŞINIR HAREKETLERİNDE"), 7.5);
    const double movedTop[] = {199, 215, 230};
    const QString movedRows[] = {QStringLiteral("Gönderilen Harcama Birimi"),
                                 QStringLiteral("Gönderilen Taşınır Ambarı"),
                                 QStringLiteral("Muhasebe Birimi")};
    for (int i = 0; i < 3; ++i) {
        c.caption(6, movedTop[i] + 4, movedRows[i], 8);
        c.captionCentred(143, 173, movedTop[i] + 4, QStringLiteral("Adı"), cap);
        c.captionCentred(499, 533, movedTop[i] + 4, QStringLiteral("Kodu"), cap);
    }
    c.captionSpread(256, 390, 245 + 4, QStringLiteral("TAŞINIRIN"), 10, true, true);

    c.captionCentred(3, 20, 275, QStringLiteral("No"), 8);
    c.captionCentred(20, 110, 275, QStringLiteral("Kodu"), cap);
    c.captionCentred(110, 248, 275, QStringLiteral("Sicil No"), cap);
    c.captionCentred(248, 445, 275, QStringLiteral("Adı"), cap);
    c.captionCentred(445, 489, 268, QStringLiteral("Ölçü"), cap);
    c.captionCentred(445, 489, 281, QStringLiteral("Birimi"), cap);
    c.captionCentred(489, 544, 275, QStringLiteral("Miktarı"), cap);
    c.captionCentred(544, 628, 275, QStringLiteral("Birim Fiyatı"), cap);
    c.captionCentred(628, 716, 275, QStringLiteral("Tutarı"), cap);

    // the signature block
    c.frame(5, 758, 720, 960);
    c.vline(364, 758, 960);
    c.hline(871, 5, 720);
    c.caption(37, 764, QStringLiteral("Yukarıda gösterilen"), cap);
    c.caption(177, 764, QStringLiteral("kalem, toplam"), cap);
    c.caption(293, 764, QStringLiteral("taşınırın"), cap);
    c.caption(95, 779, QStringLiteral("GİRİŞ KAYDI YAPILMIŞTIR"), cap);
    c.caption(70, 794, QStringLiteral("Taşınır Kayıt ve Kontrol Yetkilisinin"), cap);
    c.caption(374, 765, QStringLiteral("Yukarıda gösterilen"), cap);
    c.caption(514, 765, QStringLiteral("kalem, toplam"), cap);
    c.caption(630, 765, QStringLiteral("taşınırın"), cap);
    c.caption(432, 780, QStringLiteral("ÇIKIŞ KAYDI YAPILMIŞTIR"), cap);
    c.caption(407, 795, QStringLiteral("Taşınır Kayıt ve Kontrol Yetkilisinin"), cap);
    c.caption(19, 878, QStringLiteral("TESLİM EDİLMİŞTİR."), cap);
    c.caption(184, 878, QStringLiteral("TESLİM EDEN"), cap);
    c.caption(373, 879, QStringLiteral("TESLİM ALINMIŞTIR."), cap);
    c.caption(549, 879, QStringLiteral("TESLİM ALAN"), cap);
    c.caption(8, 966, QStringLiteral("T.M.Y. Örnek No:5"), 7.75, true);
}
