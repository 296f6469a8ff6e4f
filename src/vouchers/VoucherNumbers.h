#pragma once

#include <QString>

// How the voucher desk reads and writes the numbers it keeps as text in grid
// cells and total boxes.
namespace VoucherNumbers {

// The leading decimal number of a text, "." the decimal point, blanks ignored,
// 0 when there is none: "12.5 kg" -> 12.5, "1,5" -> 1, "abc" -> 0.
double val(const QString &text);

// A quantity, price, rate or total as the user types it, read by the amount
// rule (Amounts::amount): "12,50" -> 12.5, "1.250,75" -> 1250.75, "12.5" -> 12.5.
// A text that is no amount counts 0 here; the save refuses it.
double read(const QString &text);

// Plain decimal text with the decimal comma: no grouping, no trailing zeros, at
// most 15 significant digits. 12.5 -> "12,5", 3 -> "3", 0 -> "0".
QString write(double value);

// Rounded to 2 decimals on the decimal value (as written with 15 significant
// digits), an exact half going to the even neighbour.
double roundMoney(double value);

} // namespace VoucherNumbers
