#include "data/Preferences.h"

#include "data/Database.h"
#include "data/Sql.h"

namespace Preferences {

QString text(const char *name, const QString &fallback)
{
    const Sql::Value<QVariant> v = Sql::read([&] {
        return Sql::scalar(Database::connection(DbFile::Genel), QStringLiteral("SELECT Deger FROM Ayar WHERE Ad = ?"),
                           {QString::fromLatin1(name)});
    });
    if (!v) {
        qWarning("%s", qPrintable(v.error));
        return fallback;
    }
    return v->isValid() && !v->isNull() ? v->toString() : fallback;
}

Sql::Result setText(const char *name, const QString &value)
{
    const QSqlDatabase db = Database::connection(DbFile::Genel);
    if (const QString damage = Database::damageOf(db); !damage.isEmpty())
        return Sql::Result::failure(damage);
    const Sql::Result kept = Sql::attempt([&] {
        Sql::exec(db, QStringLiteral("INSERT INTO Ayar (Ad, Deger) VALUES (?, ?)"
                                     " ON CONFLICT (Ad) DO UPDATE SET Deger = excluded.Deger"),
                  {QString::fromLatin1(name), value});
        return Sql::Result::success();
    });
    if (!kept)
        qWarning("%s", qPrintable(kept.error));
    return kept;
}

} // namespace Preferences
