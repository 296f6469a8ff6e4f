/*
 * Turns a voucher snapshot into a printable requisition in two stages. The constructor reads all
 * it needs once, keeping the rows with an issued quantity, their total and the header and
 * signature texts as finished strings. Drawing then uses only those stored values: the blank form
 * goes down first, then the placed texts, the total and the lines. Because nothing is read from
 * the snapshot after construction, the same document can be drawn repeatedly with the same result.
 */
#include "voucherdocs/RequisitionDocument.h"

#include "common/Amounts.h"
#include "common/PageLayer.h"
#include "voucherdocs/SnapshotReader.h"

namespace {

constexpr double X = FormCanvas::RequisitionXUnit;
constexpr double FirstRowY = 2100;
constexpr double RowPitch = 240;

// The rules between the line columns (picture pixels).
namespace Rule {
// The values must stay in ascending order, since each cell is printed between two neighbouring
// rules. The form captions repeat these numbers as literals, so moving a rule here means changing
// them too.
constexpr double Left = 6, Code = 43, Description = 163, Unit = 394, Asked = 453, Given = 544,
                 Right = 668;
}

} // namespace

RequisitionDocument::RequisitionDocument(const VoucherSnapshot &snapshot,
                                         const DocumentSettings &s)
{
    // The reader holds only a reference to the snapshot, so it stays local and the texts are
    // copied out of it.
    const SnapshotReader v(snapshot);
    // "DEPO" means the goods stay in the store: no unit asks for them
    const QString unit = v.field(QStringLiteral("UniteAd2"));
    for (int r = 1; r <= SnapshotReader::Rows; ++r) {
        const Decimal q = v.number(r, SnapshotReader::QuantityOut);
        // Only zero is left out: a negative quantity is still listed and lowers the total.
        if (q.isZero())
            continue;
        Line line;
        line.row = r;
        line.code = firstChars(v.cell(r, SnapshotReader::Code), 16);
        line.description = firstChars(v.cell(r, SnapshotReader::Description), 36);
        line.unit = firstChars(v.cell(r, SnapshotReader::Unit), 7);
        line.quantity = Amounts::TutarHizala(q, 0);
        // The total adds the parsed decimals, not the padded texts, so the padding for print
        // cannot affect the sum.
        m_quantityTotal = m_quantityTotal + q;
        m_lines.append(line);
    }
    // The two signature rows are 212 apart, at 13636 and 13848. The number line follows the
    // voucher's mode, so a mode other than G or C prints without a letter, as in "-12".
    m_values = {
        {1050, 13000 + 3 * 212, 9, firstChars(v.field(QStringLiteral("TeslimAlan")), 26), 420},
        {7450, 13000 + 3 * 212, 9, s.EnvartaMemuru2, 668},
        {7450, 13000 + 4 * 212, 9, s.EnvartaMemuru1, 668},
        {8700, 280, 14, v.numberLine(v.mode())},
        {8700, 670, 12, v.date(QStringLiteral("Tarih"))},
        {1650, 650, 12, unit == QLatin1String("DEPO") ? QString() : unit},
    };
}

void RequisitionDocument::draw(PageLayer &layer) const
{
    FormCanvas c(layer, X);
    drawForm(c);
    c.printAll(m_values);
    // the quantity total under the given quantities
    c.setFontSize(10);
    c.printFitted(Rule::Given, Rule::Right, 11310, m_quantityTotal.generalForm(), Qt::AlignRight);
    // The total uses size 10; the size is set back before the loop so that the lines print at 9.
    c.setFontSize(9);
    for (const Line &line : m_lines) {
        // Grid row 1 lands at 2100, row 3 at 2580 and row 25 at 7860, well above the total at
        // 11310.
        const double y = FirstRowY + (line.row - 1) * RowPitch;
        c.printFitted(Rule::Left, Rule::Code, y, QString::number(line.row), Qt::AlignHCenter);
        // The 730 is not in picture pixels like the rules: it would lie beyond the right edge at
        // 668.
        c.printCutAt(730, Rule::Description, y, line.code);
        c.printCut(Rule::Description, Rule::Unit, y, line.description);
        c.printFitted(Rule::Unit, Rule::Asked, y, line.unit, Qt::AlignLeft);
        // what was asked for and what was given: the same quantity
        c.printFitted(Rule::Asked, Rule::Given, y, line.quantity, Qt::AlignRight);
        c.printFitted(Rule::Given, Rule::Right, y, line.quantity, Qt::AlignRight);
    }
}

// Needs no voucher data and is static, so the empty form can be drawn without a document.
void RequisitionDocument::drawForm(FormCanvas &c)
{
    const double cap = 8;     // column captions
    const double text = 9;    // the texts of the bottom frame
    const double label = 8.75;
    c.captionSpread(208, 424, 15, QStringLiteral("TAŞINIR İSTEK BELGESİ"), 11.5, true);
    c.caption(545, 27, QStringLiteral("No :"), label);
    c.caption(10, 49, QStringLiteral("İstek Yapan Birim:"), label);
    c.caption(543, 49, QStringLiteral("Tarih :"), label);

    c.frame(6, 68, 668, 136);
    c.hline(91, 6, 668);
    // The column rules cross only the caption band, from 91 to 136; the lines below are aligned by
    // position alone.
    for (double x : {Rule::Code, Rule::Description, Rule::Unit, Rule::Asked, Rule::Given})
        c.vline(x, 91, 136);
    c.captionSpread(178, 443, 76, QStringLiteral("TAŞINIRIN"), 9, true, true);
    c.captionCentred(6, 43, 104, QStringLiteral("SIRA"), cap, true);
    c.captionCentred(6, 43, 118, QStringLiteral("NO"), cap, true);
    c.captionCentred(43, 163, 110, QStringLiteral("KODU"), cap, true);
    c.captionCentred(163, 394, 110, QStringLiteral("ADI"), cap, true);
    c.captionCentred(394, 453, 104, QStringLiteral("ÖLÇÜ"), cap, true);
    c.captionCentred(394, 453, 118, QStringLiteral("BİRİMİ"), cap, true);
    c.captionCentred(453, 544, 104, QStringLiteral("İSTENİLEN"), cap, true);
    c.captionCentred(453, 544, 118, QStringLiteral("MİKTAR"), cap, true);
    c.captionCentred(544, 668, 104, QStringLiteral("KARŞILANAN"), cap, true);
    c.captionCentred(544, 668, 118, QStringLiteral("MİKTAR"), cap, true);

    c.frame(4, 794, 668, 957);
    c.captionCentred(18, 285, 806, QStringLiteral("Birimimiz ihtiyacı için yukarıda belirtilen taşınırların"), text);
    c.captionCentred(18, 285, 820, QStringLiteral("verilmesi rica olunur."), text);
    c.captionCentred(18, 285, 838, QStringLiteral("İstek Yapan Birim Yöneticisi"), 10, true);
    c.captionCentred(420, 640, 806, QStringLiteral("\"Karşılanan Miktar\" sütununda kayıtlı"), text);
    c.captionCentred(420, 640, 820, QStringLiteral("miktarları teslim edilmiştir."), text);
    c.captionCentred(420, 640, 838, QStringLiteral("Taşınır Kayıt ve Kontrol Yetkilisi"), 10, true);
    c.caption(8, 942, QStringLiteral("Belgenin bir örneği istek yapan birimde dosyalanmak üzere "
                                     "taşınırın teslim edildiği görevliye verilir."), text);
    c.caption(7, 963, QStringLiteral("T.M.Y. Örnek No:7"), 9, true);
}
