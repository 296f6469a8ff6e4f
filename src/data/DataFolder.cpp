/*
 * Settles where the data files live: filePath and ensureExists both go through path, which reads
 * the environment anew on each call, so a changed override takes effect at once.
 */
#include "data/DataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace DataFolder {

QString path()
{
    const QString fromEnv = qEnvironmentVariable("KORMELIS_DATA_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    // The per-user application data folder (~/.local/share/Kormelis on Linux).
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString filePath(const QString &fileName)
{
    return QDir(path()).filePath(fileName);
}

Sql::Result ensureExists()
{
    const QString p = path();
    // mkpath also succeeds when the folder is already there.
    if (QDir().mkpath(p))
        return Sql::Result::success();
    return Sql::Result::failure(QStringLiteral("Veri klasörü oluşturulamadı: %1").arg(p));
}

} // namespace DataFolder
