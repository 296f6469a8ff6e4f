/*
 * Drives the ledger window DefTuketim2 with keys, clicks and typed dates and checks what it lists,
 * asks and prints. Around every test Qt calls init(), which makes a fresh data folder, sets the
 * working year and writes the fixture, and cleanup(), which drops the folder. A test queues its
 * answers with Dialogs::answerNext() before the step that raises the question, then reads the
 * texts back from Dialogs::told(); the typed-date test answers later boxes through RealBoxes
 * instead. The number from derlemeSayisi() shows whether a step built the ledger again, and
 * sonHesapKod() shows which material the run stopped at.
 */
#include "TestSupport.h"
#include "WindowTest.h"

using WindowTest::RealBoxes;

#include "app/Menu.h"
#include <QAction>
#include <QMenu>

#include "ui/Dialogs.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "reports/RaporSecici.h"
#include "reports/ledgers/DefTuketim2.h"
#include "reports/ledgers/LedgersWindows.h"

#include <QCheckBox>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

// The ledger window on a small fixture: activation, the question, paging with
// F4/F5 and the code range, printing with running page numbers, failures.
class LedgerWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    // Dropping the folder here means init() never constructs a new one while the old one is still
    // alive, which assigning over a filled pointer would do.
    void cleanup() { m_folder.reset(); }
    void activationBuildsOnce();
    void pagingThroughMaterials();
    void rangeAndContinuationTogether();
    void printsWithRunningPageNumbers();
    void durableLedgerShowsWriteOff();
    void failedQueryEndsWithMessage();
    void emptyMaterialAskedWhenNotSkipped();
    void openedFromTheMainWindow();
    void typedStartDateAsksOnce_data();
    void typedStartDateAsksOnce();

private:
    DefTuketim2 *open(const QString &hangi);
    std::unique_ptr<TestDataFolder> m_folder;
};

namespace {

// The spaces at both ends and the mixed case belong to the text: told() is compared with it
// exactly, so tidying the string makes the tests fail.
const QString Soru = "  YENi Malzeme Dökümü Devam Edecek mi ?  ";
const QString Bitti = "  Bitti... ";

void fixture()
{
    QSqlDatabase gen = Database::connection(DbFile::Genel);
    QSqlDatabase env = Database::connection(DbFile::Envarta);
    // The rows are chosen for paging: 003 has no line in FIS, the 253 code belongs to the "D"
    // ledger, and the material with the empty code must not turn up in any run, not even when
    // materials without lines are asked about.
    Sql::exec(gen, "INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi) VALUES"
                   " ('150 01 01 001', 'KALEM', 'ADET'), ('150 01 01 002', 'SİLGİ', 'ADET'),"
                   " ('150 01 01 003', 'DEFTER', 'ADET'), ('150 01 01 004', 'CETVEL', 'ADET'),"
                   " ('253 01 01 001', 'MASA', 'ADET'), ('', 'KODSUZ', 'ADET')");
    Sql::exec(gen, "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('U1', 'MUTFAK')");
    const char *insert = "INSERT INTO FIS (HesapKod, Tarih, FisNo, Satir, Miktar, Cikan, BirimFiyat, KDV,"
                         " IslemTur, Unite, FCinss, Ozellik) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const auto add = [&](const char *code, const char *date, int no, double m, double c, const char *fc = "") {
        // A quantity in makes IslemTur 1, otherwise it is 10, and a quantity out brings the unit
        // U1. A line with both, such as the marked one of 253, therefore gets 1 and U1. Price is
        // 10 and Satir 1 throughout.
        Sql::exec(env, insert, {code, date, no, 1, m, c, 10.0, 0.0, m > 0 ? 1 : 10, c > 0 ? "U1" : "", fc, "X"});
    };
    add("150 01 01 001", "2020-01-02", 1, 10, 0);
    add("150 01 01 001", "2020-01-05", 1, 0, 4);
    add("150 01 01 002", "2020-02-01", 2, 5, 0);
    add("150 01 01 004", "2020-03-01", 3, 1, 0);
    add("150 01 01 004", "2019-03-01", 3, 7, 0);  // outside the working year
    add("253 01 01 001", "2020-04-01", 4, 3, 0);
    // Received 2, of which 1 is written off. With the 3 of the line before, the durable ledger
    // must total 5 in and 1 out.
    add("253 01 01 001", "2020-04-01", 5, 2, 1, "D");
}

} // namespace

void LedgerWindowTest::init()
{
    // The folder has to exist before fixture() opens the databases. When this check fails, Qt Test
    // skips the test function itself, so no window opens on missing data.
    m_folder = std::make_unique<TestDataFolder>();
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    // Set before a window opens, because the "T" ledger takes its date range from it: 01.01.2020
    // to 31.12.2020.
    RunState::instance().setWorkingYear(2020);
    registerLedgersWindows();
    fixture();
}

// Opens the window with "Hangi" set to "T" or "D" and lets the event loop run briefly, so that the
// build started by activation can begin. The question may come up during this wait, so the answer
// must be queued before the call. Returns null if no window was opened; callers check that first.
DefTuketim2 *LedgerWindowTest::open(const QString &hangi)
{
    auto *w = WindowTest::open<DefTuketim2>("DefTuketim2", {{"Hangi", hangi}});
    if (w)
        QTest::qWait(10);
    return w;
}

void LedgerWindowTest::activationBuildsOnce()
{
    Dialogs::answerNext(Dialogs::No);
    DefTuketim2 *w = open("T");
    QVERIFY(w);
    // The build follows the activation event, whose moment is not fixed, so the count is polled
    // instead of compared once.
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    QCOMPARE(Dialogs::told(), QStringList{Soru});
    QCOMPARE(w->startDate()->date(), QDate(2020, 1, 1));
    QCOMPARE(w->endDate()->date(), QDate(2020, 12, 31));
    QCOMPARE(w->sonHesapKod(), QString("150 01 01 001"));
    QCOMPARE(w->malzemeAdi(), QString("KALEM"));
    QCOMPARE(w->ayAdi(), QString("Ocak"));
    // The two movements of 001 and the SüreGelen row make three.
    QCOMPARE(w->liste()->rowCount(), 3);
    QCOMPARE(w->liste()->cell(2, 1), QString("SüreGelen"));
    // MUTFAK is the name of U1, which the fixture gives 001 only on the issue of 5 January. The
    // issue thus shows in the first row, although its line is the later one.
    QCOMPARE(w->liste()->cell(0, 10), QString("MUTFAK"));

    // The user sets a date; a message box of the window comes and goes: no new
    // build, and the date stays.
    w->startDate()->setDate(QDate(2020, 1, 3));
    // Compared without waiting: setDate() has to build before it returns.
    QCOMPARE(w->derlemeSayisi(), 2);
    {
        // The block's end destroys the box, so the window can become active again below. That
        // second activation is the event that must not start a build.
        QDialog box(w);
        box.setModal(true);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
    }
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Gives a build that was merely put off to the event loop time to run, so that the unchanged
    // count means something.
    QTest::qWait(30);
    QCOMPARE(w->derlemeSayisi(), 2);
    QCOMPARE(w->startDate()->date(), QDate(2020, 1, 3));
}

void LedgerWindowTest::pagingThroughMaterials()
{
    Dialogs::answerNext(Dialogs::No);
    DefTuketim2 *w = open("T");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    Dialogs::clearTold();

    // One answer for one key: F5 moves on to the next material with lines and asks once about it.
    Dialogs::answerNext(Dialogs::No);
    QTest::keyClick(w->lstRapor(), Qt::Key_F5);
    QCOMPARE(w->sonHesapKod(), QString("150 01 01 002"));
    QCOMPARE(w->liste()->cell(0, 4), QString("5,00"));

    // 003 has no lines and is passed over; 004's line of 2019 is outside the range.
    Dialogs::answerNext(Dialogs::No);
    QTest::keyClick(w->lstRapor(), Qt::Key_F5);
    QCOMPARE(w->sonHesapKod(), QString("150 01 01 004"));
    // One line of 2020 and the closing row. The line of 2019 would have made it three.
    QCOMPARE(w->liste()->rowCount(), 2);

    Dialogs::clearTold();
    QTest::keyClick(w->lstRapor(), Qt::Key_F5);
    // No answer is queued for this key, since running out of materials brings two notices and no
    // question. The list is emptied, but the last material found stays in sonHesapKod().
    QCOMPARE(Dialogs::told(), (QStringList{"  Malzeme Kaydı Bulunamadı .. ", Bitti}));
    QCOMPARE(w->liste()->rowCount(), 0);
    QCOMPARE(w->sonHesapKod(), QString("150 01 01 004"));

    // "Yeniden Liste" starts from the first material; Yes to each question runs to the end.
    Dialogs::clearTold();
    for (int i = 0; i < 3; ++i)
        Dialogs::answerNext(Dialogs::Yes);
    w->findChild<QPushButton *>("Command16")->click();
    QCOMPARE(Dialogs::told(), (QStringList{Soru, Soru, Soru, Bitti}));
    QCOMPARE(w->liste()->rowCount(), 0);
    QCOMPARE(w->sonHesapKod(), QString("150 01 01 004"));
    // Opening, three F5 presses and one click make five. The run through 001, 002 and 004 counts
    // as a single build, however many questions it asks.
    QCOMPARE(w->derlemeSayisi(), 5);
}

void LedgerWindowTest::rangeAndContinuationTogether()
{
    Dialogs::answerNext(Dialogs::No);
    DefTuketim2 *w = open("T");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    // A range with an empty start bound: open on that side.
    w->findChild<RaporSecici *>("HesapKod6")->setEditText("150 01 01 002");
    Dialogs::answerNext(Dialogs::No);
    // The button starts over at the first material of the range. With just the upper bound 002
    // set, that is 001.
    w->findChild<QPushButton *>("Command16")->click();
    QCOMPARE(w->sonHesapKod(), QString("150 01 01 001"));
    Dialogs::answerNext(Dialogs::No);
    QTest::keyClick(w->lstRapor(), Qt::Key_F5);
    QCOMPARE(w->sonHesapKod(), QString("150 01 01 002"));
    // Past the end of the range: nothing more.
    Dialogs::clearTold();
    // Without the range the next stop would be 004, which has a line in 2020, so the notice shows
    // that F5 keeps to the bound.
    QTest::keyClick(w->lstRapor(), Qt::Key_F5);
    QCOMPARE(Dialogs::told().first(), QString("  Malzeme Kaydı Bulunamadı .. "));
}

void LedgerWindowTest::printsWithRunningPageNumbers()
{
    QList<QStringList> printed;
    PrintService::setTestSink([&](const PageLayer &page) {
        // Keeps the texts of a page as one list, so the size of printed is the number of pages
        // printed so far.
        for (int p = 0; p < page.pageCount(); ++p)
            printed << page.textsOnPage(p);
    });
    Dialogs::answerNext(Dialogs::No);
    DefTuketim2 *w = open("T");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    QTest::keyClick(w->lstRapor(), Qt::Key_F2);  // nothing here
    QCOMPARE(printed.size(), 0);
    QTest::keyClick(w->lstRapor(), Qt::Key_F3);
    QCOMPARE(printed.size(), 1);
    QVERIFY(printed[0].join("\n").contains("150 01 01 001  KALEM"));
    // Unlike the search in the joined text above, this compares whole texts: one text on the page
    // must be exactly "1".
    QVERIFY(printed[0].contains("1"));
    auto *sayfaNo = w->findChild<QLineEdit *>("SayfaNo");
    QCOMPARE(sayfaNo->text(), QString("1"));

    // The field holds the number of the last page printed, not of the next. With 7 typed in, the
    // coming page must carry 8 and leave 8 in the field.
    sayfaNo->setText("7");
    Dialogs::answerNext(Dialogs::No);
    // F4 moves on and prints in one step, so it needs an answer for the question about 002 as
    // well.
    QTest::keyClick(w->lstRapor(), Qt::Key_F4);
    QCOMPARE(printed.size(), 2);
    QVERIFY(printed[1].contains(" Tüketim Malzemeleri DEFTERİ            -   150 01 01 002  SİLGİ"));
    QVERIFY(printed[1].contains("8"));
    QCOMPARE(sayfaNo->text(), QString("8"));
    QCOMPARE(w->findChild<QLineEdit *>("Sat")->text(), QString("10"));
}

void LedgerWindowTest::durableLedgerShowsWriteOff()
{
    Dialogs::answerNext(Dialogs::No);
    DefTuketim2 *w = open("D");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    // This ledger does not start with the working year but reaches back to 1900.
    QCOMPARE(w->startDate()->date(), QDate(1900, 1, 1));
    QCOMPARE(w->sonHesapKod(), QString("253 01 01 001"));
    QCOMPARE(w->liste()->rowCount(), 3);
    QCOMPARE(w->liste()->cell(1, 4), QString("2,00"));    // the written-off receipt keeps its entry
    // The write-off shows in the first row, although the receipt it belongs to stands in the
    // second.
    QCOMPARE(w->liste()->cell(0, 16), QString("Düşüm"));
    QCOMPARE(w->liste()->cell(2, 4), QString("5,00"));
    QCOMPARE(w->liste()->cell(2, 11), QString("1,00"));
    QVERIFY(w->windowTitle().startsWith("Dayanıklı Malzeme Defteri"));
}

void LedgerWindowTest::failedQueryEndsWithMessage()
{
    Dialogs::answerNext(Dialogs::No);
    DefTuketim2 *w = open("T");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    // The table goes after the first build, so the window is already open and it is the rebuild
    // that fails.
    Sql::exec(Database::connection(DbFile::Envarta), "DROP TABLE FIS");
    Dialogs::clearTold();
    w->findChild<QPushButton *>("Command16")->click();
    // Exactly one text: after the failure neither the question nor the closing notice may follow.
    QCOMPARE(Dialogs::told().size(), 1);
    QVERIFY(Dialogs::told().first().startsWith("Malzeme hareketleri okunamadı."));
    QVERIFY(!w->isHidden());
}

void LedgerWindowTest::emptyMaterialAskedWhenNotSkipped()
{
    // Answers for 001, 002 and 004: 003 is passed over, and the No stops the run at 004.
    Dialogs::answerNext(Dialogs::Yes);
    Dialogs::answerNext(Dialogs::Yes);
    Dialogs::answerNext(Dialogs::No);
    DefTuketim2 *w = open("T");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    QCOMPARE(w->sonHesapKod(), QString("150 01 01 004"));
    w->findChild<QCheckBox *>("Check1")->setChecked(false);
    Dialogs::clearTold();
    // With the box unchecked 003 is no longer passed over. The same three answers now fall to 001,
    // 002 and 003, and the notice that 003 has no lines comes before its question.
    Dialogs::answerNext(Dialogs::Yes);
    Dialogs::answerNext(Dialogs::Yes);
    Dialogs::answerNext(Dialogs::No);
    w->findChild<QPushButton *>("Command16")->click();
    QCOMPARE(Dialogs::told(), (QStringList{Soru, Soru, " Kayıt Bulunamadı .. ", Soru}));
    QCOMPARE(w->sonHesapKod(), QString("150 01 01 003"));
    QCOMPARE(w->liste()->rowCount(), 0);
}

void LedgerWindowTest::openedFromTheMainWindow()
{
    Menu menu;
    menu.show();
    // Triggering an action does not pop up its menu, so aboutToShow would not be sent by itself.
    Q_EMIT menu.findChild<QMenu *>("MDe")->aboutToShow();
    QAction *tmy2 = menu.findChild<QAction *>("YD1");
    QVERIFY(tmy2->isEnabled());
    Dialogs::answerNext(Dialogs::No);
    tmy2->trigger();
    auto *w = WindowRegistry::findAs<DefTuketim2>("DefTuketim2");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    QCOMPARE(w->hangi(), QString("D"));
    QCOMPARE(w->sonHesapKod(), QString("253 01 01 001"));

    // The other ledger on the open window: back from the main window, rebuilt for "T".
    menu.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    QTest::qWait(10);
    Dialogs::answerNext(Dialogs::No);
    menu.findChild<QAction *>("BDe")->trigger();
    QTRY_COMPARE(w->derlemeSayisi(), 2);
    // The same pointer as before: the second action must reuse the open window and not create
    // another.
    QCOMPARE(WindowRegistry::findAs<DefTuketim2>("DefTuketim2"), w);
    QCOMPARE(w->hangi(), QString("T"));
    QCOMPARE(w->sonHesapKod(), QString("150 01 01 001"));
}

// Lets the enum be stored in a test table column; the macro has to stand outside any class or
// function.
Q_DECLARE_METATYPE(RealBoxes::By)

// A start date typed whole and finished by Enter or Tab, as the officer
// types it: the ledger is built once, when the date is finished, and its
// question is asked once per material; the officer's answer to it (by the
// keys or the mouse) decides whether the ledger runs on or stops. The key
// that finished the date never answers the question.
void LedgerWindowTest::typedStartDateAsksOnce_data()
{
    QTest::addColumn<QString>("finish");
    QTest::addColumn<RealBoxes::By>("by");
    QTest::addColumn<bool>("yes");
    // Two finishing keys times seven ways to answer give fourteen rows. Going by the row names,
    // Enter or Space alone lands on Hayır and Tab is needed to reach Evet; Esc counts as a no.
    for (const QString finish : {"Enter", "Tab"}) {
        QTest::newRow(qPrintable(finish + ", Tab and Enter on Evet")) << finish << RealBoxes::By::Keyboard << true;
        QTest::newRow(qPrintable(finish + ", Enter on Hayır")) << finish << RealBoxes::By::Keyboard << false;
        QTest::newRow(qPrintable(finish + ", Tab and Space on Evet")) << finish << RealBoxes::By::Space << true;
        QTest::newRow(qPrintable(finish + ", Space on Hayır")) << finish << RealBoxes::By::Space << false;
        QTest::newRow(qPrintable(finish + ", Esc")) << finish << RealBoxes::By::Escape << false;
        QTest::newRow(qPrintable(finish + ", click on Evet")) << finish << RealBoxes::By::Mouse << true;
        QTest::newRow(qPrintable(finish + ", click on Hayır")) << finish << RealBoxes::By::Mouse << false;
    }
}

void LedgerWindowTest::typedStartDateAsksOnce()
{
    QFETCH(QString, finish);
    QFETCH(RealBoxes::By, by);
    QFETCH(bool, yes);
    Dialogs::answerNext(Dialogs::No);
    DefTuketim2 *w = open("T");
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    QDateEdit *tarih = w->startDate();
    WindowTest::clickDay(tarih);
    QVERIFY(tarih->hasFocus());

    // Created after the first build, whose question was answered from the Dialogs queue, so
    // shown() starts with the boxes of the typed date.
    RealBoxes boxes(by, yes);
    // The text is sent character by character, dots included, and the count must stay at 1 after
    // every one, even once the date is complete.
    for (const QChar c : QString("01.02.2020")) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(w->derlemeSayisi(), 1);
    }
    QCOMPARE(tarih->date(), QDate(2020, 2, 1));
    QVERIFY(boxes.shown().isEmpty());
    boxes.pressAndHold(QApplication::focusWidget(), finish == "Enter" ? Qt::Key_Return : Qt::Key_Tab);
    WindowTest::settle();
    // One finishing key, one build. The line of 002 is dated exactly 01.02.2020, so the start date
    // itself belongs to the range.
    QCOMPARE(w->derlemeSayisi(), 2);
    QCOMPARE(tarih->date(), QDate(2020, 2, 1));
    // From 01.02.2020 the range holds lines of 002 and 004 (001's and 003's
    // materials are passed over).
    if (yes) {
        QCOMPARE(boxes.shown(), (QStringList{Soru, Soru, Bitti}));
        QCOMPARE(w->sonHesapKod(), QString("150 01 01 004"));
        QCOMPARE(w->liste()->rowCount(), 0);
    } else {
        // The first material's ledger stays on screen.
        QCOMPARE(boxes.shown(), QStringList{Soru});
        QCOMPARE(w->sonHesapKod(), QString("150 01 01 002"));
        QCOMPARE(w->liste()->cell(0, 4), QString("5,00"));
    }
    // Leaving the box afterwards builds nothing more.
    w->lstRapor()->setFocus();
    // A date field reports the end of editing when it loses focus too, so this step would show a
    // second build for the same date.
    WindowTest::settle();
    QCOMPARE(w->derlemeSayisi(), 2);
}

// The widgets need a QApplication, which this macro creates. The test class is declared in a .cpp,
// so its moc output has to be included after it.
QTEST_MAIN(LedgerWindowTest)
#include "tst_ledgerwindow.moc"
