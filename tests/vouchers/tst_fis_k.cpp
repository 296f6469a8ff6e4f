/*
 * Drives the voucher entry window FIS_K through real key presses, clicks and calls, and checks its
 * grid, focus, messages and the stored rows. QtTest runs init() and cleanup() around each test and
 * each data row, so a case starts with its own data folder and the current year and month as
 * working period. open() sets m_w, and key(), type() and child() act on that window, so it has to
 * come first. Dialogs records the messages shown and takes prepared answers; a question without
 * one counts as answered No. Saves are confirmed by reading the tables directly.
 */
#include "TestSupport.h"
#include "WindowTest.h"

#include "ui/Dialogs.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "vouchers/FIS_K.h"
#include "ui/FisIzgarasi.h"
#include "vouchers/TransactionKinds.h"
#include "vouchers/VoucherColumns.h"
#include "vouchers/VouchersWindows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

class FisKTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void receiptOpenerProposesNumber();
    void transactionKindListShowsWholeLabels();
    void issueOpenerPresetsKindAndHidesReceiptFields();
    void menuEntryWithoutKindOpensReceipt();
    void headerFocusOrder_data();
    void headerFocusOrder();
    void enterNavigationOnGrid_data();
    void enterNavigationOnGrid();
    void editorKeys_data();
    void editorKeys();
    void typingUpperCasesTurkish();
    void clickLandsInClickedCell();
    void enterFromClassCodeKeepsNextLetter();
    void impossibleDateRefused_data();
    void impossibleDateRefused();
    void dateCellKeys();
    void placingEditorUpperCasesCell_data();
    void placingEditorUpperCasesCell();
    void unitDefaultsToAdet();
    void scrollingTrimsCurrentCell();
    void escRestoresOldValueAndAdetStays();
    void rowDeleteKeepsNamesWithTheirRows();
    void insertCopiesDownButNotOnRow25();
    void saveAndReload();
    void saveOutsideWorkingYearIsRefused();
    void saveAsksWhenMonthDiffers();
    void deleteNamesWriteOffReports();
    void replacingStoredVoucherAsks();
    void failedReadKeepsTheVoucher_data();
    void failedReadKeepsTheVoucher();
    void notANumberRefusesSave_data();
    void notANumberRefusesSave();
    void totalsFollowEveryEdit();
    void unsavedWorkAsks_data();
    void unsavedWorkAsks();
    void numberStepping();
    void emptyNumberMessages();
    void totalsAndAddVat();
    void vatEditorFromTextEditor();
    void vatButtonAndHintMoveNothing();
    void snapshotCarriesHeaderAndRows();
    void listLoadsVoucherOfItsYear();
    void keysAndButtonsOpenWindows_data();
    void keysAndButtonsOpenWindows();

private:
    // Opens the window with the given start values and remembers it in m_w; a second call makes
    // the helpers act on the new window.
    FIS_K *open(const ModeValues &values);
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void type(const QString &text);
    // Finds a control of the current window by its object name, so it needs a window opened
    // before.
    template <typename T> T *child(const char *name) { return WindowTest::child<T>(m_w, QString::fromLatin1(name)); }

    // Created anew in init() and deleted in cleanup(), so rows saved by one test cannot reach the
    // next.
    TestDataFolder *m_folder = nullptr;
    FIS_K *m_w = nullptr;
    // The year at the start of the test. Dates in the tests are built from it, because the window
    // refuses vouchers outside the working year.
    int m_year = 0;
};

void FisKTest::init()
{
    m_folder = new TestDataFolder;
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    m_year = QDate::currentDate().year();
    RunState::instance().setWorkingYear(m_year);
    // Working month and computer date agree by default, which keeps the question about a differing
    // month out of tests that are not about it.
    RunState::instance().setWorkingMonth(QDate::currentDate().month());
    registerVouchersWindows();
    QSqlDatabase genel = Database::connection(DbFile::Genel);
    Sql::exec(genel, "CREATE TABLE IF NOT EXISTS URUN_K (HesapKod TEXT, MalzAdi TEXT, Birimi TEXT, KDV1 TEXT)");
    Sql::exec(genel, "CREATE TABLE IF NOT EXISTS Unite_K (UniteKod TEXT, UniteAd TEXT)");
    // Code 5 is looked up again in saveAndReload(), where it has to come back as Kütüphane.
    Sql::exec(genel, "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES ('5', 'Kütüphane'), ('6', 'Spor Salonu')");
}

void FisKTest::cleanup()
{
    // The pointer is only dropped here; the window itself is closed through the registry, which
    // also covers windows a test opened besides this one.
    m_w = nullptr;
    delete m_folder;
    m_folder = nullptr;
    WindowRegistry::closeAll(true);
}

FIS_K *FisKTest::open(const ModeValues &values)
{
    m_w = WindowTest::open<FIS_K>("FIS_K", values);
    // Tests use the returned window without checking it, so a failed opening ends the run here
    // instead of crashing at the first access.
    if (!m_w)
        qFatal("FIS_K not opened");
    return m_w;
}

void FisKTest::key(int k, Qt::KeyboardModifiers mods)
{
    WindowTest::press(m_w, Qt::Key(k), mods);
}

void FisKTest::type(const QString &text)
{
    WindowTest::type(m_w, text);
}

// The start values of an ordinary receipt, shared by the tests that do not care about the kind.
static ModeValues receipt()
{
    return {{"ilk1", "1"}, {"FCins", "G"}, {"Hangi", "G"}};
}

void FisKTest::transactionKindListShowsWholeLabels()
{
    FIS_K *w = open({{"FCins", "G"}});
    auto *kinds = w->findChild<QComboBox *>("IslemTur");
    QVERIFY(kinds);
    QCOMPARE(kinds->count(), TransactionKinds::labels().size());
    // The item rectangles are those of the shown list, so the popup has to be open before they are
    // measured. The wait allows for it appearing a little later.
    kinds->showPopup();
    QAbstractItemView *view = kinds->view();
    QTRY_VERIFY(view->isVisible());
    for (int i = 0; i < kinds->count(); ++i) {
        const QRect item = view->visualRect(view->model()->index(i, 0));
        // The label's width in the list's own font must fit into its item, or the end of the text
        // would be cut off.
        QVERIFY2(view->fontMetrics().horizontalAdvance(kinds->itemText(i)) <= item.width(),
                 qPrintable(kinds->itemText(i)));
    }
    kinds->hidePopup();
}

void FisKTest::receiptOpenerProposesNumber()
{
    // Three vouchers show what the proposal looks at: 7 is a receipt of this year, 30 an issue and
    // 50 a receipt of last year. The expected 8 is 7 + 1; counting the others would give 31 or 51.
    Sql::exec(Database::connection(DbFile::Envarta),
              "INSERT INTO FIS_B (FisNo, Tarih, FCins) VALUES (7, ?, 'G'), (30, ?, 'C'), (50, ?, 'G')",
              {QString("%1-02-01").arg(m_year), QString("%1-02-01").arg(m_year), QString("%1-02-01").arg(m_year - 1)});
    open(receipt());
    QCOMPARE(child<QLineEdit>("FisNo")->text(), QString("8"));
    // The opener passed 1 in ilk1, and the box holds a once the window has opened.
    QCOMPARE(child<QLineEdit>("ilk1")->text(), QString("a"));
    QCOMPARE(child<QLineEdit>("CalisYil")->text(), QString::number(m_year));
    QCOMPARE(m_w->grid()->columnHeader(Col::Miktar), QString("Miktarı "));
    QCOMPARE(m_w->grid()->columnHeader(Col::BelgeTarih), QString("FaturaTarih"));
    QCOMPARE(child<QDateEdit>("Tarih")->date().year(), m_year);
}

void FisKTest::issueOpenerPresetsKindAndHidesReceiptFields()
{
    open({{"Label2", "Ambardan Çıkış"}, {"ilk1", "1"}, {"FCins", "C"}, {"Hangi", "C"}, {"IslemTur", "10"}});
    QCOMPARE(child<QLabel>("Label2")->text(), QString("Ambardan Çıkış"));
    QVERIFY(!child<QLineEdit>("KabulSayi")->isVisible());
    QVERIFY(!child<QComboBox>("NeredenGeldigi")->isVisible());
    // The preset kind does not stay in the header: it is written into the first grid line, where
    // the voucher keeps it.
    QCOMPARE(m_w->grid()->text(1, Col::IslemTur), QString("10"));
    QCOMPARE(m_w->grid()->columnHeader(Col::Miktar), QString());
    // The incoming quantity column is not removed on an issue, only stripped of its header and
    // narrowed to 100 twips, so the column numbers stay the same for both kinds.
    QCOMPARE(m_w->grid()->columnWidthTwips(Col::Miktar), 100);
    QCOMPARE(m_w->grid()->columnHeader(Col::BelgeTarih), QString("BelgeTarih "));
    QCOMPARE(child<QLineEdit>("FisNo")->text(), QString("1"));
    // The kind's label is there for the printed voucher before any save.
    QCOMPARE(m_w->snapshot().fields.value("IslemAd"), QString("Tüketim"));
    m_w->grid()->setText(1, Col::IslemTur, "3");
    QCOMPARE(m_w->snapshot().fields.value("IslemAd"), TransactionKinds::label(3));
}

void FisKTest::menuEntryWithoutKindOpensReceipt()
{
    open({{"ilk1", "1"}});
    // Without a kind among the start values both the voucher kind and the mode fall back to G, and
    // numbering starts at 1 in an empty file.
    QCOMPARE(m_w->fcins(), QString("G"));
    QCOMPARE(m_w->hangi(), QString("G"));
    QCOMPARE(child<QLineEdit>("FisNo")->text(), QString("1"));
}

void FisKTest::headerFocusOrder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("chain");  // focused controls after each key, from FisNo
    const QStringList receiptForward{"Tarih",     "KabulTarih", "KabulSayi", "TeslimAlan",
                                     "BelgeTur",  "BelgeSayi",  "NeredenGeldigi", "T"};
    // The issue chain leaves out KabulTarih, KabulSayi and NeredenGeldigi, so the walk has to jump
    // over them. The T that ends both chains is the grid.
    const QStringList issueForward{"Tarih", "TeslimAlan", "BelgeTur", "BelgeSayi", "T"};
    QTest::newRow("receipt, Down") << "G" << int(Qt::Key_Down) << receiptForward;
    QTest::newRow("receipt, Enter") << "G" << int(Qt::Key_Return) << receiptForward;
    QTest::newRow("issue, Down") << "C" << int(Qt::Key_Down) << issueForward;
    QTest::newRow("issue, Enter") << "C" << int(Qt::Key_Return) << issueForward;
}

// The header runs field by field into the grid, which takes the focus on the
// class-code column; Up walks the same way back.
void FisKTest::headerFocusOrder()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(QStringList, chain);
    open({{"ilk1", "1"}, {"FCins", kind}, {"Hangi", kind}});
    child<QLineEdit>("FisNo")->setFocus();
    for (const QString &name : chain) {
        // The fetched variable key hides the method of the same name, hence the this->.
        this->key(key);
        QCOMPARE(m_w->focusWidget()->objectName(), name);
    }
    QCOMPARE(m_w->grid()->col(), int(Col::HesapKod));
    QCOMPARE(m_w->grid()->row(), 1);

    // Up from the last header field back to the number box; Up there is swallowed.
    m_w->findChild<QWidget *>(chain.at(chain.size() - 2))->setFocus();
    for (int i = chain.size() - 3; i >= 0; --i) {
        this->key(Qt::Key_Up);
        QCOMPARE(m_w->focusWidget()->objectName(), chain.at(i));
    }
    // FisNo is not part of the chain, so the step from Tarih to it is checked separately; the
    // second Up must leave the focus there.
    this->key(Qt::Key_Up);
    QCOMPARE(m_w->focusWidget()->objectName(), QString("FisNo"));
    this->key(Qt::Key_Up);
    QCOMPARE(m_w->focusWidget()->objectName(), QString("FisNo"));
}

// Enter pressed on the grid itself jumps over a column, 3 to 5 or 4 to 6, and gives the editor of
// the new cell the keyboard. On column 13 it stays put but still opens the editor.
void FisKTest::enterNavigationOnGrid_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("focused");  // object name of the focused control
    QTest::newRow("0 -> 2") << 0 << 2 << "Detay3";  // the next editor takes the keyboard
    QTest::newRow("3 -> 5") << 3 << 5 << "TE1";
    QTest::newRow("4 -> 6") << 4 << 6 << "TE1";
    QTest::newRow("6 -> 8") << 6 << 8 << "UniteAd";
    QTest::newRow("10 -> 11") << 10 << 11 << "TE1";
    QTest::newRow("13 stays") << 13 << 13 << "TE1";
}

void FisKTest::enterNavigationOnGrid()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, focused);
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    g->setCurrent(2, from);
    // The grid must have the focus; with an editor focused the same key follows the rules tested
    // in editorKeys().
    g->focusGrid();
    g->setText(2, Col::BirimFiyat, "12.5");
    key(Qt::Key_Return);
    QCOMPARE(g->row(), 2);
    QCOMPARE(g->col(), to);
    QCOMPARE(m_w->focusWidget()->objectName(), focused);
    // A price typed with a point keeps its spelling when Enter passes over the line.
    QCOMPARE(g->text(2, Col::BirimFiyat), QString("12.5"));
}

void FisKTest::editorKeys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toCol");
    QTest::addColumn<QString>("focused");
    const int up = Qt::Key_Up, down = Qt::Key_Down, left = Qt::Key_Left, right = Qt::Key_Right,
              enter = Qt::Key_Return;
    // the text editor
    QTest::newRow("text Up") << 2 << 3 << up << 1 << 3 << "T";
    QTest::newRow("text Up on line 1") << 1 << 3 << up << 1 << 3 << "TE1";
    QTest::newRow("text Down") << 2 << 3 << down << 3 << 3 << "T";
    QTest::newRow("text Down on line 25") << 25 << 3 << down << 25 << 3 << "TE1";
    QTest::newRow("text Left") << 2 << 3 << left << 2 << 2 << "T";
    // Left on the last line does not move, although column 2 would be free; the unit editor does
    // the same further down.
    QTest::newRow("text Left on line 25") << 25 << 3 << left << 25 << 3 << "TE1";
    QTest::newRow("text Right") << 2 << 3 << right << 2 << 4 << "T";
    QTest::newRow("text Right on 13") << 2 << 13 << right << 2 << 13 << "T";
    // In the editor Enter leaves column 13 for 14, whereas Enter on the grid stays on 13.
    QTest::newRow("text Enter on 13") << 2 << 13 << enter << 2 << 14 << "T";
    // the date picker
    QTest::newRow("date Enter") << 2 << 7 << enter << 2 << 7 << "T";
    QTest::newRow("date Right") << 2 << 7 << right << 2 << 7 << "T";
    QTest::newRow("date Down") << 2 << 7 << down << 3 << 7 << "T";
    QTest::newRow("date Down on line 25") << 25 << 7 << down << 25 << 7 << "TDate";
    QTest::newRow("date Left") << 2 << 7 << left << 2 << 6 << "T";
    // the combo editors: a key that leaves one gives the grid the keyboard
    QTest::newRow("code Right") << 2 << 1 << right << 2 << 2 << "T";
    QTest::newRow("code Down") << 2 << 1 << down << 3 << 1 << "T";
    QTest::newRow("code Down on line 25") << 25 << 1 << down << 25 << 1 << "HesKod";
    // The class code is the leftmost column with an editor, so Left has nowhere to go and the box
    // keeps the focus.
    QTest::newRow("code Left") << 2 << 1 << left << 2 << 1 << "HesKod";
    QTest::newRow("name Enter") << 2 << 2 << enter << 2 << 3 << "T";
    QTest::newRow("name Left") << 2 << 2 << left << 2 << 1 << "T";
    QTest::newRow("unit Enter") << 2 << 8 << enter << 2 << 9 << "T";
    QTest::newRow("unit Left") << 2 << 8 << left << 2 << 7 << "T";
    QTest::newRow("unit Left on line 25") << 25 << 8 << left << 25 << 8 << "UniteAd";
    // Enter and Right on the kind end the editing but do not go on to the next column, unlike the
    // unit, where Enter moves from 8 to 9.
    QTest::newRow("kind Enter") << 2 << 9 << enter << 2 << 9 << "T";
    QTest::newRow("kind Right") << 2 << 9 << right << 2 << 9 << "T";
    QTest::newRow("kind Left") << 2 << 9 << left << 2 << 8 << "T";
    QTest::newRow("kind Down") << 2 << 9 << down << 3 << 9 << "T";
}

// Keys in the cell editors: where the current cell goes and who has the focus.
void FisKTest::editorKeys()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, key);
    QFETCH(int, toRow);
    QFETCH(int, toCol);
    QFETCH(QString, focused);
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    g->setCurrent(row, col);
    // comboEditor() gives null for columns without a combo box. The date column has its picker,
    // and the remaining ones share the text editor. The focus is set by hand because keys go to
    // whatever control has it.
    if (QComboBox *combo = g->comboEditor(col))
        combo->setFocus();
    else if (col == Col::BelgeTarih)
        g->dateEditor()->setFocus();
    else
        g->textEditor()->setFocus();
    this->key(key);
    QCOMPARE(g->row(), toRow);
    QCOMPARE(g->col(), toCol);
    QCOMPARE(m_w->focusWidget()->objectName(), focused);
}

// A key typed on a date cell puts today's date in; Space empties a dated cell;
// a date picked in the picker stands in the cell.
void FisKTest::dateCellKeys()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    g->setCurrent(2, Col::BelgeTarih);
    QCOMPARE(g->text(2, Col::BelgeTarih), QString());  // becoming current leaves it empty
    g->focusGrid();
    // A digit goes into the date itself, beginning with the day.
    type("5");
    QCOMPARE(m_w->focusWidget()->objectName(), QString("TDate"));
    QCOMPARE(g->text(2, Col::BelgeTarih), QDate::currentDate().toString("05.MM.yyyy"));
    // After a digit the picker holds the keyboard, so the grid needs it back before Space can
    // empty the cell.
    g->focusGrid();
    type(" ");
    QCOMPARE(g->text(2, Col::BelgeTarih), QString());
    type("x");  // another character still puts today's date in
    QCOMPARE(g->text(2, Col::BelgeTarih), today);
    type(" ");
    // Enter on an empty date cell also fills in today's date, and it stays in the column instead
    // of moving on.
    key(Qt::Key_Return);
    QCOMPARE(g->text(2, Col::BelgeTarih), today);
    QCOMPARE(g->col(), int(Col::BelgeTarih));
    g->dateEditor()->setFocus();
    // The picker's date reaches the cell as dd.MM.yyyy, and Enter hands the focus back to the
    // grid.
    g->dateEditor()->setDate(QDate(2024, 3, 15));
    key(Qt::Key_Return);
    QCOMPARE(g->text(2, Col::BelgeTarih), QString("15.03.2024"));
    QCOMPARE(m_w->focusWidget()->objectName(), QString("T"));
}

void FisKTest::impossibleDateRefused_data()
{
    QTest::addColumn<QString>("editor");
    QTest::newRow("grid date after a click") << "TDate";
    QTest::newRow("voucher date") << "Tarih";
}

// "30.02.2026" is neither 28.02 nor 03.02: a message, and the old date when the box is left.
void FisKTest::impossibleDateRefused()
{
    QFETCH(QString, editor);
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    QDateEdit *date = child<QDateEdit>(editor.toLatin1().constData());
    const QDate before(2026, 1, 15);
    // The two editors are reached differently: the grid's picker by a click on its cell, the
    // voucher date by setting the focus. In both cases the old date is 15.01.2026.
    if (editor == "TDate") {
        g->setText(2, Col::BelgeTarih, "15.01.2026");
        g->setCurrent(2, Col::BelgeTarih);
        QTableWidget *t = g->table();
        const QRect cell = t->visualRect(t->model()->index(1, Col::BelgeTarih));
        QWidget *target = t->viewport()->childAt(cell.center());
        QTest::mouseClick(target ? target : t->viewport(), Qt::LeftButton, {},
                          (target ? target->mapFrom(t->viewport(), cell.center()) : cell.center()));
        QCOMPARE(g->col(), int(Col::BelgeTarih));
    } else {
        date->setDate(before);
        date->setFocus();
    }
    QCOMPARE(m_w->focusWidget(), static_cast<QWidget *>(date));
    // The digits are typed without separators and have to start in the day section, wherever the
    // click or the focus put the cursor.
    date->setSelectedSection(QDateTimeEdit::DaySection);
    Dialogs::clearTold();
    QTest::keyClicks(date, "30022026");
    // The test waits because the message may come after the last key has been handled. Exactly one
    // is expected, not one for each section.
    QTRY_COMPARE(Dialogs::told().size(), 1);
    QVERIFY2(Dialogs::lastTold().contains("\"30.02.2026\" geçerli bir tarih değil"), qPrintable(Dialogs::lastTold()));
    QCOMPARE(m_w->focusWidget(), static_cast<QWidget *>(date));
    // The box holds what it held before, neither 28.02 nor 03.02.
    QCOMPARE(date->date(), before);
    if (editor == "TDate")
        QCOMPARE(g->text(2, Col::BelgeTarih), QString("15.01.2026"));
    // A real date goes in.
    QTest::keyClicks(date, "28022026");
    QCOMPARE(date->date(), QDate(2026, 2, 28));
    QCOMPARE(Dialogs::told().size(), 1);
}

// Whatever editor stands over the current cell, a click on any other cell of
// the row or of the row below reaches that cell.
void FisKTest::clickLandsInClickedCell()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    QTableWidget *t = g->table();
    // Combines each column that can be current with the cells of its own line and the line below,
    // leaving out the current cell itself, where an editor is supposed to stand.
    for (int current = Col::HesapKod; current <= Col::KDV; ++current) {
        for (int row = 1; row <= 2; ++row) {
            for (int col = Col::HesapKod; col <= Col::KDV; ++col) {
                if (row == 1 && col == current)
                    continue;
                g->setCurrent(1, current);
                g->focusEditor();
                const QRect cell = t->visualRect(t->model()->index(row - 1, col));
                QWidget *over = t->viewport()->childAt(cell.center());
                // An editor reaching over a neighbouring cell would catch the click, so this is
                // checked before clicking and names the editor and both cells in the failure text.
                QVERIFY2(!over || !over->isVisible(),
                         qPrintable(QString("editor %1 of column %2 covers line %3, column %4")
                                        .arg(over ? over->objectName() : QString())
                                        .arg(current).arg(row).arg(col)));
                QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
                QCOMPARE(g->row(), row);
                QCOMPARE(g->col(), col);
            }
        }
    }
    // The reported case: a quantity clicked into line 2 after the kind of line 1.
    g->setCurrent(1, Col::IslemTur);
    const QRect cell = t->visualRect(t->model()->index(1, Col::Cikan));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell.center());
    type("7");
    QCOMPARE(g->text(2, Col::Cikan), QString("7"));
    QCOMPARE(g->text(1, Col::IslemTur), QString());
}

// After the class code and Enter the grid has the keyboard on the class name:
// a letter typed next goes into the name box, the first letter of its text.
void FisKTest::enterFromClassCodeKeepsNextLetter()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    g->setCurrent(1, Col::HesapKod);
    QComboBox *code = g->comboEditor(Col::HesapKod);
    code->setFocus();
    // The text is put in without typing, as if the user had just finished it.
    code->setEditText("999 99 99 999");  // no such class: nothing is looked up
    key(Qt::Key_Return);
    QCOMPARE(g->col(), int(Col::SinifAdi));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g->table()));
    type("masa");
    // The name box keeps lower-case letters as typed, in contrast to the description column.
    QCOMPARE(g->comboEditor(Col::SinifAdi)->currentText(), QString("masa"));
    // Typed on the grid itself, the first letter is not lost either.
    g->setCurrent(2, Col::SinifAdi);
    g->focusGrid();
    type("dolap");
    QCOMPARE(g->comboEditor(Col::SinifAdi)->currentText(), QString("dolap"));
}

void FisKTest::typingUpperCasesTurkish()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    g->setCurrent(1, Col::Ozellik);
    g->focusGrid();
    type("ab");
    // The first letter was typed on the grid; it opens the text editor, which receives the letters
    // that follow.
    QCOMPARE(m_w->focusWidget()->objectName(), QString("TE1"));
    key(Qt::Key_Return);
    QCOMPARE(g->text(1, Col::Ozellik), QString("AB"));
    // Enter in the editor goes to the neighbouring column, the unit of measure, and leaves the
    // keyboard with the grid.
    QCOMPARE(g->col(), Col::Birimi);
    QCOMPARE(m_w->focusWidget()->objectName(), QString("T"));

    g->setCurrent(2, Col::Ozellik);
    g->focusGrid();
    type("istanbul ıspanak");
    QCOMPARE(g->text(2, Col::Ozellik), QString("İSTANBUL ISPANAK"));
    // A character typed on a filled cell goes before its text.
    key(Qt::Key_Return);
    // The unit cell is filled with ADET on becoming current, so the typed k goes before that text.
    // The editor still shows it as typed, while the cell already holds upper case.
    g->setCurrent(3, Col::Birimi);
    g->focusGrid();
    type("k");
    QCOMPARE(g->textEditor()->text(), QString("kADET"));
    QCOMPARE(g->text(3, Col::Birimi), QString("KADET"));
}

void FisKTest::placingEditorUpperCasesCell_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("description") << int(Col::Ozellik) << "çalışma masası" << "ÇALIŞMA MASASI";
    // the class name is shown as the class table spells it
    QTest::newRow("class name") << int(Col::SinifAdi) << "İnce Kağıt" << "İnce Kağıt";
    QTest::newRow("unit") << int(Col::Unite) << "kütüphane" << "KÜTÜPHANE";
    QTest::newRow("kind") << int(Col::IslemTur) << "tüketim" << "TÜKETİM";
}

// Moving onto a cell that holds lower-case letters turns its text into upper
// case, whichever editor serves the column; a looked-up class name keeps its letters.
void FisKTest::placingEditorUpperCasesCell()
{
    QFETCH(int, col);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    g->setText(3, col, stored);
    g->setCurrent(3, col);
    QCOMPARE(g->text(3, col), shown);
}

void FisKTest::unitDefaultsToAdet()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    QCOMPARE(g->text(4, Col::Birimi), QString());
    // The default is written by moving onto an empty unit cell, not when the voucher is opened,
    // and it does not replace a unit that is there already, such as KG.
    g->setCurrent(4, Col::Birimi);
    QCOMPARE(g->text(4, Col::Birimi), QString("ADET"));
    g->setText(5, Col::Birimi, "KG");
    g->setCurrent(5, Col::Birimi);
    QCOMPARE(g->text(5, Col::Birimi), QString("KG"));
}

void FisKTest::scrollingTrimsCurrentCell()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    g->setText(2, Col::Ozellik, "  MASA  ");
    g->setCurrent(2, Col::Ozellik);
    QScrollBar *bar = g->table()->verticalScrollBar();
    // Without a scroll range the bar would hold its value and nothing would scroll, so the
    // trimming would go untested.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->value() + 1);
    QCOMPARE(g->text(2, Col::Ozellik), QString("MASA"));
}

void FisKTest::escRestoresOldValueAndAdetStays()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    g->setCurrent(1, Col::Birimi);
    g->focusGrid();
    type("x");
    QCOMPARE(g->text(1, Col::Birimi), QString("XADET"));
    key(Qt::Key_Escape);
    // Esc goes back to what the cell held when editing began. That is the default ADET and not the
    // empty cell from before it became current.
    QCOMPARE(g->text(1, Col::Birimi), QString("ADET"));
    QCOMPARE(m_w->focusWidget()->objectName(), QString("T"));
    // A second Esc from the grid goes to the number box, a third closes the window.
    key(Qt::Key_Escape);
    QCOMPARE(m_w->focusWidget()->objectName(), QString("FisNo"));
    // Closing may delete the window, so it is watched through a QPointer and m_w is cleared
    // afterwards. It closes without a prepared answer, which means the default ADET does not count
    // as unsaved work.
    QPointer<FIS_K> w = m_w;
    key(Qt::Key_Escape);
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    m_w = nullptr;
}

void FisKTest::rowDeleteKeepsNamesWithTheirRows()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    for (int r = 1; r <= 3; ++r) {
        g->setText(r, Col::HesapKod, QString("253 01 01 00%1").arg(r));
        g->setText(r, Col::Unite, QString::number(4 + r));
        g->info(r).unitName = QString("birim %1").arg(r);
        g->info(r).kindLabel = QString("tür %1").arg(r);
    }
    g->setText(25, Col::Ozellik, "SON");
    g->setCurrent(2, Col::Ozellik);
    g->focusGrid();
    key(Qt::Key_F6);
    // The grid keeps its 25 lines: those below the deleted one move up, so SON goes from 25 to 24,
    // and an empty line is added at the end.
    QCOMPARE(g->rowCount(), 25);
    QCOMPARE(g->text(2, Col::HesapKod), QString("253 01 01 003"));
    QCOMPARE(g->info(2).unitName, QString("birim 3"));
    QCOMPARE(g->info(2).kindLabel, QString("tür 3"));
    QCOMPARE(g->text(24, Col::Ozellik), QString("SON"));
    QCOMPARE(g->text(25, Col::Ozellik), QString());
    QCOMPARE(child<QLabel>("Label19")->text(), QString("tür 3"));
    // F8 in the text editor opens the class window and deletes nothing.
    g->setCurrent(1, Col::Ozellik);
    g->textEditor()->setFocus();
    key(Qt::Key_F8);
    QCOMPARE(g->text(1, Col::HesapKod), QString("253 01 01 001"));
}

void FisKTest::insertCopiesDownButNotOnRow25()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    g->setText(1, Col::KDV, "8");
    g->setCurrent(1, Col::HesapKod);
    g->focusGrid();
    key(Qt::Key_Insert);  // empty class code: only the VAT rate goes down
    QCOMPARE(g->text(2, Col::KDV), QString("8"));
    QCOMPARE(g->row(), 1);
    g->setText(1, Col::Ozellik, "MASA");
    g->setCurrent(1, Col::Ozellik);
    g->focusGrid();
    key(Qt::Key_Insert);
    QCOMPARE(g->text(2, Col::Ozellik), QString("MASA"));
    QCOMPARE(g->row(), 2);
    g->setText(25, Col::Ozellik, "SON");
    g->setCurrent(25, Col::Ozellik);
    g->focusGrid();
    // There is no line below 25 to copy into, so neither the position nor the text may change.
    key(Qt::Key_Insert);
    QCOMPARE(g->row(), 25);
    QCOMPARE(g->text(25, Col::Ozellik), QString("SON"));
}

void FisKTest::saveAndReload()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    child<QLineEdit>("FisNo")->setText("3");
    child<QComboBox>("TeslimAlan")->setEditText("AYŞE KAYA");
    g->setText(1, Col::HesapKod, "253 01 01 001");
    g->setText(1, Col::Ozellik, "MASA");
    g->setText(1, Col::Miktar, "2");
    g->setText(1, Col::BirimFiyat, "12,50");
    g->setText(1, Col::Unite, "5");
    g->setText(2, Col::Ozellik, "KODSUZ");  // no class code: not stored
    g->setText(3, Col::HesapKod, "150 01 04 001");
    g->setText(3, Col::Miktar, "1");
    g->setCurrent(1, Col::Ozellik);
    g->focusGrid();
    // The line without a class code is named before it is dropped; "Hayır" saves nothing.
    Dialogs::clearTold();
    // No answer is prepared, so the question counts as answered No: the status box stays hidden
    // and the table empty.
    key(Qt::Key_F1);
    QVERIFY2(Dialogs::lastTold().startsWith("2. satırda 3.Detay Kod yok"), qPrintable(Dialogs::lastTold()));
    QVERIFY(!child<QLabel>("Picture3")->isVisible());
    QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT count(*) FROM FIS").toInt(), 0);
    Dialogs::answerNext(Dialogs::Yes);
    key(Qt::Key_F1);
    QCOMPARE(child<QLabel>("Picture3")->text().trimmed(), QString("Kayıt Yapıldı .."));
    // The empty document date of a stored line is filled with the first day of the working year.
    QCOMPARE(g->text(1, Col::BelgeTarih), QString("01.01.%1").arg(m_year));
    // Two of the three lines are stored; the one without a code is dropped after the Yes.
    QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT count(*) FROM FIS WHERE FisNo = 3").toInt(), 2);

    // F3 starts a new voucher; the number box and Enter bring the saved one back.
    key(Qt::Key_F3);
    // The stored 3 is now the highest receipt number, so the proposal is 3 + 1.
    QCOMPARE(child<QLineEdit>("FisNo")->text(), QString("4"));
    QCOMPARE(g->text(1, Col::Ozellik), QString());
    child<QLineEdit>("FisNo")->setText("3");
    child<QLineEdit>("FisNo")->setFocus();
    key(Qt::Key_Return);
    QCOMPARE(child<QComboBox>("TeslimAlan")->currentText(), QString("AYŞE KAYA"));
    QCOMPARE(g->text(1, Col::Ozellik), QString("MASA"));
    QCOMPARE(g->text(2, Col::HesapKod), QString("150 01 04 001"));
    QCOMPARE(g->text(2, Col::Sira), QString("3"));
    QCOMPARE(child<QLineEdit>("UniteAd2")->text(), QString("Kütüphane"));
    QCOMPARE(child<QLineEdit>("Text2")->text(), QString("3"));
    // The total is 2 * 12,50 = 25, since the other stored line has no price. The quantity above is
    // 2 + 1 = 3.
    QCOMPARE(child<QLineEdit>("Text3")->text(), QString("25"));
    QCOMPARE(m_w->focusWidget()->objectName(), QString("Tarih"));

    // F1 with an empty number box does nothing.
    child<QLineEdit>("FisNo")->clear();
    Dialogs::clearTold();
    g->focusGrid();
    key(Qt::Key_F1);
    QVERIFY(Dialogs::told().isEmpty());
}

void FisKTest::saveOutsideWorkingYearIsRefused()
{
    open(receipt());
    child<QLineEdit>("FisNo")->setText("1");
    // The date is one year before the working year. The check comes before the write, so the
    // header table stays empty too.
    child<QDateEdit>("Tarih")->setDate(QDate(m_year - 1, 6, 1));
    m_w->grid()->setText(1, Col::HesapKod, "253 01 01 001");
    m_w->Kaydet();
    QVERIFY(Dialogs::lastTold().contains("çalışma yılını kontrol"));
    QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT count(*) FROM FIS_B").toInt(), 0);
}

void FisKTest::saveAsksWhenMonthDiffers()
{
    open(receipt());
    child<QLineEdit>("FisNo")->setText("6");
    // The remainder keeps the result between 1 and 12 and different from the current month: 6
    // becomes 7, and 12 becomes 0 + 1 = 1.
    child<QLineEdit>("CalisAy")->setText(QString::number(QDate::currentDate().month() % 12 + 1));
    m_w->grid()->setText(1, Col::HesapKod, "253 01 01 001");
    Dialogs::answerNext(Dialogs::No);
    m_w->Kaydet();
    // The question's second sentence stands on a line of its own.
    QCOMPARE(Dialogs::lastTold(),
             QString(" Bilgisayar Tarihi, Çalışılan Aydan Farklı. Kayda Devam edilecek mi ?. \n"
                     " (Çalışma Ay 'ını Genel, Sabit Bilgiler 'den Değiştiriniz.)"));
    // Answered "Hayır": nothing is saved and the status box no longer says to wait.
    QVERIFY(!child<QLabel>("Picture3")->isVisible());
    QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT count(*) FROM FIS_B").toInt(), 0);
    // The same voucher is saved again without retyping, so the refused attempt must have left the
    // window as it was.
    Dialogs::answerNext(Dialogs::Yes);
    m_w->Kaydet();
    QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT count(*) FROM FIS").toInt(), 1);
}

void FisKTest::deleteNamesWriteOffReports()
{
    open(receipt());
    child<QLineEdit>("FisNo")->setText("2");
    m_w->grid()->setText(1, Col::HesapKod, "253 01 01 001");
    m_w->Kaydet();
    // The write-off mark is written straight into the table. The report is then named by its
    // number and the year of its date, here 4 and the working year.
    Sql::exec(Database::connection(DbFile::Envarta),
              "UPDATE FIS SET FCinss = 'D', KabulSayi = '4', KabulTarih = ? WHERE FisNo = 2",
              {QString("%1-05-05").arg(m_year)});
    Dialogs::answerNext(Dialogs::No);
    m_w->Sil();
    QVERIFY(Dialogs::lastTold().contains(QString("4/%1").arg(m_year)));
    // After the No the line is still stored; the same call with a Yes removes it.
    QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT count(*) FROM FIS").toInt(), 1);
    Dialogs::answerNext(Dialogs::Yes);
    m_w->Sil();
    QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT count(*) FROM FIS").toInt(), 0);
    QVERIFY(child<QLabel>("Picture3")->text().contains("Fiş Silindi"));
    // The number is typed in again because this part is about a number that is no longer stored,
    // for which the window has to say so.
    child<QLineEdit>("FisNo")->setText("2");
    Dialogs::answerNext(Dialogs::Yes);
    m_w->Sil();
    QVERIFY(Dialogs::lastTold().contains("bulunamadı"));
}

// The question depends on where the voucher on screen came from. One typed in new under a stored
// number asks before replacing it, one just saved does not, and a loaded one asks when a
// written-off line would be lost.
void FisKTest::replacingStoredVoucherAsks()
{
    QSqlDatabase envarta = Database::connection(DbFile::Envarta);
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    child<QLineEdit>("FisNo")->setText("3");
    g->setText(1, Col::HesapKod, "253 01 01 001");
    g->setText(1, Col::Ozellik, "MASA");
    g->setText(2, Col::HesapKod, "253 01 01 002");
    g->setText(2, Col::Ozellik, "DOLAP");
    m_w->Kaydet();
    Sql::exec(envarta, "UPDATE FIS SET FCinss = 'D', KabulSayi = '7', KabulTarih = ? WHERE FisNo = 3 AND Satir = 2",
              {QString("%1-05-05").arg(m_year)});

    // A new voucher typed under the stored one's number: asked first, "Hayır" by default.
    g->focusGrid();
    // F3 makes the window forget the stored voucher, so setting 3 again counts as a new voucher
    // meeting an existing number.
    key(Qt::Key_F3);
    child<QLineEdit>("FisNo")->setText("3");
    g->setText(1, Col::HesapKod, "150 01 04 001");
    g->setText(1, Col::Ozellik, "KAĞIT");
    Dialogs::clearTold();
    m_w->Kaydet();
    QCOMPARE(Dialogs::told().size(), 1);
    QVERIFY(Dialogs::lastTold().contains("3 numaralı fiş"));
    QVERIFY2(Dialogs::lastTold().contains(QString("Kayıttan Düşme Tutanağı: 7/%1").arg(m_year)),
             qPrintable(Dialogs::lastTold()));
    // Nothing was prepared as an answer, so both stored lines and the old text MASA must still be
    // there.
    QCOMPARE(Sql::scalar(envarta, "SELECT count(*) FROM FIS WHERE FisNo = 3").toInt(), 2);
    QCOMPARE(Sql::scalar(envarta, "SELECT Ozellik FROM FIS WHERE FisNo = 3 AND Satir = 1").toString(), QString("MASA"));
    Dialogs::answerNext(Dialogs::Yes);
    m_w->Kaydet();
    QCOMPARE(Sql::scalar(envarta, "SELECT group_concat(Ozellik) FROM FIS WHERE FisNo = 3").toString(), QString("KAĞIT"));

    // The voucher now shown is saved again without a question.
    Dialogs::clearTold();
    g->setText(1, Col::Ozellik, "KAĞIT A4");
    m_w->Kaydet();
    QVERIFY(Dialogs::told().isEmpty());

    // A loaded voucher whose written-off line was deleted names the report before the save.
    Sql::exec(envarta, "UPDATE FIS SET FCinss = 'D', KabulSayi = '8', KabulTarih = ? WHERE FisNo = 3",
              {QString("%1-06-06").arg(m_year)});
    child<QLineEdit>("FisNo")->setFocus();
    // Enter in the number box loads the voucher again, so the window learns of the write-off just
    // put into the table.
    key(Qt::Key_Return);
    g->setCurrent(1, Col::Ozellik);
    g->deleteRow();
    Dialogs::clearTold();
    m_w->Kaydet();
    QVERIFY2(Dialogs::lastTold().contains(QString("Kayıttan Düşme Tutanağı: 8/%1").arg(m_year)),
             qPrintable(Dialogs::lastTold()));
    // Again no answer is given, so the stored line remains although it is gone from the screen.
    QCOMPARE(Sql::scalar(envarta, "SELECT count(*) FROM FIS WHERE FisNo = 3").toInt(), 1);
}

// Each key has its own message. F1 and F5 also change the status box, while loading leaves it
// hidden, which the empty status stands for.
void FisKTest::failedReadKeepsTheVoucher_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("status");
    QTest::newRow("F1 saves") << int(Qt::Key_F1) << "T" << "Kayıtlı fiş okunamadı; fiş kaydedilmedi." << "Kayıt Yapılamadı ..";
    QTest::newRow("F5 deletes") << int(Qt::Key_F5) << "T" << "Fiş okunamadı; fiş silinmedi." << "Fiş Silinmedi ..";
    QTest::newRow("Enter loads") << int(Qt::Key_Return) << "FisNo" << "Fiş okunamadı." << "";
}

// The voucher file cannot be read: the key says so, the voucher stays on
// screen and nothing is written.
void FisKTest::failedReadKeepsTheVoucher()
{
    QFETCH(int, key);
    QFETCH(QString, control);
    QFETCH(QString, said);
    QFETCH(QString, status);
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    child<QLineEdit>("FisNo")->setText("2");
    g->setText(1, Col::HesapKod, "253 01 01 001");
    g->setText(1, Col::Ozellik, "MASA");
    m_w->Kaydet();
    // The successful save has shown the status box, so it is hidden by hand; otherwise the load
    // case could not tell that nothing new appeared.
    child<QLabel>("Picture3")->hide();
    damageTables(DbFile::Envarta, {"FIS_B", "FIS"});
    // The file is compared byte for byte with its state after the damage, which would reveal even
    // a partial write.
    const QByteArray before = dataFileBytes(DbFile::Envarta);
    if (control == "T")
        g->focusGrid();
    else
        child<QLineEdit>("FisNo")->setFocus();
    Dialogs::clearTold();
    Dialogs::answerNext(Dialogs::Yes);  // were a question asked, it would go ahead
    this->key(key);
    QCOMPARE(Dialogs::told().size(), 1);
    QVERIFY2(Dialogs::lastTold().startsWith(said), qPrintable(Dialogs::lastTold()));
    QCOMPARE(child<QLineEdit>("FisNo")->text(), QString("2"));
    QCOMPARE(g->text(1, Col::Ozellik), QString("MASA"));
    if (status.isEmpty())
        QVERIFY(!child<QLabel>("Picture3")->isVisible());
    else
        QCOMPARE(child<QLabel>("Picture3")->text().trimmed(), status);
    QCOMPARE(dataFileBytes(DbFile::Envarta), before);
}

void FisKTest::notANumberRefusesSave_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("said");
    QTest::newRow("a word for a quantity") << "İKİ" << "1.250,75" << "1. satır, Miktarı: \"İKİ\" bir sayı değil";
    // The value reads as a number in many formats, but the exponent form is refused in a price.
    QTest::newRow("an exponent for a price") << "2" << "1E+23" << "1. satır, BirimFiyat: \"1E+23\" bir sayı değil";
    QTest::newRow("a price beyond the largest")
        << "2" << "99999999999999999999999" << "1. satır, BirimFiyat: \"99999999999999999999999\" çok büyük";
    QTest::newRow("a quantity of 16 digits")
        << "1234567890,123456" << "1.250,75" << "1. satır, Miktarı: \"1234567890,123456\" 15 haneden uzun";
}

void FisKTest::notANumberRefusesSave()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, said);
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    child<QLineEdit>("FisNo")->setText("9");
    g->setText(1, Col::HesapKod, "253 01 01 001");
    g->setText(1, Col::Miktar, quantity);
    g->setText(1, Col::BirimFiyat, price);
    Dialogs::clearTold();
    m_w->Kaydet();
    QVERIFY2(Dialogs::lastTold().contains(said), qPrintable(Dialogs::lastTold()));
    QVERIFY(child<QLabel>("Picture3")->text().contains("Kayıt Yapılamadı"));
    QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT count(*) FROM FIS_B").toInt(), 0);
    // The refused save leaves the voucher open, so correcting the two cells is enough. The price
    // 1.250,75 is stored as the number 1250.75, with the point read as grouping.
    g->setText(1, Col::Miktar, "2");
    g->setText(1, Col::BirimFiyat, "1.250,75");
    m_w->Kaydet();
    QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT BirimFiyat FROM FIS").toDouble(), 1250.75);
    // The empty rate was counted 18 and is kept as 18.
    QCOMPARE(g->text(1, Col::KDV), QString("18"));
    QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT KDV FROM FIS").toDouble(), 18.0);
}

void FisKTest::totalsFollowEveryEdit()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    QLineEdit *quantity = child<QLineEdit>("Text2");
    QLineEdit *amount = child<QLineEdit>("Text3");
    // Typed into the editor: the boxes follow each key.
    g->setCurrent(1, Col::Miktar);
    g->focusGrid();
    type("3");
    QCOMPARE(quantity->text(), QString("3"));
    g->setCurrent(1, Col::BirimFiyat);
    g->focusGrid();
    type("1.250,75");
    // 3 * 1250,75 = 3752,25, shown without grouping points. It has to be right while the editor is
    // still open.
    QCOMPARE(amount->text(), QString("3752,25"));
    // Written by the program (a pick from a list) while another column is current.
    g->setCurrent(2, Col::Ozellik);
    // These cells are not current when they are set, so the totals cannot rely on the editor
    // reporting a change. The amount becomes 3752,25 + 10 * 3261,35 = 36365,75.
    g->setText(2, Col::Miktar, "10");
    g->setText(2, Col::BirimFiyat, "3.261,35");
    QCOMPARE(quantity->text(), QString("13"));
    QCOMPARE(amount->text(), QString("36365,75"));
    // Copy down and row delete.
    g->setCurrent(2, Col::Miktar);
    key(Qt::Key_Insert);
    QCOMPARE(quantity->text(), QString("23"));
    g->setCurrent(1, Col::Ozellik);
    g->focusGrid();
    key(Qt::Key_F6);
    QCOMPARE(quantity->text(), QString("20"));
    QCOMPARE(amount->text(), QString("32613,5"));
}

void FisKTest::unsavedWorkAsks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("change");
    // Two kinds of change and three ways out make six cases; the date case shows that a header
    // field counts as unsaved work as well as a line.
    for (const char *change : {"line", "date"}) {
        QTest::newRow(qPrintable(QString("Esc twice, %1").arg(change))) << "esc" << change;
        QTest::newRow(qPrintable(QString("Esc_Çıkış, %1").arg(change))) << "button" << change;
        QTest::newRow(qPrintable(QString("main window Çıkış, %1").arg(change))) << "exit" << change;
    }
}

void FisKTest::unsavedWorkAsks()
{
    QFETCH(QString, how);
    QFETCH(QString, change);
    open(receipt());
    QPointer<FIS_K> w = m_w;
    // Leaves the window in the chosen way. It reads m_w at each call, so after the second open()
    // it acts on the new window, and the events are processed so that closing has finished before
    // the checks.
    auto leave = [&] {
        if (how == "esc") {
            m_w->grid()->focusGrid();
            key(Qt::Key_Escape);
            key(Qt::Key_Escape);
        } else if (how == "button") {
            child<QPushButton>("cd8")->click();
        } else {
            WindowRegistry::closeAllAsking();
        }
        QApplication::processEvents();
    };
    // Nothing typed: no question.
    Dialogs::clearTold();
    leave();
    QVERIFY(Dialogs::told().isEmpty());
    QVERIFY(!w || !w->isVisible());
    open(receipt());
    w = m_w;
    QDateEdit *date = child<QDateEdit>("Tarih");
    // Three days back makes the typed date differ from the one the box starts with, so there is a
    // change to lose.
    const QDate typed = date->date().addDays(-3);
    if (change == "line") {
        m_w->grid()->setText(1, Col::Ozellik, "MASA");
    } else {
        // Only the voucher date, typed into its box.
        date->setFocus();
        type(typed.toString("dd.MM.yyyy"));
    }
    leave();
    QCOMPARE(Dialogs::told().size(), 1);
    QVERIFY(Dialogs::lastTold().contains("kaydedilmemiş"));
    // The unanswered question counts as No: the window must stay open and keep what was typed.
    QVERIFY(w && w->isVisible());
    if (change == "line")
        QCOMPARE(m_w->grid()->text(1, Col::Ozellik), QString("MASA"));
    else
        QCOMPARE(date->date(), typed);
    // The change is still unsaved, so the same way out asks again, and the Yes now lets the window
    // close.
    Dialogs::answerNext(Dialogs::Yes);
    leave();
    QVERIFY(!w || !w->isVisible());
    m_w = nullptr;
}

void FisKTest::numberStepping()
{
    open(receipt());
    QLineEdit *no = child<QLineEdit>("FisNo");
    no->setText("1");
    no->setFocus();
    key(Qt::Key_PageUp);
    // Page Up lowers the number but stops at 1.
    QCOMPARE(no->text(), QString("1"));
    key(Qt::Key_PageDown);
    QCOMPARE(no->text(), QString("2"));
    key(Qt::Key_Home);
    QCOMPARE(no->text(), QString("1"));
    // The button named Up raises the number, as Page Down does, while Page Up lowers it.
    child<QToolButton>("BTUp")->click();
    QCOMPARE(no->text(), QString("2"));
    no->setText("abc");
    child<QToolButton>("BTUp")->click();
    // Text that is not a number is left as it is, with nothing to count from.
    QCOMPARE(no->text(), QString("abc"));
}

void FisKTest::emptyNumberMessages()
{
    open(receipt());
    QLineEdit *no = child<QLineEdit>("FisNo");
    const QString message("Bir Fiş No girmek zorundasınız..");
    no->clear();
    no->setFocus();
    Dialogs::clearTold();
    key(Qt::Key_Return);
    // The whole list is compared, so a second message would fail too, and the focus has to stay in
    // the box for typing a number.
    QCOMPARE(Dialogs::told(), QStringList{message});
    QCOMPARE(m_w->focusWidget(), static_cast<QWidget *>(no));
    Dialogs::clearTold();
    child<QPushButton>("Command7")->click();
    QCOMPARE(Dialogs::told(), QStringList{message});
    // "0" is a number, only not a voucher: the button says nothing.
    no->setText("0");
    Dialogs::clearTold();
    child<QPushButton>("Command7")->click();
    QVERIFY(Dialogs::told().isEmpty());
}

void FisKTest::totalsAndAddVat()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    g->setText(1, Col::Miktar, "1");
    g->setText(1, Col::BirimFiyat, "100");
    g->setText(1, Col::KDV, "18");
    g->setCurrent(1, Col::BirimFiyat);
    // The button is offered while the unit price is the current column; it disappears again on the
    // description below.
    QVERIFY(child<QPushButton>("CmdKDVEkle")->isVisible());
    QCOMPARE(child<QLineEdit>("Text3")->text(), QString("100"));
    child<QPushButton>("CmdKDVEkle")->click();
    QLineEdit *oran = child<QLineEdit>("KDVOran");
    QVERIFY(oran->isVisible());
    QCOMPARE(oran->text(), QString("18"));
    QTest::keyClick(oran, Qt::Key_Return);
    // Enter adds the rate to the price: 100 * 1,18 = 118. The second round starts from the new
    // price, 118 * 1,18 = 139,24, because the rate is applied again and not remembered as
    // included.
    QCOMPARE(g->text(1, Col::BirimFiyat), QString("118"));
    QVERIFY(!oran->isVisible());
    child<QPushButton>("CmdKDVEkle")->click();
    QTest::keyClick(oran, Qt::Key_Return);
    QCOMPARE(g->text(1, Col::BirimFiyat), QString("139,24"));
    // Ctrl+F6 on another column opens nothing.
    g->setCurrent(1, Col::Ozellik);
    QVERIFY(!child<QPushButton>("CmdKDVEkle")->isVisible());
    g->focusGrid();
    key(Qt::Key_F6, Qt::ControlModifier);
    QVERIFY(!oran->isVisible());
    // The VAT total as F2 computes it.
    g->setText(2, Col::Miktar, "2");
    g->setText(2, Col::BirimFiyat, "10");
    m_w->KDVToplam();
    QCOMPARE(g->text(2, Col::KDV), QString("18"));
    QCOMPARE(child<QLineEdit>("KDVTOP")->text(), QString("28,6632"));
}

void FisKTest::vatEditorFromTextEditor()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    g->setText(1, Col::Miktar, "1");
    g->setText(1, Col::BirimFiyat, "100");
    g->setText(1, Col::KDV, "8");
    g->setCurrent(1, Col::BirimFiyat);
    g->textEditor()->setFocus();
    key(Qt::Key_F6, Qt::ControlModifier);
    QLineEdit *oran = child<QLineEdit>("KDVOran");
    // Opened from the text editor, the rate box takes the focus at once; opened from the grid
    // further down, it leaves the focus there.
    QCOMPARE(m_w->focusWidget(), static_cast<QWidget *>(oran));
    QVERIFY(child<QLineEdit>("lblMahsup")->isVisible());
    QVERIFY(child<QLabel>("Label10")->isVisible());
    // The box starts with the rate of the current line.
    QCOMPARE(oran->text(), QString("8"));
    // Esc cancels: nothing changes and the grid has the focus.
    key(Qt::Key_Escape);
    QVERIFY(!oran->isVisible());
    QVERIFY(!child<QLabel>("Label10")->isVisible());
    QCOMPARE(m_w->focusWidget()->objectName(), QString("T"));
    QCOMPARE(g->text(1, Col::BirimFiyat), QString("100"));
    QCOMPARE(g->row(), 1);
    QCOMPARE(g->col(), int(Col::BirimFiyat));
    // Ctrl+F6 on the grid opens the editor and leaves the focus where it is.
    key(Qt::Key_F6, Qt::ControlModifier);
    QVERIFY(oran->isVisible());
    QCOMPARE(m_w->focusWidget()->objectName(), QString("T"));
    // An emptied rate leaves the price and empties the rate cell.
    oran->setFocus();
    oran->clear();
    key(Qt::Key_Return);
    QCOMPARE(g->text(1, Col::BirimFiyat), QString("100"));
    QCOMPARE(g->text(1, Col::KDV), QString());
    QCOMPARE(m_w->focusWidget()->objectName(), QString("T"));
}

// The VAT button and the rate editor's hint come and go in places of their
// own: the totals and buttons stay put and nothing is covered.
void FisKTest::vatButtonAndHintMoveNothing()
{
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    QLineEdit *text2 = child<QLineEdit>("Text2");
    QPushButton *exitButton = child<QPushButton>("cd8");
    g->setCurrent(1, Col::Miktar);
    QApplication::processEvents();
    // The places are measured on a column where the VAT button is hidden. Processing events first
    // lets the layout settle, so a later difference comes from the button or the hint.
    const QRect totals = text2->geometry();
    const QRect exit = exitButton->geometry();
    g->setCurrent(1, Col::BirimFiyat);
    child<QPushButton>("CmdKDVEkle")->click();
    QApplication::processEvents();
    QLabel *hint = child<QLabel>("Label10");
    QVERIFY(hint->isVisible());
    QCOMPARE(text2->geometry(), totals);
    QCOMPARE(exitButton->geometry(), exit);
    // A control's own geometry is relative to its parent, so hint and buttons are both mapped to
    // the window before they are compared.
    const QRect hintPlace(hint->mapTo(m_w, QPoint(0, 0)), hint->size());
    for (QPushButton *b : m_w->findChildren<QPushButton *>())
        if (b->isVisible())
            QVERIFY2(!hintPlace.intersects(QRect(b->mapTo(m_w, QPoint(0, 0)), b->size())),
                     qPrintable(b->objectName()));
}

void FisKTest::snapshotCarriesHeaderAndRows()
{
    open(receipt());
    child<QLineEdit>("FisNo")->setText("12");
    m_w->grid()->setText(1, Col::HesapKod, "253 01 01 001");
    const VoucherSnapshot s = m_w->snapshot();
    QCOMPARE(s.kind, QString("G"));
    QCOMPARE(s.fields.value("FisNo"), QString("12"));
    QVERIFY(s.fields.contains("Text2") && s.fields.contains("KDVTOP") && s.fields.contains("TeslimAlan"));
    QCOMPARE(s.rows.size(), 25);
    QCOMPARE(s.rows[0][Col::HesapKod], QString("253 01 01 001"));
    QCOMPARE(s.columnHeaders.size(), Col::Count);
    // The window registers under its name and can be found as a VoucherPort. The cast gives both
    // sides the same pointer type, since the interface may lie at another address within the
    // object.
    QCOMPARE(WindowRegistry::findAs<VoucherPort>("FIS_K"), static_cast<VoucherPort *>(m_w));
}

void FisKTest::listLoadsVoucherOfItsYear()
{
    open(receipt());
    child<QLineEdit>("FisNo")->setText("5");
    m_w->grid()->setText(1, Col::HesapKod, "253 01 01 001");
    m_w->grid()->setText(1, Col::Ozellik, "BU YIL");
    m_w->Kaydet();
    // The working year and its box are moved to last year and the window is cleared, so the
    // voucher can only be found through the year passed to loadVoucher().
    RunState::instance().setWorkingYear(m_year - 1);
    child<QLineEdit>("CalisYil")->setText(QString::number(m_year - 1));
    m_w->Temizle();
    VoucherPort *port = WindowRegistry::findAs<VoucherPort>("FIS_K");
    QVERIFY(port->loadVoucher(5, "G", m_year));
    // Loading a voucher of another year switches the working year along with it.
    QCOMPARE(RunState::instance().workingYear(), m_year);
    QCOMPARE(port->cellText(1, Col::Ozellik), QString("BU YIL"));
    port->showMovementTotals("10", "4", "6");
    QCOMPARE(child<QLineEdit>("KalanTop1")->text(), QString("6"));
    QVERIFY(child<QLineEdit>("KalanTop1")->isVisible());
}

namespace {
// Stands in for a window the voucher window opens and keeps what it was handed.
class OpenedWindow : public QWidget, public ModeAware {
public:
    explicit OpenedWindow(const QString &name) : m_name(name) {}
    void setModeValues(const ModeValues &values) override { opened().insert(m_name, values); }
    // The map is static and belongs to no window, so a test can still read it after the window is
    // gone. A name opened twice keeps the later values.
    static QMap<QString, ModeValues> &opened()
    {
        static QMap<QString, ModeValues> map;
        return map;
    }

private:
    QString m_name;
};
} // namespace

void FisKTest::keysAndButtonsOpenWindows_data()
{
    QTest::addColumn<QString>("trigger");  // a key name or "button <object name>"
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("window");   // empty: nothing opens
    QTest::addColumn<QVariantMap>("values");
    const int none = Qt::NoModifier;
    QTest::newRow("F10 on the class code") << "F10" << none << int(Col::HesapKod) << "Malzeme_L"
                                           << QVariantMap{{"Hangi", "Fis_K"}, {"HesapKod", "150 01"}};
    QTest::newRow("F10 on the description") << "F10" << none << int(Col::Ozellik) << "Malzeme_L"
                                            << QVariantMap{{"Hangi", "Fis_K"}, {"Option3", true}, {"Ozellik", "MASA"}};
    QTest::newRow("F10 elsewhere") << "F10" << none << int(Col::Miktar) << "Malzeme_L" << QVariantMap{};
    QTest::newRow("Shift+F10") << "F10" << int(Qt::ShiftModifier) << int(Col::HesapKod) << "" << QVariantMap{};
    // The list button passes Fis where F10 passes Fis_K or, outside the code and description
    // columns, nothing at all.
    QTest::newRow("list button elsewhere") << "button cd3" << none << int(Col::Miktar) << "Malzeme_L"
                                           << QVariantMap{{"Hangi", "Fis"}};
    QTest::newRow("list button on the name") << "button cd3" << none << int(Col::SinifAdi) << "" << QVariantMap{};
    QTest::newRow("F8") << "F8" << none << int(Col::Ozellik) << "SinifTani" << QVariantMap{{"Hangi", "Fis_K"}};
    QTest::newRow("F7") << "F7" << none << int(Col::Ozellik) << "IstekYaz" << QVariantMap{{"Hangi", "G"}};
    QTest::newRow("F2") << "F2" << none << int(Col::Ozellik) << "FisYaz" << QVariantMap{{"KDVTut", "0"}};
    QTest::newRow("voucher list") << "button Command3" << none << int(Col::Ozellik) << "FIS_L"
                                  << QVariantMap{{"Hangi", "G"}, {"FCins1", "G"}};
    QTest::newRow("chart of accounts") << "button c6" << none << int(Col::Ozellik) << "HESAP_K" << QVariantMap{};
    QTest::newRow("assignment document") << "button Command1" << none << int(Col::Ozellik) << "ZimmetYaz"
                                         << QVariantMap{};
}

// What each key and button of the window opens, and with which values.
void FisKTest::keysAndButtonsOpenWindows()
{
    QFETCH(QString, trigger);
    QFETCH(int, mods);
    QFETCH(int, col);
    QFETCH(QString, window);
    QFETCH(QVariantMap, values);
    // The map outlives a data row, so it is emptied before the windows of this one are recorded.
    OpenedWindow::opened().clear();
    for (const char *name : {"Malzeme_L", "SinifTani", "IstekYaz", "FisYaz", "FIS_L", "HESAP_K", "ZimmetYaz"}) {
        const QString n = QString::fromLatin1(name);
        WindowRegistry::add(n, [n] { return new OpenedWindow(n); });
    }
    open(receipt());
    FisIzgarasi *g = m_w->grid();
    g->setText(1, Col::HesapKod, "253 01 01 001");
    g->setText(1, Col::Ozellik, "MASA");
    g->setCurrent(1, col);
    if (QComboBox *code = g->comboEditor(Col::HesapKod))
        code->setEditText("150 01");
    g->focusGrid();
    if (trigger.startsWith("button "))
        child<QPushButton>(qPrintable(trigger.mid(7)))->click();
    else
        key(QKeySequence::fromString(trigger)[0].key(), Qt::KeyboardModifiers(mods));
    if (window.isEmpty()) {
        QVERIFY(OpenedWindow::opened().isEmpty());
        return;
    }
    // Comparing the full list of names shows that the trigger opened this window and no other of
    // the seven.
    QCOMPARE(OpenedWindow::opened().keys(), QStringList{window});
    QCOMPARE(OpenedWindow::opened().value(window), values);
}

QTEST_MAIN(FisKTest)
#include "tst_fis_k.moc"
