/*
 * The two warehouse windows are opened by their registered names on a small FIS table and driven
 * through their own controls and keys. The stock test goes through one window step by step, each
 * step starting from the filters the last one left, and counts the builds. The handover test
 * catches the printout in a sink instead of sending it to a printer.
 */
#include "TestSupport.h"
#include "WindowTest.h"

#include "ui/Dialogs.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "reports/RaporSecici.h"
#include "reports/warehouse/WarehouseWindow.h"
#include "reports/warehouse/WarehouseWindows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QtTest>

namespace {

void line(const QString &ozellik, double miktar, double cikan, const QString &code = "255 01 01 001")
{
    Sql::exec(Database::connection(DbFile::Envarta),
              "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, HesapKod, Ozellik, Miktar, Cikan) "
              "VALUES (1, 'G', '2026-03-01', 1, ?, ?, ?, ?)",
              {code, ozellik, miktar, cikan});
}

} // namespace

class WarehouseWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The windows must be registered before either test can open one by name.
    void initTestCase() { registerWarehouseWindows(); }
    void stockWindowBuildsOnceAndFilters();
    void handoverWindowPrints();
};

void WarehouseWindowsTest::stockWindowBuildsOnceAndFilters()
{
    TestDataFolder folder;
    RunState::instance().setWorkingYear(2026);
    line("MASA", 10, 3);
    // 4 in and 4 out: this description is finished and stays hidden until Check2 is on.
    line("DOLAP", 4, 4, "253 01 01 001");
    WarehouseWindow *w = WindowTest::open<WarehouseWindow>("DepoTakip");
    QVERIFY(w);
    // The first build may come only once the event loop runs, so this waits; the later builds are
    // compared at once.
    QTRY_COMPARE(w->derlemeSayisi(), 1);
    QCOMPARE(w->liste()->rowCount(), 1);
    QCOMPARE(w->liste()->cell(0, 2), QStringLiteral("MASA"));
    QCOMPARE(w->startDate()->date(), QDate(1900, 1, 1));

    // "Biteni Göster" builds again and lists the finished description.
    w->findChild<QCheckBox *>("Check2")->click();
    QCOMPARE(w->derlemeSayisi(), 2);
    QCOMPARE(w->liste()->rowCount(), 2);

    // A changed start date builds, and the build puts the first day back.
    w->startDate()->setDate(QDate(2026, 1, 1));
    // Putting the date back must not start a build of its own, or the count would be 4.
    QCOMPARE(w->derlemeSayisi(), 3);
    QCOMPARE(w->startDate()->date(), QDate(1900, 1, 1));

    // A start code without an end code: the range is open upwards.
    w->findChild<QLineEdit *>("HesapKod5")->setText("254");
    QTest::keyClick(w, Qt::Key_F5);
    // Finished descriptions are still shown, so it is the code 253 below 254 that takes DOLAP out.
    QCOMPARE(w->liste()->rowCount(), 1);
    QCOMPARE(w->liste()->cell(0, 2), QStringLiteral("MASA"));
    // Nothing in range: the message, an empty list.
    w->findChild<QLineEdit *>("HesapKod5")->setText("256");
    // Cleared so that the message read below can only come from this key press.
    Dialogs::clearTold();
    QTest::keyClick(w, Qt::Key_F5);
    QCOMPARE(w->liste()->rowCount(), 0);
    QCOMPARE(Dialogs::lastTold(), QStringLiteral("    Kayıt Bulunamadı   ...    "));
    // The start code 256 would otherwise shut out DOLAP in the next step.
    w->findChild<QLineEdit *>("HesapKod5")->clear();

    // One description from the chooser.
    auto *chooser = w->findChild<RaporSecici *>("Ozellik");
    QVERIFY(chooser);
    QVERIFY(chooser->doldur());
    QCOMPARE(chooser->count(), 2);
    chooser->setEditText("DOLAP");
    // Setting the text alone stands for no choice; the signal is sent by hand as a pick from the
    // list would send it.
    Q_EMIT chooser->secildi("DOLAP");
    QCOMPARE(w->liste()->rowCount(), 1);
    QCOMPARE(w->liste()->cell(0, 2), QStringLiteral("DOLAP"));
    QVERIFY(w->windowTitle().contains("DOLAP"));
    w->close();
}

void WarehouseWindowsTest::handoverWindowPrints()
{
    TestDataFolder folder;
    line("MASA", 10, 3);
    QStringList printed;
    // The sink writes to a local variable by reference, so it is taken out again before the test
    // ends.
    PrintService::setTestSink([&](const PageLayer &page) { printed = page.textsOnPage(0); });
    WarehouseWindow *w = WindowTest::open<WarehouseWindow>("DevirTeslim");
    QTRY_COMPARE(w->liste()->rowCount(), 1);
    // 10 in and 3 out leave 7; the wait gives the opening build time to finish before F2 prints
    // its rows.
    QCOMPARE(w->liste()->cell(0, 5), QStringLiteral("7,00"));
    QTest::keyClick(w, Qt::Key_F2);
    QVERIFY(printed.contains("MASA"));
    QVERIFY(printed.contains("   A M B A R    D E V İ R    V E    T E S L İ M    T U T A N A Ğ I   "));
    // The list stays after a printout.
    QCOMPARE(w->liste()->rowCount(), 1);
    PrintService::setTestSink({});
    w->close();
}

QTEST_MAIN(WarehouseWindowsTest)
#include "tst_warehousewindows.moc"
