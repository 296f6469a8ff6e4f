/*
 * Draws rows of cells at character columns, one line height per row. print breaks pages by a line
 * counter and repeats the header, while printPlain breaks by the measured page height and does
 * not. linesPerPage runs the same counter as print without drawing, so a change to the break rule
 * has to be made in both.
 */
#include "masterdata/ColumnListPrint.h"

#include "common/PageLayer.h"

namespace ColumnListPrint {

QVector<int> linesPerPage(int gridRows, const Layout &layout)
{
    QVector<int> pages{0};
    int counter = 0;
    for (int row = 0; row < gridRows; ++row) {
        ++pages.last();
        ++counter;
        // With 46 and 5 the counter passes the limit at row 47. It then needs 42 more rows to go
        // from 5 to 47, which with the header line makes 43 lines.
        if (counter > layout.breakAfter) {
            pages.append(1);  // the header line of the new page
            counter = layout.restartAt;
        }
    }
    if (gridRows == 0)
        pages.clear();
    return pages;
}

namespace {

QString cut(const QString &text, int maxChars)
{
    return maxChars > 0 ? text.left(maxChars) : text;
}

struct Cursor {
    PageLayer &page;
    double charWidth = 0;
    double lineHeight = 0;
    double y = 0;

    // Column 1 is the left edge, hence the subtraction: column 3 starts two widths of "0" in.
    double x(int column) const { return (column - 1) * charWidth; }
    void newLine() { y += lineHeight; }
};

} // namespace

void print(PageLayer &page, const QVector<QStringList> &rows, const Layout &layout)
{
    page.setFontFamily(layout.fontFamily);
    page.setFontSize(layout.pointSize);
    // Measured after the font is set, since the width and the line height depend on it.
    Cursor c{page, page.textWidth(QStringLiteral("0")), page.lineHeight()};
    int counter = 0;
    const QStringList header = rows.isEmpty() ? QStringList() : rows.first();
    for (const QStringList &row : rows) {
        for (int i = 0; i < layout.rowCells.size() && i < row.size(); ++i)
            page.textAt(c.x(layout.rowCells[i].column), c.y, cut(row[i], layout.rowCells[i].maxChars));
        c.newLine();
        ++counter;
        if (counter > layout.breakAfter) {
            page.newPage();
            c.y = 0;
            for (int i = 0; i < layout.laterHeaderColumns.size() && i < header.size(); ++i)
                page.textAt(c.x(layout.laterHeaderColumns[i]), c.y, header[i]);
            c.newLine();
            counter = layout.restartAt;
        }
    }
}

void printPlain(PageLayer &page, const QVector<QStringList> &rows, const QVector<Cell> &cells,
                const QString &fontFamily, double pointSize)
{
    page.setFontFamily(fontFamily);
    page.setFontSize(pointSize);
    Cursor c{page, page.textWidth(QStringLiteral("0")), page.lineHeight()};
    c.newLine();
    for (const QStringList &row : rows) {
        // Tested before drawing, so a line that would not fit whole moves to the next page.
        if (c.y + c.lineHeight > page.pageHeight()) {
            page.newPage();
            c.y = 0;
        }
        for (int i = 0; i < cells.size() && i < row.size(); ++i)
            page.textAt(c.x(cells[i].column), c.y, cut(row[i], cells[i].maxChars));
        c.newLine();
    }
}

} // namespace ColumnListPrint
