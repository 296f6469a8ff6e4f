#pragma once

#include "common/Decimal.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QVariant>
#include <optional>
#include <utility>

// The one place where the program reads, rounds and writes amounts and
// quantities: the readings of a typed text and of a stored value, the limits
// of what it keeps exactly, each rounding rule its figures use, a line's
// amount and the VAT, the general form it shows, and the masks and padders
// that put a figure into a printed column. None depends on the machine's locale.
//
// A value is a number (double/int QVariant), a text, or empty (invalid QVariant).
namespace Amounts {

// ---- readings ----
// Amount reading, the rule for every quantity, price, rate and amount the
// officer types or a file keeps as text. A comma is the decimal mark and
// points before it group thousands ("1.250,75" -> 1250.75); without a comma a
// lone point is the decimal mark ("12.5" -> 12.5) and several points group
// thousands ("1.250.000"). Blanks are ignored, an empty text is 0. Anything
// else ("abc", "12abc", "1,2,3", "1.2.3", "1E+23") is no amount: ok is false
// and the result 0.
double amount(const QString &text, bool *ok = nullptr);
// The same reading as an exact decimal: 0 when the text is no amount.
Decimal decimal(const QString &text);
// The same; nothing when the text is empty or no amount.
std::optional<Decimal> decimalOrNone(const QString &text);
// A stored quantity, price or amount: a number as it is, a text (an older
// file's "1,5") by the amount rule; a missing value or a text that is no
// amount is 0.
double stored(const QVariant &value);
// Leading-number reading: blanks anywhere ignored, "." is the decimal point,
// stops at the first character that cannot continue the number, 0 when none.
// "1234.5" -> 1234.5, "1234,5" -> 1234, "150 01" -> 15001.
double val(const QString &text);
// The same reading, saying whether the text begins with a number at all:
// "3 ADET" -> 3, "1.2.3" -> 1.2, "1e5" -> 100000, "ADET" -> none found. A
// number past what a double holds ("1e400") is found but not finite (val
// gives 0 for it).
struct Leading {
    double value = 0;
    bool found = false;
};
Leading leading(const QString &text);
// A whole number typed into a number box (a voucher or report number, a month,
// a year): the whole part of the leading number, 0 when the text begins with
// none; nothing when it lies past what the program counts with (an int: "1e10").
std::optional<int> wholeNumber(const QString &typed);
// The leading number of a value's text after every comma has become a point:
// how numbers, codes and maxima kept as text are counted ("12,5" -> 12.5,
// "12A" -> 12, "A7" -> 0).
double leadingNumber(const QVariant &value);
// Regional reading: "," decimal, "." thousands (skipped): "1.234,5" -> 1234.5, "1.5" -> 15.
double regionalValue(const QString &text);
// The same; ok says whether the whole text is a number under that reading.
double regionalValue(const QString &text, bool *ok);

// ---- what the program keeps exactly ----
// An amount is kept to 15 significant digits, up to 999.999.999.999,99.
constexpr int KeptDigits = 15;
constexpr double Largest = 999999999999.99;
enum class Fit {
    Kept,        // an amount the program keeps as typed (an empty text too)
    NoAmount,    // not an amount at all
    TooLarge,    // beyond 999.999.999.999,99
    TooPrecise,  // more than 15 significant digits
};
Fit fit(const QString &typed);
// A value within the largest amount (a sum, say).
bool fits(double value);
// Why a typed amount is refused, for a message that names its line and column
// ("... bir sayı değil", "... en çok 999.999.999.999,99 olabilir"); empty when it is kept.
QString refusal(const QString &typed);
// The typed amounts of a grid the program cannot keep: for every line whose
// key column is not empty (the first line is line 1), each listed column whose
// text is refused, as "3. satır, BirimFiyat: \"1E+23\" bir sayı değil".
QStringList refusedCells(const QVector<QStringList> &lines, int keyColumn,
                         const QList<std::pair<int, QString>> &columns);

// ---- rounding: each rule the figures use, on the decimal value ----
// Half away from zero is the rule of the masks of every printout and of a
// line's amount (formatMask, lineAmount).

// Half to the even neighbour: the voucher desk's VAT (a unit price with VAT
// added, the printed VAT line) and the ledger's figures with VAT added.
double roundHalfEven(double value, int decimals);
// roundHalfEven(a * b, decimals) and roundHalfEven(withVat(price, rate),
// decimals), the same figures worked out faster.
double roundHalfEvenProduct(double a, double b, int decimals);
double roundHalfEvenWithVat(double price, double rate, int decimals);
// A sum of binary fractions rounded far below a kuruş (to a millionth), so
// that noise gives exact figures: 0,1 + 0,2 - 0,3 -> 0 (never -0), 2,675 stays 2,675.
double roundedBelowKurus(double value);

// ---- a line's amount and the VAT ----
// A line's amount: quantity × unit price rounded to the kuruş once, halves
// away from zero, on the decimal values, as the printed voucher shows it
// (3 × 0,005 is 0,02; 2,5 × 1,125 is 2,81). Every amount total adds these.
Decimal lineAmount(const Decimal &quantity, const Decimal &price);
double lineAmount(double quantity, double price);
// The same in kuruş (1234 is 12,34); *fits is false when it is too large to count.
qint64 lineAmountKurus(double quantity, double price, bool *fits = nullptr);
// A unit price with its VAT rate (per cent) added: price + price × rate / 100,
// not rounded.
Decimal withVat(const Decimal &price, const Decimal &rate);
double withVat(double price, double rate);
// The VAT of an amount at a rate (per cent): amount × rate / 100, not rounded.
Decimal vatOf(const Decimal &amount, const Decimal &rate);

// ---- writing ----
// General form of a number: decimal comma, no grouping, no trailing zeros, 15
// significant digits, never an exponent: 1234.5 -> "1234,5", 1e23 ->
// "100000000000000000000000", 0.00001 -> "0,00001".
QString generalForm(double value);
// A stored value as a cell or a list shows it: a number in its general form
// (1e23 as "100000000000000000000000"), a text as it is kept (an older file's
// "1,5"), nothing for a missing value.
QString storedText(const QVariant &value);
QString NoktaYap(const QVariant &value);   // every "," -> "."; empty/null -> ""
// The same conversion, as the older printing code calls it ("." stays ".").
QString NoktaYap2(const QVariant &value);
QString VirgulYap(const QVariant &value);  // every "." -> ","

// ---- masks and padders ----
// Formats a number under a mask of the mask language ("####,###,##0.#0").
// Rounding is done on the decimal value (halves away from zero): 2.675 -> "2,68".
// A mask ending in ".#0" (the amount masks) writes two decimals for a whole
// number too: 1234 -> "1.234,00"; the other masks write only the decimals
// their "0" places ask for: "####,###,##0.###0" gives 1234 -> "1.234,0".
QString formatMask(double value, const QString &mask);
QString formatMask(const Decimal &value, const QString &mask);

QString SagaYasla(const QVariant &value, int width);
QString SagaYaslaSifirsiz(const QVariant &value, int width);
// A quantity under "####,###,##0.###0", padded two blanks a missing
// character; empty for a zero or empty value: 12 in 10 -> 12 blanks and "12,0".
QString MiktarHizala(const QVariant &value, int width);
QString TutarHizala(const QVariant &value, int width);
QString TutarHizalaVirgul(const QVariant &value, int width);
QString TutarYaz(const QVariant &value);
// The amount padders for an exact decimal, rounded to the two printed
// decimals on its own digits (half away from zero, as the masks round).
QString TutarHizala(const Decimal &value, int width);
QString TutarHizalaVirgul(const Decimal &value, int width);
// A value under "#######,###,###.##", not padded and with no zero test
// (1234 -> "1.234,", 0 -> ","); empty for an empty value.
QString TutarFormat(const QVariant &value);

// ---- a unit price on paper ----
// A unit price as a printed line shows it: under the printout's amount mask
// (grouped by thousands), with all of its own decimals and two at least
// ("1.250,75", "24.999,995", "12,50"), so that quantity × printed price gives
// the printed amount; empty for zero, as the amount padders. The mask's whole
// part stays the printout's own: "#####,###.#0" writes 0,125 as ",125".
QString priceText(const Decimal &price, const QString &amountMask = QStringLiteral("####,###,##0.#0"));
// A stored or typed price (a number, or a text read as an amount); a text that
// is no amount stays as it was typed.
QString priceText(const QVariant &price, const QString &amountMask = QStringLiteral("####,###,##0.#0"));

} // namespace Amounts
