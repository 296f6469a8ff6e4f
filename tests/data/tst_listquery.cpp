#include "TestSupport.h"

#include "data/Database.h"
#include "data/ListQuery.h"
#include "data/Sql.h"

#include <QtTest>

namespace {

// Three units; a name with a quote, which only a bound value finds as typed.
void addUnits()
{
    QSqlDatabase db = Database::connection(DbFile::Genel);
    for (const QVariantList &r : QList<QVariantList>{{"1", "DEPO"}, {"2", "O'NEIL ODASI"}, {"3", "MUTFAK"}})
        Sql::exec(db, "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES (?, ?)", r);
}

const ListQuery ByName{"SELECT UniteKod, UniteAd FROM Unite_K WHERE UniteAd >= ? ORDER BY UniteAd", {"MUTFAK"}};

} // namespace

class ListQueryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheBoundRows();
    void unreadableFileComesBackAsText_data();
    void unreadableFileComesBackAsText();
};

void ListQueryTest::readsTheBoundRows()
{
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    addUnits();
    // The printout takes the columns it names, in its order.
    const auto rows = readRows(ByName, {1, 0});
    QVERIFY2(rows.ok, qPrintable(rows.error));
    QCOMPARE(*rows, (QVector<QStringList>{{"MUTFAK", "3"}, {"O'NEIL ODASI", "2"}}));
    QCOMPARE(readRows({"SELECT UniteKod FROM Unite_K WHERE UniteAd = ?", {"O'NEIL ODASI"}}, {0})->size(), 1);

    ListQueryModel model;
    QVERIFY(model.load(ByName, DbFile::Genel).ok);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(1, 1)).toString(), QString("O'NEIL ODASI"));
}

void ListQueryTest::unreadableFileComesBackAsText_data()
{
    QTest::addColumn<bool>("grid");
    QTest::newRow("grid") << true;
    QTest::newRow("printout") << false;
}

void ListQueryTest::unreadableFileComesBackAsText()
{
    QFETCH(bool, grid);
    TestDataFolder folder;
    addUnits();
    damageTables(DbFile::Genel, {"Unite_K"});
    // Said to the caller, never thrown at the window, and no rows taken for the list.
    if (grid) {
        ListQueryModel model;
        const auto loaded = model.load(ByName, DbFile::Genel);
        QVERIFY(!loaded.ok);
        QVERIFY(!loaded.error.isEmpty());
        QCOMPARE(model.rowCount(), 0);
    } else {
        const auto rows = readRows(ByName, {0, 1});
        QVERIFY(!rows.ok);
        QVERIFY(!rows.error.isEmpty());
        QVERIFY(rows->isEmpty());
    }
}

QTEST_MAIN(ListQueryTest)
#include "tst_listquery.moc"
