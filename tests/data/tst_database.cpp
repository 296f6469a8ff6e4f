/*
 * Exercises connections, SQL helpers, the instance lock and preferences on real SQLite files. Each
 * test but the last works in a TestDataFolder made at its start and reaches a file through
 * Database::connection with a DbFile value. Sql::exec and Sql::scalar report a failing statement
 * by an exception, which Sql::transaction, Sql::attempt and Sql::read turn into a result with a
 * flag and a text. Tests therefore look at the flag, at the text, and then at what the file really
 * holds.
 */
#include "TestSupport.h"

#include "data/DataFolder.h"
#include "data/Database.h"
#include "data/InstanceLock.h"
#include "data/Preferences.h"
#include "data/Sql.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class DatabaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createsEveryFileInTheDataFolder();
    void connectionSettings();
    void turkishUpperAndCollation();
    void likePatternsMatchLiterally_data();
    void likePatternsMatchLiterally();
    void failedTransactionLeavesNothing();
    void readsAndWritesSayWhyTheyFailed();
    void secondCopyIsRefused();
    void statisticsKeptAtClose();
    void preferencesFallBackAndSayWhy();
    void dataFolderThatCannotBeMadeIsSaid();
};

void DatabaseTest::createsEveryFileInTheDataFolder()
{
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    for (const char *name : {"GENEL.db", "ENVARTA.db", "OKUL.db", "SIRKET.db"})
        QVERIFY2(QFile::exists(folder.path() + "/" + name), name);
    QCOMPARE(DataFolder::path(), folder.path());
}

void DatabaseTest::connectionSettings()
{
    TestDataFolder folder;
    QSqlDatabase db = Database::connection(DbFile::Genel);
    QCOMPARE(Sql::scalar(db, "PRAGMA journal_mode").toString(), QString("wal"));
    // For SQLite 2 means FULL, and the negative cache size below is in KiB, so 65536 KiB or 64
    // MiB. These two and foreign_keys belong to the connection, not to the file, so each new
    // connection has to set them again; WAL mode is kept in the file.
    QCOMPARE(Sql::scalar(db, "PRAGMA synchronous").toInt(), 2);
    QCOMPARE(Sql::scalar(db, "PRAGMA foreign_keys").toInt(), 1);
    QCOMPARE(Sql::scalar(db, "PRAGMA cache_size").toInt(), -65536);
    // A file nobody has stamped answers 0, so 1 or more shows that the schema was written.
    QVERIFY(Sql::scalar(db, "PRAGMA user_version").toInt() >= 1);
}

void DatabaseTest::turkishUpperAndCollation()
{
    TestDataFolder folder;
    QSqlDatabase db = Database::connection(DbFile::Genel);
    // SQLite's built-in upper() changes ASCII letters only and would turn i into I; here i must
    // give İ and ı must give I.
    QCOMPARE(Sql::scalar(db, "SELECT trupper(?)", {QString("şeker ıi çay")}).toString(),
             QString("ŞEKER Iİ ÇAY"));
    QVERIFY(Sql::scalar(db, "SELECT trupper(NULL)").isNull());
    // A TEMP table belongs to the connection and goes with it, so the data file gets no extra
    // table.
    Sql::exec(db, "CREATE TEMP TABLE t(n TEXT)");
    for (const char *n : {"Çay", "Dolap", "Cetvel", "ıspanak", "İnce"})
        Sql::exec(db, "INSERT INTO t VALUES(?)", {QString::fromUtf8(n)});
    // By plain byte order the result would be Cetvel, Dolap, Çay, İnce, ıspanak, so the collation
    // alone can give the order expected below.
    QSqlQuery q = Sql::exec(db, "SELECT n FROM t ORDER BY n COLLATE TR");
    QStringList order;
    while (q.next())
        order << q.value(0).toString();
    QCOMPARE(order, (QStringList{"Cetvel", "Çay", "Dolap", "ıspanak", "İnce"}));
}

void DatabaseTest::likePatternsMatchLiterally_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("matches");
    QTest::newRow("plain prefix") << "KAL" << 2;
    // Taken as a wildcard, % would match all six rows; as a plain character it starts only "%50
    // İNDİRİM".
    QTest::newRow("percent is literal") << "%" << 1;
    // As a wildcard the underscore would stand for any letter and find KALEM, KALIP and KA_LEM, so
    // 3 instead of 1.
    QTest::newRow("underscore is literal") << "KA_" << 1;
    QTest::newRow("quote is harmless") << "O'" << 1;
    QTest::newRow("turkish case blind") << "şeker" << 1;
}

void DatabaseTest::likePatternsMatchLiterally()
{
    QFETCH(QString, typed);
    QFETCH(int, matches);
    TestDataFolder folder;
    QSqlDatabase db = Database::connection(DbFile::Genel);
    Sql::exec(db, "CREATE TEMP TABLE t(n TEXT)");
    for (const char *n : {"KALEM", "KALIP", "KA_LEM", "%50 İNDİRİM", "O'NEIL", "ŞEKER"})
        Sql::exec(db, "INSERT INTO t VALUES(?)", {QString::fromUtf8(n)});
    // LIKE has no escape character unless ESCAPE names one, so the marks likePrefix puts before %
    // and _ work only with this clause. Both sides go through trupper, which lets "şeker" find
    // "ŞEKER".
    const int count = Sql::scalar(db, "SELECT count(*) FROM t WHERE trupper(n) LIKE trupper(?) ESCAPE '\\'",
                                  {Sql::likePrefix(typed)})
                          .toInt();
    QCOMPARE(count, matches);
}

void DatabaseTest::failedTransactionLeavesNothing()
{
    TestDataFolder folder;
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    Sql::exec(db, "CREATE TABLE t(n INTEGER)");
    Sql::exec(db, "INSERT INTO t VALUES(1)");
    // The third statement fails after two have succeeded, so both the DELETE and the INSERT of 2
    // have to be undone.
    const Sql::Result r = Sql::transaction(db, [&] {
        Sql::exec(db, "DELETE FROM t");
        Sql::exec(db, "INSERT INTO t VALUES(2)");
        Sql::exec(db, "INSERT INTO no_such_table VALUES(3)");
    });
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(Sql::scalar(db, "SELECT group_concat(n) FROM t").toString(), QString("1"));
}

// A statement's failure comes back as a result naming the file, with the value
// left default-made; any other exception is not taken for a data failure.
void DatabaseTest::readsAndWritesSayWhyTheyFailed()
{
    TestDataFolder folder;
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    Sql::exec(db, "CREATE TABLE t(n INTEGER)");
    Sql::exec(db, "INSERT INTO t VALUES(7)");

    const Sql::Value<int> read = Sql::read([&] { return Sql::scalar(db, "SELECT n FROM t").toInt(); });
    QVERIFY(read.ok);
    QCOMPARE(*read, 7);

    // The list already holds a name when the statement fails. An empty value afterwards shows that
    // nothing from the interrupted function gets out.
    const Sql::Value<QStringList> failed = Sql::read([&] {
        QStringList names{"önceki"};
        Sql::exec(db, "SELECT ad FROM no_such_table");
        return names;
    });
    QVERIFY(!failed);
    QVERIFY(failed.value.isEmpty());
    QVERIFY2(failed.error.contains("ENVARTA"), qPrintable(failed.error));

    // The two attempts are checked together at the end: n is 8, so the first write stayed and the
    // refused one changed nothing.
    const Sql::Result wrote = Sql::attempt([&] {
        Sql::exec(db, "UPDATE t SET n = 8");
        return Sql::Result::success();
    });
    QVERIFY(wrote.ok);
    const Sql::Result refused = Sql::attempt([&] {
        Sql::exec(db, "UPDATE no_such_table SET n = 9");
        return Sql::Result::success();
    });
    QVERIFY(!refused.ok);
    QVERIFY2(refused.error.contains("ENVARTA"), qPrintable(refused.error));
    QCOMPARE(Sql::scalar(db, "SELECT n FROM t").toInt(), 8);

    QVERIFY_THROWS_EXCEPTION(std::logic_error, Sql::read([]() -> int { throw std::logic_error("not the data"); }));
}

void DatabaseTest::secondCopyIsRefused()
{
    TestDataFolder folder;
    // This object must outlive the second attempt, since the lock is held only as long as its
    // owner keeps it.
    InstanceLock first;
    QVERIFY(first.acquire().taken());
    // A second process is simulated by a lock file held elsewhere: QLockFile refuses
    // a second lock on the same path from another QLockFile object in this process too.
    InstanceLock second;
    const InstanceLock::Outcome refused = second.acquire();
    QVERIFY(refused.state == InstanceLock::State::RunningHere);
    QVERIFY(refused.message.contains("zaten çalışıyor"));
}

// A user's file gets the statistics the query planner chooses its indexes by:
// at close, tables never analysed are, and an index added later is too.
void DatabaseTest::statisticsKeptAtClose()
{
    TestDataFolder folder;
    // Asks for the connection at each call, so after closeAll it opens the file anew and reads
    // what was really stored. An index without statistics gives an empty text.
    auto statsOf = [](const QString &index) {
        return Sql::scalar(Database::connection(DbFile::Envarta),
                           "SELECT stat FROM sqlite_stat1 WHERE idx = ?", {index})
            .toString();
    };
    {
        QSqlDatabase db = Database::connection(DbFile::Envarta);
        Sql::transaction(db, [&] {
            for (int i = 0; i < 300; ++i)
                Sql::exec(db, "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, HesapKod) VALUES (?, 'G', ?, 1, ?)",
                          {i, QString("2024-01-01"), QString("253 01 01 00%1").arg(i % 3)});
        });
        // SQLite makes sqlite_stat1 at the first ANALYZE, so a count of 0 shows that nothing has
        // been analysed before the close.
        QCOMPARE(Sql::scalar(db, "SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'").toInt(), 0);
    }
    Database::closeAll();
    // The stat text begins with the number of rows in the index, here the 300 inserted above.
    QCOMPARE(statsOf("FIS_Malzeme").section(' ', 0, 0).toInt(), 300);
    QVERIFY(!statsOf("FIS_Anahtar").isEmpty());

    Sql::exec(Database::connection(DbFile::Envarta), "CREATE INDEX FIS_Deneme ON FIS (Satir)");
    QVERIFY(statsOf("FIS_Deneme").isEmpty());
    Database::closeAll();
    QCOMPARE(statsOf("FIS_Deneme").section(' ', 0, 0).toInt(), 300);
}

// A kept choice that cannot be read gives its fallback; one that cannot be
// kept says why instead of passing for kept.
void DatabaseTest::preferencesFallBackAndSayWhy()
{
    TestDataFolder folder;
    QVERIFY(Preferences::setText(Preferences::BackupFolder, "/yedek").ok);
    QCOMPARE(Preferences::text(Preferences::BackupFolder, "yok"), QString("/yedek"));
    // Without its table both reading and writing fail: the read hides that behind the fallback,
    // the write has to report it.
    Sql::exec(Database::connection(DbFile::Genel), "DROP TABLE Ayar");
    QCOMPARE(Preferences::text(Preferences::BackupFolder, "yok"), QString("yok"));
    const Sql::Result kept = Preferences::setText(Preferences::BackupFolder, "/başka");
    QVERIFY(!kept.ok);
    QVERIFY2(kept.error.contains("Ayar"), qPrintable(kept.error));
}

void DatabaseTest::dataFolderThatCannotBeMadeIsSaid()
{
    QTemporaryDir dir;
    // A plain file stands where the parent folder would have to be, so the folder cannot be made
    // by any user, root included.
    const QString file = dir.filePath("dosya");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Database::closeAll();
    qputenv("KORMELIS_DATA_DIR", (file + "/veri").toUtf8());
    const Sql::Result made = DataFolder::ensureExists();
    // Cleared before the checks, because a failing check returns from the function at once and
    // would leave the variable set for later tests.
    qunsetenv("KORMELIS_DATA_DIR");
    QVERIFY(!made.ok);
    QVERIFY2(made.error.startsWith("Veri klasörü oluşturulamadı: "), qPrintable(made.error));
}

QTEST_MAIN(DatabaseTest)
#include "tst_database.moc"
