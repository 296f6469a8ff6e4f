// Every date box of every window the main window opens, typed as the officer
// types it: a click on the day, the date's digits and points, then Tab (or
// Shift+Tab) and the first key meant for the next box. The date stays as
// typed and the focus has left the box; the key lands elsewhere. The grids'
// date cells (voucher lines, current-account movements) are tried in their
// cells. Within a box the points and the arrow keys still go from the day to
// the month and the year.

#include "ProgramWindows.h"
#include "TestSupport.h"
#include "WindowTest.h"

#include "app/Menu.h"
#include "app/Startup.h"
#include "common/RunState.h"
#include "common/TurkishText.h"
#include "ui/Dialogs.h"
#include "ui/FisIzgarasi.h"
#include "ui/PrintService.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using ProgramWindows::Case;
using ProgramWindows::cases;
using WindowTest::press;
using WindowTest::settle;
using WindowTest::type;

namespace {

// Boxes a window is known to show, so that a box the search misses fails;
// every date box found is tried.
const QHash<QString, QStringList> &mustHave()
{
    static const QHash<QString, QStringList> boxes{
        {"receipt voucher loaded", {"Tarih", "KabulTarih", "TDate"}},
        {"issue voucher loaded", {"Tarih", "TDate"}},
        {"write-off report loaded", {"Tarih"}},
        {"account movement date in edit", {"TDate"}},
        {"voucher list", {"Tarih", "Tarih1"}},
        {"BDe DefTuketim2", {"Tarih", "Tarih1"}},
    };
    return boxes;
}

// The entry grid a date box is the cell editor of, if any.
FisIzgarasi *gridOf(const QWidget *box)
{
    for (QWidget *p = box->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *grid = qobject_cast<FisIzgarasi *>(p))
            return grid;
    return nullptr;
}

// The boxes of a window a user types in: shown, or the date editor of an
// entry grid with a date column, which shows over its cell once the cell is current.
QList<QDateEdit *> typedBoxes(QWidget *w)
{
    QList<QDateEdit *> out;
    for (QDateEdit *box : w->findChildren<QDateEdit *>()) {
        const FisIzgarasi *grid = gridOf(box);
        if (box->window() == w && box->isEnabled() && !box->isReadOnly()
            && (box->isVisible() || (grid && grid->settings().dateColumn >= 0)))
            out << box;
    }
    return out;
}

// The date a box holds at the moment the focus leaves it.
class DateAtLeaving : public QObject {
public:
    explicit DateAtLeaving(QDateEdit *box) : m_box(box) { box->installEventFilter(this); }
    QDate date;
    bool left = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && !left) {
            left = true;
            date = m_box->date();
        }
        return false;
    }

private:
    QDateEdit *m_box;
};

} // namespace

class DateBoxesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void tabLeavesTheBox_data();
    void tabLeavesTheBox();
    void pointsAndArrowsMoveWithin_data();
    void pointsAndArrowsMoveWithin();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<Menu> m_menu;
};

void DateBoxesTest::initTestCase()
{
    m_folder = std::make_unique<TestDataFolder>();
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    ProgramWindows::fillData(QDate::currentDate().year());
    RunState::instance().reset();
    PrintService::setTestSink([](const PageLayer &) {});
    Startup::registerAllWindows();
}

void DateBoxesTest::cleanupTestCase()
{
    PrintService::setTestSink({});
    m_folder.reset();
}

void DateBoxesTest::cleanup()
{
    WindowRegistry::closeAll(false);
    m_menu.reset();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Dialogs::clearTold();
}

void DateBoxesTest::tabLeavesTheBox_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("back");  // Shift+Tab
    const QList<Case> all = cases();
    for (int i = 0; i < all.size(); ++i) {
        if (!all[i].open)
            continue;  // the main window has no date
        QTest::newRow(qPrintable(all[i].name + ", Tab")) << i << false;
        QTest::newRow(qPrintable(all[i].name + ", Shift+Tab")) << i << true;
    }
}

void DateBoxesTest::tabLeavesTheBox()
{
    QFETCH(int, index);
    QFETCH(bool, back);
    const Case c = cases().at(index);
    m_menu = std::make_unique<Menu>();
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
    QWidget *w = c.open();
    QVERIFY2(w && w->isVisible(), qPrintable(c.name + " did not open"));

    const QList<QDateEdit *> boxes = typedBoxes(w);
    QStringList names;
    for (QDateEdit *box : boxes)
        names << box->objectName();
    for (const QString &name : mustHave().value(c.name))
        QVERIFY2(names.contains(name), qPrintable(name + " not found: " + names.join(u',')));
    if (boxes.isEmpty())
        QSKIP("no date box");

    const int year = QDate::currentDate().year();
    const QDate typed(year, 3, 12);
    for (QPointer<QDateEdit> box : boxes) {
        const QString name = box->objectName();
        QApplication::setActiveWindow(w);
        FisIzgarasi *grid = gridOf(box);
        if (grid) {
            grid->setCurrent(1, grid->settings().dateColumn);
            settle();
        }
        QVERIFY2(box->isVisible(), qPrintable(name));
        // The movement grid's date editor closes into its cell as it is left.
        auto *cells = qobject_cast<QTableWidget *>(box->parentWidget()->parentWidget());
        const int row = cells ? cells->currentRow() : -1;
        WindowTest::clickDay(box);
        QVERIFY2(box->hasFocus(), qPrintable(name));
        QCOMPARE(box->currentSection(), QDateTimeEdit::DaySection);
        DateAtLeaving leaving(box);
        type(w, typed.toString("dd.MM.yyyy"));
        QVERIFY2(box->date() == typed, qPrintable(name + ": " + box->date().toString("dd.MM.yyyy")));

        if (back)
            press(w, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            press(w, Qt::Key_Tab);
        settle();
        QWidget *next = QApplication::focusWidget();
        QVERIFY2(next && next != box && !(box && box->isAncestorOf(next)),
                 qPrintable(name + " kept the focus: " + (next ? next->objectName() : QString())));
        const auto held = [&] {
            if (grid)
                return TurkishText::parseDate(grid->text(1, grid->settings().dateColumn));
            if (cells)
                return TurkishText::parseDate(cells->item(row, 1)->text());
            return box ? box->date() : QDate();
        };
        if (box) {
            QVERIFY2(leaving.left, qPrintable(name));
            QCOMPARE(leaving.date, typed);
        }
        const QDate afterTab = held();
        if (grid || cells)
            QCOMPARE(afterTab, typed);

        // Shift+Tab from the voucher grid's date editor may give the focus back
        // to the grid on the same cell, as from its text editor: a key typed
        // there is typed into the cell again, by the grid's own rule.
        if (grid && next == grid->table())
            continue;
        // The key meant for the next box lands there.
        type(w, "5");
        settle();
        QCOMPARE(held(), afterTab);
        if (box)
            QVERIFY2(!box->hasFocus(), qPrintable(name));
    }
}

void DateBoxesTest::pointsAndArrowsMoveWithin_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");     // ". " a point (or a slash, a dash), "R" Right, "L" Left
    QTest::addColumn<QString>("section");  // where the cursor ends: "day", "month", "year"
    const QList<QPair<QString, QString>> boxes{
        {"FIS_K", "Tarih"}, {"FIS_K", "KabulTarih"}, {"Dusum", "Tarih"}, {"FIS_L", "Tarih1"}, {"DefTuketim2", "Tarih"}};
    for (const auto &[window, box] : boxes) {
        const QString at = window + " " + box + ": ";
        QTest::newRow(qPrintable(at + "point")) << window << box << "." << "month";
        QTest::newRow(qPrintable(at + "two points")) << window << box << ".." << "year";
        QTest::newRow(qPrintable(at + "slash")) << window << box << "/" << "month";
        QTest::newRow(qPrintable(at + "dash, dash")) << window << box << "--" << "year";
        QTest::newRow(qPrintable(at + "Right past the day")) << window << box << "RRR" << "month";
        QTest::newRow(qPrintable(at + "Right, Left")) << window << box << "RRRLL" << "day";
    }
}

void DateBoxesTest::pointsAndArrowsMoveWithin()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, section);
    ModeValues values;
    if (window == "FIS_K")
        values = {{"ilk1", "1"}, {"FCins", "G"}, {"Hangi", "G"}};
    else if (window == "DefTuketim2")
        values = {{"Hangi", "T"}};
    QWidget *w = WindowRegistry::open(window, values);
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    QApplication::setActiveWindow(w);
    settle();
    auto *edit = w->findChild<QDateEdit *>(box);
    QVERIFY(edit && edit->isVisible());
    const QDate held = edit->date();
    WindowTest::clickDay(edit);
    QCOMPARE(edit->currentSection(), QDateTimeEdit::DaySection);
    for (const QChar k : keys) {
        if (k == u'R')
            QTest::keyClick(edit, Qt::Key_Right);
        else if (k == u'L')
            QTest::keyClick(edit, Qt::Key_Left);
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(k), Qt::NoModifier);
    }
    QVERIFY(edit->hasFocus());
    const QDateTimeEdit::Section expected = section == "day"     ? QDateTimeEdit::DaySection
                                            : section == "month" ? QDateTimeEdit::MonthSection
                                                                 : QDateTimeEdit::YearSection;
    QCOMPARE(edit->currentSection(), expected);
    QCOMPARE(edit->date(), held);
    // The part reached takes the digits typed next.
    if (section == "month") {
        type(edit, "07");
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(edit->date(), QDate(held.year(), 7, held.day()));
    }
}

QTEST_MAIN(DateBoxesTest)
#include "tst_dateboxes.moc"
