/*
 * Runs the opener tables against a real Menu: entries of Openers::buttons() and
 * Openers::menuItems() are triggered or inspected through the control that bears their name. A
 * fake window registered under the target names records what it is handed, so a test can read both
 * the values and the moment of their delivery. Tests that open windows register the fakes before
 * they build the Menu, because an entry whose target is unknown to WindowRegistry is disabled. The
 * registry and FakeWindow::created outlive a single test, hence the closing in cleanup() and the
 * counter reset where windows are counted.
 */
#include "TestSupport.h"
#include "WindowTest.h"

#include "app/Menu.h"
#include "app/Openers.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QAbstractButton>
#include <QtTest>

namespace {

// A stand-in for a window of another folder: it notes the values it gets and
// whether it was already on screen then.
class FakeWindow : public QWidget, public ModeAware {
public:
    // Counts constructions, which lets a test tell a reused window from a new one.
    FakeWindow() { ++created; }
    void setModeValues(const ModeValues &values) override
    {
        // The two lists grow together: entry i of visibleWhenReceived belongs to entry i of
        // received.
        received << values;
        visibleWhenReceived << isVisible();
    }
    QList<ModeValues> received;
    QList<bool> visibleWhenReceived;
    static int created;
};
int FakeWindow::created = 0;

// Lists the target names in order of first appearance, without repeats. BDe and YD1 both lead to
// DefTuketim2, for example, and that name must be registered once.
QStringList targets()
{
    QStringList names;
    for (const QList<Opener> *list : {&Openers::buttons(), &Openers::menuItems()})
        for (const Opener &o : *list)
            if (o.kind == Opener::Open && !names.contains(o.target))
                names << o.target;
    return names;
}

// Registers a factory for each target; a FakeWindow comes into being when the factory is called,
// not here.
void registerFakes()
{
    for (const QString &name : targets())
        WindowRegistry::add(name, [] { return new FakeWindow; });
}

} // namespace

class OpenersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { WindowRegistry::closeAll(true); }
    void everyOpenerHandsItsValuesBeforeShowing();
    void secondOpenReusesTheWindow();
    void valuesOfTheVariants_data();
    void valuesOfTheVariants();
    void unregisteredTargetsAreDisabled();
    void menuBarAndPopups();
};

// Walks both tables, so a newly added opener is covered without a change here. The failure
// messages carry the control name, as the loop would otherwise not show which entry failed.
void OpenersTest::everyOpenerHandsItsValuesBeforeShowing()
{
    TestDataFolder folder;
    registerFakes();
    Menu menu;
    for (const QList<Opener> *list : {&Openers::buttons(), &Openers::menuItems()}) {
        for (const Opener &o : *list) {
            if (o.kind != Opener::Open)
                continue;
            // A window left from an earlier opener would already hold that opener's values and
            // received.size() would be 2. For a target not opened yet this deletes null, which
            // does nothing.
            delete WindowRegistry::find(o.target);  // each opener creates its window afresh
            WindowTest::trigger(&menu, o.control);
            auto *w = WindowRegistry::findAs<FakeWindow>(o.target);
            QVERIFY2(w, qPrintable(o.control));
            QVERIFY2(w->isVisible(), qPrintable(o.control));
            QCOMPARE(w->received.size(), 1);
            QCOMPARE(w->received.first(), o.values);
            QVERIFY2(!w->visibleWhenReceived.first(), qPrintable(o.control));
        }
    }
}

void OpenersTest::secondOpenReusesTheWindow()
{
    TestDataFolder folder;
    registerFakes();
    Menu menu;
    // The counter is static and still holds the windows of earlier tests.
    FakeWindow::created = 0;
    WindowTest::trigger(&menu, "BDe");
    auto *ledger = WindowRegistry::findAs<FakeWindow>("DefTuketim2");
    QVERIFY(ledger);
    WindowTest::trigger(&menu, "YD1");
    // The same pointer and a count of 1 belong together: an equal address alone could also come
    // from a new window in freed memory.
    QCOMPARE(WindowRegistry::findAs<FakeWindow>("DefTuketim2"), ledger);
    QCOMPARE(FakeWindow::created, 1);
    // A reused window is handed its values again, first T from BDe, then D from YD1.
    QCOMPARE(ledger->received.size(), 2);
    QCOMPARE(ledger->received.at(0).value("Hangi").toString(), QString("T"));
    QCOMPARE(ledger->received.at(1).value("Hangi").toString(), QString("D"));

    // Three openers of the settings window share one window.
    WindowTest::trigger(&menu, "Command14");
    QWidget *settings = WindowRegistry::find("Sabit");
    WindowTest::trigger(&menu, "SB2");
    WindowTest::trigger(&menu, "SB");
    QCOMPARE(WindowRegistry::find("Sabit"), settings);
    // One ledger window plus one settings window; the three settings openers add just one.
    QCOMPARE(FakeWindow::created, 2);
}

// An empty hangi column fits an entry without that value, since a missing value reads back as an
// empty string.
void OpenersTest::valuesOfTheVariants_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("hangi");
    QTest::newRow("receipt voucher") << "Command13" << "FIS_K" << "G";
    QTest::newRow("issue voucher") << "CmdCikis" << "FIS_K" << "C";
    QTest::newRow("unit list button") << "Command7" << "DayanikListe" << "D";
    QTest::newRow("durable list TMY-8") << "SL" << "DayanikListe" << "D";
    QTest::newRow("unit consumption list") << "BTL" << "DayanikListe" << "T";
    QTest::newRow("consumables ledger") << "BDe" << "DefTuketim2" << "T";
    QTest::newRow("durables ledger") << "YD1" << "DefTuketim2" << "D";
    QTest::newRow("count report") << "MBP" << "SayimTutanak" << "D";
    QTest::newRow("count schedule") << "HSR" << "SayimCetveli" << "D";
    QTest::newRow("account schedule") << "HC" << "HesapCetveli" << "";
    QTest::newRow("material list, view only") << "Command2" << "Malzeme_L" << "";
    QTest::newRow("class window") << "MT" << "SinifTani" << "";
}

// Looks at the table alone, so neither a Menu nor a registered window is needed.
void OpenersTest::valuesOfTheVariants()
{
    QFETCH(QString, control);
    QFETCH(QString, target);
    QFETCH(QString, hangi);
    const Opener *o = Openers::find(control);
    QVERIFY(o);
    QCOMPARE(o->target, target);
    QCOMPARE(o->values.value("Hangi").toString(), hangi);
}

void OpenersTest::unregisteredTargetsAreDisabled()
{
    TestDataFolder folder;
    // Fakes registered by earlier tests must be gone before the Menu is built, or their entries
    // would be enabled.
    WindowRegistry::closeAll(true);
    Menu menu;
    for (const QList<Opener> *list : {&Openers::buttons(), &Openers::menuItems()}) {
        for (const Opener &o : *list) {
            // A control is either a button or a menu action. The button is tried first; a name
            // found as neither fails the test.
            QObject *control = menu.findChild<QAbstractButton *>(o.control);
            bool enabled = false;
            if (auto *b = qobject_cast<QAbstractButton *>(control))
                enabled = b->isEnabled();
            else if (auto *a = menu.findChild<QAction *>(o.control))
                enabled = a->isEnabled();
            else
                QFAIL(qPrintable("no control " + o.control));
            // Holds in both directions: Open entries are disabled, and entries of other kinds stay
            // enabled.
            QCOMPARE(enabled, o.kind != Opener::Open);
        }
    }
    // Nothing opens from a disabled entry, and no window is made up for it.
    menu.findChild<QAction *>("BDe")->trigger();
    QVERIFY(!WindowRegistry::find("DefTuketim2"));

    // A window registered later is offered when its menu is shown.
    WindowRegistry::add("DefTuketim2", [] { return new FakeWindow; });
    // The menu is never popped up here, so the signal that refreshes its entries is sent by hand.
    Q_EMIT menu.findChild<QMenu *>("MDe")->aboutToShow();
    QVERIFY(menu.findChild<QAction *>("BDe")->isEnabled());
    // Registering one target must not enable entries that lead elsewhere.
    QVERIFY(!menu.findChild<QAction *>("CH3")->isEnabled());
}

void OpenersTest::menuBarAndPopups()
{
    TestDataFolder folder;
    Menu menu;
    QStringList bar;
    // An entry with a submenu goes by the name of its menu, a plain entry by its own.
    for (QAction *a : menu.menuBar()->actions())
        bar << (a->menu() ? a->menu()->objectName() : a->objectName());
    QCOMPARE(bar, (QStringList{"TF2", "MT", "Rp", "MDe", "CHe", "m6", "KLV", "SB", "YD", "m68", "Ck"}));
    QStringList reports;
    for (QAction *a : menu.findChild<QMenu *>("Rp")->actions())
        reports << a->objectName();
    QCOMPARE(reports, (QStringList{"SL", "DTa", "MBP", "HSR", "HC", "KHC", "DYL2", "AMT", "BTL"}));
    QCOMPARE(menu.findChild<QAction *>("YD1")->text(), QString("Dayaklı Taşınır Defteri           TMY-2"));
    // The four pop-up buttons show menus of the bar.
    for (const char *control : {"Command16", "Command9", "cd5", "Command4"}) {
        const Opener *o = Openers::find(control);
        QVERIFY(o);
        QCOMPARE(o->kind, Opener::Popup);
        QVERIFY(menu.findChild<QMenu *>(o->target));
    }
    auto *ledger = menu.findChild<QAbstractButton *>("Command13");
    QCOMPARE(ledger->text(), QString("Taşınır   Fişi"));
    QCOMPARE(ledger->toolTip(),
             QString("Kuruma Alınan Malzeme için Taşınır Fişi Hazırlama.Giriş ve Çıkış İşlemleri."));
    // A lower bound, so further buttons do not break the test.
    QCOMPARE(menu.findChildren<QAbstractButton *>(QString(), Qt::FindChildrenRecursively).size() >= 17, true);
}

QTEST_MAIN(OpenersTest)
#include "tst_openers.moc"
