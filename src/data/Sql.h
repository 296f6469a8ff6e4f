#pragma once

#include "data/DataMessage.h"
#include "data/Database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Small helpers around QSqlQuery. Every value goes in as a bound parameter;
// table and column names come from constants in the code.
namespace Sql {

// A failed statement. what() is the message for the user (DataMessage): a
// Turkish sentence naming the file, then the engine's text on its own line;
// the statement is kept apart for a developer and never shown.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string &message, DataMessage::Kind kind = DataMessage::Kind::Other);
    explicit Error(const QString &message, DataMessage::Kind kind = DataMessage::Kind::Other);
    explicit Error(const char *message, DataMessage::Kind kind = DataMessage::Kind::Other)
        : Error(std::string(message), kind) {}
    Error(const QSqlError &error, const QSqlDatabase &db, const QString &statement = QString());
    // Where only the query is at hand: the file is not named.
    explicit Error(const QSqlError &error, const QString &statement = QString());

    DataMessage::Kind kind() const { return m_kind; }
    QString message() const { return QString::fromUtf8(what()); }
    QString statement() const { return m_statement; }

private:
    DataMessage::Kind m_kind = DataMessage::Kind::Other;
    QString m_statement;
};

// Prepares, binds (positional "?") and runs a statement; throws Sql::Error on failure.
QSqlQuery exec(const QSqlDatabase &db, const QString &statement, const QVariantList &values = {});

// A statement prepared once and run many times (one run per record of an
// import, say); throws Sql::Error when it cannot be prepared.
QSqlQuery prepare(const QSqlDatabase &db, const QString &statement);
// Binds the values (positional "?") and runs a prepared statement; throws Sql::Error on failure.
void run(const QSqlDatabase &db, QSqlQuery &query, const QVariantList &values);

// A statement prepared once and run many times straight on SQLite, for the
// loops that run one hundreds of thousands of times (an import): Qt's binding
// names every value it binds, which costs about as much as the write itself.
// Values are bound positionally as with run(); failures throw Sql::Error.
class Statement {
public:
    Statement(const QSqlDatabase &db, const QString &statement);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds the values and runs the statement to its first row: true when there is one.
    bool run(const QVariantList &values);
    // The next row: true when there is one.
    bool next();
    // A column of the row at hand: a number, a text, or a null QVariant.
    QVariant value(int column) const;
    // Ends the run, so that the statement holds no read open.
    void finish();
    QString text() const { return m_text; }

private:
    bool step();
    QSqlDatabase m_db;
    QString m_text;
    void *m_statement = nullptr;
};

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

// The outcome of a read: the value read, or the reason it could not be read
// (the value then stays as it was default-made).
template <typename T>
struct Value {
    T value{};
    bool ok = true;
    QString error;
    explicit operator bool() const { return ok; }
    const T &operator*() const { return value; }
    T &operator*() { return value; }
    const T *operator->() const { return &value; }
    T *operator->() { return &value; }
    static Value success(T v) { return {std::move(v), true, QString()}; }
    static Value failure(const QString &why) { return {T{}, false, why}; }
};

// Runs a write that says its outcome or throws: a thrown Sql::Error comes back
// as a failed Result with its message.
Result attempt(const std::function<Result()> &write);

// Runs a read that returns its value or throws: a thrown Sql::Error comes back
// as a failed Value with its message. With this, attempt and transaction, the
// statements' Sql::Error never leaves the logic side: whatever a caller sees
// fail is a Result or a Value that says why in Turkish.
template <typename Read>
auto read(Read &&body) -> Value<std::decay_t<decltype(body())>>
{
    using T = std::decay_t<decltype(body())>;
    try {
        return Value<T>::success(body());
    } catch (const Error &e) {
        return Value<T>::failure(e.message());
    }
}

// Runs body inside one transaction: commits when it returns normally, rolls
// back when it throws (Sql::Error or any std::exception). Nothing is half-saved.
// The write lock is taken at the start (BEGIN IMMEDIATE), so a writer on
// another connection is waited for up to the busy timeout. Before the write is
// reported as done the file written must still be the data file in the folder;
// a file removed or replaced meanwhile makes the write a failure.
Result transaction(QSqlDatabase db, const std::function<void()> &body);

// "abc" -> "abc%" with %, _ and \ escaped, for "col LIKE ? ESCAPE '\'" (starts-with filters).
QString likePrefix(const QString &typed);
// The same for "contains" filters: "%abc%".
QString likeContains(const QString &typed);

} // namespace Sql
