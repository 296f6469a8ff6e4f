#pragma once

#include "data/ListSql.h"

#include <QDate>
#include <QString>

// The voucher list: stored voucher headers (FIS_B) of one kind, narrowed by
// the filter boxes and a date range, sorted by one of a fixed set of columns.
namespace VoucherListQuery {

// Columns of the list, in the order the statement selects them.
enum Column { FisNo, Tarih, Ozellik, TeslimAlan, BelgeTarih, BelgeSayi, NeredenGeldigi, Fcins,
              ColumnCount };

enum class Sort { FisNo, Tarih, Ozellik, TeslimAlan, NeredenGeldigi };

struct Filter {
    QString kind;            // the opener's voucher kind; "" lists the vouchers stored without one
    QString fisNo;           // numbers from this one up
    QString ozellik;         // the text boxes as typed; blanks around are ignored
    QString teslimAlan;
    QString neredenGeldigi;
    QString belgeSayi;
    QDate from;
    QDate to;
    int year = 0;            // the working-year restriction; 0 once a date has been changed
    Sort sort = Sort::FisNo;
    bool ascending = true;
};

ListSql::Query build(const Filter &filter);

// Numeric value of a typed voucher number: its leading whole number, 0 for none.
int numberOf(const QString &typed);

} // namespace VoucherListQuery
