/*
 * Reads and writes single rows of the Ayar table, turning a failed read into the caller's fallback
 * and a failed write into a Result. One key gets a second copy: after its row is written, setText
 * hands the value to rememberBackupFolder, which asks lastBackupFolder whether the note differs
 * before replacing it.
 */
#include "data/Preferences.h"

#include "data/DataFolder.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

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
    // No row gives an invalid value and an empty column a null one; both mean the fallback.
    return v->isValid() && !v->isNull() ? v->toString() : fallback;
}

Sql::Result setText(const char *name, const QString &value)
{
    const QSqlDatabase db = Database::connection(DbFile::Genel);
    // This write does not go through Sql::transaction, so the damage check made there is repeated
    // here.
    if (const QString damage = Database::damageOf(db); !damage.isEmpty())
        return Sql::Result::failure(damage);
    const Sql::Result kept = Sql::attempt([&] {
        Sql::exec(db, QStringLiteral("INSERT INTO Ayar (Ad, Deger) VALUES (?, ?)"
                                     " ON CONFLICT (Ad) DO UPDATE SET Deger = excluded.Deger"),
                  {QString::fromLatin1(name), value});
        return Sql::Result::success();
    });
    // The note follows only a kept row, and its own failure leaves the result a success.
    if (!kept)
        qWarning("%s", qPrintable(kept.error));
    else if (qstrcmp(name, BackupFolder) == 0)
        rememberBackupFolder(value);
    return kept;
}

namespace {

QString backupNotePath(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("kormelis-yedekleme-yeri.txt"));
}

} // namespace

void rememberBackupFolder(const QString &folder)
{
    const QString trimmed = folder.trimmed();
    // Both sides are trimmed, so equal folders compare equal; an empty choice leaves the earlier
    // note standing.
    if (trimmed.isEmpty() || trimmed == lastBackupFolder(DataFolder::path()))
        return;
    QSaveFile note(backupNotePath(DataFolder::path()));
    // QSaveFile replaces the old note only at commit, so a failure before that keeps it whole.
    if (!note.open(QIODevice::WriteOnly) || note.write(trimmed.toUtf8() + '\n') < 0 || !note.commit())
        qWarning("yedekleme yeri saklanamadı: %s", qPrintable(note.errorString()));
}

QString lastBackupFolder(const QString &dataFolder)
{
    QFile note(backupNotePath(dataFolder));
    if (!note.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(note.readLine(4096)).trimmed();
}

QString defaultBackupFolder()
{
    return QDir(QDir::homePath()).filePath(QStringLiteral("Kormelis Yedek"));
}

} // namespace Preferences
