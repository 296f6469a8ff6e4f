#include "voucherdocs/MovementListQuery.h"

#include "common/Amounts.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QSqlQuery>

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace MovementListQuery {

static QString sortColumn(Sort sort)
{
    switch (sort) {
    case Sort::Ozellik: return QStringLiteral("Ozellik COLLATE TR");
    case Sort::HesapKod: return QStringLiteral("HesapKod");
    case Sort::Tarih: return QStringLiteral("Tarih");
    case Sort::FisNo: return QStringLiteral("FisNo");
    case Sort::BirimFiyat: return QStringLiteral("BirimFiyat");
    case Sort::Unite: return QStringLiteral("Unite");
    case Sort::KimeVerildigi: return QStringLiteral("KimeVerildigi COLLATE TR");
    }
    return QStringLiteral("Ozellik COLLATE TR");
}

// The sort column, then the line's place for equal values.
static QString orderBy(Sort sort, bool ascending)
{
    QStringList terms = sort == Sort::Ozellik    ? ListSql::descriptionOrder()
                        : sort == Sort::HesapKod ? ListSql::classCodeOrder()
                        : sort == Sort::Unite    ? ListSql::unitOrder()
                                                 : QStringList{sortColumn(sort)};
    terms << QStringLiteral("rowid");
    const QString direction = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    for (QString &t : terms)
        t += direction;
    return terms.join(QStringLiteral(", "));
}

static QString sortCaption(Sort sort)
{
    switch (sort) {
    case Sort::Ozellik: return QStringLiteral("Ozellik");
    case Sort::HesapKod: return QStringLiteral("HesapKod");
    case Sort::Tarih: return QStringLiteral("Tarih");
    case Sort::FisNo: return QStringLiteral("FisNo");
    case Sort::BirimFiyat: return QStringLiteral("BirimFiyat");
    case Sort::Unite: return QStringLiteral("Unite");
    case Sort::KimeVerildigi: return QStringLiteral("KimeVerildigi");
    }
    return {};
}

static qint64 wholeNumber(const QString &typed)
{
    const double v = Amounts::val(typed.trimmed());
    return v >= 9.0e18 ? qint64(9.0e18) : qint64(v);
}

static double price(const QString &typed)
{
    return Amounts::leadingNumber(typed.trimmed());
}

// The boxes matched from their start, with their columns, in the order the
// statement and the description name them.
static std::array<std::pair<const char *, const QString *>, 4> startsWithBoxes(const Filter &f)
{
    return {{{"Unite", &f.unite},
             {"KimeVerildigi", &f.kimeVerildigi},
             {"Ozellik", &f.ozellik},
             {"HesapKod", &f.hesapKod}}};
}

// Movement and write-off conditions; "Hasarsız" and "HasarKayıtYok" leave the movement out.
static void stateConditions(const Filter &f, QStringList &where)
{
    switch (f.writeOff) {
    case WriteOff::Hasarsiz:
        where << QStringLiteral("FCinss = ''");
        return;
    case WriteOff::HasarKayitYok:
        where << QStringLiteral("FCinss <> 'D'");
        return;
    case WriteOff::Dusulen:
    case WriteOff::NotWrittenOff:
        break;
    }
    // The mark first: it is the cheaper check.
    if (f.writeOff == WriteOff::Dusulen)
        where << QStringLiteral("FCinss = 'D'");
    else
        where << QStringLiteral("(FCinss IS NULL OR FCinss = '')");
    if (f.movement == Movement::Gelen)
        where << ListSql::num(QStringLiteral("Miktar")) + QStringLiteral(" > ")
                     + ListSql::num(QStringLiteral("Cikan"));
    else if (f.movement == Movement::Cikan)
        where << ListSql::num(QStringLiteral("Cikan")) + QStringLiteral(" > 0");
}

// Whether a typed class-code start can be looked up in the class-code index as
// it is: codes are digits and blanks, and a text without letters is its own
// Turkish upper case, so the plain range finds the same lines as trupper().
static bool codeWithoutLetters(const QString &typed)
{
    return std::none_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isLetter(); });
}

// The class-code filter finds its lines in the class-code index and sorts them
// when they are few: a class or a narrow account. Many lines (a main account)
// are sparse nowhere in the order of the list, so the list then walks the index
// of its sort column and checks each line (from the index alone when the list
// is sorted by description). Few is four times the square root of the lines
// of the file: up to there, sorting what the code finds costs less than
// walking past what it does not, on any size of file.
static bool fewLinesWithCode(const QString &typed)
{
    // A file that cannot say how many lines there are is walked as for many:
    // the list then reads it in the order of its sort.
    return Sql::read([&] {
        QSqlDatabase db = Database::connection(DbFile::Envarta);
        const qint64 lines = Sql::scalar(db, QStringLiteral("SELECT max(rowid) FROM FIS")).toLongLong();
        const qint64 few = std::max<qint64>(2000, qint64(4 * std::sqrt(double(lines))));
        const qint64 found =
            Sql::scalar(db,
                        QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM FIS WHERE HesapKod >= ? AND HesapKod < ? LIMIT ?)"),
                        {typed, ListSql::afterPrefix(typed), few + 1})
                .toLongLong();
        return found <= few;
    }).value;
}

// The one class code the typed start stands for, when the lines that carry a
// code with that start all carry the same one (a whole code typed, as the
// voucher window hands it over); empty otherwise. The lines of one code are
// then found in the class-code index in the order of their descriptions, so
// the list reads its first screen and stops, however many lines the class has.
static QString singleCode(const QString &typed)
{
    // A file that cannot be asked names no single code: the typed start then
    // filters as a start.
    return Sql::read([&] {
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Envarta),
                                QStringLiteral("SELECT min(HesapKod), max(HesapKod) FROM FIS"
                                               " WHERE HesapKod >= ? AND HesapKod < ?"),
                                {typed, ListSql::afterPrefix(typed)});
        if (q.next() && !q.value(0).isNull() && q.value(0).toString() == q.value(1).toString())
            return q.value(0).toString();
        return QString();
    }).value;
}

ListSql::Query build(const Filter &f)
{
    ListSql::Query q;
    QStringList where;
    // The date is not in the indexes the other sorts walk: checked last, so
    // that a line the checks on the index's own columns turn away is never
    // looked up in the table.
    QVariantList dateValues;
    const QString dates = ListSql::dateRange(QStringLiteral("Tarih"), f.from, f.to, dateValues,
                                             f.sort == Sort::Tarih);

    if (!f.fisNo.trimmed().isEmpty()) {
        where << QStringLiteral("FisNo > ?");
        q.values << wholeNumber(f.fisNo);
    }
    if (!f.birimFiyat.trimmed().isEmpty()) {
        where << ListSql::num(QStringLiteral("BirimFiyat")) + QStringLiteral(" > ?");
        q.values << price(f.birimFiyat);
    }
    for (const auto &[column, value] : startsWithBoxes(f)) {
        if (value->trimmed().isEmpty())
            continue;
        const QString name = QString::fromLatin1(column);
        // A description is found in its Turkish-ordered index, whatever the sort.
        const bool inOrder = name == QLatin1String("Ozellik")
                             || (f.sort == Sort::KimeVerildigi
                                 && name == QLatin1String("KimeVerildigi"));
        const bool plainCode = name == QLatin1String("HesapKod") && codeWithoutLetters(value->trimmed());
        if (plainCode) {
            const QString code = singleCode(value->trimmed());
            if (!code.isEmpty()) {
                where << QStringLiteral("HesapKod = ?");
                q.values << code;
                continue;
            }
        }
        const bool byCodeIndex = plainCode && (f.sort == Sort::HesapKod || fewLinesWithCode(value->trimmed()));
        if (byCodeIndex) {
            where << QStringLiteral("HesapKod >= ? AND HesapKod < ? AND trupper(HesapKod) LIKE ? ESCAPE '\\'");
            q.values << value->trimmed() << ListSql::afterPrefix(value->trimmed())
                     << Sql::likePrefix(value->trimmed());
            continue;
        }
        if (plainCode) {
            // A code without letters is its own upper case: the plain range and
            // match on the column find the same lines without upper-casing
            // any (the + keeps the list walking the index of its sort).
            where << QStringLiteral("+HesapKod >= ? AND +HesapKod < ? AND HesapKod LIKE ? ESCAPE '\\'");
            q.values << value->trimmed() << ListSql::afterPrefix(value->trimmed())
                     << Sql::likePrefix(value->trimmed());
            continue;
        }
        where << (inOrder ? ListSql::startsWithInOrder(name, value->trimmed(), q.values)
                          : ListSql::startsWith(name, value->trimmed(), q.values));
    }
    if (!f.tekMalzeme.trimmed().isEmpty()) {
        where << QStringLiteral("Ozellik COLLATE TR = ?");
        q.values << TurkishText::toUpper(f.tekMalzeme.trimmed());
    }
    stateConditions(f, where);
    where << dates;
    q.values << dateValues;

    // The written-off lines in description order are their own index. Another
    // index holds the same lines (a report's items), and the sampled statistics
    // may call it the smaller one: the list would then look up every written-off
    // line and sort them all before its first screen.
    const QString table = f.writeOff == WriteOff::Dusulen && f.sort == Sort::Ozellik
                              ? QStringLiteral("FIS INDEXED BY FIS_Dusulen_TR")
                              : QStringLiteral("FIS");
    q.statement = QStringLiteral(
                      "SELECT '' AS MalzemeSinifAdi, Ozellik, HesapKod, BirimFiyat, Miktar, "
                      "Birimi, Cikan, FisNo, Tarih, Unite, KimeVerildigi, BelgeTarih, KDV "
                      "FROM %1 WHERE %2 ORDER BY %3")
                      .arg(table, where.join(QStringLiteral(" AND ")), orderBy(f.sort, f.ascending));
    return q;
}

QString describe(const Filter &f)
{
    QStringList parts;
    parts << QStringLiteral("Tarih %1 - %2")
                 .arg(TurkishText::formatDate(f.from), TurkishText::formatDate(f.to));
    if (!f.fisNo.trimmed().isEmpty())
        parts << QStringLiteral("FisNo > %1").arg(wholeNumber(f.fisNo));
    if (!f.birimFiyat.trimmed().isEmpty())
        parts << QStringLiteral("BirimFiyat > %1").arg(Amounts::generalForm(price(f.birimFiyat)));
    for (const auto &[column, value] : startsWithBoxes(f)) {
        if (!value->trimmed().isEmpty())
            parts << QStringLiteral("%1 %2...").arg(QString::fromLatin1(column), value->trimmed());
    }
    if (!f.tekMalzeme.trimmed().isEmpty())
        parts << QStringLiteral("Ozellik = %1").arg(f.tekMalzeme.trimmed());
    switch (f.movement) {
    case Movement::Gelen: parts << QStringLiteral("Gelen"); break;
    case Movement::Cikan: parts << QStringLiteral("Çıkan"); break;
    case Movement::Tumu: parts << QStringLiteral("Tümü"); break;
    case Movement::None: break;
    }
    switch (f.writeOff) {
    case WriteOff::Hasarsiz: parts << QStringLiteral("Hasarsız"); break;
    case WriteOff::HasarKayitYok: parts << QStringLiteral("HasarKayıtYok"); break;
    case WriteOff::Dusulen: parts << QStringLiteral("Düşülen"); break;
    case WriteOff::NotWrittenOff: break;
    }
    return parts.join(QStringLiteral("  ")) + QStringLiteral("  ") + sortCaption(f.sort);
}

ListSql::Query totals(const QString &ozellik)
{
    ListSql::Query q;
    q.statement = QStringLiteral("SELECT SUM(%1), SUM(%2) FROM FIS WHERE Ozellik COLLATE TR = ?")
                      .arg(ListSql::num(QStringLiteral("Miktar")),
                           ListSql::num(QStringLiteral("Cikan")));
    q.values << TurkishText::toUpper(ozellik);
    return q;
}

Totals hareketToplam(const QString &ozellik)
{
    const ListSql::Query q = totals(ozellik);
    // The totals only fill the strip under the list: a file that refuses them
    // leaves it showing none (found false).
    return Sql::read([&] {
        Totals t;
        QSqlQuery query = Sql::exec(Database::connection(DbFile::Envarta), q.statement, q.values);
        if (query.next() && !query.value(0).isNull()) {
            t.found = true;
            t.gelen = Amounts::stored(query.value(0));
            t.cikan = Amounts::stored(query.value(1));
        }
        return t;
    }).value;
}

QString sinifAdi(const QString &hesapKod)
{
    // A name only shown beside the code: without the master data it stays empty.
    return Sql::read([&] {
        return Sql::scalar(Database::connection(DbFile::Genel),
                           QStringLiteral("SELECT MalzAdi FROM URUN_K WHERE HesapKod = ?"), {hesapKod})
            .toString()
            .trimmed();
    }).value;
}

QHash<QString, QString> sinifAdlari()
{
    // Names only shown beside the codes: without the master data the column stays empty.
    return Sql::read([] {
        QHash<QString, QString> names;
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Genel),
                               QStringLiteral("SELECT HesapKod, MalzAdi FROM URUN_K"));
        while (q.next())
            names.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
        return names;
    }).value;
}

ListSql::Query descriptions()
{
    // Each stored description is read once from the Turkish-ordered
    // description index, one step past the previous one, however many lines
    // carry it: the list costs what it shows, not the size of the file.
    // Descriptions that differ in letter case only are one step, shown as the
    // first stored (the list's filter finds them all alike).
    return {QStringLiteral("WITH RECURSIVE d(o) AS ("
                           " SELECT (SELECT Ozellik FROM FIS WHERE Ozellik COLLATE TR >= ''"
                           " ORDER BY Ozellik COLLATE TR LIMIT 1)"
                           " UNION ALL SELECT (SELECT Ozellik FROM FIS WHERE Ozellik COLLATE TR > d.o"
                           " ORDER BY Ozellik COLLATE TR LIMIT 1)"
                           " FROM d WHERE d.o IS NOT NULL) "
                           "SELECT DISTINCT TRIM(o) FROM d WHERE TRIM(o) <> '' ORDER BY 1 COLLATE TR"),
            {}};
}

Sql::Value<QStringList> readDescriptions()
{
    return Sql::read([] {
        const ListSql::Query q = descriptions();
        QSqlQuery query = Sql::exec(Database::connection(DbFile::Envarta), q.statement, q.values);
        QStringList items;
        while (query.next())
            items << query.value(0).toString();
        return items;
    });
}

} // namespace MovementListQuery
