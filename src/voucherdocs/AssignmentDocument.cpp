/*
 * Turns a voucher snapshot into a printed form in two steps. The constructor picks and numbers the
 * lines and places the single values; draw() then puts down the form, the values and the lines, in
 * that order. drawForm() is static and uses no voucher data, so it draws the empty form by itself.
 * Two measures meet here: rules and captions are in picture pixels, while printed values and rows
 * use the larger page units, with the pixel rules as their limits.
 */
#include "voucherdocs/AssignmentDocument.h"

#include "common/PageLayer.h"
#include "common/Amounts.h"
#include "voucherdocs/SnapshotReader.h"

namespace {

constexpr double X = FormCanvas::VoucherXUnit;
// Line n stands at 3100 + (n - 1) * 240, so the third line is at 3580.
constexpr double FirstRowY = 3100;
constexpr double RowPitch = 240;

// The rules between the line columns (picture pixels); the unit stands in the
// right part of the properties column.
namespace Rule {
// Each column ends where the next begins. drawForm() draws its column rules from the same
// constants, except UnitStart, which has no rule of its own, so moving a column here moves both
// the rule and the text.
constexpr double Left = 7, Registry = 36, Name = 206, Properties = 373, UnitStart = 500,
                 Right = 554;
}

} // namespace

AssignmentDocument::AssignmentDocument(const VoucherSnapshot &snapshot, const DocumentSettings &s)
{
    const SnapshotReader v(snapshot);
    const int qtyColumn = SnapshotReader::quantityColumn(v.kind());
    // Depends on the voucher's kind; 0 means there is no such column, and the quantity then stays
    // empty.
    for (int r = 1; r <= SnapshotReader::Rows; ++r) {
        if (v.cell(r, SnapshotReader::Code).left(3) == QLatin1String("150")
            || v.cell(r, SnapshotReader::ClassName).isEmpty())
            continue;
        Line line;
        // Counted from the lines already taken, while row keeps the place in the grid. If rows 1,
        // 2 and 4 qualify and row 3 does not, the numbers are 1, 2, 3 and the rows 1, 2, 4.
        line.number = int(m_lines.size()) + 1;
        line.row = r;
        line.registry = v.registryNumber(r);
        line.description = firstChars(v.cell(r, SnapshotReader::Description), 35);
        line.unit = firstChars(v.cell(r, SnapshotReader::Unit), 7);
        if (qtyColumn)
            line.quantity = Amounts::TutarHizala(v.number(r, qtyColumn), 0);
        m_lines.append(line);
    }
    // Read once for the three places that print it. In the values below, the person comes from row
    // 1 of the grid even when that row is not among the lines, and the last two entries carry no
    // rule to be cut at.
    const QString date = v.date(QStringLiteral("Tarih"));
    // Each value is cut at the rule that ends its cell (picture pixels).
    m_values = {
        {2100, 940, 10, s.ilAdi, 373},
        {6500, 940, 10, s.ilKod, 554},
        {2100, 1223, 10, s.KurumAdi, 373},
        {6500, 1223, 10, s.KurumKod, 554},
        {2100, 1490, 10, v.cell(1, SnapshotReader::Person), 554},
        {2100, 1770, 10, v.field(QStringLiteral("UniteAd2")), 554},
        {6900, 9800, 10, date, 554},
        {800, 10750, 10, s.EnvartaMemuru2, 252},
        {800, 11000, 10, s.EnvartaMemuru1, 252},
        {6250, 11000, 10, firstChars(v.field(QStringLiteral("TeslimAlan")), 24), 554},
        {7100, 11400, 9, date, 554},
        // the lower name ends just above the frame's bottom rule
        {4800, 12230, 9, s.EnvartaMemuru2, 554},
        {4800, 12440, 9, s.EnvartaMemuru1, 554},
        {1100, 600, 14, v.numberLine(v.kind())},
        {6900, 600, 11, date},
    };

}

void AssignmentDocument::draw(PageLayer &layer) const
{
    FormCanvas c(layer, X);
    drawForm(c);
    c.printAll(m_values);
    // The placed values bring sizes of their own, from 9 to 14, so the size for the lines is set
    // after them.
    c.setFontSize(9);
    for (const Line &line : m_lines) {
        const double y = FirstRowY + (line.number - 1) * RowPitch;
        c.printFitted(Rule::Left, Rule::Registry, y, QString::number(line.number), Qt::AlignHCenter);
        c.printFitted(Rule::Registry, Rule::Name, y, line.registry, Qt::AlignLeft);
        // Starts at a fixed page position instead of at the column's left rule, but still ends at
        // the properties column.
        c.printCutAt(3260, Rule::Properties, y, line.description);
        // the quantity and its unit share the properties column
        c.printFitted(Rule::Properties, Rule::UnitStart, y, line.quantity, Qt::AlignRight);
        c.printFitted(Rule::UnitStart, Rule::Right, y, line.unit, Qt::AlignLeft);
    }
}

void AssignmentDocument::drawForm(FormCanvas &c)
{
    // plain captions: only the title and the form number are bold
    const double cap = 7;
    const double text = 8;  // the sentences and signature captions under the rows
    c.captionSpread(230, 361, 6, QStringLiteral("ZİMMET FİŞİ"), 11.5, true);
    c.captionCentred(200, 404, 28, QStringLiteral("(Demirbaş, Makine ve Cihaz İçin)"), cap);
    c.caption(11, 46, QStringLiteral("FİŞ SIRA NO :"), 7);
    c.caption(425, 46, QStringLiteral("TARİH:"), 7);

    // Four rows of 18 pixels each, from 62 to 134.
    c.frame(7, 62, 554, 134);
    for (double y : {80, 98, 116})
        c.dottedH(y, 7, 554);
    c.dottedV(105, 62, 134);
    // These stop at 98: the first two rows hold a name and a code, the lower two one value across
    // the full width.
    for (double x : {130, 373, 412})
        c.dottedV(x, 62, 98);
    // The tops match the frame and the dotted lines above; change them together. Captions sit 5
    // pixels lower, at 67, 85, 103 and 121.
    const double rowTop[] = {62, 80, 98, 116};
    const QString rowCaption[] = {QStringLiteral("İL VE İLÇENİN"), QStringLiteral("HARCAMA BİRİMİNİN"),
                                  QStringLiteral("KİME VERİLDİĞİ"), QStringLiteral("NEREYE VERİLDİĞİ")};
    for (int i = 0; i < 4; ++i)
        c.caption(11, rowTop[i] + 5, rowCaption[i], 6.5);
    for (double y : {62, 80}) {
        c.captionCentred(105, 130, y + 5, QStringLiteral("ADI"), 7);
        c.captionCentred(373, 412, y + 5, QStringLiteral("KODU"), 7);
    }

    // The head of the line table. Its column rules start at 165, under the common heading, and end
    // at 206; the lines printed below keep to the same columns without drawn rules.
    c.frame(7, 141, 554, 206);
    c.hline(165, 7, 554);
    for (double x : {Rule::Registry, Rule::Name, Rule::Properties})
        c.vline(x, 165, 206);
    c.captionCentred(7, 554, 147, QStringLiteral("DEMİRBAŞ, MAKİNE ve CİHAZIN"), 7.5);
    c.captionCentred(7, 36, 176, QStringLiteral("SIRA"), cap);
    c.captionCentred(7, 36, 187, QStringLiteral("NO"), cap);
    // over the registry numbers and the quantities printed under them
    c.caption(78, 181, QStringLiteral("SİCİL NO"), cap);
    c.captionCentred(206, 373, 181, QStringLiteral("ADI"), cap);
    c.caption(424, 181, QStringLiteral("ÖZELLİKLERİ"), cap);

    // This box and the next two share their edges at 672 and 756, so a change of one height moves
    // its neighbour.
    c.frame(6, 635, 554, 672);
    c.caption(10, 641, QStringLiteral("Yukarıda sıra ve sicil numarası, adı, özellikleri, nereye veya "
                                      "kime verildiği yazılı olan demirbaş, makine ve cihaz"), text);
    c.caption(10, 654, QStringLiteral("teslim edilmiştir. Kullanıcı kendi kusuru sonucunda doğacak "
                                      "zararları tazmin etmeyi kabul eder."), text);
    c.frame(6, 672, 554, 756);
    // The signature names in the left half are cut at this same 252 in the constructor.
    c.vline(252, 672, 756);
    c.caption(24, 677, QStringLiteral("Taşınır Kayıt ve Kontrol Yetkilisinin"), text);
    c.caption(374, 677, QStringLiteral("Teslim Alanın"), text);
    c.frame(6, 756, 554, 844);
    c.caption(10, 763, QStringLiteral("Yukarıda sicil numarası belirtilen taşınır eksiksiz olarak "
                                      "teslim alınarak zimmetten düşülmüştür."), text);
    c.caption(102, 834, QStringLiteral("Taşınır Kayıt ve Kontrol Yetkilisi"), text);
    // Stands below the last frame, which ends at 844.
    c.caption(9, 847, QStringLiteral("T.M.Y. Örnek No: 6/A"), 6, true);
}
