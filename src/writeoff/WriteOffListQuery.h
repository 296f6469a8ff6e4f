#pragma once

#include "data/ListSql.h"

#include <QDate>
#include <QString>

// The queries of the write-off picker and the write-off report list.
namespace WriteOffListQuery {

// ---- the item picker "Dayanıklı-Demirbaş Malzeme Liste" ----
// Voucher lines of durable classes (not 150...) that carry no write-off mark
// ("" or none), of every kind and year within the date range.
namespace Picker {

// Columns in the order the statement selects them; the last three are not shown.
enum Column { Unite, Ozellik, BelgeTarih, FisNo, Tarih, KimeVerildigi, BirimFiyat, Birimi, HesapKod,
              Satir, SicilNo, FCins, KDV, ColumnCount };

enum class Sort { Ozellik, HesapKod, FisNo, Tarih, BelgeTarih, Unite, BirimFiyat, KimeVerildigi };

struct Filter {
    // The boxes as typed; the last non-empty one in this order decides.
    QString fisNo, kimeVerildigi, ozellik, unite, hesapKod;
    QDate from;
    QDate to;
    Sort sort = Sort::Ozellik;
};

ListSql::Query build(const Filter &filter);

} // namespace Picker

// ---- the report list "Düşüm Tutanak Listesi" ----
namespace Reports {

enum Column { Unite, MalzAdi, Ozellik, FisNo, Tarih, BirimFiyat, KomisyonBaskaniAdi, ColumnCount };

enum class Sort { FisNo, Tarih, MalzAdi, Ozellik, Unite, BirimFiyat };

struct Filter {
    QString fisNo, komisyonBaskaniAdi, malzAdi, ozellik, unite;
    QDate from;
    QDate to;
    Sort sort = Sort::FisNo;
};

ListSql::Query build(const Filter &filter);

} // namespace Reports

} // namespace WriteOffListQuery
