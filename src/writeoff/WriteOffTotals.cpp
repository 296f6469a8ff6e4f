/*
 * Adds up the write-off grid's figures from its cell texts, holding the running sums as Decimal
 * and turning them into text only at the end. Both sums stop at WriteOffMaxLines and read their
 * cells through one helper that accepts short rows; the price step works on two texts alone and
 * touches no rows.
 */
#include "writeoff/WriteOffTotals.h"

#include "common/Amounts.h"
#include "writeoff/WriteOffColumns.h"
#include "writeoff/WriteOffStore.h"

namespace WriteOffTotals {

namespace {

// A column past the end of a short row reads as empty text, where row.at(col) alone would be out
// of range.
QString cell(const QStringList &row, int col)
{
    return col < row.size() ? row.at(col) : QString();
}

} // namespace

Totals toplamHesapla(const QVector<QStringList> &rows)
{
    Decimal quantity, amount;
    // Tells "no row counted" (empty texts) from counted rows that add up to 0.
    bool counted = false;
    for (int i = 0; i < rows.size() && i < WriteOffMaxLines; ++i) {
        const QString q = cell(rows.at(i), DusumCol::Miktar);
        const QString p = cell(rows.at(i), DusumCol::BirimFiyat);
        if (q.isEmpty() || p.isEmpty())
            continue;
        const Decimal qv = Amounts::decimal(q);
        quantity += qv;
        amount += Amounts::lineAmount(qv, Amounts::decimal(p));
        counted = true;
    }
    if (!counted)
        return {};
    return {quantity.generalForm(), amount.generalForm()};
}

QString kdvToplam(const QVector<QStringList> &rows)
{
    // Stays unset until a row has a rate, so a rate of 0 still gives a total.
    std::optional<Decimal> total;
    for (int i = 0; i < rows.size() && i < WriteOffMaxLines; ++i) {
        const QStringList &row = rows.at(i);
        const QString rate = cell(row, DusumCol::KDV);
        if (rate.isEmpty())
            continue;
        const Decimal amount = Amounts::decimal(cell(row, DusumCol::Miktar))
                               * Amounts::decimal(cell(row, DusumCol::BirimFiyat));
        total = total.value_or(Decimal()) + Amounts::vatOf(amount, Amounts::decimal(rate));
    }
    return total ? total->generalForm() : QString();
}

KdvEkle kdvEkle(const QString &price, const QString &rate)
{
    const std::optional<Decimal> p = Amounts::decimalOrNone(price);
    const std::optional<Decimal> r = Amounts::decimalOrNone(rate);
    // The price goes back exactly as typed, not reformatted.
    if (!p || !r)
        return {false, price};
    return {true, Amounts::withVat(*p, *r).generalForm()};
}

} // namespace WriteOffTotals
