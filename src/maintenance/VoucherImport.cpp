#include "maintenance/VoucherImport.h"

#include "common/TurkishText.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "common/Amounts.h"
#include "vouchers/VoucherStore.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Fields of a record, counted from 0 (the old version's field 1 is F::FisNo).
namespace F {
enum {
    FisNo = 0, FCins = 1, Mark = 2, Satir = 3, Tarih = 4, OldCode = 5,
    Ozellik = 8, LineKabulSayi = 9, Miktar = 11, Fiyat = 12, Cikan = 13,
    Nereden = 14, Kisi = 15, Unite = 16, BelgeSayi = 18, Birimi = 19, KabulSayi = 21,
};
}

constexpr int FirstYear = 1899;      // dates before it are left out
constexpr int NewLiraYear = 2005;    // prices of earlier years are in old lira
constexpr int PurchaseKind = 1;      // "SatınAlma"
constexpr int ConsumptionKind = 10;  // "Tüketim"
constexpr int VatRate = 18;
constexpr int ImportCacheKiB = 64 * 1024;
// An import of at least this many lines into a table holding fewer makes the
// line table's indexes again at its end; it then takes a smaller cache, since
// the index sort takes as much memory again.
constexpr qint64 BulkLines = 10000;
constexpr int BulkCacheKiB = 24 * 1024;

QString nn(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

QVariant noNumber() { return QVariant(QMetaType::fromType<double>()); }

// A quantity or a price of the file as stored. Nothing written stays empty. A
// text the program reads whole as an amount ("12,5", "1.250,75") is that
// amount; any other text is its leading number once every comma has become a
// point ("3 ADET" is 3, "1,2,3" is 1.2, "1e5" is 100000), and the record is
// listed with what was read. A text that begins with no number refuses its record.
struct FileNumber {
    QVariant value;  // a double, or an empty one for nothing written
    QString refusal; // why the record is refused
    bool named = false;   // read otherwise than as an amount: listed with what was read

    double number() const { return value.isNull() ? 0 : value.toDouble(); }
};

FileNumber fileNumber(const QString &text)
{
    FileNumber n;
    if (text.trimmed().isEmpty()) {
        n.value = noNumber();
        return n;
    }
    bool ok = false;
    double v = Amounts::amount(text, &ok);
    if (!ok) {
        const Amounts::Leading l = Amounts::leading(Amounts::NoktaYap(text));
        if (!l.found) {
            n.refusal = QStringLiteral("\"%1\" bir sayıyla başlamıyor").arg(text.trimmed());
            return n;
        }
        v = l.value;
        n.named = true;
    }
    n.value = v + 0.0;  // never -0
    return n;
}

// The same, of the first n characters of a field (the file's column width);
// a cut that leaves out more than blanks is listed with what was read too.
FileNumber fileNumber(const QString &text, int n)
{
    FileNumber r = fileNumber(text.left(n));
    if (r.refusal.isEmpty() && !text.mid(n).trimmed().isEmpty())
        r.named = true;
    return r;
}

QString yearText(int year) { return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')); }

// A stored value and the one the import would write hold the same.
bool sameValue(const QVariant &stored, const QVariant &mine)
{
    if (mine.isNull())
        return stored.isNull();
    if (stored.isNull())
        return false;
    switch (mine.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return stored.toDouble() == mine.toDouble();
    default:
        return stored.toString() == mine.toString();
    }
}

template <typename Row>
bool sameValues(const Row &stored, int first, const QVariantList &mine)
{
    for (int i = 0; i < mine.size(); ++i)
        if (!sameValue(stored.value(first + i), mine.at(i)))
            return false;
    return true;
}

// A record that passed the checks.
struct Line {
    QStringList f;  // the fields, question marks already blanks where the file means blanks
    int fisNo = 0;
    QString kind;
    int kindIndex = 0;
    QDate date;
    int satir = 0;
    QString oldCode;
    // The quantities and the price as stored (the price after the old-lira rule).
    QVariant miktar, cikan, fiyat;
    QStringList readNotes;  // numbers read otherwise than as amounts, for the list
};

// A voucher's key (number, kind, year) in one number: the kinds met in the
// file are numbered in the order they come.
constexpr int KindBits = 18;
constexpr int YearBits = 14;
quint64 voucherKey(int fisNo, int kindIndex, int year)
{
    return (quint64(quint32(fisNo)) << 32) | (quint64(kindIndex) << YearBits) | quint64(year);
}

// The header values each voucher's line 1 gives its lines (the date and the
// document number), for every voucher of the file: a few dozen bytes a voucher.
class HeaderTable {
public:
    void add(quint64 key, const QDate &date, const QString &belgeSayi)
    {
        const QByteArray text = belgeSayi.toUtf8();
        m_entries.push_back({key, date.toJulianDay(), quint32(m_text.size()), quint32(text.size())});
        m_text += text;
    }
    // After the last add: the last line 1 of a voucher counts.
    void finish()
    {
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const Entry &a, const Entry &b) { return a.key < b.key; });
        std::vector<Entry> last;
        last.reserve(m_entries.size());
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (i + 1 == m_entries.size() || m_entries[i + 1].key != m_entries[i].key)
                last.push_back(m_entries[i]);
        m_entries.swap(last);
    }
    // The ISO date and the document number; empty texts for a voucher without line 1.
    std::pair<QString, QString> find(quint64 key) const
    {
        const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                         [](const Entry &e, quint64 k) { return e.key < k; });
        if (it == m_entries.end() || it->key != key)
            return {};
        return {TurkishText::isoDate(QDate::fromJulianDay(it->julianDay)),
                QString::fromUtf8(m_text.constData() + it->at, it->size)};
    }

private:
    struct Entry {
        quint64 key;
        qint64 julianDay;
        quint32 at;
        quint32 size;
    };
    std::vector<Entry> m_entries;
    QByteArray m_text;
};

// The checks of a record, the same on both readings of the file. A record
// left out is reported to out (on the first reading) with its reason.
class RecordCheck {
public:
    explicit RecordCheck(const VoucherImport::Options &options) : m_options(options) {}

    bool operator()(const LegacyReader::Record &r, Line &l, ImportOutcome *out)
    {
        auto reject = [&](const QString &why) {
            if (out)
                out->reject(r.number, r.line, why);
            return false;
        };
        auto skip = [&](const QString &why) {
            if (out)
                out->skip(r.number, r.line, why);
            return false;
        };
        l.f = r.fields;
        const int satir = VoucherImport::lineNumber(l.f.value(F::Satir));
        if (m_options.questionMarksAreBlanks)
            for (qsizetype i = 0; i < r.fields.size(); ++i)
                if (r.fields.at(i).contains(u'?'))
                    l.f[i].replace(u'?', u' ');

        if (l.f.value(F::Mark).trimmed() == QLatin1String("D"))
            return skip(QStringLiteral("Eski programda kayıttan düşülmüş satır."));
        if (l.f.value(F::Ozellik).trimmed().isEmpty())
            return reject(QStringLiteral("Malzeme açıklaması boş."));
        l.date = VoucherImport::strictDate(l.f.value(F::Tarih));
        if (!l.date.isValid())
            return reject(QStringLiteral("Tarih okunamıyor: \"%1\".").arg(l.f.value(F::Tarih)));
        if (m_options.startYear > l.date.year())
            return skip(QStringLiteral("Başlangıç yılından önceki kayıt."));
        l.oldCode = l.f.value(F::OldCode).trimmed();
        if (r.isNull(F::OldCode) || l.oldCode.isEmpty())
            return reject(QStringLiteral("Eski sınıf kodu boş."));
        const double number = Amounts::val(l.f.value(F::FisNo));
        if (number < 1 || number != std::floor(number) || number > std::numeric_limits<int>::max())
            return reject(QStringLiteral("Fiş numarası yok."));
        l.fisNo = int(number);
        l.satir = satir;
        if (l.satir == 0)
            return reject(QStringLiteral("Satır numarası okunamıyor: \"%1\".").arg(r.field(F::Satir)));
        if (l.date.year() < FirstYear)
            return skip(QStringLiteral("%1 yılından önceki tarih.").arg(FirstYear));
        l.kind = l.f.value(F::FCins).trimmed();
        auto it = m_kinds.constFind(l.kind);
        if (it == m_kinds.constEnd()) {
            if (m_kinds.size() >= (1 << KindBits) - 1)
                return reject(QStringLiteral("Fiş türü okunamıyor: \"%1\".").arg(l.kind));
            it = m_kinds.insert(l.kind, int(m_kinds.size()));
        }
        l.kindIndex = *it;
        return numbers(l, reject);
    }

private:
    // The quantities and the price: stored as read, listed when read otherwise
    // than as an amount, the record refused when one begins with no number or
    // is past what the program keeps.
    template <typename Reject>
    bool numbers(Line &l, const Reject &reject)
    {
        l.readNotes.clear();
        const QString priceText = l.f.value(F::Fiyat);
        const bool oldLira = l.date.year() < NewLiraYear;
        const struct {
            QString name;
            QString text;
            FileNumber read;
            QVariant *to;
        } fields[] = {
            {QStringLiteral("Miktar"), l.f.value(F::Miktar), fileNumber(l.f.value(F::Miktar), 14), &l.miktar},
            {QStringLiteral("Birim Fiyat"), priceText,
             oldLira ? fileNumber(priceText) : fileNumber(priceText, 20), &l.fiyat},
            {QStringLiteral("Çıkan"), l.f.value(F::Cikan), fileNumber(l.f.value(F::Cikan)), &l.cikan},
        };
        for (const auto &field : fields) {
            if (!field.read.refusal.isEmpty())
                return reject(QStringLiteral("%1 %2.").arg(field.name, field.read.refusal));
            *field.to = field.read.value;
            const bool priced = field.to == &l.fiyat && oldLira && !field.read.value.isNull();
            if (priced)
                *field.to = VoucherImport::oldLiraPrice(field.read.number());
            if (!field.to->isNull() && !Amounts::fits(field.to->toDouble()))
                return reject(QStringLiteral("%1 \"%2\" çok büyük; bir tutar en çok 999.999.999.999,99 olabilir.")
                                  .arg(field.name, field.text.trimmed()));
            if (!field.read.named)
                continue;
            QString note = QStringLiteral("%1 \"%2\" %3 olarak okundu")
                               .arg(field.name, field.text.trimmed(), Amounts::generalForm(field.read.number()));
            if (priced)
                note += QStringLiteral(", eski lira: %1 yazıldı").arg(Amounts::generalForm(field.to->toDouble()));
            l.readNotes << note + u'.';
        }
        return true;
    }

    const VoucherImport::Options &m_options;
    QHash<QString, int> m_kinds;
};

// Thrown inside the transaction when the user stops the import: it rolls back.
struct Stopped {};

// The index SQLite's plan of a statement seeks (empty when none).
QString indexUsedBy(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery plan = Sql::exec(db, QStringLiteral("EXPLAIN QUERY PLAN ") + statement,
                               QVariantList(statement.count(u'?'), QVariant()));
    static const QRegularExpression usingIndex(QStringLiteral("USING (?:COVERING )?INDEX (\\S+)"));
    while (plan.next()) {
        const QRegularExpressionMatch m = usingIndex.match(plan.value(3).toString());
        if (m.hasMatch())
            return m.captured(1);
    }
    return {};
}

const QString LineColumns = QStringLiteral(
    "Tarih, FisNo, HesapKod, Ozellik, SicilNo, Miktar, BirimFiyat, Birimi, Satir, FCins, FCinss,"
    " BelgeTarih, BelgeSayi, Unite, IslemTur, KimeVerildigi, OzelKod, KabulSayi, KabulTarih, KDV, Cikan");
const QString HeaderColumns = QStringLiteral(
    "FisNo, Tarih, KabulTarih, BelgeTarih, KabulSayi, TeslimAlan, NeredenGeldigi, FCins, Ozellik,"
    " BelgeSayi, BelgeTur");
const QString KeyCondition = QStringLiteral(" WHERE FisNo = ? AND FCins = ? AND substr(Tarih,1,4) = ?");

} // namespace

QDate VoucherImport::strictDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 10 || t.at(2) != u'.' || t.at(5) != u'.')
        return {};
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (t.at(i).unicode() < u'0' || t.at(i).unicode() > u'9')
            return {};
    return QDate(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.mid(0, 2).toInt());
}

double VoucherImport::oldLiraPrice(double oldLira)
{
    // Dividing by 100 keeps a whole number of old lira exact, so a price ending
    // in 50 is a true half when rounded to a whole hundredth of a new kuruş.
    const double hundreds = oldLira / 100.0;
    return std::nearbyint(hundreds) / 10000.0 + 0.0;
}

int VoucherImport::lineNumber(const QString &text)
{
    if (text.trimmed() == QLatin1String("??"))
        return 11;
    const double v = Amounts::val(text);
    if (v < 1 || v != std::floor(v) || v > 1e6)
        return 0;
    return int(v);
}

ImportOutcome VoucherImport::run(const LegacyReader::Source &file, const Options &options,
                                 const ConfirmMissing &confirm, const ImportProgress &progress,
                                 WorkControl *control, const ConfirmEncoding &confirmEncoding)
{
    const ImportWatch watch{progress, control};
    ImportOutcome out;
    if (!encodingAccepted(file, confirmEncoding, out))
        return out;
    auto cancelled = [&] {
        out.status = ImportOutcome::Status::Cancelled;
        out.clearCounts();
        out.sortProblems();
        return out;
    };
    // The first reading checks; the second, which writes, takes most of the time.
    constexpr double CheckedAt = 0.25;

    // The class code of each old code: the first class that has it as its old code.
    QHash<QString, QString> stored;  // old code -> its class code (null: the class has none)
    {
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Genel),
                                QStringLiteral("SELECT EskiKod, HesapKod FROM URUN_K"
                                               " WHERE EskiKod IS NOT NULL ORDER BY rowid"));
        while (q.next()) {
            const QString old = q.value(0).toString();
            if (!stored.contains(old)) {
                const QString code = q.value(1).toString().trimmed();
                stored.insert(old, code.isEmpty() ? QString() : code);
            }
        }
    }
    auto hasClassCode = [&stored](const QString &oldCode) {
        const auto it = stored.constFind(oldCode);
        return it != stored.constEnd() && !it->isNull();
    };

    // ---- first reading: every record checked, nothing written ----
    watch.step(QStringLiteral("Kayıtlar okunup denetleniyor"));
    std::vector<quint64> withLine;  // vouchers with a line that goes in: only they get their header
    RecordCheck check(options);
    QHash<QString, int> recordsOfCode;  // old code -> lines that carry it
    QStringList codes;                  // the old codes in the order they come
    HeaderTable headers;
    qint64 passing = 0;  // records that passed the checks
    bool stopped = false;
    {
        LegacyReader::Handlers h;
        h.problem = [&](const LegacyReader::Problem &p) { out.reject(p); };
        h.record = [&](const LegacyReader::Record &r) {
            if (watch.stopRequested()) {
                stopped = true;
                return false;
            }
            watch.reading(r, file.size(), 0, CheckedAt);
            Line l;
            if (!check(r, l, &out))
                return true;
            ++passing;
            auto it = recordsOfCode.find(l.oldCode);
            if (it == recordsOfCode.end()) {
                it = recordsOfCode.insert(l.oldCode, 0);
                codes << l.oldCode;
            }
            ++*it;
            const quint64 key = voucherKey(l.fisNo, l.kindIndex, l.date.year());
            if (l.satir == 1)
                headers.add(key, l.date, l.f.value(F::BelgeSayi).trimmed());
            if (hasClassCode(l.oldCode) && (withLine.empty() || withLine.back() != key))
                withLine.push_back(key);
            return true;
        };
        const LegacyReader::End end = file.read(h);
        out.lines = end.lines;
        if (!end.ok) {
            out.status = ImportOutcome::Status::Failed;
            out.error = end.error;
            return out;
        }
    }
    if (stopped)
        return cancelled();
    headers.finish();
    std::sort(withLine.begin(), withLine.end());
    withLine.erase(std::unique(withLine.begin(), withLine.end()), withLine.end());
    auto voucherHasLine = [&withLine](quint64 key) { return std::binary_search(withLine.begin(), withLine.end(), key); };

    // ---- classes: every old code looked up at once ----
    QHash<QString, QString> classOf;  // old code -> class code (empty: no class code)
    QList<MissingClass> missing;
    {
        for (const QString &code : std::as_const(codes)) {
            const auto it = stored.constFind(code);
            if (it != stored.constEnd() && !it->isNull())
                classOf.insert(code, it->left(20));
            else
                missing << MissingClass{code, it != stored.constEnd(), recordsOfCode.value(code)};
        }
    }
    if (!missing.isEmpty() && !(confirm && confirm(missing)))
        return cancelled();
    if (watch.stopRequested())
        return cancelled();

    // ---- second reading, in one transaction ----
    watch.step(QStringLiteral("Kayıtlar yazılıyor"));
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    // A file that brings more lines than the table holds (the migration into
    // a new data folder): the line table's other indexes are dropped for the
    // run and made again at its end, in the same transaction. Sorting the
    // lines once per index costs far less than inserting each line into every
    // index, and the index sort needs the memory the page cache would take.
    const bool bulk = passing >= BulkLines
                      && passing > Sql::scalar(db, QStringLiteral("SELECT max(rowid) FROM FIS")).toLongLong();
    // Lines added one by one touch every index of the line table: with the
    // connection's small page cache the pages would go to the log and back
    // many times. The import takes a larger cache for its run and gives it back.
    struct CacheForRun {
        QSqlDatabase db;
        QVariant before;
        CacheForRun(const QSqlDatabase &d, int kib) : db(d)
        {
            before = Sql::scalar(db, QStringLiteral("PRAGMA cache_size"));
            Sql::exec(db, QStringLiteral("PRAGMA cache_size = %1").arg(-kib));
        }
        ~CacheForRun()
        {
            if (before.isValid())
                QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size = %1").arg(before.toLongLong()));
        }
    } cache(db, bulk ? BulkCacheKiB : ImportCacheKiB);
    const double writtenAt = bulk ? 0.7 : 1.0;  // then the indexes are made again
    ImportOutcome work;
    LegacyReader::End end;
    const Sql::Result tx = Sql::transaction(db, [&] {
        work = out;
        Sql::Statement findHeader(db, QStringLiteral("SELECT rowid, ") + HeaderColumns + QStringLiteral(" FROM FIS_B")
                                          + KeyCondition + QStringLiteral(" ORDER BY rowid LIMIT 1"));
        Sql::Statement addHeader(db, QStringLiteral("INSERT INTO FIS_B (") + HeaderColumns
                                         + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
        Sql::Statement setHeader(db, QStringLiteral("UPDATE FIS_B SET FisNo = ?, Tarih = ?, KabulTarih = ?,"
                                                    " BelgeTarih = ?, KabulSayi = ?, TeslimAlan = ?,"
                                                    " NeredenGeldigi = ?, FCins = ?, Ozellik = ?, BelgeSayi = ?,"
                                                    " BelgeTur = ? WHERE rowid = ?"));
        Sql::Statement findLine(db, QStringLiteral("SELECT ") + LineColumns + QStringLiteral(", trim(FCinss) = 'D' FROM FIS")
                                        + KeyCondition + QStringLiteral(" AND Satir = ?"));
        Sql::Statement dropLine(db, QStringLiteral("DELETE FROM FIS") + KeyCondition + QStringLiteral(" AND Satir = ?"));
        Sql::Statement addLine(db, QStringLiteral("INSERT INTO FIS (") + LineColumns
                                       + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        Sql::Statement anyLine(db, QStringLiteral("SELECT 1 FROM FIS") + KeyCondition + QStringLiteral(" LIMIT 1"));
        const int lineColumnCount = int(LineColumns.count(u',')) + 1;

        QStringList dropped;  // statements that make the dropped indexes again
        if (bulk) {
            // The indexes the look-ups of a line and a voucher seek stay, and so
            // does a unique one (it guards the lines); without a look-up index,
            // nothing is dropped.
            const QString lineIndex = indexUsedBy(db, findLine.text());
            const QStringList kept = {lineIndex, indexUsedBy(db, anyLine.text()), indexUsedBy(db, dropLine.text())};
            QSqlQuery q = Sql::exec(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index'"
                                                       " AND tbl_name = 'FIS' AND sql IS NOT NULL"
                                                       " AND sql NOT LIKE 'CREATE UNIQUE%' ORDER BY rowid"));
            QStringList names;
            while (!lineIndex.isEmpty() && q.next()) {
                if (kept.contains(q.value(0).toString()))
                    continue;
                names << q.value(0).toString();
                dropped << q.value(1).toString();
            }
            q.finish();
            for (const QString &name : std::as_const(names))
                Sql::exec(db, QStringLiteral("DROP INDEX \"%1\"").arg(QString(name).replace(u'"', QStringLiteral("\"\""))));
        }

        // A voucher none of whose lines was stored when the import came to it
        // needs no look-up of its lines, except of those this run wrote.
        struct {
            quint64 key = 0;
            bool known = false;
            bool nothingStored = false;
            QList<int> written;  // line numbers written for it in this run
        } voucher;

        int kindSoFar = 0;  // a line with no quantity takes the kind of the line before it
        LegacyReader::Handlers h;
        h.record = [&](const LegacyReader::Record &r) {
            if (watch.stopRequested()) {
                stopped = true;
                return false;
            }
            Line l;
            if (!check(r, l, nullptr))
                return true;
            if (progress)
                progress(r);
            watch.reading(r, file.size(), CheckedAt, writtenAt);
            const int year = l.date.year();
            const QString iso = TurkishText::isoDate(l.date);
            const QVariantList key = {l.fisNo, l.kind, yearText(year)};

            const bool hasLine = voucherHasLine(voucherKey(l.fisNo, l.kindIndex, year));
            if (l.satir == 1 && hasLine) {
                const QVariantList values = {
                    l.fisNo, iso, iso, iso,
                    nn(l.f.value(F::KabulSayi).trimmed()),
                    nn(l.f.value(F::Kisi)),
                    nn(l.f.value(F::Nereden).left(25)),
                    nn(l.kind),
                    nn(l.f.value(F::Ozellik).trimmed()),
                    nn(l.f.value(F::BelgeSayi).trimmed()),
                    QStringLiteral("FATURA"),
                };
                if (!findHeader.run(key)) {
                    addHeader.run(values);
                    ++work.headersAdded;
                } else {
                    const qlonglong rowid = findHeader.value(0).toLongLong();
                    const bool same = sameValues(findHeader, 1, values);
                    findHeader.finish();
                    if (!same) {
                        QVariantList withRow = values;
                        withRow << rowid;
                        setHeader.run(withRow);
                        ++work.headersUpdated;
                    }
                }
            }

            const auto classIt = classOf.constFind(l.oldCode);
            if (classIt == classOf.constEnd()) {
                QString why = QStringLiteral("Eski sınıf kodu \"%1\" için yeni sistemde hesap kodu yok.").arg(l.oldCode);
                if (l.satir == 1 && !hasLine)
                    why += QStringLiteral(" Fişin hiçbir satırı aktarılmadığından fiş de yazılmadı.");
                work.reject(r.number, r.line, why);
                return true;
            }
            const QString &classCode = *classIt;

            if (!l.miktar.isNull() && l.miktar.toDouble() != 0)
                kindSoFar = PurchaseKind;
            else if (!l.cikan.isNull() && l.cikan.toDouble() != 0)
                kindSoFar = ConsumptionKind;

            const auto [headerDate, headerBelgeSayi] = headers.find(voucherKey(l.fisNo, l.kindIndex, year));
            const QVariantList values = {
                iso,
                l.fisNo,
                classCode,
                nn(l.f.value(F::Ozellik).trimmed().left(33)),
                VoucherStore::sicilNoYap(classCode, l.date, l.fisNo, l.satir).left(23),
                l.miktar,
                l.fiyat,
                nn(l.f.value(F::Birimi).trimmed().left(8)),
                l.satir,
                nn(l.kind),
                nn(l.f.value(F::Mark).trimmed()),
                nn(headerDate),
                nn(headerBelgeSayi),
                nn(l.f.value(F::Unite).trimmed().left(4)),
                kindSoFar,
                nn(l.f.value(F::Kisi).trimmed().left(30)),
                QStringLiteral(""),
                nn(l.f.value(F::LineKabulSayi).trimmed()),
                iso,
                VatRate,
                l.cikan,
            };

            const quint64 thisVoucher = voucherKey(l.fisNo, l.kindIndex, year);
            if (!voucher.known || voucher.key != thisVoucher) {
                voucher.nothingStored = !anyLine.run(key);
                anyLine.finish();
                voucher.key = thisVoucher;
                voucher.known = true;
                voucher.written.clear();
            }
            QVariantList lineKey = key;
            lineKey << l.satir;
            const bool lookUp = !voucher.nothingStored || voucher.written.contains(l.satir);
            int stored = 0;
            bool same = false;
            bool writtenOff = false;
            for (bool row = lookUp && findLine.run(lineKey); row; row = findLine.next()) {
                if (findLine.value(lineColumnCount).toBool())
                    writtenOff = true;
                if (++stored == 1)
                    same = sameValues(findLine, 0, values);
            }
            findLine.finish();
            same = same && stored == 1;
            if (writtenOff) {
                work.reject(r.number, r.line,
                            QStringLiteral("Bu satır bu programda kayıttan düşülmüş; değiştirilmedi."));
                return true;
            }
            if (!l.readNotes.isEmpty())
                work.noteRead(r.number, r.line, l.readNotes.join(u' '));
            if (same) {
                ++work.unchanged;
                return true;
            }
            if (stored > 0)
                dropLine.run(lineKey);
            addLine.run(values);
            if (voucher.nothingStored)
                voucher.written << l.satir;
            if (stored > 0)
                ++work.updated;
            else
                ++work.added;
            return true;
        };
        end = file.read(h);
        if (!end.ok)
            throw std::runtime_error(end.error.toStdString());
        if (stopped || watch.stopRequested()) {
            stopped = true;
            throw Stopped{};
        }
        // Both readings must have seen the same records.
        if (file.changed())
            throw std::runtime_error("Aktarılan dosya aktarma sırasında değişti; aktarmayı yeniden başlatınız.");
        if (!dropped.isEmpty()) {
            watch.step(QStringLiteral("Dizinler yeniden kuruluyor"));
            Database::Interruptible interruptible(db, [&watch] { return watch.stopRequested(); });
            for (int i = 0; i < dropped.size(); ++i) {
                if (control)
                    control->progress(writtenAt + (1 - writtenAt) * i / dropped.size());
                const Sql::Result rebuilt = Sql::attempt([&] {
                    Sql::exec(db, dropped.at(i));
                    return Sql::Result::success();
                });
                if (rebuilt)
                    continue;
                // A statement broken off by the stop is the user's stop, not a failure.
                if (interruptible.interrupted()) {
                    stopped = true;
                    throw Stopped{};
                }
                throw Sql::Error(rebuilt.error);
            }
        }
        if (control)
            control->setStoppable(false);
        watch.step(QStringLiteral("Kayıtlar kaydediliyor"));
    });
    if (stopped)
        return cancelled();
    // The indexes made again have no query statistics yet.
    if (tx.ok && bulk)
        Database::keepStatistics(db);
    return ImportOutcome::settled(tx.ok, tx.error, out, work);
}
