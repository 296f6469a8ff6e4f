/*
 * Draws one material's ledger from ready-made text cells; the only figure worked out here is the
 * incoming half's running number. The writer is set up first (column grid, fonts, title,
 * institution block), then given the page heading for later pages, and the rows follow. Page
 * number and line counter live in that one writer, so the setup calls have to keep their order.
 */
#include "reports/ledgers/LedgerPrint.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "reports/ColumnWriter.h"

namespace LedgerPrint {

namespace {


void pageHeading(ColumnWriter &w, const Input &in)
{
    w.write(1, QStringLiteral("GİRİŞ"));
    w.write(130, TurkishText::formatDate(in.from) + QStringLiteral(" -") + TurkishText::formatDate(in.to));
    w.write(175, QStringLiteral("ÇIKIŞ"));
    w.write(185, QString::number(w.pageNumber()));
    w.endLine();
    w.write(1, QString(108, u'-'));
    // The second rule would run past the paper's edge: it stops at the margin.
    w.write(70, QString(96, u'-'));
    w.endLine();
    // Underlining is a state of the page, not of one text: it is switched off again after the
    // headings, or the rows below would carry it too.
    w.page().setUnderline(true);
    static const QList<QPair<int, QString>> headings = {
        {0, QStringLiteral("Sıra")}, {6, QStringLiteral("Tarih   ")}, {15, QStringLiteral("FişNo")},
        {22, QStringLiteral("İşlem Tür  ")}, {35, QStringLiteral("Miktar")},
        {47, QStringLiteral("BirimFiyat")}, {60, QStringLiteral("Tutar")},
        {71, QStringLiteral("Sıra ")}, {77, QStringLiteral("Tarih  ")}, {86, QStringLiteral("FişNo")},
        {94, QStringLiteral("Ünite-Birim")}, {114, QStringLiteral("Miktar   ")},
        {124, QStringLiteral("BirimFiyat")}, {136, QStringLiteral("ÇıkanDeğer")},
        {150, QStringLiteral("KimeVerildiği")}, {171, QStringLiteral("Özellik")}, {192, QStringLiteral("İşlem")}};
    for (const auto &h : headings)
        w.write(h.first, h.second);
    w.page().setUnderline(false);
    w.endLine();
}

QString right(const QString &cell, int width)
{
    return Amounts::SagaYaslaSifirsiz(cell, width);
}

} // namespace

// Cells 4 and 11 are the two quantities. The test reads the text as shown, so a quantity that
// formats to zero drops its row. A row too short for these cells counts as empty, and the totals
// row passes by its sums.
bool printed(const QStringList &row)
{
    const auto nonZero = [](const QString &cell) {
        return !cell.trimmed().isEmpty() && Amounts::regionalValue(cell.trimmed()) != 0;
    };
    return nonZero(row.value(4)) || nonZero(row.value(11));
}

Result draw(PageLayer &page, const Input &in)
{
    ColumnWriter w(page);
    page.setFontFamily(QStringLiteral("Liberation Sans Narrow"));
    // The last column starts at 192 and takes at most 7 characters, so it ends within the 200.
    w.fitColumns(200);  // the last column, the entry's kind, stays on the paper
    page.setFontSize(14);
    if (in.kind == u"T" || in.kind == u"D") {
        const QString title = in.kind == u"T" ? QStringLiteral(" Tüketim Malzemeleri DEFTERİ         ")
                                              : QStringLiteral(" Dayanıklı Malzemeler DEFTERİ         ");
        w.write(title + QStringLiteral("   -   ") + in.classCode + QStringLiteral("  ") + in.className);
        w.endLine();
    }
    // The chosen size, made smaller until the line's columns fit the paper
    // (on portrait paper), so that each entry keeps to one line.
    w.fitFont(200, in.fontSize);

    InstitutionBlock block;
    block.rightLabels = {QStringLiteral("Taşınır Adi   : "), QStringLiteral("Taşınır Kod  : "),
                          QStringLiteral(" Ölçü Birimi  : ")};
    block.rightValues = {in.className, in.classCode, in.unitOfMeasure};
    block.write(w, in.settings);

    // The heading callback holds the input by reference, which is enough because the writer lives
    // no longer than this call. The first page's heading is drawn by hand below, and its line
    // counter then starts at 8.
    w.setPaging(in.pageLines, in.firstPage, [&in](ColumnWriter &p) { pageHeading(p, in); }, 4);
    pageHeading(w, in);
    w.setLineCount(8);

    // A figure or name wider than its column prints smaller within it, so
    // that each entry keeps to one line.
    int incoming = 0;
    for (const QStringList &row : in.rows) {
        QString number;
        // Counted before the skip below, so numbers agree with the list: if the second of three
        // receipts is not printed, the others still show 1 and 3. The totals row has no unit price
        // and gets no number.
        if (!row.value(5).isEmpty())
            number = QString::number(++incoming);
        if (!printed(row))
            continue;
        w.beforeRow();
        w.write(0, number.left(4));
        w.write(6, row.value(1));
        w.write(17, right(row.value(2), 5));
        w.write(23, row.value(3).left(9));
        // Each shrinking width stops one column short of the next field: 34 + 10 = 44, and the
        // unit price starts at 45.
        w.writeShrunk(34, 10, right(row.value(4), 9));
        w.writeShrunk(45, 10, right(row.value(5), 10));
        w.writeShrunk(56, 15, right(row.value(6), 11));
        w.write(72, row.value(7));
        w.write(76, row.value(8));
        w.write(86, right(row.value(9), 5));
        w.write(94, row.value(10).left(14));
        w.writeShrunk(114, 9, row.value(11));
        w.writeShrunk(124, 11, right(row.value(12), 9));
        w.writeShrunk(136, 13, right(row.value(13), 11));
        w.writeShrunk(150, 20, row.value(14).left(20));
        w.writeShrunk(171, 20, row.value(15).left(20));
        w.write(192, row.value(16).left(7));  // "Tüketim", or "Düşüm" for a write-off
        w.endLine();
        w.afterRow();
    }
    return {w.pageNumber(), w.lineCount()};
}

} // namespace LedgerPrint
