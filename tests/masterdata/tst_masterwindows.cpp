/*
 * Drives the class, unit, account and browse windows as a user would, with keys, clicks and typed
 * text, then checks the boxes, the status label, the messages and the rows in the database. A test
 * makes its TestDataFolder before it opens a window, because lists and proposals are read from the
 * tables at opening. Dialog answers are queued before the key that asks, and recorded messages are
 * cleared before the step being checked. Printing goes to a sink that receives the pages. Windows
 * are opened by name, which needs the registration done once at the start.
 */
#include "TestSupport.h"
#include "WindowTest.h"

#include "ui/Dialogs.h"
#include "ui/PrintService.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "masterdata/AccountStore.h"
#include "masterdata/ClassStore.h"
#include "masterdata/HESAP_K.h"
#include "masterdata/MasterdataWindows.h"
#include "masterdata/SinifListe.h"
#include "masterdata/SinifTani.h"
#include "masterdata/Unite_TANI.h"
#include "masterdata/UnitStore.h"
#include "masterdata/Urun_L.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>

namespace {

using WindowTest::child;

QSqlDatabase genel() { return Database::connection(DbFile::Genel); }

// Sends a real click to the middle of the row's first cell, so the window's own click handling
// runs. The rectangle is in viewport coordinates, so the viewport has to receive the event; the
// row must be scrolled into view.
void clickCell(QTableWidget *grid, int row)
{
    const QRect r = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

// SQL-backed models may load their rows in batches, so the rest is fetched before reading. Without
// that, a search in the result could miss a row that is in the table.
QStringList columnTexts(QTableView *view, int col)
{
    QStringList out;
    QAbstractItemModel *m = view->model();
    while (m->canFetchMore({}))
        m->fetchMore({});
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->data(m->index(r, col)).toString();
    return out;
}

} // namespace

class MasterWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests; opening or finding a window by name depends on it.
    void initTestCase() { registerMasterdataWindows(); }

    void classThroughPickersToDetailedList();
    void classFullAccountIsRefused();
    void classListRowLoadsWholeClass();
    void importedClassTakesItsCode_data();
    void importedClassTakesItsCode();
    void classEmptyCodeSavesNothing();
    void classCodeChecks_data();
    void classCodeChecks();
    void classFieldsStepAndSave();
    void classCodeLoadsWholeClass();
    void classListPrintPages();
    void classPickerKeepsTheCodeInView();

    void unitProposeSaveStepDelete();
    void unitEmptyKeyIsRefused();
    void unitProposal_data();
    void unitProposal();
    void unitListPrint();
    void unitEscapeClosesTheOpenDropDownFirst();
    void unitEmptyListHasBlankHeader();
    void accountCardSaveAndDelete();
    void browseListFilters();
};

// Walks down the three pickers, main account, first detail, second detail, to a proposed class
// code, saves a class under it and finds it in the detailed list.
void MasterWindowsTest::classThroughPickersToDetailedList()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    Sql::exec(genel(), "INSERT INTO HESAP_K VALUES ('150','İlkmadde-Malzeme'),('150 01','Kırtasiye'),"
                       "('150 01 04','Kağıt Ürünleri'),('150 01 05','Kalemler'),('253 01','Cihaz')");
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi) VALUES ('150 01 04 001','Fotokopi Kağıdı'),"
                       "('150 01 04 002','Zarf')");
    auto *w = WindowTest::open<SinifTani>("SinifTani");
    QVERIFY(w);
    auto *t2 = child<QTableWidget>(w, "T2");
    auto *t3 = child<QTableWidget>(w, "T3");
    auto *t4 = child<QTableWidget>(w, "T4");
    // The four main rows do not come from the accounts inserted above: row 0 is 150, and row 3 is
    // 255, which the full-account test uses.
    QCOMPARE(t2->rowCount(), 4);
    QCOMPARE(t3->rowCount(), 0);

    clickCell(t2, 0);  // "150"
    QCOMPARE(t3->rowCount(), 1);
    QCOMPARE(t3->item(0, 0)->text(), QString("150 01"));
    clickCell(t3, 0);
    QCOMPARE(t4->rowCount(), 2);
    QCOMPARE(t4->item(0, 1)->text(), QString("Kağıt Ürünleri"));
    clickCell(t4, 0);
    auto *code = child<QLineEdit>(w, "HesapNo");
    // 001 and 002 are stored, so the pick proposes 003.
    QCOMPARE(code->text(), QString("150 01 04 003"));

    auto *name = child<QLineEdit>(w, "MalzAdi");
    name->setFocus();
    QTest::keyClicks(name, "Karton");
    child<QLineEdit>(w, "Birimi")->setText("Adet");
    // F1 in the name box saves the other boxes too, such as the unit set without typing.
    QTest::keyClick(name, Qt::Key_F1);
    QCOMPARE(child<QLabel>(w, "Picture2")->text(), QString("    Kayıt Başarılı  ..  "));
    const auto saved = ClassStore::load("150 01 04 003");
    QVERIFY(saved.has_value());
    QCOMPARE(saved->name, QString("Karton"));
    QCOMPARE(saved->unit, QString("Adet"));

    // The next pick proposes the following number.
    clickCell(t4, 1);
    // 150 01 05 has no classes yet, so its first number is 001.
    QCOMPARE(code->text(), QString("150 01 05 001"));
    clickCell(t4, 0);
    // Going back reads the table again: 003 is now taken.
    QCOMPARE(code->text(), QString("150 01 04 004"));

    // F3 opens the detailed list; the new class is there with its account name.
    QTest::keyClick(name, Qt::Key_F3);
    auto *list = WindowRegistry::findAs<SinifListe>("SinifListe");
    QVERIFY(list);
    auto *grid = child<QTableView>(list, "T");
    const QStringList codes = columnTexts(grid, 0);
    const int row = int(codes.indexOf("150 01 04 003"));
    QVERIFY(row >= 0);
    QCOMPARE(columnTexts(grid, 1).at(row), QString("Kağıt Ürünleri"));
    QCOMPARE(columnTexts(grid, 2).at(row), QString("Karton"));
    // The list narrows while typing and ignores case, so kar finds Karton.
    QTest::keyClicks(child<QLineEdit>(list, "MalzemeAd1"), "kar");
    QCOMPARE(columnTexts(grid, 0), QStringList{"150 01 04 003"});
}

void MasterWindowsTest::classFullAccountIsRefused()
{
    TestDataFolder folder;
    Sql::exec(genel(), "INSERT INTO HESAP_K VALUES ('255 01','Büro'),('255 01 01','Masalar')");
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi) VALUES ('255 01 01 999','Son')");
    auto *w = WindowTest::open<SinifTani>("SinifTani");
    auto *code = child<QLineEdit>(w, "HesapNo");
    // The box starts with a used code. If the refused pick left it there, the next F1 could save
    // over that class, so it must come out empty.
    code->setText("255 01 01 999");
    // Picks rows by number without the mouse. The order main, first, second matters, since a pick
    // fills the next list.
    w->pickMain(3);
    w->pickFirstDetail(0);
    Dialogs::clearTold();
    w->pickSecondDetail(0);
    QCOMPARE(code->text(), QString());
    QVERIFY(Dialogs::lastTold().contains("boş Malzeme Sınıf Kodu kalmadı"));
    QCOMPARE(ClassStore::load("255 01 01 999")->name, QString("Son"));
}

void MasterWindowsTest::classListRowLoadsWholeClass()
{
    TestDataFolder folder;
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi, KDV1, Barkod, Stok, EskiKod) VALUES "
                       "('150 01 01 001','Kalem','Adet','18','111',5,'K1'),"
                       "('150 01 01 002','Silgi','Kutu','8','222',12.5,'K2')");
    auto *w = WindowTest::open<SinifTani>("SinifTani");
    w->loadListRow(0);
    // Loading a second row must replace what the first one put in the boxes, or the save below
    // would write Kalem's unit or barcode to Silgi.
    w->loadListRow(1);
    QCOMPARE(child<QLineEdit>(w, "HesapNo")->text(), QString("150 01 01 002"));
    QCOMPARE(child<QLineEdit>(w, "Birimi")->text(), QString("Kutu"));
    QCOMPARE(child<QLineEdit>(w, "Barkod")->text(), QString("222"));
    QCOMPARE(child<QLineEdit>(w, "Stok")->text(), QString("12.5"));
    // Saves the loaded values unchanged: a stock of 12.5 has to survive the trip through its text
    // box.
    QTest::keyClick(child<QLineEdit>(w, "MalzAdi"), Qt::Key_F1);
    const auto silgi = ClassStore::load("150 01 01 002");
    QCOMPARE(silgi->unit, QString("Kutu"));
    QCOMPARE(silgi->minimumStock, 12.5);
    QCOMPARE(ClassStore::load("150 01 01 001")->barcode, QString("111"));

    // Delete asks, then removes and says so.
    Dialogs::answerNext(Dialogs::Yes);
    // The answer is queued already, because the question comes up while this key is handled.
    QTest::keyClick(child<QLineEdit>(w, "MalzAdi"), Qt::Key_F5);
    QVERIFY(!ClassStore::load("150 01 01 002").has_value());
    QCOMPARE(child<QLabel>(w, "Picture2")->text(), QString("   Malzeme Kaydı Silindi  ..  "));
    // The list is read again after the delete; the class code is its column 1.
    QCOMPARE(columnTexts(child<QTableView>(w, "T"), 1), QStringList{"150 01 01 001"});
}

// A class imported without a code is given its code in the class window:
// its own row takes the code and keeps its old code, however the officer
// gets there (a double-click on the row, then typing the code and F1, or
// Enter on the code first, or the fields' Down key, which saves at each
// field); no second row is added for it.
void MasterWindowsTest::importedClassTakesItsCode_data()
{
    QTest::addColumn<QString>("keys");        // after the double-click on the row of E2
    QTest::addColumn<QString>("name");        // the name the coded row has
    // The words in keys are steps split at blanks. Enter on a code that no class holds must not
    // drop the loaded row, even when the name changes afterwards.
    QTest::newRow("code and F1") << "code F1" << "DOLAP";
    QTest::newRow("code, Enter, name, F1") << "code Enter name F1" << "ÇEKMECE";
    // No F1 here: the Down keys save. The first one gives the row its code, and the second must
    // update that row and not add another.
    QTest::newRow("code, then Down through the fields") << "code unit-down vat-down" << "DOLAP";
}

void MasterWindowsTest::importedClassTakesItsCode()
{
    QFETCH(QString, keys);
    QFETCH(QString, name);
    const QString code = QStringLiteral("255 01 03 004");
    TestDataFolder folder;
    // As the class import leaves them: an old code and a name, no class code.
    Sql::exec(genel(), "INSERT INTO URUN_K (EskiKod, MalzAdi) VALUES ('E1','MASA'),('E2','DOLAP'),('E3','SANDALYE')");
    const int rows = Sql::scalar(genel(), "SELECT count(*) FROM URUN_K").toInt();
    auto *w = WindowTest::open<SinifTani>("SinifTani");
    QVERIFY(w);
    auto *grid = child<QTableView>(w, "T");
    auto *hesapNo = child<QLineEdit>(w, "HesapNo");
    // Column 4 of this list holds the old code, which tells these uncoded rows apart.
    const int row = int(columnTexts(grid, 4).indexOf("E2"));
    QVERIFY(row >= 0);
    const QPoint at = grid->visualRect(grid->model()->index(row, 2)).center();
    // A double-click by hand begins with a plain click on the same spot, so both are sent.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(child<QLineEdit>(w, "MalzAdi")->text(), QString("DOLAP"));
    QCOMPARE(hesapNo->text(), QString());

    for (const QString &step : keys.split(' ')) {
        if (step == "code") {
            hesapNo->setFocus();
            QTest::keyClicks(hesapNo, code);
        } else if (step == "Enter") {
            QTest::keyClick(hesapNo, Qt::Key_Return);
        } else if (step == "name") {
            QLineEdit *box = child<QLineEdit>(w, "MalzAdi");
            box->setFocus();
            box->clear();
            // The name goes in as the text of one key event, so the Ç of ÇEKMECE needs no key
            // code.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, name, Qt::NoModifier);
        } else if (step == "F1") {
            // The focus is in the code box or the name box here, depending on the steps before.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        } else if (step == "unit-down") {
            child<QLineEdit>(w, "Birimi")->setFocus();
            QTest::keyClicks(child<QLineEdit>(w, "Birimi"), "Adet");
            QTest::keyClick(child<QLineEdit>(w, "Birimi"), Qt::Key_Down);
        } else if (step == "vat-down") {
            // The Down key on the unit moved on to this box, so no focus is set.
            QTest::keyClicks(child<QLineEdit>(w, "KDV1"), "20");
            QTest::keyClick(child<QLineEdit>(w, "KDV1"), Qt::Key_Down);
        }
    }
    QCOMPARE(child<QLabel>(w, "Picture2")->text(), QString("    Kayıt Başarılı  ..  "));
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K").toInt(), rows);
    QCOMPARE(Sql::scalar(genel(), "SELECT HesapKod FROM URUN_K WHERE EskiKod = 'E2'").toString(), code);
    QCOMPARE(Sql::scalar(genel(), "SELECT MalzAdi FROM URUN_K WHERE EskiKod = 'E2'").toString(), name);
    // E1 and E3 keep their missing codes; the save reached E2 alone.
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K WHERE HesapKod IS NULL").toInt(), 2);
    if (keys.contains("vat-down"))
        QCOMPARE(Sql::scalar(genel(), "SELECT KDV1 FROM URUN_K WHERE EskiKod = 'E2'").toString(), QString("20"));
}

void MasterWindowsTest::classEmptyCodeSavesNothing()
{
    TestDataFolder folder;
    auto *w = WindowTest::open<SinifTani>("SinifTani");
    // Blanks count as no code. Nothing may be written, and the status label must stay hidden,
    // since it shows up to report a success.
    child<QLineEdit>(w, "HesapNo")->setText("   ");
    child<QLineEdit>(w, "MalzAdi")->setText("Adsız");
    Dialogs::clearTold();
    QTest::keyClick(child<QLineEdit>(w, "MalzAdi"), Qt::Key_F1);
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K").toInt(), 0);
    QVERIFY(Dialogs::lastTold().contains("Hesap Kod boş"));
    QVERIFY(child<QLabel>(w, "Picture2")->isHidden());
}

// A class code belongs to one class. A class on screen saved under a code
// another class holds would put two classes under it (and their vouchers in
// one ledger): refused, naming the class that holds it. A code not of the form
// "XXX XX XX XXX" and an empty name are refused too; nothing is written.
void MasterWindowsTest::classCodeChecks_data()
{
    QTest::addColumn<QString>("onScreen");  // old code of the list row double-clicked, or none
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("told");      // the refusal, or empty when it saves
    QTest::addColumn<QString>("under");     // the names stored under the code afterwards
    const QString taken = "\"Dolap (elle)\" Malzeme Sınıfına verilmiş";
    // E2 is on screen while E9 holds the code, so the save is refused with the holder's name.
    QTest::newRow("taken") << "E2" << "255 01 03 004" << "DOLAP" << taken << "Dolap (elle)";
    QTest::newRow("malformed") << "E2" << "abc" << "DOLAP" << "XXX XX XX XXX formunda olmalı" << "";
    // No list row is loaded, so this is a new class with a well-formed code and no name.
    QTest::newRow("empty name") << "" << "150 01 02 001" << "" << "Malzeme Sınıfı Adı boş" << "";
    QTest::newRow("free code on the imported class's own row") << "E2" << "255 01 03 005" << "DOLAP" << ""
                                                               << "DOLAP";
    // The code stands on two rows and K0 is the later one. Saving must change the loaded row, not
    // the first row with that code, so Kalem stays and Kalem (eski) becomes Kalem (yeni).
    QTest::newRow("re-saved under its own code") << "K0" << "150 01 01 001" << "Kalem (yeni)" << ""
                                                 << "Kalem|Kalem (yeni)";
}

void MasterWindowsTest::classCodeChecks()
{
    QFETCH(QString, onScreen);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, told);
    QFETCH(QString, under);
    TestDataFolder folder;
    // An imported class, a class coded by hand, and a code an old file holds twice.
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, EskiKod) VALUES (NULL, 'DOLAP', 'E2'), "
                       "('255 01 03 004', 'Dolap (elle)', 'E9'), ('150 01 01 001', 'Kalem', 'K1'), "
                       "('150 01 01 001', 'Kalem (eski)', 'K0')");
    auto *w = WindowTest::open<SinifTani>("SinifTani");
    QVERIFY(w);
    // The row is loaded first, because it fills the boxes and would overwrite the code and name
    // set below.
    if (!onScreen.isEmpty()) {
        const int row = int(columnTexts(child<QTableView>(w, "T"), 4).indexOf(onScreen));
        QVERIFY(row >= 0);
        w->loadListRow(row);
    }
    child<QLineEdit>(w, "HesapNo")->setText(code);
    auto *nameBox = child<QLineEdit>(w, "MalzAdi");
    nameBox->setText(name);
    Dialogs::clearTold();
    QTest::keyClick(nameBox, Qt::Key_F1);
    auto *status = child<QLabel>(w, "Picture2");
    if (told.isEmpty()) {
        QVERIFY2(Dialogs::told().isEmpty(), qPrintable(Dialogs::lastTold()));
        QCOMPARE(status->text(), QString("    Kayıt Başarılı  ..  "));
    } else {
        QVERIFY2(Dialogs::lastTold().contains(told), qPrintable(Dialogs::lastTold()));
        QVERIFY(status->isHidden());
    }
    // Joins the names under the code in row order. With no rows group_concat gives NULL, which
    // reads as the empty string expected when nothing is stored there.
    QCOMPARE(Sql::scalar(genel(), "SELECT group_concat(MalzAdi, '|') FROM "
                                  "(SELECT MalzAdi FROM URUN_K WHERE HesapKod = ? ORDER BY rowid)",
                         {code})
                 .toString(),
             under);
    // Four rows go in and four remain: a refusal adds none, and an accepted save updates the
    // loaded row.
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K").toInt(), 4);
    // The imported row loses its NULL just when it was on screen and the save went through.
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM URUN_K WHERE HesapKod IS NULL").toInt(),
             onScreen == "E2" && told.isEmpty() ? 0 : 1);
}

// Checks which keys save and where they move the focus, along the path name, unit, VAT, barcode,
// stock.
void MasterWindowsTest::classFieldsStepAndSave()
{
    TestDataFolder folder;
    auto *w = WindowTest::open<SinifTani>("SinifTani");
    QVERIFY(w);
    auto *name = child<QLineEdit>(w, "MalzAdi");
    auto *unit = child<QLineEdit>(w, "Birimi");
    auto *vat = child<QLineEdit>(w, "KDV1");
    auto *barcode = child<QLineEdit>(w, "Barkod");
    auto *stock = child<QLineEdit>(w, "Stok");
    child<QLineEdit>(w, "HesapNo")->setText("150 01 01 001");
    name->setText("Kalem");

    // Enter on the unit saves and moves on.
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_Return);
    QVERIFY(ClassStore::load("150 01 01 001").has_value());
    QCOMPARE(QApplication::focusWidget(), vat);

    // Enter on the VAT field neither saves nor moves; down does both.
    vat->setText("18");
    QTest::keyClick(vat, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), vat);
    QVERIFY(ClassStore::load("150 01 01 001")->vat != QString("18"));
    QTest::keyClick(vat, Qt::Key_Down);
    QCOMPARE(ClassStore::load("150 01 01 001")->vat, QString("18"));
    QCOMPARE(QApplication::focusWidget(), barcode);
    barcode->setText("333");
    QTest::keyClick(barcode, Qt::Key_Down);
    QCOMPARE(ClassStore::load("150 01 01 001")->barcode, QString("333"));
    QCOMPARE(QApplication::focusWidget(), stock);

    // Up walks back without saving.
    barcode->setFocus();
    // The new text stays in the box; the last check still finds 333 in the table.
    barcode->setText("444");
    QTest::keyClick(barcode, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), vat);
    QTest::keyClick(vat, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), unit);
    QTest::keyClick(unit, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), name);
    QCOMPARE(ClassStore::load("150 01 01 001")->barcode, QString("333"));
}

void MasterWindowsTest::classCodeLoadsWholeClass()
{
    TestDataFolder folder;
    // The stored name ends in blanks, which the box must not show.
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi, KDV1, Barkod, Stok, EskiKod) VALUES "
                       "('150 01 01 002','Silgi  ','Kutu','8','222',12.5,'K2')");
    auto *w = WindowTest::open<SinifTani>("SinifTani");
    QVERIFY(w);
    auto *code = child<QLineEdit>(w, "HesapNo");
    code->setFocus();
    QTest::keyClicks(code, "150 01 01 002");
    QTest::keyClick(code, Qt::Key_Return);
    QCOMPARE(child<QLineEdit>(w, "MalzAdi")->text(), QString("Silgi"));
    QCOMPARE(child<QLineEdit>(w, "Birimi")->text(), QString("Kutu"));
    QCOMPARE(child<QLineEdit>(w, "KDV1")->text(), QString("8"));
    QCOMPARE(child<QLineEdit>(w, "Barkod")->text(), QString("222"));
    QCOMPARE(child<QLineEdit>(w, "Stok")->text(), QString("12.5"));
    QCOMPARE(child<QLineEdit>(w, "EskiKod")->text(), QString("K2"));
}

void MasterWindowsTest::classListPrintPages()
{
    TestDataFolder folder;
    for (int i = 1; i <= 100; ++i)
        Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, KDV1) VALUES (?, ?, '18')",
                  {QStringLiteral("150 01 01 %1").arg(i, 3, 10, QLatin1Char('0')), QString("Malzeme %1").arg(i)});
    QVector<int> pages;
    QStringList firstPage;
    // The sink gets the finished pages and starts its list afresh on each print, so the numbers
    // describe the latest one.
    PrintService::setTestSink([&](const PageLayer &layer) {
        pages.clear();
        // Each class has a code, a name and a VAT value, so a line is three texts.
        for (int p = 0; p < layer.pageCount(); ++p)
            pages << int(layer.textsOnPage(p).size()) / 3;
        firstPage = layer.textsOnPage(0);
    });
    auto *w = WindowTest::open<SinifTani>("SinifTani");
    QTest::keyClick(child<QLineEdit>(w, "MalzAdi"), Qt::Key_F2);
    // Page 1 has the header and 46 classes, page 2 the header and 42, page 3 the header and the
    // last 12.
    QCOMPARE(pages, (QVector<int>{47, 43, 13}));
    QCOMPARE(firstPage.mid(0, 4), (QStringList{"3.Detay Kod", "Malzeme Sınıf Adı", "KDV", "150 01 01 001"}));

    // The detailed list prints through the button's PDF choice too.
    auto *list = WindowTest::open<SinifListe>("SinifListe");
    // The action is found by its object name and triggered directly, with no need to open the
    // button's menu.
    auto *pdf = list->findChild<QAction *>("printPdf");
    QVERIFY(pdf);
    pdf->trigger();
    QCOMPARE(pages, (QVector<int>{47, 43, 13}));
}

void MasterWindowsTest::unitEmptyListHasBlankHeader()
{
    TestDataFolder folder;
    auto *w = WindowTest::open<Unite_TANI>("Unite_TANI");
    QAbstractItemModel *model = child<QTableView>(w, "T")->model();
    const auto header = [model](int col) { return model->headerData(col, Qt::Horizontal).toString(); };
    QCOMPARE(child<QLineEdit>(w, "UniteKod")->text(), QString("1"));
    QCOMPARE(header(0), QString());
    QCOMPARE(header(1), QString());

    // Saved through the store and not the window, so the list shows the unit after F4 has read the
    // table again.
    QVERIFY(UnitStore::save("1", "Müdürlük"));
    QTest::keyClick(child<QLineEdit>(w, "UniteKod"), Qt::Key_F4);
    QCOMPARE(header(0), QString("Ünite Kod"));
    QCOMPARE(header(1), QString("Ünite Adı"));

    // A filter that matches nothing blanks the header again.
    QTest::keyClicks(child<QLineEdit>(w, "UniteAd1"), "Z");
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(header(0), QString());
}

void MasterWindowsTest::unitProposeSaveStepDelete()
{
    TestDataFolder folder;
    // A7 begins with no digit and counts as 0, so the highest number is 10 and the proposal 11.
    for (const char *c : {"1", "2", "10", "A7"})
        QVERIFY(UnitStore::save(c, QString("Birim %1").arg(c)));
    auto *w = WindowTest::open<Unite_TANI>("Unite_TANI");
    QVERIFY(w);
    auto *key = child<QLineEdit>(w, "UniteKod");
    auto *name = child<QLineEdit>(w, "UniteAd");
    QCOMPARE(key->text(), QString("11"));

    // A new unit under the proposal, typed with a blank in front.
    key->setText(" 11");
    key->setFocus();
    // Enter looks up 11 in spite of the blank; no such unit exists, so the name stays empty.
    QTest::keyClick(key, Qt::Key_Return);
    QCOMPARE(name->text(), QString());
    QTest::keyClicks(name, "Fen Lab");
    QTest::keyClick(name, Qt::Key_F1);
    QCOMPARE(child<QLabel>(w, "Picture2")->text(), QString("    Kayıt Başarılı  ... "));
    QCOMPARE(UnitStore::load("11")->name, QString("Fen Lab"));
    // The pattern would also find a code saved with its blank, so a count of 1 rules out a second
    // spelling.
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM Unite_K WHERE UniteKod LIKE '%11%'").toInt(), 1);

    // F4: a new proposal.
    QTest::keyClick(key, Qt::Key_F4);
    QCOMPARE(key->text(), QString("12"));

    // Stepping: Home loads 1, PgDn 2, PgUp back to 1 and not below.
    key->setFocus();
    QTest::keyClick(key, Qt::Key_Home);
    QCOMPARE(name->text(), QString("Birim 1"));
    QTest::keyClick(key, Qt::Key_PageDown);
    QCOMPARE(key->text(), QString("2"));
    QCOMPARE(name->text(), QString("Birim 2"));
    QTest::keyClick(key, Qt::Key_PageUp);
    // This second step starts at 1, where Page Up stops.
    QTest::keyClick(key, Qt::Key_PageUp);
    QCOMPARE(key->text(), QString("1"));

    // Delete answered No keeps the unit, Yes removes it.
    key->setText("2");
    Dialogs::answerNext(Dialogs::No);
    QTest::keyClick(key, Qt::Key_F5);
    QVERIFY(UnitStore::exists("2"));
    Dialogs::answerNext(Dialogs::Yes);
    QTest::keyClick(key, Qt::Key_F5);
    QVERIFY(!UnitStore::exists("2"));
    // The freed 2 is not offered again; 11 is still the highest number.
    QCOMPARE(key->text(), QString("12"));

    // Lower-bound filter on the code.
    QTest::keyClicks(child<QLineEdit>(w, "UniteKod1"), "2");
    // The stored codes are now 1, 10, 11 and A7. As text, just A7 comes at or after 2, since
    // letters sort after digits.
    QCOMPARE(columnTexts(child<QTableView>(w, "T"), 0), QStringList{"A7"});
}

// The proposal counts each code by the digits it begins with; a next code
// wider than the key box is not made, and the window says so. Page Down
// never steps past the key's width either.
void MasterWindowsTest::unitProposal_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("proposal");   // empty: none made
    QTest::addColumn<QString>("pageDownFrom");
    QTest::addColumn<QString>("pageDown");   // the key box after Page Down from pageDownFrom
    QTest::newRow("15A and 9") << QStringList{"15A", "9"} << "16" << "15A" << "16";
    QTest::newRow("4E21") << QStringList{"4E21"} << "5" << "4E21" << "5";
    QTest::newRow("007") << QStringList{"007"} << "8" << "007" << "8";
    // One more would need 16 digits, so Page Down leaves the box as it is.
    QTest::newRow("15 digits") << QStringList{"999999999999999"} << "" << "999999999999999"
                               << "999999999999999";
    // The long code stops the proposal, but Page Down goes by the box alone: 14 nines plus one is
    // a number of 15 digits, which fits.
    QTest::newRow("20 digits") << QStringList{"5", "12345678901234567890"} << "" << "99999999999999"
                               << "100000000000000";
}

void MasterWindowsTest::unitProposal()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, proposal);
    QFETCH(QString, pageDownFrom);
    QFETCH(QString, pageDown);
    TestDataFolder folder;
    // Written directly, because the store would refuse the code of 20 digits.
    for (const QString &code : stored)
        Sql::exec(genel(), "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES (?, ?)", {code, "Birim " + code});
    // Cleared before opening, since the window may already give a message while it opens.
    Dialogs::clearTold();
    auto *w = WindowTest::open<Unite_TANI>("Unite_TANI");
    QVERIFY(w);
    auto *key = child<QLineEdit>(w, "UniteKod");
    QCOMPARE(key->text(), proposal);
    // Nothing was saved in between, so F4 must arrive at the same answer.
    QTest::keyClick(key, Qt::Key_F4);
    QCOMPARE(key->text(), proposal);
    if (proposal.isEmpty()) {
        // Said at the opening and at F4.
        QCOMPARE(Dialogs::told().size(), 2);
        QVERIFY2(Dialogs::lastTold().contains("haneye sığmıyor"), qPrintable(Dialogs::lastTold()));
    } else {
        QVERIFY(Dialogs::told().isEmpty());
        QVERIFY(!UnitStore::exists(proposal));
    }
    key->setText(pageDownFrom);
    key->setFocus();
    QTest::keyClick(key, Qt::Key_PageDown);
    QCOMPARE(key->text(), pageDown);
}

void MasterWindowsTest::unitEmptyKeyIsRefused()
{
    TestDataFolder folder;
    auto *w = WindowTest::open<Unite_TANI>("Unite_TANI");
    auto *key = child<QLineEdit>(w, "UniteKod");
    // The window opens with a proposal in this box, so it has to be blanked by hand.
    key->setText("  ");
    child<QLineEdit>(w, "UniteAd")->setText("Adsız");
    Dialogs::clearTold();
    QTest::keyClick(key, Qt::Key_F1);
    QCOMPARE(Sql::scalar(genel(), "SELECT count(*) FROM Unite_K").toInt(), 0);
    QVERIFY(Dialogs::lastTold().contains("Ünite Kodu boş"));
    QVERIFY(child<QLabel>(w, "Picture2")->isHidden());
}

void MasterWindowsTest::unitListPrint()
{
    TestDataFolder folder;
    QVERIFY(UnitStore::save("1", "Müdürlük"));
    QStringList texts;
    PrintService::setTestSink([&](const PageLayer &layer) { texts = layer.textsOnPage(0); });
    auto *w = WindowTest::open<Unite_TANI>("Unite_TANI");
    w->findChild<QAction *>("printPreview")->trigger();
    QVERIFY(!texts.isEmpty());
    // The heading is the first text drawn, ahead of the table, and the blanks inside it are part
    // of the check.
    QVERIFY(texts.first().contains("Bilet Listesi       Tarih :"));
    QVERIFY(texts.contains("Müdürlük"));
}

void MasterWindowsTest::classPickerKeepsTheCodeInView()
{
    TestDataFolder folder;
    // The names are too long for a narrow list. Clicking such a cell can make a view scroll
    // sideways to show it, which would push the code out at the left.
    Sql::exec(genel(), "INSERT INTO HESAP_K VALUES ('150','İlkmadde-Malzeme'),"
                       "('150 01','Kırtasiye Malzemeleri ve Büro Gereçleri İle Diğer Sarf Malzemeleri'),"
                       "('150 01 01','Kağıt ve Kağıttan Yapılmış Ürünler, Zarflar, Dosyalar, Defterler')");
    auto *w = WindowTest::open<SinifTani>("SinifTani");
    QVERIFY(w);
    clickCell(child<QTableWidget>(w, "T2"), 0);
    // T3 comes first because a click in it fills T4.
    for (const char *name : {"T3", "T4"}) {
        auto *picker = child<QTableWidget>(w, name);
        if (QString(name) == "T4")
            clickCell(child<QTableWidget>(w, "T3"), 0);
        QVERIFY(picker->rowCount() > 0);
        const QModelIndex nameCell = picker->model()->index(0, 1);
        QTest::mouseClick(picker->viewport(), Qt::LeftButton, {},
                          picker->visualRect(nameCell).center());
        QCOMPARE(picker->currentRow(), 0);
        // a view scrolls to a clicked cell a moment after the click
        QTest::qWait(QApplication::doubleClickInterval() + 300);
        QCOMPARE(picker->horizontalScrollBar()->value(), 0);
        // the whole code is in view
        const QRect code = picker->visualRect(picker->model()->index(0, 0));
        QVERIFY(code.left() >= 0);
        QVERIFY(code.right() <= picker->viewport()->width());
        // A cell can be in view and still cut its text off, so the text width is measured against
        // the cell.
        QVERIFY(picker->fontMetrics().horizontalAdvance(picker->item(0, 0)->text()) <= code.width());
    }
}

void MasterWindowsTest::unitEscapeClosesTheOpenDropDownFirst()
{
    TestDataFolder folder;
    // The pointer turns null if the window is deleted on closing, so the checks at the end stay
    // valid.
    QPointer<Unite_TANI> w = WindowTest::open<Unite_TANI>("Unite_TANI");
    QVERIFY(w);
    QPushButton *print = nullptr;
    // The print button is known by its menu; with several such buttons the last one would be
    // taken.
    for (QPushButton *b : w->findChildren<QPushButton *>())
        if (b->menu())
            print = b;
    QVERIFY(print);
    QMenu *dropDown = print->menu();
    // popup returns at once, where exec would block until the menu closes.
    dropDown->popup(print->mapToGlobal(QPoint(0, print->height())));
    QVERIFY(QTest::qWaitForWindowExposed(dropDown));
    QTRY_COMPARE(QApplication::activePopupWidget(), dropDown);
    QTest::keyClick(dropDown, Qt::Key_Escape);
    QTRY_VERIFY(!dropDown->isVisible());
    // The first Esc belongs to the menu and must not close the window.
    QVERIFY(w && w->isVisible());
    // a second Esc closes the window
    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.data(), Qt::Key_Escape);
    QTRY_VERIFY(!w || !w->isVisible());
}

void MasterWindowsTest::accountCardSaveAndDelete()
{
    TestDataFolder folder;
    auto *w = WindowTest::open<HESAP_K>("HESAP_K");
    auto *code = child<QLineEdit>(w, "HesapKod");
    auto *name = child<QLineEdit>(w, "HesapAd");
    // The card opens with one blank in the code box; after a delete the box is empty, without the
    // blank.
    QCOMPARE(code->text(), QString(" "));
    code->setText("  150 01 ");
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Return);
    QTest::keyClicks(name, "Kirtasiye");
    QVERIFY(child<QPushButton>(w, "c2")->isEnabled());
    QTest::keyClick(name, Qt::Key_F1);
    QCOMPARE(AccountStore::load("150 01")->name, QString("Kirtasiye"));
    QTest::keyClick(name, Qt::Key_F3);
    QCOMPARE(columnTexts(child<QTableView>(w, "T"), 0), QStringList{"150 01"});
    code->setText("150 01");
    Dialogs::answerNext(Dialogs::Yes);
    QTest::keyClick(code, Qt::Key_F5);
    QVERIFY(!AccountStore::load("150 01").has_value());
    QCOMPARE(code->text(), QString());
}

void MasterWindowsTest::browseListFilters()
{
    TestDataFolder folder;
    Sql::exec(genel(), "INSERT INTO URUN_K (HesapKod, MalzAdi, EskiKod) VALUES ('150 01 01 001','Kalem','A1'),"
                       "('255 01 01 001','Masa','B1'),(NULL,'Eski Dolap','C1')");
    auto *w = WindowTest::open<Urun_L>("Urun_L");
    auto *grid = child<QTableView>(w, "T");
    QCOMPARE(columnTexts(grid, 1), (QStringList{"Eski Dolap", "Kalem", "Masa"}));
    QTest::keyClicks(child<QLineEdit>(w, "HesapNo1"), " 150 ");
    QCOMPARE(columnTexts(grid, 1), QStringList{"Kalem"});
    // The code box still holds 150, yet the old code wins and brings up Masa, a class of 255. Case
    // is ignored.
    QTest::keyClicks(child<QLineEdit>(w, "EskiKod1"), "b");
    QCOMPARE(columnTexts(grid, 1), QStringList{"Masa"});
    QTest::keyClick(grid, Qt::Key_Escape);
    // The registry may let go of the window some time after the key, so the test waits.
    QTRY_VERIFY(!WindowRegistry::find("Urun_L"));
}

QTEST_MAIN(MasterWindowsTest)
#include "tst_masterwindows.moc"
