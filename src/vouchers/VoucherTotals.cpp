/*
 * Adds up grid rows in Decimal, not double, and hands the totals back as text. Cells missing from
 * short rows read as empty. kdvToplam also writes to the rows it is given, while toplamHesapla
 * only reads them.
 */
#include "vouchers/VoucherTotals.h"

#include "common/Amounts.h"
#include "vouchers/VoucherColumns.h"

namespace VoucherTotals {

namespace {
QString cell(const QStringList &row, int col)
{
    return col < row.size() ? row.at(col) : QString();
}
} // namespace

Totals toplamHesapla(const QVector<QStringList> &rows, const QString &mode)
{
    // Any mode other than "G" totals the issued quantity.
    const int qtyCol = mode == QLatin1String("G") ? Col::Miktar : Col::Cikan;
    Decimal q, a;
    for (const QStringList &row : rows) {
        const Decimal n = Amounts::decimal(cell(row, qtyCol));
        q += n;
        a += Amounts::lineAmount(n, Amounts::decimal(cell(row, Col::BirimFiyat)));
    }
    return {q.generalForm(), a.generalForm()};
}

QString kdvToplam(QVector<QStringList> &rows)
{
    Decimal total;
    for (QStringList &row : rows) {
        const Decimal n = Amounts::decimal(cell(row, Col::Miktar));
        if (n.isZero())
            continue;
        while (row.size() <= Col::KDV)
            row << QString();
        // The filled rate stays in the caller's grid, and matches what VoucherStore::save stores.
        if (row[Col::KDV].isEmpty())
            row[Col::KDV] = QStringLiteral("18");
        total += Amounts::vatOf(n * Amounts::decimal(cell(row, Col::BirimFiyat)),
                                Amounts::decimal(row.at(Col::KDV)));
    }
    return total.generalForm();
}

KdvEkle kdvEkle(const QString &price, const QString &rate)
{
    const std::optional<Decimal> r = Amounts::decimalOrNone(rate);
    // An unreadable rate returns the price text unchanged, with false.
    if (!r)
        return {false, price};
    const Decimal p = Amounts::decimal(price);
    return {true, Amounts::withVat(p, *r).rounded(2, Decimal::Rounding::HalfEven).generalForm()};
}

} // namespace VoucherTotals
