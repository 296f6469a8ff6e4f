#include "reports/schedules/ScheduleEngine.h"

#include "common/Kayit.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <cmath>

namespace Schedule {

namespace {

// Length of the account key: the first nine characters of a code are its
// second-level account, the first six its first-level account.
int keyLength(Kind kind)
{
    return kind == Kind::KesinHesap ? 6 : 9;
}

QString iso(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

qint64 kurus(double value)
{
    return std::llround(value * 100.0);
}

// Sums of quantities can leave binary dust (1e-15) where the true figure is 0.
double tidy(double quantity)
{
    return std::round(quantity * 1e6) / 1e6;
}

struct Account {
    QString key;
    QString name;
};

// The accounts of the schedule in code order; a code stored twice (or once
// with trailing blanks) is one account.
QVector<Account> readAccounts(const Request &r)
{
    // A second-level code has a character at position 8 and none at 11; a
    // first-level code one at position 5 and none at 8.
    QString statement = r.kind == Kind::KesinHesap
        ? QStringLiteral("SELECT HesapKod, HesapAd FROM HESAP_K"
                         " WHERE length(HesapKod) >= 5 AND length(HesapKod) < 8")
        : QStringLiteral("SELECT HesapKod, HesapAd FROM HESAP_K"
                         " WHERE length(HesapKod) >= 8 AND length(HesapKod) < 11");
    QVariantList values;
    if (r.kind == Kind::KesinHesap && !r.mainAccount.isEmpty()) {
        statement += QStringLiteral(" AND substr(HesapKod, 1, 3) = ?");
        values << r.mainAccount;
    }
    if (r.kind != Kind::KesinHesap && r.firstLevel) {
        statement += QStringLiteral(" AND substr(HesapKod, 1, 6) = ?");
        values << *r.firstLevel;
    }
    statement += QStringLiteral(" ORDER BY HesapKod, rowid");

    QSqlQuery q = Sql::exec(Database::connection(DbFile::Genel), statement, values);
    QVector<Account> accounts;
    QSet<QString> seen;
    const int len = keyLength(r.kind);
    while (q.next()) {
        const QString key = q.value(0).toString().left(len).trimmed();
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        accounts.append({key, q.value(1).toString().trimmed()});
    }
    return accounts;
}

struct Group {
    QString unit;
    Figures figures;
};

// One grouped pass over the voucher lines: per account (and, for TM-15, per
// unit) the four sums of quantities and values, and the unit of the last line
// in voucher order.
QHash<QString, QVector<Group>> readLines(const Request &r)
{
    const QString key = QStringLiteral("substr(HesapKod, 1, %1)").arg(keyLength(r.kind));
    const QString year = r.year();
    const QString to = iso(r.to);

    // o: the quantity that leaves the stock; oy: the year it leaves in. A
    // write-off leaves in the year of its report date, and counts nowhere when
    // that date lies after the end of the schedule.
    QString inner = QStringLiteral(
        "SELECT HesapKod, Birimi, FisNo, Tarih, Satir, Miktar, BirimFiyat,"
        " substr(Tarih, 1, 4) AS y,"
        " CASE WHEN substr(HesapKod, 1, 3) = '150' OR trim(FCinss) = 'D' THEN Cikan ELSE 0 END AS o,"
        " CASE WHEN trim(FCinss) = 'D' AND KabulTarih IS NOT NULL AND KabulTarih <> ''"
        "  THEN CASE WHEN KabulTarih <= ? THEN substr(KabulTarih, 1, 4) END"
        "  ELSE substr(Tarih, 1, 4) END AS oy"
        " FROM FIS WHERE Tarih >= ? AND Tarih <= ?");
    QVariantList innerValues{to, iso(r.from), to};
    if (r.kind != Kind::KesinHesap && r.firstLevel) {
        inner += QStringLiteral(" AND substr(HesapKod, 1, 6) = ?");
        innerValues << *r.firstLevel;
    }
    if (r.kind == Kind::Sayim && !r.unitCode.isEmpty()) {
        inner += QStringLiteral(" AND Unite = ?");
        innerValues << r.unitCode;
    }
    if (r.kind == Kind::KesinHesap && !r.mainAccount.isEmpty()) {
        inner += QStringLiteral(" AND substr(HesapKod, 1, 3) = ?");
        innerValues << r.mainAccount;
    }

    const bool perUnit = r.kind == Kind::Hesap;
    // With exactly one max() in the query, SQLite takes the bare Birimi from the
    // row holding the maximum: here the last line by FisNo, Tarih, Satir.
    const QString unit = perUnit
        ? QStringLiteral("coalesce(Birimi, '')")
        : QStringLiteral("max(FisNo * 100000000000"
                         " + CAST(replace(Tarih, '-', '') AS INTEGER) * 1000 + coalesce(Satir, 0)),"
                         " coalesce(Birimi, '')");
    const QString statement =
        QStringLiteral("SELECT %1, %2,"
                       " total(CASE WHEN y < ? THEN Miktar END),"
                       " total(CASE WHEN y < ? THEN round(Miktar * BirimFiyat, 2) END),"
                       " total(CASE WHEN y = ? THEN Miktar END),"
                       " total(CASE WHEN y = ? THEN round(Miktar * BirimFiyat, 2) END),"
                       " total(CASE WHEN oy < ? THEN o END),"
                       " total(CASE WHEN oy < ? THEN round(o * BirimFiyat, 2) END),"
                       " total(CASE WHEN oy = ? THEN o END),"
                       " total(CASE WHEN oy = ? THEN round(o * BirimFiyat, 2) END)"
                       " FROM (%3) GROUP BY 1%4 ORDER BY 1%5")
            .arg(key, unit, inner,
                 perUnit ? QStringLiteral(", coalesce(Birimi, '')") : QString(),
                 perUnit ? QStringLiteral(", coalesce(Birimi, '') COLLATE TR") : QString());
    QVariantList values;
    for (int i = 0; i < 8; ++i)
        values << year;
    values = values + innerValues;
    // The year placeholders come first in the text, the inner ones after them.
    QSqlQuery q = Sql::exec(Database::connection(DbFile::Envarta), statement, values);

    const int first = perUnit ? 2 : 3;  // column of the first sum
    const int unitColumn = perUnit ? 1 : 2;
    QHash<QString, QVector<Group>> groups;
    while (q.next()) {
        Group g;
        g.unit = q.value(unitColumn).toString();
        Figures &f = g.figures;
        const auto num = [&](int i) { return q.value(first + i).toDouble(); };
        f.devredenMiktar = tidy(num(0) - num(4));
        f.devredenTutar = kurus(num(1)) - kurus(num(5));
        f.girenMiktar = tidy(num(2));
        f.girenTutar = kurus(num(3));
        f.cikanMiktar = tidy(num(6));
        f.cikanTutar = kurus(num(7));
        groups[q.value(0).toString()].append(g);
    }
    return groups;
}

QString number(double quantity)
{
    return Kayit::tutarYaz(tidy(quantity));
}

QString money(qint64 kurus)
{
    return Kayit::tutarYaz(double(kurus) / 100.0);
}

} // namespace

QString Request::year() const
{
    if (kind == Kind::KesinHesap)
        return QStringLiteral("%1").arg(workingYear, 4, 10, QLatin1Char('0'));
    return iso(to).left(4);
}

bool Request::restricted() const
{
    switch (kind) {
    case Kind::Sayim: return firstLevel.has_value() || !unitCode.isEmpty();
    case Kind::Hesap: return firstLevel.has_value();
    case Kind::KesinHesap: return !mainAccount.isEmpty();
    }
    return false;
}

Figures &Figures::operator+=(const Figures &o)
{
    devredenMiktar += o.devredenMiktar;
    devredenTutar += o.devredenTutar;
    girenMiktar += o.girenMiktar;
    girenTutar += o.girenTutar;
    cikanMiktar += o.cikanMiktar;
    cikanTutar += o.cikanTutar;
    return *this;
}

QStringList Figures::cells() const
{
    return {number(devredenMiktar), money(devredenTutar), number(girenMiktar), money(girenTutar),
            number(toplamMiktar()), money(toplamTutar()),  number(cikanMiktar), money(cikanTutar),
            number(seneyeMiktar()), money(seneyeTutar())};
}

QVector<QStringList> Result::cells() const
{
    QVector<QStringList> out;
    if (status != Status::Ok)
        return out;
    out.reserve(rows.size() + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        out.append(QStringList{QString::number(i + 1), row.code, row.name, row.unit} + row.figures.cells());
    }
    out.append(QStringList{QString(), QString(), QString(), QStringLiteral("GenelToplam")} + totals.cells());
    return out;
}

QStringList headers(Kind kind)
{
    const bool first = kind == Kind::KesinHesap;
    return {QStringLiteral(" "),
            first ? QStringLiteral("1.Düzey Detay Kodu") : QStringLiteral("2. Düzey Detay Kodu"),
            first ? QStringLiteral("1. Düzey Detay Adı") : QStringLiteral("2. Düzey Detay Adı"),
            QStringLiteral("Birimi"),
            QStringLiteral("DevredenMiktar"), QStringLiteral("DevredenTut"),
            QStringLiteral("BuYıl Giren"), QStringLiteral("BuYıl Tutarı"),
            QStringLiteral("ToplamMiktar"), QStringLiteral("ToplamTutar"),
            QStringLiteral("ÇıkanMiktar"), QStringLiteral("ÇıkanTutar"),
            QStringLiteral("SeneyeDevir"), QStringLiteral("SeneyeTutar")};
}

Result build(const Request &request)
{
    Result result;
    QVector<Account> accounts;
    try {
        accounts = readAccounts(request);
    } catch (const Sql::Error &e) {
        result.status = Result::Status::ReadFailed;
        result.error = QStringLiteral("Hesap planı okunamadı: %1").arg(QString::fromUtf8(e.what()));
        return result;
    }
    if (accounts.isEmpty()) {
        result.status = Result::Status::NoAccounts;
        return result;
    }
    QHash<QString, QVector<Group>> groups;
    try {
        groups = readLines(request);
    } catch (const Sql::Error &e) {
        result.status = Result::Status::ReadFailed;
        result.error = QStringLiteral("Fiş satırları okunamadı: %1").arg(QString::fromUtf8(e.what()));
        return result;
    }
    for (const Account &account : accounts) {
        const auto it = groups.constFind(account.key);
        if (it == groups.constEnd())
            continue;
        for (const Group &g : *it) {
            result.rows.append({account.key, account.name, g.unit, g.figures});
            result.totals += g.figures;
        }
    }
    result.lastCode = accounts.constLast().key;
    result.lastName = accounts.constLast().name;
    return result;
}

} // namespace Schedule
