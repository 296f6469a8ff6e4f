#include "writeoff/WriteOffListQuery.h"

#include "common/Amounts.h"

#include <QStringList>

namespace WriteOffListQuery {

namespace {

int numberOf(const QString &typed)
{
    const double v = Amounts::val(typed.trimmed());
    if (v <= 0)
        return 0;
    return v >= 2147483647.0 ? 2147483647 : int(v);
}

// "column begins with typed", as the codes are stored (digits and blanks).
QString codeStartsWith(const QString &column, const QString &typed, QVariantList &values)
{
    values << typed << ListSql::afterPrefix(typed) << Sql::likePrefix(typed);
    return QStringLiteral("%1 >= ? AND %1 < ? AND %1 LIKE ? ESCAPE '\\'").arg(column);
}

// The last non-empty box wins; its column and text.
template <size_t N>
std::pair<int, QString> lastFilled(const std::array<const QString *, N> &boxes)
{
    std::pair<int, QString> out{-1, QString()};
    for (size_t i = 0; i < N; ++i)
        if (!boxes[i]->trimmed().isEmpty())
            out = {int(i), boxes[i]->trimmed()};
    return out;
}

} // namespace

namespace Picker {

namespace {
QString sortColumn(Sort sort)
{
    switch (sort) {
    case Sort::Ozellik: return QStringLiteral("Ozellik COLLATE TR");
    case Sort::HesapKod: return QStringLiteral("HesapKod");
    case Sort::FisNo: return QStringLiteral("FisNo");
    case Sort::Tarih: return QStringLiteral("Tarih");
    case Sort::BelgeTarih: return QStringLiteral("BelgeTarih");
    case Sort::Unite: return QStringLiteral("Unite");
    case Sort::BirimFiyat: return QStringLiteral("BirimFiyat");
    case Sort::KimeVerildigi: return QStringLiteral("KimeVerildigi COLLATE TR");
    }
    return QStringLiteral("Ozellik COLLATE TR");
}
} // namespace

ListSql::Query build(const Filter &f)
{
    ListSql::Query q;
    QStringList where;
    const auto [box, text] = lastFilled<5>({&f.fisNo, &f.kimeVerildigi, &f.ozellik, &f.unite, &f.hesapKod});
    switch (box) {
    case 1:  // persons sorting at or after the typed text
        where << QStringLiteral("KimeVerildigi >= ?");
        q.values << text;
        break;
    case 2:  // found in the Turkish-ordered description index, whatever the sort
        where << ListSql::startsWithInOrder(QStringLiteral("Ozellik"), text, q.values);
        break;
    case 3:  // unit codes that begin with the typed code
        where << codeStartsWith(QStringLiteral("Unite"), text, q.values);
        break;
    case 4:
        where << codeStartsWith(QStringLiteral("HesapKod"), text, q.values);
        break;
    default:
        // Mostly "from 0 up", which holds nearly every line: unless the list
        // is sorted by number, its first screen comes from the index of its
        // sort column and the number is checked row by row (a plan that sorts
        // every line found by number takes seconds on a large file).
        where << (f.sort == Sort::FisNo ? QStringLiteral("FisNo >= ?") : QStringLiteral("+FisNo >= ?"));
        q.values << numberOf(f.fisNo);
        break;
    }
    where << ListSql::dateRange(QStringLiteral("Tarih"), f.from, f.to, q.values, f.sort == Sort::Tarih);
    // Durable classes only, and lines not written off (no mark, or an empty one).
    where << QStringLiteral("substr(HesapKod,1,3) <> '150'")
          << QStringLiteral("(FCinss IS NULL OR FCinss <> 'D')");
    const QStringList order = f.sort == Sort::Ozellik    ? ListSql::descriptionOrder()
                              : f.sort == Sort::HesapKod ? ListSql::classCodeOrder()
                              : f.sort == Sort::Unite    ? ListSql::unitOrder()
                                                         : QStringList{sortColumn(f.sort)};
    q.statement = QStringLiteral("SELECT Unite, Ozellik, BelgeTarih, FisNo, Tarih, KimeVerildigi, BirimFiyat,"
                                 " Birimi, HesapKod, Satir, SicilNo, FCins, KDV FROM FIS WHERE %1 ORDER BY %2, rowid")
                      .arg(where.join(QStringLiteral(" AND ")), order.join(QStringLiteral(", ")));
    return q;
}

} // namespace Picker

namespace Reports {

namespace {
QString sortColumn(Sort sort)
{
    switch (sort) {
    case Sort::FisNo: return QStringLiteral("FisNo");
    case Sort::Tarih: return QStringLiteral("Tarih");
    case Sort::MalzAdi: return QStringLiteral("MalzAdi COLLATE TR");
    case Sort::Ozellik: return QStringLiteral("Ozellik COLLATE TR");
    case Sort::Unite: return QStringLiteral("Unite");
    case Sort::BirimFiyat: return QStringLiteral("BirimFiyat");
    }
    return QStringLiteral("FisNo");
}
} // namespace

ListSql::Query build(const Filter &f)
{
    ListSql::Query q;
    QStringList where;
    const auto [box, text] =
        lastFilled<5>({&f.fisNo, &f.komisyonBaskaniAdi, &f.malzAdi, &f.ozellik, &f.unite});
    switch (box) {
    case 1: where << ListSql::startsWith(QStringLiteral("KomisyonBaskaniAdi"), text, q.values); break;
    case 2: where << ListSql::startsWith(QStringLiteral("MalzAdi"), text, q.values); break;
    case 3: where << ListSql::startsWith(QStringLiteral("Ozellik"), text, q.values); break;
    case 4: where << codeStartsWith(QStringLiteral("Unite"), text, q.values); break;
    default:
        where << QStringLiteral("FisNo >= ?");
        q.values << numberOf(f.fisNo);
        break;
    }
    where << ListSql::dateRange(QStringLiteral("Tarih"), f.from, f.to, q.values);
    q.statement = QStringLiteral("SELECT Unite, MalzAdi, Ozellik, FisNo, Tarih, BirimFiyat, KomisyonBaskaniAdi"
                                 " FROM DUSUM_B WHERE %1 ORDER BY %2, rowid")
                      .arg(where.join(QStringLiteral(" AND ")), sortColumn(f.sort));
    return q;
}

} // namespace Reports

} // namespace WriteOffListQuery
