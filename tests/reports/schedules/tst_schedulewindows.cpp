/*
 * Drives the windows of the three schedules as a user would, with keys, choosers, a grid click and
 * the print button, and checks the list, the restriction text, the messages and the printouts.
 * Before each test init() sets up a data folder of its own, the working year 2024 and the worked
 * example, and cleanup() removes the folder again. open() hands a window over only after its first
 * build, so the tests can read the list at once. Data that a test changes in the tables has to be
 * written before open(), since that build already reads it. Printouts are caught by a sink set on
 * PrintService.
 */
#include "ScheduleFixture.h"
#include "TestSupport.h"
#include "WindowTest.h"

#include "ui/Dialogs.h"
#include "common/Amounts.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "reports/RaporSecici.h"
#include "reports/schedules/CetvelFormu.h"

#include <QDateEdit>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

class ScheduleWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init() before and cleanup() after each test function, and again for each data
    // row. A failed check in init() keeps the test itself from running.
    void init();
    void cleanup() { m_folder.reset(); }
    void opensAndBuilds_data();
    void opensAndBuilds();
    void firstLevelChooserRestrictsAndLifts();
    void unitChooserUsesTheUnitCode();
    void mainAccountGrid();
    void printCountersGoOnAfterClosing();
    void listHiddenAfterPrintout_data();
    void listHiddenAfterPrintout();
    void readFailureShowsAMessage();

private:
    CetvelFormu *open(const QString &name);
    // Owns the data folder of the running test: made in init(), dropped in cleanup(), and so never
    // shared by two tests.
    std::unique_ptr<TestDataFolder> m_folder;
};

void ScheduleWindowsTest::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    RunState::instance().setWorkingYear(2024);
    registerScheduleWindows();
    ScheduleFixture::workedExample();
}

// Returns null when the window does not open or has built nothing within the time qWaitFor allows,
// so callers check the pointer before they use it.
CetvelFormu *ScheduleWindowsTest::open(const QString &name)
{
    ModeValues mode;
    // Of the three windows, only this one is opened with a mode value.
    if (name == QLatin1String("SayimCetveli"))
        mode.insert(QStringLiteral("Hangi"), QStringLiteral("D"));
    auto *w = WindowTest::open<CetvelFormu>(name, mode);
    if (!w)
        return nullptr;
    // Runs the event loop until the build counter leaves 0. The counter also moves when a build
    // fails, which readFailureShowsAMessage relies on.
    if (!QTest::qWaitFor([w] { return w->derlemeSayisi() > 0; }))
        return nullptr;
    return w;
}

void ScheduleWindowsTest::opensAndBuilds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("caption");
    // The row counts include the totals row: 4 stands for three lines and the total, 5 for four
    // and 3 for two.
    QTest::newRow("TMY-13") << "SayimCetveli" << 4 << "Sayım ve Döküm Cetveli";
    QTest::newRow("TM-15") << "HesapCetveli" << 5 << "Hesap Cetveli TM-15";
    QTest::newRow("TMY-17") << "KesinHesap" << 3 << "Kesin Hesap İcmal Cetveli TMY-17";
}

// Opened from the menu's names: the list of the working year from 01.01.1900,
// the three with the same totals.
void ScheduleWindowsTest::opensAndBuilds()
{
    QFETCH(QString, name);
    QFETCH(int, rows);
    QFETCH(QString, caption);
    CetvelFormu *w = open(name);
    QVERIFY(w);
    QCOMPARE(w->startDate()->date(), QDate(1900, 1, 1));
    // The end date depends on the current day, so it is compared with the function's result and
    // not with a fixed date.
    QCOMPARE(w->endDate()->date(),
             RunState::defaultEndDate(2024, QDate::currentDate()));
    QCOMPARE(w->liste()->rowCount(), rows);
    // The totals row is the last of the list. Its cell 3 holds the label in the unit's place and
    // cell 13, the last figure, the same sum in all three schedules.
    const QStringList totals = w->liste()->rows().constLast();
    QCOMPARE(totals.at(3), QStringLiteral("GenelToplam"));
    QCOMPARE(totals.at(13), Amounts::TutarYaz(6641.25));
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->liste()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("DevredenMiktar"));

    // F5 builds again.
    const int builds = w->derlemeSayisi();
    // The counter is compared right after the key, without waiting, so the build has to finish
    // within the key event.
    QTest::keyClick(w->lstRapor(), Qt::Key_F5);
    QCOMPARE(w->derlemeSayisi(), builds + 1);
}

void ScheduleWindowsTest::firstLevelChooserRestrictsAndLifts()
{
    // Stores the code of an existing account a second time, with a blank at its end. The chooser
    // must take both for one code and keep the name without "(eski)".
    ScheduleFixture::account("150 01 ", "Kırtasiye ve Temizlik (eski)");
    CetvelFormu *w = open("HesapCetveli");
    QVERIFY(w);
    auto *chooser = w->findChild<RaporSecici *>("HesapNo4");
    QVERIFY(chooser);
    QVERIFY(chooser->doldur());
    QCOMPARE(chooser->count(), 2);  // the code stored twice is offered once
    QCOMPARE(chooser->itemText(0), QStringLiteral("150 01 Kırtasiye ve Temizlik"));
    chooser->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which QComboBox reserves for a choice by the user,
    // so the test emits it. The list then holds two lines and the total.
    Q_EMIT chooser->activated(0);
    QCOMPARE(w->liste()->rowCount(), 3);
    QVERIFY(w->kisitYazisi().contains(QStringLiteral("150 01")));

    // Emptying the box lifts the restriction at the next build.
    chooser->setEditText(QString());
    QTest::keyClick(w->lstRapor(), Qt::Key_F5);
    QCOMPARE(w->liste()->rowCount(), 5);
    QVERIFY(w->kisitYazisi().isEmpty());

    // A typed text that is no account: the message, and an empty list.
    chooser->setEditText(QStringLiteral("150'01"));
    QTest::keyClick(w->lstRapor(), Qt::Key_F5);
    QCOMPARE(w->liste()->rowCount(), 0);
    QVERIFY(Dialogs::told().contains(QStringLiteral("  Malzeme Kaydı Bulunamadı .. ")));
}

// The unit chosen by name restricts the lines to its stored code, whatever
// its place in the chooser.
void ScheduleWindowsTest::unitChooserUsesTheUnitCode()
{
    // The codes 7 and 3 are far from being positions in a list of two units, so a restriction by
    // index instead of code would not find the lines of FIS 3 and 4.
    Sql::exec(Database::connection(DbFile::Genel),
              "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('7', 'MÜDÜRLÜK'), ('3', 'İDARE')");
    Sql::exec(Database::connection(DbFile::Envarta), "UPDATE FIS SET Unite = '7' WHERE FisNo IN (3, 4)");
    CetvelFormu *w = open("SayimCetveli");
    QVERIFY(w);
    auto *unit = w->findChild<RaporSecici *>("UniteAd");
    QVERIFY(unit);
    QVERIFY(unit->doldur());
    const int i = unit->findText(QStringLiteral("MÜDÜRLÜK"));
    QVERIFY(i >= 0);
    unit->setCurrentIndex(i);
    Q_EMIT unit->activated(i);
    // One line and the total: only account 150 01 02 is left of the example for that unit.
    QCOMPARE(w->liste()->rowCount(), 2);
    QCOMPARE(w->liste()->rows().first().at(1), QStringLiteral("150 01 02"));
    QVERIFY(w->kisitYazisi().contains(QStringLiteral("MÜDÜRLÜK")));
}

void ScheduleWindowsTest::mainAccountGrid()
{
    CetvelFormu *w = open("KesinHesap");
    QVERIFY(w);
    auto *grid = w->findChild<QTableWidget *>("T2");
    QVERIFY(grid);
    // visualRect gives the cell in viewport coordinates, so the click goes to the viewport and not
    // to the grid. The cell in row 3, column 1 is the one that restricts the list to main account
    // 255.
    const QRect cell = grid->visualRect(grid->model()->index(3, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(w->liste()->rowCount(), 2);
    QCOMPARE(w->liste()->rows().first().at(1), QStringLiteral("255 01"));
    QVERIFY(w->kisitYazisi().contains(QStringLiteral("255")));
}

// TMY-13 prints the number of earlier printouts, TM-15 its own number; both
// go on counting when the window is closed and opened again, and the list is
// hidden after a printout.
void ScheduleWindowsTest::printCountersGoOnAfterClosing()
{
    QStringList titles;
    // The sink gets the laid-out page of each printout; the title is picked out by the word
    // "CETVELİ".
    PrintService::setTestSink([&titles](const PageLayer &page) {
        for (const PageLayer::TextItem &t : page.texts())
            if (t.text.contains(QStringLiteral("CETVELİ")))
                titles << t.text;
    });
    CetvelFormu *w = open("SayimCetveli");
    QVERIFY(w);
    const int before = w->baskiSayaci();
    QTest::keyClick(w->lstRapor(), Qt::Key_F2);
    QTest::keyClick(w->lstRapor(), Qt::Key_F3);
    QVERIFY(!w->lstRapor()->isVisible());
    w->close();
    // Waits until the registry has let go of the closed window, so that the next open() makes a
    // new one and the counter is really carried over.
    QTRY_VERIFY(!WindowRegistry::find("SayimCetveli"));
    w = open("SayimCetveli");
    QVERIFY(w);
    QTest::keyClick(w->lstRapor(), Qt::Key_F2);
    const QString base = QStringLiteral(" TAŞINIR SAYIM ve DÖKÜM CETVELİ     ");
    // Each title shows the count before its own printout, and a count of 0 prints as nothing.
    // Starting from 0 the three titles end in "", "1" and "2"; starting from 5 they end in "5",
    // "6" and "7".
    QCOMPARE(titles, (QStringList{base + (before ? QString::number(before) : QString()),
                                  base + QString::number(before + 1), base + QString::number(before + 2)}));

    titles.clear();
    CetvelFormu *h = open("HesapCetveli");
    QVERIFY(h);
    const int hesap = h->baskiSayaci();
    QTest::keyClick(h->lstRapor(), Qt::Key_F2);
    // TM-15 counts itself, so its first printout shows hesap + 1. The two leading blanks are what
    // is left of the title's beginning when no first level is chosen.
    QCOMPARE(titles, QStringList{QStringLiteral("  TAŞINIR HESAP CETVELİ     ") + QString::number(hesap + 1)});
}

void ScheduleWindowsTest::listHiddenAfterPrintout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::newRow("TMY-13, F2") << "SayimCetveli" << int(Qt::Key_F2);
    QTest::newRow("TM-15, F3") << "HesapCetveli" << int(Qt::Key_F3);
    QTest::newRow("TMY-17, F2") << "KesinHesap" << int(Qt::Key_F2);
    // Key 0 is no key: it makes the print lambda trigger the button Command12 instead.
    QTest::newRow("TMY-17, the print button") << "KesinHesap" << 0;
}

// After a printout the list is hidden for as long as the window stays open:
// a build fills it unseen and a printout still prints every row of it.
// Opened again, the window shows its list.
void ScheduleWindowsTest::listHiddenAfterPrintout()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QList<QStringList> printed;
    PrintService::setTestSink([&printed](const PageLayer &page) {
        QStringList texts;
        for (int p = 0; p < page.pageCount(); ++p)
            for (const QString &t : page.textsOnPage(p))
                if (!t.contains(QStringLiteral("CETVELİ")))  // the title, with its print number
                    texts << t;
        printed << texts;
    });
    CetvelFormu *w = open(name);
    QVERIFY(w);
    QVERIFY(w->lstRapor()->isVisible());
    const auto print = [w, key] {
        if (key)
            QTest::keyClick(w->lstRapor(), Qt::Key(key));
        else
            WindowTest::trigger(w, QStringLiteral("Command12"));
    };
    print();
    QCOMPARE(printed.size(), 1);
    QVERIFY(!w->lstRapor()->isVisible());

    const int rows = w->liste()->rowCount();
    const int builds = w->derlemeSayisi();
    // Sent to the window itself, since the list that takes the key in the other tests is hidden by
    // now.
    QTest::keyClick(w, Qt::Key_F5);
    QCOMPARE(w->derlemeSayisi(), builds + 1);
    QCOMPARE(w->liste()->rowCount(), rows);
    QVERIFY(!w->lstRapor()->isVisible());
    print();
    QCOMPARE(printed.size(), 2);
    // Equal texts on all pages show that the second printout took the rows of the unseen build
    // completely.
    QCOMPARE(printed.at(1), printed.at(0));
    // the grand total among them
    QVERIFY(!printed.at(1).filter(Amounts::TutarYaz(6641.25).trimmed()).isEmpty());

    w->close();
    QTRY_VERIFY(!WindowRegistry::find(name));
    w = open(name);
    QVERIFY(w);
    QVERIFY(w->lstRapor()->isVisible());
    // The sink refers to the local list, so it is removed before that list goes out of scope.
    PrintService::setTestSink({});
}

void ScheduleWindowsTest::readFailureShowsAMessage()
{
    // Takes the table away to make the read fail. The window must still open and report the
    // failure in a message, with an empty list. The change stays within this test's data folder.
    Sql::exec(Database::connection(DbFile::Envarta), "ALTER TABLE FIS RENAME TO FIS_eski");
    CetvelFormu *w = open("KesinHesap");
    QVERIFY(w);
    QCOMPARE(w->liste()->rowCount(), 0);
    QVERIFY(!Dialogs::told().filter(QStringLiteral("Cetvel hazırlanamadı")).isEmpty());
}

QTEST_MAIN(ScheduleWindowsTest)
#include "tst_schedulewindows.moc"
