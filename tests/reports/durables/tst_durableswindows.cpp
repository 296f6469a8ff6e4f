#include "DurablesFixture.h"
#include "TestSupport.h"
#include "WindowTest.h"

#include "app/Menu.h"
#include "ui/Dialogs.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "reports/RaporSecici.h"
#include "reports/durables/DurablesWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

class DurablesWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_folder.reset(); }
    void unitListGoesUnitByUnit();
    void countReportBuildsAndPrints();
    void oneUnitReportFromThePick();
    void keysOfTheEntries_data();
    void keysOfTheEntries();
    void returningKeepsTheEndDateAndLetsTheUnitGo();
    void countReportCodeRangeByKeys();
    void oneUnitReportByKeys();

private:
    template <typename W> W *open(const QString &name, const QString &hangi);
    std::unique_ptr<TestDataFolder> m_folder;
};

void DurablesWindowsTest::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    RunState::instance().setWorkingYear(2024);
    registerDurablesWindows();
    DurablesFixture::build();
}

template <typename W> W *DurablesWindowsTest::open(const QString &name, const QString &hangi)
{
    ModeValues mode;
    mode.insert(QStringLiteral("Hangi"), hangi);
    auto *w = WindowTest::open<W>(name, mode);
    if (!w)
        return nullptr;
    if (!QTest::qWaitFor([w] { return w->derlemeSayisi() > 0; }))
        return nullptr;
    return w;
}

// No unit chosen: the first unit with lines, then the question; No keeps it.
// Printouts count from nothing, then 1.
void DurablesWindowsTest::unitListGoesUnitByUnit()
{
    Dialogs::answerNext(Dialogs::No);
    auto *w = open<DayanikListe>(QStringLiteral("DayanikListe"), QStringLiteral("D"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Dayanıklı Taşınır Liste"));
    QCOMPARE(w->aktifUniteKod(), QStringLiteral("01"));
    // Three lines and the totals row: the line of 2025 lies after the default
    // end date of the working year 2024.
    QCOMPARE(w->endDate()->date(), QDate(2024, 12, 31));
    QCOMPARE(w->liste()->rows().size(), 4);
    QCOMPARE(w->liste()->rows().last().value(5), QStringLiteral("5,50"));
    QVERIFY(Dialogs::told().contains(QStringLiteral("YENi Birim-Ünite Dökümü devam edecek mi ?")));
    QVERIFY(!Dialogs::told().contains(QStringLiteral("  Bitti... ")));

    QStringList titles;
    PrintService::setTestSink([&titles](const PageLayer &page) { titles << page.textsOnPage(0).value(0); });
    w->YaziciT();
    w->YaziciT();
    PrintService::setTestSink({});
    QCOMPARE(titles.size(), 2);
    QVERIFY(titles.at(0).endsWith(QStringLiteral("Müdürlük             ")));
    QVERIFY(titles.at(1).endsWith(QStringLiteral("Müdürlük             1")));
    QCOMPARE(w->liste()->rows().size(), 4);
    QVERIFY(w->lstRapor()->isVisible());

    // Every unit answered Yes: the list ends empty with "Bitti...".
    Dialogs::clearTold();
    for (int i = 0; i < 3; ++i)
        Dialogs::answerNext(Dialogs::Yes);
    w->Toplu();
    QVERIFY(w->liste()->rows().isEmpty());
    QCOMPARE(Dialogs::lastTold(), QStringLiteral("  Bitti... "));
}

void DurablesWindowsTest::countReportBuildsAndPrints()
{
    auto *w = open<SayimTutanak>(QStringLiteral("SayimTutanak"), QStringLiteral("D"));
    QVERIFY(w);
    const QVector<QStringList> rows = w->liste()->rows();
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.last().value(3), QStringLiteral("GenelToplam"));
    QVERIFY(rows.last().value(4) != QStringLiteral("0,00"));
    QCOMPARE(w->aktifHesapKod(), QStringLiteral("255 09 09 001"));

    QStringList texts;
    PrintService::setTestSink([&texts](const PageLayer &page) {
        for (int p = 0; p < page.pageCount(); ++p)
            texts << page.textsOnPage(p);
    });
    w->YaziciT();
    PrintService::setTestSink({});
    QVERIFY(texts.contains(QStringLiteral("TMY Örnek. 12")));
    QVERIFY(texts.contains(QStringLiteral("GenelToplam")));  // the closing row's label prints whole
    QVERIFY(w->lstRapor()->isVisible());
}

// The pick keeps the unit's code; the report shows that unit's lines.
void DurablesWindowsTest::oneUnitReportFromThePick()
{
    auto *w = qobject_cast<Dayanak2 *>(WindowRegistry::open(QStringLiteral("Dayanak2"), {}));
    QVERIFY(w);
    QCOMPARE(w->uniteAd1()->count(), 3);
    // No stray box: the unit's code is kept out of sight.
    QVERIFY(w->uniteNo()->text().isEmpty());
    QVERIFY(w->uniteNo()->isHidden());
    QCOMPARE(w->windowTitle(), QStringLiteral("Dayanıklı Liste  Raporlama"));
    QStringList texts;
    int pages = 0;
    PrintService::setTestSink([&](const PageLayer &page) {
        pages = page.pageCount();
        texts = page.textsOnPage(0);
    });
    w->sec(w->uniteAd1()->findText(QStringLiteral("Müdürlük")));
    PrintService::setTestSink({});
    QCOMPARE(w->uniteNo()->text(), QStringLiteral("01"));
    QCOMPARE(pages, 1);
    QVERIFY(texts.contains(QStringLiteral("1 / 1")));
    QVERIFY(texts.contains(QStringLiteral("Dayanıklı Taşınır Liste")));
    QVERIFY(texts.contains(QStringLiteral("Müdürlük")));
    // Issue lines with what they gave out (2 and 1), the receipts with what
    // they received (3, 9), and the total of the rows.
    for (const char *q : {"2", "1", "3", "0,5", "9", "15,5"})
        QVERIFY2(texts.contains(QString::fromLatin1(q)), q);
}

namespace {

// Each printout's first text (the title) goes to titles while the object lives.
struct PrintedTitles {
    PrintedTitles()
    {
        PrintService::setTestSink([this](const PageLayer &page) { titles << page.textsOnPage(0).value(0); });
    }
    ~PrintedTitles() { PrintService::setTestSink({}); }
    QStringList titles;
};

} // namespace

void DurablesWindowsTest::keysOfTheEntries_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("hangi");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::newRow("Ünite Demirbaş Liste") << "Command7" << "DayanikListe" << "D" << QDate(1900, 1, 1)
                                          << "Dayanıklı Taşınır Liste" << " Dayanıklı Taşınır Liste ";
    QTest::newRow("TMY-8") << "SL" << "DayanikListe" << "D" << QDate(1900, 1, 1) << "Dayanıklı Taşınır Liste"
                           << " Dayanıklı Taşınır Liste ";
    QTest::newRow("Birim Tüketim Liste") << "BTL" << "DayanikListe" << "T" << QDate(2024, 1, 1)
                                         << "Birim Tüketim Liste" << " Birim Tüketim Liste ";
    QTest::newRow("TMY-12") << "MBP" << "SayimTutanak" << "D" << QDate(1900, 1, 1) << "Sayim Tutanağı"
                            << "   S  A Y  I  M      T  U  T  A  N  A  Ğ  I   ";
}

// Opened from the main window: the variant's dates, one build; F5 builds
// again, F2 and F3 print, F4 does neither, Esc closes.
void DurablesWindowsTest::keysOfTheEntries()
{
    QFETCH(QString, control);
    QFETCH(QString, window);
    QFETCH(QString, hangi);
    QFETCH(QDate, start);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    Menu menu;
    menu.show();
    Dialogs::answerNext(Dialogs::No);  // the unit list's question after its first unit
    WindowTest::trigger(&menu, control);
    auto *w = WindowRegistry::findAs<RaporFormu>(window);
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    QCOMPARE(w->hangi(), hangi);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->startDate()->date(), start);
    QCOMPARE(w->endDate()->date(), RunState::defaultEndDate(2024, QDate::currentDate()));
    QVERIFY(w->liste()->rowCount() > 0);

    Dialogs::answerNext(Dialogs::No);
    QTest::keyClick(w->lstRapor(), Qt::Key_F5);
    QCOMPARE(w->derlemeSayisi(), 2);
    const int rows = w->liste()->rowCount();

    PrintedTitles printed;
    QTest::keyClick(w->lstRapor(), Qt::Key_F2);
    QTest::keyClick(w->startDate(), Qt::Key_F3);
    QTest::keyClick(w->lstRapor(), Qt::Key_F4);
    QCOMPARE(printed.titles.size(), 2);
    QVERIFY2(printed.titles.at(0).startsWith(title), qPrintable(printed.titles.at(0)));
    QVERIFY(printed.titles.at(1).endsWith(QStringLiteral("   1")));
    QCOMPARE(w->derlemeSayisi(), 2);
    QCOMPARE(w->liste()->rowCount(), rows);  // a printout keeps the list on show
    QVERIFY(w->lstRapor()->isVisible());

    QTest::keyClick(w->endDate(), Qt::Key_Escape);
    QTRY_VERIFY(!WindowRegistry::find(window));
}

// A unit picked from the chooser lists that unit alone, without the question;
// a return to the window lets the unit go and builds unit by unit again, from
// the variant's start date, keeping the end date the user set. Another entry
// on the open window turns it into the other list.
void DurablesWindowsTest::returningKeepsTheEndDateAndLetsTheUnitGo()
{
    Menu menu;
    menu.show();
    Dialogs::answerNext(Dialogs::No);
    WindowTest::trigger(&menu, QStringLiteral("SL"));
    auto *w = WindowRegistry::findAs<DayanikListe>(QStringLiteral("DayanikListe"));
    QVERIFY(w);
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    QCOMPARE(w->aktifUniteKod(), QStringLiteral("01"));

    // The user types the end date and Enter (a build of its own, once the
    // date is finished) and picks a unit by keys.
    Dialogs::answerNext(Dialogs::No);
    w->endDate()->setFocus(Qt::TabFocusReason);
    WindowTest::type(w, QStringLiteral("30.11.2024"));
    QCOMPARE(w->derlemeSayisi(), 1);
    QTest::keyClick(w->endDate(), Qt::Key_Return);
    QCOMPARE(w->derlemeSayisi(), 2);
    auto *unit = w->findChild<RaporSecici *>(QStringLiteral("UniteAd1"));
    QVERIFY(unit);
    unit->setFocus(Qt::TabFocusReason);
    QCOMPARE(unit->count(), 3);
    Dialogs::clearTold();
    QTest::keyClicks(unit->lineEdit(), QStringLiteral("Muhasebe"));
    QCOMPARE(w->derlemeSayisi(), 2);  // typing builds nothing
    QTest::keyClick(unit->lineEdit(), Qt::Key_Return);
    QCOMPARE(w->derlemeSayisi(), 3);
    QCOMPARE(w->aktifUniteKod(), QStringLiteral("02"));
    QCOMPARE(w->liste()->rowCount(), 3);  // lines 9/1 and 9/2, and their total
    QVERIFY(Dialogs::told().isEmpty());

    // To the main window and back.
    menu.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    Dialogs::answerNext(Dialogs::No);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTRY_COMPARE(w->derlemeSayisi(), 4);
    QCOMPARE(unit->currentText(), QString());
    QCOMPARE(w->aktifUniteKod(), QStringLiteral("01"));
    QCOMPARE(Dialogs::lastTold(), QStringLiteral("YENi Birim-Ünite Dökümü devam edecek mi ?"));
    QCOMPARE(w->startDate()->date(), QDate(1900, 1, 1));
    QCOMPARE(w->endDate()->date(), QDate(2024, 11, 30));

    // "Birim Tüketim Liste" while the durable list is open.
    menu.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    Dialogs::answerNext(Dialogs::No);
    WindowTest::trigger(&menu, QStringLiteral("BTL"));
    QTRY_COMPARE(w->derlemeSayisi(), 5);
    QCOMPARE(WindowRegistry::findAs<DayanikListe>(QStringLiteral("DayanikListe")), w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Birim Tüketim Liste"));
    QCOMPARE(w->startDate()->date(), QDate(2024, 1, 1));
    QCOMPARE(w->endDate()->date(), QDate(2024, 11, 30));
    QCOMPARE(w->liste()->headerData(7, Qt::Horizontal).toString(), QStringLiteral(" "));

    // A typed name counts from "Yeniden Liste" on.
    unit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(unit->lineEdit(), QStringLiteral("Muhasebe"));
    QCOMPARE(w->derlemeSayisi(), 5);
    auto *again = w->findChild<QPushButton *>(QStringLiteral("Command16"));
    QVERIFY(again);
    Dialogs::clearTold();
    QTest::mouseClick(again, Qt::LeftButton);
    // The chooser refilled when the window came back, so the whole name of a
    // unit it offers is taken as chosen on leaving the box; the button lists again.
    QCOMPARE(w->derlemeSayisi(), 7);
    QCOMPARE(w->aktifUniteKod(), QStringLiteral("02"));
    // Its consumables line, marked or not, and the total of what went out.
    QCOMPARE(w->liste()->rowCount(), 2);
    QCOMPARE(w->liste()->rows().last().value(5), QStringLiteral("3,00"));
    QVERIFY(Dialogs::told().isEmpty());
}

// The end-code chooser offers every class and proposes 150 as the start; a
// pick by keys cuts the item to its code and builds that range.
void DurablesWindowsTest::countReportCodeRangeByKeys()
{
    auto *w = open<SayimTutanak>(QStringLiteral("SayimTutanak"), QStringLiteral("D"));
    QVERIFY(w);
    auto *start = w->findChild<QLineEdit *>(QStringLiteral("HesapKod5"));
    auto *end = w->findChild<RaporSecici *>(QStringLiteral("HesapKod6"));
    QVERIFY(start && end);
    QVERIFY(start->text().isEmpty());
    end->setFocus(Qt::TabFocusReason);
    QCOMPARE(start->text(), QStringLiteral("150"));
    QCOMPARE(end->count(), 6);  // the code stored twice once
    QCOMPARE(end->itemText(0), QStringLiteral("150 01 01 001 Kurşun Kalem"));
    const int builds = w->derlemeSayisi();
    QTest::keyClicks(end->lineEdit(), QStringLiteral("150 01 02 001 Temizlik Bezi"));
    QTest::keyClick(end->lineEdit(), Qt::Key_Return);
    QCOMPARE(w->derlemeSayisi(), builds + 1);
    QCOMPARE(end->currentText(), QStringLiteral("150 01 02 001"));
    QStringList got;
    for (const QStringList &r : w->liste()->rows())
        got << r.value(1) + u'|' + r.value(3) + u'|' + r.value(4);
    QCOMPARE(got, (QStringList{"150 01 01 001|ADET|8,5", "150 01 02 001|KUTU|3", "|GenelToplam|11,50"}));
    QCOMPARE(w->aktifHesapKod(), QStringLiteral("150 01 02 001"));
}

// From the main window's entry; a unit picked by keys shows its report in the
// preview; Esc closes the window.
void DurablesWindowsTest::oneUnitReportByKeys()
{
    Menu menu;
    menu.show();
    WindowTest::trigger(&menu, QStringLiteral("DYL2"));
    auto *w = WindowRegistry::findAs<Dayanak2>(QStringLiteral("Dayanak2"));
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QStringList texts;
    int shown = 0;
    PrintService::setTestSink([&](const PageLayer &page) {
        ++shown;
        texts = page.textsOnPage(0);
    });
    w->uniteAd1()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->uniteAd1()->lineEdit(), QStringLiteral("Muhasebe"));
    QCOMPARE(shown, 0);  // typing a name shows nothing
    QTest::keyClick(w->uniteAd1()->lineEdit(), Qt::Key_Return);
    PrintService::setTestSink({});
    QCOMPARE(shown, 1);
    QCOMPARE(w->uniteNo()->text(), QStringLiteral("02"));
    QVERIFY(texts.contains(QStringLiteral("Muhasebe")));
    QVERIFY(texts.contains(QStringLiteral("Split")));
    QVERIFY(texts.contains(QStringLiteral("1 / 1")));

    QTest::keyClick(w->uniteAd1()->lineEdit(), Qt::Key_Escape);
    QTRY_VERIFY(!WindowRegistry::find(QStringLiteral("Dayanak2")));
}

QTEST_MAIN(DurablesWindowsTest)
#include "tst_durableswindows.moc"
