/*
 * Drives the write-off window through keys, clicks and field texts, then checks the result in the
 * widgets, in the recorded messages and in the database rows. Each test runs on a fresh data
 * folder made by init: it stores its lines first, opens the window, fills grid rows by pick or by
 * typing, and saves with F1. A written-off line is recognised by FCinss 'D' and by the report
 * number in KabulSayi. Answers to questions are queued before the key that raises them, because
 * the dialog comes up while that key is being handled.
 */
#include "TestSupport.h"
#include "WindowTest.h"
#include "WriteOffFixture.h"

#include "ui/Dialogs.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "ui/FisIzgarasi.h"
#include "ui/PrintService.h"
#include "writeoff/Dusulen_L.h"
#include "writeoff/Dusum.h"
#include "writeoff/DusumYaz.h"
#include "writeoff/Dusum_L1.h"
#include "writeoff/WriteOffStore.h"
#include "writeoff/WriteOffWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

using namespace WriteOffFixture;

class DusumTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fillSaveReloadDelete();
    void gridTyping();
    void headerFocusOrder_data();
    void headerFocusOrder();
    void numberKeysAndNewReport();
    void yearBoxWritesWholeYearsOnly();
    void monthQuestion();
    void storedReportReplacedOnlyAfterAsking();
    void wrongRowsNamedAndNothingSaved();
    void storeAndIssueRefusals();
    void consumedIssueTypedIsRefused();
    void totalsVatAndHistory();
    void pickerWritesTheLine();
    void gridHoldsStillWhenALineIsPicked();
    void reportListLoadsReportOfItsYear();
    void printedReport();

private:
    Dusum *open();
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void type(const QString &text);
    // Looks in m_w, so open() has to come first.
    template <typename T> T *child(const char *name) { return WindowTest::child<T>(m_w, QString::fromLatin1(name)); }
    // Writes a stored line into grid row r as the picker does.
    void pick(int r, const Line &l);

    TestDataFolder *m_folder = nullptr;
    Dusum *m_w = nullptr;
    // The current year, used for the working year and for most stored dates, so the tests don't
    // depend on the year they run in.
    int m_year = 0;
};

// Runs before each test function, and for headerFocusOrder before each data row, so no stored line
// carries over to the next.
void DusumTest::init()
{
    m_folder = new TestDataFolder;
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    m_year = QDate::currentDate().year();
    // Year and month both match the computer's date, so saving raises no month question unless a
    // test changes the month box, as monthQuestion does.
    RunState::instance().setWorkingYear(m_year);
    RunState::instance().setWorkingMonth(QDate::currentDate().month());
    registerWriteOffWindows();
}

void DusumTest::cleanup()
{
    m_w = nullptr;
    delete m_folder;
    m_folder = nullptr;
    WindowRegistry::closeAll(true);
}

Dusum *DusumTest::open()
{
    m_w = WindowTest::open<Dusum>("Dusum");
    // Callers use m_w without checking it, and a QVERIFY here could not return a value, so a
    // missing window ends the whole run.
    if (!m_w)
        qFatal("Dusum not opened");
    return m_w;
}

void DusumTest::key(int k, Qt::KeyboardModifiers mods)
{
    WindowTest::press(m_w, Qt::Key(k), mods);
}

void DusumTest::type(const QString &text)
{
    WindowTest::type(m_w, text);
}

void DusumTest::pick(int r, const Line &l)
{
    // The line goes into the current row, so the row is chosen first. The quantity is passed empty
    // because the test types it afterwards.
    m_w->grid()->setCurrent(r, 0);
    m_w->writePickedLine(row(l, QString()));
}

// Follows one report through its whole life: two lines picked and saved, a new report started, the
// saved one loaded by number, then deleted. Each stage relies on the state the one before it left.
void DusumTest::fillSaveReloadDelete()
{
    const QString year = QString::number(m_year);
    Line a;
    a.tarih = year + "-01-10";
    Line b = a;
    // The same voucher with only the line number and description changed, so the two rows can be
    // told apart after reloading.
    b.satir = 2;
    b.ozellik = "Dolap";
    addLine(a);
    addLine(b);
    addClass(a.code, "SIRA");
    open();
    QCOMPARE(child<QLineEdit>("FisNo")->text(), QString("1"));
    QVERIFY(child<QLineEdit>("FisNo")->hasFocus());

    // Two rows: picked, then the quantities typed on the grid.
    pick(1, a);
    // Picking leaves the cursor on the quantity, which is why the next typed character lands there
    // without moving first.
    QCOMPARE(m_w->grid()->col(), int(DusumCol::Miktar));
    type("2");
    key(Qt::Key_Return);
    pick(2, b);
    // Quantities use a decimal comma; the same text is expected back after the report is loaded.
    type("1,5");
    key(Qt::Key_Return);
    child<QComboBox>("KomisyonBaskaniAdi")->setEditText("Ali Veli");
    child<QComboBox>("UyeAdi")->setEditText("Ayşe");

    Dialogs::clearTold();
    key(Qt::Key_F1);
    QCOMPARE(Dialogs::lastTold(), QString("   Kayıt Tamam..   "));
    QVERIFY(child<QLabel>("Picture3")->text().contains("Kayıt Yapıldı"));
    // Saving replaced the lines' KabulSayi of 45 with the report number, so both are found under
    // '1'.
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE FCinss = 'D' AND KabulSayi = '1'").toInt(), 2);

    // A new report, then the saved one again by its number.
    key(Qt::Key_F3);
    QCOMPARE(child<QLineEdit>("FisNo")->text(), QString("2"));
    QVERIFY(m_w->grid()->text(1, DusumCol::HesapKod).isEmpty());
    QCOMPARE(child<QComboBox>("UyeAdi")->currentText(), QString("Ayşe"));  // the commission stays
    child<QLineEdit>("FisNo")->setText("1");
    // Overwritten on purpose: if loading did not bring the stored member back, this text would
    // remain and the check below would fail.
    child<QComboBox>("UyeAdi")->setEditText("başka");
    key(Qt::Key_Return);
    QVERIFY(child<QDateEdit>("Tarih")->hasFocus());
    QCOMPARE(m_w->grid()->text(1, DusumCol::Ozellik), QString("MASA"));
    QCOMPARE(m_w->grid()->text(1, DusumCol::SinifAdi), QString("SIRA"));
    QCOMPARE(m_w->grid()->text(2, DusumCol::Miktar), QString("1,5"));
    // The voucher kind is not visible in a cell, so it is checked through the row's info, which
    // loading must fill as well.
    QCOMPARE(m_w->grid()->info(2).voucherKind, QString("G"));
    QCOMPARE(child<QComboBox>("UyeAdi")->currentText(), QString("Ayşe"));
    QCOMPARE(child<QComboBox>("KomisyonBaskaniAdi")->currentText(), QString("Ali Veli"));
    // Sums over both rows: 2 + 1,5 = 3,5 pieces, and at 100 each 350.
    QCOMPARE(child<QLineEdit>("Text2")->text(), QString("3,5"));
    QCOMPARE(child<QLineEdit>("Text3")->text(), QString("350"));

    // F6 asks; No keeps the report, Yes deletes it and frees the lines.
    Dialogs::answerNext(Dialogs::No);
    key(Qt::Key_F6);
    QVERIFY(WriteOffStore().loadHeader(1, m_year));
    Dialogs::answerNext(Dialogs::Yes);
    key(Qt::Key_F6);
    QVERIFY(Dialogs::told().contains("Bu Fişi Silmek istiyor musunuz ?"));
    QCOMPARE(child<QLabel>("Picture3")->text(), QString("   Fiş Silindi .."));
    QVERIFY(!WriteOffStore().loadHeader(1, m_year));
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE FCinss = 'D'").toInt(), 0);
    // Deleting gives the lines back their former values: KabulSayi is 45 again and Cikan is NULL,
    // as addLine stored them.
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE KabulSayi = '45' AND Cikan IS NULL").toInt(), 2);
    QVERIFY(m_w->grid()->text(1, DusumCol::HesapKod).isEmpty());

    // The number of nothing: a message, and a cleared window.
    child<QLineEdit>("FisNo")->setFocus();
    key(Qt::Key_Return);
    QCOMPARE(Dialogs::lastTold(), QString("Veri tabanına böyle bir kayıt işlenmemiştir!"));
}

void DusumTest::gridTyping()
{
    open();
    FisIzgarasi *g = m_w->grid();
    g->focusGrid();
    // Lower case stays; the character goes before the text already there.
    g->setText(1, DusumCol::Ozellik, "ABC");
    g->setCurrent(1, DusumCol::Ozellik);
    // Focus goes back to the grid before typing, so that the key reaches the cell and not a header
    // field.
    g->focusGrid();
    type("x");
    QCOMPARE(g->text(1, DusumCol::Ozellik), QString("xABC"));
    // The class, its name and the voucher key take nothing typed on the grid.
    for (int c : {1, 2, 8, 9}) {
        // This holds for keys typed straight onto the grid. Some of these cells can still be
        // filled through the cell editor, as consumedIssueTypedIsRefused does. Enter doesn't move
        // on from them either.
        g->setCurrent(2, c);
        g->focusGrid();
        type("7");
        key(Qt::Key_Return);
        QVERIFY2(g->text(2, c).isEmpty(), qPrintable(QString::number(c)));
        QCOMPARE(g->col(), c);
    }
    // The date column: any key writes today, a blank empties.
    g->setCurrent(2, DusumCol::Tarih);
    g->focusGrid();
    // Even Enter counts as a key here: it writes today's date and the cursor stays in the column.
    key(Qt::Key_Return);
    QCOMPARE(g->text(2, DusumCol::Tarih), QDate::currentDate().toString("dd.MM.yyyy"));
    QCOMPARE(g->col(), int(DusumCol::Tarih));
    type(" ");
    QVERIFY(g->text(2, DusumCol::Tarih).isEmpty());
    // Enter on the price moves two columns on.
    g->setCurrent(3, DusumCol::BirimFiyat);
    g->focusGrid();
    key(Qt::Key_Return);
    QCOMPARE(g->col(), int(DusumCol::FisNo));
    // The picker button stands beside the class columns only.
    g->setCurrent(3, DusumCol::HesapKod);
    QVERIFY(child<QPushButton>("Cc3")->isVisible());
    g->setCurrent(3, DusumCol::Ozellik);
    QVERIFY(!child<QPushButton>("Cc3")->isVisible());
    QCOMPARE(child<QLabel>("Label15")->text(), QString(" Malzeme Marka-Özelliğini Yazınız. "));
    // F8 deletes the current line, the grid keeps 25.
    g->setText(3, DusumCol::Ozellik, "c");
    g->setText(4, DusumCol::Ozellik, "d");
    g->setCurrent(3, DusumCol::Ozellik);
    g->focusGrid();
    key(Qt::Key_F8);
    // Row 4 moved up into row 3, and the row count shows that the grid was filled up again to its
    // fixed size.
    QCOMPARE(g->text(3, DusumCol::Ozellik), QString("d"));
    QCOMPARE(g->rowCount(), 25);
    // Insert on the class column copies the VAT rate down and stays.
    g->setText(5, DusumCol::KDV, "18");
    g->setCurrent(5, DusumCol::HesapKod);
    g->focusGrid();
    key(Qt::Key_Insert);
    // The rate from row 5 arrives in row 6, while the cursor stays on row 5.
    QCOMPARE(g->text(6, DusumCol::KDV), QString("18"));
    QCOMPARE(g->row(), 5);
}

// Each row gives the field that has the focus, the key pressed and the field expected next. Fields
// are named by object name, so renaming a widget means changing this table too.
void DusumTest::headerFocusOrder_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("number down") << "FisNo" << int(Qt::Key_Down) << "Tarih";
    QTest::newRow("date enter") << "Tarih" << int(Qt::Key_Return) << "KomisyonBaskaniAdi";
    QTest::newRow("date up") << "Tarih" << int(Qt::Key_Up) << "FisNo";
    QTest::newRow("chair down") << "KomisyonBaskaniAdi" << int(Qt::Key_Down) << "KomisyonBaskaniUnvani";
    QTest::newRow("member up skips the title") << "UyeAdi" << int(Qt::Key_Up) << "KomisyonBaskaniAdi";
    QTest::newRow("member title enter") << "UyeUnvani" << int(Qt::Key_Return) << "T";
    QTest::newRow("esc to number") << "UyeAdi" << int(Qt::Key_Escape) << "FisNo";
}

void DusumTest::headerFocusOrder()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    open();
    m_w->findChild<QWidget *>(from)->setFocus();
    // The fetched value is also called key and hides the method, hence the explicit this.
    this->key(key);
    QWidget *f = m_w->focusWidget();
    QVERIFY(f);
    QWidget *expected = m_w->findChild<QWidget *>(to);
    // The focus may sit in a widget inside the expected one, as can happen in the grid, so a
    // descendant is accepted too.
    QVERIFY2(f == expected || expected->isAncestorOf(f), qPrintable(f->objectName()));
}

void DusumTest::numberKeysAndNewReport()
{
    open();
    auto *no = child<QLineEdit>("FisNo");
    // F1 with a blank number says nothing; the button says what is missing.
    no->setText("  ");
    Dialogs::clearTold();
    key(Qt::Key_F1);
    QVERIFY(Dialogs::told().isEmpty());
    child<QPushButton>("cd2")->click();
    QCOMPARE(Dialogs::lastTold(), QString("Fiş No Yazınız. "));
    // Enter on an empty number.
    no->setText("");
    no->setFocus();
    key(Qt::Key_Return);
    QCOMPARE(Dialogs::lastTold(), QString("Bir Fiş No girmek zorundasınız.."));
    // PgUp at 1 does nothing; PgDn steps and loads (nothing there).
    no->setText("1");
    key(Qt::Key_PageUp);
    QCOMPARE(no->text(), QString("1"));
    key(Qt::Key_PageDown);
    QCOMPARE(no->text(), QString("2"));
    QVERIFY(no->hasFocus());
    // "F3 Yeni" proposes the same number as F3 and leaves the focus alone.
    child<QPushButton>("cd1")->click();
    // The proposal comes from the stored reports and not from the box: nothing is saved yet, so it
    // is 1 although the box showed 2.
    QCOMPARE(no->text(), QString("1"));
    QCOMPARE(child<QDateEdit>("Tarih")->date().year(), m_year);
}

void DusumTest::yearBoxWritesWholeYearsOnly()
{
    open();
    auto *y = child<QLineEdit>("CalisYil");
    y->clear();
    y->setFocus();
    // Three digits are not a year yet, so the working year keeps its value while the user is still
    // typing.
    type("202");
    QCOMPARE(RunState::instance().workingYear(), m_year);
    y->setText("2019");
    QCOMPARE(RunState::instance().workingYear(), 2019);
    // Text that isn't purely a year is ignored and the last good year, 2019, stays in force.
    y->setText("2019x");
    QCOMPARE(RunState::instance().workingYear(), 2019);
}

void DusumTest::monthQuestion()
{
    Line a;
    a.tarih = QString::number(m_year) + "-01-10";
    addLine(a);
    open();
    // Gives the following month, wrapping at the end of the year: 6 becomes 7 and 12 becomes 12 %
    // 12 + 1 = 1. The result is a valid month and differs from the current one.
    child<QLineEdit>("CalisAy")->setText(QString::number(QDate::currentDate().month() % 12 + 1));
    pick(1, a);
    // No Enter follows, so F1 also has to take over a quantity still being typed.
    type("1");
    Dialogs::answerNext(Dialogs::No);
    key(Qt::Key_F1);
    QVERIFY(Dialogs::lastTold().contains("Bilgisayar Tarihi, Çalışılan Aydan Farklı"));
    QVERIFY(!WriteOffStore().loadHeader(1, m_year));
    // The refused save left the window filled, so the same report can be saved by answering Yes.
    Dialogs::answerNext(Dialogs::Yes);
    key(Qt::Key_F1);
    QVERIFY(WriteOffStore().loadHeader(1, m_year));
}

// Report 1 writes off line 1. A new report typed under number 1 would take
// its place and give line 1 its values back: the window asks first, as the
// voucher window does, and "Hayır" writes nothing.
void DusumTest::storedReportReplacedOnlyAfterAsking()
{
    Line a;
    a.tarih = QString::number(m_year) + "-01-10";
    Line b = a;
    b.satir = 2;
    addLine(a);
    addLine(b);
    open();
    pick(1, a);
    type("2");
    key(Qt::Key_Return);
    Dialogs::clearTold();
    key(Qt::Key_F1);
    QCOMPARE(Dialogs::told(), QStringList{"   Kayıt Tamam..   "});  // a new number: nothing asked
    // Lists the line numbers marked for report 1, so a single text shows both which lines are
    // written off and that no other is.
    auto marked = [] {
        return Sql::scalar(envarta(), "SELECT group_concat(Satir) FROM FIS WHERE FCinss = 'D' AND KabulSayi = '1'")
            .toString();
    };
    QCOMPARE(marked(), QString("1"));

    key(Qt::Key_F3);
    QCOMPARE(child<QLineEdit>("FisNo")->text(), QString("2"));
    pick(1, b);
    type("1");
    key(Qt::Key_Return);
    // Setting the text only changes the number and loads nothing; the grid still holds the new
    // report's row, which is the case the window must ask about.
    child<QLineEdit>("FisNo")->setText("1");
    Dialogs::clearTold();
    Dialogs::answerNext(Dialogs::No);
    key(Qt::Key_F1);
    QCOMPARE(Dialogs::told().size(), 1);
    QVERIFY2(Dialogs::lastTold().startsWith(QString("1 numaralı tutanak %1 yılında kayıtlı ve ekrana getirilmedi.")
                                                .arg(m_year)),
             qPrintable(Dialogs::lastTold()));
    QVERIFY(Dialogs::lastTold().endsWith("Kayıtlı tutanağın yerine kaydedilsin mi?"));
    QCOMPARE(marked(), QString("1"));
    QVERIFY(!WriteOffStore().loadHeader(2, m_year));
    QVERIFY(!child<QLabel>("Picture3")->isVisible());

    Dialogs::answerNext(Dialogs::Yes);
    key(Qt::Key_F1);
    QCOMPARE(Dialogs::lastTold(), QString("   Kayıt Tamam..   "));
    QCOMPARE(marked(), QString("2"));

    // Now on screen, it saves again without a question, as a loaded report does.
    Dialogs::clearTold();
    key(Qt::Key_F1);
    QCOMPARE(Dialogs::told(), QStringList{"   Kayıt Tamam..   "});
    // Enter reloads the report from the store, so this covers the loaded case next to the just
    // saved one.
    child<QLineEdit>("FisNo")->setFocus();
    key(Qt::Key_Return);
    Dialogs::clearTold();
    key(Qt::Key_F1);
    QCOMPARE(Dialogs::told(), QStringList{"   Kayıt Tamam..   "});
}

void DusumTest::wrongRowsNamedAndNothingSaved()
{
    Line a;
    a.tarih = QString::number(m_year) + "-01-10";
    addLine(a);
    open();
    pick(1, a);
    type("9");  // more than the 5 received
    key(Qt::Key_F1);
    QVERIFY(Dialogs::lastTold().contains("düşüm miktarı"));
    QVERIFY(!WriteOffStore().loadHeader(1, m_year));
    QVERIFY(!child<QLabel>("Picture3")->isVisible());
    // A date outside the year box's year is refused.
    m_w->grid()->setText(1, DusumCol::Miktar, "1");
    child<QDateEdit>("Tarih")->setDate(QDate(m_year - 1, 6, 1));
    key(Qt::Key_F1);
    QVERIFY(Dialogs::lastTold().contains("yılı içinde değil"));
    // Looked up under the year of the refused date, since that is where a wrongly saved report
    // could be found.
    QVERIFY(!WriteOffStore().loadHeader(1, m_year - 1));
}

// Five computers received and all issued to a unit: the receipt line has
// nothing left in the store, and the issue line leaves only whole.
void DusumTest::storeAndIssueRefusals()
{
    // The issue takes all five pieces, leaving 5 - 5 = 0 in the store.
    const auto [receipt, issue] = addReceiptAndIssue(m_year, 5);
    open();

    struct Case {
        Line line;
        const char *typed;
        const char *said;
    };
    // Three refusals: one piece from the receipt when the store holds 0, one of the 5 issued,
    // which is too few, and 6 of the 5 issued, which is too many.
    const Case refused[] = {{receipt, "1", "ambarda 0"}, {issue, "1", "verilen 5"}, {issue, "6", "tamamı ile"}};
    for (const Case &c : refused) {
        // The quantity cell is emptied before each case, because a typed character joins the text
        // already there, as gridTyping shows.
        m_w->grid()->setText(1, DusumCol::Miktar, QString());
        pick(1, c.line);
        type(QString::fromLatin1(c.typed));
        Dialogs::clearTold();
        key(Qt::Key_F1);
        QVERIFY2(Dialogs::lastTold().contains(QString::fromUtf8(c.said)), qPrintable(Dialogs::lastTold()));
        QVERIFY(Dialogs::lastTold().contains("Tutanak kaydedilmedi."));
        QVERIFY(!WriteOffStore().loadHeader(1, m_year));
        QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE FCinss = 'D'").toInt(), 0);
        // Only the issue line carries a Cikan, so a total of 5 shows that the refused save changed
        // no quantity.
        QCOMPARE(Sql::scalar(envarta(), "SELECT total(Cikan) FROM FIS").toDouble(), 5.0);
    }
    // The items at the unit leave through their issue line, whole.
    m_w->grid()->setText(1, DusumCol::Miktar, QString());
    pick(1, issue);
    type("5");
    Dialogs::clearTold();
    key(Qt::Key_F1);
    QCOMPARE(Dialogs::lastTold(), QString("   Kayıt Tamam..   "));
    QCOMPARE(Sql::scalar(envarta(), "SELECT Cikan FROM FIS WHERE FCinss = 'D' AND FCins = 'C'").toDouble(), 5.0);
}

// The picker offers durables only, but every cell can be typed into: liquid
// soap given to a unit, its issue line typed in by hand, is refused on F1 and
// named; nothing is written. The soap still in the store is written off.
void DusumTest::consumedIssueTypedIsRefused()
{
    const QString year = QString::number(m_year);
    Line receipt;
    receipt.tarih = year + "-01-01";  // on or before any report date of the year
    receipt.code = "150 01 01 005";
    receipt.ozellik = "SIVI SABUN";
    receipt.miktar = 40;
    receipt.unite = "";
    Line issue = receipt;
    issue.kind = "C";
    issue.tarih = year + "-01-01";
    issue.satir = 2;
    issue.miktar = QVariant();
    issue.cikan = 14.25;
    issue.unite = "12";
    addLine(receipt);
    addLine(issue);
    open();

    FisIzgarasi *g = m_w->grid();
    const auto typeInto = [&](int col, const QString &text) {
        // A failed check inside a lambda leaves only the lambda, so the test looks for failures
        // itself after the first typeLine.
        QVERIFY(WindowTest::openCellEditor(g, 1, col));
        // With everything selected the new text replaces the old, which lets the second typeLine
        // reuse row 1.
        g->textEditor()->selectAll();
        type(text);
        key(Qt::Key_Return);
        QCOMPARE(g->text(1, col), text);
    };
    const auto typeLine = [&](const QString &quantity, const QString &date, const QString &satir) {
        typeInto(DusumCol::HesapKod, "150 01 01 005");
        typeInto(DusumCol::Miktar, quantity);
        typeInto(DusumCol::Tarih, date);
        typeInto(DusumCol::FisNo, "1");
        typeInto(DusumCol::Satir, satir);
    };
    typeLine("14,25", "01.01." + year, "2");
    if (QTest::currentTestFailed())
        return;
    // The whole data file is compared byte by byte, so a change in any table would show, not only
    // one in the voucher lines.
    const QByteArray stored = dataFileBytes(DbFile::Envarta);
    Dialogs::clearTold();
    key(Qt::Key_F1);
    // Exactly one message: the refusal names the row and its voucher line, and no success message
    // follows.
    QCOMPARE(Dialogs::told().size(), 1);
    QVERIFY2(Dialogs::lastTold().startsWith(QString("Şu satırlar birimlere verilmiş tüketim malzemesini düşüyor: "
                                                    "1 (Fiş No 1, Tarih 01.01.%1, Satır 2, Hesap Kod 150 01 01 005)\n")
                                                .arg(year)),
             qPrintable(Dialogs::lastTold()));
    QVERIFY(Dialogs::lastTold().endsWith("Tutanak kaydedilmedi."));
    QVERIFY(dataFileBytes(DbFile::Envarta) == stored);
    QVERIFY(!WriteOffStore().loadHeader(1, m_year));

    typeLine("5,75", "01.01." + year, "1");
    Dialogs::clearTold();
    key(Qt::Key_F1);
    QCOMPARE(Dialogs::lastTold(), QString("   Kayıt Tamam..   "));
    QCOMPARE(Sql::scalar(envarta(), "SELECT Cikan FROM FIS WHERE FCinss = 'D' AND FCins = 'G'").toDouble(), 5.75);
    // The soap at the unit keeps its 14,25; only the receipt line was written off.
    QCOMPARE(Sql::scalar(envarta(), "SELECT Cikan FROM FIS WHERE FCins = 'C'").toDouble(), 14.25);
}

void DusumTest::totalsVatAndHistory()
{
    open();
    FisIzgarasi *g = m_w->grid();
    g->setText(1, DusumCol::Miktar, "2,5");
    g->setText(1, DusumCol::BirimFiyat, "100");
    g->setText(1, DusumCol::KDV, "18");
    // Moving to the price column brings up the VAT button, and the totals are read after this
    // move: 2,5 × 100 = 250.
    g->setCurrent(1, DusumCol::BirimFiyat);
    QCOMPARE(child<QLineEdit>("Text2")->text(), QString("2,5"));
    QCOMPARE(child<QLineEdit>("Text3")->text(), QString("250"));
    auto *vat = child<QPushButton>("CmdKDVEkle");
    QVERIFY(vat->isVisible());
    vat->click();
    vat->click();
    // Each click adds the 18 percent to the price as it stands, so two clicks compound: 100, 118,
    // then 139,24.
    QCOMPARE(g->text(1, DusumCol::BirimFiyat), QString("139,24"));
    g->setCurrent(1, DusumCol::Ozellik);
    QVERIFY(!vat->isVisible());
    // F9 on a row without a class code: a message, no list.
    Dialogs::clearTold();
    key(Qt::Key_F9);
    QCOMPARE(Dialogs::lastTold(), QString(" Seçili Hesap Yok.   2. Sütunda Hesap No belirtiniz.   "));
    // With a code: written-off lines are listed too.
    Line a;
    a.fcinss = "D";
    addLine(a);
    // One line is already written off and one is not; a count of 2 below means the list leaves
    // neither out.
    Line b = a;
    b.satir = 2;
    b.fcinss = "";
    addLine(b);
    g->setText(1, DusumCol::HesapKod, a.code);
    g->focusGrid();
    key(Qt::Key_F9);
    auto *list = m_w->findChild<QTableView *>("L3");
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->model()->rowCount(), 2);
}

void DusumTest::pickerWritesTheLine()
{
    const QString year = QString::number(m_year);
    Line a;
    a.tarih = year + "-01-10";
    a.kind = "C";
    a.satir = 4;
    a.fiyat = 12.5;
    a.kdv = 20;
    addLine(a);
    // Same voucher and kind, but under a 150 code. It is stored so that the single row in the
    // picker proves the filter works.
    Line consumable = a;
    consumable.code = "150 01 01 001";
    consumable.satir = 5;
    addLine(consumable);
    addClass(a.code, "SIRA");
    open();
    // Row 2 holds another line with a quantity, registry number and rate.
    FisIzgarasi *g = m_w->grid();
    // These old values must not survive the pick: code, registry number and rate are replaced, and
    // the quantity is emptied.
    for (const auto &[c, t] : {std::pair{int(DusumCol::HesapKod), "253 01 01 001"}, {int(DusumCol::Miktar), "3"},
                               {int(DusumCol::SicilNo), "ESKİ"}, {int(DusumCol::KDV), "18"}})
        g->setText(2, c, QString::fromUtf8(t));
    g->setCurrent(2, DusumCol::HesapKod);
    key(Qt::Key_F10);
    auto *picker = WindowRegistry::findAs<Dusum_L1>("Dusum_L1");
    QVERIFY(picker);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QTRY_COMPARE(picker->model()->rowCount(), 1);  // the consumable line is not offered
    // A QPointer turns null when its widget is destroyed, so waiting for that shows the picker
    // really closed after Enter, not just that it was hidden.
    QPointer<QWidget> alive = picker;
    picker->grid()->setFocus();
    QTest::keyClick(picker->grid(), Qt::Key_Return);
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(g->row(), 2);
    QCOMPARE(g->col(), int(DusumCol::Miktar));
    QCOMPARE(g->text(2, DusumCol::HesapKod), a.code);
    QCOMPARE(g->text(2, DusumCol::SinifAdi), QString("SIRA"));
    // The stored 12.5 is shown with a decimal comma.
    QCOMPARE(g->text(2, DusumCol::BirimFiyat), QString("12,5"));
    QCOMPARE(g->text(2, DusumCol::Tarih), "10.01." + year);
    QCOMPARE(g->text(2, DusumCol::Yil), year);
    QCOMPARE(g->text(2, DusumCol::Satir), QString("4"));
    QCOMPARE(g->text(2, DusumCol::SicilNo), QString("S-C-1-4"));
    QVERIFY(g->text(2, DusumCol::Miktar).isEmpty());
    // The line's VAT rate comes with it, under its own heading.
    QCOMPARE(g->text(2, DusumCol::KDV), QString("20"));
    QCOMPARE(g->table()->horizontalHeaderItem(DusumCol::KDV)->text(), QString("KDV %"));
    QCOMPARE(g->info(2).voucherKind, QString("C"));
}

// A picked line with a long class name and description moves no column: the
// texts are cut in their cells, and a click aimed at the quantity lands there.
void DusumTest::gridHoldsStillWhenALineIsPicked()
{
    Line a;
    a.tarih = QString::number(m_year) + "-01-10";
    a.ozellik = QStringLiteral("Çift kişilik ahşap öğrenci sırası, metal ayaklı, 120 cm");
    addLine(a);
    addClass(a.code, QStringLiteral("Öğrenci Sırası ve Masaları (Ahşap, Metal Ayaklı)"));
    open();
    FisIzgarasi *g = m_w->grid();
    QTableWidget *t = g->table();
    // Records the left edge and the width of each column. Both are needed, since a column can
    // shift without changing its own width.
    const auto places = [t] {
        QVector<QPair<int, int>> p;
        for (int c = 0; c < t->columnCount(); ++c)
            p << qMakePair(t->columnViewportPosition(c), t->columnWidth(c));
        return p;
    };
    const auto before = places();
    const auto cellCentre = [t](int row, int col) {
        // Grid rows are counted from 1 and model rows from 0, so grid row 1 is model row 0.
        return t->visualRect(t->model()->index(row - 1, col)).center();
    };
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cellCentre(1, DusumCol::HesapKod));
    key(Qt::Key_F10);
    auto *picker = WindowRegistry::findAs<Dusum_L1>("Dusum_L1");
    QVERIFY(picker);
    QTRY_COMPARE(picker->model()->rowCount(), 1);
    QPointer<QWidget> alive = picker;
    picker->grid()->setFocus();
    QTest::keyClick(picker->grid(), Qt::Key_Return);
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(g->text(1, DusumCol::SinifAdi), QStringLiteral("Öğrenci Sırası ve Masaları (Ahşap, Metal Ayaklı)"));
    QCOMPARE(places(), before);

    // Real mouse clicks at computed positions: had the columns moved under the long texts, the
    // click would land in another cell.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cellCentre(1, DusumCol::BirimFiyat));
    QCOMPARE(g->col(), int(DusumCol::BirimFiyat));
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cellCentre(1, DusumCol::Miktar));
    QCOMPARE(g->col(), int(DusumCol::Miktar));
    type("2");
    key(Qt::Key_Return);
    QCOMPARE(g->text(1, DusumCol::Miktar), QStringLiteral("2"));
    // Measured again after editing, since closing a cell editor could also resize a column.
    QCOMPARE(places(), before);
}

// Two reports share number 1 in different years, so the number alone can't tell them apart. Member
// name and quantity differ, which shows which of the two was loaded.
void DusumTest::reportListLoadsReportOfItsYear()
{
    Line a;
    a.tarih = QString::number(m_year - 1) + "-03-01";
    Line b = a;
    b.tarih = QString::number(m_year) + "-01-05";
    addLine(a);
    addLine(b);
    WriteOffHeader old;
    old.fisNo = 1;
    old.tarih = QDate(m_year - 1, 6, 1);
    old.uyeAdi = "Geçen yılın üyesi";
    WriteOffHeader now = old;
    now.tarih = QDate(m_year, 1, 6);
    now.uyeAdi = "Bu yılın üyesi";
    // Saved through the store without the window, each with the year of its own date and a row
    // naming a line of that year.
    QVERIFY(WriteOffStore().save(old, {row(a, "1")}, m_year - 1).ok());
    QVERIFY(WriteOffStore().save(now, {row(b, "2")}, m_year).ok());
    open();
    child<QPushButton>("Command3")->click();
    auto *list = WindowTest::open<Dusulen_L>("Dusulen_L");
    QVERIFY(list);
    QPointer<QWidget> alive = list;
    QCOMPARE(list->model()->rowCount(), 2);
    // Sorted by number, then as stored: the older report first.
    list->grid()->setFocus();
    list->grid()->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list->grid(), Qt::Key_Return);
    QCOMPARE(child<QComboBox>("UyeAdi")->currentText(), QString("Geçen yılın üyesi"));
    // Loading switches the year box as well, away from the current year the window was opened
    // with.
    QCOMPARE(child<QLineEdit>("CalisYil")->text(), QString::number(m_year - 1));
    QCOMPARE(m_w->grid()->text(1, DusumCol::Miktar), QString("1"));
    QVERIFY(!alive.isNull());  // Enter leaves the list open
    // A filter that finds nothing says so over the grid.
    QTest::keyClicks(list->findChild<QLineEdit *>("FisNo"), "99");
    QCOMPARE(list->model()->rowCount(), 0);
    QVERIFY(list->findChild<QLabel *>("Picture3")->isVisible());
}

void DusumTest::printedReport()
{
    // One entry per print, holding the texts of its first page.
    QVector<QStringList> printed;
    PrintService::setTestSink([&printed](const PageLayer &layer) {
        printed.append(layer.textsOnPage(0));
    });
    open();
    FisIzgarasi *g = m_w->grid();
    g->setText(1, DusumCol::HesapKod, "255 01 02 003");
    g->setText(1, DusumCol::Ozellik, "MASA");
    g->setText(1, DusumCol::Miktar, "2");
    g->setText(1, DusumCol::BirimFiyat, "100");
    g->setText(1, DusumCol::KDV, "18");
    child<QComboBox>("KomisyonBaskaniAdi")->setEditText("Ali Veli");
    key(Qt::Key_F2);
    auto *yaz = WindowRegistry::findAs<DusumYaz>("DusumYaz");
    QVERIFY(yaz);
    QTRY_VERIFY(yaz->document());
    QCOMPARE(yaz->document()->count(), 1);
    // VAT on the sum: 2 × 100 = 200, and 18 percent of that is 36.
    QCOMPARE(child<QLineEdit>("KDVTOP")->text(), QString("36"));
    // A later change on the write-off window does not reach the open preview.
    g->setText(2, DusumCol::HesapKod, "255 01 02 003");
    key(Qt::Key_F2);
    QCOMPARE(yaz->document()->count(), 1);
    QTest::keyClick(yaz, Qt::Key_F2);
    QCOMPARE(printed.size(), 1);
    QVERIFY(printed.last().contains("Ali Veli"));
    // This button prints as well, now with the VAT lines: 200 + 36 = 236.
    yaz->findChild<QPushButton *>("CmdKDV")->click();
    QCOMPARE(printed.size(), 2);
    // The texts are joined and runs of spaces reduced to one, so the checks don't depend on how
    // the page pads its columns.
    const QString page = printed.last().join('|').simplified();
    QVERIFY2(page.contains("KDV. ... : 36,00") && page.contains("G.Toplam : 236,00"), qPrintable(page));
    QVERIFY(page.contains("100,00") && page.contains("200,00"));
}

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the test class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(DusumTest)
#include "tst_dusum.moc"
