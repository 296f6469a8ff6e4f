// Several windows open at once, as the officer keeps them: a key pressed in
// one is that window's alone. The voucher window, the write-off window and a
// ledger all use F1 to F5 and Esc for things of their own. And one press is
// one action in its window, whatever question the action asks and however
// the officer answers it.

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
#include "data/Database.h"
#include "data/Sql.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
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
    void onePressOneQuestion_data();
    void onePressOneQuestion();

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

void WindowKeysTest::onePressOneQuestion_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");  // where the key is pressed
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("said");  // what the boxes say, in order: the question, a message after it
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("mouse");  // answered by a click (else by the keyboard)
    const QString month = QStringLiteral("Çalışılan Aydan Farklı");
    struct Row { const char *window; QStringList controls; Qt::Key key; QStringList said; bool yes; };
    const QList<Row> rows{
        // Every header box of the voucher, the grid and a cell's editor: F1 saves.
        {"FIS_K", {"FisNo", "Tarih", "KabulTarih", "KabulSayi", "TeslimAlan", "BelgeTur", "BelgeSayi",
                   "NeredenGeldigi", "CalisYil", "T", "TE1"}, Qt::Key_F1, {month}, true},
        {"FIS_K", {"FisNo", "T"}, Qt::Key_F1, {month}, false},
        {"FIS_K", {"FisNo", "TE1"}, Qt::Key_F5, {"silmek"}, false},
        // The write-off window: F1 saves, F6 deletes.
        {"Dusum", {"FisNo", "Tarih", "T", "TE1"}, Qt::Key_F1, {month, "Kayıt Tamam"}, true},
        {"Dusum", {"FisNo", "T"}, Qt::Key_F1, {month}, false},
        {"Dusum", {"FisNo", "T"}, Qt::Key_F6, {"silmek"}, false},
        // The current-account card: F1 saves (a row without a date is asked about), F5 deletes.
        {"CariHesap", {"CariHesapAd", "Adres2", "T3"}, Qt::Key_F1, {"Tarihi olmayan"}, true},
        {"CariHesap", {"CariHesapKod", "CariHesapAd"}, Qt::Key_F5, {"silmek"}, false},
        // The settings and a definition window: F5 deletes.
        {"Sabit", {"SubeMudur1", "CalisAy"}, Qt::Key_F5, {"silmek"}, false},
        {"Unite_TANI", {"UniteKod", "UniteAd"}, Qt::Key_F5, {"sil"}, false},
        {"HESAP_K", {"HesapKod", "HesapAd"}, Qt::Key_F5, {"sil"}, false},
    };
    for (const Row &r : rows)
        for (const QString &control : r.controls)
            for (const char *by : {"keyboard", "mouse"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 in %3, \"%4\" by %5")
                                             .arg(QKeySequence(r.key).toString(), r.window, control,
                                                  r.yes ? "Evet" : "Hayır", by)))
                    << QString(r.window) << control << int(r.key) << r.said << r.yes
                    << (QString(by) == "mouse");
}

// The key pressed in a box of the window and let go while the question it
// asked is up (a real box, a child of the window), the question answered by
// the keyboard or by the mouse: one question, one save or delete (and the
// one message a save may say after it).
void WindowKeysTest::onePressOneQuestion()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QStringList, said);
    QFETCH(bool, yes);
    QFETCH(bool, mouse);
    // Another month than today's asks before a voucher or a write-off is saved.
    RunState::instance().setWorkingMonth(QDate::currentDate().month() % 12 + 1);
    Sql::exec(Database::connection(DbFile::Genel), "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('1111', ?)",
              {QStringLiteral("Müdür Yardımcılığı Odası")});
    Sql::exec(Database::connection(DbFile::Genel), "INSERT INTO HESAP_K (HesapKod, HesapAd) VALUES ('150 01', ?)",
              {QStringLiteral("Kırtasiye Malzemeleri")});
    Sql::exec(Database::connection(DbFile::Okul),
              "INSERT INTO CariHesap_Kart (CariHesapKod, CariHesapAd) VALUES ('7', ?)",
              {QStringLiteral("Güneş Kırtasiye")});
    Sql::exec(Database::connection(DbFile::Genel), "INSERT OR REPLACE INTO Sabit (Anahtar, KurumAdi) VALUES (1, ?)",
              {QStringLiteral("Atatürk Ortaokulu")});
    Sql::exec(Database::connection(DbFile::Envarta), "INSERT INTO DUSUM_B (FisNo, Tarih) VALUES (1, ?)",
              {QDate::currentDate().toString(Qt::ISODate)});

    QWidget *w = nullptr;
    if (window == "FIS_K") {
        trigger(m_menu.get(), "Command13");
        auto *voucher = shown<FIS_K>("FIS_K");
        QVERIFY(voucher);
        voucher->grid()->setText(1, Col::HesapKod, "150 01 04 001");
        voucher->grid()->setText(1, Col::Ozellik, "A4 FOTOKOPİ KAĞIDI");
        voucher->grid()->setText(1, Col::Miktar, "25");
        voucher->grid()->setText(1, Col::BirimFiyat, "123,45");
        voucher->grid()->setCurrent(1, Col::Ozellik);
        w = voucher;
    } else if (window == "Dusum") {
        trigger(m_menu.get(), "Command1");
        w = shown("Dusum");
        QVERIFY(w);
        auto *number = child<QLineEdit>(w, "FisNo");
        number->setText("1");
        number->setFocus();
        press(w, Qt::Key_Return);
    } else if (window == "CariHesap") {
        w = open("CariHesap");
        QVERIFY(w);
        auto *code = child<QLineEdit>(w, "CariHesapKod");
        code->setText("7");
        code->setFocus();
        press(w, Qt::Key_Return);
        // A debit without a date.
        auto *t3 = child<QTableWidget>(w, "T3");
        t3->setItem(0, 4, new QTableWidgetItem("1250,50"));
    } else {
        w = open(window);
        QVERIFY(w);
        auto *code = w->findChild<QLineEdit *>("UniteKod");
        if (!code)
            code = w->findChild<QLineEdit *>("HesapKod");
        if (code) {
            code->setText(window == "HESAP_K" ? "150 01" : "1111");
            code->setFocus();
            press(w, Qt::Key_Return);
        }
    }
    QVERIFY(w);
    settle();
    // Into the control as the officer goes there; a cell's editor by a letter typed on the grid.
    QWidget *target = nullptr;
    if (control == "TE1") {
        auto *t = child<QTableWidget>(w, "T");
        t->setFocus();
        type(w, "A");
        target = QApplication::focusWidget();
        QCOMPARE(target ? target->objectName() : QString(), QString("TE1"));
    } else {
        auto *c = child<QWidget>(w, control);
        QVERIFY(c);
        c->setFocus(Qt::TabFocusReason);
        target = keyTarget(w);
        QVERIFY2(target == c || c->isAncestorOf(target), qPrintable(target->objectName()));
    }
    QCOMPARE(target->window(), w);

    RealBoxes boxes(mouse ? RealBoxes::By::Mouse : RealBoxes::By::Keyboard, yes);
    boxes.pressAndHold(target, Qt::Key(key));
    settle();
    const QStringList shown = boxes.shown();
    QVERIFY2(shown.size() == said.size(), qPrintable(shown.join(" | ")));
    for (int i = 0; i < said.size(); ++i)
        QVERIFY2(shown.at(i).contains(said.at(i), Qt::CaseInsensitive), qPrintable(shown.join(" | ")));
}

QTEST_MAIN(WindowKeysTest)
#include "tst_windowkeys.moc"
