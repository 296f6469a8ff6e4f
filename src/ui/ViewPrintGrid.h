#pragma once

#include "common/GridPrint.h"
#include "data/StreamingRows.h"

#include <QVariant>
#include <memory>

class QTableView;

// A table view as a printable grid: the header row from the model's horizontal
// headers, the cells' display texts, widths from the view's columns (pixels at
// 15 twips each; a hidden column counts as 0 and is not printed).
//
// A model that fetches lazily (a query model) is printed whole: one that can
// stream its rows (StreamingRows) is read from its query row by row as the
// pages ask for them, an open-ended grid whose rows are known at its end; any
// other is first read to its end.
class ViewPrintGrid : public PrintGrid {
public:
    explicit ViewPrintGrid(const QTableView *view);
    ~ViewPrintGrid() override;
    int rows() const override;
    bool hasRow(int row) const override;
    int knownRows() const override;
    int cols() const override;
    QString text(int row, int col) const override;
    int colWidth(int col) const override;

    // The text the view shows for a value of a cell of the column.
    static QString shownText(const QTableView *view, int col, const QVariant &value);

private:
    const QVariant &streamed(int row, int col) const;

    // Steps the pass to the 0-based data row; false when the rows end before it.
    bool reach(int row) const;

    const QTableView *m_view;
    const StreamingRows *m_stream = nullptr;
    mutable int m_total = -1;  // data rows, once a pass has come to the end
    mutable std::unique_ptr<StreamingRows::Cursor> m_cursor;
    mutable int m_cursorRow = -1;  // 0-based data row the cursor stands on
    mutable bool m_cursorAtEnd = false;
    mutable QVector<QVariant> m_current;  // the cells of that row
};
