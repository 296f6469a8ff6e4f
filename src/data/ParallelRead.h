#pragma once

#include "data/Database.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// Reading every voucher line of a large file in parts, each part on a thread
// and a read-only connection of its own.
//
// A report over the whole file reads one index from end to end; on one
// connection that keeps one core busy. Cut into ranges of the index's first
// column, the ranges are read side by side and the report merges what each
// gives. All the connections see the same state of the file: they begin
// reading while a write lock keeps every writer out, so a save made meanwhile
// is in none of the parts or in all of them.
namespace ParallelRead {

// One statement's rows, stepped with SQLite's own calls: no QVariant per value.
// Columns count from 0; a NULL reads as 0, an empty text or a null QString.
class Rows {
public:
    Rows(sqlite3 *db, const QString &statement, const QVariantList &values);  // throws Sql::Error
    ~Rows();
    Rows(Rows &&other) noexcept;
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;
    Rows &operator=(Rows &&) = delete;

    bool next();  // throws Sql::Error when the read fails
    // Runs the statement again from its first row with these values.
    void again(const QVariantList &values);
    int columns() const;
    bool isNull(int column) const;
    bool isText(int column) const;
    bool isInteger(int column) const;
    double real(int column) const;
    // A stored number both ways at once: as SQLite takes it in a sum (real())
    // and as a quantity or price (a number as it is, a text of an older file,
    // "1,5", by the amount rule, as Amounts::stored reads it); null for none.
    struct Number {
        bool null = true;
        double real = 0;
        double amount = 0;
    };
    Number number(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;
    // The text's UTF-8 bytes, valid until the next step; no data at all (a
    // null data()) for a null value, as against an empty text.
    QByteArrayView bytes(int column) const;
    // The value as QSqlQuery::value() gives it (integer, real, text or null).
    QVariant value(int column) const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};

// A read-only connection of one part.
class Reader {
public:
    explicit Reader(sqlite3 *db) : m_db(db) {}
    Rows rows(const QString &statement, const QVariantList &values = {}) const
    {
        return Rows(m_db, statement, values);
    }

private:
    sqlite3 *m_db;
};

// A range of an index's first column: from "from" (inclusive) to "to"
// (exclusive); an unset bound leaves that side open. A bound leaves out the
// rows without a value: they are a range of their own (nulls).
struct Range {
    QVariant from;
    QVariant to;
    // About what part of the rows the range holds (0 to 1): the biggest
    // ranges are read first.
    double share = 1;
    bool nulls = false;  // only the rows without a value

    // "column >= ? AND column < ?" with the bounds that are set ("1" for none),
    // or "column IS NULL".
    QString condition(const QString &column) const;
    QVariantList values() const;
};

// How a report reads: in parts side by side (the default), or all of it in
// one read on one connection (tests compare the two).
enum class Mode { Parallel, Single };

// Ranges of a text column's values (compared as stored, byte by byte) that
// cut the table's rows into pieces of about equal size, a few per thread,
// taken from a sample of rows spread over the table; each value of the column
// falls in exactly one range, and a value is never cut, so a value that holds
// many rows makes a bigger range. The rows without a value are the first
// range. One whole range for Single, and for a table of a few rows or of one
// value. The column leads an index that the reads use.
QVector<Range> ranges(DbFile file, const QString &table, const QString &column, Mode mode);

// Ranges that cut the whole numbers from first to last (a column's first and
// last number where the rows lie in its order) into parts spans of about equal
// width, read as one list in range order: the rows without a value first, the
// first span open below and the last open above (a number stored as a text
// sorts after every number, so it falls there too). None when the numbers
// are fewer than the parts.
QVector<Range> spans(qint64 first, qint64 last, int parts);

// Threads a parallel read uses.
int threads();

// The read-only connections are kept open between reads (their pages and
// file mapping stay at hand); this closes those not reading now.
void closeKept();

// Calls read(reader, range, index) for each range, on up to threads()
// connections side by side, all reading one state of the file; a thread that
// is done takes the next range, the biggest (by share) first. Where the writers cannot be held
// back for a moment (the wait for another writer ran out), the ranges are
// read one after the other on one connection. Throws the first part's
// Sql::Error after every part has ended.
void readEach(DbFile file, const QVector<Range> &ranges,
              const std::function<void(const Reader &, const Range &, int index)> &read);

// The same, with one result per range, in range order.
template <typename T>
QVector<T> read(DbFile file, const QVector<Range> &ranges,
                const std::function<T(const Reader &, const Range &)> &read)
{
    QVector<T> out(ranges.size());
    readEach(file, ranges, [&](const Reader &reader, const Range &range, int index) {
        out[index] = read(reader, range);
    });
    return out;
}

} // namespace ParallelRead
