#pragma once

#include "common/Decimal.h"

#include <QString>
#include <QVariant>
#include <optional>

// The number-text helpers every printout and calculation shares: the padders
// and masks that put an amount or quantity into a printed column, the
// comma/point conversions, the leading-number reading, and amounts in Turkish
// words. None depends on the machine's locale.
//
// A value is a number (double/int QVariant), a text, or empty (invalid QVariant).
namespace Amounts {

// ---- readings ----
// Leading-number reading: blanks anywhere ignored, "." is the decimal point,
// stops at the first character that cannot continue the number, 0 when none.
// "1234.5" -> 1234.5, "1234,5" -> 1234, "150 01" -> 15001.
double val(const QString &text);
// Regional reading: "," decimal, "." thousands (skipped): "1.234,5" -> 1234.5, "1.5" -> 15.
double regionalValue(const QString &text);
// The same; ok says whether the whole text is a number under that reading.
double regionalValue(const QString &text, bool *ok);
// Amount reading: a quantity, price or rate as the officer writes it. A comma
// is the decimal mark and points before it group thousands ("1.250,75" ->
// 1250.75); without a comma a lone point is the decimal mark ("12.5" -> 12.5)
// and several points group thousands ("1.250.000"). Blanks are ignored, an
// empty text is 0. Anything else ("abc", "12abc", "1,2,3", "1.2.3") is no
// amount: ok is false and the result 0.
double amount(const QString &text, bool *ok = nullptr);
// The same reading as plain decimal text with a point and no grouping
// ("1.250,75" -> "1250.75", "" -> "0"); empty when the text is no amount.
QString amountText(const QString &text);
// The same reading as an exact decimal: 0 when the text is no amount.
Decimal decimal(const QString &text);
// The same; nothing when the text is empty or no amount.
std::optional<Decimal> decimalOrNone(const QString &text);
// A sum of binary fractions rounded far below a kuruş (to a millionth), so
// that noise gives exact figures: 0,1 + 0,2 - 0,3 -> 0 (never -0), 2,675 stays 2,675.
double roundedBelowKurus(double value);
// General form of a number: decimal comma, no grouping, no trailing zeros: 1234.5 -> "1234,5".
QString generalForm(double value);

// ---- conversions ----
QString noktaYap(const QVariant &value);   // every "," -> "."; empty/null -> ""
QString noktaYap2(const QVariant &value);
QString virgulYap(const QVariant &value);  // every "." -> ","

// ---- masks and padders ----
// Formats a number under a mask of the mask language ("####,###,##0.#0").
// Rounding is done on the decimal value (halves away from zero): 2.675 -> "2,68".
// A mask ending in ".#0" (the amount masks) writes two decimals for a whole
// number too: 1234 -> "1.234,00"; the other masks write only the decimals
// their "0" places ask for: "####,###,##0.###0" gives 1234 -> "1.234,0".
QString formatMask(double value, const QString &mask);
QString formatMask(const Decimal &value, const QString &mask);
bool isZeroOrEmpty(const QVariant &value);

QString sagaYasla(const QVariant &value, int width);
QString sagaYaslaSifirsiz(const QVariant &value, int width);
QString miktarHizala(const QVariant &value, int width);
QString tutarHizala(const QVariant &value, int width);
QString tutarHizalaVirgul(const QVariant &value, int width);
QString tutarYaz(const QVariant &value);
// The amount padders for an exact decimal, rounded to the two printed
// decimals on its own digits (half away from zero, as the masks round).
QString tutarHizala(const Decimal &value, int width);
QString tutarHizalaVirgul(const Decimal &value, int width);
QString tutarFormat(const QVariant &value);

// ---- amounts in words ----
QString sayiYazi(qint64 number);          // 0..999999999999
QString kurusYazi(int number);            // 0..99
QString ucHaneYazi(const QString &digits);  // three digits
QString ikiHaneYazi(const QString &digits); // two digits

} // namespace Amounts
