#include "reports/schedules/ScheduleEngine.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Database.h"
#include "data/ParallelRead.h"
#include "data/Sql.h"
#include "reports/WriteOffDate.h"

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

// A sum of line amounts in kuruş, added as floating values.
qint64 kurus(double value)
{
    return std::llround(value);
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

// What one class code and unit add up to while its lines are read.
struct Sums {
    double in = 0, inValue = 0;              // every line of the range
    double inBefore = 0, inBeforeValue = 0;  // lines of the years before the schedule year
    double inLater = 0, inLaterValue = 0;    // lines of the years after it
    double outBefore = 0, outBeforeValue = 0;
    double outYear = 0, outYearValue = 0;
    std::optional<qint64> last;
};

// The place of a line in voucher order (number, date, line) as one number:
// the number, the whole number the date begins with once its dashes are
// taken out (as SQLite's CAST takes it: leading blanks, a sign, digits) and
// the line; none without a voucher number.
std::optional<qint64> placeOf(const ParallelRead::Rows &row, int voucherColumn, QByteArrayView dateText,
                              int lineColumn)
{
    if (row.isNull(voucherColumn))
        return std::nullopt;
    qsizetype i = 0;
    // The next character of the date without its dashes ('\0' at the end).
    const auto peek = [&] {
        while (i < dateText.size() && dateText[i] == '-')
            ++i;
        return i < dateText.size() ? dateText[i] : '\0';
    };
    char c = peek();
    while (c == ' ' || c == '\t') {
        ++i;
        c = peek();
    }
    if (c == '+') {  // no minus is left
        ++i;
        c = peek();
    }
    qint64 date = 0;
    while (c >= '0' && c <= '9') {
        date = date * 10 + (c - '0');
        ++i;
        c = peek();
    }
    return row.integer(voucherColumn) * 100000000000LL + date * 1000
           + (row.isNull(lineColumn) ? 0 : row.integer(lineColumn));
}

// Class codes from a start (inclusive) up to the first code that no longer
// begins with it: the seek for a "begins with" condition.
QString afterPrefix(const QString &prefix)
{
    static const char32_t last[] = {0x10FFFF};
    return prefix + QString::fromUcs4(last, 1);
}

// The lines of one range of class codes, read from the class-lines index in
// its order, summed per class code and unit: the incoming of every year, of
// the years before the schedule year and of the years after it, and what
// leaves the stock before and in the schedule year. A line's Cikan leaves the
// stock on its own date under main account 150, and on a written-off line on
// the day the write-off takes it (WriteOffDate), as it stood when that day
// lies after the end of the schedule.
QVector<Atom> readRange(const Request &r, const ParallelRead::Reader &reader, const ParallelRead::Range &range)
{
    QVariantList values;
    const QString statement = linesStatement(r, range, &values);
    const int year = r.year().toInt();
    const QByteArray yearStart = QStringLiteral("%1-01-01").arg(year, 4, 10, QLatin1Char('0')).toUtf8();
    const QByteArray nextYear = QStringLiteral("%1-01-01").arg(year + 1, 4, 10, QLatin1Char('0')).toUtf8();
    const QByteArray end = iso(r.to).toUtf8();
    const bool lastUnit = r.kind != Kind::Hesap;

    QVector<Atom> atoms;
    QByteArray code;
    // The units of the code being read: a line without a unit and one with an
    // empty unit are summed apart (and shown alike).
    struct Unit {
        bool null = false;
        QByteArray name;
        Sums sums;
    };
    std::vector<Unit> units;
    const auto flush = [&] {
        std::sort(units.begin(), units.end(), [](const Unit &x, const Unit &y) {
            return x.null != y.null ? x.null : x.name < y.name;
        });
        for (const Unit &each : units) {
            const Sums &t = each.sums;
            Atom a;
            a.code = QString::fromUtf8(code);
            a.unit = QString::fromUtf8(each.name);
            Figures &f = a.figures;
            f.carriedQuantity = t.inBefore - t.outBefore;
            f.carriedValue = kurus(t.inBeforeValue) - kurus(t.outBeforeValue);
            f.receivedQuantity = t.in - t.inBefore - t.inLater;
            f.receivedValue = kurus(t.inValue - t.inBeforeValue - t.inLaterValue);
            f.issuedQuantity = t.outYear;
            f.issuedValue = kurus(t.outYearValue);
            a.last = lastUnit ? t.last.value_or(0) : 0;
            atoms.append(a);
        }
        units.clear();
    };
    enum { HesapKod, Birimi, Tarih, FCinss, KabulTarih, Miktar, Cikan, BirimFiyat, FisNo, Satir };
    ParallelRead::Rows row = reader.rows(statement, values);
    bool consumable = false;  // the code is under main account 150
    size_t current = 0;       // the unit of the line before, mostly this line's too
    while (row.next()) {
        const QByteArrayView c = row.bytes(HesapKod);
        if (c != code) {
            flush();
            code = c.toByteArray();
            consumable = c.startsWith("150");
        }
        const bool noUnit = row.isNull(Birimi);
        const QByteArrayView u = noUnit ? QByteArrayView() : row.bytes(Birimi);
        const auto same = [&](const Unit &e) { return e.null == noUnit && e.name == u; };
        if (current >= units.size() || !same(units[current])) {
            current = size_t(std::find_if(units.begin(), units.end(), same) - units.begin());
            if (current == units.size())
                units.push_back(Unit{noUnit, u.toByteArray(), {}});
        }
        Sums &t = units[current].sums;

        const QByteArrayView date = row.bytes(Tarih);
        // The outgoing date: none for a line that takes nothing out of the
        // stock. A line written off after the end counts as it stood, its
        // Cikan (as the statement reads it) what it had given out then.
        std::optional<QByteArrayView> od;
        const QByteArrayView mark = row.bytes(FCinss);
        const QByteArrayView acceptance = row.bytes(KabulTarih);
        if (mark == "D" && !WriteOffDate::pending(mark, acceptance, end))
            od = WriteOffDate::leaves(acceptance, date);
        else if (consumable)
            od = date;
        // A quantity adds as the statement's total() takes it; a line's amount
        // is its quantity times its price rounded to the kuruş once.
        const ParallelRead::Rows::Number price = row.number(BirimFiyat);
        const ParallelRead::Rows::Number received = row.number(Miktar);
        if (!received.null) {
            const double m = received.real;
            const double value = price.null ? 0 : Database::lineAmountKurus(received.amount, price.amount);
            t.in += m;
            t.inValue += value;
            if (date < yearStart) {
                t.inBefore += m;
                t.inBeforeValue += value;
            } else if (date >= nextYear) {
                t.inLater += m;
                t.inLaterValue += value;
            }
        }
        if (od) {
            const ParallelRead::Rows::Number issued = row.number(Cikan);
            if (!issued.null) {
                const double m = issued.real;
                const double value =
                    price.null ? 0 : Database::lineAmountKurus(issued.amount, price.amount);
                if (*od < yearStart) {
                    t.outBefore += m;
                    t.outBeforeValue += value;
                } else if (*od < nextYear) {
                    t.outYear += m;
                    t.outYearValue += value;
                }
            }
        }
        if (lastUnit)
            if (const std::optional<qint64> place = placeOf(row, FisNo, date, Satir))
                t.last = std::max(t.last.value_or(*place), *place);
    }
    flush();
    return atoms;
}

// Every line of the request, read in ranges of class codes side by side (or
// in one read): the atoms of all ranges, in code order.
QVector<Atom> readLines(const Request &r, ParallelRead::Mode mode)
{
    // One account's codes are one short stretch of the index: a single read.
    const bool oneAccount = (r.kind != Kind::KesinHesap && r.firstLevel)
                            || (r.kind == Kind::KesinHesap && !r.mainAccount.isEmpty());
    const QVector<ParallelRead::Range> ranges =
        ParallelRead::ranges(DbFile::Envarta, QStringLiteral("FIS"), QStringLiteral("HesapKod"),
                             oneAccount ? ParallelRead::Mode::Single : mode);
    QVector<Atom> atoms;
    for (const QVector<Atom> &part : ParallelRead::read<QVector<Atom>>(
             DbFile::Envarta, ranges,
             [&r](const ParallelRead::Reader &reader, const ParallelRead::Range &range) {
                 return readRange(r, reader, range);
             }))
        atoms += part;
    return atoms;
}

struct Group {
    QString unit;
    Figures figures;
    qint64 last = -1;
};

// The rows' groups per account key: per unit for TM-15 (in Turkish order of
// the units), one per account otherwise, with the unit of its last line. A
// unit written in another case or with trailing blanks ("Paket", "PAKET ") is
// the same unit: one group, shown in one spelling (TurkishText::unitSpelling).
QHash<QString, QVector<Group>> groupLines(const Request &r, const QVector<Atom> &atoms)
{
    const int len = keyLength(r.kind);
    const bool perUnit = r.kind == Kind::Hesap;
    QHash<QString, QVector<Group>> groups;
    QHash<QString, QString> spellings;  // a few units, each spelled once
    const auto spelling = [&spellings](const QString &unit) {
        auto it = spellings.constFind(unit);
        if (it == spellings.constEnd())
            it = spellings.insert(unit, TurkishText::unitSpelling(unit));
        return *it;
    };
    for (const Atom &a : atoms) {
        QVector<Group> &list = groups[a.code.left(len)];
        Group *g = nullptr;
        if (perUnit) {
            const QString unit = spelling(a.unit);
            for (Group &each : list)
                if (each.unit == unit)
                    g = &each;
            if (!g) {
                list.append(Group{unit, {}, -1});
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
            if (!perUnit)
                g.unit = spelling(g.unit);
            g.figures.carriedQuantity = Amounts::roundedBelowKurus(g.figures.carriedQuantity);
            g.figures.receivedQuantity = Amounts::roundedBelowKurus(g.figures.receivedQuantity);
            g.figures.issuedQuantity = Amounts::roundedBelowKurus(g.figures.issuedQuantity);
        }
    }
    return groups;
}

QString number(double quantity)
{
    return Amounts::TutarYaz(Amounts::roundedBelowKurus(quantity));
}

QString money(qint64 kurus)
{
    return Amounts::TutarYaz(double(kurus) / 100.0);
}

} // namespace

QString linesStatement(const Request &r, const ParallelRead::Range &range, QVariantList *values)
{
    QString statement = QStringLiteral(
        "SELECT HesapKod, Birimi, Tarih, FCinss, KabulTarih, Miktar, %1, BirimFiyat,"
        " FisNo, Satir FROM FIS INDEXED BY FIS_Malzeme WHERE %2 AND Tarih >= ? AND Tarih <= ?")
                            .arg(WriteOffDate::cikan(WriteOffDate::Kabul::InIndex),
                                 range.condition(QStringLiteral("HesapKod")));
    *values = QVariantList{WriteOffDate::end(r.to)} + range.values();
    *values << iso(r.from) << iso(r.to);
    // "Begins with" as a seek on the index, the exact test beside it.
    const auto beginsWith = [&](const QString &prefix) {
        statement += QStringLiteral(" AND HesapKod >= ? AND HesapKod < ? AND substr(HesapKod, 1, %1) = ?")
                         .arg(prefix.size());
        *values << prefix << afterPrefix(prefix) << prefix;
    };
    if (r.kind != Kind::KesinHesap && r.firstLevel)
        beginsWith(*r.firstLevel);
    if (r.kind == Kind::Sayim && !r.unitCode.isEmpty()) {
        statement += QStringLiteral(" AND Unite = ?");
        *values << r.unitCode;
    }
    if (r.kind == Kind::KesinHesap && !r.mainAccount.isEmpty())
        beginsWith(r.mainAccount);
    return statement + QStringLiteral(" ORDER BY HesapKod, FisNo, Tarih, Satir");
}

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
    carriedQuantity += o.carriedQuantity;
    carriedValue += o.carriedValue;
    receivedQuantity += o.receivedQuantity;
    receivedValue += o.receivedValue;
    issuedQuantity += o.issuedQuantity;
    issuedValue += o.issuedValue;
    return *this;
}

QStringList Figures::cells() const
{
    return {number(carriedQuantity), money(carriedValue), number(receivedQuantity), money(receivedValue),
            number(totalQuantity()), money(totalValue()),  number(issuedQuantity), money(issuedValue),
            number(nextYearQuantity()), money(nextYearValue())};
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

Result build(const Request &request, ParallelRead::Mode mode)
{
    Result result;
    const auto chart = Sql::read([&] { return readAccounts(request); });
    if (!chart) {
        result.status = Result::Status::ReadFailed;
        result.error = QStringLiteral("Hesap planı okunamadı: %1").arg(chart.error);
        return result;
    }
    const QVector<Account> &accounts = *chart;
    if (accounts.isEmpty()) {
        result.status = Result::Status::NoAccounts;
        return result;
    }
    const auto grouped = Sql::read([&] { return groupLines(request, readLines(request, mode)); });
    if (!grouped) {
        result.status = Result::Status::ReadFailed;
        result.error = QStringLiteral("Fiş satırları okunamadı: %1").arg(grouped.error);
        return result;
    }
    const QHash<QString, QVector<Group>> &groups = *grouped;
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

Sql::Value<QStringList> firstLevelChoices()
{
    return Sql::read([] {
        QStringList items;
        QSet<QString> seen;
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
        return items;
    });
}

std::optional<QString> firstLevelOf(const QString &chooserText)
{
    const QString text = chooserText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text.left(6);
}

} // namespace Schedule
