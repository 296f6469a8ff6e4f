/*
 * Steps statements through ParallelRead readers and fetches each column, so that a timing shows
 * what the reading costs. Both entry points pass readEach a callback that makes rows from the
 * reader it is given; stepRows walks them and returns their count.
 */
#include "BareRead.h"

#include <atomic>

namespace BareRead {

namespace {

qint64 stepRows(ParallelRead::Rows &row)
{
    const int columns = row.columns();
    qint64 rows = 0;
    while (row.next()) {
        for (int c = 0; c < columns; ++c) {
            // The values are dropped; fetching them is the work being timed.
            if (row.isText(c))
                row.bytes(c);
            else
                row.real(c);
        }
        ++rows;
    }
    return rows;
}

} // namespace

qint64 step(DbFile file, const QString &statement, const QVariantList &values)
{
    qint64 rows = 0;
    // A single default range means a single call, so a plain counter will do.
    ParallelRead::readEach(file, {ParallelRead::Range{}},
                           [&](const ParallelRead::Reader &reader, const ParallelRead::Range &, int) {
                               ParallelRead::Rows row = reader.rows(statement, values);
                               rows = stepRows(row);
                           });
    return rows;
}

qint64 stepInParts(DbFile file, const QVector<ParallelRead::Range> &ranges, const RangeStatement &statement)
{
    // Atomic, because callbacks running side by side add to it.
    std::atomic<qint64> rows{0};
    ParallelRead::readEach(file, ranges,
                           [&](const ParallelRead::Reader &reader, const ParallelRead::Range &range, int index) {
                               QVariantList values;
                               const QString text = statement(range, index, &values);
                               ParallelRead::Rows row = reader.rows(text, values);
                               rows += stepRows(row);
                           });
    return rows;
}

} // namespace BareRead
