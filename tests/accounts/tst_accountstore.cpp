/*
 * Tests the current account store on a data file of its own, and the grids and pages that
 * AccountPrints makes from it. Cards and movements go in through CurrentAccountStore; what came of
 * them is read back through the same store, through plain SQL where the stored form or the row
 * count matters, or as texts recorded by a PageLayer. The tests that need stored data each begin
 * with a TestDataFolder, so none counts on cards left by another and they can run in any order.
 * List queries are run by the helpers below, which turn each result row into texts.
 */
#include "TestSupport.h"

#include "accounts/AccountPrints.h"
#include "accounts/CurrentAccountStore.h"
#include "common/Amounts.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// Asked for at each use and kept nowhere, because the tests that need it each set up their own
// data folder.
QSqlDatabase okul() { return Database::connection(DbFile::Okul); }

// QVERIFY inside a helper leaves only the helper: a failed save is recorded as a failure, but the
// calling test runs on to its next line.
void addCard(const QString &code, const QString &name)
{
    AccountCard c;
    c.code = code;
    c.name = name;
    QVERIFY(CurrentAccountStore::save(c, {}).ok);
}

AccountMovement movement(const QDate &date, double debit, double credit, const QString &text = QString())
{
    AccountMovement m;
    m.date = date;
    m.debit = debit;
    m.credit = credit;
    m.description = text;
    return m;
}

// Runs a list query with its bound values and gives the first columns of each row as text. NULL
// becomes "-", so that an unset balance can be told from an empty text. Columns from index 4 on
// hold amounts and are written by amountText, so 150.0 compares as "150"; the ones before are
// taken as they are.
QList<QStringList> rows(const ListSql::Query &q, int columns)
{
    QList<QStringList> out;
    QSqlQuery r = Sql::exec(okul(), q.statement, q.values);
    while (r.next()) {
        QStringList row;
        for (int i = 0; i < columns; ++i)
            row << (r.value(i).isNull() ? QStringLiteral("-")
                                         : (i >= 4 ? AccountPrints::amountText(r.value(i).toDouble())
                                                   : r.value(i).toString()));
        out << row;
    }
    return out;
}

// Only column 0, the code, is read, which is enough to compare which accounts are listed and in
// what order.
QStringList codes(const ListSql::Query &q)
{
    QStringList out;
    for (const QStringList &r : rows(q, 1))
        out << r.first();
    return out;
}

} // namespace

// Each slot ending in _data fills the table for the slot named without that ending, and Qt Test
// runs that slot once for each row of it.
class AccountStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void balance_data();
    void balance();
    void amountsAsTyped_data();
    void amountsAsTyped();
    void nextCode_data();
    void nextCode();
    void saveRoundTripKeepsEveryMovement();
    void saveKeepsCodeAndRewritesFields();
    void failedSaveLeavesOldCardAndMovements();
    void deleteRemovesCardAndMovements();
    void balanceListSumsEveryAccountOnce();
    void listFiltersAndTurkishOrder_data();
    void listFiltersAndTurkishOrder();
    void movementTypesInCodeOrder();
    void statementPrint();
    void statementContinuesOnSecondPage();
    void balanceListPrintHasBothHeadingRows();
    void balanceListReadFailureComesBackAsText();
};

void AccountStoreTest::balance_data()
{
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    QTest::addColumn<QString>("debitBalance");
    QTest::addColumn<QString>("creditBalance");
    QTest::newRow("debit side") << 100.0 << 40.0 << "60" << "";
    QTest::newRow("credit side") << 40.0 << 100.0 << "" << "60";
    // When both sides are equal the balance is a credit of 0 and the debit side stays unset, never
    // a 0 on both.
    QTest::newRow("equal") << 100.0 << 100.0 << "" << "0";
    QTest::newRow("none") << 0.0 << 0.0 << "" << "0";
    // 0.1 + 0.2 as doubles is 0.30000000000000004, a little above 0.3. A plain comparison would
    // call this a credit balance of about 0.00000000000000006, but it has to count as equal and
    // give 0.
    QTest::newRow("binary fractions") << 0.3 << (0.1 + 0.2) << "" << "0";
    // The difference keeps its decimals: 1250,5 less 0,25 is 1250,25, on the debit side because
    // debit is the larger.
    QTest::newRow("kuruş") << 1250.5 << 0.25 << "1250,25" << "";
}

void AccountStoreTest::balance()
{
    QFETCH(double, debit);
    QFETCH(double, credit);
    QFETCH(QString, debitBalance);
    QFETCH(QString, creditBalance);
    const AccountBalance b = AccountBalance::of(debit, credit);
    QCOMPARE(b.debitBalance ? AccountPrints::amountText(*b.debitBalance) : QString(), debitBalance);
    QCOMPARE(b.creditBalance ? AccountPrints::amountText(*b.creditBalance) : QString(), creditBalance);
}

// Debit and credit cells are read by the program's one amount rule.
void AccountStoreTest::amountsAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("grouped with comma") << "1.250,50" << true << 1250.5;
    QTest::newRow("comma") << "7,5" << true << 7.5;
    // A single point with no comma is the decimal point here, so "7.5" is seven and a half. In
    // "1.250.000" below, points that set off groups of three are thousands marks instead.
    QTest::newRow("lone point") << "7.5" << true << 7.5;
    QTest::newRow("whole") << "100" << true << 100.0;
    // A blank cell is a valid amount of 0 and not an error, so rows with only one side filled can
    // be saved.
    QTest::newRow("empty") << "  " << true << 0.0;
    QTest::newRow("millions") << "1.234.567,89" << true << 1234567.89;
    QTest::newRow("grouped without a comma") << "1.250.000" << true << 1250000.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("Turkish word") << "İKİ" << false << 0.0;
    QTest::newRow("trailing letters") << "12abc" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    // Two points could only be thousands marks, and the digits between them do not come in threes,
    // so the text is no amount.
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    // The comma makes the point a thousands mark, but only two digits stand between them where
    // three are needed.
    QTest::newRow("bad grouping") << "12.50,5" << false << 0.0;
}

void AccountStoreTest::amountsAsTyped()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // The flag starts as the opposite of what is expected, so a call that never sets it fails the
    // comparison.
    bool read = !ok;
    const double v = Amounts::amount(text, &read);
    QCOMPARE(read, ok);
    // The value is compared only for texts that are amounts; for the others the flag alone counts.
    if (ok)
        QCOMPARE(v, value);
}

void AccountStoreTest::nextCode_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("next");
    QTest::newRow("none") << QStringList{} << "1";
    // Codes are text, and as text "9" sorts after "10". Taking the last one in that order would
    // propose 10, which is stored; comparing them as numbers gives 11.
    QTest::newRow("one to ten") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << "11";
    // "A7" begins with a letter, so its 7 does not count and the 3 decides.
    QTest::newRow("text codes count nothing") << QStringList{"A7", "3"} << "4";
    // A code counts by the digits it begins with, however many.
    QTest::newRow("15A and 9") << QStringList{"15A", "9"} << "16";
    // Read as a floating-point number, this code would be 4 followed by 21 zeros. Only the digit
    // before the E counts, so the greatest is 4 and the next 5.
    QTest::newRow("4E21 counts 4") << QStringList{"4E21", "3"} << "5";
    QTest::newRow("12.5 counts 12") << QStringList{"12.5"} << "13";
    // The code begins with a sign and not with a digit, so it counts 0 and the next is 1.
    QTest::newRow("-5 counts 0") << QStringList{"-5"} << "1";
    // This number is beyond a signed 64-bit integer, so the next code cannot come from ordinary
    // integer arithmetic on it; an overflow could even turn it negative.
    QTest::newRow("20 digits") << QStringList{"12345678901234567890", "7"} << "12345678901234567891";
    // Adding one carries through all the digits and makes the code one digit longer.
    QTest::newRow("20 nines") << QStringList{"99999999999999999999"} << "100000000000000000000";
    // Beyond what a double holds exactly: never a code already stored.
    QTest::newRow("17 digits") << QStringList{"9007199254740993", "9007199254740992"} << "9007199254740994";
}

void AccountStoreTest::nextCode()
{
    TestDataFolder folder;
    QFETCH(QStringList, stored);
    QFETCH(QString, next);
    for (const QString &c : stored)
        addCard(c, "Ad " + c);
    QCOMPARE(CurrentAccountStore::nextCode(), next);
}

void AccountStoreTest::saveRoundTripKeepsEveryMovement()
{
    TestDataFolder folder;
    // The code and the name are given with blanks around them; the checks below expect both to
    // come back trimmed.
    AccountCard card{" 7 ", " Ömer Şahin ", "123", "Çankaya", "açıklama", "0312", "111", "Adres 1", "Adres 2"};
    QVector<AccountMovement> moves;
    const QDate start(2026, 1, 1);
    // The dates run backwards while i counts up: row 0 gets start + 119 days and row 119 gets
    // start itself. Read back by date, the first movement is therefore "Satır 119" with a credit
    // of 119 x 0,5 = 59,5, which shows that the rows were sorted and that each kept its own text
    // and amount.
    for (int i = 0; i < 120; ++i)
        moves << movement(start.addDays(119 - i), i, i * 0.5, QStringLiteral("Satır %1").arg(i));
    QVERIFY(CurrentAccountStore::save(card, moves).ok);

    const auto loaded = CurrentAccountStore::load(QStringLiteral("7"));
    QVERIFY(loaded);
    QCOMPARE(loaded->code, QStringLiteral("7"));
    QCOMPARE(loaded->name, QStringLiteral("Ömer Şahin"));
    QCOMPARE(loaded->adres2, QStringLiteral("Adres 2"));
    const QVector<AccountMovement> back = CurrentAccountStore::movements(QStringLiteral("7"));
    QCOMPARE(back.size(), 120);
    // Oldest first, whatever the order they were typed in.
    QCOMPARE(back.first().date, start);
    QCOMPARE(back.first().description, QStringLiteral("Satır 119"));
    QCOMPARE(back.last().date, start.addDays(119));
    QCOMPARE(back.first().credit, 59.5);
    // Stored as numbers.
    QCOMPARE(Sql::scalar(okul(), "SELECT typeof(BORC) || typeof(ALACAK) FROM CariHesap_Hareket LIMIT 1")
                 .toString(),
             QStringLiteral("realreal"));
}

void AccountStoreTest::saveKeepsCodeAndRewritesFields()
{
    TestDataFolder folder;
    addCard("5", "Eski Ad");
    AccountCard card;
    card.code = "5";
    card.name = "Yeni Ad";
    card.telefon = "555";
    QVERIFY(CurrentAccountStore::save(card, {movement(QDate(2026, 3, 1), 10, 0)}).ok);
    // Saving under a code that exists rewrites that card; a count of 2 would mean that a second
    // card had been added beside it.
    QCOMPARE(Sql::scalar(okul(), "SELECT count(*) FROM CariHesap_Kart").toInt(), 1);
    QCOMPARE(CurrentAccountStore::load("5")->name, QStringLiteral("Yeni Ad"));
    QCOMPARE(CurrentAccountStore::load("5")->telefon, QStringLiteral("555"));
    // A card with an empty code is refused by the store itself, not only by the window's save
    // plan.
    QVERIFY(!CurrentAccountStore::save(AccountCard{}, {}).ok);
}

void AccountStoreTest::failedSaveLeavesOldCardAndMovements()
{
    TestDataFolder folder;
    AccountCard card;
    card.code = "1";
    card.name = "İlk";
    QVERIFY(CurrentAccountStore::save(card, {movement(QDate(2026, 1, 2), 100, 0, "eski")}).ok);
    // The trigger makes SQLite reject a movement whose Aciklama is 'HATA' and lets the others in.
    // It is created after the first save, so the save below breaks at its second movement, with
    // part of its work already done.
    Sql::exec(okul(), "CREATE TRIGGER boz BEFORE INSERT ON CariHesap_Hareket WHEN NEW.Aciklama = 'HATA' "
                      "BEGIN SELECT RAISE(ABORT, 'yazılamadı'); END");
    card.name = "Değişti";
    const Sql::Result r = CurrentAccountStore::save(
        card, {movement(QDate(2026, 1, 3), 1, 0, "yeni"), movement(QDate(2026, 1, 4), 2, 0, "HATA")});
    QVERIFY(!r.ok);
    // The old name, a single movement and its old text together show that the failed save was
    // undone as a whole: not the new card name, not the movement that did go in, and not the
    // clearing of the earlier movements.
    QCOMPARE(CurrentAccountStore::load("1")->name, QStringLiteral("İlk"));
    const auto back = CurrentAccountStore::movements("1");
    QCOMPARE(back.size(), 1);
    QCOMPARE(back.first().description, QStringLiteral("eski"));
}

void AccountStoreTest::deleteRemovesCardAndMovements()
{
    TestDataFolder folder;
    AccountCard card;
    card.code = "3";
    QVERIFY(CurrentAccountStore::save(card, {movement(QDate(2026, 1, 2), 1, 0)}).ok);
    addCard("4", "Kalan");
    bool removed = false;
    // The code is trimmed here as well, so " 3 " removes card 3.
    QVERIFY(CurrentAccountStore::remove(" 3 ", &removed).ok);
    QVERIFY(removed);
    QVERIFY(!CurrentAccountStore::exists("3"));
    // The whole table is counted, which works because card 4 was saved without movements.
    QCOMPARE(Sql::scalar(okul(), "SELECT count(*) FROM CariHesap_Hareket").toInt(), 0);
    // Removing a code that does not exist is no error. The flag still holds true from the call
    // before, so the check also shows that remove() writes it when nothing was removed.
    QVERIFY(CurrentAccountStore::remove("99", &removed).ok);
    QVERIFY(!removed);
    QVERIFY(CurrentAccountStore::exists("4"));
}

void AccountStoreTest::balanceListSumsEveryAccountOnce()
{
    TestDataFolder folder;
    AccountCard a;
    a.code = "1";
    a.name = "Borçlu";
    QVERIFY(CurrentAccountStore::save(a, {movement(QDate(2026, 1, 1), 150, 0), movement(QDate(2026, 1, 2), 0, 100)}).ok);
    a.code = "2";
    a.name = "Alacaklı";
    QVERIFY(CurrentAccountStore::save(a, {movement(QDate(2026, 1, 1), 100, 0), movement(QDate(2026, 1, 2), 0, 150)}).ok);
    a.code = "3";
    a.name = "Denk";
    QVERIFY(CurrentAccountStore::save(a, {movement(QDate(2026, 1, 1), 100, 100)}).ok);
    addCard("4", "Hareketsiz");
    // A movement whose card is gone is shown nowhere.
    Sql::exec(okul(), "INSERT INTO CariHesap_Hareket (CariHesapKod, Tarih, BORC, ALACAK) VALUES ('9', '2026-01-01', 5, 0)");

    // Columns 4 and 5 are the sums, 6 and 7 the debit and credit balance, of which one is NULL.
    // For account 1, 150 against 100 gives a debit balance of 50 and "-" on the credit side.
    // Account 3 evens out to a credit balance of 0. Account 4 has no movements and is still listed
    // with sums of 0, so the query must not drop cards that have no match in the movements table.
    const QList<QStringList> list = rows(CurrentAccountStore::balanceListQuery({}, {}, false), 8);
    const QList<QStringList> expected{
        {"1", "Borçlu", "", "", "150", "100", "50", "-"},
        {"2", "Alacaklı", "", "", "100", "150", "-", "50"},
        {"3", "Denk", "", "", "100", "100", "-", "0"},
        {"4", "Hareketsiz", "", "", "0", "0", "-", "0"},
    };
    QCOMPARE(list, expected);
}

void AccountStoreTest::listFiltersAndTurkishOrder_data()
{
    QTest::addColumn<QString>("codeFrom");
    QTest::addColumn<QString>("nameFrom");
    QTest::addColumn<bool>("byName");
    QTest::addColumn<QStringList>("expected");
    // Codes are ordered as text, character by character, so "10" comes before "2" and "20" before
    // "3".
    QTest::newRow("by code, as text") << "" << "" << false << QStringList{"10", "2", "20", "3", "9"};
    // The start code itself is included. "20" begins with "2" and so comes after it, while "10"
    // sorts before it and is left out.
    QTest::newRow("from code 2") << "2" << "" << false << QStringList{"2", "20", "3", "9"};
    QTest::newRow("blanks filter nothing") << "  " << "  " << false << QStringList{"10", "2", "20", "3", "9"};
    // c, ç, ı, i, ş in the Turkish alphabet.
    QTest::newRow("by name") << "" << "" << true << QStringList{"20", "2", "9", "10", "3"};
    // The filter is typed in small letters and still takes in "Çelik". Only "Cem" is left out,
    // since c comes before ç in Turkish.
    QTest::newRow("names from Ç on") << "" << "ç" << true << QStringList{"2", "9", "10", "3"};
    // Both limits must hold: from code "3" on there are 3 and 9, and both names, Işık and Şahin,
    // are at or after ı. The order is by name, so 9 comes before 3.
    QTest::newRow("both filters") << "3" << "ı" << true << QStringList{"9", "3"};
    // The quote sorts before the letters, so no name is left out. Pasted into the statement
    // instead of bound, it would end the SQL text early and the query would fail.
    QTest::newRow("a quote is a letter") << "" << "'" << true << QStringList{"20", "2", "9", "10", "3"};
}

void AccountStoreTest::listFiltersAndTurkishOrder()
{
    TestDataFolder folder;
    addCard("2", "Çelik");
    addCard("10", "İnce");
    addCard("3", "Şahin");
    addCard("9", "Işık");
    addCard("20", "Cem");
    // Written with plain SQL because the store refuses a card without a code. Such a card may
    // stand in the table, but none of the expected lists contains it.
    Sql::exec(okul(), "INSERT INTO CariHesap_Kart (CariHesapKod, CariHesapAd) VALUES ('', 'Kodsuz')");
    QFETCH(QString, codeFrom);
    QFETCH(QString, nameFrom);
    QFETCH(bool, byName);
    QFETCH(QStringList, expected);
    QCOMPARE(codes(CurrentAccountStore::balanceListQuery(codeFrom, nameFrom, byName)), expected);
    // Typed filters are bound values, never statement text.
    const ListSql::Query q = CurrentAccountStore::balanceListQuery(codeFrom, nameFrom, byName);
    // A filter of blanks limits nothing, so its text is looked for among the bound values only
    // when there is something in it.
    if (!nameFrom.trimmed().isEmpty())
        QVERIFY(q.values.contains(nameFrom));
}

void AccountStoreTest::movementTypesInCodeOrder()
{
    TestDataFolder folder;
    const QSqlDatabase sirket = Database::connection(DbFile::Sirket);
    // Codes 2 and 3 have the same name once the trailing blank of 'Tahsilat ' is taken off. They
    // count as one type, which leaves two of the three rows, and code 1 comes first although it
    // was inserted second.
    Sql::exec(sirket, "INSERT INTO Cari_T VALUES ('2', 'Tahsilat '), ('1', 'Borçlanma'), ('3', 'Tahsilat')");
    const QVector<MovementType> types = CurrentAccountStore::movementTypes();
    QCOMPARE(types.size(), 2);
    QCOMPARE(types.at(0).code, QStringLiteral("1"));
    QCOMPARE(types.at(1).name, QStringLiteral("Tahsilat"));
}

void AccountStoreTest::statementPrint()
{
    // An account without movements: the header, one empty row, "0" totals and a blank debit balance.
    TablePrintGrid empty = AccountPrints::movementGrid();
    empty.addRow({});
    PageLayer page;
    AccountPrints::drawStatement(page, "OKUL", "Ali Veli", empty, AccountBalance::of(0, 0), QDate(2026, 12, 17));
    const QStringList texts = page.textsOnPage(0);
    QVERIFY(texts.contains("Ali Veli   Cari Hesap Rapor          Tarih :17.12.2026"));
    QVERIFY(texts.contains("OKUL _ Ali Veli   Cari Rapor          Tarih :17.12.2026"));
    QVERIFY(texts.contains("AlacakToplam : " + Amounts::SagaYasla("0", 15)));
    QVERIFY(texts.contains(" Borç Toplam : " + Amounts::SagaYasla("0", 15)));
    QVERIFY(texts.contains("AlacakBakiye : " + Amounts::SagaYasla("0", 15)));
    QVERIFY(texts.contains(" Borç Bakiye : " + Amounts::SagaYasla("", 15)));

    // A debit balance of 60 goes on the debit line only, below the movements.
    TablePrintGrid grid = AccountPrints::movementGrid();
    grid.addRow({"1", "01.01.2026", "", "fatura", "100", "0"});
    grid.addRow({"2", "02.01.2026", "", "ödeme", "0", "40"});
    grid.addRow({});
    PageLayer second;
    AccountPrints::drawStatement(second, "OKUL", "Ali", grid, AccountBalance::of(100, 40));
    const auto items = second.texts();
    // The heights are found by text, so the test does not depend on exact positions. If the
    // balance line is never drawn, debitLineY stays 0 and cannot be greater than lastRowY.
    double lastRowY = 0, debitLineY = 0;
    for (const auto &t : items) {
        if (t.text == "ödeme")
            lastRowY = t.y;
        if (t.text.startsWith(" Borç Bakiye : "))
            debitLineY = t.y;
    }
    QVERIFY(debitLineY > lastRowY);
    QVERIFY(second.textsOnPage(0).contains(" Borç Bakiye : " + Amounts::SagaYasla("60", 15)));
    QVERIFY(second.textsOnPage(0).contains("AlacakBakiye : " + Amounts::SagaYasla("", 15)));
}

void AccountStoreTest::statementContinuesOnSecondPage()
{
    TablePrintGrid grid = AccountPrints::movementGrid();
    // Sixty rows are more than one upright page takes, so the statement has to go on to a second
    // one.
    for (int i = 1; i <= 60; ++i)
        grid.addRow({QString::number(i), "01.01.2026", "", QStringLiteral("hareket %1").arg(i), "1", "0"});
    grid.addRow({});
    PageLayer page;
    AccountPrints::drawStatement(page, "OKUL", "Ali", grid, AccountBalance::of(60, 0));
    QCOMPARE(page.pageCount(), 2);
    const QStringList second = page.textsOnPage(1);
    QCOMPARE(second.first(), QStringLiteral("."));          // the header row first, no title
    QVERIFY(second.contains("hareket 60"));
    // Row 52 still fits on the first page and must not be printed again. Row 60 and the totals,
    // which follow the last row, belong to the second page.
    QVERIFY(!second.contains("hareket 52"));
    QVERIFY(second.contains(" Borç Toplam : " + Amounts::SagaYasla("60", 15)));
}

void AccountStoreTest::balanceListPrintHasBothHeadingRows()
{
    TestDataFolder folder;
    // The codes run from 1001 to 1060. All have four digits, so their order as text is also their
    // order as numbers, and the 35th account is 1035.
    for (int i = 1; i <= 60; ++i)
        addCard(QString::number(1000 + i), QStringLiteral("Hesap %1").arg(i));
    const TablePrintGrid grid = AccountPrints::balanceGrid(CurrentAccountStore::balanceListQuery({}, {}, false));
    PageLayer page(QPageLayout::Landscape);
    AccountPrints::drawBalanceList(page, "OKUL", grid, QDate(2026, 12, 17));
    QCOMPARE(page.pageCount(), 2);
    const QStringList first = page.textsOnPage(0);
    QCOMPARE(first.first(), QStringLiteral("OKUL - Cari Hesap Rapor        Tarih :17.12.2026"));
    QVERIFY(first.contains("Borç") && first.contains("CariHesap Adı") && first.contains("Bakiye"));
    // A page turned sideways holds 37 lines: row 0, row 1 and 35 accounts on the
    // first page; row 0 and the other accounts on the next.
    QVERIFY(first.contains("1035"));
    QVERIFY(!first.contains("1036"));
    QVERIFY(page.textsOnPage(1).contains("1036"));
    QVERIFY(page.textsOnPage(1).contains("1060"));
    // Counting lines alone would not show a row that hangs over the lower edge, so the bottom of
    // each text on both pages is measured against the page height.
    for (const PageLayer::TextItem &t : page.texts())
        QVERIFY2(t.y + t.height <= page.pageHeight(), qPrintable(t.text + " below the page"));
}

void AccountStoreTest::balanceListReadFailureComesBackAsText()
{
    TestDataFolder folder;
    addCard("1", "Ali");
    const Sql::Value<std::optional<TablePrintGrid>> read =
        AccountPrints::readBalanceGrid(CurrentAccountStore::balanceListQuery({}, {}, false));
    QVERIFY(read.ok && read.value);
    QCOMPARE(read.value->rows(), 3);  // two heading rows and the account

    // Only the movements table goes; the card is still there. The query needs both tables, so it
    // must fail as a whole and not list the account with sums of 0.
    Sql::exec(okul(), "DROP TABLE CariHesap_Hareket");
    const Sql::Value<std::optional<TablePrintGrid>> failed =
        AccountPrints::readBalanceGrid(CurrentAccountStore::balanceListQuery({}, {}, false));
    QVERIFY(!failed.ok);
    // On failure there is no grid at all. An empty one could be printed as if there were no
    // accounts.
    QVERIFY(!failed.value);
    // The database's own message has to reach the caller, and it names the missing table.
    QVERIFY(failed.error.contains("CariHesap_Hareket"));
}

QTEST_MAIN(AccountStoreTest)
#include "tst_accountstore.moc"
