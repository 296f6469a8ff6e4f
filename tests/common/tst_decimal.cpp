/*
 * Checks the decimal reading, rounding and money arithmetic behind Amounts and Decimal, mainly by
 * comparing generalForm() texts, which use a decimal comma and drop trailing zeros. The
 * table-driven tests take one row at a time from the slot of the same name ending in _data. The
 * larger tests work out a figure twice, once through plain Decimal steps and once through a
 * shortcut on doubles, and demand the same result. Their random figures start from fixed seeds, so
 * a failure comes back on the next run.
 */
#include "common/Amounts.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <random>

class DecimalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with its _data slot by name alone and runs it once per row, so renaming
    // one of the two without the other cuts the test off from its table.
    void cellReading_data();
    void cellReading();
    void regionalReading_data();
    void regionalReading();
    void rounding_data();
    void rounding();
    void exactProducts();
    void shortcutsAsTheDecimals();
    void ofDouble_data();
    void ofDouble();
    void productInKurus_data();
    void productInKurus();
    void productInKurusOverManyFigures();
    void ofNoisyDoubles();
};

// The cells of a row are streamed in the order of the addColumn calls, and their types must match
// those columns.
void DecimalTest::cellReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::newRow("comma") << "2,5" << "2,5";
    // A lone point is a decimal point, while the grouping row below shows that a point followed
    // later by a comma separates thousands: 1234.5 stays 1234,5 but 1.249,9 becomes 1249,9.
    QTest::newRow("point") << "1234.5" << "1234,5";
    QTest::newRow("blanks") << " 1 2 " << "12";
    QTest::newRow("points before a comma group thousands") << "1.249,9" << "1249,9";
    QTest::newRow("negative") << "-3" << "-3";
    // The digits in front do not count: trailing letters make the whole text 0 rather than 12.
    QTest::newRow("text after is no amount") << "12abc" << "0";
    QTest::newRow("no number") << "abc" << "0";
    QTest::newRow("empty") << "" << "0";
}

void DecimalTest::cellReading()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QCOMPARE(Amounts::decimal(text).generalForm(), value);
}

// Unlike the cell reading, which turns unreadable text into 0, this reading reports that there is
// no number. In those rows the value column is a filler that is not compared.
void DecimalTest::regionalReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<QString>("value");
    QTest::newRow("comma") << "4,5" << true << "4,5";
    QTest::newRow("grouped") << "1.234,56" << true << "1234,56";
    QTest::newRow("blanks around") << " 18 " << true << "18";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("letters") << "abc" << false << "";
    QTest::newRow("number then letters") << "12abc" << false << "";
}

void DecimalTest::regionalReading()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(QString, value);
    const auto d = Amounts::decimalOrNone(text);
    QCOMPARE(d.has_value(), isNumber);
    // Rows without a number end here, because an empty optional must not be dereferenced.
    if (d)
        QCOMPARE(d->generalForm(), value);
}

// The inputs use a decimal point and the results a comma. In 12.345 the digit before the half is
// even, so half-even keeps 12,34 while half-away gives 12,35. In 12.355 that digit is odd, so both
// go up to 12,36.
void DecimalTest::rounding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("halfEven");
    QTest::addColumn<QString>("halfAway");
    QTest::newRow("12,345") << "12.345" << "12,34" << "12,35";
    QTest::newRow("12,355") << "12.355" << "12,36" << "12,36";
    // Half-even rounds to 1.00, which generalForm() writes as 1.
    QTest::newRow("1,005") << "1.005" << "1" << "1,01";
    QTest::newRow("2,675") << "2.675" << "2,68" << "2,68";
    // Away from zero means a larger magnitude, so -0.125 goes down to -0,13, while half-even keeps
    // the even 2 and gives -0,12.
    QTest::newRow("negative half") << "-0.125" << "-0,12" << "-0,13";
    QTest::newRow("below half") << "1.0049" << "1" << "1";
}

void DecimalTest::rounding()
{
    QFETCH(QString, text);
    QFETCH(QString, halfEven);
    QFETCH(QString, halfAway);
    const Decimal d = Decimal::leading(text);
    QCOMPARE(d.rounded(2, Decimal::Rounding::HalfEven).generalForm(), halfEven);
    QCOMPARE(d.rounded(2, Decimal::Rounding::HalfAwayFromZero).generalForm(), halfAway);
}

void DecimalTest::exactProducts()
{
    // binary fractions would give 0.30000000000000004 and 1.2099999999999997
    QCOMPARE((Amounts::decimal("3") * Amounts::decimal("0,1")).generalForm(), QString("0,3"));
    QCOMPARE((Amounts::decimal("1,1") * Amounts::decimal("1,1")).generalForm(), QString("1,21"));
    // The exact product is 1.005, a true half at two places. A product slightly below it would
    // round to 1 instead.
    QCOMPARE((Amounts::decimal("3") * Amounts::decimal("0,335"))
                 .rounded(2, Decimal::Rounding::HalfAwayFromZero).generalForm(),
             QString("1,01"));
    QCOMPARE((Amounts::decimal("0,1") + Amounts::decimal("0,2")).generalForm(), QString("0,3"));
    // the largest amount squared, to its last decimal
    const Decimal largest = Decimal::of(999999999999.99);
    // (10^12 - 0.01)^2 is 10^24 - 2*10^10 + 0.0001, a figure of 28 digits, far more than a double
    // can hold.
    QCOMPARE((largest * largest).generalForm(), QString("999999999999980000000000,0001"));
    // Ties rounded the same whether the mantissa fits in 64 bits or not.
    const struct {
        const char *factor, *halfEven, *halfAway;
    } ties[] = {
        {"3037000499.75", "9223372035481749750,06", "9223372035481749750,06"},  // just past 2^63
        {"4294967296.5", "18446744078004518912,2", "18446744078004518912,3"},   // past 2^64
        {"2.5", "6,2", "6,3"},
    };
    for (const auto &t : ties) {
        // Squaring a factor that ends in .5 gives a last part of .25, a tie at one place: 2.5 *
        // 2.5 is 6.25, which becomes 6,2 or 6,3.
        const Decimal square = Decimal::leading(QString::fromLatin1(t.factor)) * Decimal::leading(QString::fromLatin1(t.factor));
        // The number of places comes from the expected text itself: 6,2 has one digit after the
        // comma, so the square is rounded to one place. A text without a comma would mean zero
        // places.
        const int places = QString::fromLatin1(t.halfEven).section(u',', 1).size();
        QCOMPARE(square.rounded(places, Decimal::Rounding::HalfEven).generalForm(), QString::fromLatin1(t.halfEven));
        QCOMPARE(square.rounded(places, Decimal::Rounding::HalfAwayFromZero).generalForm(),
                 QString::fromLatin1(t.halfAway));
    }
    // Only the 0.0001 is lost at two places, and no comma or zeros remain in the text.
    QCOMPARE((largest * largest).rounded(2, Decimal::Rounding::HalfEven).generalForm(),
             QString("999999999999980000000000"));
}

// The ledger's shortcuts give, bit for bit, what the decimals themselves give,
// over prices and rates of every kind: short decimals, noisy doubles, the
// largest figures, signs, zeros and what is not a number.
void DecimalTest::shortcutsAsTheDecimals()
{
    // Special cases come first: both zeros, figures on either side of 1e15, the smallest positive
    // double, NaN and infinity. The random ones follow.
    QVector<double> values = {0.0, -0.0, 1, 0.1, 0.1 + 0.2, 1.0 / 3, 2.675, 1.005, 12.345, 999999999999.99,
                              123456789012.345, 999999999999999.0, 1e15, 1e15 + 1, 9.5e14 + 0.25, 1e-7, 5e-324,
                              std::nan(""), std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(20241217);
    for (int i = 0; i < 4000; ++i) {
        // Four kinds per turn: amounts with two decimals below a million, figures with three
        // decimals below a thousand, sevenths that have no short decimal, and 52-bit integers
        // scaled down by up to 2^59.
        values << double(random() % 100000000) / 100 << double(random() % 1000000) / 1000
               << double(random() % 1000) / 7 << std::ldexp(double(random() % (1LL << 52)), -int(random() % 60));
    }
    // The count is taken before the loop because the loop appends to the same list. Testing
    // against the growing size would never end. The 16019 figures become 32038 with their
    // negatives.
    const int count = int(values.size());
    for (int i = 0; i < count; ++i)
        values << -values.at(i);
    const QVector<double> rates = {0, 1, 8, 18, 20, 0.5, 12.75, -5, 1.0 / 3, 100, std::nan("")};
    const QVector<double> quantities = {0, 1, 3, 0.5, 2.5, 0.125, 1.005, 7.333, 1.0 / 3, 0.1 + 0.2, -2, 1e-7,
                                        123456.789, std::nan(""), std::numeric_limits<double>::infinity()};
    // Plain == would call NaN different from NaN and 0.0 the same as -0.0, so the first is allowed
    // explicitly and the second is told apart by its sign bit.
    const auto same = [](double a, double b) {
        return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
    };
    for (double v : values) {
        for (int places = 0; places <= 4; ++places) {
            // NaN and the infinities must come back from rounding unchanged, so they do not pass
            // through Decimal, which would turn NaN into 0.
            const double expected = std::isfinite(v) ? Decimal::of(v).rounded(places, Decimal::Rounding::HalfEven).toDouble() : v;
            QVERIFY2(same(Amounts::roundHalfEven(v, places), expected),
                     qPrintable(QStringLiteral("%1 to %2").arg(v, 0, 'g', 17).arg(places)));
        }
        for (double r : rates) {
            const Decimal p = Decimal::of(v);
            // Here even NaN goes through Decimal, where it counts as 0, so the shortcut has to
            // give the same figure and not hand NaN back. The decimals become a double once, after
            // the sum.
            QVERIFY2(same(Amounts::withVat(v, r), (p + p * Decimal::of(r).percent()).toDouble()),
                     qPrintable(QStringLiteral("%1 at %2").arg(v, 0, 'g', 17).arg(r)));
            // The combined call must equal two separate steps, with the sum with VAT turned into a
            // double before it is rounded. Rounding the exact decimal sum directly could differ
            // from that.
            for (int places : {2, 3})
                QVERIFY2(same(Amounts::roundHalfEvenWithVat(v, r, places),
                              Amounts::roundHalfEven(Amounts::withVat(v, r), places)),
                         qPrintable(QStringLiteral("%1 at %2 to %3").arg(v, 0, 'g', 17).arg(r).arg(places)));
        }
        // A line's figures: quantity × price rounded, with and without the VAT added.
        for (double q : quantities) {
            // The expected figure starts from the binary product v * q, noise included, while
            // lineAmount below is held to the product of the two decimals.
            for (int places : {2, 3})
                QVERIFY2(same(Amounts::roundHalfEvenProduct(v, q, places), Amounts::roundHalfEven(v * q, places)),
                         qPrintable(QStringLiteral("%1 × %2 to %3").arg(v, 0, 'g', 17).arg(q).arg(places)));
            const double expected = Amounts::lineAmount(Decimal::of(q), Decimal::of(v)).toDouble();
            QVERIFY2(same(Amounts::lineAmount(q, v), expected),
                     qPrintable(QStringLiteral("%1 × %2").arg(q).arg(v, 0, 'g', 17)));
        }
    }
}

// A double stands for the decimal of its 15 significant digits, short ones
// found without any text, every other one written out.
void DecimalTest::ofDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("decimal");
    QTest::newRow("0,1") << 0.1 << "0,1";
    QTest::newRow("binary 2,675") << 2.675 << "2,675";
    QTest::newRow("half a kuruş") << 0.005 << "0,005";
    QTest::newRow("four decimals") << 1234.5675 << "1234,5675";
    // 0.1 + 0.2 is 0.30000000000000004 as a double. Its first 15 significant digits are
    // 0.300000000000000, so the noise falls away.
    QTest::newRow("sum with noise") << 0.1 + 0.2 << "0,3";
    QTest::newRow("a third") << 1.0 / 3.0 << "0,333333333333333";
    QTest::newRow("15 digits whole") << 123456789012345.0 << "123456789012345";
    // The sixteenth digit is rounded off and a zero holds its place: ...3456 becomes ...3460.
    QTest::newRow("16 digits whole") << 1234567890123456.0 << "1234567890123460";
    QTest::newRow("1E+23") << 1e23 << "100000000000000000000000";
    QTest::newRow("1E-7") << 1e-7 << "0,0000001";
    QTest::newRow("negative") << -12.5 << "-12,5";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("not a number") << std::nan("") << "0";
}

void DecimalTest::ofDouble()
{
    QFETCH(double, value);
    QFETCH(QString, decimal);
    QCOMPARE(Decimal::of(value).generalForm(), decimal);
    // The way back is compared with the number read from the decimal text, not with the original
    // double, since the sum with noise comes back as 0.3. Zero is set apart so that minus zero
    // expects a plain 0.0.
    if (std::isfinite(value) && std::fabs(value) < 1e15)
        QCOMPARE(Decimal::of(value).toDouble(), value == 0 ? 0.0 : Amounts::amount(decimal));
}

// A product in kuruş is worked out without building the decimals where both
// figures are short; it must be what the decimals give, to the kuruş.
void DecimalTest::productInKurus_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<qint64>("kurus");
    QTest::addColumn<bool>("fits");
    QTest::newRow("whole") << 12.0 << 3.0 << qint64(3600) << true;
    QTest::newRow("price in kuruş") << 7.0 << 12.35 << qint64(8645) << true;
    // 3 * 0.335 is 1.005, or 100.5 kuruş, and goes to 101. The negative row below turns -0.5 kuruş
    // into -1, so halves move away from zero.
    QTest::newRow("half a kuruş up") << 3.0 << 0.335 << qint64(101) << true;
    QTest::newRow("half a kuruş, negative") << -1.0 << 0.005 << qint64(-1) << true;
    QTest::newRow("below half") << 1.0 << 0.0049 << qint64(0) << true;
    QTest::newRow("four decimals each") << 1.2345 << 6.7891 << qint64(838) << true;
    QTest::newRow("zero") << 0.0 << 123.45 << qint64(0) << true;
    QTest::newRow("minus zero") << -0.0 << 5.0 << qint64(0) << true;
    QTest::newRow("not a number") << std::nan("") << 5.0 << qint64(0) << true;
    // The third is cut to 15 digits first, so the product is 0.999999999999999, which still rounds
    // to 100 kuruş.
    QTest::newRow("a third") << 1.0 / 3.0 << 3.0 << qint64(100) << true;
    QTest::newRow("decimals past those kept") << 1e-20 << 1.0000000000005e-15 << qint64(0) << true;
    // About 10^18 in the main unit is 10^20 kuruş, past the qint64 limit of roughly 9.22 * 10^18.
    // The 0 in this row is a filler, as kurus is compared only where the product fits.
    QTest::newRow("15 digits each") << 999999999999.99 << 999999.999999999 << qint64(0)
                                    << false;
    QTest::newRow("largest amount") << 999999999999.99 << 1.0 << qint64(99999999999999) << true;
    // 2.5 * 10^18 kuruş still fits in qint64, so a factor beyond 15 digits does not by itself mean
    // overflow.
    QTest::newRow("beyond short") << 1e16 << 2.5 << qint64(2500000000000000000) << true;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 2.0 << qint64(0) << true;
}

void DecimalTest::productInKurus()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(qint64, kurus);
    QFETCH(bool, fits);
    // Both flags start as the opposite of the expected answer, so a call that leaves its flag
    // unset fails the test.
    bool slowFits = !fits, fastFits = !fits;
    const qint64 slow = (Decimal::of(a) * Decimal::of(b)).kurus(&slowFits);
    // The two ways are compared before the table is consulted, so they must agree even on the
    // value they return for a product that does not fit.
    QCOMPARE(Decimal::productKurus(a, b, &fastFits), slow);
    QCOMPARE(fastFits, slowFits);
    QCOMPARE(fastFits, fits);
    if (fits)
        QCOMPARE(slow, kurus);
}

// Quantities and prices of every usual shape, each sign, halves of a kuruş
// and noise of binary fractions among them.
void DecimalTest::productInKurusOverManyFigures()
{
    // These 16 figures and the 800 added below are paired with one another in both orders, which
    // makes 816 * 816 = 665856 products.
    QVector<double> figures = {0.005, 0.015, 0.125, 0.335, 2.675, 1.005, 0.1 + 0.2, 1.0 / 3.0, 2.0 / 3.0, 1e-9,
                               123456789.123, 99999999.995, 1e14 - 0.5, 1e15 - 1, 1e15, 4.35e-3};
    unsigned state = 20261217;
    const auto next = [&state](unsigned n) {
        // The unsigned arithmetic wraps at 32 bits by definition. The low eight bits are dropped
        // because in such a generator they repeat after short cycles.
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    for (int i = 0; i < 400; ++i) {
        const double whole = double(next(100000));
        // The divisor runs from 1 to 10^6, so a whole of 12345 may become 12345, 12.345 or
        // 0.012345.
        const double scale = std::pow(10.0, double(next(7)));
        figures << whole / scale << -whole / scale;
    }
    int differ = 0;
    for (const double a : figures) {
        for (const double b : figures) {
            bool slowFits = false, fastFits = false;
            const qint64 slow = (Decimal::of(a) * Decimal::of(b)).kurus(&slowFits);
            const qint64 fast = Decimal::productKurus(a, b, &fastFits);
            if (slow != fast || slowFits != fastFits) {
                // Each difference counts towards the result, but the log stops after five so that
                // a broken shortcut does not flood it.
                if (++differ <= 5)
                    qWarning("%.17g x %.17g: %lld, decimals give %lld", a, b, qlonglong(fast), qlonglong(slow));
            }
        }
    }
    QCOMPARE(differ, 0);
}

// Sums and products carry binary noise (14,573 × 7 is 102.01100000000001):
// such a double stands for its 15 significant digits as written out, however
// they are worked out.
void DecimalTest::ofNoisyDoubles()
{
    // These figures and the random ones below are positive. The text handling further down relies
    // on that, because a minus sign would be counted as a digit when the point is placed.
    QVector<double> values = {14.573 * 7, 0.1 * 3, 1.1 * 1.1, 2.675 * 3, 1.0 / 3.0, 2.0 / 3.0, 1e-7 / 3.0,
                              99999999999999.9 / 7.0, 123456.789 * 1.18, 0.07 * 0.18, 9.999999999999995,
                              99999.99999999999, 0.000123456789012345, 5e-8, 1e15 / 3.0};
    unsigned state = 20261217;
    const auto next = [&state](unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    for (int i = 0; i < 20000; ++i) {
        const double price = double(100 + next(500000)) / 100.0;
        const double rate = double(next(3) == 0 ? 8 : 18);
        // The divisor is 1, 4, 7 or 10, so some quantities end after a few decimals and the
        // sevenths mostly do not.
        const double quantity = double(1 + next(40)) / double(1 + next(4) * 3);
        values << price * (1 + rate / 100) * quantity << price / quantity << price * quantity * std::pow(10.0, -double(next(9)));
    }
    int differ = 0;
    for (const double v : values) {
        // The digits as written out with 15 significant digits.
        const QString e = QString::number(v, 'e', 14);
        const int exponent = e.mid(e.indexOf(u'e') + 1).toInt();
        // The point is moved by hand to give a text without an exponent. 102.011 is written
        // 1.02011000000000e+02: the digits 102011000000000 with exponent 2 become
        // 102.011000000000. For 5e-8 the exponent is -8, so seven zeros go between the point and
        // the digits.
        QString digits = e.left(e.indexOf(u'e')).remove(u'.');
        QString plain;
        if (exponent >= 0)
            plain = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
        else
            plain = "0." + QString(-exponent - 1, u'0') + digits;
        const QString expected = Decimal::leading(plain).generalForm();
        if (Decimal::of(v).generalForm() != expected && ++differ <= 5)
            qWarning("%.17g: %s, written out %s", v, qPrintable(Decimal::of(v).generalForm()), qPrintable(expected));
    }
    QCOMPARE(differ, 0);
}

// The class is declared in a .cpp file, so the generated moc code has to be included after it.
// Without that the test's meta-object would be missing at link time.
QTEST_MAIN(DecimalTest)
#include "tst_decimal.moc"
