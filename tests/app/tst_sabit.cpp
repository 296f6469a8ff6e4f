/*
 * Drives the settings window with typed text and keys: F1 saves, F2 clears, F5 deletes and Escape
 * closes. Results are checked in the boxes, in the row read back through SettingsStore, in the
 * period and title of RunState, and in the main window. A test creates its TestDataFolder before
 * it touches the store or a window, and saves its starting row before opening the window, which
 * fills its boxes on opening. Dialogs keeps the messages told, so they are cleared before a step
 * whose own message matters. The last test calls SettingsFlow directly, without a window.
 */
#include "TestSupport.h"
#include "WindowTest.h"

#include "app/AppWindows.h"
#include "app/Menu.h"
#include "app/Sabit.h"
#include "app/SettingsFlow.h"
#include "app/SettingsStore.h"
#include "ui/Dialogs.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

QLineEdit *edit(QWidget *w, const char *name)
{
    return WindowTest::child<QLineEdit>(w, QString::fromLatin1(name));
}

// Replaces the text of a box: the old text is selected, so the new one overwrites it. With an
// empty text nothing is typed and the box keeps what it had. A missing box fails the test, but
// QVERIFY2 returns from this helper only, and the calling test runs on.
void type(QWidget *w, const char *name, const QString &text)
{
    QLineEdit *e = edit(w, name);
    QVERIFY2(e, name);
    e->setFocus();
    e->selectAll();
    // QTest types ASCII only; Turkish letters go in as the keyboard would insert them.
    bool ascii = true;
    // One letter outside ASCII sends the whole text through insert(): "İZMİR" goes in at once,
    // "2008" key by key.
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(e, text);
    else
        e->insert(text);
}

} // namespace

class SabitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test and data row, to fill the registry again after cleanup() has closed
    // everything.
    void init() { registerAppWindows(); }
    void cleanup() { WindowRegistry::closeAll(true); }
    void noRowAsksAndOpensEmpty();
    void typeSaveReopen();
    void loadShowsRatesWithPointAndTrims();
    void failedSaveChangesNothing();
    void clearThenSave();
    void periodBounds_data();
    void periodBounds();
    void deleteAsksAndKeepsUnclearedBoxes();
    void deleteWithoutRowDoesNothing();
    void enterChainAndHiddenInstitutionName();
    void escapeClosesWithoutSaving();
    void tabOrder();
    void failedReadIsSaid_data();
    void failedReadIsSaid();
};

// A fresh data folder has no settings row, so opening asks whether to create one and then shows
// empty boxes.
void SabitTest::noRowAsksAndOpensEmpty()
{
    TestDataFolder folder;
    Sabit *w = WindowTest::open<Sabit>("Sabit");
    QVERIFY(w);
    QCOMPARE(Dialogs::lastTold(), QString("Böyle bir kayıt bulunamadı, Şimdi açmak ister misiniz ?"));
    QCOMPARE(w->windowTitle(), QString("Sabit Bilgiler"));
    QVERIFY(edit(w, "CalisYil")->text().isEmpty());
    // This box stays hidden until Ctrl+F9 is pressed in Muhasebeci1.
    QVERIFY(!edit(w, "KurumAdi")->isVisible());
    QVERIFY(!w->findChild<QLabel *>("Picture2")->isVisible());
}

// A full round trip: type, save, close, reopen. It also checks that a save reaches an already open
// main window.
void SabitTest::typeSaveReopen()
{
    TestDataFolder folder;
    Menu menu;
    menu.show();
    Sabit *w = WindowTest::open<Sabit>("Sabit");
    QVERIFY(w);
    type(w, "Muhasebeci1", "Muhasebe Müdürü");
    type(w, "itaAmiriAdi", "AYŞE YILMAZ");
    // The outer spaces are there to be trimmed; the reopened window shows "Ali Veli".
    type(w, "SayimBaskan", "  Ali Veli ");
    type(w, "CalisAy", "4");
    type(w, "CalisYil", "2008");
    // Typed with a comma. The row keeps "18,5" while the reopened window shows "18.5".
    type(w, "KDV1", "18,5");
    QTest::keyClick(edit(w, "KDV1"), Qt::Key_F1);

    auto *status = w->findChild<QLabel *>("Picture2");
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), QString("    Kayıt Başarılı  .. "));
    // The save itself passes the period on; neither the Menu nor the window is reopened before
    // these checks.
    QCOMPARE(RunState::instance().workingYear(), 2008);
    QCOMPARE(RunState::instance().workingMonth(), 4);
    QCOMPARE(menu.findChild<QLineEdit *>("CalisYil")->text(), QString("2008"));
    QCOMPARE(menu.findChild<QLineEdit *>("CalisAy")->text(), QString("4"));

    QTest::keyClick(edit(w, "KDV1"), Qt::Key_Escape);
    // Closing may need the event loop to finish, so the check is repeated until the registry has
    // let the window go. Only then does open() give a new one, and w must be set again.
    QTRY_VERIFY(!WindowRegistry::find("Sabit"));
    w = WindowTest::open<Sabit>("Sabit");
    QVERIFY(w);
    QCOMPARE(edit(w, "Muhasebeci1")->text(), QString("Muhasebe Müdürü"));
    QCOMPARE(edit(w, "itaAmiriAdi")->text(), QString("AYŞE YILMAZ"));
    QCOMPARE(edit(w, "SayimBaskan")->text(), QString("Ali Veli"));
    QCOMPARE(edit(w, "CalisYil")->text(), QString("2008"));
    QCOMPARE(edit(w, "CalisAy")->text(), QString("4"));
    QCOMPARE(edit(w, "KDV1")->text(), QString("18.5"));
    QCOMPARE(SettingsStore().load().value->KDV1, QString("18,5"));
}

// Trimming on load goes by box: Muhasebeci2 loses its outer spaces, AmbarMemurAd keeps them. Rates
// change their comma to a point, "0,948" to "0.948".
void SabitTest::loadShowsRatesWithPointAndTrims()
{
    TestDataFolder folder;
    SabitRow row;
    row.Muhasebeci2 = "  Veli Kaya ";
    row.AmbarMemurAd = "  Can Demir ";
    row.DamgaOran1 = "0,948";
    QVERIFY(SettingsStore().save(row).ok);
    Sabit *w = WindowTest::open<Sabit>("Sabit");
    QCOMPARE(edit(w, "Muhasebeci2")->text(), QString("Veli Kaya"));
    QCOMPARE(edit(w, "AmbarMemurAd")->text(), QString("  Can Demir "));
    QCOMPARE(edit(w, "DamgaOran1")->text(), QString("0.948"));
}

// After a refused write the typed text must stay in the boxes for another try, while the row,
// RunState and the main window keep the old year, 2010.
void SabitTest::failedSaveChangesNothing()
{
    TestDataFolder folder;
    SabitRow row;
    row.CalisYil = 2010;
    row.CalisAy = 3;
    QVERIFY(SettingsStore().save(row).ok);
    Menu menu;
    menu.show();
    // The trigger aborts any UPDATE of the table. It is created after the starting row is saved,
    // so that this row gets in and the save from the window is the one that fails.
    Sql::exec(Database::connection(DbFile::Genel),
              "CREATE TRIGGER no_write BEFORE UPDATE ON Sabit BEGIN "
              "SELECT RAISE(ABORT, 'disk yazılamıyor'); END");
    Sabit *w = WindowTest::open<Sabit>("Sabit");
    type(w, "CalisYil", "2011");
    type(w, "KurumKod", "12345");
    Dialogs::clearTold();
    QTest::keyClick(edit(w, "KurumKod"), Qt::Key_F1);

    QVERIFY(Dialogs::lastTold().contains("kaydedilemedi"));
    // The label reports a successful save and must not appear here.
    QVERIFY(!w->findChild<QLabel *>("Picture2")->isVisible());
    QCOMPARE(edit(w, "CalisYil")->text(), QString("2011"));
    QCOMPARE(edit(w, "KurumKod")->text(), QString("12345"));
    QCOMPARE(RunState::instance().workingYear(), 2010);
    QCOMPARE(menu.findChild<QLineEdit *>("CalisYil")->text(), QString("2010"));
    QCOMPARE(SettingsStore().load().value->CalisYil, 2010);
}

// F2 empties the boxes but spares some, such as ilAdi. The emptied boxes must then overwrite their
// old values in the row.
void SabitTest::clearThenSave()
{
    TestDataFolder folder;
    SabitRow row;
    row.Muhasebeci1 = "Muhasebeci";
    row.KurumAdi = "ÖRNEK OKULU";
    row.ilAdi = "ANKARA";
    row.CalisYil = 2010;
    row.CalisAy = 3;
    QVERIFY(SettingsStore().save(row).ok);
    Sabit *w = WindowTest::open<Sabit>("Sabit");
    // Focus checks need an active window; until then QApplication::focusWidget() may be null or
    // belong elsewhere.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(edit(w, "ilAdi"), Qt::Key_F2);
    QCOMPARE(QApplication::focusWidget(), edit(w, "SubeMudur1"));
    QVERIFY(edit(w, "Muhasebeci1")->text().isEmpty());
    QCOMPARE(edit(w, "ilAdi")->text(), QString("ANKARA"));
    // A cleared working year is no year: the save is refused until one is typed.
    Dialogs::clearTold();
    QTest::keyClick(edit(w, "SubeMudur1"), Qt::Key_F1);
    QVERIFY(Dialogs::lastTold().startsWith("Çalışma yılı"));
    // The refused save left the row as it was, although the box is already empty.
    QCOMPARE(SettingsStore().load().value->Muhasebeci1, QString("Muhasebeci"));
    type(w, "CalisYil", "2011");
    type(w, "CalisAy", "3");
    QTest::keyClick(edit(w, "SubeMudur1"), Qt::Key_F1);
    const SabitRow stored = *SettingsStore().load().value;
    // KurumAdi was hidden all along, yet it is cleared and saved like the visible boxes.
    QCOMPARE(stored.KurumAdi, QString());
    QCOMPARE(stored.Muhasebeci1, QString());
    QCOMPARE(stored.ilAdi, QString("ANKARA"));
    QCOMPARE(stored.CalisYil, 2011);
    QCOMPARE(RunState::instance().workingYear(), 2011);
    // With the institution name emptied, the title in RunState is empty too.
    QCOMPARE(RunState::instance().title(), QString());
}

// The rows sit on the edges: month 12 passes while 13 and 0 do not, and "26" is refused although
// it is a number. Two rows also expect the typed text quoted in the message.
void SabitTest::periodBounds_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("refusal");  // start of the message; empty: saved
    QTest::newRow("year and month") << "2026" << "12" << "";
    QTest::newRow("letters as year") << "abc" << "4" << "Çalışma yılı \"abc\"";
    QTest::newRow("fraction as year") << "2008,5" << "4" << "Çalışma yılı";
    QTest::newRow("short year") << "26" << "4" << "Çalışma yılı";
    QTest::newRow("month 13") << "2026" << "13" << "Çalışma ayı \"13\"";
    QTest::newRow("month 0") << "2026" << "0" << "Çalışma ayı";
    QTest::newRow("empty month") << "2026" << "" << "Çalışma ayı";
}

// Each row starts in an empty data folder, so a refused save can be recognised by there still
// being no settings row.
void SabitTest::periodBounds()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, refusal);
    TestDataFolder folder;
    Menu menu;
    menu.show();
    Sabit *w = WindowTest::open<Sabit>("Sabit");
    type(w, "CalisYil", year);
    type(w, "CalisAy", month);
    // Filled while the box is hidden; an accepted save stores it all the same.
    type(w, "KurumAdi", "ÖRNEK LİSESİ");
    // Drops the question asked on opening without a row, which would otherwise still be the last
    // message if the save said nothing.
    Dialogs::clearTold();
    QTest::keyClick(edit(w, "CalisAy"), Qt::Key_F1);
    if (refusal.isEmpty()) {
        QCOMPARE(SettingsStore().load().value->CalisYil, year.toInt());
        // The institution name reaches the main window's title and the printouts at once.
        QCOMPARE(RunState::instance().title(), QString("ÖRNEK LİSESİ"));
        QVERIFY(menu.windowTitle().startsWith("ÖRNEK LİSESİ - "));
        return;
    }
    // Compares the start only, which leaves the rest of the wording free.
    QVERIFY2(Dialogs::lastTold().startsWith(refusal), qPrintable(Dialogs::lastTold()));
    QVERIFY(!SettingsStore().exists().value);
}

// The same key is pressed twice, answered first with No and then with Yes, to show that the row
// goes only on a Yes.
void SabitTest::deleteAsksAndKeepsUnclearedBoxes()
{
    TestDataFolder folder;
    SabitRow row;
    row.Muhasebeci1 = "Muhasebeci";
    row.ilAdi = "ANKARA";
    QVERIFY(SettingsStore().save(row).ok);
    Sabit *w = WindowTest::open<Sabit>("Sabit");
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The answer has to be set beforehand, because the question is asked and answered within the
    // key press.
    Dialogs::answerNext(Dialogs::No);
    QTest::keyClick(edit(w, "ilAdi"), Qt::Key_F5);
    QCOMPARE(Dialogs::lastTold(), QString("Bu bilgileri silmek istiyormusunuz ?"));
    QVERIFY(SettingsStore().exists().value);
    Dialogs::answerNext(Dialogs::Yes);
    QTest::keyClick(edit(w, "ilAdi"), Qt::Key_F5);
    QVERIFY(!SettingsStore().exists().value);
    QVERIFY(edit(w, "Muhasebeci1")->text().isEmpty());
    // The row is gone, but this box keeps its text, as it does after F2.
    QCOMPARE(edit(w, "ilAdi")->text(), QString("ANKARA"));
    // Focus goes to Muhasebeci1 after a delete, whereas F2 moves it to SubeMudur1.
    QCOMPARE(QApplication::focusWidget(), edit(w, "Muhasebeci1"));
}

void SabitTest::deleteWithoutRowDoesNothing()
{
    TestDataFolder folder;
    Sabit *w = WindowTest::open<Sabit>("Sabit");
    // Opening without a row has already asked its question; the list must be empty to show that F5
    // adds nothing.
    Dialogs::clearTold();
    QTest::keyClick(edit(w, "ilAdi"), Qt::Key_F5);
    QVERIFY(Dialogs::told().isEmpty());
}

// Return moves along a fixed chain that differs from the tab order: from Muhasebeci1 it goes to
// Muhasebeci2, while Tab goes the other way.
void SabitTest::enterChainAndHiddenInstitutionName()
{
    TestDataFolder folder;
    Sabit *w = WindowTest::open<Sabit>("Sabit");
    QVERIFY(QTest::qWaitForWindowActive(w));
    QCOMPARE(QApplication::focusWidget(), edit(w, "SubeMudur1"));
    const char *chain[] = {"Muhasebeci1", "Muhasebeci2", "EnvartaMemuru1", "EnvartaMemuru2",
                           "SubeMudur1", "SubeMudur2"};
    edit(w, "Muhasebeci1")->setFocus();
    // Five presses for six names: i runs from 0 to 4 and each press must land on chain[i + 1]. The
    // key goes to the box that has the focus, so the chain is followed as a user would.
    for (int i = 0; i + 1 < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), edit(w, chain[i + 1]));
    }
    // SubeMudur2 ends the chain, so Return leaves the focus there. The same holds for itaAmiri
    // below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit(w, "SubeMudur2"));
    edit(w, "itaAmiri")->setFocus();
    QTest::keyClick(edit(w, "itaAmiri"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edit(w, "itaAmiri"));

    // Ctrl+F9 only in Muhasebeci1 and only with Ctrl alone.
    QTest::keyClick(edit(w, "itaAmiri"), Qt::Key_F9, Qt::ControlModifier);
    QVERIFY(!edit(w, "KurumAdi")->isVisible());
    QTest::keyClick(edit(w, "Muhasebeci1"), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!edit(w, "KurumAdi")->isVisible());
    QTest::keyClick(edit(w, "Muhasebeci1"), Qt::Key_F9, Qt::ControlModifier);
    QVERIFY(edit(w, "KurumAdi")->isVisible());
}

// The change is typed but not saved, so both the row and a newly opened window must still show
// ANKARA.
void SabitTest::escapeClosesWithoutSaving()
{
    TestDataFolder folder;
    SabitRow row;
    row.ilAdi = "ANKARA";
    QVERIFY(SettingsStore().save(row).ok);
    Sabit *w = WindowTest::open<Sabit>("Sabit");
    type(w, "ilAdi", "İZMİR");
    QTest::keyClick(edit(w, "ilAdi"), Qt::Key_Escape);
    QTRY_VERIFY(!WindowRegistry::find("Sabit"));
    QCOMPARE(SettingsStore().load().value->ilAdi, QString("ANKARA"));
    w = WindowTest::open<Sabit>("Sabit");
    QCOMPARE(edit(w, "ilAdi")->text(), QString("ANKARA"));
}

void SabitTest::tabOrder()
{
    TestDataFolder folder;
    Sabit *w = WindowTest::open<Sabit>("Sabit");
    QVERIFY(QTest::qWaitForWindowActive(w));
    // KurumAdi is missing from the list because Tab passes over hidden boxes.
    const QStringList expected{
        "SubeMudur1", "SubeMudur2", "EnvartaMemuru1", "EnvartaMemuru2", "Muhasebeci2",
        "Muhasebeci1", "cmdCikis", "AmbarMemurAd", "AmbarMemur", "itaAmiriAdi", "itaAmiri",
        "ilAdi", "MuhasebeBirimiAdi", "ilKod", "BirimAd", "BirimKod", "KurumKod",
        "MuhasebeBirimiKod", "SayimUyeUnvan2", "SayimUye2", "SayimUye1", "SayimBaskan",
        "SayimBaskanUnvan", "SayimUyeUnvan1", "UstYonetici2", "UstYonetici1",
        "HarcamaYetkilisi1", "HarcamaYetkilisi2", "cmdKayit", "CalisAy", "CalisYil", "KDV1",
        "DamgaOran1"};
    // The first name is the box focused on opening, reached without a key; the loop therefore
    // starts at 1 and presses Tab once for each further name.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);

    // The institution name takes its place in the order once it is shown.
    edit(w, "Muhasebeci1")->setFocus();
    // Once shown, the box comes right after Muhasebeci1, where Tab led to cmdCikis before.
    QTest::keyClick(edit(w, "Muhasebeci1"), Qt::Key_F9, Qt::ControlModifier);
    QTest::keyClick(edit(w, "Muhasebeci1"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit(w, "KurumAdi"));
}

void SabitTest::failedReadIsSaid_data()
{
    QTest::addColumn<QString>("flow");
    QTest::newRow("load") << "load";
    QTest::newRow("delete") << "delete";
}

// A settings file that cannot be read: the load and the delete say so, as
// the flows of the window, and neither takes it for "no settings row" (no
// question to open one, nothing written).
void SabitTest::failedReadIsSaid()
{
    QFETCH(QString, flow);
    TestDataFolder folder;
    SabitRow row;
    row.ilAdi = "ANKARA";
    // The row must exist before the table is damaged, so that "no row" would be a wrong answer.
    QVERIFY(SettingsStore().save(row).ok);
    damageTables(DbFile::Genel, {"Sabit"});
    // Taken after the damage, so that a later difference can only come from a write by the flow.
    const QByteArray before = dataFileBytes(DbFile::Genel);
    QList<FlowStep> steps;
    // Load and delete return different types; both are reduced to their steps, which must look the
    // same.
    if (flow == "load") {
        const SettingsFlow::LoadOutcome out = SettingsFlow::load();
        QCOMPARE(out.result, SettingsFlow::LoadOutcome::Result::Failed);
        steps = out.steps;
    } else {
        const SettingsFlow::DeletePlan plan = SettingsFlow::planDelete();
        QVERIFY(!plan.nothing);
        steps = plan.steps;
    }
    // A single refusal and no further step, so no question can follow it.
    QCOMPARE(steps.size(), 1);
    QCOMPARE(steps.first().kind, FlowStep::Kind::Refuse);
    // The fixed sentence ends with a line break; the detail after it is left open.
    QVERIFY2(steps.first().message.text.startsWith("Sabit bilgiler okunamadı.\n"),
             qPrintable(steps.first().message.text));
    QCOMPARE(steps.first().message.icon, FlowMessage::Icon::Critical);
    QCOMPARE(dataFileBytes(DbFile::Genel), before);
}

QTEST_MAIN(SabitTest)
#include "tst_sabit.moc"
