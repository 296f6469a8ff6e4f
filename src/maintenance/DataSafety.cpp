#include "maintenance/DataSafety.h"

#include "data/DataFolder.h"
#include "data/Sql.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <filesystem>
#include <system_error>

namespace {

// The findings of an integrity or quick check on an open connection.
QString runCheck(const QSqlDatabase &db, bool quick)
{
    QSqlQuery q(db);
    if (!q.exec(quick ? QStringLiteral("PRAGMA quick_check") : QStringLiteral("PRAGMA integrity_check")))
        return q.lastError().text();
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    return lines.join(QLatin1Char('\n'));
}

// Quick check of a copy on a connection of its own.
QString checkCopy(const QString &path)
{
    const QString name = QStringLiteral("kormelis-check-") + QUuid::createUuid().toString(QUuid::Id128);
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            result = db.lastError().text();
        } else {
            Database::registerTurkishFunctions(db);
            result = runCheck(db, true);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

bool replaceFile(const QString &from, const QString &to, QString *error)
{
    std::error_code ec;
    std::filesystem::rename(from.toStdString(), to.toStdString(), ec);  // atomic on one file system
    if (ec && error)
        *error = QString::fromStdString(ec.message());
    return !ec;
}

} // namespace

namespace DataSafety {

const QVector<DbFile> &allFiles()
{
    static const QVector<DbFile> files{DbFile::Envarta, DbFile::Genel, DbFile::Sirket, DbFile::Okul};
    return files;
}

bool snapshot(DbFile file, const QString &target, QString *error)
{
    const QString temp = target + QStringLiteral(".yeni");
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        if (QFileInfo(temp).isFile())
            QFile::remove(temp);
        return false;
    };
    if (QFileInfo(temp).isFile() && !QFile::remove(temp))
        return fail(QStringLiteral("Geçici dosya silinemedi: %1").arg(temp));
    QSqlDatabase db = Database::connection(file);
    if (!db.isOpen())
        return fail(QStringLiteral("%1 açılamadı.").arg(Database::fileName(file)));
    try {
        Sql::exec(db, QStringLiteral("VACUUM INTO ?"), {temp});
    } catch (const Sql::Error &e) {
        return fail(QStringLiteral("Kopya yazılamadı (%1).").arg(QString::fromUtf8(e.what()).trimmed()));
    }
    const QString verdict = checkCopy(temp);
    if (verdict != QStringLiteral("ok"))
        return fail(QStringLiteral("Kopya denetimden geçmedi: %1").arg(verdict));
    QString why;
    if (!replaceFile(temp, target, &why))
        return fail(QStringLiteral("Kopya yerine konamadı: %1").arg(why));
    return true;
}

QString dayFolderName(const QDate &date)
{
    return date.toString(QStringLiteral("dd-MM-yy"));
}

QString checkBackupRoot(const QString &root)
{
    if (root.trimmed().isEmpty())
        return QStringLiteral("Yedekleme yeri seçilmedi.");
    const QString data = QFileInfo(DataFolder::path()).canonicalFilePath();
    QFileInfo info(root);
    // A folder that does not exist yet is judged by its absolute path.
    const QString target = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    if (!data.isEmpty() && (target == data || target.startsWith(data + QLatin1Char('/'))))
        return QStringLiteral("Yedekleme yeri veri klasörünün içinde olamaz.\n"
                              "Başka bir klasör (tercihen başka bir disk) seçiniz.");
    return QString();
}

QVector<FileResult> backup(const QString &root, const QDate &today)
{
    QVector<FileResult> results;
    const QString folder = QDir(root).filePath(dayFolderName(today));
    const bool made = QDir().mkpath(folder) && QFileInfo(folder).isDir();
    for (DbFile file : allFiles()) {
        FileResult r{file, QDir(folder).filePath(Database::fileName(file)), false, QString()};
        if (!made)
            r.error = QStringLiteral("Klasör açılamadı: %1").arg(folder);
        else
            r.ok = snapshot(file, r.target, &r.error);
        results.append(r);
    }
    return results;
}

QString safetyCopyName(DbFile file)
{
    QString name = Database::fileName(file);
    name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1Char('y'));
    return name;
}

QString check(DbFile file, bool quick)
{
    const QSqlDatabase db = Database::connection(file);
    if (!db.isOpen())
        return QStringLiteral("%1 açılamadı.").arg(Database::fileName(file));
    return runCheck(db, quick);
}

CompactResult compact(DbFile file)
{
    const QString name = Database::fileName(file);
    const QString before = check(file);
    if (before != QStringLiteral("ok"))
        return {false, QStringLiteral("%1 bozuk görünüyor; sıkıştırma yapılmadı.\n"
                                      "Son yedeği geri yükleyiniz.\n%2")
                           .arg(name, before)};
    QString why;
    const QString copy = DataFolder::filePath(safetyCopyName(file));
    if (!snapshot(file, copy, &why))
        return {false, QStringLiteral("%1 için güvenlik kopyası alınamadı; sıkıştırma yapılmadı.\n%2")
                           .arg(name, why)};
    try {
        Sql::exec(Database::connection(file), QStringLiteral("VACUUM"));
    } catch (const Sql::Error &e) {
        return {false, QStringLiteral("%1 sıkıştırılamadı; dosya olduğu gibi duruyor.\n"
                                      "Açık liste ve rapor pencerelerini kapatıp yeniden deneyiniz.\n%2")
                           .arg(name, QString::fromUtf8(e.what()).trimmed())};
    }
    const QString after = check(file);
    if (after != QStringLiteral("ok"))
        return {false, QStringLiteral("%1 sıkıştırıldı ama denetimden geçmedi.\n"
                                      "Güvenlik kopyası: %2\n%3")
                           .arg(name, copy, after)};
    return {true, QString()};
}

} // namespace DataSafety
