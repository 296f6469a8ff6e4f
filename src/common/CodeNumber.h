#pragma once

#include <QString>
#include <QStringList>

// Codes that are counted upwards (units, current accounts): the number a code
// begins with and the next code after the stored ones, worked on the digits
// themselves, so a code of any length is counted exactly.
namespace CodeNumber {

// The number a code begins with, as its digits without leading zeros: blanks
// are skipped and reading stops at the first character that is no digit
// ("15A" -> "15", "4E21" -> "4", " 007" -> "7", "12.5" -> "12"). "0" when the
// code does not begin with a digit ("A7", "-5", "").
QString of(const QString &code);

// True when the number a is less than the number b (both as of() gives them).
bool less(const QString &a, const QString &b);

// The number plus or minus one; "0" minus one stays "0".
QString plusOne(const QString &number);
QString minusOne(const QString &number);

// One more than the greatest number the codes begin with ("1" when none).
// Empty when that number is wider than width characters (width 0: no limit).
QString next(const QStringList &codes, int width = 0);

} // namespace CodeNumber
