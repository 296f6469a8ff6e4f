#include "voucherdocs/VoucherDocument.h"

#include "common/Kayit.h"
#include "common/PageLayer.h"
#include "voucherdocs/FormCanvas.h"
#include "voucherdocs/SnapshotReader.h"

namespace {

constexpr double X = FormCanvas::VoucherXUnit;
constexpr double FirstRowY = 4460;
constexpr double RowPitch = 240;
constexpr double NoRowsY = 7930;    // the total line stands one line below this when no line prints
constexpr double CountY = 11410;    // count and quantity total in the signature block

} // namespace

VoucherDocument::VoucherDocument(const VoucherSnapshot &snapshot, const DocumentSettings &s)
{
    const SnapshotReader v(snapshot);
    const QString kind = v.kind();

    m_header = {
        {2200, 640, 10, s.ilAdi},
        {8000, 640, 10, s.ilKod},
        {2200, 940, 10, s.KurumAdi},
        {8000, 940, 10, s.KurumKod},
        {2200, 1470, 10, s.MuhasebeBirimiAdi},
        {8000, 1470, 10, s.MuhasebeBirimiKod},
        {1800, 12100 + 220 * 2, 9, s.EnvartaMemuru2},
        {1800, 12100 + 220 * 3, 9, s.EnvartaMemuru1},
        {7050, 12100 + 220 * 2, 9, s.AmbarMemurAd},
        {7050, 12100 + 220 * 3, 9, s.AmbarMemur},
        {1800, 12100 + 220 * 8, 9, s.AmbarMemurAd},
        {1800, 12100 + 220 * 9, 9, s.AmbarMemur},
        {7800, 14080, 9, v.field(QStringLiteral("TeslimAlan"))},
        {6700, 370, 11, v.date(QStringLiteral("Tarih"))},
        {5600, 1730, 11, v.date(QStringLiteral("KabulTarih"))},
        {8400, 1730, 11, v.field(QStringLiteral("KabulSayi"))},
        {5600, 1730 + 270, 11, v.cell(1, SnapshotReader::DocumentDate)},
        {8400, 1730 + 270, 11, v.field(QStringLiteral("BelgeSayi"))},
        {150, 1700 + 3 * 270, 11, v.field(QStringLiteral("IslemAd"))},
        {2200, 1700 + 3 * 270, 11,
         kind == QLatin1String("G") ? firstChars(v.field(QStringLiteral("NeredenGeldigi")), 24)
                                    : QString()},
        {5300, 1700 + 3 * 270, 11, v.cell(1, SnapshotReader::Person)},
        {8000, 1700 + 3 * 270, 11, v.field(QStringLiteral("UniteAd2"))},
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
        const DecimalNumber price = v.number(r, SnapshotReader::Price);
        line.price = DocumentFormat::tutarHizala(price, 9);
        if (qtyColumn) {
            const DecimalNumber quantity = v.number(r, qtyColumn);
            // the amount as printed, so the total is the sum of the printed amounts
            const DecimalNumber amount =
                (quantity * price).rounded(2, DecimalNumber::Rounding::HalfAwayFromZero);
            line.quantity = DocumentFormat::tutarHizala(quantity, 9);
            line.amount = DocumentFormat::tutarHizala(amount, 15);
            m_quantityTotal = m_quantityTotal + quantity;
            m_amountTotal = m_amountTotal + amount;
        }
        m_count = r;
        m_lines.append(line);
    }
}

bool VoucherDocument::setVat(const QString &vatBoxText)
{
    m_vatLines = true;
    const std::optional<DecimalNumber> vat = DecimalNumber::fromRegional(vatBoxText);
    m_vat = vat ? std::optional(vat->rounded(2, DecimalNumber::Rounding::HalfEven)) : std::nullopt;
    return m_vat.has_value();
}

void VoucherDocument::clearVat()
{
    m_vatLines = false;
    m_vat.reset();
}

double VoucherDocument::totalLineY() const
{
    const double lastY = m_count > 0 ? FirstRowY + (m_count - 1) * RowPitch : NoRowsY;
    return lastY + FormCanvas::lineHeight(9);
}

void VoucherDocument::draw(PageLayer &layer) const
{
    FormCanvas c(layer, X);
    drawForm(c);

    c.printAll(m_header);
    c.setFontSize(14);
    c.print(8800, 320, m_numberLine);

    c.setFontSize(9);
    for (const Line &line : m_lines) {
        const double y = FirstRowY + (line.row - 1) * RowPitch;
        c.printNumber(1, y, line.row);
        c.print(350, y, line.code);
        c.print(1600, y, line.registry);
        c.print(3660, y, line.description);
        c.print(6620, y, line.unit);
        c.print(7260, y, line.quantity);
        c.print(8540, y, line.price);
        c.print(9250, y, line.amount);
    }
    const double yTotal = totalLineY();
    c.print(8650, yTotal,
            QStringLiteral("    Toplam : ") + DocumentFormat::tutarHizalaVirgul(m_amountTotal, 15));

    c.setFontSize(10);
    c.setBold(true);
    const QString quantity = Kayit::sagaYasla(m_quantityTotal.generalForm(), 15);
    c.printNumber(2140, CountY, m_count);
    c.print(2470, CountY, quantity);
    c.printNumber(7150, CountY, m_count);
    c.print(7480, CountY, quantity);
    c.setBold(false);
    c.setFontSize(9);

    if (m_vatLines) {
        DecimalNumber vat;
        if (m_vat) {
            vat = *m_vat;
            c.print(8650, yTotal + 270,
                    QStringLiteral("    KDV. ...  : ") + DocumentFormat::tutarHizalaVirgul(vat, 15));
        }
        c.setFontSize(10);
        c.setBold(true);
        c.print(8450, yTotal + 540,
                QStringLiteral("G.Toplam : ")
                    + DocumentFormat::tutarHizalaVirgul(m_amountTotal + vat, 15));
        c.setBold(false);
        c.setFontSize(9);
    }
}

void VoucherDocument::drawForm(FormCanvas &c)
{
    const double cap = 8.5;  // caption size: capitals about 8 pixels high

    c.captionSpread(180, 410, 6, QStringLiteral("TAŞINIR İŞLEM FİŞİ"), 13, true);
    c.caption(406, 30, QStringLiteral("Tarih :"), cap);
    c.caption(553, 30, QStringLiteral("FişNo:"), cap);

    // the head table
    c.frame(3, 43, 716, 295);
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
    for (double x : {20, 110, 248, 445, 489, 544, 628})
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
