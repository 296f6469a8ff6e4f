#include "common/GridPrint.h"

#include <algorithm>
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
    bool cutKey;  // the list windows cut the key too, as the window shows it
};

constexpr double LeftMm = 5;
constexpr double PitchMm = 5;
constexpr double FirstTopMm = 15;
constexpr double LaterTopMm = 5;
constexpr int LinesPerPage = 53;  // the header row included
constexpr int HiddenWidthTwips = 100;

// A printed column: where it starts and how wide it is, in millimetres.
struct PrintedColumn {
    int col;
    double leftMm;
    double widthMm;
};

double visibleWidthMm(const PrintGrid &grid)
{
    double total = 0;
    for (int j = 0; j < grid.cols(); ++j)
        if (grid.colWidth(j) > HiddenWidthTwips)
            total += std::trunc(grid.colWidth(j) / PageLayer::TwipsPerMm);
    return total;
}

double roomMm(double pageWidthTwips)
{
    return pageWidthTwips / PageLayer::TwipsPerMm - LeftMm;
}

// The columns side by side from the left edge, each as many whole millimetres
// wide as in the grid; when together they are wider than the page, every
// column is narrowed by the same share, so the last one still ends on the page.
QVector<PrintedColumn> layoutColumns(const PageLayer &page, const PrintGrid &grid)
{
    const double total = visibleWidthMm(grid);
    const double room = roomMm(page.pageWidth());
    const double share = total > room && total > 0 ? room / total : 1.0;
    QVector<PrintedColumn> out;
    double offset = 0;
    for (int j = 0; j < grid.cols(); ++j) {
        const int width = grid.colWidth(j);
        if (width <= HiddenWidthTwips)
            continue;
        const double mm = std::trunc(width / PageLayer::TwipsPerMm) * share;
        out.append({j, LeftMm + offset, mm});
        offset += mm;
    }
    return out;
}

// A text in its column, a little gap before the next one: set smaller when
// it is wider (a figure or a name keeps every character), cut only past the
// least size, and then recorded as cut. A printed column
// shows at least its first character.
void printInColumn(PageLayer &page, double xMm, double yMm, const QString &text, double widthMm)
{
    constexpr double GapMm = 2;
    constexpr double LeastSize = 5.5;
    const double room = (widthMm - GapMm) * PageLayer::TwipsPerMm;
    const QFont font = page.font();
    double size = font.pointSizeF();
    while (size > LeastSize && page.textWidth(text) > room) {
        size = std::max(LeastSize, size - 0.25);
        page.setFontSize(size);
    }
    QString out = text;
    bool cut = false;
    while (out.size() > 1 && page.textWidth(out) > room) {
        out.chop(1);
        cut = true;
    }
    GridPrint::konumaYaz(page, xMm, yMm, out);
    if (cut)
        page.markLastCut();
    page.setFont(font);
}

// Lines a page holds: 53 on an upright page, fewer on a page turned sideways.
int linesPerPage(const PageLayer &page)
{
    const double heightMm = page.pageHeight() / PageLayer::TwipsPerMm;
    const int fit = int((heightMm - FirstTopMm - PitchMm) / PitchMm) + 1;
    return std::clamp(fit, 2, LinesPerPage);
}

void printGrid(PageLayer &page, const GridStyle &style, const PrintGrid &grid)
{
    // A printer that has failed is reported once by whoever runs the job;
    // drawing simply stops here.
    if (page.failed())
        return;
    // A title longer than the page (a long institution name) is set smaller to stay on it.
    constexpr double TitleLeftMm = 10;
    constexpr double LeastTitleSize = 6;
    double titleSize = style.titleSize;
    page.setFontSize(titleSize);
    while (titleSize > LeastTitleSize
           && page.textWidth(style.title) > page.pageWidth() - TitleLeftMm * PageLayer::TwipsPerMm) {
        titleSize -= 0.5;
        page.setFontSize(titleSize);
    }
    GridPrint::konumaYaz(page, TitleLeftMm, 5, style.title);

    const QVector<PrintedColumn> columns = layoutColumns(page, grid);
    const int pageLines = linesPerPage(page);
    int lines = 0;
    double top = FirstTopMm;
    // The rows are taken as they come: an open-ended grid is read while the
    // pages are drawn, and the first page goes out before its end is known.
    for (int i = 0; grid.hasRow(i); ++i) {
        page.setFontSize(style.lineSize);
        // A page starts with the header row.
        const int shown = lines == 0 ? 0 : i;
        page.setUnderline(lines == 0);
        for (const PrintedColumn &c : columns) {
            if (page.failed())
                return;
            const QString text = grid.text(shown, c.col);
            if (c.col != style.keyColumn || style.cutKey)
                printInColumn(page, c.leftMm, top + PitchMm * lines, text, c.widthMm);
            else
                GridPrint::konumaYaz(page, c.leftMm, top + PitchMm * lines, text);
        }
        // The list ends at the first row without a key.
        if (grid.text(i, style.keyColumn).isEmpty())
            return;
        ++lines;
        if (lines == pageLines) {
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
    printGrid(page, {title, 10, 9, 0, false}, grid);
}

int pageCount(const PageLayer &page, int rows)
{
    // Each full page (its header and pageLines - 1 rows) starts the next one.
    const int rowsPerPage = linesPerPage(page) - 1;
    return std::max(0, rows - 1) / rowsPerPage + 1;
}

QPageLayout::Orientation orientationFor(const PrintGrid &grid)
{
    const PageLayer upright(QPageLayout::Portrait);
    return visibleWidthMm(grid) > roomMm(upright.pageWidth()) ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait;
}

void gridYazdir2(PageLayer &page, const QString &, const PrintGrid &grid)
{
    // These lists print their own title line before the call.
    printGrid(page, {QStringLiteral("  "), 8.5, 8.5, 1, true}, grid);
}

} // namespace GridPrint
