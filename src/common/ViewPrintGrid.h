#pragma once

#include "common/GridPrint.h"

#include <QVariant>
#include <memory>

class QTableView;

// A model whose rows can be read once more from its own query, from the first
// to the last, without fetching them into the model: a printout of a long list
// then holds one row at a time, and knows how many rows there are before it
// draws the first page.
class StreamingRows {
public:
    // One pass over the rows, in the model's order.
    class Cursor {
    public:
        virtual ~Cursor() = default;
        // Steps to the next row; false after the last one.
        virtual bool next() = 0;
        // A cell of the current row as the model shows it (its display role).
        virtual QVariant display(int column) const = 0;
    };

    virtual ~StreamingRows() = default;
    // How many rows the model's query gives in all; -1 when it cannot tell
    // (the model then fetches its rows as any other).
    virtual int totalRows() const = 0;
    virtual std::unique_ptr<Cursor> readRows() const = 0;
};

// A table view as a printable grid: the header row from the model's horizontal
// headers, the cells' display texts, widths from the view's columns (pixels at
// 15 twips each; a hidden column counts as 0 and is not printed).
//
// A model that fetches lazily (a query model) is printed whole: one that can
// stream its rows (StreamingRows) is read from its query row by row as the
// pages ask for them; any other is first read to its end.
class ViewPrintGrid : public PrintGrid {
public:
    explicit ViewPrintGrid(const QTableView *view);
    ~ViewPrintGrid() override;
    int rows() const override;
    int cols() const override;
    QString text(int row, int col) const override;
    int colWidth(int col) const override;

    // The text the view shows for a value of a cell of the column.
    static QString shownText(const QTableView *view, int col, const QVariant &value);

private:
    const QVariant &streamed(int row, int col) const;

    const QTableView *m_view;
    const StreamingRows *m_stream = nullptr;
    int m_total = -1;
    mutable std::unique_ptr<StreamingRows::Cursor> m_cursor;
    mutable int m_cursorRow = -1;  // 0-based data row the cursor stands on
    mutable bool m_cursorAtEnd = false;
    mutable QVector<QVariant> m_current;  // the cells of that row
};
