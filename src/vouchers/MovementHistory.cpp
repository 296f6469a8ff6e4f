#include "vouchers/MovementHistory.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Database.h"
#include "data/ListQuery.h"
#include "data/Sql.h"

#include <QSqlQuery>

namespace MovementHistory {

namespace {

enum ListColumn { Ozellik, BirimFiyat, FisNo, Miktar, Cikan, Tarih, Unite, KimeVerildigi };

// Lines of the history. Descriptions match without regard to letter case, the
// Turkish way ("i" and "İ" alike: the TR order makes equal what trupper()
// makes equal, and its index finds them); the class-code history leaves out
// written-off lines (FCinss "D"). Both are read through an index on their key.
QString whereClause(By by)
{
    switch (by) {
    case By::Ozellik: return QStringLiteral(" FROM FIS WHERE Ozellik COLLATE TR = ?");
    case By::HesapKod: return QStringLiteral(" FROM FIS WHERE HesapKod = ? AND (FCinss IS NULL OR FCinss = '')");
    case By::HesapKodTumu: return QStringLiteral(" FROM FIS WHERE HesapKod = ?");
    }
    return QString();
}

} // namespace

QString listStatement(By by)
{
    return QStringLiteral("SELECT Ozellik, BirimFiyat, FisNo, Miktar, Cikan, Tarih, Unite, KimeVerildigi")
        + whereClause(by) + QStringLiteral(" ORDER BY FisNo, Tarih, rowid");
}

Sql::Value<Totals> totals(By by, const QString &key)
{
    return Sql::read([&] {
        Totals t;
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Envarta),
                                QStringLiteral("SELECT total(Miktar), total(Cikan)") + whereClause(by),
                                {key});
        if (q.next()) {
            t.gelen = Amounts::stored(q.value(0));
            t.cikan = Amounts::stored(q.value(1));
        }
        return t;
    });
}

QStringList headers()
{
    return {QStringLiteral("MalzemeÖzellik"), QStringLiteral("BirimFiyat"), QStringLiteral("FişNo"),
            QStringLiteral("Miktar"),         QStringLiteral("Çıkan"),      QStringLiteral("Tarih"),
            QStringLiteral("Ünite"),          QStringLiteral("KimeVerildiği")};
}

QVector<int> widthsTwips()
{
    return {2000, 1100, 680, 800, 800, 1000, 700, 1800};
}

Model::Model(QObject *parent, By classCodeBy)
    : QSqlQueryModel(parent), m_classCodeBy(classCodeBy)
{
}

Sql::Result Model::load(By by, const QString &key)
{
    Sql::Value<QSqlQuery> ran = readForModel({listStatement(by), {key}}, DbFile::Envarta);
    if (!ran) {
        // No header row either: a list that could not be read is not printed as an empty one.
        clear();
        return Sql::Result::failure(ran.error);
    }
    setQuery(std::move(*ran));
    setHeaders();
    return Sql::Result::success();
}

Sql::Value<Totals> Model::open(Key key, const QString &value)
{
    const By by = key == Key::Description ? By::Ozellik : m_classCodeBy;
    const Sql::Result listed = load(by, value);
    if (!listed)
        return Sql::Value<Totals>::failure(listed.error);
    Sql::Value<Totals> t = totals(by, value);
    if (!t)
        clear();  // the lines without their totals are neither shown nor printed
    return t;
}

void Model::fetchAll()
{
    while (canFetchMore())
        fetchMore();
}

bool Model::isListed() const
{
    return columnCount() > 0 && query().isActive();
}

bool Model::canFetchMore(const QModelIndex &parent) const
{
    return query().isActive() && QSqlQueryModel::canFetchMore(parent);
}

void Model::setHeaders()
{
    const QStringList h = headers();
    for (int c = 0; c < h.size() && c < columnCount(); ++c)
        setHeaderData(c, Qt::Horizontal, h.at(c));
}

QVariant Model::data(const QModelIndex &index, int role) const
{
    const QVariant v = QSqlQueryModel::data(index, role);
    if (role != Qt::DisplayRole || !index.isValid())
        return v;
    if (v.isNull())
        return QString();
    switch (index.column()) {
    case Tarih:
        return TurkishText::shownDate(v.toString());
    case BirimFiyat:
    case Miktar:
    case Cikan:
    case FisNo:
        return Amounts::VirgulYap(v);
    default:
        return v.toString();
    }
}

} // namespace MovementHistory
