#include "vouchers/MovementHistory.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Database.h"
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

Route route(int currentColumn, const QString &code, const QString &description)
{
    if (code.isEmpty() && description.isEmpty())
        return Route::NoKey;
    if (!description.isEmpty() && currentColumn == 3)
        return Route::Ozellik;
    if (!code.isEmpty() && (currentColumn == 1 || currentColumn == 2))
        return Route::HesapKod;
    return Route::Nothing;
}

QString listStatement(By by)
{
    return QStringLiteral("SELECT Ozellik, BirimFiyat, FisNo, Miktar, Cikan, Tarih, Unite, KimeVerildigi")
        + whereClause(by) + QStringLiteral(" ORDER BY FisNo, Tarih, rowid");
}

Totals totals(By by, const QString &key, bool *ok)
{
    Totals t;
    try {
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Envarta),
                                QStringLiteral("SELECT total(Miktar), total(Cikan)") + whereClause(by),
                                {key});
        if (q.next()) {
            t.gelen = q.value(0).toDouble();
            t.cikan = q.value(1).toDouble();
        }
        if (ok)
            *ok = true;
    } catch (const std::exception &) {
        if (ok)
            *ok = false;
    }
    return t;
}

QString panelTitle(By by, const QString &key, const QString &className)
{
    return by == By::Ozellik ? key : key + QLatin1Char(' ') + className;
}

QString printTitle(const QString &lineNoText, const QString &code, const QDate &voucherDate)
{
    const double lineNo = Amounts::leadingNumber(lineNoText);
    return Amounts::generalForm(lineNo) + QStringLiteral(" - ") + code + QStringLiteral("      Tarih :")
        + TurkishText::formatDate(voucherDate);
}

QString printTotals(const Totals &t)
{
    return QStringLiteral("Toplam :  Gelen : %1   Çıkan : %2   Kalan : %3")
        .arg(Amounts::generalForm(t.gelen), Amounts::generalForm(t.cikan), Amounts::generalForm(t.kalan()));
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

Model::Model(QObject *parent)
    : QSqlQueryModel(parent)
{
}

bool Model::load(By by, const QString &key)
{
    QSqlQuery q(Database::connection(DbFile::Envarta));
    const bool ok = q.prepare(listStatement(by)) && (q.addBindValue(key), q.exec());
    if (!ok) {
        clearList();
        return false;
    }
    setQuery(std::move(q));
    setHeaders();
    return true;
}

void Model::clearList()
{
    clear();
    // An empty list still shows its header row.
    QSqlQuery q(Database::connection(DbFile::Envarta));
    if (q.prepare(listStatement(By::Ozellik) + QStringLiteral(" LIMIT 0")) && (q.addBindValue(QString()), q.exec()))
        setQuery(std::move(q));
    setHeaders();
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
        return Amounts::virgulYap(v);
    default:
        return v.toString();
    }
}

} // namespace MovementHistory
