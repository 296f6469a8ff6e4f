#include "data/Database.h"

#include "common/TurkishText.h"
#include "data/DataFolder.h"
#include "data/Schema.h"
#include "data/Sql.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <sqlite3.h>

namespace {

QString connectionName(DbFile file)
{
    return QStringLiteral("kormelis-%1-%2")
        .arg(Database::fileName(file))
        .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}

QString fromSqlite(sqlite3_value *value)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}

void trUpper(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray upper = TurkishText::toUpper(fromSqlite(argv[0])).toUtf8();
    sqlite3_result_text(context, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

// Texts with the same Turkish upper case are equal here, as trupper() makes them
// equal for the filters; lists add rowid to their order to keep it stable.
int trCollate(void *, int lenA, const void *a, int lenB, const void *b)
{
    return TurkishText::compareUtf8(static_cast<const char *>(a), lenA,
                                    static_cast<const char *>(b), lenB);
}

} // namespace

namespace Database {

QString fileName(DbFile file)
{
    switch (file) {
    case DbFile::Genel: return QStringLiteral("GENEL.db");
    case DbFile::Envarta: return QStringLiteral("ENVARTA.db");
    case DbFile::Okul: return QStringLiteral("OKUL.db");
    case DbFile::Sirket: return QStringLiteral("SIRKET.db");
    }
    return {};
}

bool registerTurkishFunctions(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *raw = *static_cast<sqlite3 *const *>(handle.constData());
    if (!raw)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_function_v2(raw, "trupper", 1, flags, nullptr, trUpper, nullptr,
                                         nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_collation_v2(raw, "TR", SQLITE_UTF8, nullptr, trCollate, nullptr)
                   == SQLITE_OK;
    return ok;
}

static bool openConnection(DbFile file, QSqlDatabase &db, QString *error)
{
    if (!DataFolder::ensureExists(error))
        return false;
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName(file));
    db.setDatabaseName(DataFolder::filePath(fileName(file)));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        if (error)
            *error = QStringLiteral("%1 açılamadı: %2").arg(fileName(file), db.lastError().text());
        return false;
    }
    QSqlQuery q(db);
    for (const char *pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                               "PRAGMA foreign_keys=ON", "PRAGMA busy_timeout=5000"}) {
        if (!q.exec(QString::fromLatin1(pragma))) {
            if (error)
                *error = QStringLiteral("%1 ayarlanamadı: %2")
                             .arg(fileName(file), q.lastError().text());
            return false;
        }
    }
    if (!registerTurkishFunctions(db)) {
        if (error)
            *error = QStringLiteral("%1: Türkçe metin işlevleri kurulamadı.").arg(fileName(file));
        return false;
    }
    return true;
}

QSqlDatabase connection(DbFile file)
{
    const QString name = connectionName(file);
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase db;
    QString error;
    if (!openConnection(file, db, &error)) {
        qWarning("%s", qPrintable(error));
        return db;
    }
    // A connection opened outside initialize() still finds its tables.
    if (!Schema::ensure(file, db, &error))
        qWarning("%s", qPrintable(error));
    return db;
}

bool initialize(QString *error)
{
    for (DbFile file : {DbFile::Genel, DbFile::Envarta, DbFile::Okul, DbFile::Sirket}) {
        const QString name = connectionName(file);
        if (QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen())
            continue;
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
        QSqlDatabase db;
        if (!openConnection(file, db, error))
            return false;
        if (!Schema::ensure(file, db, error))
            return false;
    }
    return true;
}

void keepStatistics(QSqlDatabase &db)
{
    if (!db.isOpen())
        return;
    try {
        // Statistics from a sample of each index: quick on any size of file.
        Sql::exec(db, QStringLiteral("PRAGMA analysis_limit = 1000"));
        // A table with rows and an index without statistics (a file never
        // analysed, or an index added since) is analysed now; PRAGMA optimize
        // only renews tables the session used.
        const bool hasStats =
            Sql::scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toInt()
            > 0;
        QSqlQuery q = Sql::exec(
            db, QStringLiteral("SELECT DISTINCT tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")
                    + (hasStats ? QStringLiteral(" AND name NOT IN (SELECT idx FROM sqlite_stat1 WHERE idx IS NOT NULL)")
                                : QString()));
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        for (const QString &table : tables) {
            const QString quoted = QLatin1Char('"') + QString(table).replace(u'"', QStringLiteral("\"\"")) + u'"';
            if (Sql::scalar(db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted)).isValid())
                Sql::exec(db, QStringLiteral("ANALYZE %1").arg(quoted));
        }
        Sql::exec(db, QStringLiteral("PRAGMA optimize"));
    } catch (const Sql::Error &e) {
        qWarning("statistics: %s", e.what());
    }
}

void keepStatistics(DbFile file)
{
    QSqlDatabase db = connection(file);
    keepStatistics(db);
}

void closeAll()
{
    for (DbFile file : {DbFile::Genel, DbFile::Envarta, DbFile::Okul, DbFile::Sirket}) {
        const QString name = connectionName(file);
        if (!QSqlDatabase::contains(name))
            continue;
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            keepStatistics(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

} // namespace Database
