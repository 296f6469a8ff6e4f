#include "voucherdocs/VoucherListQuery.h"

#include "common/Amounts.h"

#include <QStringList>

namespace VoucherListQuery {

int numberOf(const QString &typed)
{
    const double v = Amounts::val(typed.trimmed());
    if (v <= 0)
        return 0;
    return v >= 2147483647.0 ? 2147483647 : int(v);
}

static QString sortColumn(Sort sort)
{
    switch (sort) {
    case Sort::FisNo: return QStringLiteral("FisNo");
    case Sort::Tarih: return QStringLiteral("Tarih");
    case Sort::Ozellik: return QStringLiteral("Ozellik COLLATE TR");
    case Sort::TeslimAlan: return QStringLiteral("TeslimAlan COLLATE TR");
    case Sort::NeredenGeldigi: return QStringLiteral("NeredenGeldigi COLLATE TR");
    }
    return QStringLiteral("FisNo");
}

ListSql::Query build(const Filter &f)
{
    ListSql::Query q;
    QStringList where;

    // The number box is the default condition; the text boxes replace it, the
    // last filled one in this order deciding.
    QString textColumn, text;
    const std::pair<const char *, const QString *> boxes[] = {
        {"TeslimAlan", &f.teslimAlan},
        {"Ozellik", &f.ozellik},
        {"BelgeSayi", &f.belgeSayi},
        {"NeredenGeldigi", &f.neredenGeldigi},
    };
    for (const auto &[column, value] : boxes) {
        if (!value->trimmed().isEmpty()) {
            textColumn = QString::fromLatin1(column);
            text = value->trimmed();
        }
    }
    // Every year's vouchers sorted by date come in order from the date index,
    // the number and the kind checked row by row (sorting all of them first
    // takes long on a large file).
    const bool byDateIndex = f.sort == Sort::Tarih && f.year <= 0;
    if (textColumn.isEmpty()) {
        where << (byDateIndex ? QStringLiteral("+FisNo >= ?") : QStringLiteral("FisNo >= ?"));
        q.values << numberOf(f.fisNo);
    } else {
        // The vouchers come from an index of kind, year or number; the text
        // is checked on each of them.
        where << ListSql::startsWithChecked(textColumn, text, q.values);
    }

    // Sorted by anything but the date, the rows come in order from an index of
    // the kind (with the year when there is one) and the dates are checked row
    // by row; the range is mostly the wide default one.
    where << ListSql::dateRange(QStringLiteral("Tarih"), f.from, f.to, q.values, f.sort == Sort::Tarih);
    where << (byDateIndex ? QStringLiteral("+FCins = ?") : QStringLiteral("FCins = ?"));
    q.values << f.kind;
    // The working year as the year of the stored date: the index on kind, year
    // and number finds the year's vouchers and gives them in number order.
    if (f.year > 0) {
        where << QStringLiteral("substr(Tarih,1,4) = ?");
        q.values << QStringLiteral("%1").arg(f.year, 4, 10, QLatin1Char('0'));
    }

    q.statement = QStringLiteral(
                      "SELECT FisNo, Tarih, Ozellik, TeslimAlan, BelgeTarih, BelgeSayi, "
                      "NeredenGeldigi, FCins AS Fcins FROM FIS_B WHERE %1 ORDER BY %2 %3, rowid %3")
                      .arg(where.join(QStringLiteral(" AND ")), sortColumn(f.sort),
                           f.ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    return q;
}

} // namespace VoucherListQuery
