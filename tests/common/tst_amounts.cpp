/*
 * Checks the number rules of Amounts: reading typed and stored texts, writing numbers back with a
 * decimal comma, rounding to the kuruş, and the sums for line amounts and VAT. Almost every rule
 * is a pair of slots, a table of inputs with their expected results and a body that runs once for
 * each row, so a new case is normally just a new row. The readers differ on purpose in what a
 * point means and in what they refuse, so the tables repeat similar texts with different results.
 * Slots share no state and can run in any order.
 */
#include "common/Amounts.h"

#include <QtTest>
#include <cmath>

using namespace Amounts;

namespace {
// Expected padding is spelled as a count, because a run of typed blanks is hard to count and easy
// to change by accident.
QString blanks(int n) { return QString(n, u' '); }
}

// Qt Test pairs the slots by name: for X it first calls X_data, then X once for each row that was
// added. Renaming one half of a pair breaks the link, and QFETCH then finds no data. The columns
// are also looked up by name and type, so each QFETCH must match its addColumn.
class AmountsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leadingNumberReading_data();
    void leadingNumberReading();
    void leadingNumberSaysWhatItFound_data();
    void leadingNumberSaysWhatItFound();
    void wholeNumbersOfNumberBoxes_data();
    void wholeNumbersOfNumberBoxes();
    void regionalReading_data();
    void regionalReading();
    void amountReading_data();
    void amountReading();
    void roundingBelowKurus_data();
    void roundingBelowKurus();
    void generalFormOfNumbers_data();
    void generalFormOfNumbers();
    void masks_data();
    void masks();
    void moneyRoundsOnDecimalValues_data();
    void moneyRoundsOnDecimalValues();
    void padders_data();
    void padders();
    void amountsWrittenAsTheirMask();
    void conversions_data();
    void conversions();
    void zeroOrEmpty_data();
    void zeroOrEmpty();
    void storedValues_data();
    void storedValues();
    void roundingRules_data();
    void roundingRules();
    void lineAmounts_data();
    void lineAmounts();
    void vat_data();
    void vat();
    void keptAmounts_data();
    void keptAmounts();
    void refusedCellsNameLineAndColumn();
    void independentOfTheMachineLocale();
};

// Rows for the most lenient reader: it takes the number a text begins with, stops at the first
// character that cannot belong to it, and gives 0 when there is none. The point is the only
// decimal mark here, so "1234,5" ends at the comma and gives 1234.
void AmountsTest::leadingNumberReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("point decimal") << "1234.5" << 1234.5;
    QTest::newRow("comma stops") << "1234,5" << 1234.0;
    // Blanks are dropped before the digits are read, not taken as an end, so a code such as "150
    // 01" becomes the single number 15001.
    QTest::newRow("blanks inside ignored") << "150 01" << 15001.0;
    QTest::newRow("tabs and line feeds ignored") << " 1\t2\n3 " << 123.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("no number") << "ABC" << 0.0;
    QTest::newRow("letter first") << "A7" << 0.0;
    QTest::newRow("letters after") << "12A" << 12.0;
    // Only the first point is a decimal mark. A grouped text is therefore cut short: "1.234.5"
    // gives 1.234, not 1234.5.
    QTest::newRow("second point stops") << "1.234.5" << 1.234;
    QTest::newRow("negative") << "-12.5" << -12.5;
    QTest::newRow("sign then blank") << "- 5" << -5.0;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("exponent") << "1.5E3" << 1500.0;
    QTest::newRow("negative exponent") << "25e-1" << 2.5;
    // An E counts only when digits follow it. Otherwise the reader falls back to the number before
    // it, so "12E" and "12E+" both keep their 12 instead of failing.
    QTest::newRow("exponent without digits") << "12E" << 12.0;
    QTest::newRow("exponent sign without digits") << "12E+" << 12.0;
}

void AmountsTest::leadingNumberReading()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(val(text), value);
}

// leading() also tells whether there was a number at all, which the value alone cannot: "0" and
// "ADET 3" both give 0, but only the first is found.
void AmountsTest::leadingNumberSaysWhatItFound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("found");
    QTest::newRow("a number") << " 12.5 " << 12.5 << true;
    QTest::newRow("a unit after it") << "3 ADET" << 3.0 << true;
    QTest::newRow("letters after it") << "12abc" << 12.0 << true;
    QTest::newRow("a second point") << "1.2.3" << 1.2 << true;
    QTest::newRow("exponent") << "1e5" << 100000.0 << true;
    QTest::newRow("exponent mark without digits") << "12E" << 12.0 << true;
    QTest::newRow("no number") << "ADET 3" << 0.0 << false;
    QTest::newRow("a sign alone") << "-" << 0.0 << false;
    QTest::newRow("a point alone") << "." << 0.0 << false;
    QTest::newRow("empty") << "" << 0.0 << false;
    QTest::newRow("zero") << "0" << 0.0 << true;
    // Found is about the digits, not the size. "1e-400" is too small for a double and becomes 0,
    // yet a number was read.
    QTest::newRow("below the smallest double") << "1e-400" << 0.0 << true;
    // leading() hands on the infinity of an overflowing text, so a caller can tell it from an
    // ordinary number.
    QTest::newRow("past the largest double") << "1e400" << qInf() << true;
    QTest::newRow("past the largest double, negative") << "-1e400" << -qInf() << true;
}

void AmountsTest::leadingNumberSaysWhatItFound()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, found);
    const Leading l = leading(text);
    QCOMPARE(l.value, value);
    QCOMPARE(l.found, found);
    // val() gives a finite number for each row: where leading() reports plus or minus infinity,
    // val() turns it into 0.
    QCOMPARE(val(text), std::isfinite(value) ? value : 0.0);
}

// Rows for boxes that take a whole number. An empty or unreadable text counts as 0 and is
// accepted; only a number outside the range of int is refused.
void AmountsTest::wholeNumbersOfNumberBoxes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<int>("number");
    const int largest = std::numeric_limits<int>::max();
    const int smallest = std::numeric_limits<int>::min();
    QTest::newRow("a number") << " 12 " << true << 12;
    QTest::newRow("decimals dropped") << "12.9" << true << 12;
    QTest::newRow("negative decimals dropped") << "-12.9" << true << -12;
    QTest::newRow("empty") << "" << true << 0;
    QTest::newRow("no number") << "abc" << true << 0;
    QTest::newRow("the largest") << "2147483647" << true << largest;
    QTest::newRow("one past the largest") << "2147483648" << false << 0;
    // The decimals are dropped before the range is checked. 2147483647.99 becomes 2147483647 and
    // fits, while 2147483648 does not.
    QTest::newRow("just below one past the largest") << "2147483647.99" << true << largest;
    QTest::newRow("the smallest") << "-2147483648" << true << smallest;
    QTest::newRow("one below the smallest") << "-2147483649" << false << 0;
    QTest::newRow("1e10") << "1e10" << false << 0;
    QTest::newRow("-1e10") << "-1e10" << false << 0;
    QTest::newRow("past a double") << "1e400" << false << 0;
    QTest::newRow("twenty digits") << "99999999999999999999" << false << 0;
}

void AmountsTest::wholeNumbersOfNumberBoxes()
{
    QFETCH(QString, typed);
    QFETCH(bool, fits);
    QFETCH(int, number);
    // A refused number gives an empty optional rather than 0, so it cannot be mistaken for an
    // empty box, which gives a real 0.
    QCOMPARE(wholeNumber(typed), fits ? std::optional<int>(number) : std::nullopt);
}

// Rows for the strict regional reading: points are grouping marks wherever they stand and are
// dropped, and the comma is the decimal mark. "1.5" is therefore 15, and text that is not wholly a
// number is refused with the value 0.
void AmountsTest::regionalReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("ok");
    QTest::newRow("comma decimal") << "1234,5" << 1234.5 << true;
    QTest::newRow("grouped") << "1.234,50" << 1234.5 << true;
    QTest::newRow("point is grouping") << "1.5" << 15.0 << true;
    QTest::newRow("point anywhere") << "1234.5" << 12345.0 << true;
    QTest::newRow("zero with decimals") << "0,00" << 0.0 << true;
    QTest::newRow("negative") << "-1.234,5" << -1234.5 << true;
    QTest::newRow("blanks around") << "  12 " << 12.0 << true;
    QTest::newRow("empty") << "" << 0.0 << false;
    QTest::newRow("letters") << "12A" << 0.0 << false;
    QTest::newRow("two commas") << "1,2,3" << 0.0 << false;
}

void AmountsTest::regionalReading()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, ok);
    // The flag starts as the opposite of the expected answer, so the check fails if the call
    // leaves it untouched.
    bool readOk = !ok;
    QCOMPARE(regionalValue(text, &readOk), value);
    QCOMPARE(readOk, ok);
    // The flag is optional, and leaving it out must not change the value.
    QCOMPARE(regionalValue(text), value);
}

// Rows for amounts as people type them. Unlike the regional reading, a lone point is a decimal
// mark here, and points group thousands only when a comma follows them or when there are several.
// Unlike val(), letters or an exponent refuse the whole text instead of ending the number.
void AmountsTest::amountReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("plain");  // the value as point-decimal text
    QTest::newRow("empty is zero") << "" << true << "0";
    QTest::newRow("blank is zero") << "  " << true << "0";
    QTest::newRow("whole") << "12" << true << "12";
    QTest::newRow("comma decimal") << "12,50" << true << "12.5";
    QTest::newRow("lone point is the decimal mark") << "12.5" << true << "12.5";
    // A lone point stays a decimal mark even before three digits: "1.250" is 1.25, whereas the
    // regional reading would make it 1250.
    QTest::newRow("point then three digits is still decimal") << "1.250" << true << "1.25";
    QTest::newRow("points before a comma group thousands") << "1.250,75" << true << "1250.75";
    QTest::newRow("two groups and a comma") << "1.234.567,8" << true << "1234567.8";
    // Two points cannot both be decimal marks, so they are taken as grouping, provided the groups
    // have the right length; "1.2.3" further down is refused.
    QTest::newRow("several points group thousands") << "1.250.000" << true << "1250000";
    QTest::newRow("blanks ignored") << " 1 2,5 " << true << "12.5";
    QTest::newRow("leading comma") << ",5" << true << "0.5";
    QTest::newRow("trailing comma") << "12," << true << "12";
    QTest::newRow("negative") << "-4,25" << true << "-4.25";
    QTest::newRow("plus sign") << "+3" << true << "3";
    // The sign of a zero must not survive, or the amount would be written as "-0".
    QTest::newRow("minus zero") << "-0" << true << "0";
    QTest::newRow("leading zeros") << "007,50" << true << "7.5";
    QTest::newRow("letters") << "abc" << false << "";
    QTest::newRow("Turkish word") << "İKİ" << false << "";
    QTest::newRow("trailing letters") << "12abc" << false << "";
    QTest::newRow("unit after the number") << "3 kg" << false << "";
    QTest::newRow("two commas") << "1,2,3" << false << "";
    QTest::newRow("point after the comma") << "1,250.75" << false << "";
    // Every group after the first needs exactly three digits and the first has at most three.
    // "1.25,5" fails the one rule and "1250.000,5" the other.
    QTest::newRow("short thousands group") << "1.25,5" << false << "";
    QTest::newRow("long first group") << "1250.000,5" << false << "";
    QTest::newRow("points not in groups") << "1.2.3" << false << "";
    QTest::newRow("marks only") << ".," << false << "";
    QTest::newRow("sign only") << "-" << false << "";
    QTest::newRow("exponent") << "1E3" << false << "";
    QTest::newRow("arabic-indic digits") << "\u0661\u0662" << false << "";
}

void AmountsTest::amountReading()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, plain);
    // The exact decimal the text stands for; 0 for a text that is no amount.
    QCOMPARE(decimal(text).generalForm(), ok ? QString(plain).replace(u'.', u',') : QString("0"));
    bool readOk = !ok;
    const double value = amount(text, &readOk);
    QCOMPARE(readOk, ok);
    QCOMPARE(value, ok ? plain.toDouble() : 0.0);
}

// Sums of binary fractions become exact figures: a zero is a plain 0 (its
// sign bit clear, so no "-0,00" is ever written), and every kuruş and every
// thousandth of a quantity is kept.
void AmountsTest::roundingBelowKurus_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    // The binary sum leaves about 5.6e-17 instead of 0. QCOMPARE's tolerance for doubles is
    // relative and so vanishes against 0.0, which means that this row passes only with a true
    // zero.
    QTest::newRow("0,1 + 0,2 - 0,3 is zero") << 0.1 + 0.2 - 0.3 << 0.0;
    // Here the remainder is negative, about -2.8e-17. Rounding it alone can give minus zero, so
    // the sign has to be cleared as well.
    QTest::newRow("0,3 - 0,1 - 0,2 is zero, not minus zero") << 0.3 - 0.1 - 0.2 << 0.0;
    QTest::newRow("minus zero") << -0.0 << 0.0;
    QTest::newRow("noise on a sum") << 0.1 + 0.2 << 0.3;
    // The rounding reaches below the kuruş but does not round to it: 2.675 must stay 2.675 and not
    // become 2.68, so that later steps still see the half.
    QTest::newRow("half a kuruş kept") << 2.675 << 2.675;
    QTest::newRow("a thousandth kept") << 0.001 << 0.001;
    QTest::newRow("negative balance") << 3.0 - 5.5 << -2.5;
    QTest::newRow("large amount") << 1234567.89 << 1234567.89;
    QTest::newRow("below a millionth is zero") << 4e-7 << 0.0;
}

void AmountsTest::roundingBelowKurus()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    const double r = roundedBelowKurus(value);
    QCOMPARE(r, rounded);
    // QCOMPARE treats 0.0 and -0.0 as equal, so the sign bit needs its own check.
    QCOMPARE(std::signbit(r), std::signbit(rounded));
    QCOMPARE(TutarYaz(r), TutarYaz(rounded));
}

// Rows for the plain form: decimal comma, no grouping, at most 15 significant digits. The limit
// hides binary noise, so 0.1 + 0.2, which is 0.30000000000000004 as a double, is written "0,3".
void AmountsTest::generalFormOfNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("fraction") << 1234.5 << "1234,5";
    QTest::newRow("whole") << 1234.0 << "1234";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -0.25 << "-0,25";
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << "0,3";
    QTest::newRow("no grouping") << 1234567.25 << "1234567,25";
    QTest::newRow("15 digits") << 1.0 / 3.0 << "0,333333333333333";
    QTest::newRow("minus zero") << -0.0 << "0";
    // What the program shows it can read back: never an exponent.
    QTest::newRow("1E+23 spelled out") << 1e23 << "100000000000000000000000";
    QTest::newRow("1E+15 spelled out") << 1e15 << "1000000000000000";
    QTest::newRow("0,00001 spelled out") << 0.00001 << "0,00001";
    QTest::newRow("the largest amount") << 999999999999.99 << "999999999999,99";
    // The 15 digits are counted from the first one that is not zero, so the six zeros after the
    // comma come on top of them.
    QTest::newRow("a tiny computed value") << 1.0 / 3.0 * 1e-6 << "0,000000333333333333333";
}

void AmountsTest::generalFormOfNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(generalForm(value), text);
    // read back as typed, it is the same number
    bool ok = false;
    // Digits past the fifteenth are lost in the text, so 1/3 does not return bit for bit. The
    // relative tolerance of QCOMPARE on doubles covers that small difference.
    QCOMPARE(amount(text, &ok), value == 0 ? 0.0 : value);
    QVERIFY(ok);
}

void AmountsTest::masks_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    // The masks are written with comma for grouping and point for decimals, but the text comes out
    // the other way round. They differ below 1 and in trailing zeros: for 0.5 this one gives
    // ",50", while the next, with a 0 before the point, gives "0,50".
    const QString yaz = "###,###,###.#0";
    const QString hizala = "####,###,##0.#0";
    // The four-place mask drops trailing zeros but keeps its last 0, so 1234.5 gives "1.234,50",
    // 1234.56 gives "1.234,560" and 1234 gives "1.234,0".
    const QString miktar = "####,###,##0.###0";
    // Without a 0 in the mask no decimal digit is forced, but the comma is still written: 1234
    // gives "1.234,".
    const QString format = "#######,###,###.##";
    const struct {
        const char *name;
        double value;
        const char *yaz, *hizala, *miktar, *format;
    } table[] = {
        {"1234.5", 1234.5, "1.234,50", "1.234,50", "1.234,50", "1.234,5"},
        {"1234", 1234, "1.234,00", "1.234,00", "1.234,0", "1.234,"},
        {"1234.56", 1234.56, "1.234,56", "1.234,56", "1.234,560", "1.234,56"},
        {"0.5", 0.5, ",50", "0,50", "0,50", ",5"},
        {"1234567.891", 1234567.891, "1.234.567,89", "1.234.567,89", "1.234.567,8910",
         "1.234.567,89"},
        {"-1234.5", -1234.5, "-1.234,50", "-1.234,50", "-1.234,50", "-1.234,5"},
    };
    // Each value is tried under all four masks and the mask's name goes into the row's name, so a
    // failure shows which of the 24 combinations broke.
    for (const auto &row : table) {
        QTest::addRow("%s %s", row.name, "yaz") << row.value << yaz << QString(row.yaz);
        QTest::addRow("%s %s", row.name, "hizala") << row.value << hizala << QString(row.hizala);
        QTest::addRow("%s %s", row.name, "miktar") << row.value << miktar << QString(row.miktar);
        QTest::addRow("%s %s", row.name, "format") << row.value << format << QString(row.format);
    }
    QTest::newRow("zero under ###") << 0.0 << "###" << "";
    QTest::newRow("whole under ###") << 5.0 << "###" << "5";
    // The sign is decided after rounding. -0.001 rounds to zero and must not appear as "-0,00".
    QTest::newRow("small negative rounds to zero") << -0.001 << hizala << "0,00";
    // Grouping has to follow rounding: 999999.999 rounds up to 1000000.00, which needs one more
    // point than the digits before rounding did.
    QTest::newRow("carry into a new group") << 999999.999 << hizala << "1.000.000,00";
    QTest::newRow("tiny value") << 0.00001 << miktar << "0,0";
    QTest::newRow("whole amount to write") << 10.0 << yaz << "10,00";
    QTest::newRow("whole zero-led amount") << 0.0 << hizala << "0,00";
    QTest::newRow("whole under a two-place mask") << 7.0 << "0.00" << "7,00";
    QTest::newRow("whole under a one-place mask") << 7.0 << "0.#" << "7,";
}

void AmountsTest::masks()
{
    QFETCH(double, value);
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QCOMPARE(formatMask(value, mask), text);
}

// Halves are judged on the decimal value the double stands for. 1.005 is stored slightly below the
// half, so rounding its binary value would give 1,00, but the expected text is 1,01.
void AmountsTest::moneyRoundsOnDecimalValues_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.005") << 1.005 << "1,01";
    QTest::newRow("2.675") << 2.675 << "2,68";
    QTest::newRow("1.015") << 1.015 << "1,02";
    QTest::newRow("0.125") << 0.125 << "0,13";
    QTest::newRow("half away from zero negative") << -2.675 << "-2,68";
    // The value must be rounded once, straight to two places. Going through three places would
    // turn 1.0049 into 1.005 and then into 1,01.
    QTest::newRow("just below half") << 1.0049 << "1,00";
    QTest::newRow("computed 3 x 0.335") << 3 * 0.335 << "1,01";
    QTest::newRow("computed 1.1 x 1.1") << 1.1 * 1.1 << "1,21";
}

void AmountsTest::moneyRoundsOnDecimalValues()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatMask(value, "####,###,##0.#0"), text);
}

// Rows for the helpers that pad to a width. The count of blanks depends on the helper, with m as
// the characters missing from the width: SagaYasla writes 2m + 1, TutarHizala and MiktarHizala 2m,
// TutarHizalaVirgul m. For "1234,5" in 15, m is 9 and SagaYasla puts 19 blanks before it. A text
// longer than the width is kept whole.
void AmountsTest::padders_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");

    QTest::newRow("SagaYasla text") << "SagaYasla" << QVariant("1234,5") << 15
                                    << blanks(1) + blanks(18) + "1234,5";
    QTest::newRow("SagaYasla never cuts") << "SagaYasla" << QVariant("1234,5") << 4 << " 1234,5";
    QTest::newRow("SagaYasla zero pads 0") << "SagaYasla" << QVariant(0) << 3 << blanks(5) + "0";
    QTest::newRow("SagaYasla number general form")
        << "SagaYasla" << QVariant(1234.5) << 6 << " 1234,5";
    QTest::newRow("SagaYasla trims blanks") << "SagaYasla" << QVariant("  ab ") << 3 << "   ab";
    // A null value is padded like an empty text, giving 2 x 2 + 1 blanks, while SagaYaslaSifirsiz
    // below returns nothing at all for an empty value.
    QTest::newRow("SagaYasla null") << "SagaYasla" << QVariant(QMetaType(QMetaType::QString)) << 2
                                    << blanks(5);

    QTest::newRow("SagaYaslaSifirsiz text") << "SagaYaslaSifirsiz" << QVariant("1.234,50") << 11
                                            << blanks(4) + "1.234,50";
    QTest::newRow("SagaYaslaSifirsiz empty") << "SagaYaslaSifirsiz" << QVariant("") << 11 << "";
    QTest::newRow("SagaYaslaSifirsiz zero text") << "SagaYaslaSifirsiz" << QVariant("0") << 11 << "";
    QTest::newRow("SagaYaslaSifirsiz no value") << "SagaYaslaSifirsiz" << QVariant() << 11 << "";

    QTest::newRow("TutarHizala number") << "TutarHizala" << QVariant(1234.5) << 15
                                        << blanks(14) + "1.234,50";
    QTest::newRow("TutarHizala typed text") << "TutarHizala" << QVariant("1234,5") << 15
                                            << blanks(14) + "1.234,50";
    QTest::newRow("TutarHizala zero") << "TutarHizala" << QVariant(0) << 15 << "";
    QTest::newRow("TutarHizala zero text") << "TutarHizala" << QVariant("0,00") << 15 << "";
    QTest::newRow("TutarHizala empty text") << "TutarHizala" << QVariant("") << 15 << "";
    // A typed null is not the same as QVariant(): it has a type and converts to 0. Both forms are
    // tested in these tables because either must come out blank.
    QTest::newRow("TutarHizala null") << "TutarHizala" << QVariant(QMetaType(QMetaType::Double))
                                      << 15 << "";
    // Text goes through the regional reading here, so the point is dropped and "1234.5" becomes
    // 12345. TutarHizalaVirgul reads the same text as 1234.5, so the two cannot be exchanged for
    // text input.
    QTest::newRow("TutarHizala point is grouping") << "TutarHizala" << QVariant("1234.5") << 15
                                                   << blanks(12) + "12.345,00";
    QTest::newRow("TutarHizala negative") << "TutarHizala" << QVariant(-1234.5) << 15
                                          << blanks(12) + "-1.234,50";
    QTest::newRow("TutarHizala rounds money") << "TutarHizala" << QVariant(2.675) << 4
                                              << "2,68";
    QTest::newRow("TutarHizala decimal") << "tutarHizalaDecimal" << QVariant("1234.565") << 12
                                         << blanks(8) + "1.234,57";
    // Only an exact zero is left blank. 0.001 is not zero, so it is written as "0,00" although
    // nothing of it remains after rounding.
    QTest::newRow("TutarHizala decimal below a kuruş still prints")
        << "tutarHizalaDecimal" << QVariant("0.001") << 0 << "0,00";
    QTest::newRow("TutarHizala decimal zero") << "tutarHizalaDecimal" << QVariant("0") << 9 << "";
    QTest::newRow("TutarHizalaVirgul decimal")
        << "tutarHizalaVirgulDecimal" << QVariant("32500.005") << 10 << blanks(1) + "32.500,01";
    QTest::newRow("SagaYasla large number without exponent")
        << "SagaYasla" << QVariant(1e23) << 0 << " 100000000000000000000000";

    QTest::newRow("TutarHizalaVirgul point text")
        << "TutarHizalaVirgul" << QVariant("1234.5") << 15 << blanks(7) + "1.234,50";
    QTest::newRow("TutarHizalaVirgul number")
        << "TutarHizalaVirgul" << QVariant(1234.5) << 10 << blanks(2) + "1.234,50";
    QTest::newRow("TutarHizalaVirgul zero") << "TutarHizalaVirgul" << QVariant("0.00") << 10 << "";


    QTest::newRow("TutarYaz half") << "TutarYaz" << QVariant(0.5) << 0 << ",50";
    QTest::newRow("TutarYaz zero") << "TutarYaz" << QVariant(0) << 0 << "";
    QTest::newRow("TutarYaz whole") << "TutarYaz" << QVariant(300) << 0 << "300,00";
    QTest::newRow("TutarHizalaVirgul whole")
        << "TutarHizalaVirgul" << QVariant("32500") << 10 << blanks(1) + "32.500,00";
    QTest::newRow("TutarHizala whole") << "TutarHizala" << QVariant(10) << 6 << blanks(2) + "10,00";
    QTest::newRow("TutarYaz grouped") << "TutarYaz" << QVariant("1234567,891") << 0
                                      << "1.234.567,89";

    QTest::newRow("MiktarHizala whole") << "MiktarHizala" << QVariant(12) << 10 << blanks(12) + "12,0";
    QTest::newRow("MiktarHizala four decimals") << "MiktarHizala" << QVariant(2.125) << 0 << "2,1250";
    QTest::newRow("MiktarHizala typed text") << "MiktarHizala" << QVariant("1234,56") << 10
                                             << blanks(2) + "1.234,560";
    // The minus sign takes up one place of the width: "-1.234,50" has 9 characters, so 3 are
    // missing from 12 and 6 blanks are added.
    QTest::newRow("MiktarHizala negative counts its sign")
        << "MiktarHizala" << QVariant(-1234.5) << 12 << blanks(6) + "-1.234,50";
    QTest::newRow("MiktarHizala rounds the fifth decimal")
        << "MiktarHizala" << QVariant(0.00005) << 0 << "0,0001";
    QTest::newRow("MiktarHizala zero") << "MiktarHizala" << QVariant(0.0) << 10 << "";
    QTest::newRow("MiktarHizala zero text") << "MiktarHizala" << QVariant("0,00") << 10 << "";
    QTest::newRow("MiktarHizala null") << "MiktarHizala" << QVariant(QMetaType(QMetaType::Double)) << 10 << "";

    QTest::newRow("TutarFormat whole") << "TutarFormat" << QVariant(1234) << 0 << "1.234,";
    QTest::newRow("TutarFormat fraction") << "TutarFormat" << QVariant(1234.5) << 0 << "1.234,5";
    QTest::newRow("TutarFormat below one") << "TutarFormat" << QVariant(0.5) << 0 << ",5";
    QTest::newRow("TutarFormat rounds money once") << "TutarFormat" << QVariant(1.005) << 0 << "1,01";
    QTest::newRow("TutarFormat typed text") << "TutarFormat" << QVariant("1.234.567,891") << 0 << "1.234.567,89";
    // Unlike TutarYaz, this helper does not blank a zero; the mask leaves just its comma. A
    // missing or null value still gives an empty text.
    QTest::newRow("TutarFormat zero has no test") << "TutarFormat" << QVariant(0) << 0 << ",";
    QTest::newRow("TutarFormat no value") << "TutarFormat" << QVariant() << 0 << "";
    QTest::newRow("TutarFormat null") << "TutarFormat" << QVariant(QMetaType(QMetaType::QString)) << 0 << "";
}

// The row names its helper as text and the chain below picks the call. The two decimal names call
// the overloads that take a Decimal, so the value's text is read by Decimal::leading and not by
// the regional reading. A name with no branch fails the row, so a new helper needs a branch here.
void AmountsTest::padders()
{
    QFETCH(QString, helper);
    QFETCH(QVariant, value);
    QFETCH(int, width);
    QFETCH(QString, text);
    QString result;
    if (helper == "SagaYasla")
        result = SagaYasla(value, width);
    else if (helper == "SagaYaslaSifirsiz")
        result = SagaYaslaSifirsiz(value, width);
    else if (helper == "TutarHizala")
        result = TutarHizala(value, width);
    else if (helper == "TutarHizalaVirgul")
        result = TutarHizalaVirgul(value, width);
    else if (helper == "TutarYaz")
        result = TutarYaz(value);
    else if (helper == "MiktarHizala")
        result = MiktarHizala(value, width);
    else if (helper == "TutarFormat")
        result = TutarFormat(value);
    else if (helper == "tutarHizalaDecimal")
        result = TutarHizala(Decimal::leading(value.toString()), width);
    else if (helper == "tutarHizalaVirgulDecimal")
        result = TutarHizalaVirgul(Decimal::leading(value.toString()), width);
    else
        QFAIL("unknown helper");
    QCOMPARE(result, text);
}

// A number's amount text is written without going through the mask; it must
// be the mask's text to the character: signs, halves of a kuruş, grouping,
// amounts below 1 and beyond what a 64-bit count of kuruş holds.
void AmountsTest::amountsWrittenAsTheirMask()
{
    QVector<double> values = {0.5,    -0.5,   0.004,   -0.004,  0.005,   -0.005,     2.675,     1.005,
                              999.995, 1000,  -1000,   1234567.891, 0.1 + 0.2, 1.0 / 3.0, -2.0 / 3.0, 1e-9,
                              999999999999.99, 92233720368547.75, 92233720368547.76, 1e17, -1e17, 1e23,
                              123456789012345.0, std::nan(""), std::numeric_limits<double>::infinity()};
    // A fixed seed gives the same values in each run, so a failure can be repeated. The
    // multiplication is meant to overflow, which is well defined for unsigned numbers.
    unsigned state = 20261217;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly, so they are shifted away. The result
        // has up to seven digits, and the next line moves the decimal point by 0 to 5 places:
        // 1234567 with i % 6 == 3 gives 1234.567.
        const double whole = double((state >> 8) % 10000000);
        const double v = whole / std::pow(10.0, double(i % 6));
        values << v << -v;
    }
    for (const double v : values) {
        // Zero is the one intended difference from the mask, since TutarYaz writes nothing for it.
        // The test also holds for -0.0, while NaN is not equal to 0 and is compared through the
        // mask.
        const QString viaMask = v == 0 ? QString() : formatMask(v, "###,###,###.#0");
        QCOMPARE(TutarYaz(QVariant(v)), viaMask);
    }
    // Whole-number types arrive as other QVariant types than a double and must still get their
    // grouping, sign and two decimals.
    QCOMPARE(TutarYaz(QVariant(qlonglong(-1234567))), QString("-1.234.567,00"));
    QCOMPARE(TutarYaz(QVariant(int(7))), QString("7,00"));
}

// NoktaYap and NoktaYap2 turn the comma into a point but leave grouping points alone. "1.234,5"
// becomes "1.234.5", which val() reads as 1.234, so they suit only ungrouped text.
void AmountsTest::conversions_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("NoktaYap grouped text") << "nokta" << QVariant("1.234,5") << "1.234.5";
    QTest::newRow("NoktaYap number") << "nokta" << QVariant(1234.5) << "1234.5";
    QTest::newRow("NoktaYap no value") << "nokta" << QVariant() << "";
    QTest::newRow("NoktaYap null") << "nokta" << QVariant(QMetaType(QMetaType::QString)) << "";
    QTest::newRow("NoktaYap2 grouped text") << "nokta2" << QVariant("1.234,5") << "1.234.5";
    QTest::newRow("NoktaYap2 number") << "nokta2" << QVariant(0.75) << "0.75";
    QTest::newRow("NoktaYap2 null") << "nokta2" << QVariant(QMetaType(QMetaType::QString)) << "";
    QTest::newRow("VirgulYap point") << "virgul" << QVariant("1234.5") << "1234,5";
    QTest::newRow("VirgulYap comma stays") << "virgul" << QVariant("1,5") << "1,5";
    QTest::newRow("VirgulYap number") << "virgul" << QVariant(0.75) << "0,75";
}

void AmountsTest::conversions()
{
    QFETCH(QString, helper);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    // Any name other than the first two ends up in VirgulYap, so another helper needs its own
    // branch before the last one.
    if (helper == "nokta")
        QCOMPARE(NoktaYap(value), text);
    else if (helper == "nokta2")
        QCOMPARE(NoktaYap2(value), text);
    else
        QCOMPARE(VirgulYap(value), text);
}

void AmountsTest::zeroOrEmpty_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("zero");
    QTest::newRow("no value") << QVariant() << true;
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::Int)) << true;
    QTest::newRow("empty text") << QVariant("") << true;
    QTest::newRow("0") << QVariant(0) << true;
    QTest::newRow("\"0\"") << QVariant("0") << true;
    QTest::newRow("\"0,00\"") << QVariant("0,00") << true;
    QTest::newRow("\"0,01\"") << QVariant("0,01") << false;
    QTest::newRow("0.5") << QVariant(0.5) << false;
    QTest::newRow("text") << QVariant("abc") << false;
}

// The padders write nothing for a zero or empty value, and a text that is no
// number as it stands.
void AmountsTest::zeroOrEmpty()
{
    QFETCH(QVariant, value);
    QFETCH(bool, zero);
    QCOMPARE(TutarYaz(value).isEmpty(), zero);
    QCOMPARE(SagaYaslaSifirsiz(value, 3).isEmpty(), zero);
}


void AmountsTest::storedValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("leading");
    QTest::addColumn<QString>("shown");  // as a grid cell or a list shows it
    QTest::newRow("number") << QVariant(2.5) << 2.5 << 2.5 << "2,5";
    QTest::newRow("whole number") << QVariant(qlonglong(3)) << 3.0 << 3.0 << "3";
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so both numeric readings give a
    // number ending in 2. The shown text keeps the 3, which means that whole numbers must not pass
    // through a double on their way to the screen.
    QTest::newRow("whole number beyond a double's digits")
        << QVariant(qlonglong(9007199254740993)) << 9007199254740992.0 << 9007199254740992.0 << "9007199254740993";
    QTest::newRow("huge number, no exponent") << QVariant(1e23) << 1e23 << 1e23 << "100000000000000000000000";
    QTest::newRow("tiny number, no exponent") << QVariant(0.00001) << 0.00001 << 0.00001 << "0,00001";
    QTest::newRow("older file's comma text") << QVariant("1,5") << 1.5 << 1.5 << "1,5";
    QTest::newRow("grouped text") << QVariant("1.250,75") << 1250.75 << 1.25 << "1.250,75";
    QTest::newRow("text after the number") << QVariant("12A") << 0.0 << 12.0 << "12A";
    QTest::newRow("no number") << QVariant("A7") << 0.0 << 0.0 << "A7";
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::Double)) << 0.0 << 0.0 << "";
    QTest::newRow("missing") << QVariant() << 0.0 << 0.0 << "";
}

void AmountsTest::storedValues()
{
    QFETCH(QVariant, value);
    QFETCH(double, stored);
    QFETCH(double, leading);
    QFETCH(QString, shown);
    // The namespace is needed because QFETCH has declared a local variable with the function's
    // name, which hides it. The same goes for amount, withVat, vatOf and fit in the tests below.
    QCOMPARE(Amounts::stored(value), stored);
    QCOMPARE(leadingNumber(value), leading);
    QCOMPARE(storedText(value), shown);
}

// Each rule on the decimal value a number stands for, never on its binary fraction.
void AmountsTest::roundingRules_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("halfAway");
    QTest::addColumn<double>("halfEven");
    QTest::newRow("0,125") << 0.125 << 2 << 0.13 << 0.12;
    QTest::newRow("0,135") << 0.135 << 2 << 0.14 << 0.14;
    QTest::newRow("binary 1,005 is a decimal half") << 1.005 << 2 << 1.01 << 1.0;
    QTest::newRow("binary 2,675 is a decimal half") << 2.675 << 2 << 2.68 << 2.68;
    QTest::newRow("above half") << 1.0051 << 2 << 1.01 << 1.01;
    QTest::newRow("below half") << 1.0049 << 2 << 1.0 << 1.0;
    QTest::newRow("VAT added to 1,234 at 18") << 1.45612 << 2 << 1.46 << 1.46;
    QTest::newRow("three decimals") << 145.612 << 3 << 145.612 << 145.612;
    QTest::newRow("negative half") << -0.125 << 2 << -0.13 << -0.12;
    QTest::newRow("negative 2,675") << -2.675 << 2 << -2.68 << -2.68;
    QTest::newRow("whole") << 2.5 << 0 << 3.0 << 2.0;
    QTest::newRow("computed 3 x 0,335") << 3 * 0.335 << 2 << 1.01 << 1.0;
    QTest::newRow("two decimals unchanged") << 139.24 << 2 << 139.24 << 139.24;
}

void AmountsTest::roundingRules()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, halfAway);
    QFETCH(double, halfEven);
    QCOMPARE(roundHalfEven(value, decimals), halfEven);
    // The masks round halves away from zero.
    const QString mask = decimals ? "0." + QString(decimals, u'0') : QString("0");
    // The mask is built with one 0 for each decimal, "0.00" for two and "0" for none. Its text has
    // a decimal comma, so the regional reading turns it back into a number.
    QCOMPARE(regionalValue(formatMask(value, mask)), halfAway);
}

// A line's amount is rounded to the kuruş once, as the printed voucher shows it.
void AmountsTest::lineAmounts_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<qint64>("kurus");
    QTest::newRow("half a kuruş goes up") << "1" << "0,005" << "0,01" << qint64(1);
    // The product is rounded, not the price: 3 x 0,005 is 0,015 and gives 0,02. Rounding the price
    // first would give 3 x 0,01 = 0,03.
    QTest::newRow("three halves") << "3" << "0,005" << "0,02" << qint64(2);
    QTest::newRow("2,5 x 1,125") << "2,5" << "1,125" << "2,81" << qint64(281);
    QTest::newRow("four-decimal price") << "7" << "12,3456" << "86,42" << qint64(8642);
    QTest::newRow("binary 3 x 0,335") << "3" << "0,335" << "1,01" << qint64(101);
    QTest::newRow("below half a kuruş") << "1" << "0,0049" << "0" << qint64(0);
    QTest::newRow("negative half") << "-1" << "0,005" << "-0,01" << qint64(-1);
    QTest::newRow("no price") << "4" << "" << "0" << qint64(0);
    // 999999 x 999999,99 is exactly 999998990000,01. The last kuruş must survive in all three
    // results, including the count of kuruş.
    QTest::newRow("large") << "999999" << "999999,99" << "999998990000,01" << qint64(99999899000001);
}

void AmountsTest::lineAmounts()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    QFETCH(qint64, kurus);
    // The same line is worked out three ways, from exact decimals, from doubles and as a whole
    // count of kuruş. They must agree, or one voucher could show different amounts in different
    // places.
    QCOMPARE(lineAmount(decimal(quantity), decimal(price)).generalForm(), amount);
    const double q = Amounts::amount(quantity);
    const double p = Amounts::amount(price);
    QCOMPARE(generalForm(lineAmount(q, p)), amount);
    bool fits = false;
    QCOMPARE(lineAmountKurus(q, p, &fits), kurus);
    QVERIFY(fits);
}

// VAT is a percentage of the price and is not rounded here: 1,234 at 18 gives 0,22212 and a total
// of 1,45612. Rounding is left to whoever writes or stores the amount.
void AmountsTest::vat_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("withVat");
    QTest::addColumn<QString>("vatOf");
    QTest::newRow("plain") << "100" << "18" << "118" << "18";
    QTest::newRow("twice") << "118" << "18" << "139,24" << "21,24";
    QTest::newRow("fraction") << "12,5" << "8" << "13,5" << "1";
    QTest::newRow("not rounded") << "1,234" << "18" << "1,45612" << "0,22212";
    QTest::newRow("no rate") << "10" << "0" << "10" << "0";
    QTest::newRow("fractional rate") << "200" << "0,5" << "201" << "1";
}

void AmountsTest::vat()
{
    QFETCH(QString, price);
    QFETCH(QString, rate);
    QFETCH(QString, withVat);
    QFETCH(QString, vatOf);
    QCOMPARE(Amounts::withVat(decimal(price), decimal(rate)).generalForm(), withVat);
    QCOMPARE(generalForm(Amounts::withVat(amount(price), amount(rate))), withVat);
    QCOMPARE(Amounts::vatOf(decimal(price), decimal(rate)).generalForm(), vatOf);
}

// An amount typed is kept exactly, or refused at the save.
void AmountsTest::keptAmounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("fit");
    QTest::newRow("empty") << "" << int(Fit::Kept);
    QTest::newRow("the largest") << "999.999.999.999,99" << int(Fit::Kept);
    QTest::newRow("the largest negative") << "-999999999999,99" << int(Fit::Kept);
    QTest::newRow("a kuruş more") << "1000000000000" << int(Fit::TooLarge);
    QTest::newRow("23 digits") << "99999999999999999999999" << int(Fit::TooLarge);
    QTest::newRow("shown as an exponent once") << "1E+23" << int(Fit::NoAmount);
    QTest::newRow("letters") << "abc" << int(Fit::NoAmount);
    QTest::newRow("a small fraction") << "0,00001" << int(Fit::Kept);
    QTest::newRow("15 digits") << "123456789,012345" << int(Fit::Kept);
    // Eight digits before the comma and eight after make 16, one more than is kept. Leading and
    // trailing zeros do not count, as the two rows below show.
    QTest::newRow("16 digits") << "12345678,90123456" << int(Fit::TooPrecise);
    QTest::newRow("zeros are no digits kept") << "0,000000000000000012" << int(Fit::Kept);
    QTest::newRow("trailing zeros") << "1,50000000000000000" << int(Fit::Kept);
}

void AmountsTest::keptAmounts()
{
    QFETCH(QString, typed);
    QFETCH(int, fit);
    QCOMPARE(int(Amounts::fit(typed)), fit);
    // refusal() and fit() must agree: there is a message exactly when the amount is not kept.
    QCOMPARE(refusal(typed).isEmpty(), fit == int(Fit::Kept));
    if (fit == int(Fit::Kept))
        QVERIFY(fits(amount(typed)));
}

void AmountsTest::refusedCellsNameLineAndColumn()
{
    // The first column is the key that makes a row count as a line. The middle row has none, so
    // its two bad cells are not reported.
    const QVector<QStringList> lines{
        {"150 01 01 001", "2", "1E+23"},
        {"", "abc", "abc"},  // no key: not a line
        {"150 01 01 002", "99999999999999999999999", "5,5"},
    };
    const QStringList refused = refusedCells(lines, 0, {{1, "Miktarı"}, {2, "BirimFiyat"}});
    QCOMPARE(refused,
             QStringList({"1. satır, BirimFiyat: \"1E+23\" bir sayı değil",
                          "3. satır, Miktarı: \"99999999999999999999999\" çok büyük; bir tutar en çok "
                          "999.999.999.999,99 olabilir"}));
}

void AmountsTest::independentOfTheMachineLocale()
{
    const QLocale saved;
    // These locales disagree about the marks: English writes 1,234.50 where German and Turkish
    // write 1.234,50. A helper that followed the default locale would give a different text, or
    // read a different number, in at least one round.
    for (const QLocale &l : {QLocale(QLocale::English, QLocale::UnitedStates),
                             QLocale(QLocale::German), QLocale(QLocale::Turkish)}) {
        QLocale::setDefault(l);
        QCOMPARE(TutarHizala(1234.5, 0), QString("1.234,50"));
        QCOMPARE(val("1234.5"), 1234.5);
        QCOMPARE(regionalValue("1.234,5"), 1234.5);
        QCOMPARE(generalForm(0.5), QString("0,5"));
    }
    QLocale::setDefault(saved);
}

// The helpers need no window, so the test runs with a core application only and works without a
// display.
QTEST_GUILESS_MAIN(AmountsTest)
#include "tst_amounts.moc"
