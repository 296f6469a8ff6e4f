#include "writeoff/WriteOffTotals.h"

#include "common/Amounts.h"
#include "writeoff/WriteOffColumns.h"
#include "writeoff/WriteOffStore.h"

namespace WriteOffTotals {

namespace {

QString cell(const QStringList &row, int col)
{
    return col < row.size() ? row.at(col) : QString();
}

} // namespace

Totals toplamHesapla(const QVector<QStringList> &rows)
{
    double quantity = 0, amount = 0;
    bool counted = false;
    for (int i = 0; i < rows.size() && i < WriteOffMaxLines; ++i) {
        const QString q = cell(rows.at(i), DusumCol::Miktar);
        const QString p = cell(rows.at(i), DusumCol::BirimFiyat);
        if (q.isEmpty() || p.isEmpty())
            continue;
        const double qv = WriteOffStore::quantity(q);
        quantity += qv;
        amount += qv * WriteOffStore::quantity(p);
        counted = true;
    }
    if (!counted)
        return {};
    return {Amounts::generalForm(quantity), Amounts::generalForm(amount)};
}

QString kdvToplam(const QVector<QStringList> &rows)
{
    QString total;
    for (int i = 0; i < rows.size() && i < WriteOffMaxLines; ++i) {
        const QStringList &row = rows.at(i);
        const QString rate = cell(row, DusumCol::KDV);
        if (rate.isEmpty())
            continue;
        const double q = WriteOffStore::quantity(cell(row, DusumCol::Miktar));
        const double p = WriteOffStore::quantity(cell(row, DusumCol::BirimFiyat));
        const double r = WriteOffStore::quantity(rate);
        total = Amounts::generalForm(WriteOffStore::quantity(total) + q * p / 100 * r);
    }
    return total;
}

KdvEkle kdvEkle(const QString &price, const QString &rate)
{
    if (rate.isEmpty())
        return {false, price};
    bool priceOk = false, rateOk = false;
    const double p = Amounts::regionalValue(price, &priceOk);
    const double r = Amounts::regionalValue(rate, &rateOk);
    if (!priceOk || !rateOk)
        return {false, price};
    return {true, Amounts::generalForm(p + p / 100 * r)};
}

} // namespace WriteOffTotals
