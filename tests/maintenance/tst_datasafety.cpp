#include "TestSupport.h"

#include "data/DataFolder.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "maintenance/DataSafety.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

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

} // namespace

class DataSafetyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dayFolderName() { QCOMPARE(DataSafety::dayFolderName(QDate(2026, 12, 15)), QStringLiteral("15-12-26")); }
    void backupWhileAnotherConnectionWrites();
    void failedCopyKeepsEarlierBackup();
    void backupRootRules();
    void compactionKeepsDataAndLeavesSafetyCopy();
    void noCompactionWithoutSafetyCopy();
};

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

        const QVector<DataSafety::FileResult> results = DataSafety::backup(target.path(), QDate(2026, 12, 15));
        QCOMPARE(results.size(), 4);
        for (const auto &r : results)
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

void DataSafetyTest::failedCopyKeepsEarlierBackup()
{
    TestDataFolder folder;
    addLines(5);
    QTemporaryDir target;
    const QDate day(2026, 12, 15);
    QVERIFY(DataSafety::backup(target.path(), day).at(0).ok);
    const QString copy = QDir(target.path()).filePath("15-12-26/ENVARTA.db");
    const QByteArray first = bytes(copy);
    QVERIFY(!first.isEmpty());

    // The second copy of the day cannot be written: the earlier one stays, the others are renewed.
    addLines(5, 100);
    QVERIFY(QDir().mkpath(copy + ".yeni"));
    const auto results = DataSafety::backup(target.path(), day);
    QCOMPARE(results.at(0).file, DbFile::Envarta);
    QVERIFY(!results.at(0).ok);
    QVERIFY(!results.at(0).error.isEmpty());
    QVERIFY(results.at(1).ok);
    QCOMPARE(bytes(copy), first);
    QCOMPARE(inspect(copy).first, 5);

    // A target that is a file, not a folder: every file fails and says where.
    QFile blocker(QDir(target.path()).filePath("dosya"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto blocked = DataSafety::backup(blocker.fileName(), day);
    for (const auto &r : blocked) {
        QVERIFY(!r.ok);
        QVERIFY(r.error.contains("Klasör açılamadı"));
    }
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

QTEST_MAIN(DataSafetyTest)
#include "tst_datasafety.moc"
