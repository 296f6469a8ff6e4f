#include "data/Sql.h"

#include <QSqlError>

namespace Sql {

QSqlQuery prepare(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(statement))
        throw Error(QStringLiteral("%1 [%2]").arg(q.lastError().text(), statement).toStdString());
    return q;
}

void run(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throw Error(QStringLiteral("%1 [%2]").arg(query.lastError().text(), query.lastQuery()).toStdString());
}

QSqlQuery exec(const QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery q = prepare(db, statement);
    run(q, values);
    return q;
}

QVariant scalar(const QSqlDatabase &db, const QString &statement, const QVariantList &values)
{
    QSqlQuery q = exec(db, statement, values);
    if (!q.next())
        return {};
    return q.value(0);
}

Result transaction(QSqlDatabase db, const std::function<void()> &body)
{
    if (!db.isOpen())
        return Result::failure(QStringLiteral("Veri dosyası açık değil."));
    if (!db.transaction())
        return Result::failure(db.lastError().text());
    try {
        body();
    } catch (const std::exception &e) {
        db.rollback();
        return Result::failure(QString::fromUtf8(e.what()));
    } catch (...) {
        db.rollback();
        return Result::failure(QStringLiteral("Bilinmeyen hata"));
    }
    if (!db.commit()) {
        const QString why = db.lastError().text();
        db.rollback();
        return Result::failure(why);
    }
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
