/*
 * Tests the movement history of stock items: the queries and totals behind it, the panel that
 * shows it, its printout and the F9 key on the voucher window. Each database test makes a
 * TestDataFolder, fills the FIS table through addFixture and reads it back by class code or by
 * description. The two keys give different results on the same lines, because the class-code
 * history drops written-off lines and the description history keeps them. Panel tests place a
 * model and a panel on a plain host widget; the last test drives the same list through FIS_K.
 */
#include "TestSupport.h"

#include "ui/Dialogs.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "vouchers/MovementHistory.h"
#include "vouchers/FIS_K.h"
#include "ui/FisIzgarasi.h"
#include "ui/MovementHistoryPanel.h"
#include "vouchers/VouchersWindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using MovementHistory::By;
using Route = MovementHistoryPanel::Route;

namespace {

const QString Kalem = QStringLiteral("150 01 01 001");
const QString Masa = QStringLiteral("253 02 01 001");

// Adds one FIS line with line number 1, kind 'G' and price 12.5. The binding list follows the
// placeholders of the statement, not the parameters of this function: unite is bound before cikan
// although it comes later in the signature. A null miktar or cikan leaves that side without a
// quantity, which the model shows as an empty text and not as 0.
void addLine(int fisNo, const QString &tarih, const QString &kod, const QString &ozellik,
             const QVariant &miktar, const QVariant &cikan, const QVariant &fcinss = QString(),
             const QString &unite = QString(), const QString &kime = QString())
{
    Sql::exec(Database::connection(DbFile::Envarta),
              "INSERT INTO FIS (FCinss, Satir, Tarih, FisNo, HesapKod, Ozellik, Miktar, FCins,"
              " BirimFiyat, Unite, Cikan, KimeVerildigi) VALUES (?, 1, ?, ?, ?, ?, ?, 'G', 12.5, ?, ?, ?)",
              {fcinss, tarih, fisNo, kod, ozellik, miktar, unite, cikan, kime});
}

// Pencils: 2,5 and 1 in, 1,5 out, and one line written off (marked "D").
// Desks under a description with an apostrophe.
void addFixture()
{
    // IF NOT EXISTS accepts a FIS table that is already there. Its own columns then stand, and the
    // ones addLine names must be among them.
    Sql::exec(Database::connection(DbFile::Envarta),
              "CREATE TABLE IF NOT EXISTS FIS (FCinss TEXT, Satir INTEGER, Tarih TEXT, FisNo INTEGER,"
              " HesapKod TEXT, Ozellik TEXT, Birimi TEXT, Miktar REAL, FCins TEXT, BirimFiyat REAL,"
              " BelgeTarih TEXT, BelgeSayi TEXT, Unite TEXT, IslemTur INTEGER, SicilNo TEXT, KDV REAL,"
              " Cikan REAL, KimeVerildigi TEXT, AmbarNo REAL, OzelKod TEXT, KabulTarih TEXT, KabulSayi TEXT)");
    // The vouchers go in as 7, 3, 9, 5, so a list returned in storage order would fail the tests
    // that expect ascending numbers.
    addLine(7, "2024-03-05", Kalem, "KURŞUN KALEM", 1, QVariant());
    // The mark is an invalid QVariant here and a null QString on the neighbours. The class-code
    // history is expected to show voucher 3 as well as 7 and 9, so both forms must count as not
    // written off.
    addLine(3, "2023-11-20", Kalem, "KURŞUN KALEM", 2.5, QVariant(), QVariant());
    addLine(9, "2024-04-01", Kalem, "KURŞUN KALEM", QVariant(), 1.5, QString(), "2", "ALİ");
    // 4 in and 4 out cancel in the balance, so only the separate sums show whether this line was
    // counted: 7.5 and 5.5 with it, 3.5 and 1.5 without it, and 2 left either way.
    addLine(5, "2024-01-10", Kalem, "KURŞUN KALEM", 4, 4, QString("D"));
    addLine(2, "2024-02-02", Masa, "O'NEIL MASA", 1, QVariant());
    // The same item typed in small letters on an older voucher: Turkish "i" is "İ".
    addLine(4, "2024-02-03", Masa, QString::fromUtf8("İNCE MASA"), 1, QVariant());
    addLine(1, "2019-05-06", Masa, QString::fromUtf8("ince masa"), 2, QVariant());
}

// Reads a column from top to bottom as display texts, so the tests compare what the user sees,
// such as decimal commas and day-first dates, and not the stored values.
QStringList column(const QAbstractItemModel *model, int col)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->data(model->index(r, col)).toString();
    return out;
}

} // namespace

// QtTest runs these slots in the order declared and calls a slot ending in _data before its
// partner, which then runs once per row. No test uses another's lines: those that read FIS fill it
// themselves.
class HistoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void route_data();
    void route();
    void codeHistoryLeavesOutWrittenOffLines();
    void descriptionHistoryListsEveryLine();
    void apostropheInDescription();
    void descriptionIgnoresTurkishLetterCase();
    void noMatchGivesZeroTotals();
    void queriesUseAnIndex_data();
    void queriesUseAnIndex();
    void printTitle();
    void panelOpensWithTotalsAndClosesOnFocusLoss();
    void escClosesAndGivesTheGridBack();
    void panelMessages_data();
    void panelMessages();
    void printsTheLastListAfterClosing();
    void unreadableFileOpensNothing_data();
    void unreadableFileOpensNothing();
    void voucherWindowF9();
};

// The route is stored as int because a QtTest column needs a type the meta-object system knows.
// Column 1 with both texts empty gives NoKey, but with only the code missing it gives Nothing, so
// an empty line can be told from one that lacks just the key of its column.
void HistoryTest::route_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("expected");
    QTest::newRow("nothing in the line") << 1 << "" << "" << int(Route::NoKey);
    QTest::newRow("description column") << 3 << Kalem << "KALEM" << int(Route::Ozellik);
    QTest::newRow("code column") << 1 << Kalem << "KALEM" << int(Route::HesapKod);
    QTest::newRow("name column") << 2 << Kalem << "KALEM" << int(Route::HesapKod);
    QTest::newRow("other column") << 6 << Kalem << "KALEM" << int(Route::Nothing);
    QTest::newRow("only description, code column") << 1 << "" << "KALEM" << int(Route::Nothing);
    QTest::newRow("empty description, description column") << 3 << Kalem << "" << int(Route::Nothing);
}

void HistoryTest::route()
{
    QFETCH(int, column);
    QFETCH(QString, code);
    QFETCH(QString, description);
    QFETCH(int, expected);
    QCOMPARE(int(MovementHistoryPanel::route(column, code, description)), expected);
}

// The list and the totals come from separate calls, so both are checked for leaving out voucher 5.
// The sums are then 2.5 + 1 = 3.5 in and 1.5 out, which leaves 2.
void HistoryTest::codeHistoryLeavesOutWrittenOffLines()
{
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    addFixture();
    MovementHistory::Model model;
    QVERIFY(model.load(By::HesapKod, Kalem));
    // Ordered by voucher number, then date; the written-off voucher 5 is left out.
    QCOMPARE(column(&model, 2), (QStringList{"3", "7", "9"}));
    // A quantity of 2.5 is shown as "2,5" and 1.0 as plain "1"; the outgoing line has no incoming
    // quantity and gives an empty text.
    QCOMPARE(column(&model, 3), (QStringList{"2,5", "1", ""}));
    QCOMPARE(column(&model, 4), (QStringList{"", "", "1,5"}));
    QCOMPARE(column(&model, 5), (QStringList{"20.11.2023", "05.03.2024", "01.04.2024"}));
    QCOMPARE(column(&model, 1).first(), QString("12,5"));
    QCOMPARE(column(&model, 6).last(), QString("2"));
    QCOMPARE(column(&model, 7).last(), QString::fromUtf8("ALİ"));
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QString::fromUtf8("Çıkan"));

    const auto t = MovementHistory::totals(By::HesapKod, Kalem);
    QVERIFY(t.ok);
    QCOMPARE(t->gelen, 3.5);
    QCOMPARE(t->cikan, 1.5);
    QCOMPARE(t->kalan(), 2.0);
}

// Voucher 5 counts here, so the sums over the four lines are 2.5 + 4 + 1 = 7.5 in and 4 + 1.5 =
// 5.5 out.
void HistoryTest::descriptionHistoryListsEveryLine()
{
    TestDataFolder folder;
    addFixture();
    MovementHistory::Model model;
    QVERIFY(model.load(By::Ozellik, QString::fromUtf8("KURŞUN KALEM")));
    QCOMPARE(column(&model, 2), (QStringList{"3", "5", "7", "9"}));
    const MovementHistory::Totals t = *MovementHistory::totals(By::Ozellik, QString::fromUtf8("KURŞUN KALEM"));
    QCOMPARE(t.gelen, 7.5);
    QCOMPARE(t.cikan, 5.5);
}

void HistoryTest::apostropheInDescription()
{
    TestDataFolder folder;
    addFixture();
    MovementHistory::Model model;
    QVERIFY(model.load(By::Ozellik, "O'NEIL MASA"));
    QCOMPARE(column(&model, 0), QStringList{"O'NEIL MASA"});
    // The whole text, quotes included, is one description to look for. Spliced into the statement
    // it would close the literal and make '1'='1' true for every line; as a plain value it matches
    // none. load still returns true, since finding no rows is not a failure.
    QVERIFY(model.load(By::Ozellik, "x' OR '1'='1"));
    QCOMPARE(model.rowCount(), 0);
}

void HistoryTest::descriptionIgnoresTurkishLetterCase()
{
    TestDataFolder folder;
    addFixture();
    MovementHistory::Model model;
    QVERIFY(model.load(By::Ozellik, QString::fromUtf8("İNCE MASA")));
    // Voucher 1 comes before voucher 4, and each row keeps the letters it was stored with. The
    // quantities 2 and 1 add up to the 3 checked below.
    QCOMPARE(column(&model, 0), (QStringList{QString::fromUtf8("ince masa"), QString::fromUtf8("İNCE MASA")}));
    QCOMPARE(MovementHistory::totals(By::Ozellik, QString::fromUtf8("İNCE MASA"))->gelen, 3.0);
    // A dotless "I" is another letter in Turkish.
    QVERIFY(model.load(By::Ozellik, "INCE MASA"));
    QCOMPARE(model.rowCount(), 0);
}

// An unknown key gives an empty result and not an error: the model keeps its 8 columns and the
// sums are 0. QCOMPARE allows doubles a small relative difference, but against 0.0 that leaves no
// room, so the sums must be exactly zero.
void HistoryTest::noMatchGivesZeroTotals()
{
    TestDataFolder folder;
    addFixture();
    MovementHistory::Model model;
    QVERIFY(model.load(By::HesapKod, "999 99 99 999"));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 8);
    const MovementHistory::Totals t = *MovementHistory::totals(By::HesapKod, "999 99 99 999");
    QCOMPARE(t.gelen, 0.0);
    QCOMPARE(t.kalan(), 0.0);
}

void HistoryTest::queriesUseAnIndex_data()
{
    QTest::addColumn<int>("by");
    QTest::newRow("description") << int(By::Ozellik);
    QTest::newRow("class code") << int(By::HesapKod);
}

void HistoryTest::queriesUseAnIndex()
{
    QFETCH(int, by);
    TestDataFolder folder;
    addFixture();
    // Kalem is bound for the description statement too, since only the text of the plan is
    // examined.
    const QString plan = queryPlan(DbFile::Envarta, MovementHistory::listStatement(By(by)), {Kalem});
    QVERIFY2(plan.contains("USING INDEX") || plan.contains("USING COVERING INDEX"), qPrintable(plan));
    // The blank or line end asked for after FIS makes this catch a full walk over the table, even
    // one through an index, but not a longer name that merely starts with FIS.
    QVERIFY2(!plan.contains(QRegularExpression("SCAN FIS(\\s|$)")), qPrintable(plan));
    // A class's every line (its printout) comes from the index alone, in number order.
    if (By(by) == By::HesapKod) {
        QVERIFY2(plan.contains(QRegularExpression("COVERING INDEX \\w+ \\(HesapKod=\\?\\)")), qPrintable(plan));
        QVERIFY2(!plan.contains("TEMP B-TREE FOR ORDER BY"), qPrintable(plan));
    }
}

// An empty voucher number prints as 0, while an empty code prints nothing and leaves only the
// blanks around it.
void HistoryTest::printTitle()
{
    QCOMPARE(MovementHistoryPanel::printTitle("3", Kalem, QDate(2024, 3, 5)),
             QString("3 - 150 01 01 001      Tarih :05.03.2024"));
    QCOMPARE(MovementHistoryPanel::printTitle("", "", QDate(2024, 12, 1)),
             QString("0 -       Tarih :01.12.2024"));
}

// Takes one panel through opening, closing on focus loss and opening again with the other key. The
// host has to be shown and active first, because a widget in an inactive window does not get the
// keyboard focus and the hasFocus check would fail.
void HistoryTest::panelOpensWithTotalsAndClosesOnFocusLoss()
{
    TestDataFolder folder;
    addFixture();
    QWidget host;
    host.resize(1250, 740);
    auto *other = new QLineEdit(&host);
    MovementHistory::Model lines;
    // Locals are destroyed in reverse order, so the panel goes before the model and the host whose
    // pointers it was given. Keep the three declarations in this order.
    MovementHistoryPanel panel(&host, &lines);
    int opened = 0;
    int closed = 0;
    connect(&panel, &MovementHistoryPanel::opened, [&] { ++opened; });
    connect(&panel, &MovementHistoryPanel::closed, [&] { ++closed; });
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));

    panel.historyAction({"1", Kalem, "Kalem", QString::fromUtf8("KURŞUN KALEM"), 1});
    auto *list = host.findChild<QTableView *>("L3");
    QVERIFY(list && list->isVisible());
    QVERIFY(list->hasFocus());
    QCOMPARE(opened, 1);
    // Column 1 leads to the class-code history, so the heading is code and name, and the balance
    // is 3.5 - 1.5 = 2.
    QCOMPARE(host.findChild<QLineEdit *>("TxtKisi")->text(), QString("150 01 01 001 Kalem"));
    QCOMPARE(host.findChild<QLineEdit *>("Gelen")->text(), QString("3,5"));
    QCOMPARE(host.findChild<QLineEdit *>("Cikan")->text(), QString("1,5"));
    QCOMPARE(host.findChild<QLineEdit *>("Kalan")->text(), QString("2"));
    QCOMPARE(list->model()->rowCount(), 3);

    other->setFocus();
    // Retried and not checked once, so the panel may hide after further events have run.
    QTRY_VERIFY(!panel.isVisible());
    QCOMPARE(closed, 1);
    QCOMPARE(list->model()->rowCount(), 3);  // kept for a later print

    // Column 3 current: the description history, written-off line included.
    panel.historyAction({"1", Kalem, "Kalem", QString::fromUtf8("KURŞUN KALEM"), 3});
    QVERIFY(panel.isVisible());
    QCOMPARE(host.findChild<QLineEdit *>("TxtKisi")->text(), QString::fromUtf8("KURŞUN KALEM"));
    QCOMPARE(list->model()->rowCount(), 4);
}

void HistoryTest::escClosesAndGivesTheGridBack()
{
    TestDataFolder folder;
    addFixture();
    QWidget host;
    host.resize(1250, 740);
    auto *grid = new QLineEdit(&host);
    MovementHistory::Model lines;
    MovementHistoryPanel panel(&host, &lines);
    // The test connects escaped itself to hand the focus on; a line edit plays the part of the
    // grid.
    connect(&panel, &MovementHistoryPanel::escaped, grid, [grid] { grid->setFocus(); });
    host.show();
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // Opens the class-code history directly, without the column rules that historyAction applies.
    QVERIFY(panel.HesapHareket(Kalem, "Kalem"));
    QTest::keyClick(panel.list(), Qt::Key_Escape);
    QVERIFY(!panel.isVisible());
    QVERIFY(grid->hasFocus());
}

// The last two rows differ only in gridFocused. With the focus in an editor the action passes in
// silence; with the focus on the grid the user is told that the line has no code.
void HistoryTest::panelMessages_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("gridFocused");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty line") << "" << "" << 1 << false << MovementHistoryPanel::NoKeyMessage;
    QTest::newRow("description only, editor focused") << "" << "KALEM" << 1 << false << QString();
    QTest::newRow("description only, grid focused") << "" << "KALEM" << 1 << true
                                                    << MovementHistoryPanel::NoCodeMessage;
}

void HistoryTest::panelMessages()
{
    QFETCH(QString, code);
    QFETCH(QString, description);
    QFETCH(int, column);
    QFETCH(bool, gridFocused);
    QFETCH(QString, message);
    TestDataFolder folder;
    addFixture();
    QWidget host;
    MovementHistory::Model lines;
    MovementHistoryPanel panel(&host, &lines);
    // told() may still hold messages of an earlier row, so it is emptied to leave only what this
    // call says.
    Dialogs::clearTold();
    panel.historyAction({"1", code, "", description, column}, gridFocused);
    QVERIFY(!panel.isVisible());
    QCOMPARE(Dialogs::told(), message.isEmpty() ? QStringList{} : QStringList{message});
}

void HistoryTest::printsTheLastListAfterClosing()
{
    TestDataFolder folder;
    addFixture();
    QStringList printed;
    // Each print overwrites the list with the texts of page 0, so the checks below see the latest
    // printout alone.
    PrintService::setTestSink([&](const PageLayer &page) { printed = page.textsOnPage(0); });
    QWidget host;
    MovementHistory::Model lines;
    MovementHistoryPanel panel(&host, &lines);

    // Before any opening: the title alone.
    panel.printList("", Kalem, QDate(2024, 3, 5));
    QCOMPARE(printed, QStringList{"0 - 150 01 01 001      Tarih :05.03.2024"});

    QVERIFY(panel.HesapHareket(Kalem, "Kalem"));
    // Hiding the panel leaves the model filled, and the printout still has its three lines and the
    // totals.
    panel.hide();
    panel.printList("2", Kalem, QDate(2024, 3, 5));
    QVERIFY(printed.contains("2 - 150 01 01 001      Tarih :05.03.2024"));
    QVERIFY(printed.contains(QString::fromUtf8("MalzemeÖzellik")));
    QCOMPARE(printed.count(QString::fromUtf8("KURŞUN KALEM")), 3);
    QVERIFY(printed.contains("2,5"));
    QCOMPARE(printed.last(), QString::fromUtf8("Toplam :  Gelen : 3,5   Çıkan : 1,5   Kalan : 2"));
}

void HistoryTest::unreadableFileOpensNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("class code") << 1;
    QTest::newRow("description") << 3;
}

void HistoryTest::unreadableFileOpensNothing()
{
    QFETCH(int, column);
    TestDataFolder folder;
    addFixture();
    QStringList printed;
    PrintService::setTestSink([&](const PageLayer &page) { printed = page.textsOnPage(0); });
    // The table is filled first and damaged afterwards, so what is tested is a failing read and
    // not an empty table.
    damageTables(DbFile::Envarta, {"FIS"});
    QWidget host;
    MovementHistory::Model lines;
    MovementHistoryPanel panel(&host, &lines);
    QVERIFY(!MovementHistory::totals(By::HesapKod, Kalem).ok);
    const auto read = lines.open(HistorySource::Key::ClassCode, Kalem);
    QVERIFY(!read.ok);
    QVERIFY(!read.error.isEmpty());

    // Nothing opens, with no totals, and a print has no totals line of a list that never ran.
    int opened = 0;
    connect(&panel, &MovementHistoryPanel::opened, [&] { ++opened; });
    panel.historyAction({"1", Kalem, "Kalem", QString::fromUtf8("KURŞUN KALEM"), column});
    QVERIFY(!panel.isVisible());
    QCOMPARE(opened, 0);
    QCOMPARE(lines.rowCount(), 0);
    panel.printList("1", Kalem, QDate(2024, 3, 5));
    QCOMPARE(printed, QStringList{"1 - 150 01 01 001      Tarih :05.03.2024"});
}

void HistoryTest::voucherWindowF9()
{
    TestDataFolder folder;
    addFixture();
    QStringList printed;
    PrintService::setTestSink([&](const PageLayer &page) { printed = page.textsOnPage(0); });
    RunState::instance().setWorkingYear(2024);
    RunState::instance().setWorkingMonth(QDate::currentDate().month());
    registerVouchersWindows();
    auto *w = qobject_cast<FIS_K *>(WindowRegistry::open("FIS_K", {{"FCins", "G"}, {"Hangi", "G"}, {"ilk1", "1"}}));
    QVERIFY(w);
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    FisIzgarasi *grid = w->grid();
    // F9 pressed on the grid; the release goes wherever the focus is then.
    auto f9 = [grid] {
        QTest::keyPress(grid->table(), Qt::Key_F9);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F9);
    };
    auto *l3 = w->findChild<QTableView *>("L3");
    auto *f9Button = w->findChild<QPushButton *>("Command6");
    QVERIFY(l3 && f9Button);
    // Columns 0 and 1 return at the end as the start of the printed title, "4 - 150 01 01 001".
    // Columns 1 and 3 hold the keys of the two histories.
    grid->setText(1, 0, "4");
    grid->setText(1, 1, Kalem);
    grid->setText(1, 2, "Kalem");
    grid->setText(1, 3, QString::fromUtf8("KURŞUN KALEM"));

    // Column 6 with the grid focused: nothing by the column, the key's release
    // asks for the class-code history.
    grid->setCurrent(1, 6);
    grid->focusGrid();
    f9();
    QVERIFY(l3->isVisible());
    QVERIFY(l3->hasFocus());
    QVERIFY(f9Button->isHidden());
    QCOMPARE(l3->model()->rowCount(), 3);
    QCOMPARE(w->findChild<QLineEdit *>("Gelen")->text(), QString("3,5"));

    // Leaving the list closes it and brings the button back.
    grid->focusGrid();
    QTRY_VERIFY(!l3->isVisible());
    QVERIFY(!f9Button->isHidden());

    // Column 3: the description history, the written-off line included.
    grid->setCurrent(1, 3);
    grid->focusGrid();
    f9();
    QVERIFY(l3->isVisible());
    // Four rows also show that the release of F9, sent to whatever has the focus by then, did not
    // replace this list with the three-line class-code history.
    QCOMPARE(l3->model()->rowCount(), 4);

    // Ctrl+F9 prints the list last shown.
    QTest::keyClick(l3, Qt::Key_F9, Qt::ControlModifier);
    QVERIFY(!printed.isEmpty());
    // Only the start is compared, because this test does not fix the date that follows.
    QVERIFY2(printed.first().startsWith("4 - 150 01 01 001      Tarih :"), qPrintable(printed.first()));
    QCOMPARE(printed.count(QString::fromUtf8("KURŞUN KALEM")), 4);
    WindowRegistry::closeAll(true);
}

// QTEST_MAIN supplies the application object that the widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(HistoryTest)
#include "tst_history.moc"
