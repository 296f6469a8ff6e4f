#include "data/Preferences.h"

#include "data/Database.h"
#include "data/Sql.h"

namespace Preferences {

QString text(const char *name, const QString &fallback)
{
    try {
        const QVariant v = Sql::scalar(Database::connection(DbFile::Genel),
                                       QStringLiteral("SELECT Deger FROM Ayar WHERE Ad = ?"),
                                       {QString::fromLatin1(name)});
        return v.isValid() && !v.isNull() ? v.toString() : fallback;
    } catch (const Sql::Error &e) {
        qWarning("%s", e.what());
        return fallback;
    }
}

bool setText(const char *name, const QString &value)
{
    const QSqlDatabase db = Database::connection(DbFile::Genel);
    if (!Database::damageOf(db).isEmpty())
        return false;
    try {
        Sql::exec(db, QStringLiteral("INSERT INTO Ayar (Ad, Deger) VALUES (?, ?)"
                                     " ON CONFLICT (Ad) DO UPDATE SET Deger = excluded.Deger"),
                  {QString::fromLatin1(name), value});
        return true;
    } catch (const Sql::Error &e) {
        qWarning("%s", e.what());
        return false;
    }
}

} // namespace Preferences
