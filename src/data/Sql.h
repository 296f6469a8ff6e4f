#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <stdexcept>

// Small helpers around QSqlQuery. Every value goes in as a bound parameter;
// table and column names come from constants in the code.
namespace Sql {

// A failed statement. what() carries the driver's text.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Prepares, binds (positional "?") and runs a statement; throws Sql::Error on failure.
QSqlQuery exec(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {});

// A statement prepared once and run many times (one run per record of an
// import, say); throws Sql::Error when it cannot be prepared.
QSqlQuery prepare(const QSqlDatabase &db, const QString &statement);
// Binds the values (positional "?") and runs a prepared statement; throws Sql::Error on failure.
void run(QSqlQuery &query, const QVariantList &values);

// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {});

// The outcome of a write: ok, or the reason it did not happen.
struct Result {
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
    static Result success() { return {}; }
    static Result failure(const QString &why) { return {false, why}; }
};

// Runs body inside one transaction: commits when it returns normally, rolls
// back when it throws (Sql::Error or any std::exception). Nothing is half-saved.
Result transaction(QSqlDatabase db, const std::function<void()> &body);

// "abc" -> "abc%" with %, _ and \ escaped, for "col LIKE ? ESCAPE '\'" (starts-with filters).
QString likePrefix(const QString &typed);
// The same for "contains" filters: "%abc%".
QString likeContains(const QString &typed);

} // namespace Sql
