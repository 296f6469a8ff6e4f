#pragma once

#include <QString>
#include <QtGlobal>

// An amount written out in Turkish words, as official documents write one:
// the words without blanks and without currency names ("YirmiBirBinÜçYüzKırkBeş").
// A caller joins the lira words, the currency words and the kuruş words itself,
// from the whole part and the two kuruş digits of the amount rounded once.
namespace Amounts {

// A whole number from 0 to 999.999.999.999 in words; the empty text for 0 and
// for a number outside that range.
QString SayiYazi(qint64 number);
// The two kuruş digits (0 to 99) in words; the empty text for 0 and outside that range.
QString KurusYazi(int number);
// One group of three digits ("342" -> "ÜçYüzKırkİki"); a text shorter than
// three characters is filled with "0" on the left, a character that is no digit counts as 0.
QString UcHaneYazi(const QString &digits);
// Two digits: the tens word and the ones word ("83" -> "SeksenÜç").
QString IkiHaneYazi(const QString &digits);

} // namespace Amounts
