#include "app/Startup.h"

#include "common/Dialogs.h"
#include "data/Database.h"
#include "data/InstanceLock.h"
#include "data/Preferences.h"
#include "data/Sql.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QtTest>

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
        QVERIFY(Preferences::setText(Preferences::BackupFolder, backups.path()));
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

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
