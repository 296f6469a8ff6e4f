/*
 * Shows a table view to a print grid and checks what comes out: row 0 carries the column headers,
 * model row n becomes grid row n + 1, and a hidden column keeps its index but has width 0. Two
 * tests first fill a database table in a test data folder and read it through a query model; the
 * others need no database. Where printing itself matters, the grid is drawn onto a page layer and
 * the texts found there are compared.
 */
#include "TestSupport.h"

#include "common/GridPrint.h"
#include "ui/ViewPrintGrid.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

class ViewPrintGridTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printsEveryRowOfALazyQueryModel();
    void headerWidthsAndHiddenColumns();
    void nullsPrintEmpty();
    void queryModelThatNeverRanPrintsHeaderOnly();
};

namespace {

// A query model over n rows, fetched lazily as the list shows it.
void fillRows(int n)
{
    // The caller needs a working TestDataFolder first, since the table is created through this
    // shared connection.
    QSqlDatabase db = Database::connection(DbFile::Genel);
    Sql::exec(db, "CREATE TABLE liste(Kod TEXT, Adi TEXT, Tutar REAL)");
    // Odd rows get an amount and even rows a typed null: row 1 holds 1.5, row 2 nothing, row 3
    // holds 4.5.
    Sql::transaction(db, [&] {
        for (int i = 1; i <= n; ++i)
            Sql::exec(db, "INSERT INTO liste VALUES(?,?,?)",
                      {QString::number(i), QString("Şube %1").arg(i),
                       i % 2 ? QVariant(i * 1.5) : QVariant(QMetaType(QMetaType::Double))});
    });
}

} // namespace

void ViewPrintGridTest::printsEveryRowOfALazyQueryModel()
{
    // Declared first so that it is destroyed last, after the view, query and model that read from
    // its database.
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    fillRows(700);
    QSqlQueryModel model;
    QSqlQuery q(Database::connection(DbFile::Genel));
    q.prepare("SELECT Kod, Adi, Tutar FROM liste ORDER BY rowid");
    QVERIFY(q.exec());
    // The model takes over a query that has already run; q is moved from and must not be used
    // afterwards.
    model.setQuery(std::move(q));
    QTableView view;
    view.setModel(&model);
    QVERIFY(model.canFetchMore());  // only the first batch is fetched
    QVERIFY(model.rowCount() < 700);

    const ViewPrintGrid grid(&view);
    // 700 model rows plus the header, so grid row 700 is the 700th record although the view had
    // not fetched it yet.
    QCOMPARE(grid.rows(), 701);
    QCOMPARE(grid.text(700, 1), QString("Şube 700"));

    PageLayer page;
    GridPrint::gridYazdir(page, "Birimler", grid);
    QStringList all;
    for (const auto &t : page.texts())
        all << t.text;
    QVERIFY(all.contains("Şube 700"));
    // The list counts whole strings, so "Şube 10" or "Şube 100" does not match; one hit means the
    // first row is not printed twice.
    QCOMPARE(all.count("Şube 1"), 1);
    // 700 rows at 52 a page: 14 pages.
    QCOMPARE(page.pageCount(), 14);
}

void ViewPrintGridTest::headerWidthsAndHiddenColumns()
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({"Kod", "Gizli", "Adı"});
    model.setItem(0, 0, new QStandardItem("1"));
    model.setItem(0, 2, new QStandardItem("Çay Ocağı"));
    QTableView view;
    view.setModel(&model);
    view.setColumnWidth(0, 40);
    view.setColumnWidth(2, 120);
    view.setColumnHidden(1, true);

    const ViewPrintGrid grid(&view);
    // Two model rows and the header; the hidden column still counts among the three, so column
    // numbers stay those of the model.
    QCOMPARE(grid.rows(), 3);
    QCOMPARE(grid.cols(), 3);
    QCOMPARE(grid.text(0, 0), QString("Kod"));
    QCOMPARE(grid.text(0, 2), QString("Adı"));
    QCOMPARE(grid.text(1, 2), QString("Çay Ocağı"));
    // Widths come out at 15 units a pixel: 40 pixels give 600 and 120 give 1800.
    QCOMPARE(grid.colWidth(0), 600);
    QCOMPARE(grid.colWidth(1), 0);
    QCOMPARE(grid.colWidth(2), 1800);

    PageLayer page;
    GridPrint::gridYazdir(page, "T", grid);
    // The hidden column takes no room: "Adı" follows "Kod" after 600 / 56.5 = 10 mm.
    for (const auto &t : page.texts())
        if (t.text == "Adı")
            QCOMPARE(t.x, 15 * PageLayer::TwipsPerMm);
    QVERIFY(!page.textsOnPage(0).contains("Gizli"));
}

void ViewPrintGridTest::nullsPrintEmpty()
{
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    fillRows(2);
    QSqlQueryModel model;
    QSqlQuery q(Database::connection(DbFile::Genel));
    q.prepare("SELECT Kod, Adi, Tutar FROM liste ORDER BY rowid");
    QVERIFY(q.exec());
    model.setQuery(std::move(q));
    QTableView view;
    view.setModel(&model);
    const ViewPrintGrid grid(&view);
    QCOMPARE(grid.text(0, 2), QString("Tutar"));
    // Row 1 has an amount, which shows that the empty text in row 2 comes from the null and not
    // from the column.
    QVERIFY(!grid.text(1, 2).isEmpty());
    QCOMPARE(grid.text(2, 2), QString());  // a Null amount, not "0"
}

void ViewPrintGridTest::queryModelThatNeverRanPrintsHeaderOnly()
{
    // A query model with no query says it can fetch more; printing it must still end.
    QSqlQueryModel model;
    QTableView view;
    view.setModel(&model);
    ViewPrintGrid grid(&view);
    // Only the header row remains, even though the model has no columns either.
    QCOMPARE(grid.rows(), 1);
}

// The tests create widgets, which need the application object this main sets up.
QTEST_MAIN(ViewPrintGridTest)
#include "tst_viewprintgrid.moc"
