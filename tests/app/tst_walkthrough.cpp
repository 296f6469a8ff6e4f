// The road of one receipt voucher through the whole program, as the store
// officer walks it: every window is opened the way the officer opens it (a
// button of the main window, or a button or key of the window before it),
// every value is typed with keys, and every check is on what the officer
// sees or on what was stored. The stages run in order and build on each other.

#include "TestSupport.h"
#include "WindowTest.h"

#include "app/Menu.h"
#include "app/Openers.h"
#include "app/Startup.h"
#include "ui/Dialogs.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "masterdata/AccountStore.h"
#include "masterdata/ClassStore.h"
#include "masterdata/UnitStore.h"
#include "voucherdocs/FIS_L.h"
#include "voucherdocs/FisYaz.h"
#include "voucherdocs/Malzeme_L.h"
#include "vouchers/FIS_K.h"
#include "ui/FisIzgarasi.h"
#include "vouchers/VoucherColumns.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

using namespace WindowTest;

// These texts are shared between stages: settingsRowSavedFromTheMainWindow types the institution,
// place and officer values and voucherDocumentCarriesSettingsAndLines looks for the same constants
// on the printed page, so a changed value stays in step. Birim is typed in unitDefined and later
// looked up by name in the unit list of the issue voucher.
const QString Kurum = QStringLiteral("Şehit Öğretmen İlkokulu");
const QString Il = QStringLiteral("Çankırı-Ilgaz");
const QString IlKod = QStringLiteral("18.07");
const QString KurumKod = QStringLiteral("745812");
const QString Muhasebe = QStringLiteral("Ilgaz Malmüdürlüğü");
const QString AmbarUnvan = QStringLiteral("Taşınır Kayıt Yetkilisi");
const QString AmbarAd = QStringLiteral("Gül Şahin");
const QString Birim = QStringLiteral("Fen Laboratuvarı");

// The stored results are read through two connections: the settings row (table Sabit) from Genel,
// the voucher headers (FIS_B) and voucher lines (FIS) from Envarta. A query sent to the wrong one
// would not test what the stage saved.
QSqlDatabase genel() { return Database::connection(DbFile::Genel); }
QSqlDatabase envarta() { return Database::connection(DbFile::Envarta); }

// Clicks a box and types into it, replacing what it held.
void fill(QLineEdit *box, const QString &text)
{
    // The keys are sent to the box's window, not to the box, so the box must hold the focus before
    // type() runs. Selecting everything makes the first typed character replace the old content;
    // without it a proposed "2" and a typed "1" would end up side by side.
    QTest::mouseClick(box, Qt::LeftButton);
    box->setFocus();
    box->selectAll();
    type(box->window(), text);
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks the row whose first column equals the code after trimming. The match is exact, because
// the pickers hold codes that begin alike: "150" must not hit "150 01". The click goes to the
// viewport, since visualRect gives its rectangle in viewport coordinates.
void clickRowWith(QTableWidget *grid, const QString &code)
{
    for (int r = 0; r < grid->rowCount(); ++r) {
        if (grid->item(r, 0) && grid->item(r, 0)->text().trimmed() == code) {
            const QRect cell = grid->visualRect(grid->model()->index(r, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
    }
    // QFAIL records the failure and returns from this helper; the calling stage goes on to its
    // next statement, so further failures after this message can be mere consequences of the
    // missing row.
    QFAIL(qPrintable("no picker row " + code));
}

// Case-sensitive substring search over a list of texts, used both for dialog messages and for the
// texts of a printed page. A part is enough, so a value may stand inside a longer sentence or
// beside a label; an empty list gives false.
bool anyTextContains(const QStringList &texts, const QString &part)
{
    for (const QString &t : texts)
        if (t.contains(part))
            return true;
    return false;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, so the order below is the
// order of the walk. Each stage relies on what the earlier ones stored or left open, so a stage
// moved or run alone lacks its data. A failed check ends its own stage and the later ones still
// run.
class WalkthroughTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void mainWindowOffersTheSubsystems();
    void settingsRowSavedFromTheMainWindow();
    void unitDefined();
    void accountChainDefined();
    void classesDefinedWithProposedCodes();
    void receiptVoucherOpensWithProposedNumber();
    void receiptHeaderTypedInFocusOrder();
    void firstLinePickedFromTheClassList();
    void secondLineWithTypedCode();
    void receiptSavedWithF1();
    void voucherPickedBackFromTheList();
    void voucherDocumentCarriesSettingsAndLines();
    void issueVoucherFromTheMaterialList();
    void issueVoucherReloadedAndDeletedWithF5();
    void everyEntryOfTheMainWindowOpensItsWindow();

private:
    QAbstractButton *mainButton(const char *name) { return child<QAbstractButton>(m_menu.get(), name); }
    // Returns the voucher window that an earlier stage left open, or null when none is registered.
    // The stages fetch it again through the registry instead of keeping a pointer, and the issue
    // stage uses the null result to prove that the window was closed.
    FIS_K *voucher() { return WindowRegistry::findAs<FIS_K>(QStringLiteral("FIS_K")); }

    // The folder is declared before the main window because members are destroyed in reverse
    // order: the window then goes first and the data folder under it last, as in cleanupTestCase.
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<Menu> m_menu;
    // The working period is taken from today's date once, in initTestCase, then typed into the
    // settings and expected on the main window, the voucher and the printed date.
    int m_year = 0;
    int m_month = 0;
    QList<QStringList> m_printed;  // every page printed, as its texts
};

// The order of the steps matters: the data folder stands before any window is made, the print sink
// is in place before anything can print, and the windows are registered before a button of the
// main window is clicked to open one.
void WalkthroughTest::initTestCase()
{
    m_folder = std::make_unique<TestDataFolder>();
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    m_year = QDate::currentDate().year();
    m_month = QDate::currentDate().month();
    // Printed output is collected in m_printed, one entry per page holding the texts of that page.
    // The function captures this, so it has to be taken out again before the test object goes
    // away.
    PrintService::setTestSink([this](const PageLayer &page) {
        for (int p = 0; p < page.pageCount(); ++p)
            m_printed << page.textsOnPage(p);
    });
    Startup::registerAllWindows();
    m_menu = std::make_unique<Menu>();
    m_menu->show();
    // The later stages work with mouse clicks, focus and visibility, so the walk waits until the
    // main window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
}

// Takes things down in the reverse of their dependence: the registered windows first, then the
// main window, and the data folder only when none of these windows is left to use it.
void WalkthroughTest::cleanupTestCase()
{
    WindowRegistry::closeAll(false);
    m_menu.reset();
    // An empty function replaces the one that holds a pointer to this test.
    PrintService::setTestSink({});
    m_folder.reset();
}

// ---- the main window ----

void WalkthroughTest::mainWindowOffersTheSubsystems()
{
    // No settings row yet: the title carries no institution name.
    QCOMPARE(m_menu->windowTitle(), QStringLiteral(" - Taşınır Mal Yönetimi"));
    for (const char *name : {"Command13", "CmdCikis", "Command2", "cmd2", "Command5", "Command14",
                             "Command3"}) {
        QAbstractButton *b = mainButton(name);
        // The button is tested for null before isEnabled is called, and the name is given as the
        // message, so a failure tells which of the names in the loop is missing or disabled.
        QVERIFY2(b && b->isEnabled(), name);
    }
    QCOMPARE(mainButton("Command13")->text(), QStringLiteral("Taşınır   Fişi"));
    QCOMPARE(mainButton("CmdCikis")->text(), QStringLiteral("Ambardan Çıkış"));
}

// ---- settings: institution, officers, working period ----

void WalkthroughTest::settingsRowSavedFromTheMainWindow()
{
    // Dialogs keeps the messages it was told. Emptying that record before the click makes sure
    // that the message checked below comes from the opening of this window.
    Dialogs::clearTold();
    click(mainButton("Command14"));
    QWidget *sabit = shown(QStringLiteral("Sabit"));
    QVERIFY(sabit);
    QCOMPARE(sabit->windowTitle(), QStringLiteral("Sabit Bilgiler"));
    // A new data folder has no settings row: the window says so and starts empty.
    QVERIFY(anyTextContains(Dialogs::told(), QStringLiteral("Böyle bir kayıt bulunamadı")));

    // The institution name box comes out with Ctrl+F9 in the accountant's title box.
    auto *kurumAdi = child<QLineEdit>(sabit, "KurumAdi");
    // The box has to start hidden, otherwise the visibility check after Ctrl+F9 would prove
    // nothing.
    QVERIFY(kurumAdi && !kurumAdi->isVisible());
    auto *muhasebeci = child<QLineEdit>(sabit, "Muhasebeci1");
    // The key is pressed while the accountant's title box has the focus, so the focus is set
    // explicitly after the click and before the key goes to the window.
    QTest::mouseClick(muhasebeci, Qt::LeftButton);
    muhasebeci->setFocus();
    press(sabit, Qt::Key_F9, Qt::ControlModifier);
    QVERIFY(kurumAdi->isVisible());

    fill(kurumAdi, Kurum);
    fill(child<QLineEdit>(sabit, "ilAdi"), Il);
    fill(child<QLineEdit>(sabit, "ilKod"), IlKod);
    fill(child<QLineEdit>(sabit, "KurumKod"), KurumKod);
    fill(child<QLineEdit>(sabit, "MuhasebeBirimiAdi"), Muhasebe);
    fill(child<QLineEdit>(sabit, "AmbarMemur"), AmbarUnvan);
    fill(child<QLineEdit>(sabit, "AmbarMemurAd"), AmbarAd);
    // Today's month and year are typed on purpose: receiptSavedWithF1 expects a save without a
    // question, which holds because the working month is the current one.
    fill(child<QLineEdit>(sabit, "CalisAy"), QString::number(m_month));
    fill(child<QLineEdit>(sabit, "CalisYil"), QString::number(m_year));
    press(sabit, Qt::Key_F1);
    QCOMPARE(child<QLabel>(sabit, "Picture2")->text().trimmed(), QStringLiteral("Kayıt Başarılı  .."));

    // Stored, and the whole program now runs in that period.
    QCOMPARE(Sql::scalar(genel(), "SELECT KurumAdi FROM Sabit WHERE Anahtar = 1").toString().trimmed(), Kurum);
    // The period is checked in two places, the shared RunState and the boxes of the main window,
    // because saving the settings has to reach both without a restart.
    QCOMPARE(RunState::instance().workingYear(), m_year);
    QCOMPARE(RunState::instance().workingMonth(), m_month);
    QCOMPARE(child<QLineEdit>(m_menu.get(), "CalisYil")->text(), QString::number(m_year));
    QCOMPARE(child<QLineEdit>(m_menu.get(), "CalisAy")->text(), QString::number(m_month));

    press(sabit, Qt::Key_Escape);
    settle();
    QVERIFY(!WindowRegistry::find(QStringLiteral("Sabit")));
}

// ---- master data ----

void WalkthroughTest::unitDefined()
{
    click(mainButton("Command3"));
    QWidget *units = shown(QStringLiteral("Unite_TANI"));
    QVERIFY(units);
    auto *key = child<QLineEdit>(units, "UniteKod");
    auto *name = child<QLineEdit>(units, "UniteAd");
    QCOMPARE(key->text(), QStringLiteral("1"));  // the first code is proposed
    // Enter on the code box looks the code up. With nothing stored under "1" the name has to stay
    // empty, so that what is saved afterwards is a new unit and not a changed old one.
    key->setFocus();
    press(units, Qt::Key_Return);  // nothing stored under it: the name stays empty
    QCOMPARE(name->text(), QString());
    fill(name, Birim);
    press(units, Qt::Key_F1);
    QCOMPARE(child<QLabel>(units, "Picture2")->text(), QStringLiteral("    Kayıt Başarılı  ... "));
    // The unit is stored under the proposed code "1". The issue voucher later picks it by name and
    // expects exactly this code in its line.
    QCOMPARE(UnitStore::load(QStringLiteral("1"))->name, Birim);
    press(units, Qt::Key_Escape);
    settle();
}

void WalkthroughTest::accountChainDefined()
{
    click(mainButton("cmd2"));
    QWidget *accounts = shown(QStringLiteral("HESAP_K"));
    QVERIFY(accounts);
    auto *code = child<QLineEdit>(accounts, "HesapKod");
    auto *name = child<QLineEdit>(accounts, "HesapAd");
    // The upper account comes before the one below it: "150 01" first, then "150 01 04". The class
    // stage later walks down the same codes in its pickers.
    const QPair<QString, QString> chain[] = {{QStringLiteral("150 01"), QStringLiteral("Kırtasiye Malzemeleri")},
                                             {QStringLiteral("150 01 04"), QStringLiteral("Kağıt Ürünleri")}};
    for (const auto &[c, n] : chain) {
        press(accounts, Qt::Key_F4);  // a new account: the code box empties and takes the focus
        // The text is typed into whatever has the focus, so the focus is checked before each
        // typing; a wrong focus is then reported here and not as a wrong stored value later.
        QCOMPARE(QApplication::focusWidget(), code);
        type(accounts, c);
        press(accounts, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), name);
        type(accounts, n);
        press(accounts, Qt::Key_F1);
        // The presence of the account is checked first, because the next line dereferences the
        // loaded value.
        QVERIFY2(AccountStore::load(c).has_value(), qPrintable(c));
        QCOMPARE(AccountStore::load(c)->name, n);
    }
    press(accounts, Qt::Key_Escape);
    settle();
}

// Walks the three pickers from the main account down to the last level, takes the code that the
// window proposes for a new class, and saves name, unit and VAT rate under it.
void WalkthroughTest::classesDefinedWithProposedCodes()
{
    click(mainButton("Command5"));
    QWidget *classes = shown(QStringLiteral("SinifTani"));
    QVERIFY(classes);
    auto *t2 = child<QTableWidget>(classes, "T2");
    auto *t3 = child<QTableWidget>(classes, "T3");
    auto *t4 = child<QTableWidget>(classes, "T4");
    auto *code = child<QLineEdit>(classes, "HesapNo");
    // The order of the entries matters. With no class under "150 01 04" the proposal is 001; once
    // that one is saved, picking the same account again proposes 002.
    const struct { const char *proposed; QString name; QString unit; } list[] = {
        {"150 01 04 001", QStringLiteral("Fotokopi Kağıdı"), QStringLiteral("PAKET")},
        {"150 01 04 002", QStringLiteral("Zarf"), QStringLiteral("ADET")},
    };
    for (const auto &c : list) {
        // The whole path is picked anew for each class, since it is the click on the last level
        // that brings the next proposed code into the box.
        clickRowWith(t2, QStringLiteral("150"));
        clickRowWith(t3, QStringLiteral("150 01"));
        // One account was defined under "150 01", so the third picker holds a single row. This
        // shows that it is narrowed to the account clicked in the second one.
        QCOMPARE(t4->rowCount(), 1);
        clickRowWith(t4, QStringLiteral("150 01 04"));
        QCOMPARE(code->text(), QString::fromLatin1(c.proposed));
        fill(child<QLineEdit>(classes, "MalzAdi"), c.name);
        fill(child<QLineEdit>(classes, "Birimi"), c.unit);
        fill(child<QLineEdit>(classes, "KDV1"), QStringLiteral("20"));
        press(classes, Qt::Key_F1);
        QCOMPARE(child<QLabel>(classes, "Picture2")->text(), QStringLiteral("    Kayıt Başarılı  ..  "));
        const auto saved = ClassStore::load(QString::fromLatin1(c.proposed));
        QVERIFY(saved.has_value());
        QCOMPARE(saved->name, c.name);
        QCOMPARE(saved->unit, c.unit);
        QCOMPARE(saved->vat, QStringLiteral("20"));
    }
    press(classes, Qt::Key_Escape);
    settle();
}

// ---- the receipt voucher ----

void WalkthroughTest::receiptVoucherOpensWithProposedNumber()
{
    click(mainButton("Command13"));
    FIS_K *w = shown<FIS_K>(QStringLiteral("FIS_K"));
    QVERIFY(w);
    // One window class serves both kinds of voucher and fcins() tells them apart: "G" for this
    // receipt, "C" for the issue voucher opened later with another button.
    QCOMPARE(w->fcins(), QStringLiteral("G"));
    QCOMPARE(child<QLineEdit>(w, "FisNo")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("Giriş ve Birime Çıkış"));
    QCOMPARE(child<QLineEdit>(w, "CalisYil")->text(), QString::number(m_year));
    QCOMPARE(child<QLineEdit>(w, "CalisAy")->text(), QString::number(m_month));
    QVERIFY(child<QLineEdit>(w, "KabulSayi")->isVisible());
    // The classes defined a moment ago are on the class-code list.
    QComboBox *codes = w->grid()->comboEditor(Col::HesapKod);
    QVERIFY(codes);
    // The search matches the beginning of an entry, so an entry may carry more text after the
    // code.
    QVERIFY(codes->findText(QStringLiteral("150 01 04 001"), Qt::MatchStartsWith) >= 0);
}

void WalkthroughTest::receiptHeaderTypedInFocusOrder()
{
    FIS_K *w = voucher();
    QVERIFY(w);
    child<QLineEdit>(w, "FisNo")->setFocus();
    press(w, Qt::Key_Return);  // number 1 is not stored: a clear voucher under it
    QCOMPARE(child<QLineEdit>(w, "FisNo")->text(), QStringLiteral("1"));
    // The focus may sit on an unnamed inner widget of the date box. In that case the name of its
    // parent is compared, so the check holds for a composite box as well as for a plain one.
    QCOMPARE(QApplication::focusWidget()->objectName().isEmpty()
                 ? QApplication::focusWidget()->parentWidget()->objectName()
                 : QApplication::focusWidget()->objectName(),
             QStringLiteral("Tarih"));
    press(w, Qt::Key_Return);  // to the acceptance date
    press(w, Qt::Key_Return);  // to the acceptance number
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "KabulSayi"));
    // From here on each Enter has to move the focus to the next box, as the typing follows the
    // focus. The values are compared together at the end, where a skipped or doubled step shows up
    // as text in the wrong box.
    type(w, QStringLiteral("7"));
    press(w, Qt::Key_Return);
    type(w, QStringLiteral("Ayşe Kaya"));
    press(w, Qt::Key_Return);
    type(w, QStringLiteral("Fatura"));
    press(w, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(w, "BelgeSayi"));
    type(w, QStringLiteral("A-1234"));
    press(w, Qt::Key_Return);
    type(w, QStringLiteral("Öz Kırtasiye Ltd."));
    press(w, Qt::Key_Return);  // into the grid, class-code column of line 1
    QCOMPARE(w->grid()->row(), 1);
    QCOMPARE(w->grid()->col(), int(Col::HesapKod));
    QCOMPARE(child<QLineEdit>(w, "KabulSayi")->text(), QStringLiteral("7"));
    QCOMPARE(child<QComboBox>(w, "TeslimAlan")->currentText(), QStringLiteral("Ayşe Kaya"));
    QCOMPARE(child<QComboBox>(w, "BelgeTur")->currentText(), QStringLiteral("Fatura"));
    QCOMPARE(child<QComboBox>(w, "NeredenGeldigi")->currentText(), QStringLiteral("Öz Kırtasiye Ltd."));
}

void WalkthroughTest::firstLinePickedFromTheClassList()
{
    FIS_K *w = voucher();
    QVERIFY(w);
    FisIzgarasi *g = w->grid();
    // The list box belongs to the column and edits the current cell, so the result is read from
    // the grid's text and not from the box.
    QComboBox *codes = g->comboEditor(Col::HesapKod);
    // A key typed on the class-code cell puts the officer into its list box; F4 opens the list.
    press(w, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), codes);
    press(w, Qt::Key_F4);
    QTRY_VERIFY(codes->view()->isVisible());
    const int wanted = codes->findText(QStringLiteral("150 01 04 001"), Qt::MatchStartsWith);
    QVERIFY(wanted >= 0);
    // Steps down until the wanted row is current. If no row is current at first, the first press
    // leads to row 0, so row 1 needs two presses; that is why the limit is wanted + 1 presses. The
    // limit also ends the loop when the list does not move, and the next check then fails.
    for (int i = 0; i <= wanted && codes->view()->currentIndex().row() != wanted; ++i)
        QTest::keyClick(codes->view(), Qt::Key_Down);
    QCOMPARE(codes->view()->currentIndex().row(), wanted);
    QTest::keyClick(codes->view(), Qt::Key_Return);
    // The class's code, name, unit and VAT rate are in the line; the description is next.
    QCOMPARE(g->text(1, Col::HesapKod), QStringLiteral("150 01 04 001"));
    // Both sides are compared in capitals, made with the grid's own upper(). The expected text
    // follows the Turkish rule: i becomes İ and ı becomes I, so "Fotokopi Kağıdı" gives "FOTOKOPİ
    // KAĞIDI".
    QCOMPARE(FisIzgarasi::upper(g->text(1, Col::SinifAdi)), QStringLiteral("FOTOKOPİ KAĞIDI"));
    QCOMPARE(g->text(1, Col::Birimi), QStringLiteral("PAKET"));
    QCOMPARE(g->text(1, Col::KDV), QStringLiteral("20"));
    QCOMPARE(g->col(), int(Col::Ozellik));

    type(w, QStringLiteral("a4 beyaz 80 gr"));
    press(w, Qt::Key_Return);  // on to the unit
    // The description was typed in small letters and stands in the line in capitals; the stored
    // line and the printed page are later searched for this form.
    QCOMPARE(g->text(1, Col::Ozellik), QStringLiteral("A4 BEYAZ 80 GR"));
    QCOMPARE(g->col(), int(Col::Birimi));
    press(w, Qt::Key_Right);  // the quantity
    type(w, QStringLiteral("10"));
    press(w, Qt::Key_Return);  // the price
    QCOMPARE(g->col(), int(Col::BirimFiyat));
    type(w, QStringLiteral("45.50"));
    press(w, Qt::Key_Return);
    QCOMPARE(g->text(1, Col::Miktar), QStringLiteral("10"));
    // Before the save the price keeps the form in which it was typed, with a point. Once a line is
    // read from storage, the later stages expect a comma.
    QCOMPARE(g->text(1, Col::BirimFiyat), QStringLiteral("45.50"));
}

void WalkthroughTest::secondLineWithTypedCode()
{
    FIS_K *w = voucher();
    QVERIFY(w);
    FisIzgarasi *g = w->grid();
    QComboBox *codes = g->comboEditor(Col::HesapKod);
    // The focus is brought back to the grid and the cell is reached with Down, Home and Right, so
    // the position does not depend on where the first line's last Enter left the cursor.
    g->focusGrid();
    press(w, Qt::Key_Down);   // line 2
    press(w, Qt::Key_Home);   // its first column
    press(w, Qt::Key_Right);  // the class code
    QCOMPARE(g->row(), 2);
    QCOMPARE(g->col(), int(Col::HesapKod));
    press(w, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), codes);
    // The editable box may already hold a text; selecting it makes the typed code replace it
    // instead of being added to it.
    codes->lineEdit()->selectAll();
    type(w, QStringLiteral("150 01 04 002"));
    press(w, Qt::Key_Return);  // the typed code is looked up
    QCOMPARE(g->text(2, Col::HesapKod), QStringLiteral("150 01 04 002"));
    QCOMPARE(FisIzgarasi::upper(g->text(2, Col::SinifAdi)), QStringLiteral("ZARF"));
    // A typed code leaves the cursor on the class name, while a code picked from the list in the
    // first line led straight to the description. Hence the additional Right before the
    // description is typed.
    QCOMPARE(g->col(), int(Col::SinifAdi));
    press(w, Qt::Key_Right);  // the description
    type(w, QStringLiteral("dosya zarfı"));
    press(w, Qt::Key_Return);
    QCOMPARE(g->text(2, Col::Ozellik), QStringLiteral("DOSYA ZARFI"));
    QCOMPARE(g->text(2, Col::Birimi), QStringLiteral("ADET"));  // the default unit
    press(w, Qt::Key_Right);
    type(w, QStringLiteral("100"));
    press(w, Qt::Key_Return);
    type(w, QStringLiteral("1.25"));
    press(w, Qt::Key_Return);
    QCOMPARE(g->text(2, Col::Miktar), QStringLiteral("100"));
    QCOMPARE(g->text(2, Col::BirimFiyat), QStringLiteral("1.25"));
    // The totals follow when the officer steps back onto the price: 10 + 100 pieces, 455 + 125 lira.
    press(w, Qt::Key_Left);
    QCOMPARE(g->col(), int(Col::BirimFiyat));
    QCOMPARE(child<QLineEdit>(w, "Text2")->text().trimmed(), QStringLiteral("110"));
    QCOMPARE(child<QLineEdit>(w, "Text3")->text().trimmed(), QStringLiteral("580"));
}

void WalkthroughTest::receiptSavedWithF1()
{
    FIS_K *w = voucher();
    QVERIFY(w);
    Dialogs::clearTold();
    press(w, Qt::Key_F1);
    // The working month is this month: no question before the save.
    QVERIFY2(Dialogs::told().isEmpty(), qPrintable(Dialogs::told().join(" | ")));
    QCOMPARE(child<QLabel>(w, "Picture3")->text().trimmed(), QStringLiteral("Kayıt Yapıldı .."));
    // A voucher is stored as one header row in FIS_B and one row in FIS for each filled line, so
    // two filled lines give 1 and 2. The kind is part of the condition because receipts and issues
    // share both tables and their numbers.
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS_B WHERE FisNo = 1 AND FCins = 'G'").toInt(), 1);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE FisNo = 1 AND FCins = 'G'").toInt(), 2);
    // The stored values are multiplied out by the database, independently of the totals on the
    // screen: 10 × 45.50 + 100 × 1.25 = 455 + 125 = 580.
    QCOMPARE(Sql::scalar(envarta(), "SELECT sum(Miktar * BirimFiyat) FROM FIS WHERE FisNo = 1 AND FCins = 'G'")
                 .toDouble(),
             580.0);
    // The save dated the lines: line 1 the first day of the working year, the others today.
    QCOMPARE(w->grid()->text(1, Col::BelgeTarih), QStringLiteral("01.01.%1").arg(m_year));
    QCOMPARE(w->grid()->text(2, Col::BelgeTarih), QDate::currentDate().toString("dd.MM.yyyy"));
}

void WalkthroughTest::voucherPickedBackFromTheList()
{
    FIS_K *w = voucher();
    QVERIFY(w);
    FisIzgarasi *g = w->grid();
    g->focusGrid();
    press(w, Qt::Key_F3);  // a new voucher: the next number and an empty grid
    // Number 1 is stored by now, so the next proposal is 2. The emptied grid ensures that the
    // lines checked after the pick come from storage and are not left over on the screen.
    QCOMPARE(child<QLineEdit>(w, "FisNo")->text(), QStringLiteral("2"));
    QCOMPARE(g->text(1, Col::HesapKod), QString());

    click(child<QPushButton>(w, "Command3"));  // "Liste"
    auto *list = shown<FIS_L>(QStringLiteral("FIS_L"));
    QVERIFY(list);
    // The row count is polled, so the list may fill a little after its window appears. The single
    // row is the one receipt saved so far.
    QTRY_COMPARE(list->model()->rowCount(), 1);
    QCOMPARE(list->model()->text(0, 0), QStringLiteral("1"));
    QCOMPARE(list->model()->text(0, 3), QStringLiteral("Ayşe Kaya"));
    list->grid()->setFocus();
    QTest::keyClick(list->grid(), Qt::Key_Return);
    settle();
    QVERIFY(!WindowRegistry::find(QStringLiteral("FIS_L")));
    // The pointer comparison proves that the list gave the voucher back to the same window and did
    // not open a second one; w and g therefore stay usable for the checks below.
    QVERIFY(shown<FIS_K>(QStringLiteral("FIS_K")) == w);  // back on the voucher window

    QCOMPARE(child<QLineEdit>(w, "FisNo")->text(), QStringLiteral("1"));
    QCOMPARE(child<QComboBox>(w, "TeslimAlan")->currentText(), QStringLiteral("Ayşe Kaya"));
    QCOMPARE(child<QComboBox>(w, "NeredenGeldigi")->currentText(), QStringLiteral("Öz Kırtasiye Ltd."));
    QCOMPARE(g->text(1, Col::Ozellik), QStringLiteral("A4 BEYAZ 80 GR"));
    QCOMPARE(g->text(2, Col::HesapKod), QStringLiteral("150 01 04 002"));
    QCOMPARE(g->text(2, Col::BirimFiyat), QStringLiteral("1,25"));
    QCOMPARE(child<QLineEdit>(w, "Text2")->text().trimmed(), QStringLiteral("110"));
    QCOMPARE(child<QLineEdit>(w, "Text3")->text().trimmed(), QStringLiteral("580"));
}

void WalkthroughTest::voucherDocumentCarriesSettingsAndLines()
{
    FIS_K *w = shown<FIS_K>(QStringLiteral("FIS_K"));
    QVERIFY(w);
    w->grid()->focusGrid();
    press(w, Qt::Key_F2);
    auto *doc = shown<FisYaz>(QStringLiteral("FisYaz"));
    QVERIFY(doc);
    // Pages collected earlier are dropped just before the print key, so that the count of 1 means
    // this voucher printed on a single page.
    m_printed.clear();
    QTest::keyClick(doc, Qt::Key_F2);
    QCOMPARE(m_printed.size(), 1);
    const QStringList page = m_printed.first();
    // The page has to join three sources: the settings typed at the start, the header and the
    // lines of the voucher. Prices and amounts are expected with a comma and two decimals, such as
    // 10 × 45,50 = 455,00 and 100 × 1,25 = 125,00, with 580,00 as their sum.
    for (const QString &expected : {Il, IlKod, Kurum, KurumKod, Muhasebe, AmbarUnvan, AmbarAd,
                                    QStringLiteral("Ayşe Kaya"), QStringLiteral("A-1234"),
                                    QStringLiteral("150 01 04 001"), QStringLiteral("150 01 04 002"),
                                    QStringLiteral("A4 BEYAZ 80 GR"), QStringLiteral("DOSYA ZARFI"),
                                    QStringLiteral("PAKET"), QStringLiteral("G-1"),
                                    QStringLiteral("45,50"), QStringLiteral("1,25"),
                                    QStringLiteral("455,00"), QStringLiteral("125,00"),
                                    QStringLiteral("Toplam :"), QStringLiteral("580,00")})
        QVERIFY2(anyTextContains(page, expected), qPrintable(expected));
    // The expected date is put together from today's day and month and the working year.
    QVERIFY(anyTextContains(page, QDate::currentDate().toString("dd.MM.") + QString::number(m_year)));
    press(doc, Qt::Key_Escape);
    settle();
    QVERIFY(!WindowRegistry::find(QStringLiteral("FisYaz")));
}

// ---- the issue voucher ----

void WalkthroughTest::issueVoucherFromTheMaterialList()
{
    // The receipt window is closed; the issue voucher starts on a fresh window.
    FIS_K *w = voucher();
    QVERIFY(w);
    click(child<QPushButton>(w, "cd8"));
    settle();
    // The old window is gone at this point, so w must not be used again until it is set anew
    // below.
    QVERIFY(!voucher());

    click(mainButton("CmdCikis"));
    w = shown<FIS_K>(QStringLiteral("FIS_K"));
    QVERIFY(w);
    FisIzgarasi *g = w->grid();
    QCOMPARE(w->fcins(), QStringLiteral("C"));
    QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("Ambardan Çıkış"));
    // Each kind counts its own vouchers: receipt number 1 exists already, yet the first issue
    // voucher is offered 1 again.
    QCOMPARE(child<QLineEdit>(w, "FisNo")->text(), QStringLiteral("1"));
    // The acceptance number and the supplier belong to the receipt. They are hidden here, and the
    // Enter path through the header below is shorter for that reason.
    QVERIFY(!child<QLineEdit>(w, "KabulSayi")->isVisible());
    QVERIFY(!child<QComboBox>(w, "NeredenGeldigi")->isVisible());
    QCOMPARE(g->text(1, Col::IslemTur), QStringLiteral("10"));

    // Header: number, date, the person, the document; then the grid.
    child<QLineEdit>(w, "FisNo")->setFocus();
    press(w, Qt::Key_Down);  // to the date without loading anything
    press(w, Qt::Key_Return);
    type(w, QStringLiteral("Mehmet Demir"));
    press(w, Qt::Key_Return);
    type(w, QStringLiteral("İstekBelgesi"));
    press(w, Qt::Key_Return);
    type(w, QStringLiteral("İB-3"));
    press(w, Qt::Key_Return);
    QCOMPARE(g->row(), 1);
    QCOMPARE(g->col(), int(Col::HesapKod));

    // F10 on the class code lists the stored lines of that class; Enter takes one.
    press(w, Qt::Key_Space);
    type(w, QStringLiteral("150 01 04 001"));
    press(w, Qt::Key_F10);
    auto *list = shown<Malzeme_L>(QStringLiteral("Malzeme_L"));
    QVERIFY(list);
    // Two lines are stored, but one of them has the class 150 01 04 001; a single row shows that
    // the list is limited to the code typed in the cell.
    QTRY_COMPARE(list->model()->rowCount(), 1);
    QCOMPARE(list->model()->text(0, 1), QStringLiteral("A4 BEYAZ 80 GR"));
    list->grid()->setFocus();
    QTest::keyClick(list->grid(), Qt::Key_Return);
    settle();
    QVERIFY(!WindowRegistry::find(QStringLiteral("Malzeme_L")));
    QVERIFY(shown<FIS_K>(QStringLiteral("FIS_K")) == w);  // back on the voucher window
    QCOMPARE(g->text(1, Col::HesapKod), QStringLiteral("150 01 04 001"));
    QCOMPARE(FisIzgarasi::upper(g->text(1, Col::SinifAdi)), QStringLiteral("FOTOKOPİ KAĞIDI"));
    QCOMPARE(g->text(1, Col::Ozellik), QStringLiteral("A4 BEYAZ 80 GR"));
    QCOMPARE(g->text(1, Col::Birimi), QStringLiteral("PAKET"));
    // The price comes from the stored line as a number, so the zero at the end of the typed 45.50
    // is gone; the printed document, by contrast, shows two decimals.
    QCOMPARE(g->text(1, Col::BirimFiyat), QStringLiteral("45,5"));
    QCOMPARE(g->col(), int(Col::Cikan));  // where the issued quantity is typed
    // The item's movement so far: 10 in, none out.
    QCOMPARE(child<QLineEdit>(w, "GelenTop1")->text(), QStringLiteral("10"));
    QVERIFY(child<QLineEdit>(w, "GelenTop1")->isVisible());

    // Four packs go out of the store to the laboratory.
    type(w, QStringLiteral("4"));
    press(w, Qt::Key_Return);
    // The receiving unit, chosen by its name from the unit list: its code goes into the line.
    for (int c = g->col(); c > Col::Unite; --c)
        press(w, Qt::Key_Left);
    // The loop above presses Left once for each column between the cursor and the unit column. It
    // counts on its own variable, so it ends even if a press does not move the cursor, and this
    // check then reports it.
    QCOMPARE(g->col(), int(Col::Unite));
    QComboBox *units = g->comboEditor(Col::Unite);
    press(w, Qt::Key_Space);  // into the unit box
    QCOMPARE(QApplication::focusWidget(), units);
    press(w, Qt::Key_F4);
    QTRY_VERIFY(units->view()->isVisible());
    // findText without flags wants the full name in the same case, so the unit defined earlier
    // must be in the list exactly as it was typed.
    const int lab = units->findText(Birim);
    QVERIFY(lab >= 0);
    // The same limited walk down the list as for the class code; whether it ended on the right row
    // is seen from the unit code and name below.
    for (int i = 0; i <= lab && units->view()->currentIndex().row() != lab; ++i)
        QTest::keyClick(units->view(), Qt::Key_Down);
    QTest::keyClick(units->view(), Qt::Key_Return);
    QCOMPARE(g->text(1, Col::Cikan), QStringLiteral("4"));
    QCOMPARE(g->text(1, Col::Unite), QStringLiteral("1"));
    QCOMPARE(child<QLineEdit>(w, "UniteAd2")->text(), Birim);
    QCOMPARE(g->text(1, Col::IslemTur), QStringLiteral("10"));  // the preset kind, consumption

    Dialogs::clearTold();
    press(w, Qt::Key_F1);
    QVERIFY2(Dialogs::told().isEmpty(), qPrintable(Dialogs::told().join(" | ")));
    QCOMPARE(child<QLabel>(w, "Picture3")->text().trimmed(), QStringLiteral("Kayıt Yapıldı .."));
    // The query names no voucher number, since this is the first issue voucher stored. The last
    // check, that no second row follows, proves that the empty lines of the grid were not saved.
    QSqlQuery q = Sql::exec(envarta(), "SELECT HesapKod, Cikan, Unite, IslemTur FROM FIS WHERE FCins = 'C'");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("150 01 04 001"));
    QCOMPARE(q.value(1).toDouble(), 4.0);
    QCOMPARE(q.value(2).toString(), QStringLiteral("1"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("10"));
    QVERIFY(!q.next());
}

void WalkthroughTest::issueVoucherReloadedAndDeletedWithF5()
{
    FIS_K *w = voucher();
    QVERIFY(w);
    FisIzgarasi *g = w->grid();
    g->focusGrid();
    press(w, Qt::Key_F3);
    QCOMPARE(child<QLineEdit>(w, "FisNo")->text(), QStringLiteral("2"));
    QCOMPARE(g->text(1, Col::HesapKod), QString());

    auto *number = child<QLineEdit>(w, "FisNo");
    // The number box now holds the proposed 2. Replacing it with a stored number and pressing
    // Enter loads that voucher, where the same key on an unstored number gave the receipt stage a
    // clear one.
    fill(number, QStringLiteral("1"));
    press(w, Qt::Key_Return);
    QCOMPARE(g->text(1, Col::HesapKod), QStringLiteral("150 01 04 001"));
    QCOMPARE(g->text(1, Col::Cikan), QStringLiteral("4"));
    QCOMPARE(child<QComboBox>(w, "TeslimAlan")->currentText(), QStringLiteral("Mehmet Demir"));
    QCOMPARE(child<QLineEdit>(w, "UniteAd2")->text(), Birim);

    // Asked first; "No" keeps the voucher, "Yes" removes it.
    Dialogs::answerNext(Dialogs::No);
    // The answer is laid ready before the key, because the question is asked and answered while
    // the key press is being handled.
    press(w, Qt::Key_F5);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS_B WHERE FCins = 'C'").toInt(), 1);
    // The refused deletion has asked its question already. Clearing the record makes the text
    // found below belong to the second press.
    Dialogs::clearTold();
    Dialogs::answerNext(Dialogs::Yes);
    press(w, Qt::Key_F5);
    QVERIFY(anyTextContains(Dialogs::told(), QStringLiteral("Bu Fişi Silmek istiyor musunuz ?")));
    QCOMPARE(child<QLabel>(w, "Picture3")->text().trimmed(), QStringLiteral("Fiş Silindi .."));
    // Header and lines lie in separate tables, so both are counted; a deletion that reached only
    // one of them would leave parts of the voucher behind.
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS_B WHERE FCins = 'C'").toInt(), 0);
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE FCins = 'C'").toInt(), 0);
    QCOMPARE(g->text(1, Col::HesapKod), QString());
    // The receipt is untouched.
    QCOMPARE(Sql::scalar(envarta(), "SELECT count(*) FROM FIS WHERE FCins = 'G'").toInt(), 2);
}

// ---- the rest of the program ----

void WalkthroughTest::everyEntryOfTheMainWindowOpensItsWindow()
{
    // With the windows the program registers at start, no button or menu item
    // of the main window is a dead end: each opens its window.
    for (const QList<Opener> *list : {&Openers::buttons(), &Openers::menuItems()}) {
        for (const Opener &o : *list) {
            // Entries of another kind than Open are passed over, as they are not expected to bring
            // up a window of their own.
            if (o.kind != Opener::Open)
                continue;
            const QString what = o.control + QStringLiteral(" → ") + o.target;
            // Availability is checked before the opening, so a target that cannot be opened is
            // told apart from one that fails while opening. The message names the control and its
            // target, such as "Command13 → FIS_K".
            QVERIFY2(Openers::available(o), qPrintable(what));
            QVERIFY2(Openers::openTarget(o), qPrintable(what));
            QWidget *w = WindowRegistry::find(o.target);
            QVERIFY2(w && w->isVisible(), qPrintable(what));
            // Each window is closed before the next entry is tried. Several entries may lead to
            // the same target, and a window left open would let the search above succeed without
            // the entry having opened anything.
            WindowRegistry::closeAll(false);
            QCoreApplication::processEvents();
        }
    }
}

// Supplies main(), which creates the application object and runs the stages. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WalkthroughTest)
#include "tst_walkthrough.moc"
