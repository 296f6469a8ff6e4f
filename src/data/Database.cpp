#include "data/Database.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/DataFolder.h"
#include "data/DataFolderCheck.h"
#include "data/DataMessage.h"
#include "data/ParallelRead.h"
#include "data/Preferences.h"
#include "data/Schema.h"
#include "data/Sql.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QVariant>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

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

// A quantity or price as a report statement hands it over: a number as it
// is, a text (an older file's "1,5") by the amount rule.
double amountOf(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT:
        return Amounts::amount(fromSqlite(value));
    default:
        return 0;
    }
}

// kurus(quantity, price): the line's amount in kuruş, quantity × price rounded
// once on the decimal values, as the printed voucher shows it, so a report
// that sums it in its statement agrees with the vouchers to the kuruş. Null
// when either is missing.
void lineKurus(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const double quantity = amountOf(argv[0]);
    const double price = amountOf(argv[1]);
    bool fits = true;
    const qint64 kurus = Amounts::lineAmountKurus(quantity, price, &fits);
    if (fits)
        sqlite3_result_int64(context, kurus);
    else
        sqlite3_result_double(context, Amounts::lineAmount(quantity, price) * 100);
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

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool fileInPlace(const QSqlDatabase &db)
{
    sqlite3 *raw = sqliteHandle(db);
    if (!raw)
        return db.isOpen();
    int moved = 0;
    if (sqlite3_file_control(raw, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return true;  // a file system that cannot tell: nothing to go on
    return moved == 0;
}

double lineAmountKurus(double quantity, double price)
{
    bool fits = true;
    const qint64 kurus = Amounts::lineAmountKurus(quantity, price, &fits);
    return fits ? double(kurus) : Amounts::lineAmount(quantity, price) * 100;
}

bool registerTurkishFunctions(QSqlDatabase &db)
{
    sqlite3 *raw = sqliteHandle(db);
    return raw && registerTurkishFunctions(raw);
}

bool registerTurkishFunctions(sqlite3 *raw)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_function_v2(raw, "trupper", 1, flags, nullptr, trUpper, nullptr,
                                         nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_collation_v2(raw, "TR", SQLITE_UTF8, nullptr, trCollate, nullptr)
                   == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(raw, "kurus", 2, flags, nullptr, lineKurus, nullptr, nullptr,
                                          nullptr) == SQLITE_OK;
    return ok;
}

static QString turkishFunctionsMissing(DbFile file)
{
    return QStringLiteral("%1: Türkçe metin işlevleri kurulamadı.").arg(fileName(file));
}

// The version the data file was brought to. A file written by a newer
// program is refused before anything is written to it: not even the journal
// mode is set.
static Sql::Value<int> versionKnownToProgram(DbFile file, const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return Sql::Value<int>::failure(DataMessage::text(q.lastError(), fileName(file)));
    const int stored = q.value(0).toInt();
    q.finish();
    if (stored <= Schema::currentVersion())
        return Sql::Value<int>::success(stored);
    return Sql::Value<int>::failure(QStringLiteral("%1 dosyası programın daha yeni bir sürümüyle yazılmış: "
                                                   "dosyanın sürümü %2, bu programın tanıdığı sürüm %3. Dosya "
                                                   "açılmadı ve değiştirilmedi. Programın yeni sürümünü kurunuz."
                                                   "\nDosya: %4")
                                        .arg(fileName(file))
                                        .arg(stored)
                                        .arg(Schema::currentVersion())
                                        .arg(QDir::toNativeSeparators(db.databaseName())));
}

static Sql::Result openConnection(DbFile file, QSqlDatabase &db)
{
    if (const Sql::Result folder = DataFolder::ensureExists(); !folder)
        return folder;
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName(file));
    db.setDatabaseName(DataFolder::filePath(fileName(file)));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return Sql::Result::failure(DataMessage::text(db.lastError(), fileName(file)));
    if (const Sql::Value<int> version = versionKnownToProgram(file, db); !version) {
        db.close();
        return Sql::Result::failure(version.error);
    }
    QSqlQuery q(db);
    // A page cache of 64 MiB: a save writes into every index of the lines, and a
    // large file's index pages are then mostly at hand instead of read again.
    for (const char *pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                               "PRAGMA foreign_keys=ON", "PRAGMA busy_timeout=5000",
                               "PRAGMA cache_size=-65536"}) {
        if (!q.exec(QString::fromLatin1(pragma))) {
            const QString why = DataMessage::text(q.lastError(), fileName(file));
            db.close();
            return Sql::Result::failure(why);
        }
    }
    if (!registerTurkishFunctions(db)) {
        db.close();
        return Sql::Result::failure(turkishFunctionsMissing(file));
    }
    // The file and its log are known from now on as a pair: a log left by a
    // kill is applied at the next start only to this very file.
    DataFolderCheck::recordIdentity(db.databaseName());
    return Sql::Result::success();
}

// The message for a damaged data file: what to do, the file, SQLite's findings.
static QString damageMessage(DbFile file, const QString &path, const QStringList &problems)
{
    return DataMessage::sentence(DataMessage::Kind::Damaged, fileName(file)) + QStringLiteral("\nDosya: ")
           + QDir::toNativeSeparators(path) + QStringLiteral("\nTeknik ayrıntı: ")
           + problems.join(QStringLiteral("; "));
}

// A table name as an SQL identifier.
static QString quotedName(const QString &table)
{
    return QLatin1Char('"') + QString(table).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// What a start can see of a damaged file without reading all of it: the
// schema and the first row of every table (root pages and a path down each
// tree). A file that is no database, a torn header or an overwritten root is
// found here; the rest of the file is checked in the background (startWholeCheck),
// since reading a file of some gigabytes first would keep the officer waiting.
static QStringList damageSeenAtStart(const QSqlDatabase &db)
{
    QStringList problems;
    QSqlQuery q(db);
    QStringList tables;
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        problems << q.lastError().databaseText();
        return problems;
    }
    while (q.next())
        tables << q.value(0).toString();
    if (q.lastError().isValid())
        problems << q.lastError().databaseText();
    q.finish();
    for (const QString &table : std::as_const(tables)) {
        QSqlQuery row(db);
        const bool read = row.exec(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(quotedName(table)))
                          && (row.next() || !row.lastError().isValid());
        if (!read)
            problems << table + QStringLiteral(": ") + row.lastError().databaseText();
    }
    return problems;
}

// The backup folder the user chose, from the settings of GENEL.db; empty when
// none was chosen or the file has no such table yet.
static QString backupRootOf(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT Deger FROM Ayar WHERE Ad = ?"));
    q.addBindValue(QString::fromLatin1(Preferences::BackupFolder));
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// How a start reads a data file to check it.
enum class Reading {
    // The file alone, as its bytes are, without the log beside it and without
    // writing anything (no lock, no shared index, no log applied, nothing
    // carried over on close): until the user has answered, nothing is touched.
    FileAlone,
    // Through the engine, with its own log applied, as the work will see it.
    WithLog,
};

// A data file that is there already is checked before it is opened for work:
// a newer version or a damaged file stops the start with its name. Read as the
// file alone, nothing is written into any file; damage found so is set in
// *damaged too. The check of GENEL.db also reads where the backups are kept
// (backupRoot).
static Sql::Result checkAtStart(DbFile file, Reading reading, bool *older, QString *backupRoot,
                                bool *damaged = nullptr)
{
    const QString path = DataFolder::filePath(fileName(file));
    if (!QFileInfo::exists(path))
        return Sql::Result::success();  // nothing to check: asked about, or made new
    const QString name = connectionName(file) + QStringLiteral("-check");
    Sql::Result checked;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (reading == Reading::FileAlone) {
            // "immutable": the engine takes the file for one nobody changes, and
            // so neither looks for its log nor writes beside it.
            db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                               + QStringLiteral("?immutable=1"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        } else {
            db.setDatabaseName(path);
        }
        if (!db.open()) {
            checked = Sql::Result::failure(DataMessage::text(db.lastError(), fileName(file)));
        } else if (const Sql::Value<int> stored = versionKnownToProgram(file, db); !stored) {
            checked = Sql::Result::failure(stored.error);
        } else if (!registerTurkishFunctions(db)) {  // the indexes on them need them
            checked = Sql::Result::failure(turkishFunctionsMissing(file));
        } else {
            const QStringList problems = damageSeenAtStart(db);
            if (!problems.isEmpty()) {
                checked = Sql::Result::failure(damageMessage(file, path, problems));
                if (damaged)
                    *damaged = true;
            }
            if (*stored > 0 && *stored < Schema::currentVersion())
                *older = true;
            if (checked && backupRoot)
                *backupRoot = backupRootOf(db);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return checked;
}

// A start the engine stopped on a disk without room says so, whatever the
// engine called it ("disk I/O error"); the engine's words stay as the detail.
static Sql::Result failedAtStart(DbFile file, const Sql::Result &failed)
{
    const QString marker = QStringLiteral("\nTeknik ayrıntı: ");
    const QString folder = DataFolder::path();
    if (failed.error.contains(marker) && DataFolderCheck::noRoomLeft(folder))
        return Sql::Result::failure(DataFolderCheck::diskFull(fileName(file), folder, failed.error.section(marker, 1)));
    return failed;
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
    if (const Sql::Result opened = openConnection(file, db); !opened) {
        qWarning("%s", qPrintable(opened.error));
        return db;
    }
    // A connection opened outside initialize() still finds its tables.
    if (const Sql::Result ensured = Schema::ensure(file, db); !ensured)
        qWarning("%s", qPrintable(ensured.error));
    return db;
}

// Asks the user about files the start will not take as they are; true on Yes.
// Without anybody to ask, the start stops with what would have been said.
static bool agreed(const std::function<bool(const QString &said)> &askToGoOn, const QString &said,
                   const QString &question, Sql::Result *stopped)
{
    if (askToGoOn && askToGoOn(said + QStringLiteral("\n\n") + question))
        return true;
    *stopped = Sql::Result::failure(askToGoOn ? QString() : said);
    return false;
}

Sql::Result initialize(const std::function<void()> &beforeUpgrade,
                       const std::function<bool(const QString &said)> &askToGoOn)
{
    const auto isOpen = [](DbFile file) {
        const QString name = connectionName(file);
        return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
    };
    const QString folder = DataFolder::path();
    const QString folderRefused = DataFolderCheck::folderRefusal(folder);
    if (!folderRefused.isEmpty())
        return Sql::Result::failure(folderRefused);
    // Until the user has answered every question below, files are only read,
    // each without its log: nothing in the folder is written, made or renamed.
    bool older = false;
    QStringList empty;
    QStringList missing;
    QStringList foreign;
    QStringList foreignWhy;
    QVector<DataFolderCheck::LeftLog> emptyLogs;
    QVector<DataFolderCheck::LeftLog> missingLogs;
    QVector<DataFolderCheck::LeftLog> foreignLogs;
    QVector<DbFile> withOwnLog;  // checked again once their logs are applied
    QString backupRoot;
    for (DbFile file : {DbFile::Genel, DbFile::Envarta, DbFile::Okul, DbFile::Sirket}) {
        if (isOpen(file))
            continue;
        const QString path = DataFolder::filePath(fileName(file));
        const DataFolderCheck::Finding found = DataFolderCheck::inspect(path);
        const QString refused = DataFolderCheck::refusal(fileName(file), path, found);
        if (!refused.isEmpty())
            return Sql::Result::failure(refused);
        if (found.state == DataFolderCheck::State::Empty) {
            empty << fileName(file);
            emptyLogs << DataFolderCheck::logsBeside(path);
            continue;
        }
        if (found.state == DataFolderCheck::State::Missing) {
            missing << fileName(file);
            missingLogs << DataFolderCheck::logsBeside(path);
            continue;
        }
        // A log not written for this file is found before the engine sees the
        // pair: it would apply the log to whatever file has the log's name.
        QString why;
        const QVector<DataFolderCheck::LeftLog> notOwn = DataFolderCheck::foreignLogsBeside(path, &why);
        const bool ownLog = notOwn.isEmpty()
                            && (QFileInfo(path + QStringLiteral("-wal")).size() > 0
                                || QFileInfo(path + QStringLiteral("-journal")).size() > 0);
        if (!notOwn.isEmpty()) {
            foreign << fileName(file);
            foreignWhy << why;
            foreignLogs << notOwn;
        }
        // The file alone may look damaged where its own log holds the pages a
        // killed write left half carried over: that is told once the log is applied.
        bool damaged = false;
        const Sql::Result checked = checkAtStart(file, Reading::FileAlone, &older,
                                                 file == DbFile::Genel ? &backupRoot : nullptr, &damaged);
        if (!checked && !(damaged && ownLog))
            return failedAtStart(file, checked);
        if (ownLog)
            withOwnLog << file;
    }
    const QStringList roots = DataFolderCheck::backupRoots(backupRoot, folder);
    Sql::Result stopped;
    // An empty file is no new institution's file until the user says so.
    if (!empty.isEmpty()
        && !agreed(askToGoOn, DataFolderCheck::emptyFiles(empty, folder, roots, emptyLogs),
                   DataFolderCheck::emptyFilesQuestion(emptyLogs), &stopped))
        return stopped;
    // Neither is a file missing beside the others (moved, deleted), nor one
    // whose log is still there; only a folder without any is a new institution.
    const bool logLeft = std::any_of(missingLogs.cbegin(), missingLogs.cend(),
                                     [](const DataFolderCheck::LeftLog &log) { return log.holdsRecords(); });
    const bool newInstitution = missing.size() == 4 && !logLeft;
    if (!missing.isEmpty() && !newInstitution
        && !agreed(askToGoOn, DataFolderCheck::missingFiles(missing, missingLogs, folder, roots),
                   DataFolderCheck::missingFilesQuestion(missingLogs), &stopped))
        return stopped;
    if (!foreign.isEmpty()
        && !agreed(askToGoOn, DataFolderCheck::foreignLogs(foreign, foreignWhy, foreignLogs, folder),
                   DataFolderCheck::foreignLogsQuestion(foreignLogs), &stopped))
        return stopped;
    // A log beside a file made anew would be deleted by the engine, and one
    // beside a file not its own would be applied to it: each is kept under
    // the name the question gave.
    for (const DataFolderCheck::LeftLog &log : emptyLogs + missingLogs + foreignLogs) {
        if (!QFile::rename(log.path, log.keptAs))
            return Sql::Result::failure(
                QStringLiteral("Kayıt günlüğü kenara alınamadı; program açılmadı ve hiçbir dosya silinmedi. "
                               "Veri klasörüne yazma izninizi denetleyiniz.\nGünlük: %1\nYeni adı: %2")
                    .arg(QDir::toNativeSeparators(log.path), QDir::toNativeSeparators(log.keptAs)));
    }
    // A file's own log is applied now, and the file checked as the work will see it.
    for (DbFile file : std::as_const(withOwnLog))
        if (const Sql::Result checked = checkAtStart(file, Reading::WithLog, &older, nullptr); !checked)
            return failedAtStart(file, checked);
    if (older && beforeUpgrade)
        beforeUpgrade();
    for (DbFile file : {DbFile::Genel, DbFile::Envarta, DbFile::Okul, DbFile::Sirket}) {
        if (isOpen(file))
            continue;
        const QString name = connectionName(file);
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
        QSqlDatabase db;
        Sql::Result ready = openConnection(file, db);
        if (ready)
            ready = Schema::ensure(file, db);
        if (!ready)
            return failedAtStart(file, ready);
    }
    return Sql::Result::success();
}

void keepStatistics(QSqlDatabase &db)
{
    if (!db.isOpen())
        return;
    const Sql::Result kept = Sql::attempt([&] {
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
            const QString quoted = quotedName(table);
            if (Sql::scalar(db, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted)).isValid())
                Sql::exec(db, QStringLiteral("ANALYZE %1").arg(quoted));
        }
        Sql::exec(db, QStringLiteral("PRAGMA optimize"));
        return Sql::Result::success();
    });
    // Statistics only speed the queries up: the work goes on without them.
    if (!kept)
        qWarning("statistics: %s", qPrintable(kept.error));
}

void keepStatistics(DbFile file)
{
    QSqlDatabase db = connection(file);
    keepStatistics(db);
}

// ---- the whole-file check, on threads of its own ----

namespace {

constexpr DbFile AllFiles[] = {DbFile::Genel, DbFile::Envarta, DbFile::Okul, DbFile::Sirket};

struct WholeCheck {
    struct File {
        QString path;          // the file checked (empty: none)
        bool finished = true;
        QStringList problems;  // SQLite's findings; empty when sound
        sqlite3 *running = nullptr;  // the check's connection while it reads
    };
    std::mutex mutex;
    std::condition_variable ended;
    std::array<File, 4> files;
    std::vector<std::thread> threads;
    bool stopping = false;
};

WholeCheck &wholeCheck()
{
    static WholeCheck state;
    return state;
}

void runWholeCheck(DbFile file, const QString &path)
{
    WholeCheck &w = wholeCheck();
    WholeCheck::File &f = w.files[size_t(file)];
    const QString name = QStringLiteral("kormelis-check-") + Database::fileName(file);
    QStringList problems;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        bool go = db.open() && Database::registerTurkishFunctions(db);  // the indexes on them need them
        {
            const std::lock_guard<std::mutex> lock(w.mutex);
            go = go && !w.stopping;
            if (go)
                f.running = sqliteHandle(db);
        }
        if (go) {
            QSqlQuery q(db);
            bool read = q.exec(QStringLiteral("PRAGMA quick_check(5)"));
            while (read && q.next()) {
                const QString line = q.value(0).toString();
                if (line != QLatin1String("ok"))
                    problems << line;
            }
            // Stopped at close: nothing was found, nothing is said.
            if (q.lastError().isValid() && q.lastError().nativeErrorCode() != QString::number(SQLITE_INTERRUPT))
                problems << q.lastError().databaseText();
            q.finish();
            const std::lock_guard<std::mutex> lock(w.mutex);
            f.running = nullptr;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    {
        const std::lock_guard<std::mutex> lock(w.mutex);
        f.problems = problems;
        f.finished = true;
    }
    w.ended.notify_all();
}

} // namespace

void startWholeCheck()
{
    stopWholeCheck();
    WholeCheck &w = wholeCheck();
    const std::lock_guard<std::mutex> lock(w.mutex);
    w.stopping = false;
    for (DbFile file : AllFiles) {
        WholeCheck::File &f = w.files[size_t(file)];
        f.path = QFileInfo(DataFolder::filePath(fileName(file))).absoluteFilePath();
        f.problems.clear();
        f.finished = !QFileInfo::exists(f.path);
        if (!f.finished)
            w.threads.emplace_back(runWholeCheck, file, f.path);
    }
}

void stopWholeCheck()
{
    WholeCheck &w = wholeCheck();
    {
        const std::lock_guard<std::mutex> lock(w.mutex);
        w.stopping = true;
        for (const WholeCheck::File &f : w.files)
            if (f.running)
                sqlite3_interrupt(f.running);
    }
    for (std::thread &t : w.threads)
        t.join();
    w.threads.clear();
}

bool wholeCheckFinished()
{
    WholeCheck &w = wholeCheck();
    const std::lock_guard<std::mutex> lock(w.mutex);
    return std::all_of(w.files.begin(), w.files.end(), [](const WholeCheck::File &f) { return f.finished; });
}

QString damageFound()
{
    WholeCheck &w = wholeCheck();
    const std::lock_guard<std::mutex> lock(w.mutex);
    QStringList messages;
    for (DbFile file : AllFiles) {
        const WholeCheck::File &f = w.files[size_t(file)];
        if (f.finished && !f.problems.isEmpty())
            messages << damageMessage(file, f.path, f.problems);
    }
    return messages.join(QStringLiteral("\n\n"));
}

QString damageOf(const QSqlDatabase &db)
{
    // Only a file whose check was started has a verdict to wait for.
    const QString path = QFileInfo(db.databaseName()).absoluteFilePath();
    WholeCheck &w = wholeCheck();
    std::unique_lock<std::mutex> lock(w.mutex);
    for (DbFile file : AllFiles) {
        WholeCheck::File &f = w.files[size_t(file)];
        if (f.path != path)
            continue;
        w.ended.wait(lock, [&f] { return f.finished; });
        return f.problems.isEmpty() ? QString() : damageMessage(file, f.path, f.problems);
    }
    return {};
}

void closeThreadConnections()
{
    for (DbFile file : AllFiles) {
        const QString name = connectionName(file);
        if (!QSqlDatabase::contains(name))
            continue;
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

Interruptible::Interruptible(const QSqlDatabase &db, const std::function<bool()> &stopRequested,
                             const std::function<void()> &tick)
    : m_handle(sqliteHandle(db)), m_stop(stopRequested), m_tick(tick)
{
    if (m_handle)
        sqlite3_progress_handler(static_cast<sqlite3 *>(m_handle), 1000, &Interruptible::handler, this);
}

Interruptible::~Interruptible()
{
    if (m_handle)
        sqlite3_progress_handler(static_cast<sqlite3 *>(m_handle), 0, nullptr, nullptr);
}

int Interruptible::handler(void *self)
{
    auto *me = static_cast<Interruptible *>(self);
    if (me->m_stop && me->m_stop()) {
        me->m_interrupted = true;
        return 1;
    }
    if (me->m_tick) {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (now - me->m_lastTick >= 100) {
            me->m_lastTick = now;
            me->m_tick();
        }
    }
    return 0;
}

void closeAll()
{
    stopWholeCheck();
    ParallelRead::closeKept();
    for (DbFile file : AllFiles) {
        const QString name = connectionName(file);
        if (!QSqlDatabase::contains(name))
            continue;
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            // A file removed, replaced or found damaged meanwhile is not written to.
            if (db.isOpen() && fileInPlace(db) && damageOf(db).isEmpty())
                keepStatistics(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

} // namespace Database
