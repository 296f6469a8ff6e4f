/*
 * Opens the voucher and material list windows, works them with keys and mouse, and checks what
 * they show, print and hand over to the voucher window. A fake registered as FIS_K takes the
 * voucher window's place and records the calls it gets. Before each test init() sets up a new data
 * folder, the working year 2024 and the fixture lines, and the windows are opened after that.
 * Messages are read back through Dialogs::told(), and printed pages through a sink set on
 * PrintService. Closing and activation run through the event loop, so those checks wait or pump
 * events.
 */
#include "ListFixture.h"
#include "TestSupport.h"
#include "WindowTest.h"

#include "ui/Dialogs.h"
#include "ui/ListeFormu.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "voucherdocs/FIS_L.h"
#include "voucherdocs/Malzeme_L.h"
#include "voucherdocs/VoucherDocsWindows.h"
#include "voucherdocs/VoucherPort.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

// Stands in for the voucher window: records what the lists hand to it.
class FakeVoucher : public QWidget, public VoucherPort {
public:
    // Loads pile up in a list so that a test can tell one call from two, whereas the written cells
    // and totals keep just the latest call.
    struct Load { int number; QString kind; int year; };
    QList<Load> loads;
    QMap<int, QString> written;
    // Stays -1 until a list writes a row, so it cannot be mistaken for a real column.
    int focusColumn = -1;
    QStringList totals;

    bool loadVoucher(int fisNo, const QString &kind, int year) override
    {
        loads.append({fisNo, kind, year});
        return true;
    }
    // The current row is fixed at 3, and cellText() has a code for column 1 of that row alone;
    // other cells read as empty.
    int currentRow() const override { return 3; }
    QString cellText(int row, int col) const override
    {
        return row == 3 && col == 1 ? QStringLiteral("150 01 01 001") : QString();
    }
    QString caption() const override { return QStringLiteral("KIRTASİYE"); }
    void writeCurrentRow(const QMap<int, QString> &cells, int column) override
    {
        written = cells;
        focusColumn = column;
    }
    VoucherSnapshot snapshot() const override { return {}; }
    void showMovementTotals(const QString &gelen, const QString &cikan, const QString &kalan) override
    {
        totals = {gelen, cikan, kalan};
    }
};

// The panel is as wide as its own width in twips, or wider when what it shows needs more.
bool panelWidth(const QFrame *panel, int twips)
{
    // There are 15 twips to a pixel at 96 dpi, so 2775 twips make 185 pixels and 1000 make 67
    // after rounding.
    const int own = qRound(twips / 15.0);
    // Fonts differ between machines, so an exact width cannot be demanded. The panel must reach
    // its own width and its minimum hint, and may exceed its own width by no more than its size
    // hint.
    if (panel->width() >= own && panel->width() >= panel->minimumSizeHint().width()
        && (panel->width() == own || panel->width() <= panel->sizeHint().width() + own))
        return true;
    // A failed QVERIFY would report just false; the warning gives the three widths needed to see
    // why.
    qWarning("panel %d wide, its own width %d, it needs %d", panel->width(), own, panel->minimumSizeHint().width());
    return false;
}

class ListWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { m_folder.reset(); }
    void defaultEndDate_data();
    void defaultEndDate();
    void voucherListShowsWorkingYearOfKind();
    void pickingLoadsVoucherOfItsOwnYear();
    void typingNumberThenEnterLoadsIt();
    void apostropheInFilterIsHarmless();
    void enterWithoutRowsKeepsListOpen();
    void escCloses();
    void enterPicksLineWithClassNameAndTotals();
    void clickShowsClassNameAndTotals();
    void viewOnlyListWritesNothing();
    void openerValuesNarrowFirstListing();
    void panelStateSharedBetweenLists();
    void closesWhenAnotherWindowBecomesActive();
    void printsEveryRow();
    void sortOrderReversedByCheck();
    void enterAfterClickShowsTotalsOfPickedLine();
    void emptyDescriptionListToldOncePerEntry();
    void fontSizeBoxSetsRowHeight();
    void windowKinds();
    void pickReturnsToVoucherWindow();
    void panelDoubleClickToggles();
    void voucherListPrintsUnderItsTitle();
    void materialListPrintoutHoldsEveryColumn();

private:
    // Owned per test: init() creates the folder and cleanup() drops it, so no test sees the data
    // of another.
    std::unique_ptr<TestDataFolder> m_folder;
    FakeVoucher *voucher() { return dynamic_cast<FakeVoucher *>(WindowRegistry::instance("FIS_K")); }
};

static QStringList column(ListeFormu *list, int col)
{
    // Covers the rows the model has loaded so far. A long list is fetched in portions, so this is
    // the whole list just for small fixtures.
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        out << list->model()->text(r, col);
    return out;
}

void ListWindowsTest::initTestCase()
{
    // The lists look up the voucher window by this name, so the fake has to be registered under it
    // before a list hands anything over.
    WindowRegistry::add("FIS_K", [] { return new FakeVoucher; });
    registerVoucherDocsWindows();
}

void ListWindowsTest::init()
{
    // The old folder must be gone before the new one is built. Assignment alone would construct
    // the new one first and destroy the old one afterwards.
    m_folder.reset();
    m_folder = std::make_unique<TestDataFolder>();
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    // Set before a window opens, because the list title, the year restriction and the default end
    // date derive from it.
    RunState::instance().setWorkingYear(2024);
    ListFixture::fill();
    // Gives the code of the ŞEKER lines a class name, which the lists show and the voucher window
    // receives as TOZ ŞEKER.
    Sql::exec(Database::connection(DbFile::Genel),
              "INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi) VALUES (?, ?, ?)",
              {QString("150 01 02 001"), QString("TOZ ŞEKER"), QString("KG")});
    QVERIFY(voucher());
}

void ListWindowsTest::defaultEndDate_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("expected");
    // A finished working year ends on its last day, whatever today is.
    QTest::newRow("working year over") << 2023 << QDate(2024, 5, 6) << QDate(2023, 12, 31);
    QTest::newRow("current year") << 2024 << QDate(2024, 5, 6) << QDate(2024, 5, 6);
    // For a year still ahead, today's day and month are moved into it: 6 May 2024 becomes 6 May
    // 2025.
    QTest::newRow("working year ahead") << 2025 << QDate(2024, 5, 6) << QDate(2025, 5, 6);
    // 29 February does not exist in 2025, so the result falls back to the 28th instead of becoming
    // an invalid date.
    QTest::newRow("29 February into a common year") << 2025 << QDate(2024, 2, 29) << QDate(2025, 2, 28);
}

void ListWindowsTest::defaultEndDate()
{
    QFETCH(int, year);
    QFETCH(QDate, today);
    QFETCH(QDate, expected);
    // Today is passed in, which keeps the four cases independent of the clock.
    QCOMPARE(ListeFormu::varsayilanBitisTarihi(year, today), expected);
}

void ListWindowsTest::voucherListShowsWorkingYearOfKind()
{
    auto *list = WindowTest::open<FIS_L>("FIS_L", {{"Hangi", "G"}, {"FCins1", "G"}});
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QString("Fiş Listesi - 2024"));
    QCOMPARE(column(list, 0), (QStringList{"2", "3", "15", "16"}));
    // The model shows dates as day.month.year, although they are stored as ISO text.
    QCOMPARE(list->model()->text(0, 1), QString("10.02.2024"));
    QCOMPARE(list->model()->headerData(7, Qt::Horizontal).toString(), QString("Fcins"));
    // The first row is current from the start, so Enter can pick it without any movement.
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->findChild<QDateEdit *>("Tarih")->date(), QDate(1900, 1, 1));
    QCOMPARE(list->findChild<QDateEdit *>("Tarih1")->date(),
             ListeFormu::varsayilanBitisTarihi(2024));
    QCOMPARE(list->windowOpacity(), 220.0 / 255.0);
}

void ListWindowsTest::pickingLoadsVoucherOfItsOwnYear()
{
    auto *list = WindowTest::open<FIS_L>("FIS_L", {{"Hangi", "G"}, {"FCins1", "G"}});
    // The pointer turns null when the window is destroyed, which lets the test detect closing
    // without touching a dead object.
    QPointer<QWidget> alive = list;
    // Changing the start date by hand lifts the working-year restriction; 0 stands for none, and
    // voucher 1 of 2023 moves to the top.
    list->findChild<QDateEdit *>("Tarih")->setDate(QDate(2023, 1, 1));
    QCOMPARE(list->yearRestriction(), 0);
    QCOMPARE(column(list, 0), (QStringList{"1", "2", "3", "15", "16"}));
    list->grid()->setFocus();
    QTest::keyClick(list->grid(), Qt::Key_Return);
    QCOMPARE(voucher()->loads.size(), 1);
    QCOMPARE(voucher()->loads[0].number, 1);
    QCOMPARE(voucher()->loads[0].kind, QString("G"));
    // The year comes from the picked voucher, not from the working year 2024. Numbers repeat
    // between years, so the wrong year would ask for a different voucher.
    QCOMPARE(voucher()->loads[0].year, 2023);
    // Deletion takes place in the event loop after the key press returns, so the check is repeated
    // until it holds.
    QTRY_VERIFY(alive.isNull());
}

void ListWindowsTest::typingNumberThenEnterLoadsIt()
{
    auto *list = WindowTest::open<FIS_L>("FIS_L", {{"FCins1", "G"}});
    auto *box = list->findChild<QLineEdit *>("FisNo");
    box->setFocus();
    QTest::keyClicks(box, "15");
    // This list filters again on each key, with no F3. The first match is then the current row,
    // which Enter in the box picks.
    QCOMPARE(column(list, 0), (QStringList{"15", "16"}));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(voucher()->loads.size(), 1);
    QCOMPARE(voucher()->loads[0].number, 15);
    QCOMPARE(voucher()->loads[0].year, 2024);
}

void ListWindowsTest::apostropheInFilterIsHarmless()
{
    auto *list = WindowTest::open<FIS_L>("FIS_L", {{"FCins1", "G"}});
    auto *box = list->findChild<QLineEdit *>("NeredenGeldigi");
    QTest::keyClicks(box, "o'n");
    QCOMPARE(column(list, 0), QStringList{"2"});
    QVERIFY(Dialogs::told().isEmpty());
}

void ListWindowsTest::enterWithoutRowsKeepsListOpen()
{
    auto *list = WindowTest::open<FIS_L>("FIS_L", {{"FCins1", "G"}});
    QPointer<QWidget> alive = list;
    auto *box = list->findChild<QLineEdit *>("FisNo");
    QTest::keyClicks(box, "999");
    QCOMPARE(list->model()->rowCount(), 0);
    QTest::keyClick(box, Qt::Key_Return);
    // Gives a mistaken close the chance to take effect; without it the checks below could pass too
    // early.
    QCoreApplication::processEvents();
    QVERIFY(voucher()->loads.isEmpty());
    QVERIFY(alive && alive->isVisible());
}

void ListWindowsTest::escCloses()
{
    auto *list = WindowTest::open<Malzeme_L>("Malzeme_L");
    QPointer<QWidget> alive = list;
    QTest::keyClick(list->grid(), Qt::Key_Escape);
    QTRY_VERIFY(alive.isNull());
}

void ListWindowsTest::enterPicksLineWithClassNameAndTotals()
{
    // Fis_K in Hangi ties the list to the voucher window. Opened without it, the list is for
    // viewing and Enter writes nothing.
    auto *list = WindowTest::open<Malzeme_L>("Malzeme_L", {{"Hangi", "Fis_K"}, {"Ozellik", "şeker"}});
    QPointer<QWidget> alive = list;
    QCOMPARE(list->model()->rowCount(), 2);
    list->grid()->setFocus();
    QTest::keyClick(list->grid(), Qt::Key_Return);
    // Keys are voucher grid columns, values the texts for them. The class name in column 2 comes
    // from URUN_K, the other texts from the picked line.
    const QMap<int, QString> expected{{2, "TOZ ŞEKER"}, {3, "ŞEKER"}, {1, "150 01 02 001"},
                                      {6, "30"}, {4, "ADET"}, {13, "18"}};
    QCOMPARE(voucher()->written, expected);
    // Column 5 is not among the cells written, so the cursor lands on one that is still to be
    // filled in.
    QCOMPARE(voucher()->focusColumn, 5);
    // In, out and remainder over all lines of the description: 2.5 - 1 = 1.5, shown with a decimal
    // comma.
    QCOMPARE(voucher()->totals, (QStringList{"2,5", "1", "1,5"}));
    QTRY_VERIFY(alive.isNull());
}

void ListWindowsTest::clickShowsClassNameAndTotals()
{
    auto *list = WindowTest::open<Malzeme_L>("Malzeme_L", {{"Hangi", "Fis_K"}, {"HesapKod", "150 01 02 001"}});
    QCOMPARE(list->model()->rowCount(), 2);
    auto *strip = list->findChild<QTableWidget *>("T2");
    QVERIFY(strip->isHidden());
    const QModelIndex cell = list->model()->index(1, 1);
    // An item view takes mouse events on its viewport, and visualRect() gives its coordinates in
    // that viewport.
    QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {},
                      list->grid()->visualRect(cell).center());
    QCOMPARE(list->model()->text(1, 0), QString("TOZ ŞEKER"));
    QVERIFY(!strip->isHidden());
    // The strip alternates labels and values, so the incoming total is in cell 1 and the remainder
    // in cell 5.
    QCOMPARE(strip->item(0, 0)->text(), QString(" Gelen :"));
    QCOMPARE(strip->item(0, 1)->text(), QString("2,5"));
    QCOMPARE(strip->item(0, 5)->text(), QString("1,5"));
    QVERIFY(voucher()->written.isEmpty());
}

void ListWindowsTest::viewOnlyListWritesNothing()
{
    auto *list = WindowTest::open<Malzeme_L>("Malzeme_L");
    QPointer<QWidget> alive = list;
    QCOMPARE(list->model()->rowCount(), 5);
    // Enter, click and double click are the ways to pick a line; in a list opened for viewing none
    // of them may write or close.
    QTest::keyClick(list->grid(), Qt::Key_Return);
    const QModelIndex cell = list->model()->index(0, 1);
    QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {},
                      list->grid()->visualRect(cell).center());
    QTest::mouseDClick(list->grid()->viewport(), Qt::LeftButton, {},
                       list->grid()->visualRect(cell).center());
    QCoreApplication::processEvents();
    QVERIFY(voucher()->written.isEmpty());
    QVERIFY(alive && alive->isVisible());
    QVERIFY(!list->findChild<QTableWidget *>("T2")->isHidden());
}

void ListWindowsTest::openerValuesNarrowFirstListing()
{
    // A description request: incoming lines not yet issued whose description starts so.
    auto *list = WindowTest::open<Malzeme_L>("Malzeme_L",
                                     {{"Hangi", "Fis_K"}, {"Ozellik", "ş"}, {"Option3", true}});
    QVERIFY(list->findChild<QRadioButton *>("Option3")->isChecked());
    // Both ŞEKER lines start with the letter, but the one numbered 1 is an issue, so Option3
    // leaves number 2.
    QCOMPARE(column(list, 7), QStringList{"2"});
    // Typing changes nothing until F3.
    QTest::keyClicks(list->findChild<QLineEdit *>("Ozellik"), "x");
    QCOMPARE(column(list, 7), QStringList{"2"});
    // F3 runs the filter with the text now in the box, and no description matches it. The voucher
    // list needs no such key.
    QTest::keyClick(list->grid(), Qt::Key_F3);
    QCOMPARE(list->model()->rowCount(), 0);
}

void ListWindowsTest::panelStateSharedBetweenLists()
{
    auto *movement = WindowTest::open<Malzeme_L>("Malzeme_L");
    QTest::keyClick(movement->grid(), Qt::Key_F5);
    QVERIFY(RunState::instance().panelHidden());
    // Hidden does not mean gone: the panel shrinks to a strip of 1000 twips, about 67 pixels.
    QVERIFY(panelWidth(movement->findChild<QFrame *>("FR(0)"), 1000));
    movement->close();
    QCoreApplication::processEvents();
    // processEvents() does not carry out deferred deletions posted at this level, so they are sent
    // explicitly. The next open then has to build a new window, which must take its panel state
    // from RunState.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    movement = WindowTest::open<Malzeme_L>("Malzeme_L");
    QVERIFY(panelWidth(movement->findChild<QFrame *>("FR(0)"), 1000));
    movement->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto *vouchers = WindowTest::open<FIS_L>("FIS_L", {{"FCins1", "G"}});
    auto *panel = vouchers->findChild<QFrame *>("FR(0)");
    auto *boyut = vouchers->findChild<QPushButton *>("Boyut");
    // The voucher list opens wide even though the shared flag says hidden. The first click
    // therefore just clears the flag, leaving the width as it is, and the second one narrows the
    // panel to 500 twips.
    QVERIFY(panelWidth(panel, 2775));
    // The caption has two blanks at opening and one after a click, so the exact text tells the two
    // states apart.
    QCOMPARE(boyut->text(), QString(" Gizle  >>"));
    QTest::mouseClick(boyut, Qt::LeftButton);
    QVERIFY(!RunState::instance().panelHidden());
    QVERIFY(panelWidth(panel, 2775));
    QCOMPARE(boyut->text(), QString(" Gizle >>"));
    QTest::mouseClick(boyut, Qt::LeftButton);
    QVERIFY(panelWidth(panel, 500));
    QCOMPARE(boyut->text(), QString(" <<"));
}

void ListWindowsTest::closesWhenAnotherWindowBecomesActive()
{
    auto *list = WindowTest::open<FIS_L>("FIS_L", {{"FCins1", "G"}});
    QPointer<QWidget> alive = list;
    // The list closes when it loses activation, so it must really have been active first.
    QVERIFY(QTest::qWaitForWindowActive(list));

    QWidget other;
    other.resize(200, 100);
    {
        // The program's own message box does not close the list.
        Dialogs::ModalScope modal;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // A short wait gives a wrong close time to happen while the modal scope is still in force.
        QTest::qWait(20);
        QVERIFY(alive);
    }
    // The list has to become active again, since activating the other window a second time would
    // otherwise change nothing.
    list->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(list));
    other.activateWindow();
    QTRY_VERIFY(alive.isNull());
}

void ListWindowsTest::printsEveryRow()
{
    // More lines than the grid fetches for its first screen, one without a description.
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    // 600 numbered lines and one with a null description join the 5 the list already shows, 606 in
    // all.
    Sql::transaction(db, [&] {
        for (int i = 0; i < 600; ++i)
            ListFixture::line(db, 100 + i, "2024-09-01", "G", 1, QString(""),
                              QString("ZZ%1").arg(i, 4, 10, QChar('0')), "150 01 09 001", 1, 0, 1);
        ListFixture::line(db, 99, "2024-09-01", "G", 1, QString(""), QString(), "150 01 09 002", 1, 0, 1);
    });
    QList<QStringList> pages;
    PrintService::setTestSink([&](const PageLayer &page) {
        for (int p = 0; p < page.pageCount(); ++p)
            pages << page.textsOnPage(p);
    });
    auto *list = WindowTest::open<Malzeme_L>("Malzeme_L");
    // Fewer rows are loaded than exist, so printing has to fetch the rest itself instead of
    // printing what the grid holds.
    QVERIFY(list->model()->rowCount() < 606);  // lazily fetched
    QTest::keyClick(list->grid(), Qt::Key_F2);
    QVERIFY(!pages.isEmpty());
    QStringList all;
    for (const QStringList &p : pages)
        all += p;
    QVERIFY(all.first().startsWith("Malzeme Listesi   "));
    QVERIFY(all.contains("ZZ0599"));
    QVERIFY(all.contains("O'NEIL KAHVE"));
    // The line without a description can be recognised by its code alone; an empty cell must not
    // cost the row.
    QVERIFY(all.contains("150 01 09 002"));
    // The pattern covers a whole cell, so the count shows that no line was lost or printed twice
    // across page breaks.
    QCOMPARE(all.filter(QRegularExpression("^ZZ\\d{4}$")).size(), 600);
}

void ListWindowsTest::materialListPrintoutHoldsEveryColumn()
{
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    // Long texts and large numbers fill the columns, so the layout checks below work on a line
    // that is hard to fit.
    ListFixture::line(db, 21, "2024-08-09", "G", 1, QString(""),
                      "ÇOK UZUN BİR MALZEME AÇIKLAMASI VE MARKASI", "150 01 02 001", 1234567,
                      1234567, 1234567.89, "12", "MEHMET ALİ BÜYÜKŞAHİNOĞLU");
    QVector<PageLayer::TextItem> texts;
    double pageWidth = 0, pageHeight = 0;
    PrintService::setTestSink([&](const PageLayer &page) {
        texts = page.texts();
        pageWidth = page.pageWidth();
        pageHeight = page.pageHeight();
    });
    auto *list = WindowTest::open<Malzeme_L>("Malzeme_L");
    // the class name stands on every line whose class is known, clicked or not
    int named = 0;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (list->model()->value(r, 2).toString() == "150 01 02 001") {
            QCOMPARE(list->model()->text(r, 0), QString("TOZ ŞEKER"));
            ++named;
        }
    // Two ŞEKER lines from the fixture and the long one added above share this code.
    QCOMPARE(named, 3);
    QTest::keyClick(list->grid(), Qt::Key_F2);
    QVERIFY(!texts.isEmpty());
    QVERIFY2(pageWidth > pageHeight, "the wide list is printed sideways");
    QStringList all;
    for (const auto &t : texts) {
        all << t.text;
        // A text's left edge and its right edge, x plus width, both have to stay within the page.
        QVERIFY2(t.x >= 0 && t.x + t.width <= pageWidth, qPrintable(t.text + " leaves the page"));
    }
    for (const char *header : {"MalzemeSınıfAdı", "KimeVerildiği", "BelgeTarihi", "KDV"})
        QVERIFY2(all.contains(QString::fromUtf8(header)), header);
    QCOMPARE(all.count("TOZ ŞEKER"), 3);
    // the columns of a line do not run into each other
    QVector<PageLayer::TextItem> line;
    // Collects the two long cells of the added line. Exactly two are expected, so each must be
    // printed as one piece that keeps its beginning.
    for (const auto &t : texts)
        if (t.text.startsWith("MEHMET ALİ") || t.text.startsWith("ÇOK UZUN"))
            line << t;
    QCOMPARE(line.size(), 2);
    // Items within half a unit of the same height belong to the same printed line. Each one
    // further right must start at or after the end of the first long text.
    for (const auto &t : texts)
        if (qAbs(t.y - line.first().y) < 0.5 && t.x > line.first().x)
            QVERIFY2(line.first().x + line.first().width <= t.x, qPrintable(t.text));
}

void ListWindowsTest::sortOrderReversedByCheck()
{
    auto *list = WindowTest::open<Malzeme_L>("Malzeme_L");
    auto *op1 = list->findChild<QRadioButton *>("Op1");
    // A radio button reacts over its mark and label, not over its whole width, so the click goes
    // near the left edge instead of the centre. The check box below is clicked the same way.
    QTest::mouseClick(op1, Qt::LeftButton, {}, QPoint(6, op1->height() / 2));
    const QStringList up = column(list, 7);
    QCOMPARE(up.first(), QString("1"));
    auto *check1 = list->findChild<QCheckBox *>("Check1");
    QTest::mouseClick(check1, Qt::LeftButton, {}, QPoint(6, check1->height() / 2));
    const QStringList down = column(list, 7);
    // 20 at the top means that the numbers are sorted as numbers; as text, 3 would come first. The
    // check box takes effect at once, without F3.
    QCOMPARE(down.first(), QString("20"));
    QCOMPARE(down.size(), up.size());
}

void ListWindowsTest::enterAfterClickShowsTotalsOfPickedLine()
{
    auto *list = WindowTest::open<Malzeme_L>("Malzeme_L", {{"Hangi", "Fis_K"}});
    // Makes sure the row clicked next is KALEM, on which the expected totals rest.
    QCOMPARE(list->model()->text(1, 1), QString("KALEM"));
    const QModelIndex cell = list->model()->index(1, 1);
    QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {},
                      list->grid()->visualRect(cell).center());
    QVERIFY(voucher()->totals.isEmpty());  // a click shows them in the list only
    QTest::keyClick(list->grid(), Qt::Key_Return);
    QCOMPARE(voucher()->written.value(3), QString("KALEM"));
    // Enter takes the clicked row, not the first one, and now sends the totals over: 10 in, 0 out,
    // 10 left.
    QCOMPARE(voucher()->totals, (QStringList{"10", "0", "10"}));
}

void ListWindowsTest::emptyDescriptionListToldOncePerEntry()
{
    Sql::exec(Database::connection(DbFile::Envarta), "DELETE FROM FIS");
    auto *list = WindowTest::open<Malzeme_L>("Malzeme_L");
    // A widget gets keyboard focus only in an active window, and entering the box is what loads
    // the descriptions.
    QVERIFY(QTest::qWaitForWindowActive(list));
    auto *combo = list->findChild<QComboBox *>("Ozellik4");
    combo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(Dialogs::told().count("  Kayıt Bulunamadı .. "), 1);
    // Focus coming back after that message box closes asks nothing again.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(combo, &back);
    QCOMPARE(Dialogs::told().count("  Kayıt Bulunamadı .. "), 1);
    QCOMPARE(combo->count(), 0);
    // Back from a dialog after a description was stored meanwhile: the list offers it.
    Sql::exec(Database::connection(DbFile::Envarta),
              "INSERT INTO FIS (HesapKod, Ozellik, Tarih, FisNo, FCins) VALUES ('150 01', 'KALEM', '2024-01-02', 1, 'G')");
    // Coming back still reads the descriptions again, so one stored in the meantime appears; just
    // the message is held back.
    QApplication::sendEvent(combo, &back);
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->itemText(0), QString("KALEM"));
    QCOMPARE(Dialogs::told().count("  Kayıt Bulunamadı .. "), 1);
}

void ListWindowsTest::fontSizeBoxSetsRowHeight()
{
    auto *list = WindowTest::open<Malzeme_L>("Malzeme_L");
    const int small = list->grid()->rowHeight(0);
    auto *size = list->findChild<QLineEdit *>("YaziBoy");
    size->setText("16");
    // The size typed in the box is applied when the list is refreshed, not while typing.
    QTest::keyClick(list->grid(), Qt::Key_F3);
    QCOMPARE(list->grid()->font().pointSize(), 16);
    QVERIFY(list->grid()->rowHeight(0) > small);
    // Growing is not enough: the row must also hold a full line of the larger font, or the text
    // would be cut.
    QVERIFY(list->grid()->rowHeight(0) >= QFontMetrics(list->grid()->font()).height());
}

void ListWindowsTest::windowKinds()
{
    // The voucher list is a tool window; the material list can be minimised.
    auto *vouchers = WindowTest::open<FIS_L>("FIS_L", {{"FCins1", "G"}});
    QCOMPARE(vouchers->windowType(), Qt::Tool);
    QVERIFY(!(vouchers->windowFlags() & Qt::WindowMinimizeButtonHint));
    vouchers->close();
    auto *movement = WindowTest::open<Malzeme_L>("Malzeme_L");
    QCOMPARE(movement->windowType(), Qt::Window);
    // Without customised hints a normal window has the minimise button by default; with them, the
    // button must be asked for explicitly.
    QVERIFY(!(movement->windowFlags() & Qt::CustomizeWindowHint)
            || (movement->windowFlags() & Qt::WindowMinimizeButtonHint));
}

void ListWindowsTest::pickReturnsToVoucherWindow()
{
    voucher()->resize(300, 200);
    voucher()->show();
    voucher()->activateWindow();
    // The voucher window is active before the list opens, so the pick has a window to return to.
    QVERIFY(QTest::qWaitForWindowActive(voucher()));
    auto *list = WindowTest::open<Malzeme_L>("Malzeme_L", {{"Hangi", "Fis_K"}});
    QVERIFY(QTest::qWaitForWindowActive(list));
    QTest::keyClick(list->grid(), Qt::Key_Return);
    QVERIFY(!voucher()->written.isEmpty());
    // Activation is granted by the window system some time later, so it is awaited rather than
    // read once.
    QTRY_VERIFY(voucher()->isActiveWindow());

    auto *vouchers = WindowTest::open<FIS_L>("FIS_L", {{"FCins1", "G"}});
    QVERIFY(QTest::qWaitForWindowActive(vouchers));
    QTest::keyClick(vouchers->grid(), Qt::Key_Return);
    QCOMPARE(voucher()->loads.size(), 1);
    QTRY_VERIFY(voucher()->isActiveWindow());
}

void ListWindowsTest::panelDoubleClickToggles()
{
    auto *list = WindowTest::open<Malzeme_L>("Malzeme_L");
    auto *panel = list->findChild<QFrame *>("FR(0)");
    // A double click on the panel itself does the same as F5, and a second one restores the full
    // width of 3825 twips, 255 pixels.
    QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 3, panel->height() - 3));
    QVERIFY(RunState::instance().panelHidden());
    QVERIFY(panelWidth(panel, 1000));
    QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 3, panel->height() - 3));
    QVERIFY(!RunState::instance().panelHidden());
    QVERIFY(panelWidth(panel, 3825));
}

void ListWindowsTest::voucherListPrintsUnderItsTitle()
{
    QStringList texts;
    PrintService::setTestSink([&](const PageLayer &page) {
        for (int p = 0; p < page.pageCount(); ++p)
            texts += page.textsOnPage(p);
    });
    auto *list = WindowTest::open<FIS_L>("FIS_L", {{"FCins1", "G"}});
    QTest::mouseClick(list->findChild<QPushButton *>("Command12"), Qt::LeftButton);
    QVERIFY(!texts.isEmpty());
    // The title is the first text on the page and includes its blanks and today's date, so it is
    // compared whole.
    QCOMPARE(texts.first(), "  Fiş Listesi    " + QDate::currentDate().toString("dd.MM.yyyy"));
    QVERIFY(texts.contains("FişNo"));
    QVERIFY(texts.contains("NeredenGeldigi"));
    QVERIFY(texts.contains("ŞEMSİYE"));
    QVERIFY(texts.contains("10.02.2024"));
}

// These tests create real widgets, so they need a full QApplication. The moc file is included
// below because the test class is declared in this source file.
QTEST_MAIN(ListWindowsTest)
#include "tst_listwindows.moc"
