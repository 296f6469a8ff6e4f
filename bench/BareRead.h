#pragma once

#include "data/ParallelRead.h"

#include <QString>
#include <QVariantList>
#include <functional>

// The floors of the benchmarks: statements stepped bare with SQLite's own
// calls on read-only connections of their own, every column of every row read
// as SQLite gives it (no model, no QVariant a value).
namespace BareRead {

// One statement on one connection; the rows it gave.
qint64 step(DbFile file, const QString &statement, const QVariantList &values = {});

// One statement per range, the ranges side by side as the reports read them.
using RangeStatement = std::function<QString(const ParallelRead::Range &range, int index, QVariantList *values)>;
qint64 stepInParts(DbFile file, const QVector<ParallelRead::Range> &ranges, const RangeStatement &statement);

} // namespace BareRead
