#include "TestSupport.h"

#include "app/Startup.h"

#include "accounts/CurrentAccountStore.h"
#include "ui/Dialogs.h"
#include "data/Database.h"
#include "data/DataFolderCheck.h"
#include "data/InstanceLock.h"
#include "data/Preferences.h"
#include "data/Sql.h"
#include "maintenance/DataSafety.h"
#include "vouchers/VoucherStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QThread>
#include <QUrl>
#include <QtTest>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The data files of a folder with their bytes: equal before and after shows
// that nothing was written and no data file was made.
QMap<QString, QByteArray> dataFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo &fi : QDir(folder).entryInfoList({"*.db"}, QDir::Files | QDir::System)) {
        QFile f(fi.filePath());
        files.insert(fi.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(okunamadı)"));
    }
    return files;
}

// Every file under the folder with the SHA-256 of its bytes: equal before
// and after shows that nothing was written, made, renamed or deleted.
QMap<QString, QByteArray> hashes(const QString &folder)
{
    QMap<QString, QByteArray> out = filesUnder(folder);
    for (QByteArray &bytes : out)
        bytes = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    return out;
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The write-ahead log of saves not yet carried into the data file, as a
// program killed after them leaves it: the saves are written with the log
// kept apart, and the log is taken before the connection ends.
QByteArray logOfSaves(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return {};
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                 "CREATE TABLE IF NOT EXISTS kayit(Aciklama TEXT);"
                 "INSERT INTO kayit VALUES ('DOLAP 12.345,67'), ('ÇALIŞMA MASASI');",
                 nullptr, nullptr, nullptr);
    const QByteArray log = contentOf(path + "-wal");
    sqlite3_close(db);
    return log;
}

// One voucher as the voucher window saves it: a receipt of two lines.
bool saveVoucher(int no, const QString &item)
{
    VoucherHeader h;
    h.fisNo = no;
    h.kind = "G";
    h.tarih = QDate(2026, 12, 1 + no % 28);
    h.kabulTarih = h.tarih;
    h.kabulSayi = QString::number(40 + no);
    h.teslimAlan = "AYŞE ÖZTÜRK";
    h.belgeTur = "Fatura";
    h.belgeSayi = QString("F-%1").arg(no);
    QVector<VoucherGridRow> rows(VoucherMaxLines);
    for (VoucherGridRow &r : rows)
        r.cells = QStringList(Col::Count);
    for (int i = 0; i < 2; ++i) {
        QStringList &c = rows[i].cells;
        c[Col::HesapKod] = i == 0 ? "253 02 01 001" : "150 01 04 001";
        c[Col::Ozellik] = i == 0 ? item : "A4 FOTOKOPİ KAĞIDI";
        c[Col::Birimi] = i == 0 ? "ADET" : "PAKET";
        c[Col::Miktar] = i == 0 ? "2" : "40";
        c[Col::BirimFiyat] = i == 0 ? "12345,67" : "98,5";
        c[Col::BelgeTarih] = h.tarih.toString("dd.MM.yyyy");
        c[Col::IslemTur] = "1";
        c[Col::KDV] = "20";
    }
    return VoucherStore().save(h, "G", rows, 2026).ok();
}

// The program's saves into every data file, as the officer makes them: a
// voucher, a backup-folder choice, a current account, a movement type.
bool saveIntoEveryFile(int no)
{
    if (!saveVoucher(no, QString("ÇALIŞMA MASASI %1").arg(no)))
        return false;
    if (!Preferences::setText(Preferences::OldProgramFolder, QString("/media/usb/eski-%1").arg(no)).ok)
        return false;
    AccountCard card;
    card.code = QString::number(100 + no);
    card.name = "ÇAĞLAYAN KIRTASİYE LTD.";
    if (!CurrentAccountStore::save(card, {{QDate(2026, 12, 2), "1", "Mal alımı", 1234.56, 0}}).ok)
        return false;
    return Sql::attempt([&] {
               Sql::exec(Database::connection(DbFile::Sirket), "INSERT INTO Cari_T (CariTur, CariTurAdi) VALUES (?, ?)",
                         {QString::number(no), "Ödeme"});
               return Sql::Result::success();
           })
        .ok;
}

// A program killed after saves: a child process (this test program, started
// with KORMELIS_TEST_SAVE_AND_WAIT) opens the data folder as the program does,
// saves into every data file and is killed (SIGKILL) while it waits, so each
// file keeps a live log of saves not yet carried into it.
bool killedAfterSaves(const QString &dataFolder, int no)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORMELIS_DATA_DIR", dataFolder);
    env.insert("KORMELIS_TEST_SAVE_AND_WAIT", QString::number(no));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForStarted())
        return false;
    QByteArray said;
    while (!said.contains("kaydedildi") && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    child.kill();  // SIGKILL: nothing is closed, nothing carried over
    child.waitForFinished();
    return said.contains("kaydedildi");
}

// Every row of every table of a data file, read from the file alone (its log,
// if any, left out), to compare two files' content; the query statistics the
// program keeps at close (sqlite_stat1) are no record and are left out.
QStringList rowsOf(const QString &path)
{
    sqlite3 *db = nullptr;
    const QByteArray uri = "file:" + QUrl::fromLocalFile(path).path(QUrl::FullyEncoded).toUtf8() + "?immutable=1";
    QStringList out;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"(açılamadı)"};
    }
    QStringList tables;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_stat%' ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString &table : tables) {
        sqlite3_prepare_v2(db, QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(table).toUtf8().constData(), -1, &st,
                           nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells{table};
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                cells << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            out << cells.join('|');
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// A first start in the folder: the four files made, a backup folder chosen
// when one is given.
void firstStart(const QString &backupRoot = QString())
{
    InstanceLock lock;
    QVERIFY(Startup::openDataFolder(lock));
    if (!backupRoot.isEmpty())
        QVERIFY(Preferences::setText(Preferences::BackupFolder, backupRoot).ok);
    Database::closeAll();
}

// A start whose question is answered no; false when the start stopped there.
bool startAnsweredNo()
{
    Dialogs::answerNext(Dialogs::No);
    InstanceLock lock;
    const bool opened = Startup::openDataFolder(lock);
    Database::closeAll();
    return opened;
}

bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished() && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A mount made for one test (a small disk, a file made read-only), undone at
// the end whatever the test found.
struct Mount {
    QString where;
    bool made = false;
    Mount(const QString &path, const QStringList &mountArgs, const QStringList &thenArgs = {})
        : where(path)
    {
        made = geteuid() == 0 && run("mount", mountArgs);
        if (made && !thenArgs.isEmpty() && !run("mount", thenArgs)) {
            run("umount", {where});
            made = false;
        }
    }
    ~Mount()
    {
        if (made)
            run("umount", {where});
    }
};

} // namespace

// The start path up to the main window: the data folder is taken and its files
// opened, or the user is told why not before anything is typed.
class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void foreignLockTakenOverAfterYes();
    void foreignLockKeptAfterNo();
    void runningCopyIsTold();
    void damagedFileIsToldByName();
    void damagedTableIsToldByName();
    void killedBackupAndCompactionLeaveNothingBehind();
    void emptyDataFileIsNamedBeforeAnythingIsWritten_data();
    void emptyDataFileIsNamedBeforeAnythingIsWritten();
    void missingDataFileIsAskedAboutAndNoChangesNothing_data();
    void missingDataFileIsAskedAboutAndNoChangesNothing();
    void fileSetBackBesideTheLostFilesLog_data();
    void fileSetBackBesideTheLostFilesLog();
    void missingFileAnsweredNoLeavesLiveLogsWhole_data();
    void missingFileAnsweredNoLeavesLiveLogsWhole();
    void backupNamedWhenGenelIsMissing_data();
    void backupNamedWhenGenelIsMissing();
    void dataFolderThatIsAFileIsSaidSo_data();
    void dataFolderThatIsAFileIsSaidSo();
    void unreachableDataFileIsNamed_data();
    void unreachableDataFileIsNamed();
    void readOnlyDataFileIsNamedAtStart();
    void fullDiskIsNamedAtStart();

private:
    QTemporaryDir *m_dir = nullptr;
    QString lockPath() const { return QDir(m_dir->path()).filePath(InstanceLock::lockFileName()); }
    void writeForeignLock()
    {
        QFile f(lockPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("4242\nkormelis\nAMBAR-PC\n");
    }
};

void StartupTest::init()
{
    m_dir = new QTemporaryDir;
    Database::closeAll();
    qputenv("KORMELIS_DATA_DIR", m_dir->path().toUtf8());
    Dialogs::setTestMode(true);
    Dialogs::clearTold();
}

void StartupTest::cleanup()
{
    Database::closeAll();
    qunsetenv("KORMELIS_DATA_DIR");
    delete m_dir;
    m_dir = nullptr;
}

void StartupTest::foreignLockTakenOverAfterYes()
{
    writeForeignLock();
    Dialogs::answerNext(Dialogs::Yes);
    InstanceLock lock;
    QVERIFY(Startup::openDataFolder(lock));
    QCOMPARE(Dialogs::told().size(), 1);
    QVERIFY(Dialogs::lastTold().contains("Bilgisayar: AMBAR-PC"));
    QVERIFY(QFile::exists(QDir(m_dir->path()).filePath("ENVARTA.db")));
    QFile f(lockPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readLine().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
}

void StartupTest::foreignLockKeptAfterNo()
{
    writeForeignLock();
    Dialogs::answerNext(Dialogs::No);
    InstanceLock lock;
    QVERIFY(!Startup::openDataFolder(lock));
    QCOMPARE(Dialogs::told().size(), 1);  // the question only
    QFile f(lockPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("4242\nkormelis\nAMBAR-PC\n"));
    QVERIFY(!QFile::exists(QDir(m_dir->path()).filePath("GENEL.db")));
}

void StartupTest::runningCopyIsTold()
{
    InstanceLock first;
    QVERIFY(Startup::openDataFolder(first));
    Database::closeAll();
    InstanceLock second;
    QVERIFY(!Startup::openDataFolder(second));
    QVERIFY(Dialogs::lastTold().startsWith("Kormelis bu veri klasöründe zaten çalışıyor."));
}

void StartupTest::damagedFileIsToldByName()
{
    {
        QFile f(QDir(m_dir->path()).filePath("OKUL.db"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("bozuk dosya\n").repeated(500));
    }
    InstanceLock lock;
    QVERIFY(!Startup::openDataFolder(lock));
    QVERIFY2(Dialogs::lastTold().startsWith("OKUL.db dosyası bozuk."), qPrintable(Dialogs::lastTold()));
    QVERIFY(!QFile::exists(QDir(m_dir->path()).filePath("GENEL.db")));
}

void StartupTest::damagedTableIsToldByName()
{
    // A sound file whose one table has its first page overwritten.
    {
        InstanceLock first;
        QVERIFY(Startup::openDataFolder(first));
        {
            QSqlDatabase db = Database::connection(DbFile::Envarta);
            Sql::exec(db, QStringLiteral("CREATE TABLE Deneme (Ad TEXT)"));
            Sql::exec(db, QStringLiteral("INSERT INTO Deneme VALUES ('masa')"));
        }
        Database::closeAll();
    }
    const QString path = QDir(m_dir->path()).filePath("ENVARTA.db");
    qint64 root = 0;
    qint64 pageSize = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("look"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        root = Sql::scalar(db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Deneme'")).toLongLong();
        pageSize = Sql::scalar(db, QStringLiteral("PRAGMA page_size")).toLongLong();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("look"));
    QVERIFY(root > 1 && pageSize > 0);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek((root - 1) * pageSize));
        f.write(QByteArray(int(pageSize), 'x'));
    }
    InstanceLock second;
    QVERIFY(!Startup::openDataFolder(second));
    QVERIFY2(Dialogs::lastTold().startsWith("ENVARTA.db dosyası bozuk."), qPrintable(Dialogs::lastTold()));
}

void StartupTest::killedBackupAndCompactionLeaveNothingBehind()
{
    // A first start, then a backup folder chosen and a backup and a compaction killed halfway.
    QTemporaryDir backups;
    {
        InstanceLock lock;
        QVERIFY(Startup::openDataFolder(lock));
        QVERIFY(Preferences::setText(Preferences::BackupFolder, backups.path()).ok);
        Database::closeAll();
    }
    const QDir root(backups.path());
    QVERIFY(root.mkpath("15-12-26.yeni"));
    QVERIFY(root.mkpath("14-12-26"));
    const QStringList left = {root.filePath("15-12-26.yeni/ENVARTA.db"), root.filePath("15-12-26.yeni/ENVARTA.db-journal"),
                              root.filePath("14-12-26/GENEL.db.yeni"), root.filePath("14-12-26/GENEL.db.yeni-journal"),
                              QDir(m_dir->path()).filePath("ENVARTAy.db.yeni"),
                              QDir(m_dir->path()).filePath("OKULy.db.yeni-journal")};
    for (const QString &path : left) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("yarim");
    }
    // The next start removes them.
    InstanceLock lock;
    QVERIFY(Startup::openDataFolder(lock));
    for (const QString &path : left)
        QVERIFY2(!QFile::exists(path), qPrintable(path));
    QVERIFY(!root.exists("15-12-26.yeni"));
    QVERIFY(root.exists("14-12-26"));
    QVERIFY(QFile::exists(QDir(m_dir->path()).filePath("ENVARTA.db")));
}

// A data file of zero bytes (a crash, a failed copy) is no new institution:
// the start names it, what it held and where its backups are, and writes
// nothing unless the user says yes. A folder without any file is a new one.
void StartupTest::emptyDataFileIsNamedBeforeAnythingIsWritten_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("held");
    QTest::addColumn<bool>("backupKnown");  // the backup folder is known without the file
    QTest::newRow("ENVARTA.db") << "ENVARTA.db" << "taşınır fişleri" << true;
    QTest::newRow("GENEL.db") << "GENEL.db" << "kurum bilgileri" << true;
}

void StartupTest::emptyDataFileIsNamedBeforeAnythingIsWritten()
{
    QFETCH(QString, file);
    QFETCH(QString, held);
    QFETCH(bool, backupKnown);
    QTemporaryDir backups;
    const QDir root(backups.path());
    for (const char *day : {"14-12-26", "15-12-26", "16-12-26.yeni"}) {
        QVERIFY(root.mkpath(day));
        QFile copy(root.filePath(QString(day) + "/" + file));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write("yedek");
    }
    firstStart(backups.path());
    QVERIFY(Dialogs::told().isEmpty());  // a folder without files is a new institution, said nothing
    const QString path = QDir(m_dir->path()).filePath(file);
    QVERIFY(QFile::resize(path, 0));
    const auto before = dataFiles(m_dir->path());

    QVERIFY(!startAnsweredNo());
    QCOMPARE(Dialogs::told().size(), 1);  // the question, and no second box after the no
    const QString said = Dialogs::lastTold();
    QVERIFY2(said.contains(file + " (" + held), qPrintable(said));
    QVERIFY(said.contains("0 bayt"));
    QVERIFY(said.contains("Veri klasörü: " + QDir::toNativeSeparators(m_dir->path())));
    QVERIFY(said.endsWith("(Hayır: program hiçbir dosyaya dokunmadan kapanır.)"));
    if (backupKnown)
        QVERIFY2(said.contains("Son yedek: " + QDir::toNativeSeparators(root.filePath("15-12-26/" + file))),
                 qPrintable(said));
    else
        QVERIFY(said.contains("Son yedeği, yedek aldığınız klasörde"));
    QCOMPARE(dataFiles(m_dir->path()), before);
    QCOMPARE(QFileInfo(path).size(), qint64(0));

    // Yes: the empty file becomes a new data file with its tables.
    Dialogs::clearTold();
    Dialogs::answerNext(Dialogs::Yes);
    InstanceLock lock;
    QVERIFY(Startup::openDataFolder(lock));
    QCOMPARE(Dialogs::told().size(), 1);
    QVERIFY(QFileInfo(path).size() > 0);
    const DbFile db = file == "GENEL.db" ? DbFile::Genel : DbFile::Envarta;
    const QString table = file == "GENEL.db" ? "Sabit" : "FIS";
    QCOMPARE(Sql::scalar(Database::connection(db), "SELECT count(*) FROM " + table).toInt(), 0);
}

// A data file missing beside the others (deleted, moved) is no new file: the
// start names it, what it held, its log left beside it and its backups, and a
// no leaves every byte of the folder as it was. A yes makes it new and keeps
// the log under another name, never deleting it.
void StartupTest::missingDataFileIsAskedAboutAndNoChangesNothing_data()
{
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<bool>("log");  // the first one's log of saves is left beside it
    for (const char *file : {"GENEL.db", "ENVARTA.db", "OKUL.db", "SIRKET.db"}) {
        QTest::addRow("%s missing", file) << QStringList{file} << false;
        QTest::addRow("%s missing, its log left", file) << QStringList{file} << true;
    }
    QTest::newRow("every file missing, a log left")
        << QStringList{"ENVARTA.db", "GENEL.db", "OKUL.db", "SIRKET.db"} << true;
}

void StartupTest::missingDataFileIsAskedAboutAndNoChangesNothing()
{
    QFETCH(QStringList, gone);
    QFETCH(bool, log);
    QTemporaryDir backups;
    const QDir root(backups.path());
    firstStart(backups.path());
    for (const char *day : {"14-12-26", "15-12-26"}) {
        QVERIFY(root.mkpath(day));
        for (const char *file : {"GENEL.db", "ENVARTA.db", "OKUL.db", "SIRKET.db"}) {
            QFile copy(root.filePath(QString(day) + "/" + file));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write("yedek");
        }
    }
    const QDir data(m_dir->path());
    const QString first = gone.first();
    const QByteArray saves = log ? logOfSaves(data.filePath(first)) : QByteArray();
    QVERIFY(!log || saves.size() > 4096);
    for (const QString &file : gone)
        QVERIFY(QFile::remove(data.filePath(file)));
    if (log) {
        QFile wal(data.filePath(first + "-wal"));
        QVERIFY(wal.open(QIODevice::WriteOnly));
        QCOMPARE(wal.write(saves), saves.size());
    }
    const auto before = hashes(m_dir->path());
    const auto backupsBefore = hashes(backups.path());

    // No: nothing written, nothing made, nothing deleted.
    QVERIFY(!startAnsweredNo());
    QCOMPARE(Dialogs::told().size(), 1);  // the question, and no second box after the no
    const QString said = Dialogs::lastTold();
    QVERIFY2(said.startsWith(gone.size() == 1 ? "Bir veri dosyası veri klasöründe yok:" : "Veri dosyaları veri klasöründe yok:"),
             qPrintable(said));
    for (const QString &file : gone)
        QVERIFY2(said.contains("- " + file + " ("), qPrintable(said));
    QVERIFY2(said.contains("Eksik dosya yeni ve boş olarak oluşturulsun mu?"), qPrintable(said));
    QVERIFY(said.endsWith("(Hayır: program hiçbir dosyaya dokunmadan kapanır.)"));
    QVERIFY(said.contains("Veri klasörü: " + QDir::toNativeSeparators(m_dir->path())));
    // The backups are named, GENEL.db (which keeps their folder) there or not.
    QVERIFY2(said.contains("Son yedek: " + QDir::toNativeSeparators(root.filePath("15-12-26/" + first))),
             qPrintable(said));
    const QString logLine = QString("Yanında bir kayıt günlüğü kalmış: %1-wal (%2 bayt)")
                                .arg(first, QLocale(QLocale::Turkish).toString(saves.size()));
    QCOMPARE(said.contains(logLine), log);
    QCOMPARE(said.contains("(Evet: kayıt günlüğü silinmez, veri klasöründe şu adla saklanır:\n" + first
                           + "-wal.saklandi-"),
             log);
    QCOMPARE(hashes(m_dir->path()), before);
    QCOMPARE(hashes(backups.path()), backupsBefore);

    // Yes: the missing files are made new; the log is kept, byte for byte, under the name the question gave.
    Dialogs::clearTold();
    Dialogs::answerNext(Dialogs::Yes);
    QString saidOnYes;  // the name a log is kept under is the one this question gave
    {
        InstanceLock lock;
        QVERIFY(Startup::openDataFolder(lock));
        QCOMPARE(Dialogs::told().size(), 1);
        saidOnYes = Dialogs::told().first();
        if (gone.contains("GENEL.db"))
            QCOMPARE(Sql::scalar(Database::connection(DbFile::Genel), "SELECT count(*) FROM Sabit").toInt(), 0);
        if (gone.contains("ENVARTA.db"))
            QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT count(*) FROM FIS").toInt(), 0);
        Database::closeAll();
    }
    for (const QString &file : gone)
        QVERIFY(QFileInfo(data.filePath(file)).size() > 0);
    const QStringList kept = data.entryList({first + "-wal.saklandi-*"}, QDir::Files);
    if (log) {
        QCOMPARE(kept.size(), 1);
        QVERIFY2(saidOnYes.contains(kept.first()), qPrintable(saidOnYes + "\n" + kept.first()));
        QCOMPARE(contentOf(data.filePath(kept.first())), saves);
    } else {
        QCOMPARE(kept, QStringList());
    }
    // The next start finds every file in place and asks nothing.
    Dialogs::clearTold();
    InstanceLock lock;
    QVERIFY(Startup::openDataFolder(lock));
    QCOMPARE(Dialogs::told(), QStringList());
}

// The restore path as the officer walks it: saves made and the program
// killed, ENVARTA.db gone while its log stays, the start answered no, then
// either a copy from the latest backup put in (a new file) or the lost file
// itself moved back. The copy opens with exactly the backup's content, the log
// kept byte for byte under the name the question gave; the file moved back
// opens with the saves its log held.
void StartupTest::fileSetBackBesideTheLostFilesLog_data()
{
    QTest::addColumn<bool>("fromBackup");  // else the lost file itself, moved back
    QTest::newRow("a copy from the backup") << true;
    QTest::newRow("the lost file moved back") << false;
}

void StartupTest::fileSetBackBesideTheLostFilesLog()
{
    QFETCH(bool, fromBackup);
    QTemporaryDir backups;
    QTemporaryDir away;  // on the same disk: a move keeps the file what it is
    firstStart(backups.path());
    const QDir data(m_dir->path());
    const QString path = data.filePath("ENVARTA.db");
    {
        InstanceLock lock;
        QVERIFY(Startup::openDataFolder(lock));
        QVERIFY(saveVoucher(1, "ÇELİK DOLAP"));
        QVERIFY(DataSafety::backup(backups.path(), QDate(2026, 12, 17)).done());
        Database::closeAll();
    }
    const QString backupCopy = QDir(backups.path()).filePath("17-12-26/ENVARTA.db");
    const QStringList backupRows = rowsOf(backupCopy);
    QVERIFY(backupRows.join('\n').contains("ÇELİK DOLAP"));

    QVERIFY(killedAfterSaves(m_dir->path(), 2));
    const QByteArray log = contentOf(path + "-wal");
    QVERIFY(log.size() > 4096);
    if (fromBackup)
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(QFile::rename(path, QDir(away.path()).filePath("ENVARTA.db")));

    // The start names the missing file with its log; no leaves everything.
    QVERIFY(!startAnsweredNo());
    QVERIFY2(Dialogs::lastTold().contains("Son yedek: " + QDir::toNativeSeparators(backupCopy)),
             qPrintable(Dialogs::lastTold()));
    QCOMPARE(contentOf(path + "-wal"), log);

    if (fromBackup)
        QVERIFY(QFile::copy(backupCopy, path));
    else
        QVERIFY(QFile::rename(QDir(away.path()).filePath("ENVARTA.db"), path));
    Dialogs::clearTold();
    if (!fromBackup) {
        // The very file with its own log: no question, its saves are there.
        InstanceLock lock;
        QVERIFY(Startup::openDataFolder(lock));
        QCOMPARE(Dialogs::told(), QStringList());
        const QSqlDatabase db = Database::connection(DbFile::Envarta);
        QCOMPARE(Sql::scalar(db, "SELECT count(*) FROM FIS WHERE Ozellik = ?", {"ÇALIŞMA MASASI 2"}).toInt(), 1);
        QCOMPARE(Sql::scalar(db, "SELECT count(*) FROM FIS WHERE Ozellik = ?", {"ÇELİK DOLAP"}).toInt(), 1);
        QCOMPARE(Sql::scalar(db, "PRAGMA integrity_check").toString(), QString("ok"));
        return;
    }

    // The copy beside the lost file's log: said before the engine touches
    // either; no leaves every byte as it was.
    const auto before = hashes(m_dir->path());
    QVERIFY(!startAnsweredNo());
    QCOMPARE(Dialogs::told().size(), 1);
    const QString said = Dialogs::lastTold();
    QVERIFY2(said.startsWith("Bir veri dosyasının yanındaki kayıt günlüğü o dosyanın değil:\n- ENVARTA.db ("),
             qPrintable(said));
    QVERIFY2(said.contains("Yanındaki günlük: ENVARTA.db-wal (" + QLocale(QLocale::Turkish).toString(log.size())),
             qPrintable(said));
    QVERIFY(said.endsWith("(Hayır: program hiçbir dosyaya dokunmadan kapanır.)"));
    QCOMPARE(hashes(m_dir->path()), before);

    // Yes: the copy opens with exactly the backup's content, the log kept.
    Dialogs::clearTold();
    Dialogs::answerNext(Dialogs::Yes);
    {
        InstanceLock lock;
        QVERIFY(Startup::openDataFolder(lock));
        QCOMPARE(Dialogs::told().size(), 1);
        const QSqlDatabase db = Database::connection(DbFile::Envarta);
        QCOMPARE(Sql::scalar(db, "PRAGMA integrity_check").toString(), QString("ok"));
        QCOMPARE(Sql::scalar(db, "SELECT count(*) FROM FIS WHERE Ozellik = ?", {"ÇALIŞMA MASASI 2"}).toInt(), 0);
        Database::closeAll();
    }
    QCOMPARE(rowsOf(path), backupRows);
    const QStringList kept = data.entryList({"ENVARTA.db-wal.saklandi-*"}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QVERIFY2(Dialogs::told().first().contains("şu adla saklanır:\n" + kept.first()), qPrintable(Dialogs::told().first()));
    QCOMPARE(contentOf(data.filePath(kept.first())), log);
    // The next start asks nothing.
    Dialogs::clearTold();
    InstanceLock lock;
    QVERIFY(Startup::openDataFolder(lock));
    QCOMPARE(Dialogs::told(), QStringList());
}

// A missing file is asked about while the other files hold live logs of a
// killed program: the answer no leaves every file of the data and backup
// folders as it was, logs and shared indexes included (nothing applied,
// nothing carried over, nothing made or removed).
void StartupTest::missingFileAnsweredNoLeavesLiveLogsWhole_data()
{
    QTest::addColumn<QString>("gone");
    for (const char *file : {"GENEL.db", "ENVARTA.db", "OKUL.db", "SIRKET.db"})
        QTest::newRow(file) << QString(file);
}

void StartupTest::missingFileAnsweredNoLeavesLiveLogsWhole()
{
    QFETCH(QString, gone);
    QTemporaryDir backups;
    firstStart(backups.path());
    {
        InstanceLock lock;
        QVERIFY(Startup::openDataFolder(lock));
        QVERIFY(saveIntoEveryFile(1));
        QVERIFY(DataSafety::backup(backups.path(), QDate(2026, 12, 17)).done());
        Database::closeAll();
    }
    QVERIFY(killedAfterSaves(m_dir->path(), 2));
    const QDir data(m_dir->path());
    for (const char *file : {"GENEL.db", "ENVARTA.db", "OKUL.db", "SIRKET.db"}) {
        QVERIFY2(QFileInfo(data.filePath(QString(file) + "-wal")).size() > 32, file);
        QVERIFY2(QFileInfo::exists(data.filePath(QString(file) + "-shm")), file);
    }
    QVERIFY(QFile::remove(data.filePath(gone)));
    const auto before = hashes(m_dir->path());
    const auto backupsBefore = hashes(backups.path());

    QVERIFY(!startAnsweredNo());
    QCOMPARE(Dialogs::told().size(), 1);
    QVERIFY2(Dialogs::lastTold().contains("- " + gone + " ("), qPrintable(Dialogs::lastTold()));
    QCOMPARE(hashes(m_dir->path()), before);
    QCOMPARE(hashes(backups.path()), backupsBefore);
}

// With GENEL.db, which keeps the backup folder, missing, the question still
// names the latest backup: of the folder the user chose (left beside the data
// files at the backup, or at a start) or of the default one.
void StartupTest::backupNamedWhenGenelIsMissing_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("chosen, left at the backup") << "backup";
    QTest::newRow("chosen, left at a start") << "start";
    QTest::newRow("the default folder") << "default";
}

void StartupTest::backupNamedWhenGenelIsMissing()
{
    QFETCH(QString, where);
    QTemporaryDir home;
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    QTemporaryDir chosen;
    const QString root = where == "default" ? Preferences::defaultBackupFolder() : chosen.path();
    firstStart(where == "default" ? QString() : root);
    const QDir data(m_dir->path());
    const QString note = data.filePath("kormelis-yedekleme-yeri.txt");
    QCOMPARE(QFileInfo::exists(note), where != "default");
    if (where == "start") {
        // A folder chosen before the program left it beside the files: the next start does.
        QVERIFY(QFile::remove(note));
        InstanceLock lock;
        QVERIFY(Startup::openDataFolder(lock));
        Database::closeAll();
        QVERIFY(QFileInfo::exists(note));
    }
    for (const char *day : {"14-12-26", "16-12-26", "17-12-26.yeni"}) {
        QVERIFY(QDir(root).mkpath(day));
        QFile copy(QDir(root).filePath(QString(day) + "/GENEL.db"));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write("yedek");
    }
    QVERIFY(QFile::remove(data.filePath("GENEL.db")));

    QVERIFY(!startAnsweredNo());
    qputenv("HOME", realHome);
    const QString said = Dialogs::lastTold();
    QVERIFY2(said.contains("- GENEL.db ("), qPrintable(said));
    QVERIFY2(said.contains("Son yedek: " + QDir::toNativeSeparators(QDir(root).filePath("16-12-26/GENEL.db"))),
             qPrintable(said));
}

// A data folder path that is a file, or that has a file on its way, is said
// as it is, not as a folder that could not be made for want of rights.
void StartupTest::dataFolderThatIsAFileIsSaidSo_data()
{
    QTest::addColumn<QString>("below");  // the data folder's path under the file
    QTest::addColumn<QString>("says");
    QTest::newRow("the folder is a file") << "" << "Veri klasörünün yerinde bir dosya var";
    QTest::newRow("a file on its path") << "/Kormelis/veri" << "yolundaki bir klasörün yerinde bir dosya var";
}

void StartupTest::dataFolderThatIsAFileIsSaidSo()
{
    QFETCH(QString, below);
    QFETCH(QString, says);
    const QString file = QDir(m_dir->path()).filePath("veri");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not");
    }
    qputenv("KORMELIS_DATA_DIR", (file + below).toUtf8());
    const auto before = hashes(m_dir->path());
    InstanceLock lock;
    QVERIFY(!Startup::openDataFolder(lock));
    QCOMPARE(Dialogs::told().size(), 1);
    const QString said = Dialogs::lastTold();
    QVERIFY2(said.contains(says), qPrintable(said));
    QVERIFY2(!said.contains("Klasör oluşturulamadı") && !said.contains("yazma izninizi"), qPrintable(said));
    QVERIFY2(said.contains(QDir::toNativeSeparators(file)), qPrintable(said));
    QCOMPARE(hashes(m_dir->path()), before);
    qputenv("KORMELIS_DATA_DIR", m_dir->path().toUtf8());
}

// A data file the start cannot reach is named, and no file is made or written.
void StartupTest::unreachableDataFileIsNamed_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a link to a disk not there") << "link" << "bağlantı ve o yerde dosya yok";
    QTest::newRow("a folder in its place") << "folder" << "bir klasör ya da aygıt var";
}

void StartupTest::unreachableDataFileIsNamed()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);
    firstStart();
    const QString path = QDir(m_dir->path()).filePath("ENVARTA.db");
    QVERIFY(QFile::remove(path));
    const QString target = "/kormelis-ag-diski-yok/ENVARTA.db";
    if (how == "link")
        QVERIFY(QFile::link(target, path));
    else
        QVERIFY(QDir().mkpath(path));
    const auto before = dataFiles(m_dir->path());

    InstanceLock lock;
    QVERIFY(!Startup::openDataFolder(lock));
    const QString said = Dialogs::lastTold();
    QVERIFY2(said.startsWith("ENVARTA.db dosyası açılamadı."), qPrintable(said));
    QVERIFY2(said.contains("Neden: ") && said.contains(reason), qPrintable(said));
    QVERIFY(said.contains("Dosya: " + QDir::toNativeSeparators(path)));
    QCOMPARE(dataFiles(m_dir->path()), before);
    QVERIFY(!QFileInfo::exists(target));
}

// A data file that cannot be written is said at start, not first at a save.
// Root writes every file whatever its rights: there the file is mounted read-only.
void StartupTest::readOnlyDataFileIsNamedAtStart()
{
    firstStart();
    const QString path = QDir(m_dir->path()).filePath("ENVARTA.db");
    std::unique_ptr<Mount> readOnly;
    if (geteuid() == 0) {
        readOnly = std::make_unique<Mount>(path, QStringList{"--bind", path, path},
                                           QStringList{"-o", "remount,bind,ro", path});
        if (!readOnly->made)
            QSKIP("as root a file is made read-only by a read-only mount, and mounting is not allowed here");
    } else {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    const auto before = dataFiles(m_dir->path());

    InstanceLock lock;
    QVERIFY(!Startup::openDataFolder(lock));
    const QString said = Dialogs::lastTold();
    QVERIFY2(said.startsWith("ENVARTA.db dosyasına yazılamıyor: dosya ya da veri klasörü salt okunur"),
             qPrintable(said));
    QVERIFY(said.contains("hiçbir dosya değiştirilmedi"));
    QVERIFY(said.contains("Dosya: " + QDir::toNativeSeparators(path)));
    QCOMPARE(dataFiles(m_dir->path()), before);
    if (!readOnly)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// A start on a disk without room says so in Turkish, not as the engine's
// "disk I/O error", and leaves the data files as they were.
void StartupTest::fullDiskIsNamedAtStart()
{
    QTemporaryDir mountPoint;
    Mount disk(mountPoint.path(), {"-t", "tmpfs", "-o", "size=4m", "tmpfs", mountPoint.path()});
    if (!disk.made)
        QSKIP("a small disk is a tmpfs mounted for the test, and mounting is not allowed here");
    qputenv("KORMELIS_DATA_DIR", mountPoint.path().toUtf8());
    firstStart();
    // Filled up to the last pages: room for the lock file, none for the files' shared index.
    {
        QFile filler(QDir(mountPoint.path()).filePath("dolgu"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(64 * 1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        QVERIFY(filler.resize(filler.size() - 3 * 4096));
    }
    const auto before = dataFiles(mountPoint.path());

    {
        InstanceLock lock;
        QVERIFY(!Startup::openDataFolder(lock));
        Database::closeAll();
    }
    const QString said = Dialogs::lastTold();
    QVERIFY2(said.startsWith("Diskte yer kalmadığı için GENEL.db dosyası açılamadı."), qPrintable(said));
    QVERIFY(said.contains("Veri klasörü: " + QDir::toNativeSeparators(mountPoint.path())));
    QVERIFY(!said.startsWith("GENEL.db dosyası okunurken ya da yazılırken disk hatası"));
    QCOMPARE(dataFiles(mountPoint.path()), before);
    qputenv("KORMELIS_DATA_DIR", m_dir->path().toUtf8());
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("KORMELIS_TEST_SAVE_AND_WAIT")) {
        QCoreApplication app(argc, argv);
        if (!Database::initialize().ok || !saveIntoEveryFile(qEnvironmentVariableIntValue("KORMELIS_TEST_SAVE_AND_WAIT")))
            return 2;
        fputs("kaydedildi\n", stdout);
        fflush(stdout);
        QThread::sleep(600);  // killed long before
        return 3;
    }
    QApplication app(argc, argv);
    StartupTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
