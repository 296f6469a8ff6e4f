/*
 * Turns a write-off sheet into printed lines and draws them, with the form around them, on a page
 * layer. The constructor parses the cells and adds up the totals once, leaving m_lines in
 * ascending row order; pages() and tableEndY() rely on that order. draw() then puts down the blank
 * form, the heading values, the signers, the lines and the totals, and repeats form and heading on
 * a second page when a line falls there. Printed values are placed in twips, while the form's
 * rules and cell edges are in picture pixels, so the two kinds of number must not be mixed.
 */
#include "writeoff/WriteOffDocument.h"

#include "common/Amounts.h"
#include "common/PageLayer.h"
#include "common/TurkishText.h"

namespace {

constexpr double X = 1.0;  // values stand at their twips

// A row shorter than the grid gives an empty string for the columns it lacks, so a short row is
// handled like one with blank cells instead of reading past its end.
QString cell(const QStringList &row, int col)
{
    return col < row.size() ? row.at(col) : QString();
}

} // namespace

WriteOffDocument::WriteOffDocument(const WriteOffSheet &sheet, const DocumentSettings &settings)
    : m_sheet(sheet), m_settings(settings)
{
    // r counts grid rows from 1 because row 0 is the header row; the sheet's list has no such row,
    // hence the r - 1. Rows past the 25th are neither printed nor added to the totals.
    for (int r = 1; r <= m_sheet.rows.size() && r <= WriteOffMaxLines; ++r) {
        const QStringList &row = m_sheet.rows.at(r - 1);
        // A row without a class code is skipped but keeps its place: with rows 1 and 3 filled, the
        // lines print as 1 and 3 with a gap between them, and count() is 2.
        if (cell(row, DusumCol::HesapKod).isEmpty())
            continue;
        // Quantities are read as the amounts are: "2,5" is two and a half.
        const Decimal quantity = Amounts::decimal(cell(row, DusumCol::Miktar));
        const Decimal price = Amounts::decimal(cell(row, DusumCol::BirimFiyat));
        // the amount as printed, so the total is the sum of the printed amounts
        const Decimal amount = Amounts::lineAmount(quantity, price);
        // The texts are cut and padded here for print, whereas the totals below add the Decimal
        // values, so shortening a text can't change a sum.
        Line line;
        line.row = r;
        line.registry = cell(row, DusumCol::SicilNo).left(17);
        line.description = cell(row, DusumCol::Ozellik).left(30);
        line.unit = cell(row, DusumCol::Birimi).left(7);
        line.quantity = Amounts::TutarHizala(quantity, 9);
        // A price keeps its own decimals (two at least), so quantity × price
        // gives the printed amount.
        line.price = Amounts::priceText(price);
        line.amount = Amounts::TutarHizala(amount, 15);
        // Row 21 is the last on the form, at 2875 + 20 * 238 = 7635. Row 22 goes to page 1 and
        // starts again at the top, since 22 - 1 - 21 = 0 gives 2875.
        line.page = r <= RowsOnForm ? 0 : 1;
        line.y = FirstRowY + (line.page == 0 ? r - 1 : r - 1 - RowsOnForm) * RowPitch;
        m_quantityTotal = m_quantityTotal + quantity;
        m_amountTotal = m_amountTotal + amount;
        // VAT is worked out per line because each row has its own rate. It starts from quantity
        // times price, not from the line amount, and a row with a blank rate adds nothing.
        const QString rate = cell(row, DusumCol::KDV);
        if (!rate.isEmpty())
            m_vat += Amounts::vatOf(quantity * price, Amounts::decimal(rate));
        m_lines << line;
    }
}

// Walks the lines in row order, so the last one found on page 0 is also the lowest. With row 3 as
// the last filled row, the result is 2875 + 2 * 238 = 3351 plus one line height. With no line on
// the form it falls back to the header box.
double WriteOffDocument::tableEndY() const
{
    double last = 1420;  // the last value of the header box
    for (const Line &l : m_lines)
        if (l.page == 0)
            last = l.y;
    return last + FormCanvas::lineHeight(10);
}

// The rules of the form (picture pixels): the header box's columns and the
// item table's, each value kept inside its cell.
namespace Rule {
// drawForm rules its columns from these edges and draw fits the values between the same ones, so
// changing an edge here moves the rule and the text together.
constexpr double Left = 5, Right = 654;
constexpr double HeaderLabel = 120, HeaderName = 164, HeaderCode = 503, HeaderCodeValue = 546;
constexpr double No = 32, Registry = 136, Description = 352, Unit = 405, Quantity = 462, Price = 546;
// the signature columns of the lower box
constexpr double FirstSigner = 305, SecondSigner = 494;
} // namespace Rule

void WriteOffDocument::drawHeading(FormCanvas &c) const
{
    const DocumentSettings &s = m_settings;
    // Each entry gives x, y, font size, text and the right-hand limit of its cell. The position is
    // in twips but the limit is a pixel edge from Rule.
    c.printAll({{2500, 720, 10, s.ilAdi, Rule::HeaderCode},
                {8400, 720, 10, s.ilKod, Rule::Right},
                {2500, 1070, 10, s.KurumAdi.trimmed(), Rule::HeaderCode},
                {8400, 1070, 10, s.KurumKod, Rule::Right},
                {2500, 1420, 10, s.MuhasebeBirimiAdi, Rule::HeaderCode},
                {8400, 1420, 10, s.MuhasebeBirimiKod, Rule::Right}});
    const QString date = TurkishText::formatDate(m_sheet.tarih);
    // The font size stays set on the canvas after this method returns, so whatever prints next has
    // to choose its own.
    c.setFontSize(11);
    c.print(9200, 100, date);
    c.setFontSize(14);
    c.print(9400, 360, m_sheet.fisNo.trimmed());
}

void WriteOffDocument::draw(PageLayer &layer) const
{
    // One canvas serves both pages: after layer.newPage() further down, the same c goes on drawing
    // on the new page.
    FormCanvas c(layer, X);
    drawForm(c);
    drawHeading(c);

    const QString date = TurkishText::formatDate(m_sheet.tarih);
    const DocumentSettings &s = m_settings;
    constexpr double Gap = 210;  // a title line under its name line
    // Each signer takes two lines, with the field ending in 2 above and the one ending in 1 lower
    // by Gap. The positions belong to the signature captions in drawForm, so the two have to be
    // moved together.
    c.printAll({{1100, 11400, 9, date},
                {7450, 11700, 9, s.EnvartaMemuru2, Rule::Right},
                {7450, 11700 + Gap, 9, s.EnvartaMemuru1, Rule::Right},
                {4650, 13210, 9, s.EnvartaMemuru2, Rule::SecondSigner},
                {4650, 13210 + Gap, 9, s.EnvartaMemuru1, Rule::SecondSigner},
                {7500, 14670, 9, s.UstYonetici2, Rule::Right},
                {7500, 14670 + Gap, 9, s.UstYonetici1, Rule::Right},
                {700, 13740, 9, date},
                {8650, 13740, 9, date},
                {660, 12810, 9, m_sheet.komisyonBaskaniAdi, Rule::FirstSigner},
                {660, 12810 + Gap, 9, m_sheet.komisyonBaskaniUnvani, Rule::FirstSigner},
                {7700, 12950, 9, m_sheet.uyeAdi, Rule::Right},
                {7700, 12950 + Gap, 9, m_sheet.uyeUnvani, Rule::Right},
                {2500, 14370, 9, s.HarcamaYetkilisi2, Rule::SecondSigner},
                {2500, 14370 + Gap, 9, s.HarcamaYetkilisi1, Rule::SecondSigner}});

    // Prints the lines of one page, and is called once for the form and once for the continuation
    // page. It sets its own font size because the heading drawn before it leaves 14 behind.
    auto drawLines = [&](int page) {
        c.setFontSize(9);
        for (const Line &l : m_lines) {
            if (l.page != page)
                continue;
            // The printed number is the grid row, not a running count, so the first line of the
            // continuation page is never numbered below 22.
            c.printFitted(Rule::Left, Rule::No, l.y, QString::number(l.row), Qt::AlignHCenter);
            c.printFitted(Rule::No, Rule::Registry, l.y, l.registry, Qt::AlignLeft);
            c.printCut(Rule::Registry, Rule::Description, l.y, l.description);
            c.printFitted(Rule::Description, Rule::Unit, l.y, l.unit, Qt::AlignLeft);
            c.printFitted(Rule::Unit, Rule::Quantity, l.y, l.quantity, Qt::AlignRight);
            c.printFitted(Rule::Quantity, Rule::Price, l.y, l.price, Qt::AlignRight);
            c.printFitted(Rule::Price, Rule::Right, l.y, l.amount, Qt::AlignRight);
        }
    };
    drawLines(0);

    // the count and the quantity total on their dotted lines, the tick in its box
    c.setFontSize(10);
    // The edges 369 to 399 and 458 to 527 are those of the dotted lines in drawForm. Count and
    // quantity total cover both pages, though they are printed on the form alone.
    c.printFitted(369, 399, CountY, QString::number(count()), Qt::AlignHCenter);
    c.printFitted(458, 527, CountY, m_quantityTotal.generalForm(), Qt::AlignHCenter);
    c.setFontSize(8);
    // Marks the first reason's box, which drawForm places at x 50 to 64 and y 560. The height here
    // is in twips: at 15 to the pixel, 8415 is 561, just inside the box.
    c.printFitted(50, 64, 8415, QStringLiteral("X"), Qt::AlignHCenter);

    if (m_vatLines) {
        // The two VAT lines follow the last filled row on the form instead of standing at a fixed
        // height, so they move down as rows are added. Their sums include the lines of the
        // continuation page.
        const double y = tableEndY();
        c.setFontSize(10);
        c.print(6100, y + 2 * Gap,
                QStringLiteral("    KDV. ...  : ")
                    + Amounts::TutarHizalaVirgul(m_vat.rounded(2, Decimal::Rounding::HalfEven), 15));
        c.print(6100, y + 2 * Gap + FormCanvas::lineHeight(10),
                QStringLiteral("G.Toplam : ") + Amounts::TutarHizalaVirgul(m_amountTotal + m_vat, 15));
    }

    // The heading is drawn again but the signers, totals and VAT lines are not, since the
    // continuation form has no lower box to hold them.
    if (pages() > 1) {
        layer.newPage();
        drawForm(c, true);
        drawHeading(c);
        drawLines(1);
    }
}

// Draws captions, frames and rules without any value from a sheet, which is why it can be static.
// draw() calls it first on each page and prints the values afterwards.
void WriteOffDocument::drawForm(FormCanvas &c, bool continuation)
{
    const double cap = 8.5;
    c.captionCentred(127, 575, 5, QStringLiteral("KAYITTAN DÜŞME TEKLİF VE ONAY TUTANAĞI"), 13, true);
    if (continuation)
        c.caption(8, 30, QStringLiteral("(Devam Sayfası)"), cap, true);
    c.caption(499, 30, QStringLiteral("Tutanak Sıra No :"), cap);

    // the header box: three rows of name and code
    c.frame(5, 45, 654, 111);
    c.hline(67, 5, 654);
    c.hline(89, 5, 654);
    for (double x : {Rule::HeaderLabel, Rule::HeaderName, Rule::HeaderCode, Rule::HeaderCodeValue})
        c.vline(x, 45, 111);
    const QString rows[] = {QStringLiteral("İL VE İLÇENİN"), QStringLiteral("HARCAMA BİRİMİNİN"),
                            QStringLiteral("MUHASEBE BİRİMİNİN")};
    for (int i = 0; i < 3; ++i) {
        // Puts each caption 7 pixels below the top of its 22-pixel row: y is 52, 74 and 96 for
        // rows that start at 45, 67 and 89.
        const double y = 45 + i * 22 + 7;
        c.caption(9, y, rows[i], 7.5, true);
        c.captionCentred(Rule::HeaderLabel, Rule::HeaderName, y, QStringLiteral("ADI"), cap, true);
        c.captionCentred(503, 546, y, QStringLiteral("KODU"), cap, true);
    }

    // the item table: band and heading framed, body open
    c.frame(5, 120, 654, 190);
    c.hline(146, 5, 654);
    c.captionSpread(204, 455, 127, QStringLiteral("TAŞINIRIN"), 10, true, true);
    for (double x : {Rule::No, Rule::Registry, Rule::Description, Rule::Unit, Rule::Quantity, Rule::Price})
        c.vline(x, 146, 190);
    c.captionCentred(Rule::Left, Rule::No, 155, QStringLiteral("SIRA"), 7, true);
    c.captionCentred(Rule::Left, Rule::No, 168, QStringLiteral("NO"), 7, true);
    c.captionCentred(Rule::No, Rule::Registry, 155, QStringLiteral("KODU / SİCİL NO"), 7.5, true);
    c.captionCentred(Rule::No, Rule::Registry, 168, QStringLiteral("(1)"), 7.5, true);
    c.captionCentred(Rule::Registry, Rule::Description, 162, QStringLiteral("ADI"), cap, true);
    c.captionCentred(Rule::Description, Rule::Unit, 155, QStringLiteral("ÖLÇÜ"), 7, true);
    c.captionCentred(Rule::Description, Rule::Unit, 168, QStringLiteral("BİRİMİ"), 7, true);
    c.captionCentred(Rule::Unit, Rule::Quantity, 162, QStringLiteral("MİKTARI"), 7.5, true);
    c.captionCentred(Rule::Quantity, Rule::Price, 155, QStringLiteral("BİRİM"), 7.5, true);
    c.captionCentred(Rule::Quantity, Rule::Price, 168, QStringLiteral("FİYATI"), 7.5, true);
    c.captionCentred(Rule::Price, Rule::Right, 162, QStringLiteral("TUTARI"), cap, true);
    // A continuation page ends here; everything below belongs to the form page.
    if (continuation)
        return;

    // the lower box: proposal, reasons, actions, signatures
    c.frame(6, 525, 654, 1019);
    const double small = 7.5;
    c.caption(10, 531, QStringLiteral("Yukarıda kodu, adı ve özellikleri, miktarı ve kayıtlı değeri belirtilen toplam"), small);
    c.dottedH(541, 369, 399);
    c.caption(403, 531, QStringLiteral("kalem ve"), small);
    c.dottedH(541, 458, 527);
    c.caption(531, 531, QStringLiteral("adetten oluşan"), small);
    c.caption(10, 546, QStringLiteral("taşınırların;"), small);

    // Draws an empty box of 14 by 14 pixels. The mark in the first reason's box comes from draw(),
    // and the other boxes stay empty.
    auto tick = [&c](double x, double y) { c.frame(x, y, x + 14, y + 14); };
    const double reasonY[] = {560, 583, 605, 628};
    const QString reasons[] = {QStringLiteral("Kullanım sonucu yıpranmış ve  hurdalaşmış olduğundan,"),
                               QStringLiteral("Kullanım süresi dolmuş olduğundan, (2)"),
                               QStringLiteral("Kullanıcısı tarafından kırılıp, bozulmuş ve tamir imkanı olmadığından,"),
                               QStringLiteral("Canlı taşınır öldüğünden,")};
    for (int i = 0; i < 4; ++i) {
        c.caption(40, reasonY[i] + 2, QString::number(i + 1), small);
        tick(50, reasonY[i]);
        c.caption(70, reasonY[i] + 2, reasons[i], small);
    }
    // The fifth reason shares the row of the fourth, at y 628, and has a dotted line in place of a
    // printed text.
    c.caption(282, 630, QStringLiteral("5"), small);
    tick(292, 628);
    c.dottedH(640, 312, 560);
    c.caption(562, 630, QStringLiteral("nedeniyle,"), small);
    c.hline(651, 47, 598);

    c.caption(36, 662, QStringLiteral("a)"), small);
    tick(48, 660);
    c.caption(66, 662, QStringLiteral("Hurdaya ayrılarak teknik, sağlık, güvenlik vb."), small);
    c.caption(66, 674, QStringLiteral("nedenlerle imha edilmek,"), small);
    c.caption(281, 662, QStringLiteral("b)"), small);
    tick(293, 660);
    c.caption(311, 662, QStringLiteral("Hurdaya ayrılarak, madeni"), small);
    c.caption(311, 674, QStringLiteral("ve ahşap olarak ayrı ayrı"), small);
    c.dottedH(684, 311, 460);
    c.caption(475, 662, QStringLiteral("c)"), small);
    tick(487, 660);
    c.caption(505, 662, QStringLiteral("Taşınırın kırılıp bozulmasında"), small);
    c.caption(505, 674, QStringLiteral("kasıt, kusur veya ihmali görülen"), small);
    c.caption(505, 686, QStringLiteral("sorumludan rayiç bedeli"), small);
    c.caption(505, 698, QStringLiteral("üzerinden tahsil edilmek,"), small);
    c.caption(36, 699, QStringLiteral("d)"), small);
    tick(48, 697);
    c.dottedH(708, 66, 280);
    c.dottedH(720, 66, 280);

    c.caption(50, 734, QStringLiteral("üzere kayıtlardan düşülmesi;  hususu olurlarınıza  sunulur."), cap);
    c.caption(400, 734, QStringLiteral("Taşınır Kayıt ve Kontrol Yetkilisi (3)"), cap);

    // The names printed by draw() stand below these captions, for example y 12810, or pixel 854,
    // under the caption at 824. Moving a caption means moving its names too.
    c.captionCentred(98, 202, 824, QStringLiteral("KOMİSYON BAŞKANI"), cap, true);
    c.captionCentred(291, 456, 824, QStringLiteral("ÜYE"), cap, true);
    c.captionCentred(291, 456, 838, QStringLiteral("(Taşınır Kayıt ve Kontrol Yetkilisi)"), 7.5);
    c.captionCentred(560, 625, 824, QStringLiteral("ÜYE (Uzman)"), cap, true);

    c.captionCentred(120, 325, 922, QStringLiteral("UYGUNDUR / UYGUN GÖRÜŞLE SUNULUR"), cap, true);
    c.captionCentred(120, 325, 935, QStringLiteral("HARCAMA YETKİLİSİ"), cap, true);
    c.captionCentred(459, 528, 922, QStringLiteral("UYGUNDUR"), cap, true);
    c.captionCentred(459, 528, 935, QStringLiteral("ÜST YÖNETİCİ"), cap, true);

    c.caption(8, 1027, QStringLiteral("T.M.Y. Örnek No:10"), 7.75, true);
}
