#include "maintenance/VoucherImport.h"

#include "common/TurkishText.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "common/Amounts.h"
#include "vouchers/VoucherStore.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <cmath>
#include <limits>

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

QString nn(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

QVariant noNumber() { return QVariant(QMetaType::fromType<double>()); }

// A quantity as stored: nothing written stays empty, anything else is its number.
QVariant quantity(const QString &text)
{
    if (text.trimmed().isEmpty())
        return noNumber();
    return Amounts::amount(text);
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

bool sameValues(const QSqlQuery &stored, int first, const QVariantList &mine)
{
    for (int i = 0; i < mine.size(); ++i)
        if (!sameValue(stored.value(first + i), mine.at(i)))
            return false;
    return true;
}

// A record that passed the checks, read once.
struct Line {
    const LegacyReader::Record *record = nullptr;
    QStringList f;  // the fields, question marks already blanks where the file means blanks
    int fisNo = 0;
    QString kind;
    QDate date;
    int satir = 0;
    QString oldCode;
    QString classCode;  // found through the old code
    bool classMissing = false;
};

struct HeaderKey {
    int fisNo;
    QString kind;
    int year;
    bool operator==(const HeaderKey &o) const { return fisNo == o.fisNo && year == o.year && kind == o.kind; }
};
size_t qHash(const HeaderKey &k, size_t seed = 0) { return qHashMulti(seed, k.fisNo, k.kind, k.year); }

struct LineKey {
    int fisNo;
    QString kind;
    int year;
    int satir;
    bool operator==(const LineKey &o) const
    {
        return fisNo == o.fisNo && satir == o.satir && year == o.year && kind == o.kind;
    }
};
size_t qHash(const LineKey &k, size_t seed = 0) { return qHashMulti(seed, k.fisNo, k.kind, k.year, k.satir); }

struct HeaderValues {
    QString date;       // ISO
    QString belgeSayi;  // the document number the voucher's lines carry
};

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

double VoucherImport::oldLiraPrice(const QString &text)
{
    // Dividing by 100 keeps a whole number of old lira exact, so a price ending
    // in 50 is a true half when rounded to a whole hundredth of a new kuruş.
    const double hundreds = Amounts::amount(text) / 100.0;
    return std::nearbyint(hundreds) / 10000.0;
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

ImportOutcome VoucherImport::run(const LegacyReader::Result &file, const Options &options,
                                 const ConfirmMissing &confirm, const ImportProgress &progress)
{
    ImportOutcome out;
    if (!file.ok) {
        out.status = ImportOutcome::Status::Failed;
        out.error = file.error;
        return out;
    }
    out.rejected = file.problems;

    // ---- every record read and checked before anything is written ----
    QList<Line> lines;
    lines.reserve(file.records.size());
    for (const LegacyReader::Record &r : file.records) {
        Line l;
        l.record = &r;
        l.f = r.fields;
        const int satir = lineNumber(l.f.value(F::Satir));
        if (options.questionMarksAreBlanks)
            for (qsizetype i = 0; i < r.fields.size(); ++i)
                if (r.fields.at(i).contains(u'?'))
                    l.f[i].replace(u'?', u' ');
        auto reject = [&](const QString &why) { out.reject(r.number, r.line, why); };

        if (l.f.value(F::Mark).trimmed() == QLatin1String("D")) {
            out.skip(r.number, r.line, QStringLiteral("Eski programda kayıttan düşülmüş satır."));
            continue;
        }
        if (l.f.value(F::Ozellik).trimmed().isEmpty()) {
            reject(QStringLiteral("Malzeme açıklaması boş."));
            continue;
        }
        l.date = strictDate(l.f.value(F::Tarih));
        if (!l.date.isValid()) {
            reject(QStringLiteral("Tarih okunamıyor: \"%1\".").arg(l.f.value(F::Tarih)));
            continue;
        }
        if (options.startYear > l.date.year()) {
            out.skip(r.number, r.line, QStringLiteral("Başlangıç yılından önceki kayıt."));
            continue;
        }
        l.oldCode = l.f.value(F::OldCode).trimmed();
        if (r.isNull(F::OldCode) || l.oldCode.isEmpty()) {
            reject(QStringLiteral("Eski sınıf kodu boş."));
            continue;
        }
        const double number = Amounts::val(l.f.value(F::FisNo));
        if (number < 1 || number != std::floor(number) || number > std::numeric_limits<int>::max()) {
            reject(QStringLiteral("Fiş numarası yok."));
            continue;
        }
        l.fisNo = int(number);
        l.satir = satir;
        if (l.satir == 0) {
            reject(QStringLiteral("Satır numarası okunamıyor: \"%1\".").arg(r.field(F::Satir)));
            continue;
        }
        if (l.date.year() < FirstYear) {
            out.skip(r.number, r.line, QStringLiteral("%1 yılından önceki tarih.").arg(FirstYear));
            continue;
        }
        l.kind = l.f.value(F::FCins).trimmed();
        lines << l;
    }

    // ---- classes: every old code looked up at once ----
    QHash<QString, QString> classOf;  // old code -> class code (null: class without a code)
    {
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Genel),
                                QStringLiteral("SELECT EskiKod, HesapKod FROM URUN_K"
                                               " WHERE EskiKod IS NOT NULL ORDER BY rowid"));
        while (q.next()) {
            const QString old = q.value(0).toString();
            if (!classOf.contains(old)) {
                const QString code = q.value(1).toString().trimmed();
                classOf.insert(old, code.isEmpty() ? QString() : code);
            }
        }
    }
    QList<MissingClass> missing;
    QHash<QString, int> missingAt;
    for (Line &l : lines) {
        const auto it = classOf.constFind(l.oldCode);
        if (it != classOf.constEnd() && !it->isNull()) {
            l.classCode = it->left(20);
            continue;
        }
        l.classMissing = true;
        if (!missingAt.contains(l.oldCode)) {
            missingAt.insert(l.oldCode, int(missing.size()));
            missing << MissingClass{l.oldCode, it != classOf.constEnd(), 0};
        }
        ++missing[missingAt.value(l.oldCode)].records;
    }
    if (!missing.isEmpty() && !(confirm && confirm(missing))) {
        out.status = ImportOutcome::Status::Cancelled;
        out.sortProblems();
        return out;
    }

    // ---- the header of each voucher comes from its line 1 ----
    QHash<HeaderKey, HeaderValues> headers;
    for (const Line &l : lines)
        if (l.satir == 1)
            headers.insert({l.fisNo, l.kind, l.date.year()},
                           {TurkishText::isoDate(l.date), l.f.value(F::BelgeSayi).trimmed()});

    // ---- one transaction ----
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    // A hundred thousand lines touch every index of the line table: with the
    // connection's small page cache the pages would go to the log and back
    // many times. The import takes a larger cache for its run and gives it back.
    struct CacheForRun {
        QSqlDatabase db;
        QVariant before;
        explicit CacheForRun(const QSqlDatabase &d) : db(d)
        {
            before = Sql::scalar(db, QStringLiteral("PRAGMA cache_size"));
            Sql::exec(db, QStringLiteral("PRAGMA cache_size = %1").arg(-ImportCacheKiB));
        }
        ~CacheForRun()
        {
            if (before.isValid())
                QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size = %1").arg(before.toLongLong()));
        }
    } cache(db);
    ImportOutcome work;
    const Sql::Result tx = Sql::transaction(db, [&] {
        work = out;
        QSqlQuery findHeader = Sql::prepare(db, QStringLiteral("SELECT rowid, ") + HeaderColumns
                                                + QStringLiteral(" FROM FIS_B") + KeyCondition
                                                + QStringLiteral(" ORDER BY rowid LIMIT 1"));
        QSqlQuery addHeader = Sql::prepare(db, QStringLiteral("INSERT INTO FIS_B (") + HeaderColumns
                                               + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
        QSqlQuery setHeader = Sql::prepare(
            db, QStringLiteral("UPDATE FIS_B SET FisNo = ?, Tarih = ?, KabulTarih = ?, BelgeTarih = ?,"
                               " KabulSayi = ?, TeslimAlan = ?, NeredenGeldigi = ?, FCins = ?, Ozellik = ?,"
                               " BelgeSayi = ?, BelgeTur = ? WHERE rowid = ?"));
        QSqlQuery findLine = Sql::prepare(db, QStringLiteral("SELECT ") + LineColumns
                                              + QStringLiteral(", trim(FCinss) = 'D' FROM FIS")
                                              + KeyCondition + QStringLiteral(" AND Satir = ?"));
        QSqlQuery dropLine = Sql::prepare(db, QStringLiteral("DELETE FROM FIS") + KeyCondition
                                              + QStringLiteral(" AND Satir = ?"));
        QSqlQuery addLine = Sql::prepare(db, QStringLiteral("INSERT INTO FIS (") + LineColumns
                                             + QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        const int lineColumnCount = int(LineColumns.count(u',')) + 1;

        // The keys already stored, read once: a line or header new to the
        // tables goes in without a look-up of its own.
        QSet<HeaderKey> headerKeys;
        QSet<LineKey> lineKeys;
        {
            QSqlQuery q = Sql::exec(db, QStringLiteral("SELECT FisNo, FCins, substr(Tarih,1,4) FROM FIS_B"));
            while (q.next())
                headerKeys.insert({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
            q = Sql::exec(db, QStringLiteral("SELECT FisNo, FCins, substr(Tarih,1,4), Satir FROM FIS"));
            while (q.next())
                lineKeys.insert({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});
        }

        int kindSoFar = 0;  // a line with no quantity takes the kind of the line before it
        for (const Line &l : lines) {
            const LegacyReader::Record &r = *l.record;
            if (progress)
                progress(r);
            const int year = l.date.year();
            const QString iso = TurkishText::isoDate(l.date);
            const QVariantList key = {l.fisNo, l.kind, yearText(year)};

            if (l.satir == 1) {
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
                const HeaderKey hk{l.fisNo, l.kind, year};
                const bool known = headerKeys.contains(hk);
                if (known)
                    Sql::run(db, findHeader, key);
                if (!known || !findHeader.next()) {
                    findHeader.finish();
                    Sql::run(db, addHeader, values);
                    headerKeys.insert(hk);
                    ++work.headersAdded;
                } else {
                    const qlonglong rowid = findHeader.value(0).toLongLong();
                    const bool same = sameValues(findHeader, 1, values);
                    findHeader.finish();
                    if (!same) {
                        QVariantList withRow = values;
                        withRow << rowid;
                        Sql::run(db, setHeader, withRow);
                        ++work.headersUpdated;
                    }
                }
            }

            if (l.classMissing) {
                work.reject(r.number, r.line,
                            QStringLiteral("Eski sınıf kodu \"%1\" için yeni sistemde hesap kodu yok.").arg(l.oldCode));
                continue;
            }

            const QString miktar = l.f.value(F::Miktar);
            const QString cikan = l.f.value(F::Cikan);
            if (Amounts::amount(miktar) != 0)
                kindSoFar = PurchaseKind;
            else if (Amounts::amount(cikan) != 0)
                kindSoFar = ConsumptionKind;

            QVariant price;
            const QString priceText = l.f.value(F::Fiyat);
            if (priceText.trimmed().isEmpty())
                price = noNumber();
            else if (year < NewLiraYear)
                price = oldLiraPrice(priceText);
            else
                price = Amounts::amount(priceText.left(20));

            const HeaderValues header = headers.value({l.fisNo, l.kind, year});
            const QVariantList values = {
                iso,
                l.fisNo,
                l.classCode,
                nn(l.f.value(F::Ozellik).trimmed().left(33)),
                VoucherStore::sicilNoYap(l.classCode, l.date, l.fisNo, l.satir).left(23),
                quantity(miktar.left(14)),
                price,
                nn(l.f.value(F::Birimi).trimmed().left(8)),
                l.satir,
                nn(l.kind),
                nn(l.f.value(F::Mark).trimmed()),
                nn(header.date),
                nn(header.belgeSayi),
                nn(l.f.value(F::Unite).trimmed().left(4)),
                kindSoFar,
                nn(l.f.value(F::Kisi).trimmed().left(30)),
                QStringLiteral(""),
                nn(l.f.value(F::LineKabulSayi).trimmed()),
                iso,
                VatRate,
                quantity(cikan),
            };

            QVariantList lineKey = key;
            lineKey << l.satir;
            const LineKey lk{l.fisNo, l.kind, year, l.satir};
            const bool known = lineKeys.contains(lk);
            if (known)
                Sql::run(db, findLine, lineKey);
            int stored = 0;
            bool same = false;
            bool writtenOff = false;
            while (known && findLine.next()) {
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
                continue;
            }
            if (same) {
                ++work.unchanged;
                continue;
            }
            if (stored > 0)
                Sql::run(db, dropLine, lineKey);
            Sql::run(db, addLine, values);
            lineKeys.insert(lk);
            if (stored > 0)
                ++work.updated;
            else
                ++work.added;
        }
    });
    return ImportOutcome::settled(tx.ok, tx.error, out, work);
}
