#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The voucher's totals, computed from the grid texts (rows 1 to 25 at index 0
// to 24, cells by column). Totals are never stored.
namespace VoucherTotals {

struct Totals {
    QString quantity;  // Text2
    QString amount;    // Text3
};

// Quantity column 5 in receipt mode "G", column 10 otherwise. The amount total
// adds each row's amount as the printed voucher shows it: quantity x price
// rounded to the kuruş (Amounts::lineAmount).
Totals toplamHesapla(const QVector<QStringList> &rows, const QString &mode);

// VAT total over the rows with an incoming quantity (column 5). A counted row
// whose rate cell is exactly empty gets "18" written into it.
QString kdvToplam(QVector<QStringList> &rows);

// Adds the VAT rate to a unit price (Amounts::withVat), rounded to the kuruş
// with a half to the even neighbour. changed is false (and the price comes
// back as it was) when the rate is empty or not a number.
struct KdvEkle {
    bool changed = false;
    QString price;
};
KdvEkle kdvEkle(const QString &price, const QString &rate);

} // namespace VoucherTotals
