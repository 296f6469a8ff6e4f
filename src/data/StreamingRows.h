#pragma once

#include <QVariant>
#include <memory>

// A model whose rows can be read once more from its own query, from the first
// to the last, without fetching them into the model: a printout of a long list
// then holds one row at a time, and draws its first page at once, before the
// rows are all read (or counted).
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
    // A new pass over the rows; null when the model cannot give one (its query
    // never ran): the model then fetches its rows as any other.
    virtual std::unique_ptr<Cursor> readRows() const = 0;
};
