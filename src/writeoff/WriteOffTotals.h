#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The figures under the write-off grid, computed from the cell texts (rows 1
// to 25 at index 0 to 24, cells by column). Numbers are read by the amount
// rule (Amounts::amount: a text that is no amount counts 0, the save refuses
// it); totals are written as plain decimal text with the decimal comma ("2,5").
namespace WriteOffTotals {

struct Totals {
    QString quantity;  // Text2: sum of the quantities of the counted rows
    QString amount;    // Text3: sum of the rows' amounts, quantity x unit price to the kuruş
};

// Rows with both a quantity and a unit price count; with none counted both are empty.
Totals toplamHesapla(const QVector<QStringList> &rows);

// The VAT total of the rows that have a rate (column 15); empty when none has.
QString kdvToplam(const QVector<QStringList> &rows);

// Adds the rate to the unit price, unrounded (Amounts::withVat). Nothing
// changes (changed false) with an empty rate or a price or rate that is no number.
struct KdvEkle {
    bool changed = false;
    QString price;
};
KdvEkle kdvEkle(const QString &price, const QString &rate);

} // namespace WriteOffTotals
