/*
 * Runs SQL in two ways: through QSqlQuery (prepare, run, exec, scalar) and through Statement,
 * which steps SQLite's own handle of the same connection and can be run again with new values.
 * Both report a failure by throwing Error, whose text DataMessage words. The exceptions end at
 * transaction and attempt, which turn them into a Result; code that calls the other functions
 * outside these two has to catch for itself.
 */
#include "data/Sql.h"

#include <QSqlError>
#include <sqlite3.h>

namespace Sql {

Error::Error(const std::string &message, DataMessage::Kind kind)
    : std::runtime_error(message), m_kind(kind)
{
}

Error::Error(const QString &message, DataMessage::Kind kind)
    : std::runtime_error(message.toStdString()), m_kind(kind)
{
}

// The message is held as UTF-8, which transaction decodes again from what(); the kind and the
// statement stay apart from it.
Error::Error(const QSqlError &error, const QSqlDatabase &db, const QString &statement)
    : std::runtime_error(DataMessage::text(error, db).toStdString()),
      m_kind(DataMessage::kindOf(error)),
      m_statement(statement)
{
}

Error::Error(const QSqlError &error, const QString &statement)
    : std::runtime_error(DataMessage::text(error, QString()).toStdString()),
      m_kind(DataMessage::kindOf(error)),
      m_statement(statement)
{
}

QSqlQuery prepare(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery q(db);
    // Has to be set before the query is executed. The driver then keeps no earlier rows, so a
    // result can only be walked onwards with next().
    q.setForwardOnly(true);
    if (!q.prepare(statement))
        throw Error(q.lastError(), db, statement);
    return q;
}

void run(const QSqlDatabase &db, QSqlQuery &query, const QVariantList &values)
{
    // Values go to the placeholders by position, the first value to the first "?".
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throw Error(query.lastError(), db, query.lastQuery());
}

QSqlQuery exec(const QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery q = prepare(db, statement);
    run(db, q, values);
    return q;
}

Statement::Statement(const QSqlDatabase &db, const QString &statement) : m_db(db), m_text(statement)
{
    sqlite3 *handle = Database::sqliteHandle(db);
    if (!handle)
        throw Error(QSqlError(QString(), QStringLiteral("no connection"), QSqlError::ConnectionError), db, statement);
    sqlite3_stmt *prepared = nullptr;
    // The length is in bytes: a statement of 8 characters is passed as 16. When this fails, SQLite
    // leaves the pointer null, so throwing from the constructor, which skips the destructor, leaks
    // nothing.
    if (sqlite3_prepare16_v2(handle, statement.utf16(), int(statement.size() * sizeof(QChar)), &prepared, nullptr)
        != SQLITE_OK)
        throw Error(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                              QString::number(sqlite3_extended_errcode(handle))),
                    db, statement);
    m_statement = prepared;
}

Statement::~Statement()
{
    sqlite3_finalize(static_cast<sqlite3_stmt *>(m_statement));
}

bool Statement::step()
{
    auto *st = static_cast<sqlite3_stmt *>(m_statement);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3 *handle = sqlite3_db_handle(st);
    // The message is copied before the reset, as a later call on the handle may replace it. The
    // reset then ends the failed read, so the statement can be run again.
    const QSqlError error(QString(), QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                          QString::number(sqlite3_extended_errcode(handle)));
    sqlite3_reset(st);
    throw Error(error, m_db, m_text);
}

// Already steps once: true means the first row is ready for value(), and next() moves on to the
// second. A loop that calls next() first would skip a row.
bool Statement::run(const QVariantList &values)
{
    auto *st = static_cast<sqlite3_stmt *>(m_statement);
    // SQLite refuses to bind to a statement that is still being stepped. A reset keeps the old
    // bindings, so a shorter list of values leaves the remaining placeholders as they were.
    sqlite3_reset(st);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        int rc = SQLITE_OK;
        if (v.isNull()) {
            // SQLite counts placeholders from 1, the list from 0: values.at(0) goes to number 1.
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            // Other types are stored as their text; a QDate, for one, becomes "2024-03-05".
            default: {
                const QString text = v.toString();
                // SQLITE_TRANSIENT makes SQLite copy the characters, which is needed because text
                // ends with this block, before the step.
                rc = sqlite3_bind_text16(st, i + 1, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        // More values than placeholders end here too, with SQLITE_RANGE.
        if (rc != SQLITE_OK) {
            sqlite3 *handle = sqlite3_db_handle(st);
            throw Error(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                                  QString::number(rc)),
                        m_db, m_text);
        }
    }
    return step();
}

bool Statement::next() { return step(); }

QVariant Statement::value(int column) const
{
    auto *st = static_cast<sqlite3_stmt *>(m_statement);
    // The type is that of the value stored in this row, not the column's declared one, so one
    // column may give different types from row to row.
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, column));
    case SQLITE_NULL: return QVariant();
    default: {
        // The text is fetched first, as that call converts it to UTF-16; the byte count then fits
        // it, 10 bytes making 5 characters.
        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(st, column));
        return QVariant(QString(text, sqlite3_column_bytes16(st, column) / int(sizeof(QChar))));
    }
    }
}

// Ends a read left before its last row, which would otherwise keep its hold on the file; run() can
// start the statement again.
void Statement::finish()
{
    sqlite3_reset(static_cast<sqlite3_stmt *>(m_statement));
}

QVariant scalar(const QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery q = exec(db, statement, values);
    // No row gives an invalid QVariant, while a row holding NULL gives a null one.
    if (!q.next())
        return {};
    return q.value(0);
}

namespace {

// Reports by its return value instead of throwing, so that a ROLLBACK can be sent from inside a
// catch block.
bool run(const QSqlDatabase &db, const char *statement, QSqlError *error = nullptr)
{
    QSqlQuery q(db);
    if (q.exec(QString::fromLatin1(statement)))
        return true;
    if (error)
        *error = q.lastError();
    return false;
}

Result missing(const QSqlDatabase &db)
{
    return Result::failure(DataMessage::text(DataMessage::Kind::Missing, DataMessage::fileNameOf(db)));
}

} // namespace

// The body signals failure by throwing; if it returns, its writes are committed. It cannot call
// transaction again on the same connection, since SQLite refuses a BEGIN inside a transaction.
Result transaction(QSqlDatabase db, const std::function<void()> &body)
{
    if (!db.isOpen())
        return Result::failure(
            DataMessage::text(DataMessage::Kind::CannotOpen, DataMessage::fileNameOf(db)));
    // Nothing is written into a file that its whole-file check found damaged.
    if (const QString damage = Database::damageOf(db); !damage.isEmpty())
        return Result::failure(damage);
    QSqlError error;
    // IMMEDIATE takes the write lock at once, so another writer is met here, before the body has
    // done any work, and not at its first write.
    if (!run(db, "BEGIN IMMEDIATE", &error))
        return Result::failure(DataMessage::text(error, db));
    try {
        body();
    } catch (const std::exception &e) {
        run(db, "ROLLBACK");
        return Result::failure(QString::fromUtf8(e.what()));
    } catch (...) {
        run(db, "ROLLBACK");
        return Result::failure(DataMessage::text(DataMessage::Kind::Other, DataMessage::fileNameOf(db)));
    }
    // Checked while the writes can still be undone.
    if (!Database::fileInPlace(db)) {
        run(db, "ROLLBACK");
        return missing(db);
    }
    if (!run(db, "COMMIT", &error)) {
        // A COMMIT that fails can leave the transaction open, and the next BEGIN would then fail.
        // No error is asked of the ROLLBACK, so the reason of the COMMIT is kept for the message.
        run(db, "ROLLBACK");
        return Result::failure(DataMessage::text(error, db));
    }
    // Removed between the check and the commit: the write went into a file
    // that is no longer the data file.
    if (!Database::fileInPlace(db))
        return missing(db);
    return Result::success();
}

// Makes typed wildcards match as plain characters: "5%_a" becomes "5\%\_a". The backslash is
// escaped as well. SQLite's LIKE has no escape character by default, so the statement has to say
// ESCAPE '\'.
static QString escapeLike(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 2);
    for (QChar c : typed) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

QString likePrefix(const QString &typed)
{
    // Only the last % is a wildcard: "5%" gives "5\%%", found in "5% KDV" but not in "50".
    return escapeLike(typed) + u'%';
}

QString likeContains(const QString &typed)
{
    return u'%' + escapeLike(typed) + u'%';
}

// Opens no transaction, so several statements in write would not be undone together. Only Error is
// caught here; other exceptions pass on to the caller, unlike in transaction.
Result attempt(const std::function<Result()> &write)
{
    try {
        return write();
    } catch (const Error &e) {
        return Result::failure(e.message());
    }
}

} // namespace Sql
