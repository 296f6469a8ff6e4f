#pragma once

#include "common/PageLayer.h"

#include <QString>
#include <QStringList>
#include <QVector>

// A grid as a list printout sees it: row 0 is the header row, every cell is
// text, column widths are in twips (a column of 100 twips or less is hidden and
// not printed).
//
// A grid may be open-ended: its rows are read as the pages ask for them, and
// how many there are is known once the last one has been read. A printout
// asks hasRow() row by row, in order, and never reads ahead.
class PrintGrid {
public:
    virtual ~PrintGrid() = default;
    // Every row, the header row included (an open-ended grid reads to its end for it).
    virtual int rows() const = 0;
    // Whether the row is there: an open-ended grid reads as far as this row only.
    virtual bool hasRow(int row) const { return row < rows(); }
    // The rows when known without reading further; -1 while an open-ended grid
    // has not come to its end.
    virtual int knownRows() const { return rows(); }
    virtual int cols() const = 0;
    virtual QString text(int row, int col) const = 0;
    virtual int colWidth(int col) const = 0;
};

// A grid held in plain lists (report builders, tests).
class TablePrintGrid : public PrintGrid {
public:
    TablePrintGrid(QStringList header, QVector<int> widthsTwips);
    void addRow(const QStringList &cells);
    int rows() const override { return int(m_rows.size()) + 1; }
    int cols() const override { return int(m_header.size()); }
    QString text(int row, int col) const override;
    int colWidth(int col) const override;

private:
    QStringList m_header;
    QVector<int> m_widths;
    QVector<QStringList> m_rows;
};

// Plain list printing of a grid, with a header row repeated on every page.
namespace GridPrint {

// Text at a position in millimetres (56.5 twips to the millimetre).
void konumaYaz(PageLayer &page, double xMm, double yMm, const QString &text);
// Title at (10 mm, 5 mm), header underlined at 15 mm, then the rows; 53 lines a
// page (fewer on a page turned sideways); the list ends at the first row whose
// key column (0) is empty. Every column is on the page: columns wider together
// than the page are narrowed by one share, and each text but the key keeps to
// its column's width, set smaller when wider (cut only past a least size), so
// no name runs into the next column (a key, the code of the row, is printed
// whole).

void gridYazdir(PageLayer &page, const QString &title, const PrintGrid &grid);
// The same for the list windows, which print their own title first: smaller
// fonts, key column 1, and every text kept to its column, the key too.
void gridYazdir2(PageLayer &page, const QString &title, const PrintGrid &grid);
// Pages the two print on this layer for a grid of this many rows (the header
// row included) when no empty key ends the list early: a page holds the header
// and the rows after it, and a full last page is followed by a page with the
// header alone. For an open-ended grid, known once its rows are (knownRows()).
int pageCount(const PageLayer &page, int rows);
// The page for a list: upright when its columns fit across, else turned sideways
// (where they are narrowed only if they still do not fit).
QPageLayout::Orientation orientationFor(const PrintGrid &grid);

} // namespace GridPrint
