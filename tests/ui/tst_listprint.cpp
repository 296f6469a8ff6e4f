/*
 * Checks how a list window is printed: its rows are streamed from the query to the pages, and the
 * result must match, item by item, a printout made from the fully read model. Each listing test
 * sets up a data folder, then mostly fills the table "liste", and only then has FixtureList run
 * its query; a ListeFormu::Printout of that window draws on a PageLayer. WholeModelGrid supplies
 * the expected pages, and it reads the window's model to its end, so it comes after the checks
 * that streaming left the model alone. The other tests cover stopping a print, the progress shown,
 * the shape of the counting query and the text shown for stored values.
 */
#include "TestSupport.h"

#include "ui/Dialogs.h"
#include "common/GridPrint.h"
#include "ui/ListeFormu.h"
#include "ui/PrintService.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A list window of a few hundred rows with what makes a printout differ: a
// looked-up name, a text the window put into a cell, numbers, dates, Nulls,
// rows without a name, a text too long for its column, a column too narrow
// to print and one the grid hides.
class FixtureList : public ListeFormu {
public:
    enum Sort { ByKod, ByAdi };

    FixtureList()
    {
        setObjectName(QStringLiteral("FixtureList"));
        setWindowTitle(QStringLiteral("Deneme Listesi"));
        using F = ListeModel::Format;
        // The order must be that of the fields in listQuery's SELECT, since columns are addressed
        // by number below: 0 takes the looked-up name, 2 is the code, 3 the amount, 6 the class
        // code. "Dar" has width 0 and must not be printed.
        setColumns({{QStringLiteral("Sınıf Adı"), 1900, F::Text},
                    {QStringLiteral("Adı"), 1500, F::Text},
                    {QStringLiteral("Kod"), 700, F::Number},
                    {QStringLiteral("Tutar"), 1000, F::Number},
                    {QStringLiteral("Tarih"), 1200, F::Date},
                    {QStringLiteral("Dar"), 0, F::Text},
                    {QStringLiteral("Sınıf"), 1300, F::Text},
                    {QStringLiteral("Not"), 1300, F::Text}});
        addFilterBox(QStringLiteral("Adi"), QStringLiteral("Adı"));
        // Checked from the start, so a test that touches no control lists by Kod. The ids given
        // here are what sortId() is compared with.
        addSortOption(QStringLiteral("Op1"), QStringLiteral("Kod"), ByKod)->setChecked(true);
        addSortOption(QStringLiteral("Op2"), QStringLiteral("Adı"), ByAdi);
        hideDateRange();
        setPrintTitle(QStringLiteral("  Deneme Listesi    "), QStringLiteral("  Deneme Listesi    "));
    }

protected:
    DbFile listFile() const override { return DbFile::Genel; }
    // Built from the controls as they stand. With "şube 1" in the filter, Op2 chosen and ascending
    // off, it is the SELECT, a WHERE on Adi, then ORDER BY Adi COLLATE TR DESC. The first field is
    // selected empty, as its text comes from the lookup set in afterListing.
    ListSql::Query listQuery() const override
    {
        ListSql::Query q;
        q.statement = QStringLiteral("SELECT '' AS SinifAdi, Adi, Kod, Tutar, Tarih, Dar, Sinif, Notu FROM liste");
        if (!filterText(QStringLiteral("Adi")).isEmpty())
            q.statement += QStringLiteral(" WHERE ")
                           + ListSql::startsWithChecked(QStringLiteral("Adi"),
                                                        filterText(QStringLiteral("Adi")), q.values);
        q.statement += sortId() == ByAdi ? QStringLiteral(" ORDER BY Adi COLLATE TR") : QStringLiteral(" ORDER BY Kod");
        q.statement += ascending() ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        return q;
    }
    bool writeBack(int) override { return false; }
    void afterListing() override
    {
        // Column 0 shows the name for the code in column 6. fillRows writes S0, S1 and S2, and S0
        // is left out here, so every third row has a code with no name to show.
        model()->setLookup(0, 6, {{QStringLiteral("S1"), QStringLiteral("Kırtasiye")},
                                  {QStringLiteral("S2"), QStringLiteral("Temizlik Malzemesi")}});
    }
};

// The name of row i: every 17th row has none (it prints all the same), every 23rd a Null one.
QVariant nameOf(int i)
{
    // Tested before 17, so row 391 (17 × 23) is Null and not an empty text.
    if (i % 23 == 0)
        return QVariant(QMetaType(QMetaType::QString));
    if (i % 17 == 0)
        return QString();
    return QStringLiteral("Şube %1").arg(i);
}

// Rows of 1..n whose name starts with the prefix.
int rowsNamed(int n, const QString &prefix)
{
    // A true comparison adds 1. An empty or Null name matches no prefix but is counted when the
    // prefix is empty. For n = 20 and "Şube 1" the rows are 1 and 10 to 19 without 17, which makes
    // 10.
    int count = 0;
    for (int i = 1; i <= n; ++i)
        count += prefix.isEmpty() || nameOf(i).toString().startsWith(prefix);
    return count;
}

// Must stay well above what the window fetches at first: the case filtered by "Şube 1" keeps 550
// of these rows, and it too needs some of them unread when printing starts.
constexpr int FixtureRows = 1500;

void fillRows(int n)
{
    QSqlDatabase db = Database::connection(DbFile::Genel);
    Sql::exec(db, QStringLiteral("CREATE TABLE liste(Kod INTEGER, Adi TEXT, Tutar REAL, Tarih TEXT,"
                                 " Dar TEXT, Sinif TEXT, Notu TEXT)"));
    // One transaction around all the inserts, instead of a commit for each row.
    Sql::transaction(db, [&] {
        for (int i = 1; i <= n; ++i) {
            // Row 5, for example, gets the amount 6.25, the date 2024-06-06, the class S2 and the
            // long note. Even rows have a Null amount, and only every fifth row has a note. The
            // day stays within 1 to 28, so it is valid in every month.
            Sql::exec(db, QStringLiteral("INSERT INTO liste VALUES(?,?,?,?,?,?,?)"),
                      {i, nameOf(i), i % 2 ? QVariant(i * 1.25) : QVariant(QMetaType(QMetaType::Double)),
                       QStringLiteral("2024-%1-%2").arg(i % 12 + 1, 2, 10, QChar('0')).arg(i % 28 + 1, 2, 10, QChar('0')),
                       QStringLiteral("x"), QStringLiteral("S%1").arg(i % 3),
                       i % 5 ? QString() : QStringLiteral("ÇOK UZUN BİR AÇIKLAMA SATIRI %1").arg(i)});
        }
    });
}

// The printout as it was drawn before the rows were streamed: the grid's
// model read to its end, then every cell taken from it as the view shows it.
class WholeModelGrid : public PrintGrid {
public:
    // Reads the window's own model to its end, a change that outlasts this object: a check on how
    // many rows the window had fetched has to be made before one is built.
    explicit WholeModelGrid(const QTableView *view) : m_view(view)
    {
        QAbstractItemModel *model = view->model();
        while (model->canFetchMore({}))
            model->fetchMore({});
    }
    // Grid row 0 is the header line, so grid row r is model row r - 1.
    int rows() const override { return m_view->model()->rowCount() + 1; }
    int cols() const override { return m_view->model()->columnCount(); }
    int colWidth(int col) const override
    {
        // A hidden column is given as width 0, like one too narrow to print.
        return m_view->isColumnHidden(col) ? 0 : m_view->columnWidth(col) * 15;
    }
    QString text(int row, int col) const override
    {
        const QAbstractItemModel *model = m_view->model();
        if (row == 0)
            return model->headerData(col, Qt::Horizontal).toString();
        const QModelIndex index = model->index(row - 1, col);
        const QVariant value = model->data(index);
        QString t;
        // An invalid or Null value never reaches the delegate and stays an empty text. The cast
        // needs the view's delegate for the cell to be a QStyledItemDelegate.
        if (value.isValid() && !value.isNull())
            t = static_cast<QStyledItemDelegate *>(m_view->itemDelegateForIndex(index))
                    ->displayText(value, m_view->locale());
        // A row with no name, empty or Null, gets a single space in column 1.
        return col == 1 && t.isEmpty() ? QStringLiteral(" ") : t;
    }

private:
    const QTableView *m_view;
};

void drawWholeModel(PageLayer &page, const QTableView *view, const QString &titleLine)
{
    const WholeModelGrid grid(view);
    // Font size, title position and title text have to equal those of the printout under test, as
    // describe() puts all of them into the comparison.
    page.setFontSize(8.5);
    page.textAt(0, 0, titleLine);
    GridPrint::gridYazdir2(page, QString(), grid);
}

// One line for each text item: page, x, y, size, underline and text, so two printouts compare by
// place and look as well as by words. The text is filled in last; a "%1" inside it would otherwise
// be taken for a place to fill.
QStringList describe(const PageLayer &page)
{
    QStringList out;
    for (const PageLayer::TextItem &t : page.texts())
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(t.page)
                   .arg(t.x)
                   .arg(t.y)
                   .arg(t.pointSize)
                   .arg(t.underline)
                   .arg(t.text);
    return out;
}

} // namespace

class ListPrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameAsTheWholeModelPrintout_data();
    void sameAsTheWholeModelPrintout();
    void pdfKeepsOnePageAndCountsItsPages();
    void failedListingPrintsItsTitleAlone();
    void printingShowsItsPagesAndCanBeStopped_data();
    void printingShowsItsPagesAndCanBeStopped();
    void progressTakesThePagesOnceKnown();
    void countLeavesOutTheFinalOrder_data();
    void countLeavesOutTheFinalOrder();
    void storedValuesShown_data();
    void storedValuesShown();
};

// What a list's cell shows of a stored value: amounts never in exponent form,
// in a text column as in a number column.
void ListPrintTest::storedValuesShown_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("shown");
    const int text = int(ListeModel::Format::Text);
    const int number = int(ListeModel::Format::Number);
    // Large enough that a plain conversion to text would give an exponent; all the digits are
    // wanted, in both kinds of column.
    QTest::newRow("huge price, number column") << QVariant(1e23) << number << "100000000000000000000000";
    QTest::newRow("huge price, text column") << QVariant(1e23) << text << "100000000000000000000000";
    QTest::newRow("tiny price, text column") << QVariant(0.00001) << text << "0,00001";
    QTest::newRow("price with decimals, text column") << QVariant(1234.5) << text << "1234,5";
    QTest::newRow("whole number") << QVariant(qlonglong(15)) << text << "15";
    // In text and number columns what counts is the type of the stored value: the number 1234.5
    // gets a decimal comma, while the text "1.5" keeps its point even under a number format.
    QTest::newRow("older file's text stays") << QVariant("1.5") << number << "1.5";
    QTest::newRow("code stays") << QVariant("253 01 01 001") << text << "253 01 01 001";
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::Double)) << number << "";
    QTest::newRow("date") << QVariant("2025-03-05") << int(ListeModel::Format::Date) << "05.03.2025";
}

void ListPrintTest::storedValuesShown()
{
    QFETCH(QVariant, value);
    QFETCH(int, format);
    QFETCH(QString, shown);
    QCOMPARE(ListeModel::display(value, ListeModel::Format(format)), shown);
}

void ListPrintTest::sameAsTheWholeModelPrintout_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("sort");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("hideTutar");
    QTest::addColumn<QString>("lastName");  // of the first row printed, when filtered

    QTest::newRow("whole list by code") << QString() << int(FixtureList::ByKod) << true << false << QString();
    // The filter is typed with a small "ş" and must still find "Şube". Names sort as text, so
    // descending starts at "Şube 199", ahead of "Şube 1500" and "Şube 19".
    QTest::newRow("filtered, by name descending")
        << QStringLiteral("şube 1") << int(FixtureList::ByAdi) << false << false << QStringLiteral("Şube 199");
    QTest::newRow("column hidden by the grid") << QString() << int(FixtureList::ByKod) << false << true << QString();
}

void ListPrintTest::sameAsTheWholeModelPrintout()
{
    QFETCH(QString, filter);
    QFETCH(int, sort);
    QFETCH(bool, ascending);
    QFETCH(bool, hideTutar);
    QFETCH(QString, lastName);
    // The prefix is spelled with its capital here because rowsNamed compares case by case, unlike
    // the list's own filter. This gives 1500 rows for the whole list and 550 for the filtered one.
    const int rows = rowsNamed(FixtureRows, filter.isEmpty() ? QString() : QStringLiteral("Şube 1"));

    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    fillRows(FixtureRows);
    FixtureList list;
    list.findChild<QLineEdit *>(QStringLiteral("Adi"))->setText(filter);
    list.findChild<QRadioButton *>(sort == FixtureList::ByAdi ? QStringLiteral("Op2") : QStringLiteral("Op1"))
        ->setChecked(true);
    list.findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(ascending);
    // Lists by the filter, order and direction set above, so those come first; the hidden column
    // and the cell text are put on the listing it leaves.
    list.Guncelle();
    list.grid()->setColumnHidden(3, hideTutar);
    // a name the window looked up for a row it was clicked on
    list.model()->setCellText(2, 0, QStringLiteral("Elle Bulunan Ad"));

    const int fetched = list.model()->rowCount();
    // Without unread rows, the later checks that printing fetched nothing into the model would
    // prove nothing.
    QVERIFY(fetched < rows);

    const ListeFormu::Printout printout(list, QDate(2026, 3, 4));
    QCOMPARE(printout.options().title, QStringLiteral("Deneme Listesi"));
    PageLayer streamed(printout.options().orientation);
    // the rows are not counted before the first page: how many pages there
    // are is known once the last row has been read
    QCOMPARE(printout.options().pages(streamed), -1);
    printout.draw(streamed);
    streamed.end();

    // printing read the rows from the query, not into the window's model
    QCOMPARE(list.model()->rowCount(), fetched);
    QVERIFY(list.model()->canFetchMore());
    // the pages known at the end are the pages drawn
    QCOMPARE(printout.options().pages(streamed), streamed.pageCount());
    // asked for all its rows first, a streamed grid reads them through, then
    // starts again from the first for the pages
    {
        const ViewPrintGrid grid(list.grid());
        QCOMPARE(grid.knownRows(), -1);
        QCOMPARE(grid.rows(), rows + 1);
        QCOMPARE(grid.knownRows(), rows + 1);
        const QVariant firstCode = list.model()->data(list.model()->index(0, 2));
        // Guards the comparison below, which two empty texts would also pass.
        QVERIFY(!firstCode.toString().isEmpty());
        QCOMPARE(grid.text(1, 2), ViewPrintGrid::shownText(list.grid(), 2, firstCode));
    }

    // Drawn after the streamed pages have been checked, because it fetches the rest of the rows
    // into the window's model, as the row count below confirms.
    PageLayer whole(printout.options().orientation);
    drawWholeModel(whole, list.grid(), QStringLiteral("  Deneme Listesi    04.03.2026"));
    whole.end();
    QCOMPARE(list.model()->rowCount(), rows);
    QCOMPARE(streamed.pageCount(), whole.pageCount());
    const QStringList got = describe(streamed);
    const QStringList expected = describe(whole);
    // The sizes are compared first, so the loop cannot run past the end of the expected items; a
    // failure in the loop then shows the first item that differs.
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i)
        QCOMPARE(got.at(i), expected.at(i));

    QStringList texts;
    for (int p = 0; p < streamed.pageCount(); ++p)
        texts += streamed.textsOnPage(p);
    QVERIFY(texts.contains(QStringLiteral("Elle Bulunan Ad")));
    // "Temizlik Malzemesi" is looked for as cut to its column's width. Either name is enough to
    // show that the lookup reached the pages.
    QVERIFY(texts.contains(QStringLiteral("Temizlik Malzem")) || texts.contains(QStringLiteral("Kırtasiye")));
    QCOMPARE(texts.contains(QStringLiteral("Tutar")), !hideTutar);
    QVERIFY(!texts.contains(QStringLiteral("Dar")));
    if (!filter.isEmpty()) {
        // Only a cell that is wholly a name matches. One match for each row shows that no row was
        // lost or drawn twice, and the first match shows the order.
        const QStringList names = texts.filter(QRegularExpression(QStringLiteral("^Şube \\d+$")));
        QCOMPARE(names.size(), rows);
        QCOMPARE(names.first(), lastName);
        for (const QString &name : names)
            QVERIFY2(name.startsWith(QStringLiteral("Şube 1")), qPrintable(name));
    }
}

void ListPrintTest::pdfKeepsOnePageAndCountsItsPages()
{
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    fillRows(300);
    FixtureList list;
    list.Guncelle();
    const int fetched = list.model()->rowCount();
    const ListeFormu::Printout printout(list);
    QTemporaryDir dir;
    int counted = 0, drawn = 0;
    bool onlyLastPage = false;
    QString error;
    QVERIFY2(PageLayer::renderPdf(dir.filePath(QStringLiteral("liste.pdf")),
                                  [&](PageLayer &page) {
                                      // The counts are taken inside the callback, while the layer
                                      // still exists. The page total is asked for after drawing,
                                      // when the last row has been read.
                                      printout.draw(page);
                                      counted = printout.options().pages(page);
                                      drawn = page.pageCount();
                                      // Starts from "has texts", so a layer that kept nothing does
                                      // not pass. Pages count from 0, so the last one is drawn -
                                      // 1.
                                      onlyLastPage = !page.texts().isEmpty();
                                      for (const PageLayer::TextItem &t : page.texts())
                                          onlyLastPage = onlyLastPage && t.page == drawn - 1;
                                  },
                                  printout.options().orientation, &error),
             qPrintable(error));
    // With a single page, keeping only the last page would be the same as keeping them all.
    QVERIFY(drawn > 5);
    QCOMPARE(counted, drawn);
    QVERIFY2(onlyLastPage, "a layer on a device keeps the page it draws only");
    QCOMPARE(list.model()->rowCount(), fetched);
}

void ListPrintTest::failedListingPrintsItsTitleAlone()
{
    // A list whose query failed (a damaged file) prints its title line alone.
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    FixtureList list;  // no table "liste": the listing fails
    list.Guncelle();
    QVERIFY(Dialogs::lastTold().startsWith(QStringLiteral("Liste alınamadı.")));
    const ListeFormu::Printout printout(list, QDate(2026, 3, 4));
    PageLayer page;
    printout.draw(page);
    // A page is there even without rows, and the total is known after drawing: 1, not the -1 of a
    // count still open.
    QCOMPARE(page.pageCount(), 1);
    QCOMPARE(printout.options().pages(page), 1);
    QCOMPARE(page.textsOnPage(0), (QStringList{QStringLiteral("  Deneme Listesi    04.03.2026"),
                                                QStringLiteral("  ")}));
}

void ListPrintTest::printingShowsItsPagesAndCanBeStopped_data()
{
    QTest::addColumn<bool>("toPdf");
    QTest::newRow("print button") << false;
    QTest::newRow("PDF file") << true;
}

void ListPrintTest::printingShowsItsPagesAndCanBeStopped()
{
    QFETCH(bool, toPdf);
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    fillRows(FixtureRows);
    FixtureList list;
    list.Guncelle();
    const int fetched = list.model()->rowCount();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.pdf"));

    // The user reads how far the print has come, then stops it. The pages in
    // all are not known yet: the pages drawn, and a bar without an end.
    QString shown;
    // Starts at a value the bar does not report, so the 0 expected below can only come from the
    // progress box.
    int maximum = -1;
    // Queued before printing starts, because the print call returns only when it is over; this
    // runs when the print lets events through.
    QTimer::singleShot(0, &list, [&] {
        auto *progress = list.findChild<QProgressDialog *>(QStringLiteral("YazdirmaDurumu"));
        QVERIFY(progress);
        shown = progress->labelText();
        maximum = progress->maximum();
        QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
    });
    int pages = 0;
    bool stopped = false;
    PrintService::setTestSink([&](const PageLayer &page) {
        pages = page.pageCount();
        stopped = page.stopped();
    });
    // Forgets earlier messages, so that the check for none below speaks of this save alone.
    Dialogs::clearTold();
    if (toPdf) {
        const ListeFormu::Printout printout(list);
        // Queued before savePdf, which takes it as the user's choice of file.
        Dialogs::answerNextText(path);
        QVERIFY(!PrintService::savePdf(&list, [&](PageLayer &page) { printout.draw(page); },
                                       printout.options()));
        // a file stopped halfway is no document, and the stop is no failure to report
        QVERIFY(!QFile::exists(path));
        QVERIFY(Dialogs::told().isEmpty());
    } else {
        QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("Command12")), Qt::LeftButton);
        QVERIFY(stopped);
        QCOMPARE(pages, 2);  // stopped as the second page began
    }
    // The sink refers to this function's locals, so it must not outlast them.
    PrintService::setTestSink({});
    QCOMPARE(shown, QStringLiteral("Sayfa 2 yazdırılıyor..."));
    // A QProgressDialog whose minimum and maximum are both 0 shows a busy bar with no end.
    QCOMPARE(maximum, 0);
    QVERIFY(!list.findChild<QProgressDialog *>());
    QCOMPARE(list.model()->rowCount(), fetched);
}

// A drawing whose pages become known as it goes: the bar gets its end and the
// label its total from then on.
void ListPrintTest::progressTakesThePagesOnceKnown()
{
    QWidget parent;
    QStringList labels;
    QList<int> maxima;
    constexpr int Pages = 5;
    int known = -1;
    PrintService::Options options;
    // Asked again as the drawing goes on, so the answer can change from -1, not known, to the
    // total.
    options.pages = [&](const PageLayer &) { return known; };
    const auto draw = [&](PageLayer &page) {
        // Starts at 1 because the first page is there before any newPage(): four calls make five
        // pages.
        for (int p = 1; p < Pages; ++p) {
            // Set just before the call that begins page 4. Pages 2 and 3 are therefore labelled
            // without a total and with a maximum of 0, pages 4 and 5 with "/ 5" and a maximum of
            // 5.
            if (p == 3)
                known = Pages;
            page.newPage();
            auto *progress = parent.findChild<QProgressDialog *>(QStringLiteral("YazdirmaDurumu"));
            QVERIFY(progress);
            labels << progress->labelText();
            maxima << progress->maximum();
        }
    };
    int drawn = 0;
    PrintService::setTestSink([&](const PageLayer &page) { drawn = page.pageCount(); });
    QVERIFY(PrintService::printDirect(&parent, draw, options));
    PrintService::setTestSink({});
    QCOMPARE(drawn, Pages);
    QCOMPARE(labels, (QStringList{QStringLiteral("Sayfa 2 yazdırılıyor..."), QStringLiteral("Sayfa 3 yazdırılıyor..."),
                                  QStringLiteral("Sayfa 4 / 5 yazdırılıyor..."),
                                  QStringLiteral("Sayfa 5 / 5 yazdırılıyor...")}));
    QCOMPARE(maxima, (QList<int>{0, 0, Pages, Pages}));
}

void ListPrintTest::countLeavesOutTheFinalOrder_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("counted");
    // The cut is made right at ORDER, so the space before it stays in the counted text. The "?"
    // stays too, so the same bound values still fit.
    QTest::newRow("order left out") << "SELECT a FROM t WHERE b = ? ORDER BY a COLLATE TR ASC, rowid ASC"
                                    << "SELECT a FROM t WHERE b = ? ";
    QTest::newRow("lower case") << "select a from t order by a" << "select a from t ";
    QTest::newRow("no order") << "SELECT a FROM t" << "SELECT a FROM t";
    QTest::newRow("order inside brackets stays")
        << "SELECT a FROM (SELECT a FROM t ORDER BY a LIMIT 5) WHERE a > 1"
        << "SELECT a FROM (SELECT a FROM t ORDER BY a LIMIT 5) WHERE a > 1";
    QTest::newRow("only the outer order goes")
        << "SELECT a, (SELECT max(b) FROM u ORDER BY b) FROM t ORDER BY a"
        << "SELECT a, (SELECT max(b) FROM u ORDER BY b) FROM t ";
    // Quoted text has to be skipped while looking for the order, as brackets are.
    QTest::newRow("order in a text stays") << "SELECT a FROM t WHERE c <> ' ORDER BY x'"
                                           << "SELECT a FROM t WHERE c <> ' ORDER BY x'";
    // Cutting from ORDER BY to the end would take the limit along, and the count could then exceed
    // 10.
    QTest::newRow("a limit keeps the order") << "SELECT a FROM t ORDER BY a LIMIT 10"
                                             << "SELECT a FROM t ORDER BY a LIMIT 10";
    // ORDER counts as a keyword only at the start of a word; here an "x" stands right before it.
    QTest::newRow("a column named like it") << "SELECT a FROM t WHERE xORDER BY = 1"
                                            << "SELECT a FROM t WHERE xORDER BY = 1";
}

void ListPrintTest::countLeavesOutTheFinalOrder()
{
    QFETCH(QString, statement);
    QFETCH(QString, counted);
    QCOMPARE(ListSql::countOf(statement), "SELECT COUNT(*) FROM (" + counted + ")");
}

QTEST_MAIN(ListPrintTest)
#include "tst_listprint.moc"
