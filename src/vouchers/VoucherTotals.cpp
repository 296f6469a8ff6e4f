#include "vouchers/VoucherTotals.h"

#include "common/Amounts.h"

#include "vouchers/VoucherColumns.h"
#include "vouchers/VoucherNumbers.h"

namespace VoucherTotals {

namespace {
QString cell(const QStringList &row, int col)
{
    return col < row.size() ? row.at(col) : QString();
}
} // namespace

Totals toplamHesapla(const QVector<QStringList> &rows, const QString &mode)
{
    const int qtyCol = mode == QLatin1String("G") ? Col::Miktar : Col::Cikan;
    double q = 0, a = 0;
    for (const QStringList &row : rows) {
        const double n = VoucherNumbers::read(cell(row, qtyCol));
        const double p = VoucherNumbers::read(cell(row, Col::BirimFiyat));
        q += n;
        a += n * p;
    }
    return {VoucherNumbers::write(q), VoucherNumbers::write(a)};
}

QString kdvToplam(QVector<QStringList> &rows)
{
    double total = 0;
    for (QStringList &row : rows) {
        const double n = VoucherNumbers::read(cell(row, Col::Miktar));
        if (n == 0)
            continue;
        while (row.size() <= Col::KDV)
            row << QString();
        if (row[Col::KDV].isEmpty())
            row[Col::KDV] = QStringLiteral("18");
        const double p = VoucherNumbers::read(cell(row, Col::BirimFiyat));
        const double r = VoucherNumbers::read(row.at(Col::KDV));
        total += n * p / 100.0 * r;
        // Each step is written back as text and read again, as the total box holds it.
        total = VoucherNumbers::read(VoucherNumbers::write(total));
    }
    return VoucherNumbers::write(total);
}

KdvEkle kdvEkle(const QString &price, const QString &rate)
{
    bool ok = false;
    const double r = Amounts::amount(rate, &ok);
    if (!ok || rate.trimmed().isEmpty())
        return {false, price};
    const double p = VoucherNumbers::read(price);
    return {true, VoucherNumbers::write(VoucherNumbers::roundMoney(p * r / 100.0 + p))};
}

} // namespace VoucherTotals
