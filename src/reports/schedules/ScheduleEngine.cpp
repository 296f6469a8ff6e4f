#include "reports/schedules/ScheduleEngine.h"

#include "common/Amounts.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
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

// A sum of kuruş counts, which the statement adds as a floating value.
qint64 kurus(double value)
{
    return std::llround(value);
}

// The statement's numbered placeholders (?1 .. ?9) as plain ones, each with
// its value, in the order they appear.
QString positional(const QString &statement, QVariantList *values)
{
    QString out;
    QVariantList ordered;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        out += statement.at(i);
        if (statement.at(i) == u'?' && i + 1 < statement.size() && statement.at(i + 1).isDigit())
            ordered << values->at(statement.at(++i).digitValue() - 1);
    }
    *values = ordered;
    return out;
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

// The voucher lines of the range summed per class code and unit, each line's
// value its amount to the kuruş (kurus(), as the printed voucher shows it).
// Every schedule adds up these same sums, so the three schedules agree with
// each other and with the vouchers to the kuruş.
struct Atom {
    QString code;
    QString unit;
    Figures figures;
    qint64 last = 0;    // voucher number, date and line of the atom's last line
};

// One pass over the schedule index (class code, unit, date and the figures'
// columns), in its order, so no sort is needed: per class code and unit the
// incoming of every year, of the years before the schedule year and of the
// years after it, and what leaves the stock before and in the schedule year.
// A line's Cikan leaves the stock on its own date under main account 150, and
// on a written-off line on the date of the write-off report (KabulTarih),
// not at all when that date lies after the end of the schedule.
QVector<Atom> readLines(const Request &r)
{
    const bool lastUnit = r.kind != Kind::Hesap;
    const bool later = r.kind == Kind::KesinHesap;
    QString statement = QStringLiteral(
        "SELECT HesapKod, coalesce(Birimi, ''),"
        " total(Miktar), total(kurus(Miktar, BirimFiyat)),"
        " total(CASE WHEN Tarih < ?1 THEN Miktar END), total(CASE WHEN Tarih < ?1 THEN kurus(Miktar, BirimFiyat) END),"
        " total(CASE WHEN od < ?1 THEN Cikan END), total(CASE WHEN od < ?1 THEN kurus(Cikan, BirimFiyat) END),"
        " total(CASE WHEN od >= ?1 AND od < ?2 THEN Cikan END),"
        " total(CASE WHEN od >= ?1 AND od < ?2 THEN kurus(Cikan, BirimFiyat) END)");
    statement += later
        ? QStringLiteral(", total(CASE WHEN Tarih >= ?2 THEN Miktar END),"
                         " total(CASE WHEN Tarih >= ?2 THEN kurus(Miktar, BirimFiyat) END)")
        : QStringLiteral(", 0, 0");
    statement += lastUnit
        ? QStringLiteral(", max(FisNo * 100000000000 + CAST(replace(Tarih, '-', '') AS INTEGER) * 1000"
                         " + coalesce(Satir, 0))")
        : QStringLiteral(", 0");
    statement += QStringLiteral(
        " FROM (SELECT HesapKod, Birimi, Tarih, Miktar, Cikan, BirimFiyat, FisNo, Satir,"
        " CASE WHEN FCinss = 'D' THEN CASE WHEN KabulTarih > ''"
        "   THEN CASE WHEN KabulTarih <= ?4 THEN KabulTarih END ELSE Tarih END"
        "  WHEN HesapKod >= '150' AND HesapKod < '151' THEN Tarih END AS od"
        " FROM FIS INDEXED BY FIS_Cetvel WHERE Tarih >= ?3 AND Tarih <= ?4");
    const int year = r.year().toInt();
    QVariantList values{QStringLiteral("%1-01-01").arg(year, 4, 10, QLatin1Char('0')),
                        QStringLiteral("%1-01-01").arg(year + 1, 4, 10, QLatin1Char('0')),
                        iso(r.from), iso(r.to)};
    if (r.kind != Kind::KesinHesap && r.firstLevel) {
        statement += QStringLiteral(" AND substr(HesapKod, 1, 6) = ?5");
        values << *r.firstLevel;
    }
    if (r.kind == Kind::Sayim && !r.unitCode.isEmpty()) {
        statement += QStringLiteral(" AND Unite = ?%1").arg(values.size() + 1);
        values << r.unitCode;
    }
    if (r.kind == Kind::KesinHesap && !r.mainAccount.isEmpty()) {
        statement += QStringLiteral(" AND substr(HesapKod, 1, 3) = ?5");
        values << r.mainAccount;
    }
    statement += QStringLiteral(") GROUP BY HesapKod, Birimi");

    QSqlQuery q = Sql::exec(Database::connection(DbFile::Envarta), positional(statement, &values), values);
    QVector<Atom> atoms;
    while (q.next()) {
        const auto v = [&q](int i) { return q.value(i).toDouble(); };
        Atom a;
        a.code = q.value(0).toString();
        a.unit = q.value(1).toString();
        Figures &f = a.figures;
        f.devredenMiktar = v(4) - v(6);
        f.devredenTutar = kurus(v(5)) - kurus(v(7));
        f.girenMiktar = v(2) - v(4) - v(10);
        f.girenTutar = kurus(v(3) - v(5) - v(11));
        f.cikanMiktar = v(8);
        f.cikanTutar = kurus(v(9));
        a.last = q.value(12).toLongLong();
        atoms.append(a);
    }
    return atoms;
}

struct Group {
    QString unit;
    Figures figures;
    qint64 last = -1;
};

// The rows' groups per account key: per unit for TM-15 (in Turkish order of
// the units), one per account otherwise, with the unit of its last line.
QHash<QString, QVector<Group>> groupLines(const Request &r, const QVector<Atom> &atoms)
{
    const int len = keyLength(r.kind);
    const bool perUnit = r.kind == Kind::Hesap;
    QHash<QString, QVector<Group>> groups;
    for (const Atom &a : atoms) {
        QVector<Group> &list = groups[a.code.left(len)];
        Group *g = nullptr;
        if (perUnit) {
            for (Group &each : list)
                if (each.unit == a.unit)
                    g = &each;
            if (!g) {
                list.append(Group{a.unit, {}, -1});
                g = &list.last();
            }
        } else {
            if (list.isEmpty())
                list.append(Group{});
            g = &list.first();
            if (a.last > g->last) {
                g->last = a.last;
                g->unit = a.unit;
            }
        }
        g->figures += a.figures;
    }
    QCollator turkish{QLocale(QLocale::Turkish)};
    for (QVector<Group> &list : groups) {
        if (perUnit)
            std::sort(list.begin(), list.end(), [&turkish](const Group &x, const Group &y) {
                const int c = turkish.compare(x.unit, y.unit);
                return c != 0 ? c < 0 : x.unit < y.unit;
            });
        for (Group &g : list) {
            g.figures.devredenMiktar = Amounts::roundedBelowKurus(g.figures.devredenMiktar);
            g.figures.girenMiktar = Amounts::roundedBelowKurus(g.figures.girenMiktar);
            g.figures.cikanMiktar = Amounts::roundedBelowKurus(g.figures.cikanMiktar);
        }
    }
    return groups;
}

QString number(double quantity)
{
    return Amounts::tutarYaz(Amounts::roundedBelowKurus(quantity));
}

QString money(qint64 kurus)
{
    return Amounts::tutarYaz(double(kurus) / 100.0);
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
        groups = groupLines(request, readLines(request));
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

QStringList firstLevelChoices(bool *ok)
{
    QStringList items;
    QSet<QString> seen;
    try {
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Genel),
                                QStringLiteral("SELECT HesapKod, HesapAd FROM HESAP_K"
                                               " WHERE length(HesapKod) >= 6 AND length(HesapKod) < 8"
                                               " ORDER BY HesapKod, rowid"));
        while (q.next()) {
            const QString code = q.value(0).toString().trimmed();
            if (code.isEmpty() || seen.contains(code))
                continue;
            seen.insert(code);
            items << code + u' ' + q.value(1).toString().trimmed();
        }
    } catch (const Sql::Error &) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return items;
}

std::optional<QString> firstLevelOf(const QString &chooserText)
{
    const QString text = chooserText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text.left(6);
}

} // namespace Schedule
