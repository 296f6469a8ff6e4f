#pragma once

#include <QStringList>
#include <QVector>

class PageLayer;

// Lists printed line by line at print columns (character positions of the
// print font, the left edge being column 1), as the class lists print them.
namespace ColumnListPrint {

struct Cell {
    int column = 1;    // print column
    int maxChars = 0;  // 0: the whole text
};

struct Layout {
    QVector<Cell> rowCells;        // where each grid row, header row included, goes
    QVector<int> laterHeaderColumns;  // header columns on the pages after the first
    QString fontFamily = QStringLiteral("Liberation Mono");
    double pointSize = 9;
    // A new page begins when the line counter passes breakAfter; the counter
    // then starts again from restartAt (the header line and a top margin).
    int breakAfter = 46;
    int restartAt = 5;
};

// Number of lines on each page for a grid of gridRows rows (header row included).
// With the default layout: 47 lines on the first page, 43 on the next ones.
QVector<int> linesPerPage(int gridRows, const Layout &layout = {});

// Prints rows[0] (the header row) and the rest, breaking pages as linesPerPage says.
void print(PageLayer &page, const QVector<QStringList> &rows, const Layout &layout);

// Plain list: one line per row, cells at the given columns, a new page when the
// page is full (no header repeated), after one empty line at the top.
void printPlain(PageLayer &page, const QVector<QStringList> &rows, const QVector<Cell> &cells,
                const QString &fontFamily, double pointSize);

} // namespace ColumnListPrint
