#include "masterdata/UnitStore.h"

#include "common/CodeNumber.h"
#include "data/Database.h"
#include "data/OneValue.h"

#include <QSqlQuery>

namespace {

QSqlDatabase genel() { return Database::connection(DbFile::Genel); }

} // namespace

ListQuery UnitStore::listQuery(const QString &codeFrom, const QString &nameFrom, Order order)
{
    ListQuery q;
    q.sql = QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K WHERE UniteKod <> ''");
    if (!codeFrom.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND UniteKod >= ?");
        q.binds << codeFrom;
    }
    if (!nameFrom.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND UniteAd >= ? COLLATE TR");
        q.binds << nameFrom;
    }
    q.sql += order == Order::ByName ? QStringLiteral(" ORDER BY UniteAd COLLATE TR, UniteKod")
                                    : QStringLiteral(" ORDER BY UniteKod");
    return q;
}

QString UnitStore::nextCode()
{
    // A code counts by the digits it begins with ("15A" is 15, "4E21" is 4);
    // a next code that would not fit the key is not proposed.
    QStringList codes;
    QSqlQuery q = Sql::exec(genel(), QStringLiteral("SELECT UniteKod FROM Unite_K"));
    while (q.next())
        codes << q.value(0).toString();
    return CodeNumber::next(codes, CodeWidth);
}

std::optional<Unit> UnitStore::load(const QString &code)
{
    QSqlQuery q = Sql::exec(genel(),
                            QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K WHERE UniteKod = ?"),
                            {code.trimmed()});
    if (!q.next())
        return std::nullopt;
    return Unit{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
}

bool UnitStore::exists(const QString &code)
{
    return Sql::scalar(genel(), QStringLiteral("SELECT 1 FROM Unite_K WHERE UniteKod = ?"),
                       {code.trimmed()})
        .isValid();
}

Sql::Result UnitStore::save(const QString &code, const QString &name)
{
    const QString key = code.trimmed();
    if (key.isEmpty())
        return Sql::Result::failure(QStringLiteral("Ünite kodu boş."));
    // A cut key would land on another unit.
    if (key.size() > CodeWidth)
        return Sql::Result::failure(
            QStringLiteral("Ünite kodu en çok %1 hane olabilir; \"%2\" kaydedilmedi.").arg(CodeWidth).arg(key));
    const QString text = name.left(NameWidth);
    QSqlDatabase db = genel();
    return Sql::transaction(db, [&] {
        Sql::exec(db,
                  QStringLiteral("INSERT INTO Unite_K (UniteKod, UniteAd) VALUES (?, ?) "
                                 "ON CONFLICT(UniteKod) DO UPDATE SET UniteAd = excluded.UniteAd"),
                  {key, text});
    });
}

Sql::Result UnitStore::remove(const QString &code, bool *removed)
{
    QSqlDatabase db = genel();
    int count = 0;
    const Sql::Result r = Sql::transaction(db, [&] {
        QSqlQuery q = Sql::exec(db, QStringLiteral("DELETE FROM Unite_K WHERE UniteKod = ?"),
                                {code.trimmed()});
        count = q.numRowsAffected();
    });
    if (removed)
        *removed = r.ok && count > 0;
    return r;
}
