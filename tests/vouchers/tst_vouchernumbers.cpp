/*
 * Checks the arithmetic and text rules behind a voucher: reading and writing amounts, rounding
 * money, summing the lines of a grid, working out and adding VAT, and naming transaction kinds.
 * Except for the kind labels, each test is driven by a table: its _data slot fills the rows and Qt
 * Test runs the test slot once per row. The totals tests feed a full-size grid of cell texts built
 * by grid() and compare the results as text, so a change in number format breaks them as surely as
 * a wrong sum.
 */
#include "vouchers/TransactionKinds.h"
#include "vouchers/VoucherColumns.h"
#include "vouchers/VoucherNumbers.h"
#include "vouchers/VoucherTotals.h"

#include <QtTest>

// Qt Test pairs a slot with its table by name: reading() gets its rows from reading_data().
// Renaming one without the other leaves QFETCH with no data.
class VoucherNumbersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reading_data();
    void reading();
    void writing_data();
    void writing();
    void roundingOnDecimals_data();
    void roundingOnDecimals();
    void totals_data();
    void totals();
    void vatTotal_data();
    void vatTotal();
    void addVat_data();
    void addVat();
    void kindLabels();
};

void VoucherNumbersTest::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("comma") << "12,50" << 12.5;
    QTest::newRow("point") << "12.5" << 12.5;
    // Blanks go even from inside the number, so " 1 2,5 " is read as 12,5.
    QTest::newRow("blanks ignored") << " 1 2,5 " << 12.5;
    // The whole text has to be a number: "3 kg" gives 0, not the leading 3.
    QTest::newRow("trailing text is no amount") << "3 kg" << 0.0;
    QTest::newRow("trailing letters are no amount") << "12abc" << 0.0;
    QTest::newRow("two commas are no amount") << "1,2,3" << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    // A point groups thousands only when a comma follows: "1.250,75" is 1250.75, while "12.5"
    // above stays twelve and a half.
    QTest::newRow("points before a comma group thousands") << "1.250,75" << 1250.75;
    QTest::newRow("negative") << "-4,25" << -4.25;
    QTest::newRow("leading point") << ",5" << 0.5;
}

void VoucherNumbersTest::reading()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE on doubles allows a tiny relative difference, but a row expecting 0 passes only on
    // an exact zero.
    QCOMPARE(VoucherNumbers::read(text), value);
}

void VoucherNumbersTest::writing_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("whole") << 3.0 << "3";
    QTest::newRow("fraction") << 12.5 << "12,5";
    QTest::newRow("no grouping") << 1234567.25 << "1234567,25";
    // The sum is 0.30000000000000004 as a double; writing at most 15 significant digits hides the
    // tail.
    QTest::newRow("binary fraction") << (0.1 + 0.2) << "0,3";
    QTest::newRow("15 digits") << (1.0 / 3.0) << "0,333333333333333";
    QTest::newRow("negative") << -2.5 << "-2,5";
    // Large values must come out in full, without an exponent.
    QTest::newRow("large") << 1e20 << "100000000000000000000";
}

void VoucherNumbersTest::writing()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(VoucherNumbers::write(value), text);
}

void VoucherNumbersTest::roundingOnDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    // An exact half goes to the even neighbour: 0.125 drops to 0.12, while 0.135 in the next row
    // rises to 0.14.
    QTest::newRow("half to even down") << 0.125 << 0.12;
    QTest::newRow("half to even up") << 0.135 << 0.14;
    // The double nearest 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67. Expecting 2.68 ties the rounding to the decimal digits.
    QTest::newRow("binary 2.675 is a decimal half") << 2.675 << 2.68;
    QTest::newRow("above half") << 1.0051 << 1.01;
    QTest::newRow("two decimals unchanged") << 139.24 << 139.24;
    QTest::newRow("negative") << -0.125 << -0.12;
}

void VoucherNumbersTest::roundingOnDecimals()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(VoucherNumbers::roundMoney(value), rounded);
}

// Turns each map of column to text into a row of Col::Count cells, leaving unnamed cells empty.
// Keys index the row directly, so they must be valid columns.
static QVector<QStringList> grid(const QList<QMap<int, QString>> &rows)
{
    QVector<QStringList> out;
    for (const auto &r : rows) {
        QStringList cells(Col::Count);
        for (auto it = r.begin(); it != r.end(); ++it)
            cells[it.key()] = it.value();
        out << cells;
    }
    // Short grids are padded with blank lines up to VoucherMaxLines; a longer list would be passed
    // on uncut.
    while (out.size() < VoucherMaxLines)
        out << QStringList(Col::Count);
    return out;
}

void VoucherNumbersTest::totals_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QVector<QStringList>>("rows");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    QTest::newRow("empty grid") << "G" << grid({}) << "0" << "0";
    QTest::newRow("receipt") << "G" << grid({{{Col::Miktar, "2"}, {Col::BirimFiyat, "12,50"}}}) << "2" << "25";
    QTest::newRow("issue counts column 10")
        << "C" << grid({{{Col::Miktar, "9"}, {Col::Cikan, "3"}, {Col::BirimFiyat, "10"}}}) << "3" << "30";
    QTest::newRow("no mode counts column 10") << "" << grid({{{Col::Cikan, "1"}, {Col::BirimFiyat, "4"}}}) << "1" << "4";
    QTest::newRow("half quantity")
        << "G" << grid({{{Col::Miktar, "0,5"}, {Col::BirimFiyat, "3"}}, {{Col::Miktar, "1"}, {Col::BirimFiyat, "x"}}})
        << "1,5" << "1,5";
    QTest::newRow("grouped price")
        << "G" << grid({{{Col::Miktar, "2"}, {Col::BirimFiyat, "1.250,75"}}}) << "2" << "2501,5";
}

void VoucherNumbersTest::totals()
{
    QFETCH(QString, mode);
    QFETCH(QVector<QStringList>, rows);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    const VoucherTotals::Totals t = VoucherTotals::toplamHesapla(rows, mode);
    QCOMPARE(t.quantity, quantity);
    QCOMPARE(t.amount, amount);
}

void VoucherNumbersTest::vatTotal_data()
{
    QTest::addColumn<QVector<QStringList>>("rows");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("rateAfter");  // rate cell of row 1 afterwards
    QTest::newRow("empty grid") << grid({}) << "0" << "";
    QTest::newRow("rate 18") << grid({{{Col::Miktar, "2"}, {Col::BirimFiyat, "12,50"}, {Col::KDV, "18"}}}) << "4,5" << "18";
    // An empty rate on a receipt line is filled in as 18 in the grid itself, hence the check on
    // the cell afterwards.
    QTest::newRow("empty rate becomes 18")
        << grid({{{Col::Miktar, "1"}, {Col::BirimFiyat, "100"}}}) << "18" << "18";
    // A single blank is not an empty rate: it gets no default, counts as 0 and stays in the cell.
    QTest::newRow("blank rate adds nothing")
        << grid({{{Col::Miktar, "1"}, {Col::BirimFiyat, "100"}, {Col::KDV, " "}}}) << "0" << " ";
    QTest::newRow("issue row not counted")
        << grid({{{Col::Cikan, "3"}, {Col::BirimFiyat, "10"}}}) << "0" << "";
    // 100 at 8% gives 8 and 0,5 × 10 at 18% gives 0,9, together 8,9.
    QTest::newRow("two rows")
        << grid({{{Col::Miktar, "1"}, {Col::BirimFiyat, "100"}, {Col::KDV, "8"}},
                 {{Col::Miktar, "0,5"}, {Col::BirimFiyat, "10"}, {Col::KDV, "18"}}})
        << "8,9" << "8";
}

void VoucherNumbersTest::vatTotal()
{
    QFETCH(QVector<QStringList>, rows);
    QFETCH(QString, total);
    QFETCH(QString, rateAfter);
    // This call may write the default rate into rows, so it must come before the cell is compared.
    // QFETCH made rows a local copy, which keeps the table's data unchanged.
    QCOMPARE(VoucherTotals::kdvToplam(rows), total);
    QCOMPARE(rows.first().at(Col::KDV), rateAfter);
}

void VoucherNumbersTest::addVat_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("result");
    QTest::newRow("plain") << "100" << "18" << true << "118";
    QTest::newRow("twice") << "118" << "18" << true << "139,24";
    QTest::newRow("fraction") << "12.5" << "8" << true << "13,5";
    QTest::newRow("comma price") << "12,5" << "8" << true << "13,5";
    QTest::newRow("rate 8 twice") << "108" << "8" << true << "116,64";
    QTest::newRow("decimal rate") << "100" << "0,5" << true << "100,5";
    QTest::newRow("half cent to even") << "0,25" << "50" << true << "0,38";
    QTest::newRow("point rate is a decimal") << "100" << "8.5" << true << "108,5";
    // 1250,75 × 1,18 is 1475,885, a half that goes to the even 1475,88; rounding halves up would
    // give 1475,89.
    QTest::newRow("grouped price") << "1.250,75" << "18" << true << "1475,88";
    // Unlike the VAT total, adding VAT assumes no 18 for an empty rate: the price stays and
    // changed is false.
    QTest::newRow("empty rate keeps price") << "100" << "" << false << "100";
    QTest::newRow("text rate keeps price") << "100" << "kdv" << false << "100";
}

void VoucherNumbersTest::addVat()
{
    QFETCH(QString, price);
    QFETCH(QString, rate);
    QFETCH(bool, changed);
    QFETCH(QString, result);
    const VoucherTotals::KdvEkle r = VoucherTotals::kdvEkle(price, rate);
    QCOMPARE(r.changed, changed);
    QCOMPARE(r.price, result);
}

void VoucherNumbersTest::kindLabels()
{
    QCOMPARE(TransactionKinds::labels().size(), 19);
    QCOMPARE(TransactionKinds::label(1), QString("SatınAlma"));
    QCOMPARE(TransactionKinds::label(10), QString("Tüketim"));
    QCOMPARE(TransactionKinds::label(19), QString("Devretme/Bağışlama"));
    QCOMPARE(TransactionKinds::label(20), QString());
    bool known = false;
    QCOMPARE(TransactionKinds::labelOfText("8", &known), QString("DeğerArtışı"));
    QVERIFY(known);
    // Empty text and "0" both give an empty label; only the flag tells them apart, so it is
    // checked after each call, before the next overwrites it.
    QCOMPARE(TransactionKinds::labelOfText("", &known), QString());
    QVERIFY(known);
    QCOMPARE(TransactionKinds::labelOfText("0", &known), QString());
    QVERIFY(!known);
    QVERIFY(TransactionKinds::isReceipt(8) && TransactionKinds::isIssue(9));
}

QTEST_GUILESS_MAIN(VoucherNumbersTest)
#include "tst_vouchernumbers.moc"
