#pragma once

#include <QDate>
#include <QString>

#include <string>

// Turkish text rules in one place: upper-casing ("i" -> "İ", "ı" -> "I"),
// comparison for sorting names, and the dd.MM.yyyy date form.
namespace TurkishText {

// Turkish case: "i" <-> "İ", "ı" <-> "I", every other character by its simple
// one-to-one Unicode mapping (so the length never changes).
QString toUpper(const QString &text);
QString toLower(const QString &text);

// A unit of measure as the reports show it: Turkish upper case without its
// trailing blanks, as the voucher grid writes a typed unit ("Paket", "PAKET "
// -> "PAKET"; "Litre" -> "LİTRE"). Units of one spelling are one unit.
QString unitSpelling(const QString &unit);

// <0, 0, >0 in Turkish alphabetical order (ç after c, ı before i, ...), case-blind:
// texts with the same upper case compare equal. The order is the program's own
// and fixed, so an index sorted by it stays valid whatever libraries the machine
// has: blanks and punctuation, then digits, then the letters
// a b c ç d e f g ğ h ı i j k l m n o ö p q r s ş t u ü v w x y z, then any other
// character by its code.
int compare(const QString &a, const QString &b);
// The same order on UTF-8 bytes (the database's collation).
int compareUtf8(const char *a, int lengthA, const char *b, int lengthB);
// The weights of a UTF-8 text's characters in that order: two texts' weights
// compared as strings compare as the texts do (for sorting many texts, each
// weighed once).
std::u32string weightsUtf8(const char *text, int length);

// "05.03.2024" for 5 March 2024; empty for an invalid date.
QString formatDate(const QDate &date);
// Reads "dd.MM.yyyy" (also d.M.yyyy); an invalid QDate when the text is no date.
QDate parseDate(const QString &text);

// ISO form kept in the database ("2024-03-05") and back.
QString isoDate(const QDate &date);
QDate fromIsoDate(const QString &iso);
// A stored ISO date as the program shows it ("05.03.2024"); a text that is no
// date as it is.
QString shownDate(const QString &iso);

} // namespace TurkishText
