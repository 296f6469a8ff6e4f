#include "vouchers/VoucherStore.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "vouchers/TransactionKinds.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <limits>

namespace {

// The key as every query of this file spells it, so the expression index serves it.
const QString KeyCondition =
    QStringLiteral(" WHERE FisNo = ? AND FCins = ? AND substr(Tarih,1,4) = ?");

QString yearText(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

QVariantList keyValues(int fisNo, const QString &kind, int year)
{
    return {fisNo, kind, yearText(year)};
}

QString cellOf(const VoucherGridRow &row, int col)
{
    return col < row.cells.size() ? row.cells.at(col) : QString();
}

QVariant wholeIfWhole(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9e15)
        return qlonglong(v);
    return v;
}

// A number column: nothing typed stays empty, anything else is its number
// (read whole: a cut number text would be another number).
QVariant numberOrNull(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant(QMetaType::fromType<double>());
    return Amounts::amount(t);
}

QVariant isoOrNull(const QDate &date)
{
    if (!date.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return TurkishText::isoDate(date);
}

// A document date typed as dd.MM.yyyy goes in as an ISO date; anything else as it is.
QString documentDateForDb(const QString &cell)
{
    const QString t = cell.trimmed();
    const QDate d = TurkishText::parseDate(t);
    return d.isValid() ? TurkishText::isoDate(d) : t;
}

QString documentDateForGrid(const QVariant &stored)
{
    return TurkishText::shownDate(stored.toString());
}

QStringList tableColumns(const QSqlDatabase &db, const QString &table)
{
    QStringList cols;
    const QSqlRecord rec = db.record(table);
    for (int i = 0; i < rec.count(); ++i)
        cols << rec.fieldName(i);
    return cols;
}

QString quoted(const QString &name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// Texts go in as texts, an empty one as "" rather than a missing value.
QString nn(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

bool isWrittenOff(const QVariant &mark)
{
    return mark.toString().trimmed() == QLatin1String("D");
}

// The rows' lines that count for the VAT total: an incoming quantity.
bool countsForVat(const VoucherGridRow &row)
{
    return Amounts::amount(cellOf(row, Col::Miktar)) != 0;
}

// The rate stored for a line: the rate the VAT total used. A counted line's
// blank cell counted nothing; an uncounted line's empty cell stays empty.
QVariant storedRate(const VoucherGridRow &row)
{
    const QString t = cellOf(row, Col::KDV).trimmed();
    if (t.isEmpty())
        return countsForVat(row) ? QVariant(0) : QVariant(QMetaType::fromType<double>());
    return wholeIfWhole(Amounts::amount(t));
}

} // namespace

VoucherStore::VoucherStore() : m_db(Database::connection(DbFile::Envarta)) {}

int VoucherStore::nextNumber(const QString &kind, int year) const
{
    const QVariant v = Sql::scalar(
        m_db, QStringLiteral("SELECT max(FisNo) FROM FIS_B WHERE FCins = ? AND substr(Tarih,1,4) = ?"),
        {kind, yearText(year)});
    const qint64 greatest = v.isNull() ? 0 : v.toLongLong();
    // No number past the largest the program keeps: 0 says there is none.
    return greatest >= std::numeric_limits<int>::max() ? 0 : int(greatest) + 1;
}

bool VoucherStore::exists(const VoucherKey &key) const
{
    return Sql::scalar(m_db, QStringLiteral("SELECT 1 FROM FIS_B") + KeyCondition,
                       keyValues(key.fisNo, key.kind, key.year))
        .isValid();
}

std::optional<LoadedVoucher> VoucherStore::load(const VoucherKey &key) const
{
    const QVariantList kv = keyValues(key.fisNo, key.kind, key.year);
    QSqlQuery h = Sql::exec(
        m_db,
        QStringLiteral("SELECT FisNo, Tarih, KabulTarih, KabulSayi, BelgeSayi, TeslimAlan,"
                       " NeredenGeldigi, BelgeTur, FCins FROM FIS_B")
            + KeyCondition + QStringLiteral(" ORDER BY rowid LIMIT 1"),
        kv);
    if (!h.next())
        return std::nullopt;

    LoadedVoucher v;
    v.header.fisNo = int(h.value(0).toLongLong());
    v.header.tarih = TurkishText::fromIsoDate(h.value(1).toString());
    v.header.kabulTarih = TurkishText::fromIsoDate(h.value(2).toString());
    v.header.kabulSayi = h.value(3).toString();
    v.header.belgeSayi = h.value(4).toString();
    v.header.teslimAlan = h.value(5).toString();
    v.header.neredenGeldigi = h.value(6).toString();
    v.header.belgeTur = h.value(7).toString().trimmed();
    v.header.kind = h.value(8).toString();

    QSqlQuery q = Sql::exec(
        m_db,
        QStringLiteral("SELECT Satir, HesapKod, Ozellik, Birimi, Miktar, BirimFiyat, BelgeTarih,"
                       " Unite, IslemTur, Cikan, KimeVerildigi, AmbarNo, KDV, OzelKod FROM FIS")
            + KeyCondition + QStringLiteral(" ORDER BY Satir, rowid"),
        kv);
    QStringList classCodes, unitCodes;
    while (q.next()) {
        ++v.storedLines;
        if (v.rows.size() >= VoucherMaxLines)
            continue;
        VoucherGridRow row;
        row.cells.resize(Col::Count);
        row.origin = int(q.value(0).toLongLong());
        row.cells[Col::Sira] = Amounts::storedText(q.value(0));
        row.cells[Col::HesapKod] = q.value(1).toString();
        row.cells[Col::Ozellik] = q.value(2).toString();
        row.cells[Col::Birimi] = q.value(3).toString();
        row.cells[Col::Miktar] = Amounts::storedText(q.value(4));
        row.cells[Col::BirimFiyat] = Amounts::storedText(q.value(5));
        row.cells[Col::BelgeTarih] = documentDateForGrid(q.value(6));
        row.cells[Col::Unite] = q.value(7).toString();
        row.cells[Col::IslemTur] = Amounts::storedText(q.value(8));
        row.cells[Col::Cikan] = Amounts::storedText(q.value(9));
        row.cells[Col::KimeVerildigi] = q.value(10).toString();
        row.cells[Col::AmbarNo] = Amounts::storedText(q.value(11));
        row.cells[Col::KDV] = Amounts::storedText(q.value(12));
        row.cells[Col::OzelKod] = q.value(13).toString();
        if (!row.cells[Col::HesapKod].isEmpty())
            classCodes << row.cells[Col::HesapKod];
        if (Amounts::val(row.cells[Col::Unite]) != 0)
            unitCodes << row.cells[Col::Unite];
        v.rows << row;
    }

    // Names come from the master data, one query per table.
    QHash<QString, QString> classNames, unitNames;
    QSqlDatabase genel = Database::connection(DbFile::Genel);
    auto fetchNames = [&](const QString &sql, const QStringList &codes, QHash<QString, QString> &out) {
        if (codes.isEmpty())
            return;
        const QStringList unique = QSet<QString>(codes.begin(), codes.end()).values();
        QStringList marks;
        QVariantList binds;
        for (const QString &c : unique) {
            marks << QStringLiteral("?");
            binds << c;
        }
        try {
            QSqlQuery n = Sql::exec(genel, sql.arg(marks.join(u',')), binds);
            while (n.next())  // the last row of a code wins, as a one-value query returns it
                out.insert(n.value(0).toString(), n.value(1).toString().trimmed());
        } catch (const Sql::Error &) {
            // Master data not there: the names stay empty.
        }
    };
    fetchNames(QStringLiteral("SELECT HesapKod, MalzAdi FROM URUN_K WHERE HesapKod IN (%1) ORDER BY rowid"),
               classCodes, classNames);
    fetchNames(QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K WHERE UniteKod IN (%1) ORDER BY rowid"),
               unitCodes, unitNames);

    for (VoucherGridRow &row : v.rows) {
        if (row.cells[Col::HesapKod].isEmpty())
            continue;
        row.className = classNames.value(row.cells[Col::HesapKod]);
        row.cells[Col::SinifAdi] = row.className;
        if (Amounts::val(row.cells[Col::Unite]) != 0)
            row.unitName = unitNames.value(row.cells[Col::Unite]);
        row.kindLabel = TransactionKinds::labelOfText(row.cells[Col::IslemTur]);
    }
    return v;
}

void VoucherStore::fillEmptyDocumentDates(QVector<VoucherGridRow> &rows, int workingYear,
                                          const QDate &today)
{
    for (int i = 0; i < rows.size(); ++i) {
        VoucherGridRow &row = rows[i];
        while (row.cells.size() < Col::Count)
            row.cells << QString();
        if (row.cells[Col::HesapKod].isEmpty() || !row.cells[Col::BelgeTarih].trimmed().isEmpty())
            continue;
        row.cells[Col::BelgeTarih] =
            i == 0 ? QStringLiteral("01.01.%1").arg(workingYear, 4, 10, QLatin1Char('0'))
                   : TurkishText::formatDate(today);
    }
}

QString VoucherStore::sicilNoYap(const QString &classCode, const QDate &voucherDate, int fisNo,
                                 int line)
{
    const double code = Amounts::val(classCode);
    const QString codeText = QString::number(qlonglong(std::trunc(code)));
    const QString year = voucherDate.isValid() ? yearText(voucherDate.year()) : QString();
    return codeText + year + QString::number(fisNo) + QString::number(line);
}

QString VoucherStore::className(const QString &classCode)
{
    try {
        return Sql::scalar(Database::connection(DbFile::Genel),
                           QStringLiteral("SELECT MalzAdi FROM URUN_K WHERE HesapKod = ?"
                                          " ORDER BY rowid DESC LIMIT 1"),
                           {classCode})
            .toString()
            .trimmed();
    } catch (const Sql::Error &) {
        return QString();
    }
}

QString VoucherStore::unitName(const QString &unitCode)
{
    try {
        return Sql::scalar(Database::connection(DbFile::Genel),
                           QStringLiteral("SELECT UniteAd FROM Unite_K WHERE UniteKod = ?"
                                          " ORDER BY rowid DESC LIMIT 1"),
                           {unitCode})
            .toString()
            .trimmed();
    } catch (const Sql::Error &) {
        return QString();
    }
}

QStringList VoucherStore::badNumbers(const QVector<VoucherGridRow> &rows, const QString &mode)
{
    QList<std::pair<int, QString>> columns;
    if (mode != QLatin1String("C"))  // an issue voucher stores no incoming quantity
        columns.append({Col::Miktar, QStringLiteral("Miktarı")});
    columns.append({{Col::BirimFiyat, QStringLiteral("BirimFiyat")},
                    {Col::Cikan, QStringLiteral("ÇıkanMiktar")},
                    {Col::KDV, QStringLiteral("KDV")}});
    QVector<QStringList> lines;
    lines.reserve(rows.size());
    for (const VoucherGridRow &row : rows)
        lines.append(row.cells);
    return Amounts::refusedCells(lines, Col::HesapKod, columns);
}

QString VoucherStore::badNumbersMessage(const QStringList &bad)
{
    return QStringLiteral("Şu hücrelerdeki sayılar kaydedilemez; fiş kaydedilmedi:\n%1\n\n"
                          "Kuruş için . (Nokta) kullanınız; 1.250,75 gibi binlik ayraçlı yazım da olur.")
        .arg(bad.join(u'\n'));
}

void VoucherStore::fillEmptyVatRates(QVector<VoucherGridRow> &rows)
{
    for (VoucherGridRow &row : rows) {
        if (cellOf(row, Col::HesapKod).isEmpty() || !countsForVat(row))
            continue;
        while (row.cells.size() < Col::Count)
            row.cells << QString();
        if (row.cells[Col::KDV].isEmpty())
            row.cells[Col::KDV] = QStringLiteral("18");
    }
}

QStringList VoucherStore::droppedWriteOffReports(const VoucherKey &key, const QList<int> &kept) const
{
    QStringList out;
    QSqlQuery q = Sql::exec(
        m_db,
        QStringLiteral("SELECT Satir, KabulSayi, substr(KabulTarih,1,4) FROM FIS") + KeyCondition
            + QStringLiteral(" AND trim(FCinss) = 'D' ORDER BY 3, 2, 1"),
        keyValues(key.fisNo, key.kind, key.year));
    while (q.next()) {
        if (kept.contains(int(q.value(0).toLongLong())))
            continue;
        const QString no = q.value(1).toString().trimmed();
        const QString year = q.value(2).toString();
        const QString report = year.isEmpty() ? no : no + u'/' + year;
        if (!out.contains(report))
            out << report;
    }
    return out;
}

VoucherStore::SaveResult VoucherStore::save(const VoucherHeader &header, const QString &mode,
                                            const QVector<VoucherGridRow> &gridRows, int workingYear)
{
    const QStringList bad = badNumbers(gridRows, mode);
    if (!bad.isEmpty())
        return {SaveStatus::NotANumber, badNumbersMessage(bad)};
    QVector<VoucherGridRow> rows = gridRows;
    fillEmptyVatRates(rows);

    if (header.fisNo <= 0)
        return {SaveStatus::NoNumber, QStringLiteral("Fiş No Yazınız. ")};
    if (!header.tarih.isValid() || header.tarih.year() != workingYear)
        return {SaveStatus::WrongYear,
                QStringLiteral("Fiş tarihi (%1) çalışma yılı %2 içinde değil. Fiş kaydedilmedi.\n"
                               "Fiş tarihini veya çalışma yılını kontrol ediniz.")
                    .arg(TurkishText::formatDate(header.tarih))
                    .arg(workingYear)};
    if (rows.size() > VoucherMaxLines)
        return {SaveStatus::TooManyLines,
                QStringLiteral("Bir fişte en çok %1 satır olabilir. Fiş kaydedilmedi.").arg(VoucherMaxLines)};

    const QString kind = header.kind.trimmed();
    const QVariantList kv = keyValues(header.fisNo, kind, workingYear);
    const QString tarih = TurkishText::isoDate(header.tarih);

    SaveResult result;
    const Sql::Result tx = Sql::transaction(m_db, [&] {
        // The stored lines, whole, so that what the grid does not show survives.
        const QStringList columns = tableColumns(m_db, QStringLiteral("FIS"));
        QHash<int, QVariantMap> stored;
        int storedCount = 0;
        {
            QSqlQuery s = Sql::exec(m_db, QStringLiteral("SELECT * FROM FIS") + KeyCondition
                                              + QStringLiteral(" ORDER BY Satir, rowid"),
                                    kv);
            while (s.next()) {
                ++storedCount;
                const QSqlRecord rec = s.record();
                const int satir = int(rec.value(QStringLiteral("Satir")).toLongLong());
                if (stored.contains(satir))
                    continue;
                QVariantMap m;
                for (int i = 0; i < rec.count(); ++i)
                    m.insert(rec.fieldName(i), rec.value(i));
                stored.insert(satir, m);
            }
        }
        if (storedCount > VoucherMaxLines) {
            result = {SaveStatus::TooManyLines,
                      QStringLiteral("Bu fişin kayıtlı %1 satırı var; ekranda yalnızca ilk %2 satırı "
                                     "görünüyor. Satırlar kaybolmasın diye fiş kaydedilmedi.")
                          .arg(storedCount)
                          .arg(VoucherMaxLines)};
            throw Sql::Error("too many lines");
        }

        // Header: the first row under the key is updated; stray copies go.
        const QVariantList headerValues = {
            header.fisNo,
            tarih,
            nn(header.kabulSayi.trimmed()),
            isoOrNull(header.kabulTarih),
            nn(header.teslimAlan.left(32)),
            nn(header.neredenGeldigi.left(25)),
            nn(kind),
            rows.isEmpty() ? QStringLiteral("") : nn(cellOf(rows.first(), Col::Ozellik).trimmed().left(35)),
            rows.isEmpty() ? QStringLiteral("") : nn(documentDateForDb(cellOf(rows.first(), Col::BelgeTarih))),
            nn(header.belgeSayi.trimmed().left(12)),
            nn(header.belgeTur.trimmed().left(10)),
        };
        QList<qlonglong> headerRowids;
        {
            QSqlQuery s = Sql::exec(m_db, QStringLiteral("SELECT rowid FROM FIS_B") + KeyCondition
                                              + QStringLiteral(" ORDER BY rowid"),
                                    kv);
            while (s.next())
                headerRowids << s.value(0).toLongLong();
        }
        if (headerRowids.isEmpty()) {
            Sql::exec(m_db,
                      QStringLiteral("INSERT INTO FIS_B (FisNo, Tarih, KabulSayi, KabulTarih, TeslimAlan,"
                                     " NeredenGeldigi, FCins, Ozellik, BelgeTarih, BelgeSayi, BelgeTur)"
                                     " VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                      headerValues);
        } else {
            QVariantList values = headerValues;
            values << headerRowids.first();
            Sql::exec(m_db,
                      QStringLiteral("UPDATE FIS_B SET FisNo = ?, Tarih = ?, KabulSayi = ?, KabulTarih = ?,"
                                     " TeslimAlan = ?, NeredenGeldigi = ?, FCins = ?, Ozellik = ?,"
                                     " BelgeTarih = ?, BelgeSayi = ?, BelgeTur = ? WHERE rowid = ?"),
                      values);
            for (int i = 1; i < headerRowids.size(); ++i)
                Sql::exec(m_db, QStringLiteral("DELETE FROM FIS_B WHERE rowid = ?"), {headerRowids.at(i)});
        }

        Sql::exec(m_db, QStringLiteral("DELETE FROM FIS") + KeyCondition, kv);

        QStringList quotedCols, marks;
        for (const QString &c : columns) {
            quotedCols << quoted(c);
            marks << QStringLiteral("?");
        }
        QSqlQuery insert(m_db);
        if (!insert.prepare(QStringLiteral("INSERT INTO FIS (%1) VALUES (%2)")
                                .arg(quotedCols.join(u','), marks.join(u','))))
            throw Sql::Error(insert.lastError(), m_db);

        QSet<int> used;
        for (int i = 0; i < rows.size(); ++i) {
            const VoucherGridRow &row = rows.at(i);
            const QString code = cellOf(row, Col::HesapKod);
            if (code.isEmpty())
                continue;
            const int satir = i + 1;
            QVariantMap line;
            if (row.origin > 0 && !used.contains(row.origin) && stored.contains(row.origin)) {
                line = stored.value(row.origin);
                used.insert(row.origin);
            }
            const bool writtenOff = isWrittenOff(line.value(QStringLiteral("FCinss")));
            if (!writtenOff) {
                line[QStringLiteral("FCinss")] = QStringLiteral("");
                line[QStringLiteral("KabulSayi")] = nn(header.kabulSayi);
                line[QStringLiteral("KabulTarih")] = isoOrNull(header.kabulTarih);
                line[QStringLiteral("Cikan")] = numberOrNull(cellOf(row, Col::Cikan));
            }
            line[QStringLiteral("Satir")] = satir;
            line[QStringLiteral("Tarih")] = tarih;
            line[QStringLiteral("FisNo")] = header.fisNo;
            line[QStringLiteral("HesapKod")] = nn(code.trimmed().left(20));
            line[QStringLiteral("Ozellik")] = nn(cellOf(row, Col::Ozellik).trimmed().left(30));
            line[QStringLiteral("Birimi")] = nn(cellOf(row, Col::Birimi).trimmed().left(7));
            line[QStringLiteral("Miktar")] = mode == QLatin1String("C")
                                                 ? QVariant(QMetaType::fromType<double>())
                                                 : numberOrNull(cellOf(row, Col::Miktar));
            line[QStringLiteral("FCins")] = nn(header.kind);
            line[QStringLiteral("BirimFiyat")] = numberOrNull(cellOf(row, Col::BirimFiyat));
            line[QStringLiteral("BelgeTarih")] = nn(documentDateForDb(cellOf(row, Col::BelgeTarih)));
            line[QStringLiteral("BelgeSayi")] = nn(header.belgeSayi);
            line[QStringLiteral("Unite")] = nn(cellOf(row, Col::Unite).trimmed().left(4));
            line[QStringLiteral("IslemTur")] =
                wholeIfWhole(Amounts::val(cellOf(row, Col::IslemTur).trimmed()));
            line[QStringLiteral("SicilNo")] = sicilNoYap(code, header.tarih, header.fisNo, satir);
            line[QStringLiteral("KDV")] = storedRate(row);
            line[QStringLiteral("KimeVerildigi")] = nn(cellOf(row, Col::KimeVerildigi).trimmed().left(30));
            line[QStringLiteral("AmbarNo")] =
                wholeIfWhole(Amounts::val(cellOf(row, Col::AmbarNo).trimmed().left(7)));
            line[QStringLiteral("OzelKod")] = nn(cellOf(row, Col::OzelKod).trimmed().left(7));

            for (int c = 0; c < columns.size(); ++c)
                insert.bindValue(c, line.value(columns.at(c)));
            if (!insert.exec())
                throw Sql::Error(insert.lastError(), m_db);
        }
    });
    if (result.status != SaveStatus::Saved)
        return result;
    if (!tx)
        return {SaveStatus::Failed,
                QStringLiteral("Fiş kaydedilemedi; kayıtlı fiş olduğu gibi duruyor.\n%1").arg(tx.error)};
    return {};
}

VoucherStore::DeleteResult VoucherStore::remove(const VoucherKey &key)
{
    const QVariantList kv = keyValues(key.fisNo, key.kind, key.year);
    int removed = 0;
    const Sql::Result tx = Sql::transaction(m_db, [&] {
        removed += Sql::exec(m_db, QStringLiteral("DELETE FROM FIS_B") + KeyCondition, kv).numRowsAffected();
        removed += Sql::exec(m_db, QStringLiteral("DELETE FROM FIS") + KeyCondition, kv).numRowsAffected();
    });
    if (!tx)
        return {DeleteStatus::Failed,
                QStringLiteral("Fiş silinemedi; kayıtlı fiş olduğu gibi duruyor.\n%1").arg(tx.error)};
    if (removed == 0)
        return {DeleteStatus::NotFound,
                QStringLiteral("%1 numaralı fiş %2 yılında bulunamadı; hiçbir şey silinmedi.")
                    .arg(key.fisNo)
                    .arg(key.year)};
    return {};
}

QStringList VoucherStore::writeOffReports(const VoucherKey &key) const
{
    return droppedWriteOffReports(key, {});
}
