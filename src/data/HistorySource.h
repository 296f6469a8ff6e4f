#pragma once

#include "data/Sql.h"

#include <QString>
#include <QVector>

class QAbstractItemModel;

// The earlier movements of an item that a window's history panel lists: the
// stored lines of one item description, or of one class code, in a model the
// panel shows, with the quantities in and out over the same lines. The folder
// that stores the lines gives it; the window kit's panel shows it.
class HistorySource {
public:
    enum class Key { Description, ClassCode };

    struct Totals {
        double gelen = 0;
        double cikan = 0;
        double kalan() const { return gelen - cikan; }
    };

    virtual ~HistorySource() = default;

    // Lists the lines of the key in lines() and sums them: the totals, or why
    // the data file could not be read (the list is then empty).
    virtual Sql::Value<Totals> open(Key key, const QString &value) = 0;
    // The lines of the last open, fetched as the panel's list scrolls.
    virtual QAbstractItemModel *lines() = 0;
    // Whether a list ran and gave its columns (an empty list counts).
    virtual bool isListed() const = 0;
    // The widths of the list's columns, in twips.
    virtual QVector<int> widthsTwips() const = 0;
};
