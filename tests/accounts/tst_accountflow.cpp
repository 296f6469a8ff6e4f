/*
 * Drives the account card's flow functions on grid rows and plans, with no window open. A save or
 * delete runs in two halves: a plan, whose steps are compared as text, and then the call that
 * carries that plan out on the data file. The data functions feed the tests of the same name
 * through QFETCH, so the column names and types must agree on both sides. The failed reads damage
 * a table only after a card is stored, then compare the file's bytes before and after the flow has
 * run.
 */
#include "TestSupport.h"

#include "accounts/AccountPrints.h"
#include "accounts/CurrentAccountFlow.h"
#include "accounts/CurrentAccountStore.h"
#include "data/Database.h"

#include <QtTest>

// The card window's totals, save, load and delete, driven as the window
// drives them but without it: the steps each asks and tells, what it stores,
// and what it says when the data file cannot be read.
class AccountFlowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void totals_data();
    void totals();
    void saveSteps_data();
    void saveSteps();
    void saveLoadDelete();
    void failedReadIsSaid_data();
    void failedReadIsSaid();
};

namespace {

using CurrentAccountFlow::GridRow;

// Grid rows from "date|debit|credit" (an empty date: none typed).
QVector<GridRow> grid(const QStringList &lines)
{
    QVector<GridRow> rows;
    for (const QString &line : lines) {
        // The split keeps empty parts, so "|0,2|" gives an empty date, a debit of 0,2 and an empty
        // credit.
        const QStringList parts = line.split(u'|');
        GridRow row(CurrentAccountFlow::Columns);
        row[CurrentAccountFlow::Tarih] = parts.value(0);
        row[CurrentAccountFlow::Aciklama] = QStringLiteral("hareket");
        row[CurrentAccountFlow::Borc] = parts.value(1);
        row[CurrentAccountFlow::Alacak] = parts.value(2);
        rows << row;
    }
    rows << GridRow(CurrentAccountFlow::Columns);  // the empty row that follows
    return rows;
}

// An unset balance becomes empty text while a balance of 0 becomes "0". The expected columns
// depend on that difference.
QString shown(const std::optional<double> &v)
{
    return v ? AccountPrints::amountText(*v) : QString();
}

AccountCard card(const QString &code, const QString &name = QStringLiteral("Ali Veli"))
{
    AccountCard c;
    c.code = code;
    c.name = name;
    return c;
}

} // namespace

// The boxes under the grid and the printed statement add every cell on its
// decimal value: amounts the save keeps exactly never vanish from the sums.
void AccountFlowTest::totals_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("debitBalance");
    QTest::addColumn<QString>("creditBalance");
    QTest::newRow("debit side") << QStringList{"01.02.2025|100|", "02.02.2025||40"} << "100" << "40" << "60" << "";
    QTest::newRow("credit side") << QStringList{"01.02.2025|40|", "02.02.2025||100"} << "40" << "100" << ""
                                 << "60";
    // With equal sides the balance goes to the credit box as 0 and the debit box stays empty; the
    // same holds for a card with no movements.
    QTest::newRow("equal") << QStringList{"01.02.2025|100|100"} << "100" << "100" << "" << "0";
    QTest::newRow("none") << QStringList{} << "0" << "0" << "" << "0";
    // As doubles, 0,1 + 0,2 gives 0,30000000000000004, which would leave a tiny debit balance
    // against the credit of 0,3. Added as decimals both sides are 0,3 and the balance is 0.
    QTest::newRow("tenths") << QStringList{"01.02.2025|0,1|0,3", "|0,2|"} << "0,3" << "0,3" << "" << "0";
    // Three times 0,0000001 must come out as 0,0000003: not rounded away to 0, and not written
    // with an exponent.
    QTest::newRow("ten-millionths") << QStringList{"01.02.2025|0,0000001|", "|0,0000001|", "|0,0000001|"}
                                    << "0,0000003" << "0" << "0,0000003" << "";
    // "12abc" is no amount and adds 0, while "1.250,50" reads as 1250,5, so the debit total is
    // 1250,5 alone. The totals do not refuse anything; that is left to the save.
    QTest::newRow("no amount counts nothing") << QStringList{"01.02.2025|12abc|", "|1.250,50|"} << "1250,5" << "0"
                                              << "1250,5" << "";
}

void AccountFlowTest::totals()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(QString, debitBalance);
    QFETCH(QString, creditBalance);
    // grid() puts an empty row after the lines, so even the "none" case hands over one row, and
    // that row must add nothing.
    const AccountBalance b = CurrentAccountFlow::totals(grid(lines));
    QCOMPARE(AccountPrints::amountText(b.debit), debit);
    QCOMPARE(AccountPrints::amountText(b.credit), credit);
    QCOMPARE(shown(b.debitBalance), debitBalance);
    QCOMPARE(shown(b.creditBalance), creditBalance);
}

void AccountFlowTest::saveSteps_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("nothing");
    QTest::addColumn<QStringList>("steps");  // describeSteps, each compared as a beginning
    // A code of blanks ends the plan before any step: nothing is set, and the good movement row
    // causes neither a question nor a refusal.
    QTest::newRow("blank code") << "  " << QStringList{"01.02.2025|5|"} << true << QStringList{};
    // An empty list of steps means the save goes ahead without asking or refusing.
    QTest::newRow("clean") << "7" << QStringList{"01.02.2025|5|", "03.02.2025||2,5"} << false << QStringList{};
    // Messages count rows from 1, so the bad cell at index 1 is named as row 2, along with its
    // column heading.
    QTest::newRow("no amount") << "7" << QStringList{"01.02.2025|5|", "02.02.2025||12abc"} << false
                               << QStringList{"refuse:2. satırın \"Alacak\" sütunundaki tutar bir sayı değil: "
                                              "\"12abc\"\nKayıt yapılmadı."};
    QTest::newRow("impossible date") << "7" << QStringList{"31.02.2025|5|"} << false
                                     << QStringList{"refuse:1. satırın tarihi geçerli bir tarih değil: \"31.02.2025\""};
    // Each amount passes by itself; the sum 999999999999,99 + 0,02 = 1000000000000,01 is what gets
    // refused, and the message gives that sum.
    QTest::newRow("total beyond the largest")
        << "7" << QStringList{"01.02.2025|999.999.999.999,99|", "02.02.2025|0,02|"} << false
        << QStringList{"refuse:Kartın Borç toplamı (1000000000000,01) çok büyük"};
    // Rows at index 1 and 2 have an amount but no date and are listed as 2 and 3. The empty row
    // that grid() adds would be row 4 and must not be listed.
    QTest::newRow("rows without a date") << "7" << QStringList{"01.02.2025|5|", "|7|", "|8|"} << false
                                         << QStringList{"ask:Tarihi olmayan satırlar kaydedilmeyecek: 2, 3."};
}

void AccountFlowTest::saveSteps()
{
    QFETCH(QString, code);
    QFETCH(QStringList, lines);
    QFETCH(bool, nothing);
    QFETCH(QStringList, steps);
    TestDataFolder folder;
    const CurrentAccountFlow::SavePlan plan = CurrentAccountFlow::planSave(card(code), grid(lines));
    QCOMPARE(plan.nothing, nothing);
    const QStringList said = describeSteps(plan.steps);
    // The sizes are compared first, so an extra step fails the test and said.at(i) stays in range.
    // The texts are then compared only by how they begin, since a message may go on after the part
    // given.
    QCOMPARE(said.size(), steps.size());
    for (int i = 0; i < steps.size(); ++i)
        QVERIFY2(said.at(i).startsWith(steps.at(i)), qPrintable(said.at(i)));
}

void AccountFlowTest::saveLoadDelete()
{
    TestDataFolder folder;
    // With nothing stored yet the first code is 1, loading it says NotFound instead of Failed, and
    // there is nothing to delete.
    QCOMPARE(CurrentAccountFlow::nextCode().code, QStringLiteral("1"));
    QCOMPARE(CurrentAccountFlow::load(QStringLiteral("1")).result, CurrentAccountFlow::LoadOutcome::Result::NotFound);
    QVERIFY(CurrentAccountFlow::planDelete(QStringLiteral("1")).nothing);

    // Typed out of order, a row without a date left out: stored oldest first.
    const CurrentAccountFlow::SavePlan plan =
        CurrentAccountFlow::planSave(card(QStringLiteral(" 1 ")), grid({"05.03.2025|7,5|", "|9|", "01.03.2025||2"}));
    // The plan carries the code without its blanks, " 1 " becoming "1", and the load below finds
    // the card under that code.
    QCOMPARE(plan.card.code, QStringLiteral("1"));
    QVERIFY(CurrentAccountFlow::save(plan).saved);
    const CurrentAccountFlow::LoadOutcome loaded = CurrentAccountFlow::load(QStringLiteral("1"));
    QCOMPARE(loaded.result, CurrentAccountFlow::LoadOutcome::Result::Found);
    QCOMPARE(loaded.card.name, QStringLiteral("Ali Veli"));
    // Three rows were typed, and the one without a date is gone. The two that are left come back
    // by date, so 01.03 is at index 0 although it was typed last, and the debit of 7,5 from 05.03
    // is at index 1.
    QCOMPARE(loaded.movements.size(), 2);
    QCOMPARE(loaded.movements.at(0).date, QDate(2025, 3, 1));
    QCOMPARE(loaded.movements.at(1).debit, 7.5);
    QCOMPARE(CurrentAccountFlow::nextCode().code, QStringLiteral("2"));

    // Planning the delete only gives the question to ask. The card goes when remove() is handed
    // the plan, which here stands for the user answering yes.
    const CurrentAccountFlow::DeletePlan del = CurrentAccountFlow::planDelete(QStringLiteral("1"));
    QVERIFY(!del.nothing);
    QCOMPARE(describeSteps(del.steps), QStringList{"ask:Bu Kaydı silmek istiyor musunuz ?"});
    QCOMPARE(del.steps.first().message.title, QStringLiteral("Siliniyor"));
    QVERIFY(CurrentAccountFlow::remove(del).deleted);
    QCOMPARE(CurrentAccountFlow::load(QStringLiteral("1")).result, CurrentAccountFlow::LoadOutcome::Result::NotFound);
    // Cards and movements are in two tables, so a card that is not found does not show that its
    // movements went with it.
    QVERIFY(CurrentAccountStore::movements(QStringLiteral("1")).isEmpty());
}

void AccountFlowTest::failedReadIsSaid_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("said");
    // Loading reads both tables, and either one can fail alone with a message of its own. Each
    // expected text ends in a line break because only the beginning of the message is compared.
    QTest::newRow("load, card") << "CariHesap_Kart" << "load" << "Cari kart getirilemiyor.\n";
    QTest::newRow("load, movements") << "CariHesap_Hareket" << "load" << "Cari hesap hareketleri getirilemiyor.\n";
    QTest::newRow("delete") << "CariHesap_Kart" << "delete" << "Kayıt getirilemiyor.\n";
    QTest::newRow("next code") << "CariHesap_Kart" << "next" << "Sıradaki cari hesap kodu bulunamadı.\n";
}

// A current-accounts file that cannot be read: each flow says so and goes no
// further. A card shown without the movements it has would have them replaced
// with none at its next save.
void AccountFlowTest::failedReadIsSaid()
{
    QFETCH(QString, table);
    QFETCH(QString, flow);
    QFETCH(QString, said);
    TestDataFolder folder;
    AccountMovement m;
    m.date = QDate(2025, 3, 1);
    m.debit = 100;
    // The order matters here: the card must be stored while the tables are whole, and the bytes
    // are taken after the damage, so that any later difference comes from the flow under test.
    QVERIFY(CurrentAccountStore::save(card(QStringLiteral("1")), {m}).ok);
    damageTables(DbFile::Okul, {table});
    const QByteArray before = dataFileBytes(DbFile::Okul);
    FlowMessage message;
    if (flow == "load") {
        const CurrentAccountFlow::LoadOutcome out = CurrentAccountFlow::load(QStringLiteral("1"));
        QCOMPARE(out.result, CurrentAccountFlow::LoadOutcome::Result::Failed);
        message = out.message;
    } else if (flow == "delete") {
        const CurrentAccountFlow::DeletePlan plan = CurrentAccountFlow::planDelete(QStringLiteral("1"));
        // A read that failed must not pass for a card that does not exist. The plan therefore has
        // something to say: one single step, a refusal, and no question that could lead on to a
        // delete.
        QVERIFY(!plan.nothing);
        QCOMPARE(plan.steps.size(), 1);
        QCOMPARE(plan.steps.first().kind, FlowStep::Kind::Refuse);
        message = plan.steps.first().message;
    } else {
        const CurrentAccountFlow::CodeProposal p = CurrentAccountFlow::nextCode();
        // No code may be proposed when the stored ones cannot be read. Falling back to "1" here
        // would name the card that is already in the file.
        QVERIFY(p.code.isEmpty());
        message = p.message;
    }
    QVERIFY2(message.text.startsWith(said), qPrintable(message.text));
    QCOMPARE(message.icon, FlowMessage::Icon::Warning);
    // The same bytes as before show that none of the three flows wrote to the damaged file.
    QCOMPARE(dataFileBytes(DbFile::Okul), before);
}

// The test class is declared in this .cpp file, so the moc code for it has to be included at the
// end; without it the program does not link.
QTEST_MAIN(AccountFlowTest)
#include "tst_accountflow.moc"
