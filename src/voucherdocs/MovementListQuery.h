#pragma once

#include "data/ListSql.h"
#include "data/Sql.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

// The material-movement list: stored voucher lines (FIS) of every voucher and
// year within a date range, narrowed by filter boxes that all apply, by the
// kind of movement, by the write-off state and by one item description.
namespace MovementListQuery {

// Columns of the list, in the order the statement selects them. The class name
// is not in FIS: the list fills it for a line when the line is chosen.
enum Column { SinifAdi, Ozellik, HesapKod, BirimFiyat, Miktar, Birimi, Cikan, FisNo, Tarih,
              Unite, KimeVerildigi, BelgeTarih, KDV, ColumnCount };

enum class Sort { Ozellik, HesapKod, Tarih, FisNo, BirimFiyat, Unite, KimeVerildigi };

// Kind of movement: none chosen / "Gelen" (more came in than went out) /
// "Çıkan" (something went out) / "Tümü".
enum class Movement { None, Gelen, Cikan, Tumu };

// Write-off state of the listed lines.
enum class WriteOff {
    NotWrittenOff,   // default: no mark or an empty mark
    Hasarsiz,        // "Hasarsız": an empty mark only
    HasarKayitYok,   // "HasarKayıtYok": a mark other than "D" (a line without any mark is not one)
    Dusulen,         // "Hasarlı(Düşülen) Malzeme": lines written off
};

struct Filter {
    QDate from;
    QDate to;
    QString fisNo;           // voucher numbers above this one
    QString birimFiyat;      // unit prices above this one (a comma is the decimal point)
    QString unite;           // the text boxes: starts-with, all of them apply
    QString kimeVerildigi;
    QString ozellik;
    QString hesapKod;
    QString tekMalzeme;      // one item description exactly; empty = all
    Movement movement = Movement::None;
    WriteOff writeOff = WriteOff::NotWrittenOff;
    Sort sort = Sort::Ozellik;
    bool ascending = true;
};

ListSql::Query build(const Filter &filter);


// The conditions of a list in words, for the window's title.
QString describe(const Filter &filter);

// Incoming, outgoing and remaining totals of one item description over every
// line of every year and kind, written-off lines included.
ListSql::Query totals(const QString &ozellik);

struct Totals {
    bool found = false;   // false when no line has that description
    double gelen = 0;
    double cikan = 0;
    double kalan() const { return gelen - cikan; }
};
// Runs totals() on the voucher file; a file that refuses it gives no totals (found false).
Totals hareketToplam(const QString &ozellik);

// Name of the material class with this code (GENEL), "" when there is none or
// the file cannot be read.
QString sinifAdi(const QString &hesapKod);
// Every class name by its code, read in one query (the list shows them on every
// line); none when the file cannot be read.
QHash<QString, QString> sinifAdlari();

// The distinct item descriptions of every line, for the one-item choice.
ListSql::Query descriptions();

// The descriptions read, or why they could not be.
Sql::Value<QStringList> readDescriptions();

} // namespace MovementListQuery
