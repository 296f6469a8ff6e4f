#include "reports/durables/DurablesBuild.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Database.h"
#include "data/ParallelRead.h"
#include "data/Sql.h"
#include "reports/WriteOffDate.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <bit>
#include <cmath>

namespace Durables {

namespace {

QString iso(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString shown(const QVariant &isoDate)
{
    return TurkishText::shownDate(isoDate.toString());
}

// A stored quantity: a number as it is, a text of an older file by the amount rule.
double asNumber(const ParallelRead::Rows &row, int column)
{
    return row.number(column).amount;
}

// A unit's lines repeat the same few names, codes, dates and quantities: each
// distinct stored text is turned into its cell once, and the rows share it.
class SharedCells {
public:
    template <typename Make>
    QString cell(QByteArrayView stored, Make make)
    {
        if (!stored.data())
            return QString();
        const auto it = m_cells.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
        if (it != m_cells.constEnd())
            return *it;
        return *m_cells.insert(stored.toByteArray(), make(stored));
    }
    QList<QString> cells() const { return m_cells.values(); }

private:
    QHash<QByteArray, QString> m_cells;
};

QString utf8(QByteArrayView stored)
{
    return QString::fromUtf8(stored);
}

// A quantity's cell, made once for each distinct quantity.
class SharedNumbers {
public:
    QString cell(const ParallelRead::Rows &row, int column)
    {
        if (row.isNull(column))
            return QString();
        const double value = asNumber(row, column);
        const quint64 bits = std::bit_cast<quint64>(value);
        const auto it = m_cells.constFind(bits);
        if (it != m_cells.constEnd())
            return *it;
        return *m_cells.insert(bits, Amounts::generalForm(value));
    }

private:
    QHash<quint64, QString> m_cells;
};

} // namespace

Sql::Value<QVector<Unit>> units(const QString &name)
{
    QString statement = QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K");
    QVariantList values;
    if (!name.trimmed().isEmpty()) {
        statement += QStringLiteral(" WHERE UniteAd = ?");
        values << name.trimmed();
    }
    statement += QStringLiteral(" ORDER BY UniteKod");
    return Sql::read([&] {
        QVector<Unit> out;
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Genel), statement, values);
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString()});
        return out;
    });
}

Sql::Value<QVector<Unit>> unitChoices()
{
    const Sql::Value<QVector<Unit>> all = units(QString());
    Sql::Value<QVector<Unit>> out{{}, all.ok, all.error};
    QString previous;
    for (const Unit &u : *all) {
        const QString name = u.name.trimmed();
        if (!name.isEmpty() && name != previous)
            out->append({u.code, name});
        previous = name;
    }
    return out;
}

QStringList listHeaders(const QString &variant)
{
    return {QStringLiteral("No"), QStringLiteral("Tarih"), QStringLiteral("FişNo"),
            QStringLiteral("Taşınır Sınıf Adı"), QStringLiteral("Özellik-Marka"), QStringLiteral("Miktar"),
            QStringLiteral("Kime Verildiği"),
            variant == QLatin1String("T") ? QStringLiteral(" ") : QStringLiteral("Sicil No")};
}

// The names of the given class codes (the first stored name of a code stored
// twice). A unit lists hundreds of the catalogue's classes: the catalogue is
// read once, which costs less than binding each code or looking each one up.
static QHash<QString, QString> classNames(const QSet<QString> &codes)
{
    QHash<QString, QString> names;
    if (codes.isEmpty())
        return names;
    names.reserve(codes.size());
    Sql::Statement q(Database::connection(DbFile::Genel),
                     QStringLiteral("SELECT HesapKod, MalzAdi FROM URUN_K ORDER BY rowid"));
    for (bool row = q.run({}); row; row = q.next()) {
        const QString code = q.value(0).toString();
        if (codes.contains(code) && !names.contains(code))
            names.insert(code, q.value(1).toString());
    }
    q.finish();
    return names;
}

QString listStatement(const ListRequest &r)
{
    return listStatement(r, ParallelRead::Range{});
}

QString listStatement(const ListRequest &r, const ParallelRead::Range &part)
{
    // The unit's lines from the index of its lists' columns, in list order.
    // A line written off after the end date is listed as it stood (WriteOffDate).
    QString statement = QStringLiteral(
        "SELECT Tarih, FisNo, HesapKod, Ozellik, Miktar, %1, KimeVerildigi, SicilNo"
        " FROM FIS INDEXED BY FIS_Unite_Liste WHERE Unite = ?")
                            .arg(WriteOffDate::cikan(WriteOffDate::Kabul::LookedUp));
    const QString condition = part.condition(QStringLiteral("FisNo"));
    if (condition != QLatin1String("1"))
        statement += QStringLiteral(" AND ") + condition;
    statement += QStringLiteral(" AND Tarih >= ? AND Tarih <= ? AND HesapKod IS NOT NULL");
    statement += r.variant == QLatin1String("T") ? QStringLiteral(" AND substr(HesapKod, 1, 3) = '150'")
                                               : QStringLiteral(" AND substr(HesapKod, 1, 3) <> '150' AND NOT ")
                                                     + WriteOffDate::writtenOff(WriteOffDate::Kabul::LookedUp);
    return statement + QStringLiteral(" ORDER BY FisNo, Tarih, Satir");
}

QVariantList listValues(const ListRequest &r, const ParallelRead::Range &part)
{
    QVariantList values{WriteOffDate::end(r.to), r.unitCode};
    values << part.values() << iso(r.from) << iso(r.to);
    if (r.variant != QLatin1String("T"))
        values << WriteOffDate::end(r.to);
    return values;
}

QVector<ParallelRead::Range> listParts(const ListRequest &r, ParallelRead::Mode mode)
{
    const QVector<ParallelRead::Range> whole{ParallelRead::Range{}};
    // A unit's list is read by a few threads: more would cost more in
    // connections than they save on a list of tens of thousands of lines.
    const int parts = std::min(ParallelRead::threads(), 4);
    if (mode == ParallelRead::Mode::Single || parts < 2)
        return whole;
    // The unit's first and last voucher numbers, two look-ups on the index
    // (every number sorts before every text); the numbers between are cut
    // into equal spans.
    Sql::Statement q(Database::connection(DbFile::Envarta),
                     QStringLiteral("SELECT (SELECT FisNo FROM FIS INDEXED BY FIS_Unite_Liste"
                                    " WHERE Unite = ?1 AND FisNo IS NOT NULL ORDER BY FisNo LIMIT 1),"
                                    " (SELECT FisNo FROM FIS INDEXED BY FIS_Unite_Liste"
                                    " WHERE Unite = ?1 AND FisNo < '' ORDER BY FisNo DESC LIMIT 1)"));
    if (!q.run({r.unitCode}))
        return whole;
    const QVariant first = q.value(0);
    const QVariant last = q.value(1);
    q.finish();
    if (first.typeId() != QMetaType::LongLong || last.typeId() != QMetaType::LongLong)
        return whole;
    const QVector<ParallelRead::Range> spans = ParallelRead::spans(first.toLongLong(), last.toLongLong(), parts);
    return spans.isEmpty() ? whole : spans;
}

ListResult buildList(const ListRequest &r, ParallelRead::Mode mode)
{
    const bool consumables = r.variant == QLatin1String("T");
    Sql::Value<ListResult> built = Sql::read([&] {
        ListResult out;
        enum { Tarih, FisNo, HesapKod, Ozellik, Miktar, Cikan, KimeVerildigi, SicilNo };
        // The unit's lines are read in spans of voucher numbers side by side;
        // each span makes its rows, which are joined in list order.
        struct Part {
            QVector<QStringList> rows;
            QVector<double> shownQuantities;
            SharedCells codes;
        };
        const QVector<ParallelRead::Range> ranges = listParts(r, mode);
        QVector<Part> parts(ranges.size());
        ParallelRead::readEach(
            DbFile::Envarta, ranges,
            [&](const ParallelRead::Reader &reader, const ParallelRead::Range &range, int index) {
                Part &part = parts[index];
                SharedCells dates, people;
                SharedNumbers quantities;
                ParallelRead::Rows row = reader.rows(listStatement(r, range), listValues(r, range));
                // The lines come by voucher number: a voucher's lines share its number's cell.
                qint64 lastVoucherNo = 0;
                QString lastVoucherNoCell;
                while (row.next()) {
                    // A line shows what it gave out, a receipt line its
                    // quantity; the total adds what the rows show.
                    const double issued = asNumber(row, Cikan);
                    part.shownQuantities.append(issued != 0 ? issued : asNumber(row, Miktar));
                    QString voucherNo;
                    if (row.isInteger(FisNo)) {
                        const qint64 n = row.integer(FisNo);
                        if (lastVoucherNoCell.isNull() || n != lastVoucherNo) {
                            lastVoucherNo = n;
                            lastVoucherNoCell = QString::number(n);
                        }
                        voucherNo = lastVoucherNoCell;
                    } else {
                        voucherNo = row.value(FisNo).toString();
                    }
                    QStringList &cells = part.rows.emplaceBack();
                    cells.reserve(8);
                    // The line's number is set once the parts are joined.
                    cells.append(QString());
                    cells.append(dates.cell(row.bytes(Tarih), [](QByteArrayView stored) {
                        return TurkishText::shownDate(QString::fromUtf8(stored));
                    }));
                    cells.append(std::move(voucherNo));
                    // The class code; its name replaces it below, once the names are read.
                    cells.append(part.codes.cell(row.bytes(HesapKod), utf8));
                    cells.append(row.text(Ozellik));
                    cells.append(quantities.cell(row, issued != 0 ? Cikan : Miktar));
                    cells.append(people.cell(row.bytes(KimeVerildigi), utf8));
                    cells.append(consumables ? QString() : row.text(SicilNo));
                }
            });
        QSet<QString> codes;
        qsizetype count = 0;
        for (const Part &part : parts) {
            for (const QString &code : part.codes.cells())
                codes.insert(code);
            count += part.rows.size();
        }
        const QHash<QString, QString> names = classNames(codes);
        out.rows.reserve(count + 1);
        // Summed in list order, as one read sums them.
        double total = 0;
        for (Part &part : parts) {
            for (qsizetype i = 0; i < part.rows.size(); ++i) {
                QStringList &cells = part.rows[i];
                total += part.shownQuantities.at(i);
                cells[0] = QString::number(++out.lineCount);
                cells[3] = names.value(cells.at(3));
                out.rows.append(std::move(cells));
            }
        }
        out.total = Amounts::roundedBelowKurus(total);
        if (out.total != 0)
            out.rows.append({QString(), QString(), QString(), QString(), QStringLiteral("Toplam : "),
                             Amounts::formatMask(out.total, QStringLiteral("#####,###.#0")), QString(),
                             QString()});
        return out;
    });
    if (!built) {
        built->ok = false;
        built->error = built.error;
    }
    return *built;
}

QStringList countHeaders()
{
    return {QStringLiteral(" "), QStringLiteral("3. Detay Kod"), QStringLiteral("Taşınır Adı"),
            QStringLiteral("Birimi"), QStringLiteral("Gelen"), QStringLiteral("AmbarMiktar"),
            QStringLiteral("KayıtlardakiKullanılan"), QStringLiteral("KullanılanMiktar"),
            QStringLiteral("KişilereVerilen"), QStringLiteral("FazlaMiktar"),
            QStringLiteral("NoksanMiktar"), QStringLiteral("Açıklama")};
}

QString countStatement(const CountRequest &r, const ParallelRead::Range &range, QVariantList *values)
{
    QString lines = QStringLiteral(
        "SELECT HesapKod, total(Miktar), total(%1), total(CASE WHEN %2 THEN Cikan END)"
        " FROM FIS INDEXED BY FIS_Malzeme WHERE %3 AND HesapKod IS NOT NULL"
        " AND Tarih >= ? AND Tarih <= ?")
                        .arg(WriteOffDate::cikan(WriteOffDate::Kabul::InIndex),
                             WriteOffDate::writtenOff(WriteOffDate::Kabul::InIndex),
                             range.condition(QStringLiteral("HesapKod")));
    *values = {WriteOffDate::end(r.to), WriteOffDate::end(r.to)};
    *values << range.values();
    *values << iso(r.from) << iso(r.to);
    if (r.hasRange) {
        lines += QStringLiteral(" AND HesapKod >= ? AND HesapKod <= ?");
        *values << r.rangeStart.trimmed() << r.rangeEnd.trimmed();
    }
    return lines + QStringLiteral(" GROUP BY HesapKod");
}

CountResult buildCount(const CountRequest &r, ParallelRead::Mode mode)
{
    Sql::Value<CountResult> built = Sql::read([&] {
        CountResult out;
        // The classes of the range in code order; a code stored twice is one class.
        QString statement = QStringLiteral(
            "SELECT HesapKod, MalzAdi, Birimi FROM URUN_K WHERE HesapKod IS NOT NULL");
        QVariantList values;
        if (r.hasRange) {
            statement += QStringLiteral(" AND HesapKod >= ? AND HesapKod <= ?");
            values << r.rangeStart.trimmed() << r.rangeEnd.trimmed();
        }
        statement += QStringLiteral(" ORDER BY HesapKod, rowid");
        struct Class {
            QString code, name, unit;
        };
        QVector<Class> classes;
        {
            QSqlQuery q = Sql::exec(Database::connection(DbFile::Genel), statement, values);
            while (q.next()) {
                const QString code = q.value(0).toString();
                if (!classes.isEmpty() && classes.last().code == code)
                    continue;
                // The class's unit as every report shows a unit ("Paket" as "PAKET").
                classes.append({code, q.value(1).toString(), TurkishText::unitSpelling(q.value(2).toString())});
            }
        }
        if (classes.isEmpty()) {
            out.status = CountResult::Status::NoClasses;
            return out;
        }
        out.lastCode = classes.last().code;
        out.lastName = classes.last().name;
        out.lastUnit = classes.last().unit;

        // Per class: received (Miktar), everything that went out (Cikan) and
        // what was written off (Cikan of the marked lines), each line as it
        // stood at the end date (WriteOffDate). Every line of a
        // group carries the class's code, so the account decides per class:
        // consumables lose all that went out (a marked line once), any other
        // class only what was written off. The lines are read from the index
        // of a class's lines in ranges of codes side by side.
        QVector<ParallelRead::Range> ranges =
            ParallelRead::ranges(DbFile::Envarta, QStringLiteral("FIS"), QStringLiteral("HesapKod"), mode);
        const QVector<QHash<QString, double>> parts = ParallelRead::read<QHash<QString, double>>(
            DbFile::Envarta, ranges,
            [&r](const ParallelRead::Reader &reader, const ParallelRead::Range &range) {
                QVariantList values;
                const QString lines = countStatement(r, range, &values);
                QHash<QString, double> book;
                ParallelRead::Rows q = reader.rows(lines, values);
                while (q.next()) {
                    const QString code = q.text(0);
                    const double out = code.startsWith(QLatin1String("150")) ? q.real(2) : q.real(3);
                    book.insert(code, Amounts::roundedBelowKurus(q.real(1) - out));
                }
                return book;
            });
        QHash<QString, double> book;
        for (const QHash<QString, double> &part : parts)
            book.insert(part);
        double total = 0;
        for (const Class &c : classes) {
            const auto it = book.constFind(c.code);
            if (it == book.constEnd())
                continue;
            const QString q = Amounts::generalForm(*it);
            total += *it;
            out.rows.append({QString(), c.code, c.name, c.unit, q, q, q, q, QString(), QString(),
                             QString(), QString()});
        }
        out.total = Amounts::roundedBelowKurus(total);
        QStringList closing(12);
        closing[3] = QStringLiteral("GenelToplam");
        closing[4] = Amounts::formatMask(out.total, QStringLiteral("#####,###.#0"));
        closing[6] = Amounts::formatMask(out.total, QStringLiteral("##,###,###.#0"));
        out.rows.append(closing);
        return out;
    });
    if (!built) {
        built->status = CountResult::Status::ReadFailed;
        built->error = built.error;
    }
    return *built;
}

QString oneUnitStatement()
{
    // A written-off line shows what it gave out, as before its mark.
    return QStringLiteral("SELECT Tarih, FisNo, Ozellik, Miktar, SicilNo, %1 FROM FIS INDEXED BY FIS_Unite_Liste"
                          " WHERE Unite = ? AND substr(HesapKod, 1, 3) <> '150'"
                          " ORDER BY FisNo, Tarih, Satir")
        .arg(WriteOffDate::cikanBeforeMark());
}

OneUnitResult buildOneUnit(const QString &unitCode)
{
    Sql::Value<OneUnitResult> built = Sql::read([&] {
        OneUnitResult out;
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Envarta), oneUnitStatement(), {unitCode});
        double total = 0;
        while (q.next()) {
            OneUnitLine s;
            s.date = shown(q.value(0));
            s.voucherNo = q.value(1).toString();
            s.description = q.value(2).toString();
            // A receipt line given to the unit counts what it received, an
            // issue line what it gave out.
            const double received = Amounts::stored(q.value(3));
            s.quantity = received != 0 ? received : Amounts::stored(q.value(5));
            s.registryNo = q.value(4).toString();
            total += s.quantity;
            out.rows.append(s);
        }
        out.total = Amounts::roundedBelowKurus(total);
        return out;
    });
    if (!built) {
        built->ok = false;
        built->error = built.error;
    }
    return *built;
}

} // namespace Durables
