/*
 * Checks the arithmetic on voucher grids without any database: quantity and amount totals, the VAT
 * total, adding VAT to a price, and the transaction kind labels. The test tables hold cell text as
 * typed and the expected result as shown, with a decimal comma, so reading, rounding and
 * formatting are tested together. Rounding differs by function: toplamHesapla rounds each line,
 * kdvToplam leaves the VAT unrounded, and kdvEkle rounds the new price.
 */
#include "vouchers/TransactionKinds.h"
#include "vouchers/VoucherColumns.h"
#include "vouchers/VoucherTotals.h"

#include <QtTest>

class VoucherTotalsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void totals_data();
    void totals();
    void vatTotal_data();
    void vatTotal();
    void addVat_data();
    void addVat();
    void kindLabels();
};

// Each map gives only the filled cells of a line, by column. The rest stay empty and the grid is
// padded to VoucherMaxLines, so the totals also have to pass over empty lines.
static QVector<QStringList> grid(const QList<QMap<int, QString>> &rows)
{
    QVector<QStringList> out;
    for (const auto &r : rows) {
        QStringList cells(Col::Count);
        for (auto it = r.begin(); it != r.end(); ++it)
            cells[it.key()] = it.value();
        out << cells;
    }
    while (out.size() < VoucherMaxLines)
        out << QStringList(Col::Count);
    return out;
}

// Mode G takes the quantity from Miktar, while C and an empty mode take it from Cikan.
void VoucherTotalsTest::totals_data()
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
    // A price that is no number adds nothing to the amount, but its quantity still counts: 0,5 + 1
    // gives 1,5, and 0,5 x 3 gives 1,5.
    QTest::newRow("half quantity")
        << "G" << grid({{{Col::Miktar, "0,5"}, {Col::BirimFiyat, "3"}}, {{Col::Miktar, "1"}, {Col::BirimFiyat, "x"}}})
        << "1,5" << "1,5";
    QTest::newRow("grouped price")
        << "G" << grid({{{Col::Miktar, "2"}, {Col::BirimFiyat, "1.250,75"}}}) << "2" << "2501,5";
    // Each line's amount to the kuruş, as the printed voucher shows it, then the sum.
    QTest::newRow("three half kuruş lines")
        << "G"
        << grid({{{Col::Miktar, "1"}, {Col::BirimFiyat, "0,005"}},
                 {{Col::Miktar, "1"}, {Col::BirimFiyat, "0,005"}},
                 {{Col::Miktar, "1"}, {Col::BirimFiyat, "0,005"}}})
        << "3" << "0,03";
    // 2,8125 becomes 2,81 and 86,4192 becomes 86,42, together 89,23.
    QTest::newRow("2,5 x 1,125 and a four-decimal price")
        << "G" << grid({{{Col::Miktar, "2,5"}, {Col::BirimFiyat, "1,125"}}, {{Col::Miktar, "7"}, {Col::BirimFiyat, "12,3456"}}})
        << "9,5" << "89,23";
}

void VoucherTotalsTest::totals()
{
    QFETCH(QString, mode);
    QFETCH(QVector<QStringList>, rows);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    const VoucherTotals::Totals t = VoucherTotals::toplamHesapla(rows, mode);
    QCOMPARE(t.quantity, quantity);
    QCOMPARE(t.amount, amount);
}

void VoucherTotalsTest::vatTotal_data()
{
    QTest::addColumn<QVector<QStringList>>("rows");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("rateAfter");  // rate cell of row 1 afterwards
    QTest::newRow("empty grid") << grid({}) << "0" << "";
    QTest::newRow("rate 18") << grid({{{Col::Miktar, "2"}, {Col::BirimFiyat, "12,50"}, {Col::KDV, "18"}}}) << "4,5" << "18";
    QTest::newRow("empty rate becomes 18")
        << grid({{{Col::Miktar, "1"}, {Col::BirimFiyat, "100"}}}) << "18" << "18";
    QTest::newRow("blank rate adds nothing")
        << grid({{{Col::Miktar, "1"}, {Col::BirimFiyat, "100"}, {Col::KDV, " "}}}) << "0" << " ";
    // Without an incoming quantity the line adds no VAT, and its empty rate is not filled with 18.
    QTest::newRow("issue row not counted")
        << grid({{{Col::Cikan, "3"}, {Col::BirimFiyat, "10"}}}) << "0" << "";
    QTest::newRow("two rows")
        << grid({{{Col::Miktar, "1"}, {Col::BirimFiyat, "100"}, {Col::KDV, "8"}},
                 {{Col::Miktar, "0,5"}, {Col::BirimFiyat, "10"}, {Col::KDV, "18"}}})
        << "8,9" << "8";
    // 3 x 0,335 is 1,005, and 18 percent of that is 0,1809.
    QTest::newRow("sub-kuruş VAT kept whole for the printout to round")
        << grid({{{Col::Miktar, "3"}, {Col::BirimFiyat, "0,335"}, {Col::KDV, "18"}}}) << "0,1809" << "18";
}

void VoucherTotalsTest::vatTotal()
{
    QFETCH(QVector<QStringList>, rows);
    QFETCH(QString, total);
    QFETCH(QString, rateAfter);
    // This call has to come before the check below, because it writes the assumed rate of 18 into
    // the rows it is given.
    QCOMPARE(VoucherTotals::kdvToplam(rows), total);
    QCOMPARE(rows.first().at(Col::KDV), rateAfter);
}

void VoucherTotalsTest::addVat_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("result");
    QTest::newRow("plain") << "100" << "18" << true << "118";
    // Nothing marks a price as already including VAT, so a second call adds it again: 118 x 1,18
    // is 139,24.
    QTest::newRow("twice") << "118" << "18" << true << "139,24";
    QTest::newRow("fraction") << "12.5" << "8" << true << "13,5";
    QTest::newRow("comma price") << "12,5" << "8" << true << "13,5";
    QTest::newRow("rate 8 twice") << "108" << "8" << true << "116,64";
    QTest::newRow("decimal rate") << "100" << "0,5" << true << "100,5";
    QTest::newRow("half cent to even") << "0,25" << "50" << true << "0,38";
    QTest::newRow("point rate is a decimal") << "100" << "8.5" << true << "108,5";
    // The exact result, 1475,885, lies halfway. It goes to the even digit, 1475,88, where rounding
    // halves up would give 1475,89.
    QTest::newRow("grouped price") << "1.250,75" << "18" << true << "1475,88";
    // Unlike the VAT total, an empty rate is not taken as 18 here. The price stays and changed is
    // false.
    QTest::newRow("empty rate keeps price") << "100" << "" << false << "100";
    QTest::newRow("text rate keeps price") << "100" << "kdv" << false << "100";
}

void VoucherTotalsTest::addVat()
{
    QFETCH(QString, price);
    QFETCH(QString, rate);
    QFETCH(bool, changed);
    QFETCH(QString, result);
    const VoucherTotals::KdvEkle r = VoucherTotals::kdvEkle(price, rate);
    QCOMPARE(r.changed, changed);
    QCOMPARE(r.price, result);
}

// Labels run from 1 to 19, and 20 gives an empty string. Empty text and 0 both give an empty
// label, so the known flag is what tells them apart: empty text is accepted, 0 is not. Receipts
// and issues meet between 8 and 9.
void VoucherTotalsTest::kindLabels()
{
    QCOMPARE(TransactionKinds::labels().size(), 19);
    QCOMPARE(TransactionKinds::label(1), QString("SatınAlma"));
    QCOMPARE(TransactionKinds::label(10), QString("Tüketim"));
    QCOMPARE(TransactionKinds::label(19), QString("Devretme/Bağışlama"));
    QCOMPARE(TransactionKinds::label(20), QString());
    bool known = false;
    QCOMPARE(TransactionKinds::labelOfText("8", &known), QString("DeğerArtışı"));
    QVERIFY(known);
    QCOMPARE(TransactionKinds::labelOfText("", &known), QString());
    QVERIFY(known);
    QCOMPARE(TransactionKinds::labelOfText("0", &known), QString());
    QVERIFY(!known);
    QVERIFY(TransactionKinds::isReceipt(8) && TransactionKinds::isIssue(9));
}

// These tests need no window system, so this main creates a QCoreApplication only.
QTEST_GUILESS_MAIN(VoucherTotalsTest)
#include "tst_vouchertotals.moc"
