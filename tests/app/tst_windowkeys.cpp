// Several windows open at once, as the officer keeps them: a key pressed in
// one is that window's alone. The voucher window, the write-off window and a
// ledger all use F1 to F5 and Esc for things of their own.

#include "TestSupport.h"
#include "WindowTest.h"

#include "app/Menu.h"
#include "app/Startup.h"
#include "ui/Dialogs.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "reports/ledgers/DefTuketim2.h"
#include "vouchers/FIS_K.h"
#include "ui/FisIzgarasi.h"
#include "vouchers/VoucherColumns.h"
#include "writeoff/Dusum.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace WindowTest;

class WindowKeysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void keyStaysInItsWindow_data();
    void keyStaysInItsWindow();
    void updateGuideEndsTheProgramAsTheMainWindowDoes();

private:
    // What the officer sees of each open window, by its name, to tell whether a key changed it.
    QMap<QString, QStringList> state() const;

    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<Menu> m_menu;
    int m_printed = 0;
};

void WindowKeysTest::init()
{
    m_folder = std::make_unique<TestDataFolder>();
    const QDate today = QDate::currentDate();
    RunState::instance().setWorkingYear(today.year());
    RunState::instance().setWorkingMonth(today.month());
    m_printed = 0;
    PrintService::setTestSink([this](const PageLayer &) { ++m_printed; });
    Startup::registerAllWindows();
    m_menu = std::make_unique<Menu>();
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
}

void WindowKeysTest::cleanup()
{
    WindowRegistry::closeAll(false);
    m_menu.reset();
    PrintService::setTestSink({});
    m_folder.reset();
}

QMap<QString, QStringList> WindowKeysTest::state() const
{
    auto seen = [](QWidget *w) {
        auto *status = w->findChild<QLabel *>(QStringLiteral("Picture3"));
        return QStringList{w->focusWidget() ? w->focusWidget()->objectName() : QString(),
                           status && status->isVisible() ? status->text() : QString()};
    };
    QMap<QString, QStringList> out;
    if (auto *v = WindowRegistry::findAs<FIS_K>(QStringLiteral("FIS_K")))
        out["FIS_K"] = QStringList{v->snapshot().fields.value("FisNo"), v->grid()->text(1, Col::Ozellik)} + seen(v);
    if (auto *d = WindowRegistry::findAs<Dusum>(QStringLiteral("Dusum")))
        out["Dusum"] = QStringList{child<QLineEdit>(d, "FisNo")->text()} + seen(d);
    if (auto *l = WindowRegistry::findAs<DefTuketim2>(QStringLiteral("DefTuketim2")))
        out["DefTuketim2"] = {QString::number(l->sayfaNo()), QString::number(l->derlemeSayisi()),
                              QString("%1 printed").arg(m_printed)};
    return out;
}

void WindowKeysTest::keyStaysInItsWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    // In the voucher window: F1 saves, F3 starts a new voucher, F5 asks to delete, Esc goes to the number.
    // In the write-off window: F1 saves, F3 starts a new report, F6 asks to delete.
    // In the ledger: F3 prints, F4 prints the next material, F5 lists it, Esc closes.
    for (const char *w : {"FIS_K", "Dusum", "DefTuketim2"})
        for (Qt::Key k : {Qt::Key_F1, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_Escape})
            QTest::newRow(qPrintable(QString("%1 in %2").arg(QKeySequence(k).toString(), w))) << w << int(k);
}

void WindowKeysTest::keyStaysInItsWindow()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    // Opened from the main window as the officer opens them.
    trigger(m_menu.get(), "Command13");
    auto *voucher = shown<FIS_K>("FIS_K");
    QVERIFY(voucher);
    voucher->grid()->setText(1, Col::Ozellik, "MASA");  // unsaved work in the voucher window
    voucher->grid()->setCurrent(1, Col::Ozellik);
    voucher->grid()->focusGrid();
    trigger(m_menu.get(), "Command1");
    QVERIFY(shown<Dusum>("Dusum"));
    trigger(m_menu.get(), "BDe");
    auto *ledger = shown<DefTuketim2>("DefTuketim2");
    QVERIFY(ledger);
    QTRY_VERIFY(ledger->derlemeSayisi() > 0);

    QWidget *target = shown(window);
    QVERIFY(target);
    settle();
    const QMap<QString, QStringList> before = state();
    QCOMPARE(before.size(), 3);
    press(target, Qt::Key(key));
    settle();
    const QMap<QString, QStringList> after = state();
    // Every other window is still open and as it was, its status box included
    // (a delete asked for shows there before its question).
    for (const QString &other : before.keys()) {
        if (other != window)
            QCOMPARE(after.value(other), before.value(other));
    }
}

// "Programdan Çıkış" of the update guide ends the program through the main
// window's "Çıkış": the voucher window with unsaved work asks, and "Hayır"
// keeps it and the program open.
void WindowKeysTest::updateGuideEndsTheProgramAsTheMainWindowDoes()
{
    trigger(m_menu.get(), "Command13");
    auto *voucher = shown<FIS_K>("FIS_K");
    QVERIFY(voucher);
    voucher->grid()->setText(1, Col::Ozellik, "MASA");
    QWidget *guide = WindowRegistry::open("Yenile");
    QVERIFY(guide);
    Dialogs::clearTold();
    Dialogs::answerNext(Dialogs::No);
    child<QPushButton>(guide, "Copy")->click();
    settle();
    QCOMPARE(Dialogs::told().size(), 1);
    QVERIFY(Dialogs::lastTold().contains("kaydedilmemiş"));
    QVERIFY(WindowRegistry::find("FIS_K"));
    QVERIFY(m_menu->isVisible());
}

QTEST_MAIN(WindowKeysTest)
#include "tst_windowkeys.moc"
