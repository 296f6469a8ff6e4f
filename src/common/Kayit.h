#pragma once

#include <QString>
#include <QVariant>

// The number-text helpers every printout and calculation shares: the padders
// and masks that put an amount or quantity into a printed column, the
// comma/point conversions, the leading-number reading, and amounts in Turkish
// words. None depends on the machine's locale.
//
// A value is a number (double/int QVariant), a text, or empty (invalid QVariant).
namespace Kayit {

// ---- readings ----
// Leading-number reading: blanks anywhere ignored, "." is the decimal point,
// stops at the first character that cannot continue the number, 0 when none.
// "1234.5" -> 1234.5, "1234,5" -> 1234, "150 01" -> 15001.
double val(const QString &text);
// Regional reading: "," decimal, "." thousands (skipped): "1.234,5" -> 1234.5, "1.5" -> 15.
double regionalValue(const QString &text);
// The same; ok says whether the whole text is a number under that reading.
double regionalValue(const QString &text, bool *ok);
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
bool isZeroOrEmpty(const QVariant &value);

QString sagaYasla(const QVariant &value, int width);
QString sagaYaslaSifirsiz(const QVariant &value, int width);
QString miktarHizala(const QVariant &value, int width);
QString tutarHizala(const QVariant &value, int width);
QString tutarHizalaVirgul(const QVariant &value, int width);
QString tutarYaz(const QVariant &value);
QString tutarFormat(const QVariant &value);

// ---- amounts in words ----
QString sayiYazi(qint64 number);          // 0..999999999999
QString kurusYazi(int number);            // 0..99
QString ucHaneYazi(const QString &digits);  // three digits
QString ikiHaneYazi(const QString &digits); // two digits

} // namespace Kayit
