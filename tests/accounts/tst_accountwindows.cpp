/*
 * Operates the account card and account list windows by keys, clicks and direct calls, then checks
 * the boxes, the data file, the messages told and the printed pages. Windows are opened by name
 * through the registry, which is why they are registered once before the first test. Message boxes
 * do not wait for a user: a test queues the answer with Dialogs::answerNext before the action that
 * asks, and reads the message afterwards with Dialogs::lastTold. Printing is caught either by a
 * test sink or by writing real PDFs and reading their text back. Each test has its own
 * TestDataFolder, so the first proposed code is 1 unless it stores cards itself.
 */
#include "TestSupport.h"
#include "WindowTest.h"

#include "accounts/AccountsWindows.h"
#include "accounts/CariHesap.h"
#include "accounts/CariHesap_L.h"
#include "accounts/CurrentAccountStore.h"
#include "ui/Dialogs.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTableView>
#include <QTableWidget>
#include <QRegularExpression>
#include <QtTest>

namespace {

using WindowTest::child;

// Types into a grid cell the way a user does, so that the window's own key and edit handling runs;
// setting the item's text would pass that by.
void typeCell(QTableWidget *t, int row, int col, const QString &text)
{
    t->setFocus();
    t->setCurrentCell(row, col);
    // The first key opens the cell's editor; the rest go to the editor.
    QTest::keyClicks(t, text.left(1));
    QWidget *editor = QApplication::focusWidget();
    // If the focus is still on the grid, the first key opened no editor and the rest of the text
    // is not sent. Otherwise Return closes the editor and commits the cell, which is what brings
    // the totals up to date.
    if (editor != t) {
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
}

QString text(QWidget *w, const char *name)
{
    return child<QLineEdit>(w, QString::fromLatin1(name))->text();
}

} // namespace

class AccountWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerAccountsWindows(); }
    // An editor handed to the grid after the grid has closed it is a fault of ours.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("called with an editor that does not belong"))); }
    void typeSaveReload();
    void badAmountIsRefusedAndNothingSaved();
    void amountsTheCardKeeps_data();
    void amountsTheCardKeeps();
    void storedAmountBeyondWhatIsKeptShowsAndIsRefused();
    void leavingWithUnsavedChangesAsks();
    void failedLoadKeepsTheShownCard();
    void newProposesNextCode();
    void proposalAndStepping_data();
    void proposalAndStepping();
    void listShowsBalancesAndPicksIntoCard();
    void statementPrintsTheGridAsShown();
    void printoutsThroughPdf();
};

void AccountWindowsTest::typeSaveReload()
{
    TestDataFolder folder;
    CariHesap *w = WindowTest::open<CariHesap>(QStringLiteral("CariHesap"));
    QVERIFY(w);
    // A newly opened card on an empty data file already proposes the first code.
    QCOMPARE(w->keyBox()->text(), QStringLiteral("1"));
    w->keyBox()->setFocus();
    // Return moves on from box to box: from the code to the name, and from there to the tax
    // number. Code 1 is not stored, so Return on it finds no card and must still move on.
    QTest::keyClick(w->keyBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->nameBox());
    w->nameBox()->setText(QStringLiteral("Ayşe Işık"));
    QTest::keyClick(w->nameBox(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("VergiKimlikNo"));

    QTableWidget *t3 = w->movements();
    typeCell(t3, 0, 1, QStringLiteral("x"));   // any key writes today's date
    QCOMPARE(t3->item(0, 1)->text(), QDate::currentDate().toString("dd.MM.yyyy"));
    typeCell(t3, 0, 3, QStringLiteral("fatura"));
    typeCell(t3, 0, 4, QStringLiteral("1.250,50"));
    QCOMPARE(text(w, "BorcTop"), QStringLiteral("1250,5"));       // totals follow the typing
    QCOMPARE(text(w, "BorcBakiye"), QStringLiteral("1250,5"));
    typeCell(t3, 1, 1, QStringLiteral("x"));
    typeCell(t3, 1, 5, QStringLiteral("250.5"));
    QCOMPARE(text(w, "AlacakTop"), QStringLiteral("250,5"));
    // 1250,5 debit less 250,5 credit leaves 1000 on the debit side. The credit was typed as
    // "250.5", with a lone point as the decimal mark.
    QCOMPARE(text(w, "BorcBakiye"), QStringLiteral("1000"));
    QCOMPARE(text(w, "AlacakBakiye"), QString());
    // The window numbers the rows itself; nothing was typed into column 0.
    QCOMPARE(t3->item(1, 0)->text(), QStringLiteral("2"));

    // F1 saves. Both signs are checked: the window no longer counts itself as changed, and the two
    // movements are in the data file.
    QTest::keyClick(w, Qt::Key_F1);
    QVERIFY(!w->hasUnsavedChanges());
    QCOMPARE(CurrentAccountStore::movements("1").size(), 2);

    // The red box says so and may stay, even over the boxes beside it: a click
    // meant for one of them reaches it all the same.
    auto *status = w->findChild<QLabel *>(QStringLiteral("Picture2"));
    QVERIFY(status && status->isVisible());
    for (const char *name : {"VergiDaire", "Aciklama"}) {
        auto *box = w->findChild<QLineEdit *>(QString::fromLatin1(name));
        QVERIFY2(box, name);
        // The label is laid over the box with 20 pixels to spare on each side and raised to the
        // top, so the middle of the box is certainly covered. The position has to be mapped into
        // the label's parent, because that is what setGeometry counts from.
        status->setGeometry(QRect(box->mapTo(status->parentWidget(), QPoint(0, 0)), box->size()).adjusted(-20, -20, 20, 20));
        status->raise();
        const QPoint middle = box->rect().center();
        // The click further down is addressed to the box directly, so this lookup is what shows
        // that the mouse passes through the label to the box beneath.
        QWidget *hit = w->childAt(box->mapTo(w, middle));
        QVERIFY2(hit == box, name);
        QTest::mouseClick(box, Qt::LeftButton, {}, middle);
        QCOMPARE(QApplication::focusWidget(), box);
    }

    w->close();
    // The window leaves the registry only once events have been handled, so the test waits for
    // that. Otherwise the next open could return the old window, with its values still on screen,
    // and the reload would prove nothing.
    QTRY_VERIFY(!WindowRegistry::find(QStringLiteral("CariHesap")));
    w = WindowTest::open<CariHesap>(QStringLiteral("CariHesap"));
    // Setting the code by program loads nothing yet; Getir() reads the card.
    w->keyBox()->setText("1");
    w->Getir();
    QCOMPARE(w->nameBox()->text(), QStringLiteral("Ayşe Işık"));
    QCOMPARE(w->movements()->item(0, 4)->text(), QStringLiteral("1250,5"));
    QCOMPARE(text(w, "BorcBakiye"), QStringLiteral("1000"));
    // After loading two movements the grid still has empty rows to type into.
    QVERIFY(w->movements()->rowCount() >= 99);
    // The account list beside the card reads the current accounts' file.
    QCOMPARE(w->grid()->model()->rowCount(), 1);
    QCOMPARE(w->grid()->model()->index(0, 1).data().toString(), QStringLiteral("Ayşe Işık"));
    QVERIFY(!Dialogs::lastTold().contains("Liste"));
}

void AccountWindowsTest::badAmountIsRefusedAndNothingSaved()
{
    TestDataFolder folder;
    CariHesap *w = WindowTest::open<CariHesap>(QStringLiteral("CariHesap"));
    w->nameBox()->setText("Deneme");
    QTableWidget *t3 = w->movements();
    typeCell(t3, 0, 1, QStringLiteral("x"));
    typeCell(t3, 0, 4, QStringLiteral("12abc"));
    // Clears what was told earlier, so that the text checked next can only come from this save.
    Dialogs::clearTold();
    w->Kaydet();
    QVERIFY(Dialogs::lastTold().contains("1. satırın \"Borç\" sütunundaki tutar bir sayı değil"));
    QVERIFY(!CurrentAccountStore::exists("1"));

    // A row without a date is named and the user is asked before it is left out.
    t3->item(0, 4)->setText("5");
    typeCell(t3, 2, 4, QStringLiteral("7"));
    // The answer must be queued before Kaydet(), which asks its question and uses the answer
    // within the call. No stops the save entirely: not even the row that has a date is stored.
    Dialogs::answerNext(Dialogs::No);
    w->Kaydet();
    QVERIFY(Dialogs::lastTold().contains("Tarihi olmayan satırlar kaydedilmeyecek: 3."));
    QVERIFY(!CurrentAccountStore::exists("1"));
    Dialogs::answerNext(Dialogs::Yes);
    w->Kaydet();
    // After Yes the card is saved with its one dated row.
    QCOMPARE(CurrentAccountStore::movements("1").size(), 1);
    w->close();
}

// A typed debit or credit is kept exactly, shown again as it reads back, or
// refused at the save with its line and column (or the card's total) named.
void AccountWindowsTest::amountsTheCardKeeps_data()
{
    QTest::addColumn<QStringList>("debits");  // one row each
    QTest::addColumn<QString>("refused");     // part of the message; empty: saved
    QTest::addColumn<QStringList>("shown");   // the debit cells after reload
    // The thousands points are only a way of typing; the cell comes back as plain digits with a
    // decimal comma.
    QTest::newRow("the largest amount") << QStringList{"999.999.999.999,99"} << QString()
                                        << QStringList{"999999999999,99"};
    // The usual short form of this number as a double would be 1e-05, which a user could not read
    // as the amount typed.
    QTest::newRow("a small fraction, never an exponent") << QStringList{"0,00001"} << QString()
                                                         << QStringList{"0,00001"};
    QTest::newRow("23 digits") << QStringList{"99999999999999999999999"}
                               << "1. satırın \"Borç\" sütunundaki tutar \"99999999999999999999999\" çok büyük"
                               << QStringList{};
    // The zero before the comma does not count, but the 16 digits after it do, one more than the
    // 15 decimal digits a double always keeps. The good amount in the first row shows that the
    // message names the right row.
    QTest::newRow("16 significant digits")
        << QStringList{"5", "0,1234567890123456"}
        << "2. satırın \"Borç\" sütunundaki tutar \"0,1234567890123456\" 15 haneden uzun" << QStringList{};
    // Both amounts are allowed by themselves. Together they make 1000000000000,01, so the card's
    // total is refused and no single row is named.
    QTest::newRow("a total beyond the largest")
        << QStringList{"999.999.999.999,99", "0,02"} << "Kartın Borç toplamı (1000000000000,01) çok büyük"
        << QStringList{};
}

void AccountWindowsTest::amountsTheCardKeeps()
{
    QFETCH(QStringList, debits);
    QFETCH(QString, refused);
    QFETCH(QStringList, shown);
    TestDataFolder folder;
    CariHesap *w = WindowTest::open<CariHesap>(QStringLiteral("CariHesap"));
    w->nameBox()->setText("Deneme");
    QTableWidget *t3 = w->movements();
    for (int i = 0; i < debits.size(); ++i) {
        // The date comes first for a reason: a row without one would bring up the question about
        // rows left out, and the message checked below would be a different one.
        typeCell(t3, i, 1, QStringLiteral("x"));  // today's date
        typeCell(t3, i, 4, debits.at(i));
    }
    Dialogs::clearTold();
    w->Kaydet();
    if (!refused.isEmpty()) {
        QVERIFY2(Dialogs::lastTold().contains(refused), qPrintable(Dialogs::lastTold()));
        QVERIFY(!CurrentAccountStore::exists("1"));
        w->close();
        return;
    }
    // A save that goes well tells nothing, so an empty text is the sign of success.
    QVERIFY2(Dialogs::lastTold().isEmpty(), qPrintable(Dialogs::lastTold()));
    w->keyBox()->setText("1");
    w->Getir();
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(t3->item(i, 4)->text(), shown.at(i));
    // The saved cases have one row each, so the total equals the only debit shown.
    QCOMPARE(text(w, "BorcTop"), shown.first());
    // Saved again as shown: nothing refused.
    w->Kaydet();
    QVERIFY2(Dialogs::lastTold().isEmpty(), qPrintable(Dialogs::lastTold()));
    w->close();
}

// An amount an older program let in (1E+23) shows as the number it is, counts
// in the card's totals as in the account list, and the next save names it.
void AccountWindowsTest::storedAmountBeyondWhatIsKeptShowsAndIsRefused()
{
    TestDataFolder folder;
    AccountCard card;
    card.code = "1";
    card.name = "Deneme";
    // Stored through CurrentAccountStore directly, which accepts the amount. The limit is applied
    // when the window saves, so typing could not have put this value in the file.
    QVERIFY(CurrentAccountStore::save(card, {{QDate(2025, 1, 2), "", "", 1e23, 0},
                                             {QDate(2025, 1, 3), "", "", 36.5, 0}}));
    CariHesap *w = WindowTest::open<CariHesap>(QStringLiteral("CariHesap"));
    w->keyBox()->setText("1");
    w->Getir();
    // The double nearest to 1e23 lies slightly below it. The cell must still show a 1 with 23
    // zeros, neither an exponent nor the stray digits of the exact binary value.
    QCOMPARE(w->movements()->item(0, 4)->text(), QStringLiteral("100000000000000000000000"));
    QCOMPARE(text(w, "BorcTop"), QStringLiteral("100000000000000000000000"));  // 36,5 is below its 15 digits
    Dialogs::clearTold();
    w->Kaydet();
    QVERIFY2(Dialogs::lastTold().contains("1. satırın \"Borç\" sütunundaki tutar \"100000000000000000000000\" çok büyük"),
             qPrintable(Dialogs::lastTold()));
    w->close();
}

void AccountWindowsTest::leavingWithUnsavedChangesAsks()
{
    TestDataFolder folder;
    CariHesap *w = WindowTest::open<CariHesap>(QStringLiteral("CariHesap"));
    // A word in the description column, with no date or amount, is already enough to count as a
    // change.
    typeCell(w->movements(), 0, 3, QStringLiteral("yarim"));
    QVERIFY(w->hasUnsavedChanges());
    // Answering No keeps the window open with what was typed; Yes, further down, lets it close
    // without saving.
    Dialogs::answerNext(Dialogs::No);
    QTest::keyClick(w->keyBox(), Qt::Key_Escape);
    QVERIFY(w->isVisible());
    QVERIFY(Dialogs::lastTold().contains("kaydedilmemiş"));
    Dialogs::answerNext(Dialogs::Yes);
    QTest::keyClick(w->keyBox(), Qt::Key_Escape);
    QTRY_VERIFY(!WindowRegistry::find(QStringLiteral("CariHesap")));
}

// A card whose movements cannot be read is not shown: the card on screen
// stays under its own code, so that a save cannot write it over the other.
void AccountWindowsTest::failedLoadKeepsTheShownCard()
{
    TestDataFolder folder;
    AccountMovement m;
    m.date = QDate(2025, 1, 2);
    m.debit = 100;
    for (const char *code : {"1", "2"}) {
        AccountCard c;
        c.code = code;
        // The two cards differ only in code and name, so the name box shows which of them is on
        // screen.
        c.name = QStringLiteral("Kart ") + code;
        QVERIFY(CurrentAccountStore::save(c, {m}).ok);
    }
    CariHesap *w = WindowTest::open<CariHesap>(QStringLiteral("CariHesap"));
    w->keyBox()->setText("1");
    w->Getir();
    QCOMPARE(w->movements()->item(0, 4)->text(), QStringLiteral("100"));
    // Damaged only after card 1 is on screen. The cards themselves can still be read, so loading
    // card 2 gets as far as its movements and fails there.
    damageTables(DbFile::Okul, {"CariHesap_Hareket"});
    Dialogs::clearTold();
    w->keyBox()->setText("2");
    w->Getir();
    QVERIFY2(Dialogs::lastTold().startsWith("Cari hesap hareketleri getirilemiyor."), qPrintable(Dialogs::lastTold()));
    // The code typed for the failed load is taken back as well. If "2" stayed above the data of
    // card 1, the next save would write card 1 over card 2.
    QCOMPARE(w->keyBox()->text(), QStringLiteral("1"));
    QCOMPARE(w->nameBox()->text(), QStringLiteral("Kart 1"));
    QCOMPARE(w->movements()->item(0, 4)->text(), QStringLiteral("100"));
    w->close();
}

void AccountWindowsTest::newProposesNextCode()
{
    TestDataFolder folder;
    // Ten cards are needed because "9" is the greatest code as text and 10 the greatest as a
    // number; only counting by number leads to 11.
    for (int i = 1; i <= 10; ++i) {
        AccountCard c;
        c.code = QString::number(i);
        QVERIFY(CurrentAccountStore::save(c, {}).ok);
    }
    CariHesap *w = WindowTest::open<CariHesap>(QStringLiteral("CariHesap"));
    QTest::keyClick(w, Qt::Key_F4);
    QCOMPARE(w->keyBox()->text(), QStringLiteral("11"));
    // Page Up on code 1 does nothing; Home loads 1.
    w->keyBox()->setText("1");
    QTest::keyClick(w->keyBox(), Qt::Key_PageUp);
    QCOMPARE(w->keyBox()->text(), QStringLiteral("1"));
    w->close();
}

// F4 proposes one past the greatest number the codes begin with, counted on
// the digits (a long code gives no negative number and no code already
// stored); Page Down and Page Up step from there.
void AccountWindowsTest::proposalAndStepping_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<QString>("pageUp");    // the key box after Page Up from the proposal
    QTest::addColumn<QString>("pageDown");  // ... and after Page Down from there
    // Page Up does not go below 1, and Page Down goes on to 2 although no card is stored. Stepping
    // counts through the numbers, not through the stored cards.
    QTest::newRow("none") << QStringList{} << "1" << "1" << "2";
    // Page Up from 16 gives 15, a code that nobody has: the stored one is "15A".
    QTest::newRow("15A and 9") << QStringList{"15A", "9"} << "16" << "15" << "16";
    QTest::newRow("4E21") << QStringList{"4E21"} << "5" << "4" << "5";
    // Stepping in both directions has to work on the digits too. Converted to a double,
    // neighbouring codes of this length would become the same number.
    QTest::newRow("20 digits") << QStringList{"12345678901234567890"} << "12345678901234567891"
                               << "12345678901234567890" << "12345678901234567891";
    QTest::newRow("17 digits") << QStringList{"9007199254740993"} << "9007199254740994" << "9007199254740993"
                               << "9007199254740994";
}

void AccountWindowsTest::proposalAndStepping()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, proposal);
    QFETCH(QString, pageUp);
    QFETCH(QString, pageDown);
    TestDataFolder folder;
    for (const QString &code : stored) {
        AccountCard c;
        c.code = code;
        c.name = "Kart " + code;
        QVERIFY(CurrentAccountStore::save(c, {}).ok);
    }
    CariHesap *w = WindowTest::open<CariHesap>(QStringLiteral("CariHesap"));
    QTest::keyClick(w, Qt::Key_F4);
    QCOMPARE(w->keyBox()->text(), proposal);
    // Whatever the stored codes look like, the proposal must be free, since a save under it would
    // otherwise replace another card.
    QVERIFY(!CurrentAccountStore::exists(proposal));
    w->keyBox()->setFocus();
    QTest::keyClick(w->keyBox(), Qt::Key_PageUp);
    QCOMPARE(w->keyBox()->text(), pageUp);
    // The name is compared only when the code reached is a stored one. That is so for the long
    // codes but not for 15 or 4, where the stored codes go on with letters.
    if (stored.contains(pageUp))
        QCOMPARE(w->nameBox()->text(), "Kart " + pageUp);
    QTest::keyClick(w->keyBox(), Qt::Key_PageDown);
    QCOMPARE(w->keyBox()->text(), pageDown);
    w->close();
}

void AccountWindowsTest::listShowsBalancesAndPicksIntoCard()
{
    TestDataFolder folder;
    AccountCard a;
    a.code = "7";
    a.name = "Şükrü";
    AccountMovement m;
    m.date = QDate(2026, 5, 1);
    m.debit = 40;
    m.credit = 100;
    QVERIFY(CurrentAccountStore::save(a, {m}).ok);
    auto *list = dynamic_cast<CariHesap_L *>(WindowRegistry::open(QStringLiteral("CariHesap_L")));
    QVERIFY(list);
    // Keys reach a window only once it is on screen and active, so both are seen to before Return
    // is pressed further down.
    QVERIFY(QTest::qWaitForWindowExposed(list));
    QApplication::setActiveWindow(list);
    QTRY_COMPARE(list->model()->rowCount(), 1);
    // Column 4 is the debit sum, 6 and 7 the debit and credit balance. 40 debit against 100 credit
    // leaves 60 on the credit side, and the unset debit balance shows as empty text and not as 0.
    QCOMPARE(list->model()->text(0, 4), QStringLiteral("40"));
    QCOMPARE(list->model()->text(0, 6), QString());
    QCOMPARE(list->model()->text(0, 7), QStringLiteral("60"));

    list->grid()->setFocus();
    // Return on the list opens the card window, loads the account of the current row into it and
    // closes the list. The test never opens the card itself, so finding it in the registry shows
    // that the list did.
    QTest::keyClick(list->grid(), Qt::Key_Return);
    auto *card = WindowRegistry::findAs<CariHesap>(QStringLiteral("CariHesap"));
    QVERIFY(card);
    QCOMPARE(card->nameBox()->text(), QStringLiteral("Şükrü"));
    QCOMPARE(card->findChild<QLineEdit *>("AlacakBakiye")->text(), QStringLiteral("60"));
    QTRY_VERIFY(!WindowRegistry::find(QStringLiteral("CariHesap_L")));
    card->close();
}

void AccountWindowsTest::statementPrintsTheGridAsShown()
{
    TestDataFolder folder;
    QStringList printed;
    // The sink receives the page in place of a printer. It writes to a local variable by
    // reference, so it has to be taken out again before this function returns, which is done after
    // the last check on the printout.
    PrintService::setTestSink([&](const PageLayer &page) { printed = page.textsOnPage(0); });
    CariHesap *w = WindowTest::open<CariHesap>(QStringLiteral("CariHesap"));
    w->nameBox()->setText("Ali");
    typeCell(w->movements(), 0, 1, QStringLiteral("x"));
    typeCell(w->movements(), 0, 4, QStringLiteral("100"));
    typeCell(w->movements(), 1, 1, QStringLiteral("x"));
    typeCell(w->movements(), 1, 5, QStringLiteral("40"));
    // F2 prints straight from the grid; nothing has been saved at this point.
    QTest::keyClick(w, Qt::Key_F2);
    // Rows typed since the load print, and so do their totals.
    QVERIFY(printed.contains("100"));
    // The amount is set to the right in 15 places: one blank, then two for each of the 13 places
    // that "60" leaves free. 100 debit less 40 credit gives the 60.
    QVERIFY(printed.contains(" Borç Bakiye : " + QString(" ") + QString(2 * 13, ' ') + "60"));
    PrintService::setTestSink({});
    // The typed rows were never saved, so closing asks about them; the Yes has to be waiting
    // before close() is called.
    Dialogs::answerNext(Dialogs::Yes);
    w->close();
}

namespace {
// Runs of blanks as one: the reader spaces the columns its own way.
QString pdfWords(const QString &path)
{
    return pdfText(path).replace(QRegularExpression(" +"), " ");
}

// The first two texts of one line that run into each other, or empty; every
// text also stays on the paper.
QString crowded(const PageLayer &page)
{
    const auto &t = page.texts();
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i].x + t[i].width > page.pageWidth() || t[i].y + t[i].height > page.pageHeight())
            return t[i].text + " off the paper";
        for (qsizetype j = i + 1; j < t.size(); ++j)
            if (t[j].page == t[i].page && qAbs(t[j].y - t[i].y) < 1 && !t[i].text.trimmed().isEmpty()
                && !t[j].text.trimmed().isEmpty() && t[j].x < t[i].x + t[i].width && t[i].x < t[j].x + t[j].width)
                return t[i].text + " / " + t[j].text;
    }
    return QString();
}

// True when a single line holds all the parts, in any order. It shows that a name and its amounts
// were printed in the same row, which looking through the whole page for each would not.
bool onOneLine(const QString &text, const QStringList &parts)
{
    for (const QString &l : text.split(u'\n')) {
        bool all = true;
        for (const QString &p : parts)
            all = all && l.contains(p);
        if (all)
            return true;
    }
    return false;
}
} // namespace

// The statement, the card list and the balance list through real PDFs, with
// Turkish names and a statement of two pages: texts, dates and amounts read
// back where they belong. KORMELIS_SAMPLE_DIR keeps the PDFs.
void AccountWindowsTest::printoutsThroughPdf()
{
    // The PDFs are read back with pdftotext, so without it the test is skipped and does not count
    // as failed.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    TestDataFolder folder;
    RunState::instance().setTitle(QStringLiteral("Atatürk İlköğretim Okulu Müdürlüğü"));
    const QStringList names{"Çağlar Öztürk İnşaat Ltd. Şti.", "Ayşe Işıkçı", "Gülşen Ünal Kırtasiye",
                            "İsmail Doğan", "Şükrü Çelik", "Ömer Güneş Gıda"};
    for (int i = 0; i < names.size(); ++i) {
        AccountCard c;
        c.code = QString::number(i + 1);
        c.name = names[i];
        c.adres = QStringLiteral("Atatürk Cad. No:%1 Çankaya").arg(i + 3);
        c.telefon = QStringLiteral("0312 418 %1").arg(20 + i);
        c.vergiKimlikNo = QStringLiteral("12345678%1").arg(i);
        c.vergiDaire = QStringLiteral("Kavaklıdere");
        QVector<AccountMovement> moves;
        // The first account gets 60 movements, enough for a second page. The others get as many as
        // their index, so "İsmail Doğan" has 3 and "Ayşe Işıkçı" a single one.
        const int count = i == 0 ? 60 : i;
        for (int m = 0; m < count; ++m) {
            AccountMovement mv;
            mv.date = QDate(2026, 1, 5).addDays(m * 3);
            // Even movements are debits of 1234,56 and odd ones credits of 1000. The choice
            // between the two fields stands on the left of the assignment below, so only one of
            // them is set and the other keeps its default.
            mv.description = m % 2 ? QStringLiteral("Ödeme, havale") : QStringLiteral("Kırtasiye faturası");
            (m % 2 ? mv.credit : mv.debit) = m % 2 ? 1000 : 1234.56;
            moves << mv;
        }
        QVERIFY(CurrentAccountStore::save(c, moves).ok);
    }
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("KORMELIS_SAMPLE_DIR");
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    // Draws twice with the same function: first onto a recorded page, where the positions can be
    // checked for collisions, then into the PDF. It returns the words of the PDF, or in their
    // place the reason for failing, which the caller sees when the text begins with "crowded" or
    // lacks what is looked for.
    auto render = [&](const QString &file, const PageLayer::DrawFn &draw, QPageLayout::Orientation o) {
        PageLayer recorded(o);
        draw(recorded);
        const QString clash = crowded(recorded);
        if (!clash.isEmpty())
            return "crowded: " + clash;
        const QString path = dir.filePath(file);
        QString error;
        if (!PageLayer::renderPdf(path, draw, o, &error))
            return error;
        if (!keep.isEmpty()) {
            // QFile::copy does not overwrite, so a PDF kept from an earlier run has to be removed
            // first or it would stay in place of the new one.
            QFile::remove(keep + "/" + file);
            QFile::copy(path, keep + "/" + file);
        }
        return pdfWords(path);
    };

    CariHesap *w = WindowTest::open<CariHesap>(QStringLiteral("CariHesap"));
    w->keyBox()->setText("1");
    w->Getir();
    QString text = render("cari-hesap-ekstre.pdf", [w](PageLayer &p) { w->drawStatement(p); },
                          QPageLayout::Portrait);
    QVERIFY2(!text.startsWith("crowded"), qPrintable(text));
    // pdftotext ends each page with a form feed, so the parts are the pages in order.
    QStringList pages = text.split(u'\f');
    QVERIFY2(pages.size() >= 2, qPrintable(text.left(300)));
    QVERIFY(pages[0].contains("Atatürk İlköğretim Okulu Müdürlüğü _ Çağlar Öztürk İnşaat Ltd. Şti. Cari Rapor"));
    QVERIFY(pages[0].contains("Tarih :" + today));
    // The first movement of the first account: 5 January, an even index and therefore an invoice
    // on the debit side.
    QVERIFY(onOneLine(pages[0], {"05.01.2026", "Kırtasiye faturası", "1234,56"}));
    QVERIFY(onOneLine(pages[1], {"Açıklama", "Borç", "Alacak"}));   // the header again, no title
    QVERIFY(!pages[1].contains("Cari Rapor"));
    // 30 debits of 1234,56 and 30 credits of 1000: a debit balance of 7036,8.
    QVERIFY(onOneLine(text, {"Borç Toplam :", "37036,8"}));
    QVERIFY(onOneLine(text, {"AlacakToplam :", "30000"}));
    QVERIFY(onOneLine(text, {"Borç Bakiye :", "7036,8"}));

    text = render("cari-hesap-kart-listesi.pdf", [w](PageLayer &p) { w->drawCardList(p); }, QPageLayout::Portrait);
    QVERIFY2(!text.startsWith("crowded"), qPrintable(text));
    QVERIFY(text.contains("Atatürk İlköğretim Okulu Müdürlüğü - Cari Hesap Listesi Tarih :" + today));
    // The address number is the index plus 3 and the phone ending is 20 plus the index, so No:3
    // belongs to the first name and 24 to the fifth. Finding each pair on one line shows that the
    // columns were not mixed between accounts.
    QVERIFY(onOneLine(text, {"Çağlar Öztürk İnşaat", "Atatürk Cad. No:3"}));
    QVERIFY(onOneLine(text, {"Şükrü Çelik", "0312 418 24"}));
    Dialogs::answerNext(Dialogs::Yes);
    w->close();

    auto *list = dynamic_cast<CariHesap_L *>(WindowRegistry::open(QStringLiteral("CariHesap_L")));
    QVERIFY(list);
    QTRY_COMPARE(list->model()->rowCount(), names.size());
    // The same list is drawn upright and sideways. The upright page is narrower, so long names and
    // amounts are likelier to run into each other there; both must pass the collision check.
    for (auto o : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        text = render(o == QPageLayout::Portrait ? "cari-hesap-bakiye-listesi-dikey.pdf"
                                                 : "cari-hesap-bakiye-listesi-yatay.pdf",
                      [list](PageLayer &p) { list->drawList(p); }, o);
        QVERIFY2(!text.startsWith("crowded"), qPrintable(text));
        QVERIFY(text.contains("Atatürk İlköğretim Okulu Müdürlüğü - Cari Hesap Rapor Tarih :" + today));
        // Name, both sums and the balance of the first account must stand in one row, with the
        // same figures as in its statement above.
        QVERIFY(onOneLine(text, {"Çağlar Öztürk İnşaat", "37036,8", "30000", "7036,8"}));
        // This account has a single movement, a debit, so its sum is 1234,56.
        QVERIFY(onOneLine(text, {"Ayşe Işıkçı", "1234,56"}));
    }
    list->close();
}

QTEST_MAIN(AccountWindowsTest)
#include "tst_accountwindows.moc"
