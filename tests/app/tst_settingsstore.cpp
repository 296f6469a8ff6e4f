/*
 * Exercises the settings row from typed text through SettingsStore into the Sabit table, and on
 * into RunState. One path turns a map of typed strings into a SabitRow with fromTyped, saves it
 * and loads it back; the other saves a row and lets loadRunState fill the shared RunState
 * instance. Each test that touches data creates its TestDataFolder before the first store call.
 */
#include "TestSupport.h"

#include "app/SettingsStore.h"
#include "common/RunState.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QtTest>

class SettingsStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedNumber_data();
    void storedNumber();
    void typedFormsRoundTrip();
    void secondSaveKeepsOneRow();
    void removeLeavesNoRow();
    // Qt Test runs slots in declaration order and RunState is one instance for the whole process,
    // so this check comes before rowFillsRunState puts 2010 and 3 into it.
    void missingRowLeavesRunStateEmpty();
    void rowFillsRunState();
    void failedSaveSaysWhy();
};

void SettingsStoreTest::storedNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("plain") << "2008" << 2008;
    QTest::newRow("blank inside") << "20 08" << 2008;
    QTest::newRow("decimal comma stops") << "2008,5" << 2008;
    QTest::newRow("decimal point, whole part") << "2008.5" << 2008;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letters") << "yıl" << 0;
    QTest::newRow("month with blanks") << " 3 " << 3;
    // Fourteen nines exceed an int, so the result is held at 2147483647 instead of wrapping or
    // falling back to 0 as letters do.
    QTest::newRow("too large stays in range") << "99999999999999" << std::numeric_limits<int>::max();
}

void SettingsStoreTest::storedNumber()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QCOMPARE(SettingsStore::storedNumber(typed), stored);
}

void SettingsStoreTest::typedFormsRoundTrip()
{
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    // CalisAy is present but blank, while Muhasebeci1 is left out altogether, so both kinds of
    // unfilled box are covered.
    QHash<QString, QString> typed{
        {"itaAmiri", " Müdür "},       {"itaAmiriAd", "AYŞE YILMAZ"},
        {"KurumAdi", "ÖRNEK OKULU"},   {"SayimBaskan", "  Ali Veli  "},
        {"SayimUyeUnvan2", " Öğretmen"}, {"CalisYil", "2008,5"},
        {"CalisAy", ""},               {"KDV1", "18,5"},
        {"DamgaOran1", "0.948"},
    };
    SettingsStore store;
    QVERIFY(store.save(SettingsStore::fromTyped(typed)).ok);

    const std::optional<SabitRow> row = store.load().value;
    // QVERIFY returns from the test on failure, so the dereferences below are never reached with
    // an empty optional.
    QVERIFY(row.has_value());
    QCOMPARE(row->itaAmiri, QString(" Müdür "));  // officers as typed
    QCOMPARE(row->itaAmiriAd, QString("AYŞE YILMAZ"));
    QCOMPARE(row->KurumAdi, QString("ÖRNEK OKULU"));
    QCOMPARE(row->SayimBaskan, QString("Ali Veli"));  // committee trimmed
    QCOMPARE(row->SayimUyeUnvan2, QString("Öğretmen"));
    // The same comma form is treated by field: CalisYil "2008,5" is cut to 2008, while KDV1 "18,5"
    // stays text.
    QCOMPARE(row->CalisYil, 2008);
    QCOMPARE(row->CalisAy, 0);
    QCOMPARE(row->KDV1, QString("18,5"));  // rates keep their text
    QCOMPARE(row->DamgaOran1, QString("0.948"));
    QCOMPARE(row->Muhasebeci1, QString());  // an empty box stores an empty text
}

void SettingsStoreTest::secondSaveKeepsOneRow()
{
    TestDataFolder folder;
    SettingsStore store;
    SabitRow row;
    row.KurumAdi = "BİRİNCİ";
    row.CalisYil = 2010;
    QVERIFY(store.save(row).ok);
    row.KurumAdi = "İKİNCİ";
    row.CalisYil = 2011;
    QVERIFY(store.save(row).ok);
    QSqlDatabase db = Database::connection(DbFile::Genel);
    QCOMPARE(Sql::scalar(db, "SELECT count(*) FROM Sabit").toInt(), 1);
    // The count alone would also pass if the row were replaced under a new key; this pins it to
    // key 1.
    QCOMPARE(Sql::scalar(db, "SELECT Anahtar FROM Sabit").toInt(), 1);
    QCOMPARE(store.load().value->KurumAdi, QString("İKİNCİ"));
    QCOMPARE(store.load().value->CalisYil, 2011);
}

void SettingsStoreTest::removeLeavesNoRow()
{
    TestDataFolder folder;
    SettingsStore store;
    QVERIFY(store.save(SabitRow{}).ok);
    QVERIFY(store.exists().value);
    QVERIFY(store.remove().ok);
    QVERIFY(!store.exists().value);
    const Sql::Value<std::optional<SabitRow>> loaded = store.load();
    QVERIFY(!loaded.value.has_value());
    // A missing row is a normal outcome: the optional is empty and no error is reported.
    QVERIFY(loaded.error.isEmpty());
}

void SettingsStoreTest::missingRowLeavesRunStateEmpty()
{
    TestDataFolder folder;
    QVERIFY(!SettingsStore::loadRunState());
    QCOMPARE(RunState::instance().workingYear(), 0);
    QCOMPARE(RunState::instance().workingMonth(), 0);
    QCOMPARE(RunState::instance().title(), QString());
}

void SettingsStoreTest::rowFillsRunState()
{
    TestDataFolder folder;
    SabitRow row;
    row.KurumAdi = "ÖRNEK OKULU";
    row.CalisYil = 2010;
    row.CalisAy = 3;
    QVERIFY(SettingsStore().save(row).ok);
    // The row was saved through a temporary store and this call is static, so the values can only
    // arrive by way of the database.
    QVERIFY(SettingsStore::loadRunState());
    QCOMPARE(RunState::instance().workingYear(), 2010);
    QCOMPARE(RunState::instance().workingMonth(), 3);
    QCOMPARE(RunState::instance().title(), QString("ÖRNEK OKULU"));
}

void SettingsStoreTest::failedSaveSaysWhy()
{
    TestDataFolder folder;
    SettingsStore store;
    SabitRow row;
    row.CalisYil = 2010;
    QVERIFY(store.save(row).ok);
    QSqlDatabase db = Database::connection(DbFile::Genel);
    // The trigger fires on UPDATE only, so a row must already exist for the next save to hit it.
    // ABORT undoes that statement and passes its text on as the database error.
    Sql::exec(db, "CREATE TRIGGER no_write BEFORE UPDATE ON Sabit BEGIN "
                  "SELECT RAISE(ABORT, 'salt okunur'); END");
    row.CalisYil = 2020;
    const Sql::Result r = store.save(row);
    QVERIFY(!r.ok);
    QVERIFY(r.error.contains("salt okunur"));
    QCOMPARE(store.load().value->CalisYil, 2010);
}

QTEST_MAIN(SettingsStoreTest)
#include "tst_settingsstore.moc"
