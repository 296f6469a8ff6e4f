#include "TestSupport.h"

#include "data/DataFolder.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "common/WorkControl.h"
#include "maintenance/DataSafety.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

QSqlDatabase envarta() { return Database::connection(DbFile::Envarta); }

void addLines(int count, int from = 1)
{
    for (int i = from; i < from + count; ++i)
        Sql::exec(envarta(), "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, HesapKod, Ozellik, Miktar) "
                             "VALUES (?, 'G', '2026-03-01', 1, '150 01 01 001', 'KALEM', 1)",
                  {i});
}

// Rows of FIS and the quick check of a copy, read on a connection of its own.
QPair<int, QString> inspect(const QString &path)
{
    QPair<int, QString> out{-1, QString()};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "inspect");
        db.setDatabaseName(path);
        if (db.open()) {
            Database::registerTurkishFunctions(db);
            QSqlQuery q(db);
            if (q.exec("PRAGMA quick_check") && q.next())
                out.second = q.value(0).toString();
            else
                out.second = q.lastError().text();
            if (q.exec("SELECT count(*) FROM FIS") && q.next())
                out.first = q.value(0).toInt();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase("inspect");
    return out;
}

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

const QStringList DataFiles = {"ENVARTA.db", "GENEL.db", "SIRKET.db", "OKUL.db"};

// Names under the folder that end as a temporary copy, a new set or an
// earlier set put aside does, and the mark of a checked set.
QStringList leftovers(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(".yeni") || path.contains(".eski") || path.endsWith("/TAMAM"))
            out << QDir(folder).relativeFilePath(path);
    }
    return out;
}

// One more record in each of the four data files: the n-th backup holds n
// records in each, so a set's files tell which backup each came from.
void addRecordToEveryFile(int n)
{
    Sql::exec(Database::connection(DbFile::Genel), "INSERT INTO URUN_K (HesapKod, MalzAdi) VALUES (?, 'ÇALIŞMA MASASI')",
              {QString("255 01 01 %1").arg(n, 3, 10, QLatin1Char('0'))});
    addLines(1, n);
    Sql::exec(Database::connection(DbFile::Okul),
              "INSERT INTO CariHesap_Hareket (CariHesapKod, Tarih, Aciklama) VALUES ('1', '2026-01-01', ?)",
              {QString("ÖDEME %1").arg(n)});
    Sql::exec(Database::connection(DbFile::Sirket), "INSERT INTO Cari_T (CariTur, CariTurAdi) VALUES (?, 'TAHSİLAT')",
              {QString::number(n)});
}

// Which backup each data file of a folder comes from (its record count), in
// the order ENVARTA, GENEL, OKUL, SIRKET; -1 for a file not there or not sound.
QList<int> backupOf(const QString &folder)
{
    const QList<QPair<QString, QString>> tables = {
        {"ENVARTA.db", "FIS"}, {"GENEL.db", "URUN_K"}, {"OKUL.db", "CariHesap_Hareket"}, {"SIRKET.db", "Cari_T"}};
    QList<int> out;
    for (const auto &[file, table] : tables) {
        int count = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "which");
            db.setDatabaseName(QDir(folder).filePath(file));
            db.setConnectOptions("QSQLITE_OPEN_READONLY");
            if (QFileInfo(db.databaseName()).isFile() && db.open()) {
                QSqlQuery q(db);
                if (q.exec("SELECT count(*) FROM " + table) && q.next())
                    count = q.value(0).toInt();
                db.close();
            }
        }
        QSqlDatabase::removeDatabase("which");
        out << count;
    }
    return out;
}

// A data file made larger than the others: about 2 MB of text in one table.
void grow(const QString &file)
{
    const QString text(1000, QLatin1Char('A'));
    if (file == "GENEL.db") {
        QSqlDatabase genel = Database::connection(DbFile::Genel);
        Sql::transaction(genel, [&] {
            for (int i = 0; i < 2000; ++i)
                Sql::exec(genel, "INSERT INTO URUN_K (HesapKod, MalzAdi) VALUES (?, ?)", {QString::number(i), text});
        });
    } else if (file == "OKUL.db") {
        QSqlDatabase okul = Database::connection(DbFile::Okul);
        Sql::transaction(okul, [&] {
            for (int i = 0; i < 2000; ++i)
                Sql::exec(okul, "INSERT INTO CariHesap_Hareket (CariHesapKod, Tarih, Aciklama) VALUES ('1', '2026-01-01', ?)",
                          {text + QString::number(i)});
        });
    } else {
        Sql::transaction(envarta(), [&] {
            for (int i = 0; i < 2000; ++i)
                Sql::exec(envarta(), "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, Ozellik) VALUES (?, 'G', '2026-03-01', 1, ?)",
                          {1000 + i, text});
        });
    }
}

// While it lives, no file this process writes may grow past the limit: a
// copy larger than that fails as on a full disk.
struct FileSizeLimit {
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the test
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
};

// A small file system of its own (tmpfs) mounted on a folder while it lives:
// a disk that really fills up. Mounting needs root.
struct SmallDisk {
    QTemporaryDir dir;
    bool mounted = false;
    QString why;
    explicit SmallDisk(const QString &size)
    {
        QProcess mount;
        mount.start("mount", {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", dir.path()});
        mounted = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
        why = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
    }
    ~SmallDisk()
    {
        if (mounted)
            QProcess::execute("umount", {dir.path()});
    }
    QString path() const { return dir.path(); }
};

} // namespace

class DataSafetyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dayFolderName() { QCOMPARE(DataSafety::dayFolderName(QDate(2026, 12, 15)), QStringLiteral("15-12-26")); }
    void snapshotReplacesOnlyWithAGoodCopy_data();
    void snapshotReplacesOnlyWithAGoodCopy();
    void backupWhileAnotherConnectionWrites();
    void backupIsOneSet_data();
    void backupIsOneSet();
    void backupIntoAFileFails();
    void backupNotKeptSaysSo_data();
    void backupNotKeptSaysSo();
    void stoppedBackupKeepsTheEarlierSet_data();
    void stoppedBackupKeepsTheEarlierSet();
    void leftoversRemoved();
    void setsLeftBesideTheDaySettled_data();
    void setsLeftBesideTheDaySettled();
    void killAtEveryStepLeavesWholeSets_data();
    void killAtEveryStepLeavesWholeSets();
    void backupRootRules();
    void compactionKeepsDataAndLeavesSafetyCopy();
    void noCompactionWithoutSafetyCopy();
    void compactionOnAFullDiskSaysSoFirst_data();
    void compactionOnAFullDiskSaysSoFirst();
    void stoppedCompactionLeavesTheFile_data();
    void stoppedCompactionLeavesTheFile();
};

// Started again as a child by the kill test: takes a backup of the data
// folder it was given and dies, as a killed program would, after the step of
// putting the set in place it was told.
void DataSafetyTest::initTestCase()
{
    if (!qEnvironmentVariableIsSet("KORMELIS_BACKUP_AND_DIE"))
        return;
    if (!Database::initialize().ok)
        std::_Exit(2);
    const int dieAfter = qEnvironmentVariableIntValue("KORMELIS_BACKUP_AND_DIE");
    DataSafety::backup(qEnvironmentVariable("KORMELIS_BACKUP_ROOT"), QDate(2026, 12, 15), nullptr, [dieAfter](int step) {
        if (step == dieAfter)
            std::_Exit(9);
    });
    std::_Exit(3);
}

void DataSafetyTest::snapshotReplacesOnlyWithAGoodCopy_data()
{
    QTest::addColumn<QString>("target");  // under a new folder
    QTest::addColumn<QString>("before");  // what is at the target first: "", "file" or "folder"
    QTest::addColumn<QString>("refused"); // the start of the reason; empty when the copy is made
    QTest::newRow("new file") << "kopya.db" << "" << "";
    QTest::newRow("earlier copy replaced") << "kopya.db" << "file" << "";
    QTest::newRow("folder missing") << "yok/kopya.db" << "" << "Kopya yazılamadı";
    QTest::newRow("a folder in the way") << "kopya.db" << "folder" << "Kopya yerine konamadı: ";
}

void DataSafetyTest::snapshotReplacesOnlyWithAGoodCopy()
{
    QFETCH(QString, target);
    QFETCH(QString, before);
    QFETCH(QString, refused);
    TestDataFolder folder;
    addLines(5);
    QTemporaryDir out;
    const QString path = QDir(out.path()).filePath(target);
    if (before == "file")
        writeFile(path, "eski kopya");
    else if (before == "folder")
        QVERIFY(QDir().mkpath(path));

    const Sql::Result made = DataSafety::snapshot(DbFile::Envarta, path);
    QCOMPARE(made.ok, refused.isEmpty());
    QVERIFY2(refused.isEmpty() ? made.error.isEmpty() : made.error.startsWith(refused), qPrintable(made.error));
    if (made.ok)
        QCOMPARE(inspect(path), qMakePair(5, QString("ok")));
    else if (before == "folder")
        QVERIFY(QFileInfo(path).isDir());  // left as it was
    QCOMPARE(leftovers(out.path()), QStringList());
}

void DataSafetyTest::backupWhileAnotherConnectionWrites()
{
    TestDataFolder folder;
    addLines(50);
    QTemporaryDir target;
    // Another connection holds an open write transaction with rows not yet committed.
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "writer");
        other.setDatabaseName(DataFolder::filePath("ENVARTA.db"));
        QVERIFY(other.open());
        QVERIFY(Database::registerTurkishFunctions(other));
        QSqlQuery q(other);
        QVERIFY(q.exec("BEGIN IMMEDIATE"));
        QVERIFY(q.exec("INSERT INTO FIS (FisNo, FCins, Tarih, Satir) VALUES (999, 'G', '2026-04-01', 1)"));

        const DataSafety::BackupResult result = DataSafety::backup(target.path(), QDate(2026, 12, 15));
        QVERIFY2(result.done(), qPrintable(result.message()));
        QCOMPARE(result.files.size(), 4);
        for (const auto &r : result.files)
            QVERIFY2(r.ok, qPrintable(r.error));
        const QString copy = QDir(target.path()).filePath("15-12-26/ENVARTA.db");
        const auto seen = inspect(copy);
        QCOMPARE(seen.second, QStringLiteral("ok"));
        QCOMPARE(seen.first, 50);  // the committed lines, not the open transaction's
        QVERIFY(QFile::exists(QDir(target.path()).filePath("15-12-26/OKUL.db")));
        QVERIFY(QFile::exists(QDir(target.path()).filePath("15-12-26/SIRKET.db")));
        QVERIFY(q.exec("ROLLBACK"));
        other.close();
    }
    QSqlDatabase::removeDatabase("writer");
}

void DataSafetyTest::backupIsOneSet_data()
{
    QTest::addColumn<QString>("large");
    QTest::addColumn<bool>("earlier");
    // The file that does not fit is the first copied, or the last one.
    QTest::newRow("ENVARTA too large, earlier set") << "ENVARTA.db" << true;
    QTest::newRow("OKUL too large, earlier set") << "OKUL.db" << true;
    QTest::newRow("OKUL too large, first backup of the day") << "OKUL.db" << false;
}

void DataSafetyTest::backupIsOneSet()
{
    QFETCH(QString, large);
    QFETCH(bool, earlier);
    TestDataFolder folder;
    addLines(5);
    QTemporaryDir target;
    const QDate day(2026, 12, 15);
    const QString dayFolder = QDir(target.path()).filePath("15-12-26");
    QMap<QString, QByteArray> first;
    if (earlier) {
        const DataSafety::BackupResult r = DataSafety::backup(target.path(), day);
        QVERIFY2(r.done(), qPrintable(r.message()));
        QVERIFY(!r.earlierSet);
        first = filesUnder(dayFolder);
        QCOMPARE(first.keys(), QStringList({"ENVARTA.db", "GENEL.db", "OKUL.db", "SIRKET.db"}));
    }

    // A second backup the same day, after the data changed, onto a disk with too little room for one file.
    addLines(5, 100);
    grow(large);
    DataSafety::BackupResult r;
    {
        const FileSizeLimit limit(1024 * 1024);
        r = DataSafety::backup(target.path(), day);
    }
    QCOMPARE(r.outcome, DataSafety::BackupResult::Outcome::Failed);
    QCOMPARE(r.earlierSet, earlier);
    const int failed = DataFiles.indexOf(large);
    QVERIFY(!r.files.at(failed).ok);
    QVERIFY(!r.files.at(failed).error.isEmpty());
    // The day's folder holds one whole set: the earlier one, byte for byte; or none at all.
    QCOMPARE(filesUnder(dayFolder), first);
    if (earlier)
        QCOMPARE(inspect(QDir(dayFolder).filePath("ENVARTA.db")).first, 5);
    QCOMPARE(leftovers(target.path()), QStringList());
    // The message says which.
    const QString message = r.message();
    QVERIFY2(message.contains("Yedekleme tamamlanamadı"), qPrintable(message));
    QVERIFY2(message.contains(earlier ? "Günün önceki yedeği olduğu gibi duruyor" : "bugün için yedek yok"),
             qPrintable(message));
    QVERIFY2(message.contains(large + ": YEDEKLENEMEDİ."), qPrintable(message));
    QVERIFY(!message.contains("Klasörüne Dosya Yedeklendi"));

    // With room again, the next backup replaces the whole set and says so.
    const DataSafety::BackupResult again = DataSafety::backup(target.path(), day);
    QVERIFY2(again.done(), qPrintable(again.message()));
    QCOMPARE(again.earlierSet, earlier);
    QCOMPARE(filesUnder(dayFolder).keys(), QStringList({"ENVARTA.db", "GENEL.db", "OKUL.db", "SIRKET.db"}));
    QCOMPARE(inspect(QDir(dayFolder).filePath("ENVARTA.db")).first, large == "ENVARTA.db" ? 2010 : 10);
    QVERIFY(again.message().contains("Klasörüne Dosya Yedeklendi."));
    QCOMPARE(again.message().contains("Günün önceki yedeği bu yedekle değiştirildi."), earlier);
    QCOMPARE(leftovers(target.path()), QStringList());
}

void DataSafetyTest::backupIntoAFileFails()
{
    TestDataFolder folder;
    QTemporaryDir target;
    // A target that is a file, not a folder: nothing is written, and the message says where.
    QFile blocker(QDir(target.path()).filePath("dosya"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const DataSafety::BackupResult r = DataSafety::backup(blocker.fileName(), QDate(2026, 12, 15));
    QCOMPARE(r.outcome, DataSafety::BackupResult::Outcome::Failed);
    QVERIFY(r.error.contains("Klasör açılamadı"));
    for (const auto &f : r.files)
        QVERIFY(!f.ok);
    QVERIFY(r.message().contains("Klasör açılamadı"));
}

void DataSafetyTest::backupNotKeptSaysSo_data()
{
    QTest::addColumn<bool>("fullDisk");  // else stopped while GENEL.db is copied
    QTest::addColumn<bool>("earlier");
    QTest::newRow("full disk, earlier set") << true << true;
    QTest::newRow("full disk, first backup of the day") << true << false;
    QTest::newRow("stopped half-way, earlier set") << false << true;
    QTest::newRow("stopped half-way, first backup of the day") << false << false;
}

void DataSafetyTest::backupNotKeptSaysSo()
{
    QFETCH(bool, fullDisk);
    QFETCH(bool, earlier);
    TestDataFolder folder;
    addLines(5);
    SmallDisk disk("2m");
    if (!disk.mounted)
        QSKIP(qPrintable("A small tmpfs cannot be mounted here: " + disk.why));
    const QDate day(2026, 12, 15);
    const QString dayFolder = QDir(disk.path()).filePath("15-12-26");
    QMap<QString, QByteArray> first;
    if (earlier) {
        const DataSafety::BackupResult r = DataSafety::backup(disk.path(), day);
        QVERIFY2(r.done(), qPrintable(r.message()));
        first = filesUnder(dayFolder);
    }
    // ENVARTA.db is copied whole; GENEL.db, copied second, fills the disk (or the user stops).
    addLines(5, 100);
    if (fullDisk)
        grow("GENEL.db");
    WorkControl control;
    control.onStep = [&](const QString &text) {
        if (!fullDisk && text == "GENEL.db yedekleniyor")
            control.requestStop();
    };
    const DataSafety::BackupResult r = DataSafety::backup(disk.path(), day, &control);
    QCOMPARE(r.outcome, fullDisk ? DataSafety::BackupResult::Outcome::Failed : DataSafety::BackupResult::Outcome::Stopped);

    // The folder: the earlier set byte for byte, or nothing; no piece of the new set.
    QCOMPARE(filesUnder(dayFolder), first);
    QCOMPARE(leftovers(disk.path()), QStringList());
    for (const DataSafety::FileResult &f : r.files)
        QVERIFY(!f.ok);
    // The message says the same.
    const QString message = r.message();
    QVERIFY2(message.contains("Bu yedeklemeden hiçbir dosya saklanmadı."), qPrintable(message));
    QVERIFY2(message.contains(earlier ? "Günün önceki yedeği olduğu gibi duruyor" : "Bu klasörde bugün için yedek yok"),
             qPrintable(message));
    QVERIFY2(!message.contains("yedeklendi") && !message.contains("Yedeklendi"), qPrintable(message));
    QCOMPARE(message.contains("GENEL.db: YEDEKLENEMEDİ."), fullDisk);
    QVERIFY2(!message.contains("ENVARTA.db"), qPrintable(message));
}

void DataSafetyTest::stoppedBackupKeepsTheEarlierSet_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("duringCopy");  // stop once the copy has begun, not before it
    QTest::newRow("preparing") << "Yedekleme hazırlanıyor" << false;
    QTest::newRow("first file, before its copy") << "ENVARTA.db yedekleniyor" << false;
    QTest::newRow("first file, during its copy") << "ENVARTA.db yedekleniyor" << true;
    QTest::newRow("last file, during its copy") << "OKUL.db yedekleniyor" << true;
}

void DataSafetyTest::stoppedBackupKeepsTheEarlierSet()
{
    QFETCH(QString, step);
    QFETCH(bool, duringCopy);
    TestDataFolder folder;
    addLines(300);
    QTemporaryDir target;
    const QDate day(2026, 12, 15);
    const QString dayFolder = QDir(target.path()).filePath("15-12-26");
    QVERIFY(DataSafety::backup(target.path(), day).done());
    const QMap<QString, QByteArray> first = filesUnder(dayFolder);
    addLines(5, 1000);

    WorkControl control;
    bool atStep = false;
    QStringList steps;
    control.onStep = [&](const QString &text) {
        steps << text;
        atStep = text == step;
        if (atStep && !duringCopy)
            control.requestStop();
    };
    control.onProgress = [&](double) {
        if (atStep && duringCopy)
            control.requestStop();
    };
    const DataSafety::BackupResult r = DataSafety::backup(target.path(), day, &control);
    QVERIFY2(steps.contains(step), qPrintable(steps.join(", ")));
    QCOMPARE(r.outcome, DataSafety::BackupResult::Outcome::Stopped);
    QCOMPARE(filesUnder(dayFolder), first);
    QCOMPARE(leftovers(target.path()), QStringList());
    QVERIFY(r.message().contains("Yedekleme durduruldu"));
    QVERIFY(r.message().contains("Günün önceki yedeği olduğu gibi duruyor"));
}

void DataSafetyTest::leftoversRemoved()
{
    TestDataFolder folder;
    addLines(3);
    QTemporaryDir target;
    const QDir root(target.path());
    // An earlier build's temporary copies beside a day's set, and the user's own file there.
    writeFile(root.filePath("10-12-26/ENVARTA.db"), "eski");
    writeFile(root.filePath("10-12-26/ENVARTA.db.yeni"));
    writeFile(root.filePath("10-12-26/GENEL.db.yeni-journal"));
    writeFile(root.filePath("10-12-26/notlar.txt"), "benim");
    // A new set killed while its copies were made: it goes, the day's set stays.
    writeFile(root.filePath("11-12-26/GENEL.db"), "onceki");
    writeFile(root.filePath("11-12-26.yeni/ENVARTA.db"), "yarim");
    writeFile(root.filePath("11-12-26.yeni/ENVARTA.db-journal"));
    // A new set killed while it was put in place: all its copies were checked, two were moved.
    writeFile(root.filePath("12-12-26/ENVARTA.db"), "yeni");
    writeFile(root.filePath("12-12-26/GENEL.db"), "yeni");
    writeFile(root.filePath("12-12-26/SIRKET.db"), "onceki");
    writeFile(root.filePath("12-12-26/OKUL.db"), "onceki");
    writeFile(root.filePath("12-12-26.yeni/SIRKET.db"), "yeni");
    writeFile(root.filePath("12-12-26.yeni/OKUL.db"), "yeni");
    writeFile(root.filePath("12-12-26.yeni/TAMAM"), "");
    // Not the program's: left alone.
    writeFile(root.filePath("resimler.yeni/a.png"));
    // A killed compaction's safety copy in the data folder.
    writeFile(DataFolder::filePath("ENVARTAy.db.yeni"));
    writeFile(DataFolder::filePath("ENVARTAy.db.yeni-journal"));
    const QByteArray data = bytes(DataFolder::filePath("ENVARTA.db"));

    DataSafety::removeBackupLeftovers(root.path());
    DataSafety::removeDataFolderLeftovers();
    QCOMPARE(leftovers(root.path()), QStringList({"resimler.yeni", "resimler.yeni/a.png"}));
    QCOMPARE(filesUnder(root.filePath("10-12-26")).keys(), QStringList({"ENVARTA.db", "notlar.txt"}));
    QCOMPARE(filesUnder(root.filePath("11-12-26")), (QMap<QString, QByteArray>{{"GENEL.db", "onceki"}}));
    const QMap<QString, QByteArray> finished = filesUnder(root.filePath("12-12-26"));
    QCOMPARE(finished.keys(), QStringList({"ENVARTA.db", "GENEL.db", "OKUL.db", "SIRKET.db"}));
    for (const QByteArray &content : finished)
        QCOMPARE(content, QByteArray("yeni"));
    QCOMPARE(leftovers(DataFolder::path()), QStringList());
    QCOMPARE(bytes(DataFolder::filePath("ENVARTA.db")), data);

    // A backup removes them too before it copies.
    writeFile(root.filePath("13-12-26.yeni/GENEL.db"), "yarim");
    writeFile(root.filePath("15-12-26/OKUL.db.yeni"));
    QVERIFY(DataSafety::backup(root.path(), QDate(2026, 12, 15)).done());
    QCOMPARE(leftovers(root.path()), QStringList({"resimler.yeni", "resimler.yeni/a.png"}));
}

void DataSafetyTest::setsLeftBesideTheDaySettled_data()
{
    // What is there of the day, each a whole set: "eski" the earlier one, "yeni"
    // the new one, "yeni+" the new one checked (marked), "" nothing.
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("aside");
    QTest::addColumn<QString>("newSet");
    QTest::addColumn<QString>("after");  // what the day's folder holds after the start
    QTest::newRow("killed between the renames") << "" << "eski" << "yeni+" << "yeni";
    QTest::newRow("killed while copying, earlier set aside") << "" << "eski" << "yeni" << "eski";
    QTest::newRow("earlier set aside alone") << "" << "eski" << "" << "eski";
    QTest::newRow("killed before the earlier set was removed") << "yeni" << "eski" << "" << "yeni";
    QTest::newRow("killed before the first rename") << "eski" << "" << "yeni+" << "yeni";
    QTest::newRow("killed while copying") << "eski" << "" << "yeni" << "eski";
}

// Whatever a kill left of a day's sets, the start leaves the day's folder
// with one whole set (the checked new one when there is one) and nothing else.
void DataSafetyTest::setsLeftBesideTheDaySettled()
{
    QFETCH(QString, day);
    QFETCH(QString, aside);
    QFETCH(QString, newSet);
    QFETCH(QString, after);
    TestDataFolder folder;
    QTemporaryDir target;
    const QDir root(target.path());
    const auto makeSet = [&](const QString &where, const QString &what) {
        if (what.isEmpty())
            return;
        for (const QString &name : DataFiles)
            writeFile(root.filePath(where + "/" + name), what.chopped(what.endsWith('+') ? 1 : 0).toUtf8());
        if (what.endsWith('+'))
            writeFile(root.filePath(where + "/TAMAM"), "");
    };
    makeSet("15-12-26", day);
    makeSet("15-12-26.eski", aside);
    makeSet("15-12-26.yeni", newSet);
    // A file of the user's own in the day's folder, as it was before the backup.
    const QString own = aside.isEmpty() ? "15-12-26" : "15-12-26.eski";
    writeFile(root.filePath(own + "/notlar.txt"), "sayım notları");

    DataSafety::removeBackupLeftovers(target.path());
    const QMap<QString, QByteArray> set = filesUnder(root.filePath("15-12-26"));
    QCOMPARE(set.keys(), QStringList({"ENVARTA.db", "GENEL.db", "OKUL.db", "SIRKET.db", "notlar.txt"}));
    for (const QString &name : DataFiles)
        QCOMPARE(set.value(name), after.toUtf8());
    QCOMPARE(set.value("notlar.txt"), QByteArray("sayım notları"));
    QCOMPARE(root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"15-12-26"});
}

void DataSafetyTest::killAtEveryStepLeavesWholeSets_data()
{
    QTest::addColumn<bool>("earlier");  // the day's folder holds a set already
    QTest::addColumn<int>("killedAfter");
    QTest::newRow("earlier set put aside") << true << 1;
    QTest::newRow("new set in place, earlier set aside") << true << 2;
    QTest::newRow("earlier set removed") << true << 3;
    QTest::newRow("first backup of the day, in place") << false << 2;
    QTest::newRow("first backup of the day, done") << false << 3;
}

// A backup killed after any step of putting its set in place leaves under
// the day's names only whole sets, each of one backup; the day's folder, when
// there, holds one of them whole. The next start puts the new set in place
// and keeps the user's own file of the day's folder.
void DataSafetyTest::killAtEveryStepLeavesWholeSets()
{
    QFETCH(bool, earlier);
    QFETCH(int, killedAfter);
    TestDataFolder folder;
    QTemporaryDir target;
    const QDir root(target.path());
    const QString day = root.filePath("15-12-26");
    addRecordToEveryFile(1);
    const QList<int> first{1, 1, 1, 1};
    const QList<int> second{2, 2, 2, 2};
    if (earlier) {
        QVERIFY(DataSafety::backup(target.path(), QDate(2026, 12, 15)).done());
        QCOMPARE(backupOf(day), first);
        writeFile(QDir(day).filePath("notlar.txt"), "sayım notları");
    }
    addRecordToEveryFile(2);
    Database::closeAll();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORMELIS_BACKUP_AND_DIE", QString::number(killedAfter));
    env.insert("KORMELIS_BACKUP_ROOT", target.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"dayFolderName"});  // initTestCase runs first
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 9);

    // Right after the kill: every folder of the day holds one backup's set whole.
    const QList<int> none{-1, -1, -1, -1};
    const QList<int> inDay = backupOf(day);
    const QList<int> aside = backupOf(day + ".eski");
    const QList<int> newSet = backupOf(day + ".yeni");
    QVERIFY2(inDay == first || inDay == second || inDay == none, qPrintable(QDebug::toString(inDay)));
    QVERIFY2(aside == first || aside == none, qPrintable(QDebug::toString(aside)));
    QVERIFY2(newSet == second || newSet == none, qPrintable(QDebug::toString(newSet)));
    if (inDay == none) {
        // Between the two renames: both sets whole beside the day's name.
        QCOMPARE(aside, first);
        QCOMPARE(newSet, second);
    }
    QCOMPARE(inDay, killedAfter == 1 ? none : second);

    // The next start ends the work: the new set in the day's folder, nothing else left.
    DataSafety::removeBackupLeftovers(target.path());
    QCOMPARE(backupOf(day), second);
    QCOMPARE(leftovers(target.path()), QStringList());
    const QStringList expected = earlier ? QStringList{"ENVARTA.db", "GENEL.db", "OKUL.db", "SIRKET.db", "notlar.txt"}
                                         : QStringList{"ENVARTA.db", "GENEL.db", "OKUL.db", "SIRKET.db"};
    QCOMPARE(filesUnder(day).keys(), expected);
    if (earlier)
        QCOMPARE(filesUnder(day).value("notlar.txt"), QByteArray("sayım notları"));
    QCOMPARE(root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"15-12-26"});
}

void DataSafetyTest::backupRootRules()
{
    TestDataFolder folder;
    QVERIFY(!DataSafety::checkBackupRoot("").isEmpty());
    QVERIFY(!DataSafety::checkBackupRoot(DataFolder::path()).isEmpty());
    QVERIFY(!DataSafety::checkBackupRoot(DataFolder::path() + "/yedek").isEmpty());
    QVERIFY(!DataSafety::checkBackupRoot(DataFolder::path() + "/a/../yedek").isEmpty());
    QTemporaryDir other;
    QVERIFY(DataSafety::checkBackupRoot(other.path()).isEmpty());
}

void DataSafetyTest::compactionKeepsDataAndLeavesSafetyCopy()
{
    TestDataFolder folder;
    addLines(200);
    Sql::exec(envarta(), "DELETE FROM FIS WHERE FisNo > 20");
    const DataSafety::CompactResult r = DataSafety::compact(DbFile::Envarta);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(DataSafety::safetyCopyName(DbFile::Envarta), QStringLiteral("ENVARTAy.db"));
    const auto safety = inspect(DataFolder::filePath("ENVARTAy.db"));
    QCOMPARE(safety.second, QStringLiteral("ok"));
    QCOMPARE(safety.first, 20);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), 20);
    QCOMPARE(DataSafety::check(DbFile::Envarta), QStringLiteral("ok"));
    QVERIFY(!QFile::exists(DataFolder::filePath("ENVARTAy.db.yeni")));
}

void DataSafetyTest::noCompactionWithoutSafetyCopy()
{
    TestDataFolder folder;
    addLines(30);
    Sql::exec(envarta(), "DELETE FROM FIS WHERE FisNo > 10");
    const qint64 freeBefore = Sql::scalar(envarta(), "PRAGMA freelist_count").toLongLong();
    QVERIFY(QDir().mkpath(DataFolder::filePath("ENVARTAy.db.yeni")));
    const DataSafety::CompactResult r = DataSafety::compact(DbFile::Envarta);
    QVERIFY(!r.ok);
    QVERIFY(r.message.contains("güvenlik kopyası alınamadı"));
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), 10);
    // Not compacted: the free pages are still there.
    QCOMPARE(Sql::scalar(envarta(), "PRAGMA freelist_count").toLongLong(), freeBefore);
}

void DataSafetyTest::compactionOnAFullDiskSaysSoFirst_data()
{
    QTest::addColumn<double>("room");  // free room left, as a share of the size of a compacted copy
    QTest::addColumn<QString>("says");
    QTest::newRow("room for the safety copy only")
        << 1.5 << "Diskte yer kalmadığı için ENVARTA.db sıkıştırılamadı; dosya olduğu gibi duruyor.";
    QTest::newRow("no room for the safety copy")
        << 0.5 << "Diskte yer kalmadığı için ENVARTA.db için güvenlik kopyası alınamadı;";
}

// A compaction that runs out of disk says first that the disk is full (and
// not to close lists and reports), and leaves the file as it was.
void DataSafetyTest::compactionOnAFullDiskSaysSoFirst()
{
    QFETCH(double, room);
    QFETCH(QString, says);
    SmallDisk disk("16m");
    if (!disk.mounted)
        QSKIP(qPrintable("A small tmpfs cannot be mounted here: " + disk.why));
    Database::closeAll();
    qputenv("KORMELIS_DATA_DIR", disk.path().toUtf8());
    // The connections go before the disk does, whatever the test found.
    struct Leave {
        ~Leave()
        {
            Database::closeAll();
            qunsetenv("KORMELIS_DATA_DIR");
        }
    } leave;
    QVERIFY(Database::initialize().ok);
    // About 2 MB of lines, half of them deleted: a file worth compacting.
    addLines(2000);
    Sql::exec(envarta(), "CREATE TABLE Notlar (Metin TEXT)");
    Sql::transaction(envarta(), [] {
        for (int i = 0; i < 2000; ++i)
            Sql::exec(envarta(), "INSERT INTO Notlar VALUES (?)", {QString(1000, QLatin1Char('A')) + QString::number(i)});
    });
    Sql::exec(envarta(), "DELETE FROM Notlar WHERE rowid % 2 = 0");
    Sql::exec(envarta(), "PRAGMA wal_checkpoint(TRUNCATE)");
    const int rows = Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt();
    // What a compacted copy takes: the safety copy and the compaction each need about that much.
    QTemporaryDir elsewhere;
    QVERIFY(DataSafety::snapshot(DbFile::Envarta, elsewhere.filePath("olcu.db")).ok);
    const qint64 used = QFileInfo(elsewhere.filePath("olcu.db")).size();
    {
        QFile filler(QDir(disk.path()).filePath("dolgu"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(64 * 1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        QVERIFY(filler.resize(std::max<qint64>(0, filler.size() - qint64(used * room))));
    }

    const DataSafety::CompactResult r = DataSafety::compact(DbFile::Envarta);
    QFile::remove(QDir(disk.path()).filePath("dolgu"));
    QVERIFY(!r.ok);
    QVERIFY2(r.message.startsWith(says), qPrintable(r.message));
    QVERIFY2(!r.message.contains("Açık liste ve rapor pencerelerini"), qPrintable(r.message));
    QVERIFY2(r.message.contains("yer açıp"), qPrintable(r.message));
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), rows);
    QCOMPARE(DataSafety::check(DbFile::Envarta), QStringLiteral("ok"));
    // The room the compaction took is given back: no half-written copy, an empty log.
    QCOMPARE(leftovers(disk.path()), QStringList());
    QCOMPARE(QFileInfo(DataFolder::filePath("ENVARTA.db-wal")).size(), qint64(0));
}

void DataSafetyTest::stoppedCompactionLeavesTheFile_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("checking the file") << "ENVARTA.db denetleniyor";
    QTest::newRow("taking the safety copy") << "ENVARTA.db için güvenlik kopyası alınıyor";
    QTest::newRow("compacting") << "ENVARTA.db sıkıştırılıyor";
}

void DataSafetyTest::stoppedCompactionLeavesTheFile()
{
    QFETCH(QString, step);
    TestDataFolder folder;
    addLines(2000);
    QVERIFY(DataSafety::compact(DbFile::Envarta).ok);  // an earlier safety copy
    const QByteArray safety = bytes(DataFolder::filePath("ENVARTAy.db"));
    Sql::exec(envarta(), "DELETE FROM FIS WHERE FisNo > 100");
    Sql::exec(envarta(), "PRAGMA wal_checkpoint(TRUNCATE)");
    const QByteArray data = bytes(DataFolder::filePath("ENVARTA.db"));
    const qint64 freePages = Sql::scalar(envarta(), "PRAGMA freelist_count").toLongLong();
    QVERIFY(freePages > 0);

    WorkControl control;
    control.onStep = [&](const QString &text) {
        if (text == step)
            control.requestStop();
    };
    const DataSafety::CompactResult r = DataSafety::compact(DbFile::Envarta, &control);
    QVERIFY(!r.ok);
    QVERIFY2(r.stopped, qPrintable(r.message));
    QVERIFY(r.message.contains("olduğu gibi duruyor"));
    // Not compacted, not changed; the earlier safety copy as it was; no temporary copy left.
    QCOMPARE(Sql::scalar(envarta(), "PRAGMA freelist_count").toLongLong(), freePages);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS").toInt(), 100);
    QCOMPARE(bytes(DataFolder::filePath("ENVARTA.db")), data);
    QCOMPARE(bytes(DataFolder::filePath("ENVARTAy.db")), safety);
    QCOMPARE(leftovers(DataFolder::path()), QStringList());
    QCOMPARE(DataSafety::check(DbFile::Envarta), QStringLiteral("ok"));
}

QTEST_MAIN(DataSafetyTest)
#include "tst_datasafety.moc"
