#include "data/Sql.h"

#include <QSqlError>

namespace Sql {

Error::Error(const std::string &message, DataMessage::Kind kind)
    : std::runtime_error(message), m_kind(kind)
{
}

Error::Error(const QString &message, DataMessage::Kind kind)
    : std::runtime_error(message.toStdString()), m_kind(kind)
{
}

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
    q.setForwardOnly(true);
    if (!q.prepare(statement))
        throw Error(q.lastError(), db, statement);
    return q;
}

void run(const QSqlDatabase &db, QSqlQuery &query, const QVariantList &values)
{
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

QVariant scalar(const QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery q = exec(db, statement, values);
    if (!q.next())
        return {};
    return q.value(0);
}

namespace {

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

Result transaction(QSqlDatabase db, const std::function<void()> &body)
{
    if (!db.isOpen())
        return Result::failure(
            DataMessage::text(DataMessage::Kind::CannotOpen, DataMessage::fileNameOf(db)));
    // Nothing is written into a file that its whole-file check found damaged.
    if (const QString damage = Database::damageOf(db); !damage.isEmpty())
        return Result::failure(damage);
    QSqlError error;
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
    if (!Database::fileInPlace(db)) {
        run(db, "ROLLBACK");
        return missing(db);
    }
    if (!run(db, "COMMIT", &error)) {
        run(db, "ROLLBACK");
        return Result::failure(DataMessage::text(error, db));
    }
    // Removed between the check and the commit: the write went into a file
    // that is no longer the data file.
    if (!Database::fileInPlace(db))
        return missing(db);
    return Result::success();
}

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
    return escapeLike(typed) + u'%';
}

QString likeContains(const QString &typed)
{
    return u'%' + escapeLike(typed) + u'%';
}

} // namespace Sql
