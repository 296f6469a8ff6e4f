/*
 * Builds the main menu window on a fresh data folder and checks how it fills its boxes, follows
 * RunState, and answers Esc, Enter and closing. The working period runs from the stored row
 * through the menu into RunState, and from RunState back into the boxes. RunState and
 * WindowRegistry are global, so tests that open further windows close them at the end. Focus
 * checks first wait for the menu to be active, since Qt reports no focus widget for an inactive
 * application. The transparency tests cover the static helper and the opacity the menu has once
 * active.
 */
#include "TestSupport.h"

#include "app/Menu.h"
#include "app/SettingsStore.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QMenu>
#include <QtTest>

class MenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void start_data();
    void start();
    void typedYearIsTheRunStateForThisRun();
    void changeElsewhereShowsInTheBoxes();
    void escapeMovesToExit();
    void escapeClosesAnOpenMenuFirst_data();
    void escapeClosesAnOpenMenuFirst();
    void exitClosesEveryWindow();
    void closeBoxEndsLikeExit();
    void enterOnAPictureButtonClicksIt();
    void escapeThenEnterEndsTheProgram();
    void makeTransparent_data();
    void makeTransparent();
    void activationIsTranslucent();
};

void MenuTest::start_data()
{
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<QString>("kurumAdi");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("yearBox");
    QTest::addColumn<QString>("monthBox");
    QTest::newRow("row present") << true << "ÖRNEK OKULU" << 2010 << 3
                                 << "ÖRNEK OKULU - Taşınır Mal Yönetimi" << "2010" << "3";
    // A stored zero is shown as "0", whereas without a row the boxes stay empty, although RunState
    // holds 0 in both cases. An empty name still leaves the blank and the dash at the start of the
    // title.
    QTest::newRow("row with empty period") << true << "" << 0 << 0
                                           << " - Taşınır Mal Yönetimi" << "0" << "0";
    QTest::newRow("no row") << false << "" << 0 << 0 << " - Taşınır Mal Yönetimi" << "" << "";
}

void MenuTest::start()
{
    QFETCH(bool, withRow);
    QFETCH(QString, kurumAdi);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QString, title);
    QFETCH(QString, yearBox);
    QFETCH(QString, monthBox);
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    if (withRow) {
        SabitRow row;
        row.KurumAdi = kurumAdi;
        row.CalisYil = year;
        row.CalisAy = month;
        QVERIFY(SettingsStore().save(row).ok);
    }
    // The row has to be saved before this, as the constructor alone fills the title, the boxes and
    // RunState; the menu is not even shown here.
    Menu menu;
    QCOMPARE(menu.windowTitle(), title);
    QCOMPARE(menu.findChild<QLabel *>("Baslik")->text(), kurumAdi);
    QCOMPARE(menu.findChild<QLineEdit *>("CalisYil")->text(), yearBox);
    QCOMPARE(menu.findChild<QLineEdit *>("CalisAy")->text(), monthBox);
    QCOMPARE(RunState::instance().workingYear(), year);
    QCOMPARE(RunState::instance().workingMonth(), month);
    QCOMPARE(RunState::instance().title(), kurumAdi);
}

void MenuTest::typedYearIsTheRunStateForThisRun()
{
    TestDataFolder folder;
    SabitRow row;
    row.CalisYil = 2010;
    QVERIFY(SettingsStore().save(row).ok);
    Menu menu;
    menu.show();
    auto *year = menu.findChild<QLineEdit *>("CalisYil");
    // With the old text selected, typing replaces 2010 instead of adding to it.
    year->selectAll();
    QTest::keyClicks(year, "2009");
    QCOMPARE(year->text(), QString("2009"));
    QCOMPARE(RunState::instance().workingYear(), 2009);
    QCOMPARE(SettingsStore().load().value->CalisYil, 2010);  // the stored row is not changed
}

void MenuTest::changeElsewhereShowsInTheBoxes()
{
    TestDataFolder folder;
    Menu menu;
    // Set after the menu is built and without touching it, so the boxes can show the new values
    // only if the menu follows RunState.
    RunState::instance().setWorkingYear(2012);
    RunState::instance().setWorkingMonth(7);
    QCOMPARE(menu.findChild<QLineEdit *>("CalisYil")->text(), QString("2012"));
    QCOMPARE(menu.findChild<QLineEdit *>("CalisAy")->text(), QString("7"));
}

void MenuTest::escapeMovesToExit()
{
    TestDataFolder folder;
    Menu menu;
    menu.show();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    auto *year = menu.findChild<QLineEdit *>("CalisYil");
    year->setFocus();
    QTest::keyClick(year, Qt::Key_Escape);
    // Cd8 is the button that ends the program when clicked, as exitClosesEveryWindow() shows. Esc
    // alone only moves the focus to it.
    QCOMPARE(QApplication::focusWidget(), menu.findChild<QAbstractButton *>("Cd8"));
}

void MenuTest::escapeClosesAnOpenMenuFirst_data()
{
    QTest::addColumn<QString>("menuName");
    QTest::newRow("menu bar list") << "Rp";
    QTest::newRow("button pop-up") << "MDe";
}

void MenuTest::escapeClosesAnOpenMenuFirst()
{
    QFETCH(QString, menuName);
    TestDataFolder folder;
    Menu menu;
    menu.show();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    auto *year = menu.findChild<QLineEdit *>("CalisYil");
    year->setFocus();
    QMenu *list = nullptr;
    // Looks through the menus at any depth below the window, so one loop serves both the list of
    // the menu bar and the pop-up of a button.
    for (QMenu *m : menu.findChildren<QMenu *>())
        if (m->objectName() == menuName)
            list = m;
    QVERIFY(list);
    // popup() returns at once, unlike exec(), so the test can go on and send keys to the open
    // list.
    list->popup(menu.mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(list));
    QTRY_COMPARE(QApplication::activePopupWidget(), list);
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!list->isVisible());
    // The first Esc must be used up by the list. If it also reached the window, the focus would
    // already be on Cd8.
    QVERIFY(QApplication::focusWidget() != menu.findChild<QAbstractButton *>("Cd8"));
    // the next Esc reaches the window
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &menu, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), menu.findChild<QAbstractButton *>("Cd8"));
}

void MenuTest::exitClosesEveryWindow()
{
    TestDataFolder folder;
    WindowRegistry::add("Deneme", [] { return new QWidget; });
    Menu menu;
    menu.show();
    // QPointer turns null when the window is destroyed, so the check below proves more than that
    // it was hidden. It is asked right after the click, so the deletion may not be left to a later
    // turn of the event loop.
    QPointer<QWidget> other = WindowRegistry::open("Deneme");
    QVERIFY(other);
    menu.findChild<QAbstractButton *>("Cd8")->click();
    QVERIFY(!WindowRegistry::find("Deneme"));
    QVERIFY(other.isNull());
    QVERIFY(!menu.isVisible());
    WindowRegistry::closeAll(true);
}

void MenuTest::closeBoxEndsLikeExit()
{
    TestDataFolder folder;
    WindowRegistry::add("Deneme", [] { return new QWidget; });
    Menu menu;
    menu.show();
    QPointer<QWidget> other = WindowRegistry::open("Deneme");
    QVERIFY(other);
    // Closing the window itself must take the other windows along, just as the click on Cd8 does.
    menu.close();
    QVERIFY(other.isNull());
    QVERIFY(!menu.isVisible());
    WindowRegistry::closeAll(true);
}

void MenuTest::enterOnAPictureButtonClicksIt()
{
    TestDataFolder folder;
    bool opened = false;
    WindowRegistry::add("Sabit", [&opened] {
        opened = true;
        return new QWidget;
    });
    Menu menu;
    menu.show();
    auto *button = menu.findChild<QAbstractButton *>("Command14");
    button->setFocus();
    // The key goes to the button directly. The flag shows that the window was really built by this
    // press, and the menu must stay open behind it.
    QTest::keyClick(button, Qt::Key_Return);
    QVERIFY(opened);
    QVERIFY(WindowRegistry::find("Sabit"));
    QVERIFY(menu.isVisible());
    WindowRegistry::closeAll(true);
}

void MenuTest::escapeThenEnterEndsTheProgram()
{
    TestDataFolder folder;
    WindowRegistry::add("Deneme", [] { return new QWidget; });
    Menu menu;
    menu.show();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    QPointer<QWidget> other = WindowRegistry::open("Deneme");
    // Opening the other window may take the activation away, and the focus widget asked for below
    // belongs to the active window.
    menu.activateWindow();
    auto *year = menu.findChild<QLineEdit *>("CalisYil");
    QTest::keyClick(year, Qt::Key_Escape);
    // Key_Enter is the key of the number pad; the picture button test covers Key_Return. It goes
    // to whatever has the focus after Esc, so both steps must work for the program to end.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QVERIFY(other.isNull());
    QVERIFY(!menu.isVisible());
    WindowRegistry::closeAll(true);
}

void MenuTest::makeTransparent_data()
{
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("shownAlpha");
    QTest::newRow("main window") << 214 << 0 << 214;
    QTest::newRow("fully transparent") << 0 << 0 << 0;
    QTest::newRow("opaque") << 255 << 0 << 255;
    // Alpha runs from 0 to 255 inclusive. A value outside gives 1 and leaves the window as it was,
    // here a new one that is fully opaque, hence 255.
    QTest::newRow("above range") << 256 << 1 << 255;
    QTest::newRow("below range") << -1 << 1 << 255;
}

void MenuTest::makeTransparent()
{
    QFETCH(int, alpha);
    QFETCH(int, result);
    QFETCH(int, shownAlpha);
    QWidget window;
    QCOMPARE(Menu::MakeTransparent(&window, alpha), result);
    // Qt keeps the opacity as a fraction from 0 to 1, so it is scaled back and rounded: 214 is
    // about 0.839.
    QCOMPARE(qRound(window.windowOpacity() * 255), shownAlpha);
    // Without a window the result is 2, but the range is reported first: alpha 214 gives 2, while
    // 256 still gives 1.
    QCOMPARE(Menu::MakeTransparent(nullptr, alpha), result == 0 ? 2 : result);
}

void MenuTest::activationIsTranslucent()
{
    TestDataFolder folder;
    Menu menu;
    menu.show();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    // The same value as the "main window" row above, here without the test calling
    // MakeTransparent() itself.
    QCOMPARE(qRound(menu.windowOpacity() * 255), 214);
}

QTEST_MAIN(MenuTest)
#include "tst_menu.moc"
