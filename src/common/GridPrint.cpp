#include "common/GridPrint.h"

#include <cmath>

TablePrintGrid::TablePrintGrid(QStringList header, QVector<int> widthsTwips)
    : m_header(std::move(header)), m_widths(std::move(widthsTwips))
{
}

void TablePrintGrid::addRow(const QStringList &cells)
{
    m_rows.append(cells);
}

QString TablePrintGrid::text(int row, int col) const
{
    if (row == 0)
        return m_header.value(col);
    if (row < 1 || row > m_rows.size())
        return QString();
    return m_rows.at(row - 1).value(col);
}

int TablePrintGrid::colWidth(int col) const
{
    return m_widths.value(col, 0);
}

namespace {

struct GridStyle {
    QString title;
    double titleSize;
    double lineSize;
    int keyColumn;
};

constexpr double LeftMm = 5;
constexpr double PitchMm = 5;
constexpr double FirstTopMm = 15;
constexpr double LaterTopMm = 5;
constexpr int LinesPerPage = 53;  // the header row included
constexpr int HiddenWidthTwips = 100;

void printGrid(PageLayer &page, const GridStyle &style, const PrintGrid &grid)
{
    // A printer that has failed is reported once by whoever runs the job;
    // drawing simply stops here.
    if (page.failed())
        return;
    page.setFontSize(style.titleSize);
    GridPrint::konumaYaz(page, 10, 5, style.title);

    int lines = 0;
    double top = FirstTopMm;
    const int rows = grid.rows();
    const int cols = grid.cols();
    for (int i = 0; i < rows; ++i) {
        page.setFontSize(style.lineSize);
        double offset = 0;
        // A page starts with the header row.
        const int shown = lines == 0 ? 0 : i;
        for (int j = 0; j < cols; ++j) {
            page.setUnderline(lines == 0);
            const int width = grid.colWidth(j);
            if (width > HiddenWidthTwips) {
                if (page.failed())
                    return;
                GridPrint::konumaYaz(page, LeftMm + offset, top + PitchMm * lines,
                                     grid.text(shown, j));
                offset += std::trunc(width / PageLayer::TwipsPerMm);
            }
        }
        // The list ends at the first row without a key.
        if (grid.text(i, style.keyColumn).isEmpty())
            return;
        ++lines;
        if (lines == LinesPerPage) {
            top = LaterTopMm;
            lines = 0;
            page.newPage();
            if (page.failed())
                return;
            --i;  // the new page repeats the header, then goes on after row i
        }
    }
}

} // namespace

namespace GridPrint {

void konumaYaz(PageLayer &page, double xMm, double yMm, const QString &text)
{
    page.textAtMm(xMm, yMm, text);
}

void gridYazdir(PageLayer &page, const QString &title, const PrintGrid &grid)
{
    printGrid(page, {title, 10, 9, 0}, grid);
}

void gridYazdir2(PageLayer &page, const QString &, const PrintGrid &grid)
{
    // These lists print their own title line before the call.
    printGrid(page, {QStringLiteral("  "), 8.5, 8.5, 1}, grid);
}

} // namespace GridPrint
