/*
 * Tests how starting, locking and saving behave when the data folder is held by another program or
 * its files are damaged, newer, older, emptied, moved or busy. A test prepares the folder with raw
 * bytes or direct sqlite3 calls, lets InstanceLock, Database or DataFolderCheck meet it, and reads
 * the returned state and Turkish message. KORMELIS_DATA_DIR selects the folder, and tests that set
 * it themselves and open data files call Database::closeAll first, so no connection to the former
 * folder is left. Comparing filesUnder before and after shows whether a refusal left every byte
 * alone.
 */
#include "TestSupport.h"

#include "data/DataFolder.h"
#include "data/DataFolderCheck.h"
#include "data/DataMessage.h"
#include "data/Database.h"
#include "data/InstanceLock.h"
#include "data/Schema.h"
#include "data/Sql.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QtTest>
#include <future>
#include <sqlite3.h>
#include <thread>

namespace {

// Replaces whatever the file held; empty bytes leave a file of length zero. A failing QVERIFY
// returns only from this helper, so the calling test is marked as failed but runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A data file made outside the program, in the plain journal mode, with the
// given version and one table of rows.
void makeDataFile(const QString &path, int version, int rows)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    // The BEGIN here and the COMMIT after the loop put all rows into one transaction; otherwise
    // each of up to 3000 inserts would be synced to disk by itself.
    QString sql = QStringLiteral("CREATE TABLE FIS_B(FisNo INTEGER, Ozellik TEXT);"
                                 "CREATE INDEX FIS_B_No ON FIS_B(FisNo);"
                                 "PRAGMA user_version = %1; BEGIN;")
                      .arg(version);
    // arg() replaces both %1 marks, so row 7 gets number 7 and a text beginning "SATIR 7". The
    // differing texts make the file grow over many pages.
    for (int i = 0; i < rows; ++i)
        sql += QStringLiteral("INSERT INTO FIS_B VALUES(%1, 'SATIR %1 UZUN BİR AÇIKLAMA METNİ');").arg(i);
    sql += QStringLiteral("COMMIT;");
    QCOMPARE(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A pid that no process has any more.
qint64 deadPid()
{
    QProcess p;
    p.start(QStringLiteral("true"), {});
    p.waitForStarted();
    // Read while the process object still counts as running; after waitForFinished, processId()
    // gives 0. The wait also collects the ended child, without which its pid would stay in use.
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

// True when the folder really refuses new files (root writes everywhere).
bool refusesWrites(const QString &folder)
{
    // Really tries to create a file instead of reading the permission bits, and removes the probe
    // so the folder is left as it was found.
    QFile probe(QDir(folder).filePath(QStringLiteral("deneme")));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.close();
    probe.remove();
    return false;
}

Sql::Result insertVoucher(QSqlDatabase db, int no)
{
    // As the stores do: look first, then write.
    return Sql::transaction(db, [&] {
        // In WAL mode a plain BEGIN would fix its snapshot at this SELECT, and the INSERT would
        // then be refused if another connection was writing or had committed since, whatever the
        // busy timeout. Reading first makes saveWaitsForAnotherWriter cover that case.
        Sql::scalar(db, QStringLiteral("SELECT count(*) FROM FIS_B WHERE FisNo = ?"), {no});
        Sql::exec(db, QStringLiteral("INSERT INTO FIS_B (FisNo, FCins, Tarih) VALUES (?, 'G', '2024-01-02')"), {no});
    });
}

} // namespace

// The tests share no fields, but they do share the process: the KORMELIS_DATA_DIR variable and the
// open connections carry over from one to the next. A test that sets the variable clears it at its
// end.
class DataSafetyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lockTable_data();
    void lockTable();
    void anotherComputersLockIsTakenOverOnlyAfterAsking();
    void newerFileIsRefusedAndLeftUntouched();
    void soundFilesPassTheStartCheck();
    void damagedFileIsReportedAtStart_data();
    void damagedFileIsReportedAtStart();
    void damageDeepInAFileIsFoundInTheBackground();
    void olderFileIsSaidBeforeItsUpgrade();
    void emptyFilesAreTakenOnlyWhenTheUserAgrees_data();
    void emptyFilesAreTakenOnlyWhenTheUserAgrees();
    void logLeftBesideIsKeptNeverDeleted_data();
    void logLeftBesideIsKeptNeverDeleted();
    void logBelongsOnlyToItsOwnFile_data();
    void logBelongsOnlyToItsOwnFile();
    void saveAfterTheFileVanishedFails_data();
    void saveAfterTheFileVanishedFails();
    void saveWaitsForAnotherWriter();
    void saveGivesUpOnABusyFileWithATurkishMessage();
    void failuresLeadWithATurkishSentence_data();
    void failuresLeadWithATurkishSentence();
};

void DataSafetyTest::lockTable_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("state");
    // An empty text means that the message is not looked at; otherwise it is enough that the
    // message contains it.
    QTest::addColumn<QString>("says");
    QTest::newRow("free folder") << "none" << int(InstanceLock::State::Taken) << "";
    QTest::newRow("running copy") << "running" << int(InstanceLock::State::RunningHere)
                                  << "zaten çalışıyor";
    QTest::newRow("stale local lock") << "stale" << int(InstanceLock::State::Taken) << "";
    QTest::newRow("another computer's lock") << "foreign" << int(InstanceLock::State::LeftByOther)
                                             << "Bilgisayar: AMBAR-PC";
    // An empty lock names neither process nor computer, so nothing shows that its owner has ended.
    // It must lead to the question, not be cleared away as a stale one.
    QTest::newRow("unreadable lock") << "empty" << int(InstanceLock::State::LeftByOther)
                                     << "Bilgisayar: bilinmiyor";
    QTest::newRow("read-only folder") << "readonly" << int(InstanceLock::State::CannotWrite)
                                      << "Veri klasörüne yazılamıyor";
    QTest::newRow("lock path a directory") << "directory" << int(InstanceLock::State::CannotWrite)
                                           << "yerinde bir klasör";
}

void DataSafetyTest::lockTable()
{
    QFETCH(QString, setup);
    QFETCH(int, state);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QString folder = dir.path();
    const QString lock = QDir(folder).filePath(InstanceLock::lockFileName());
    InstanceLock other;
    if (setup == "running") {
        // InstanceLock finds its folder through the variable, so it has to be set before this
        // first acquire as well.
        qputenv("KORMELIS_DATA_DIR", folder.toUtf8());
        QVERIFY(other.acquire().taken());
    } else if (setup == "stale") {
        // A lock file holds the pid, the program and the computer, one to a line. With this
        // computer's own name the pid can be looked up here, found dead, and the lock taken.
        writeFile(lock, QByteArray::number(deadPid()) + "\nkormelis\n"
                            + QSysInfo::machineHostName().toUtf8() + "\n");
    } else if (setup == "foreign") {
        // The pid belongs to another computer, so whether process 4242 runs on this one says
        // nothing about the owner.
        writeFile(lock, "4242\nkormelis\nAMBAR-PC\n");
    } else if (setup == "empty") {
        writeFile(lock, QByteArray());
    } else if (setup == "directory") {
        QVERIFY(QDir().mkpath(lock));
    } else if (setup == "readonly") {
        // Reading and entering stay allowed, so the only thing that can fail is making the lock
        // file.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        if (!refusesWrites(folder)) {
            // Folder rights do not bind root; a system folder nobody may write does.
            folder = QStringLiteral("/sys");
            // Where there is no /sys, or it takes files after all, the case cannot be set up and
            // is skipped instead of failed.
            if (!QFileInfo(folder).isDir() || !refusesWrites(folder))
                QSKIP("no folder here refuses writes to this user");
        }
    }
    qputenv("KORMELIS_DATA_DIR", folder.toUtf8());
    InstanceLock lockHere;
    const InstanceLock::Outcome got = lockHere.acquire();
    // Rights and variable are put back before the first check: a failing check returns at once,
    // and QTemporaryDir could not empty a folder it may not write to.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qunsetenv("KORMELIS_DATA_DIR");

    QCOMPARE(int(got.state), state);
    if (!says.isEmpty())
        QVERIFY2(got.message.contains(says), qPrintable(got.message));
    // folder may have become /sys above, so the message is held against the folder really tried.
    // It must not blame a running copy for missing rights.
    if (got.state == InstanceLock::State::CannotWrite) {
        QVERIFY2(got.message.contains(QDir::toNativeSeparators(folder)), qPrintable(got.message));
        QVERIFY(!got.message.contains("zaten çalışıyor"));
    }
    if (got.taken()) {
        // The lock now names this program's process.
        QFile f(lock);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
    }
}

void DataSafetyTest::anotherComputersLockIsTakenOverOnlyAfterAsking()
{
    QTemporaryDir dir;
    qputenv("KORMELIS_DATA_DIR", dir.path().toUtf8());
    const QString lock = QDir(dir.path()).filePath(InstanceLock::lockFileName());
    writeFile(lock, "4242\nkormelis\nAMBAR-PC\n");
    // Whole minutes, so the stored time compares equal even on a file system that keeps no
    // fractions of a second.
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 30));
    {
        QFile f(lock);
        // ReadWrite does not truncate, so the lock keeps its text. The time is set after the
        // writing, which would otherwise replace it with the present.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
    }

    InstanceLock here;
    const InstanceLock::Outcome asked = here.acquire();
    QVERIFY(asked.state == InstanceLock::State::LeftByOther);
    QCOMPARE(asked.computer, QString("AMBAR-PC"));
    QCOMPARE(asked.time, when);
    QVERIFY2(asked.message.contains("05.03.2024 14:30"), qPrintable(asked.message));
    QVERIFY(asked.message.contains(QDir::toNativeSeparators(dir.path())));
    QVERIFY(asked.message.endsWith("devralınsın mı?"));
    // Asking took nothing: the other computer's lock is still there.
    QFile f(lock);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("4242\nkormelis\nAMBAR-PC\n"));
    // Closed and opened again after the take-over: a handle kept open could go on reading the
    // former lock file instead of the one now at that path.
    f.close();

    QVERIFY(here.takeOver().taken());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
    f.close();
    // A copy started after the take-over finds the folder held on this computer.
    InstanceLock second;
    QVERIFY(second.acquire().state == InstanceLock::State::RunningHere);
    qunsetenv("KORMELIS_DATA_DIR");
}

void DataSafetyTest::newerFileIsRefusedAndLeftUntouched()
{
    QTemporaryDir dir;
    Database::closeAll();
    qputenv("KORMELIS_DATA_DIR", dir.path().toUtf8());
    const int newer = Schema::currentVersion() + 3;
    // The file is made in the plain journal mode. Switching it to WAL before looking at its
    // version would rewrite bytes in its header, and the comparison at the end would show that.
    makeDataFile(dir.filePath("ENVARTA.db"), newer, 20);
    const auto before = filesUnder(dir.path());

    const Sql::Result opened = Database::initialize();
    const QString &error = opened.error;
    QVERIFY(!opened.ok);
    QVERIFY2(error.startsWith("ENVARTA.db dosyası programın daha yeni bir sürümüyle yazılmış"),
             qPrintable(error));
    QVERIFY(error.contains(QString("dosyanın sürümü %1").arg(newer)));
    QVERIFY(error.contains(QString("tanıdığı sürüm %1").arg(Schema::currentVersion())));
    // Opened lazily by a window, the file is refused the same way.
    QVERIFY(!Database::connection(DbFile::Envarta).isOpen());
    // Closed before comparing, so that no journal or shared-memory file of an open connection is
    // counted as a change.
    Database::closeAll();

    // Not one byte of any file changed, and no file was made beside it.
    QCOMPARE(filesUnder(dir.path()), before);
    qunsetenv("KORMELIS_DATA_DIR");
}

void DataSafetyTest::soundFilesPassTheStartCheck()
{
    TestDataFolder folder;
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    // Lines in the indexes built on the Turkish sort order and upper case.
    Sql::exec(db, "INSERT INTO FIS (FisNo, Ozellik, KimeVerildigi) VALUES (1, 'ıspanak', 'Çelik')");
    // Closing and starting again makes the check read the inserted row and its index entries from
    // the file, as at a normal start.
    Database::closeAll();
    Sql::Result opened = Database::initialize();
    QVERIFY2(opened.ok, qPrintable(opened.error));
    Database::startWholeCheck();
    // Asked before the whole check is known to have finished, so damageOf must have this file's
    // result by the time it returns. An empty text means no damage.
    QCOMPARE(Database::damageOf(Database::connection(DbFile::Envarta)), QString());
    // QTRY_VERIFY repeats the question while events are handled, until it holds or its time runs
    // out; the check need not be finished at the first look.
    QTRY_VERIFY(Database::wholeCheckFinished());
    QCOMPARE(Database::damageFound(), QString());
}

void DataSafetyTest::damagedFileIsReportedAtStart_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << "text";
    QTest::newRow("its schema overwritten") << "page";
}

void DataSafetyTest::damagedFileIsReportedAtStart()
{
    QFETCH(QString, damage);
    QTemporaryDir dir;
    Database::closeAll();
    qputenv("KORMELIS_DATA_DIR", dir.path().toUtf8());
    const QString path = dir.filePath("ENVARTA.db");
    if (damage == "text") {
        // 29 bytes repeated 300 times make 8,700, more than two pages of 4096, so the file is
        // refused for its content and not for being too short.
        writeFile(path, QByteArray("Bu bir veri dosyası değil.\n").repeated(300));
    } else {
        makeDataFile(path, 1, 3000);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() > 8 * 4096);
        // The schema's page, after the file header.
        f.seek(100);
        // SQLite's header takes bytes 0 to 99 and keeps its version number there, so the file
        // still looks like a database of version 1. The write ends at byte 3099, inside the first
        // page of 4096, and ruins only the list of tables.
        f.write(QByteArray(3000, '\x5a'));
    }
    const auto before = filesUnder(dir.path());
    const Sql::Result opened = Database::initialize();
    const QString &error = opened.error;
    QVERIFY(!opened.ok);
    QVERIFY2(error.startsWith("ENVARTA.db dosyası bozuk."), qPrintable(error));
    QVERIFY(error.contains("\nTeknik ayrıntı: "));
    QVERIFY(!QFile::exists(dir.filePath("GENEL.db")));  // stopped before any file was made
    Database::closeAll();
    QCOMPARE(filesUnder(dir.path()), before);
    qunsetenv("KORMELIS_DATA_DIR");
}

void DataSafetyTest::damageDeepInAFileIsFoundInTheBackground()
{
    // A file of some size opens at once; its middle is read by the whole-file
    // check, which keeps every write out of it once it finds the damage.
    QTemporaryDir dir;
    Database::closeAll();
    qputenv("KORMELIS_DATA_DIR", dir.path().toUtf8());
    Sql::Result opened = Database::initialize();
    QVERIFY2(opened.ok, qPrintable(opened.error));
    {
        QSqlDatabase db = Database::connection(DbFile::Envarta);
        // One transaction for all rows; its result is checked because the test needs a file large
        // enough to have a middle far from its first pages.
        QVERIFY(Sql::transaction(db, [&db] {
            for (int i = 0; i < 3000; ++i)
                Sql::exec(db, "INSERT INTO FIS (FisNo, Ozellik) VALUES (?, ?)",
                          {i, QStringLiteral("SATIR %1 UZUN BİR AÇIKLAMA METNİ").arg(i)});
        }).ok);
    }
    Database::closeAll();
    const QString file = dir.filePath("ENVARTA.db");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() > 64 * 4096);
        // Starts 1000 bytes before the middle and ends 2000 after it. With 400 pages of 4096 the
        // middle is byte 819,200, a page border, so the end of one page and the start of the next
        // are overwritten.
        f.seek(f.size() / 2 - 1000);
        f.write(QByteArray(3000, '\x5a'));
    }

    opened = Database::initialize();
    // The start succeeds in spite of the damage, since it does not read the whole file. Only the
    // check started next can find it.
    QVERIFY2(opened.ok, qPrintable(opened.error));
    Database::startWholeCheck();
    QSqlDatabase envarta = Database::connection(DbFile::Envarta);
    const QString damage = Database::damageOf(envarta);
    QVERIFY2(damage.startsWith("ENVARTA.db dosyası bozuk."), qPrintable(damage));
    QVERIFY(damage.contains("\nTeknik ayrıntı: "));
    QTRY_VERIFY(Database::wholeCheckFinished());
    QCOMPARE(Database::damageFound(), damage);  // the other files are sound

    // No write goes into the damaged file; the sound ones still take theirs.
    const auto before = filesUnder(dir.path());
    // The refusal carries the same text as damageOf, so the user reads about the damage and not
    // about a failed INSERT.
    const Sql::Result refused =
        Sql::transaction(envarta, [&envarta] { Sql::exec(envarta, "INSERT INTO FIS (FisNo) VALUES (1)"); });
    QVERIFY(!refused.ok);
    QCOMPARE(refused.error, damage);
    QCOMPARE(filesUnder(dir.path()).value("ENVARTA.db"), before.value("ENVARTA.db"));
    QSqlDatabase okul = Database::connection(DbFile::Okul);
    QVERIFY(Sql::transaction(okul, [&okul] { Sql::exec(okul, "CREATE TABLE Deneme (a)"); }).ok);

    // Closing must not write into the damaged file either, although it is the moment when
    // statistics are kept and the log is folded in.
    Database::closeAll();
    QCOMPARE(filesUnder(dir.path()).value("ENVARTA.db"), before.value("ENVARTA.db"));
    qunsetenv("KORMELIS_DATA_DIR");
}

void DataSafetyTest::olderFileIsSaidBeforeItsUpgrade()
{
    QTemporaryDir dir;
    Database::closeAll();
    qputenv("KORMELIS_DATA_DIR", dir.path().toUtf8());
    int told = 0;
    int versionWhenTold = -1;
    const QString file = dir.filePath("ENVARTA.db");
    // Reads the version through its own read-only connection, so looking neither upgrades the file
    // nor depends on Database. If the file cannot be opened or read, the result is -1.
    auto storedVersion = [&file] {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
        const int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return v;
    };
    // Looks into the file at the very moment of the call. Finding the older version there proves
    // that the notice comes before the upgrade and not after it.
    auto tell = [&] {
        ++told;
        versionWhenTold = storedVersion();
    };
    Sql::Result opened;
    // A new folder and a folder of this version are not told.
    opened = Database::initialize(tell);
    QVERIFY2(opened.ok, qPrintable(opened.error));
    Database::closeAll();
    opened = Database::initialize(tell);
    QVERIFY2(opened.ok, qPrintable(opened.error));
    Database::closeAll();
    QCOMPARE(told, 0);

    // A file of the version before is told once, before it is touched.
    const int older = Schema::currentVersion() - 1;
    {
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        // Only the number is set back; the tables keep their current form. The last upgrade step
        // therefore has to cope with finding its work already done.
        QCOMPARE(sqlite3_exec(db, QByteArray("PRAGMA user_version = " + QByteArray::number(older)).constData(),
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
    }
    opened = Database::initialize(tell);
    QVERIFY2(opened.ok, qPrintable(opened.error));
    QCOMPARE(told, 1);
    QCOMPARE(versionWhenTold, older);
    Database::closeAll();
    // Read after closeAll, when the upgrade is in the data file itself.
    QCOMPARE(storedVersion(), Schema::currentVersion());
    qunsetenv("KORMELIS_DATA_DIR");
}

// Files of zero bytes are named together, once, before anything is written;
// without an answer they stop the start, and a no leaves them as they are.
void DataSafetyTest::emptyFilesAreTakenOnlyWhenTheUserAgrees_data()
{
    QTest::addColumn<QStringList>("empty");
    QTest::addColumn<int>("answer");  // -1: nobody to ask, 0: no, 1: yes
    const QStringList all{"GENEL.db", "ENVARTA.db", "OKUL.db", "SIRKET.db"};
    QTest::newRow("one file, nobody to ask") << QStringList{"ENVARTA.db"} << -1;
    QTest::newRow("one file, no") << QStringList{"ENVARTA.db"} << 0;
    QTest::newRow("one file, yes") << QStringList{"ENVARTA.db"} << 1;
    QTest::newRow("every file, no") << all << 0;
    QTest::newRow("every file, yes") << all << 1;
}

void DataSafetyTest::emptyFilesAreTakenOnlyWhenTheUserAgrees()
{
    QFETCH(QStringList, empty);
    QFETCH(int, answer);
    QTemporaryDir dir;
    Database::closeAll();
    qputenv("KORMELIS_DATA_DIR", dir.path().toUtf8());
    Sql::Result opened = Database::initialize();
    QVERIFY2(opened.ok, qPrintable(opened.error));
    Database::closeAll();
    // SQLite takes a file of zero bytes for a new, empty database and would fill it without
    // complaint. The loss can only be noticed by looking at the size before opening.
    for (const QString &name : empty)
        QVERIFY(QFile::resize(dir.filePath(name), 0));
    const auto before = filesUnder(dir.path());

    QStringList asked;
    const auto ask = [&](const QString &said) {
        asked << said;
        return answer == 1;
    };
    // The empty first argument leaves out the upgrade notice. With -1 no question can be asked at
    // all, which is a different case from a no.
    opened = answer < 0 ? Database::initialize() : Database::initialize({}, ask);
    const QString &error = opened.error;
    QCOMPARE(opened.ok, answer == 1);
    // One question for all the files: with four empty ones there is still a single entry.
    QCOMPARE(asked.size(), answer < 0 ? 0 : 1);
    // The same facts reach the user in two ways: as the error when nobody can be asked, otherwise
    // as the text handed to ask.
    const QString said = answer < 0 ? error : asked.value(0);
    for (const QString &name : empty)
        QVERIFY2(said.contains("- " + name + " ("), qPrintable(said));
    QVERIFY(said.contains("son yedekten"));
    if (answer >= 0)
        QVERIFY(said.endsWith(DataFolderCheck::emptyFilesQuestion()));
    // A no is the user's own decision, so the start stops with ok false but without an error text
    // to show.
    if (answer == 0)
        QCOMPARE(error, QString());
    if (answer == 1) {
        // After a yes the file is built up anew: the table is there and holds no rows.
        QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT count(*) FROM FIS").toInt(), 0);
    } else {
        Database::closeAll();
        QCOMPARE(filesUnder(dir.path()), before);
    }
    Database::closeAll();
    qunsetenv("KORMELIS_DATA_DIR");
}

// A log of saves left beside a data file that is empty or missing is named
// in the question; a yes keeps it, byte for byte, under another name, where
// the engine no longer takes it for the new file's log (it would delete it);
// with nobody to ask the start stops and nothing changes.
void DataSafetyTest::logLeftBesideIsKeptNeverDeleted_data()
{
    QTest::addColumn<bool>("missing");  // else the file is empty
    QTest::addColumn<int>("answer");    // -1: nobody to ask, 0: no, 1: yes
    QTest::newRow("missing, yes") << true << 1;
    QTest::newRow("missing, no") << true << 0;
    QTest::newRow("missing, nobody to ask") << true << -1;
    QTest::newRow("empty, yes") << false << 1;
    QTest::newRow("empty, no") << false << 0;
}

void DataSafetyTest::logLeftBesideIsKeptNeverDeleted()
{
    QFETCH(bool, missing);
    QFETCH(int, answer);
    QTemporaryDir dir;
    Database::closeAll();
    qputenv("KORMELIS_DATA_DIR", dir.path().toUtf8());
    QVERIFY(Database::initialize().ok);
    Database::closeAll();
    const QString path = dir.filePath("ENVARTA.db");
    // The content is no real log and need not be: it has to be kept as it is, not read. The text
    // is 19 bytes in UTF-8, so the whole is 40,019 bytes.
    const QByteArray log = QByteArray("kayıt günlüğü ") + QByteArray(40000, 'k');
    if (missing)
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(QFile::resize(path, 0));
    writeFile(path + "-wal", log);
    writeFile(path + "-shm", QByteArray(32768, '\0'));
    const auto before = filesUnder(dir.path());

    QStringList asked;
    const auto ask = [&](const QString &said) {
        asked << said;
        return answer == 1;
    };
    const Sql::Result opened = answer < 0 ? Database::initialize() : Database::initialize({}, ask);
    QCOMPARE(opened.ok, answer == 1);
    const QString said = answer < 0 ? opened.error : asked.value(0);
    // The size appears with Turkish digit grouping, here "40.019 bayt".
    QVERIFY2(said.contains(QString("Yanında bir kayıt günlüğü kalmış: ENVARTA.db-wal (%1 bayt)")
                               .arg(QLocale(QLocale::Turkish).toString(log.size()))),
             qPrintable(said));
    // The new name is promised only where a yes can be given; with nobody to ask nothing will be
    // renamed.
    QCOMPARE(said.contains("ENVARTA.db-wal.saklandi-"), answer >= 0);
    Database::closeAll();
    if (answer != 1) {
        QCOMPARE(filesUnder(dir.path()), before);
    } else {
        // The end of the kept name is not known beforehand, so it is found by pattern and then has
        // to be the very name the question announced.
        const QStringList kept = QDir(dir.path()).entryList({"ENVARTA.db-wal.saklandi-*"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QVERIFY2(said.contains(kept.first()), qPrintable(said));
        QCOMPARE(filesUnder(dir.path()).value(kept.first()), log);
        // The shared-memory file is set aside with its log, so the new data file starts with
        // neither of them.
        QCOMPARE(QDir(dir.path()).entryList({"ENVARTA.db-shm.saklandi-*"}, QDir::Files).size(), 1);
        QVERIFY(QFileInfo(path).size() > 0);
    }
    qunsetenv("KORMELIS_DATA_DIR");
}

// Which file a log left beside a data file belongs to, told from what the
// file system knows and the record the program keeps while it works, before
// the engine opens the file: the file in place or moved back is the log's
// own; a copy put in its place, a file born after the log was begun (a
// folder whose record is gone) are not, and their log would be kept aside.
void DataSafetyTest::logBelongsOnlyToItsOwnFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("own");
    QTest::newRow("the file in place") << "in place" << true;
    QTest::newRow("the file moved away and back") << "moved back" << true;
    QTest::newRow("a copy put in its place") << "copy" << false;
    QTest::newRow("a copy, the record gone") << "copy, no record" << false;
    QTest::newRow("the file in place, the record gone") << "in place, no record" << true;
    QTest::newRow("a log of its header only") << "header only" << true;
}

void DataSafetyTest::logBelongsOnlyToItsOwnFile()
{
    QFETCH(QString, how);
    QFETCH(bool, own);
    QTemporaryDir dir;
    Database::closeAll();
    qputenv("KORMELIS_DATA_DIR", dir.path().toUtf8());
    QVERIFY(Database::initialize().ok);
    const QString path = dir.filePath("ENVARTA.db");
    // Saves kept in the log, as a killed program leaves them: the log is taken
    // while the connection still holds it.
    {
        QSqlDatabase db = Database::connection(DbFile::Envarta);
        // Without automatic checkpoints the voucher saved next stays in the -wal file and is not
        // copied into the data file while the connection is open.
        sqlite3_exec(Database::sqliteHandle(db), "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
        QVERIFY(insertVoucher(db, 7).ok);
    }
    QFile wal(path + "-wal");
    QVERIFY(wal.open(QIODevice::ReadOnly));
    // A WAL file starts with a header of 32 bytes; cutting it there gives a log that was begun but
    // holds no saves.
    const QByteArray log = how == "header only" ? wal.read(32) : wal.readAll();
    wal.close();
    QVERIFY(log.size() >= 32);
    // Closing folds the log into the data file and deletes it, as checked next. The bytes read
    // beforehand are then put back, which gives the folder a killed program would leave.
    Database::closeAll();
    QVERIFY(!QFileInfo::exists(path + "-wal"));
    writeFile(path + "-wal", log);

    if (how == "moved back") {
        // Renaming there and back leaves the same file on the file system with its identity and
        // birth time, so the log must still count as its own.
        QVERIFY(QFile::rename(path, path + ".tasindi"));
        QVERIFY(QFile::rename(path + ".tasindi", path));
    } else if (how.startsWith("copy")) {
        // The copy has the same name and the same bytes but is another file. Comparing contents
        // would not tell them apart; only the file's identity does.
        QVERIFY(QFile::copy(path, path + ".kopya"));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(path + ".kopya", path));
    }
    if (how.endsWith("no record"))
        QVERIFY(QFile::remove(DataFolderCheck::identityRecordPath(path)));
    // With the record gone, the birth time is what shows that the copy is younger than the log. A
    // negative bornNs means that the file system gives none, so the case cannot be decided there.
    if (how == "copy, no record" && DataFolderCheck::identityOf(path).bornNs < 0)
        QSKIP("this file system keeps no birth time");
    const auto before = filesUnder(dir.path());
    QString why;
    // An empty list means that the log belongs to the file, and why then stays empty too. For a
    // foreign log the entry already has the name it would be kept under, but nothing is renamed
    // yet.
    const QVector<DataFolderCheck::LeftLog> notOwn = DataFolderCheck::foreignLogsBeside(path, &why);
    QCOMPARE(notOwn.isEmpty(), own);
    QCOMPARE(why.isEmpty(), own);
    if (!own) {
        QCOMPARE(notOwn.first().path, path + "-wal");
        QVERIFY(notOwn.first().keptAs.startsWith(path + "-wal.saklandi-"));
    }
    QCOMPARE(filesUnder(dir.path()), before);  // only looked at
    qunsetenv("KORMELIS_DATA_DIR");
}

void DataSafetyTest::saveAfterTheFileVanishedFails_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("removed") << "remove";
    QTest::newRow("moved away") << "rename";
    QTest::newRow("replaced by another file") << "replace";
}

void DataSafetyTest::saveAfterTheFileVanishedFails()
{
    QFETCH(QString, how);
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    // A first save that works shows that the later failures come from the vanished file and not
    // from the connection.
    QVERIFY(insertVoucher(db, 1).ok);
    const QString path = DataFolder::filePath("ENVARTA.db");
    if (how == "remove") {
        // On Unix an open file that is removed lives on for the connection holding it. SQLite
        // could go on saving into it without an error, and all of it would be lost at close.
        QVERIFY(QFile::remove(path));
    } else if (how == "rename") {
        QVERIFY(QFile::rename(path, path + ".eski"));
    } else {
        QVERIFY(QFile::remove(path));
        // Something exists at the path again, so asking whether the file is there is not enough:
        // it has to be the same file the connection opened.
        makeDataFile(path, 1, 1);
    }
    for (int attempt = 0; attempt < 2; ++attempt) {  // every later save fails as well
        const Sql::Result inserted = insertVoucher(db, 2 + attempt);
        const QString &error = inserted.error;
        QVERIFY(!inserted.ok);
        QVERIFY2(error.startsWith("ENVARTA.db dosyası veri klasöründe bulunamıyor"), qPrintable(error));
        QVERIFY(error.contains("Programı kapatınız"));
    }
}

void DataSafetyTest::saveWaitsForAnotherWriter()
{
    TestDataFolder folder;
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    const QByteArray path = DataFolder::filePath("ENVARTA.db").toUtf8();
    // Another connection reads first and then writes, holding the write lock a while.
    std::promise<void> holding;
    std::thread other([&] {
        sqlite3 *raw = nullptr;
        sqlite3_open(path.constData(), &raw);
        // BEGIN IMMEDIATE takes the write lock at once. In WAL mode others can still read, but a
        // second writer has to wait.
        sqlite3_exec(raw, "BEGIN IMMEDIATE; INSERT INTO FIS_B (FisNo, FCins, Tarih) VALUES (100, 'G', '2024-01-01');",
                     nullptr, nullptr, nullptr);
        // Given only once the lock is held, so the main thread cannot reach its save before there
        // is something to wait for.
        holding.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    });
    holding.get_future().wait();
    // This connection's snapshot was taken before the other writer committed.
    QCOMPARE(Sql::scalar(db, "SELECT count(*) FROM FIS_B").toInt(), 0);
    QElapsedTimer waited;
    waited.start();
    const Sql::Result inserted = insertVoucher(db, 101);
    const bool saved = inserted.ok;
    const QString &error = inserted.error;
    const qint64 ms = waited.elapsed();
    // Joined before any check: a failing check returns, and destroying a std::thread that has not
    // been joined ends the whole program.
    other.join();
    QVERIFY2(saved, qPrintable(error));
    // Less than the 400 ms of the sleep, because the clock starts somewhat after the lock was
    // taken. Still, 250 ms can only come from real waiting.
    QVERIFY(ms >= 250);
    // The rows are sorted in an inner query because group_concat by itself promises no order. Both
    // numbers show that neither writer undid the other.
    QCOMPARE(Sql::scalar(db, "SELECT group_concat(FisNo) FROM (SELECT FisNo FROM FIS_B ORDER BY FisNo)").toString(),
             QString("100,101"));
}

void DataSafetyTest::saveGivesUpOnABusyFileWithATurkishMessage()
{
    TestDataFolder folder;
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    // Shortens the wait for this connection to 150 ms. The other writer holds on until it is told
    // to let go, so the time runs out however slow the computer is.
    Sql::exec(db, "PRAGMA busy_timeout = 150");
    const QByteArray path = DataFolder::filePath("ENVARTA.db").toUtf8();
    std::promise<void> holding;
    std::promise<void> release;
    std::thread other([&] {
        sqlite3 *raw = nullptr;
        sqlite3_open(path.constData(), &raw);
        sqlite3_exec(raw, "BEGIN IMMEDIATE; INSERT INTO FIS_B (FisNo) VALUES (100);", nullptr, nullptr, nullptr);
        holding.set_value();
        release.get_future().wait();
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    });
    holding.get_future().wait();
    const Sql::Result inserted = insertVoucher(db, 101);
    const bool saved = inserted.ok;
    const QString &error = inserted.error;
    // Must come before join: the other thread waits for this signal, and joining first would leave
    // both waiting for ever.
    release.set_value();
    other.join();
    QVERIFY(!saved);
    QVERIFY2(error.startsWith("ENVARTA.db dosyası başka bir işlem tarafından kullanıldığı için"),
             qPrintable(error));
    QVERIFY(error.contains("\nTeknik ayrıntı: database is locked"));
    // The other writer rolled back and this save was refused, so not even part of either is left.
    QCOMPARE(Sql::scalar(db, "SELECT count(*) FROM FIS_B").toInt(), 0);
}

void DataSafetyTest::failuresLeadWithATurkishSentence_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("technical");
    QTest::newRow("read-only file") << "readonly" << "ENVARTA.db dosyasına yazılamıyor: dosya ya da veri klasörü salt okunur"
                                    << "attempt to write a readonly database";
    QTest::newRow("disk full") << "full" << "Diskte yer kalmadığı için ENVARTA.db dosyasına yazılamadı."
                               << "database or disk is full";
    QTest::newRow("same key twice") << "rule" << "Kayıt ENVARTA.db dosyasının kurallarına uymadığı için yazılamadı"
                                    << "UNIQUE constraint failed";
}

void DataSafetyTest::failuresLeadWithATurkishSentence()
{
    QFETCH(QString, fault);
    QFETCH(QString, sentence);
    QFETCH(QString, technical);
    TestDataFolder folder;
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    Sql::exec(db, "CREATE TABLE deneme (Anahtar INTEGER PRIMARY KEY, Metin TEXT)");
    Sql::exec(db, "INSERT INTO deneme VALUES (1, 'bir')");
    // query_only makes SQLite refuse writes with its read-only error. Unlike file permissions,
    // this works for root as well.
    if (fault == "readonly")
        Sql::exec(db, "PRAGMA query_only = 1");
    // Caps the file at its present number of pages, so any write that needs a new page fails as if
    // the disk were full.
    if (fault == "full")
        Sql::exec(db, "PRAGMA max_page_count = " + Sql::scalar(db, "PRAGMA page_count").toString());
    const Sql::Result r = Sql::transaction(db, [&] {
        // For "rule" key 1 is already taken, otherwise key 2 is free. The text of 200,000
        // characters needs about 49 pages of 4096 bytes, which is what runs into the page limit in
        // the "full" case.
        Sql::exec(db, "INSERT INTO deneme VALUES (?, ?)",
                  {fault == "rule" ? 1 : 2, QString(200000, QChar(u'x'))});
    });
    QVERIFY(!r.ok);
    QVERIFY2(r.error.startsWith(sentence), qPrintable(r.error));
    // Exactly one line break: the Turkish sentence comes first, the engine's own words after it.
    QCOMPARE(r.error.count(u'\n'), 1);
    QVERIFY2(r.error.section(u'\n', 1).startsWith("Teknik ayrıntı: " + technical), qPrintable(r.error));
    // Neither the SQL text nor the Qt driver's own phrase may reach the user, only SQLite's
    // reason.
    QVERIFY(!r.error.contains("INSERT"));
    QVERIFY(!r.error.contains("Unable to fetch row"));
    Sql::exec(db, "PRAGMA query_only = 0");
    // Only the row inserted at the start is left, so each of the three failures was rolled back
    // completely.
    QCOMPARE(Sql::scalar(db, "SELECT count(*) FROM deneme").toInt(), 1);
}

QTEST_MAIN(DataSafetyTest)
#include "tst_datafolder.moc"
