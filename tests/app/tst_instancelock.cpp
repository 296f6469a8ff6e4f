// The data folder's lock held by a real second process (this test program run
// again with --hold), while the held folder is copied whole, reached through a
// link or renamed, and a program starts on it.
#include "TestSupport.h"

#include "app/Startup.h"
#include "data/Database.h"
#include "data/InstanceLock.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

const char *HoldArgument = "--hold";

// The second process: takes the folder KORMELIS_DATA_DIR names and holds it
// until its input ends. "older" leaves in the lock only what locks said
// before they named their folder. It says "taken" once the lock is there.
int holdTheFolder(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    InstanceLock lock;
    const InstanceLock::Outcome taken = lock.acquire();
    if (!taken.taken()) {
        std::fprintf(stdout, "refused: %s\n", qPrintable(taken.message));
        return 2;
    }
    if (qstrcmp(argv[2], "older") == 0) {
        QFile f(QDir(qEnvironmentVariable("KORMELIS_DATA_DIR")).filePath(InstanceLock::lockFileName()));
        if (!f.open(QIODevice::ReadWrite))
            return 3;
        QByteArray kept;
        for (const QByteArray &line : f.readAll().split('\n'))
            if (!line.isEmpty() && !line.startsWith("klasor"))
                kept += line + '\n';
        // Written into the same file, which this process keeps locked.
        if (!f.resize(0) || f.write(kept) != kept.size())
            return 3;
    }
    std::fprintf(stdout, "taken\n");
    std::fflush(stdout);
    QFile in;
    if (in.open(stdin, QIODevice::ReadOnly))
        in.readAll();  // until the test closes its end
    return 0;
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QStringList names = QDir(from).entryList(QDir::Files | QDir::Hidden);
    return std::all_of(names.begin(), names.end(), [&](const QString &n) {
        return QFile::copy(QDir(from).filePath(n), QDir(to).filePath(n));
    });
}

} // namespace

class InstanceLockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void startBesideAHeldFolder_data();
    void startBesideAHeldFolder();

private:
    QTemporaryDir *m_root = nullptr;
    QProcess *m_holder = nullptr;
    bool hold(const QString &folder, const QString &how);
    void endHolder();
};

void InstanceLockTest::init()
{
    m_root = new QTemporaryDir;
    Database::closeAll();
    Dialogs::setTestMode(true);
    Dialogs::clearTold();
}

void InstanceLockTest::cleanup()
{
    endHolder();
    Database::closeAll();
    qunsetenv("KORMELIS_DATA_DIR");
    delete m_root;
    m_root = nullptr;
}

bool InstanceLockTest::hold(const QString &folder, const QString &how)
{
    m_holder = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORMELIS_DATA_DIR"), folder);
    m_holder->setProcessEnvironment(env);
    m_holder->start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(HoldArgument), how});
    if (!m_holder->waitForStarted() || !m_holder->waitForReadyRead(10000))
        return false;
    const QByteArray said = m_holder->readAllStandardOutput();
    if (said != "taken\n")
        qWarning("%s", said.constData());
    return said == "taken\n";
}

void InstanceLockTest::endHolder()
{
    if (!m_holder)
        return;
    m_holder->closeWriteChannel();
    if (!m_holder->waitForFinished(10000))
        m_holder->kill();
    m_holder->waitForFinished();
    delete m_holder;
    m_holder = nullptr;
}

void InstanceLockTest::startBesideAHeldFolder_data()
{
    QTest::addColumn<QString>("holder");   // live, older (a lock without its folder), dead (killed)
    QTest::addColumn<QString>("startOn");  // A, copy (of all of A), link (to A), renamed (A, while held)
    QTest::addColumn<int>("answer");       // to the question, if one comes
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("told");     // how the one message begins; empty: none
    const QString copied = "Bu veri klasöründeki kilit başka bir klasör için alınmış:";
    const QString running = "Kormelis bu veri klasöründe zaten çalışıyor.";
    QTest::newRow("copy of a running folder, Evet")
        << "live" << "copy" << int(Dialogs::Yes) << true << copied;
    QTest::newRow("copy of a running folder, Hayır") << "live" << "copy" << int(Dialogs::No) << false << copied;
    QTest::newRow("the running folder") << "live" << "A" << -1 << false << running;
    QTest::newRow("the running folder through a link") << "live" << "link" << -1 << false << running;
    QTest::newRow("the running folder renamed") << "live" << "renamed" << -1 << false << running;
    QTest::newRow("an older lock, the running folder") << "older" << "A" << -1 << false << running;
    QTest::newRow("an older lock, copied") << "older" << "copy" << -1 << false << running;
    QTest::newRow("a killed program's lock") << "dead" << "A" << -1 << true << "";
    QTest::newRow("a killed program's lock, copied") << "dead" << "copy" << -1 << true << "";
    QTest::newRow("a killed program's lock, renamed") << "dead" << "renamed" << -1 << true << "";
}

void InstanceLockTest::startBesideAHeldFolder()
{
    QFETCH(QString, holder);
    QFETCH(QString, startOn);
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(QString, told);

    // Folder A with data, then held by the second process.
    const QString a = QDir(m_root->path()).filePath("ambar");
    qputenv("KORMELIS_DATA_DIR", a.toUtf8());
    {
        InstanceLock first;
        QVERIFY(Startup::openDataFolder(first));
        Database::closeAll();
    }
    QVERIFY(hold(a, holder == "older" ? "older" : "live"));
    const QByteArray held = contentOf(QDir(a).filePath(InstanceLock::lockFileName()));
    QVERIFY(held.startsWith(QByteArray::number(m_holder->processId()) + '\n'));
    QCOMPARE(held.contains("klasor=" + QFileInfo(a).canonicalFilePath().toUtf8() + '\n'), holder != "older");

    QString folder = a;
    if (startOn == "copy") {
        folder = QDir(m_root->path()).filePath("ambar-kopya");
        QVERIFY(copyFolder(a, folder));
    } else if (startOn == "link") {
        folder = QDir(m_root->path()).filePath("ambar-baglanti");
        QVERIFY(QFile::link(a, folder));
    } else if (startOn == "renamed") {
        folder = QDir(m_root->path()).filePath("ambar-yeni-ad");
        QVERIFY(QDir().rename(a, folder));
    }
    if (holder == "dead") {
        m_holder->kill();
        QVERIFY(m_holder->waitForFinished());
    }

    const QString lock = QDir(folder).filePath(InstanceLock::lockFileName());
    const QMap<QString, QByteArray> before = filesUnder(folder);
    qputenv("KORMELIS_DATA_DIR", folder.toUtf8());
    if (answer >= 0)
        Dialogs::answerNext(Dialogs::Answer(answer));
    {
        InstanceLock second;
        QCOMPARE(Startup::openDataFolder(second), opened);
        Database::closeAll();
        if (opened) {
            // The folder is this program's now, its lock naming it.
            const QByteArray now = contentOf(lock);
            QVERIFY(now.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
            QVERIFY(now.contains("klasor=" + QFileInfo(folder).canonicalFilePath().toUtf8() + '\n'));
        }
    }

    if (told.isEmpty()) {
        QCOMPARE(Dialogs::told(), QStringList());
    } else {
        QCOMPARE(Dialogs::told().size(), 1);
        QVERIFY2(Dialogs::lastTold().startsWith(told), qPrintable(Dialogs::lastTold()));
    }
    if (told.startsWith("Bu veri klasöründeki kilit")) {
        // The question names both folders and this computer.
        QVERIFY(Dialogs::lastTold().contains(QDir::toNativeSeparators(folder) + '\n'));
        QVERIFY(Dialogs::lastTold().contains("Kilidin alındığı klasör: "
                                             + QDir::toNativeSeparators(QFileInfo(a).canonicalFilePath()) + '\n'));
        QVERIFY(Dialogs::lastTold().contains("(bu bilgisayar)"));
        QVERIFY(Dialogs::lastTold().endsWith("Veri klasörü devralınsın mı?"));
    }
    // Refused or answered no: nothing in the folder changed, its lock included.
    if (!opened)
        QCOMPARE(filesUnder(folder), before);
    // The running program keeps its own folder and lock.
    if (holder != "dead" && startOn == "copy") {
        QCOMPARE(m_holder->state(), QProcess::Running);
        QCOMPARE(contentOf(QDir(a).filePath(InstanceLock::lockFileName())), held);
    }
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], HoldArgument) == 0)
        return holdTheFolder(argc, argv);
    QApplication app(argc, argv);
    InstanceLockTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instancelock.moc"
