/*
 * Keeps vouchers as one header row in FIS_B and line rows in FIS, both found by number, kind and
 * the year at the front of Tarih. load turns the stored rows into grid texts and adds names from a
 * second database. save goes the other way: it checks and completes the grid, then in one
 * transaction reads the old lines, writes the header, deletes the lines and inserts them anew. The
 * origin that load puts on a row leads save back to the old line, so columns the grid does not
 * show are carried over.
 */
#include "vouchers/VoucherStore.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Database.h"
#include "data/FieldWidths.h"
#include "data/Sql.h"
#include "vouchers/TransactionKinds.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The key as every query of this file spells it, so the expression index serves it.
const QString KeyCondition =
    QStringLiteral(" WHERE FisNo = ? AND FCins = ? AND substr(Tarih,1,4) = ?");

// Padded to four digits and bound as text, because substr(Tarih,1,4) yields text and SQLite would
// not find it equal to an integer: 2024 -> "2024", 987 -> "0987".
QString yearText(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

// The order is that of the three placeholders in KeyCondition. A statement with placeholders
// before the condition must bind its own values first, as the header comparison in save does.
QVariantList keyValues(int fisNo, const QString &kind, int year)
{
    return {fisNo, kind, yearText(year)};
}

// Rows may be shorter than the grid; a cell past the end reads as a null string, which also counts
// as empty. Only the upper end is checked, so col must not be negative.
QString cellOf(const VoucherGridRow &row, int col)
{
    return col < row.cells.size() ? row.cells.at(col) : QString();
}

QVariant wholeIfWhole(double v)
{
    // The limit lies below 2^53 (about 9.007e15), up to which a double holds whole numbers
    // exactly, so the cast neither overflows nor changes the value. 18.0 goes in as the integer
    // 18, 18.5 stays a double, and NaN or infinity fails the first test.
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
    // save runs badNumbers over the cells it stores this way before it opens the transaction, so a
    // text that is no amount is refused before it gets here.
    return Amounts::amount(t);
}

QVariant isoOrNull(const QDate &date)
{
    // A missing date becomes NULL, not an empty text, so the header comparison in save must cope
    // with NULL.
    if (!date.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return TurkishText::isoDate(date);
}

// A document date typed as dd.MM.yyyy goes in as an ISO date; anything else as it is.
QString documentDateForDb(const QString &cell)
{
    const QString t = cell.trimmed();
    const QDate d = TurkishText::parseDate(t);
    // Text that does not parse as a date is kept, trimmed, so a remark typed in the date cell
    // survives; a blank cell gives an empty text.
    return d.isValid() ? TurkishText::isoDate(d) : t;
}

QString documentDateForGrid(const QVariant &stored)
{
    return TurkishText::shownDate(stored.toString());
}

QStringList tableColumns(const QSqlDatabase &db, const QString &table)
{
    QStringList cols;
    Sql::Statement names(db, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    for (bool row = names.run({table}); row; row = names.next())
        cols << names.value(0).toString();
    return cols;
}

QString quoted(const QString &name)
{
    QString n = name;
    // Column names cannot be bound, so they are put in the SQL as quoted identifiers, a quote
    // inside being doubled: a"b -> "a""b".
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// Texts go in as texts, an empty one as "" rather than a missing value.
QString nn(const QString &text)
{
    // isEmpty is true for both kinds of string, so only isNull tells them apart. A null one can
    // come from cellOf when the row is short.
    return text.isNull() ? QStringLiteral("") : text;
}

bool isWrittenOff(const QVariant &mark)
{
    // The same test stands as trim(FCinss) = 'D' in the query of droppedWriteOffReports; the two
    // must change together, or the reports announced as dropped would not match the lines save
    // protects.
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
    // An exactly empty rate of a counted line has already become 18 in fillEmptyVatRates, so the 0
    // here is for a cell that holds only blanks.
    if (t.isEmpty())
        return countsForVat(row) ? QVariant(0) : QVariant(QMetaType::fromType<double>());
    return wholeIfWhole(Amounts::amount(t));
}

} // namespace

VoucherStore::VoucherStore() : m_db(Database::connection(DbFile::Envarta)) {}

int VoucherStore::nextNumber(const QString &kind, int year) const
{
    // max over no rows is NULL, which leads to number 1. Gaps are not filled: with 1, 2 and 5
    // stored the answer is 6. This only reads, so the number is not taken until a save writes it.
    const QVariant v = Sql::scalar(
        m_db, QStringLiteral("SELECT max(FisNo) FROM FIS_B WHERE FCins = ? AND substr(Tarih,1,4) = ?"),
        {kind, yearText(year)});
    // Held in 64 bits so the comparison with the int limit comes before the narrowing and the
    // addition, which would overflow at that limit.
    const qint64 greatest = v.isNull() ? 0 : v.toLongLong();
    // No number past the largest the program keeps: 0 says there is none.
    return greatest >= std::numeric_limits<int>::max() ? 0 : int(greatest) + 1;
}

bool VoucherStore::exists(const VoucherKey &key) const
{
    // A found row gives the valid value 1, no row an invalid one. Only the header table is asked,
    // so lines without a header do not make a voucher exist.
    return Sql::scalar(m_db, QStringLiteral("SELECT 1 FROM FIS_B") + KeyCondition,
                       keyValues(key.fisNo, key.kind, key.year))
        .isValid();
}

std::optional<LoadedVoucher> VoucherStore::load(const VoucherKey &key) const
{
    const QVariantList kv = keyValues(key.fisNo, key.kind, key.year);
    // When several headers share the key, the one with the lowest rowid is read. save updates that
    // same row and removes the others.
    QSqlQuery h = Sql::exec(
        m_db,
        QStringLiteral("SELECT FisNo, Tarih, KabulTarih, KabulSayi, BelgeSayi, TeslimAlan,"
                       " NeredenGeldigi, BelgeTur, FCins FROM FIS_B")
            + KeyCondition + QStringLiteral(" ORDER BY rowid LIMIT 1"),
        kv);
    // Without a header the lines are not looked at, even if FIS holds some under the key.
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
        // Counted before the limit is tested, and the loop runs on to the end, so storedLines
        // tells how many lines are stored even when fewer are shown. save refuses a voucher with
        // more stored lines than VoucherMaxLines.
        ++v.storedLines;
        if (v.rows.size() >= VoucherMaxLines)
            continue;
        VoucherGridRow row;
        // Gives the row its full width, so the cells can be set by index here and SinifAdi in the
        // later pass.
        row.cells.resize(Col::Count);
        // The stored line number, by which save finds the old row again. It must stay with the row
        // when rows are moved in the grid; save takes a row with 0 or less as a new line.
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
        // A unit that is blank or reads as zero means no unit and is not looked up; the pass that
        // sets the names applies the same test.
        if (Amounts::val(row.cells[Col::Unite]) != 0)
            unitCodes << row.cells[Col::Unite];
        v.rows << row;
    }

    // Names come from the master data, one query per table.
    QHash<QString, QString> classNames, unitNames;
    // The names sit behind another connection, so the line query cannot join them; the codes are
    // gathered first and looked up afterwards.
    QSqlDatabase genel = Database::connection(DbFile::Genel);
    auto fetchNames = [&](const QString &sql, const QStringList &codes, QHash<QString, QString> &out) {
        if (codes.isEmpty())
            return;
        // Repeated codes are asked for once: A, B, A gives two placeholders. The set has no fixed
        // order, which does no harm because marks and binds grow together and the answer is looked
        // up by code.
        const QStringList unique = QSet<QString>(codes.begin(), codes.end()).values();
        QStringList marks;
        QVariantList binds;
        for (const QString &c : unique) {
            marks << QStringLiteral("?");
            binds << c;
        }
        // Master data not there: the names stay empty, the lines are shown all the same.
        out = Sql::read([&] {
            QHash<QString, QString> names;
            // Only the placeholders are put into the SQL text; the codes themselves are bound.
            QSqlQuery n = Sql::exec(genel, sql.arg(marks.join(u',')), binds);
            while (n.next())  // the last row of a code wins, as a one-value query returns it
                names.insert(n.value(0).toString(), n.value(1).toString().trimmed());
            return names;
        }).value;
    };
    fetchNames(QStringLiteral("SELECT HesapKod, MalzAdi FROM URUN_K WHERE HesapKod IN (%1) ORDER BY rowid"),
               classCodes, classNames);
    fetchNames(QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K WHERE UniteKod IN (%1) ORDER BY rowid"),
               unitCodes, unitNames);

    for (VoucherGridRow &row : v.rows) {
        // Rows without a class code get no class name, unit name or kind label.
        if (row.cells[Col::HesapKod].isEmpty())
            continue;
        // A code missing from the master data, or a lookup that failed, gives an empty name here.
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
        // A cell of blanks counts as empty here, unlike in fillEmptyVatRates, where only an
        // exactly empty one does.
        if (row.cells[Col::HesapKod].isEmpty() || !row.cells[Col::BelgeTarih].trimmed().isEmpty())
            continue;
        // The first of January goes by position: if row 0 has no class code it is skipped, and no
        // later row takes that date in its place. For working year 2024 the text is "01.01.2024".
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
    // An invalid date leaves the year out. save has checked the date before it calls this, and it
    // passes the new line number, so a line that moves gets a new registry number.
    const QString year = voucherDate.isValid() ? yearText(voucherDate.year()) : QString();
    return codeText + year + QString::number(fisNo) + QString::number(line);
}

// The names only show beside the codes: without the master data they stay empty.
QString VoucherStore::className(const QString &classCode)
{
    return Sql::read([&] {
        // The highest rowid wins when a code occurs twice, which is the row load also ends up
        // with, so a name looked up alone agrees with the one in a loaded voucher.
        return Sql::scalar(Database::connection(DbFile::Genel),
                           QStringLiteral("SELECT MalzAdi FROM URUN_K WHERE HesapKod = ?"
                                          " ORDER BY rowid DESC LIMIT 1"),
                           {classCode})
            .toString()
            .trimmed();
    }).value;
}

QString VoucherStore::unitName(const QString &unitCode)
{
    // Same rule as className: the last row of a repeated code counts, and a failed read gives an
    // empty name.
    return Sql::read([&] {
        return Sql::scalar(Database::connection(DbFile::Genel),
                           QStringLiteral("SELECT UniteAd FROM Unite_K WHERE UniteKod = ?"
                                          " ORDER BY rowid DESC LIMIT 1"),
                           {unitCode})
            .toString()
            .trimmed();
    }).value;
}

QStringList VoucherStore::badNumbers(const QVector<VoucherGridRow> &rows, const QString &mode)
{
    QList<std::pair<int, QString>> columns;
    if (mode != QLatin1String("C"))  // an issue voucher stores no incoming quantity
        columns.append({Col::Miktar, QStringLiteral("Miktarı")});
    // The texts are the column names the user reads in the refusal. Together with Miktar these are
    // the columns save stores through numberOrNull and storedRate.
    columns.append({{Col::BirimFiyat, QStringLiteral("BirimFiyat")},
                    {Col::Cikan, QStringLiteral("ÇıkanMiktar")},
                    {Col::KDV, QStringLiteral("KDV")}});
    QVector<QStringList> lines;
    lines.reserve(rows.size());
    for (const VoucherGridRow &row : rows)
        lines.append(row.cells);
    // Rows without a class code are handed over too, so that a row's position still gives its grid
    // line number; HesapKod is the column that tells which rows count.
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
        // Rows that save will not store, and rows that add nothing to the VAT total, keep their
        // empty rate.
        if (cellOf(row, Col::HesapKod).isEmpty() || !countsForVat(row))
            continue;
        // A rate already typed: the row is left as it is (not copied to be looked at).
        if (row.cells.size() >= Col::Count && !std::as_const(row.cells).at(Col::KDV).isEmpty())
            continue;
        while (row.cells.size() < Col::Count)
            row.cells << QString();
        // A typed "0" or a cell of blanks is left alone. VoucherTotals::kdvToplam fills in the
        // same 18 under the same test; if the two differed, the stored rate would not be the one
        // the total used.
        if (row.cells[Col::KDV].isEmpty())
            row.cells[Col::KDV] = QStringLiteral("18");
    }
}

QStringList VoucherStore::droppedWriteOffReports(const VoucherKey &key, const QList<int> &kept) const
{
    QStringList out;
    // The sort goes by position in the select list: year of the report, then its number, then the
    // line. The report's number and date are in KabulSayi and KabulTarih of the written-off line,
    // which save leaves untouched.
    QSqlQuery q = Sql::exec(
        m_db,
        QStringLiteral("SELECT Satir, KabulSayi, substr(KabulTarih,1,4) FROM FIS") + KeyCondition
            + QStringLiteral(" AND trim(FCinss) = 'D' ORDER BY 3, 2, 1"),
        keyValues(key.fisNo, key.kind, key.year));
    while (q.next()) {
        // A line that stays in the voucher keeps its mark, so its report loses nothing through it.
        if (kept.contains(int(q.value(0).toLongLong())))
            continue;
        const QString no = q.value(1).toString().trimmed();
        const QString year = q.value(2).toString();
        // Number 7 dated in 2024 reads "7/2024"; without a date only "7" is left.
        const QString report = year.isEmpty() ? no : no + u'/' + year;
        // Several lines can belong to one report, which is named once.
        if (!out.contains(report))
            out << report;
    }
    return out;
}

VoucherStore::SaveResult VoucherStore::save(const VoucherHeader &header, const QString &mode,
                                            const QVector<VoucherGridRow> &gridRows, int workingYear)
{
    // The checks from here to the line limit come before the transaction, so a refusal by any of
    // them leaves the database untouched.
    const QStringList bad = badNumbers(gridRows, mode);
    if (!bad.isEmpty())
        return {SaveStatus::NotANumber, badNumbersMessage(bad)};
    // The rates are filled in a copy; the caller's rows stay as they were.
    QVector<VoucherGridRow> rows = gridRows;
    fillEmptyVatRates(rows);

    // This also catches the 0 by which nextNumber says that no number is left.
    if (header.fisNo <= 0)
        return {SaveStatus::NoNumber, QStringLiteral("Fiş No Yazınız. ")};
    // The key takes its year from Tarih. With a date in another year the lines would be deleted
    // under workingYear and inserted under a different key.
    if (!header.tarih.isValid() || header.tarih.year() != workingYear)
        return {SaveStatus::WrongYear,
                QStringLiteral("Fiş tarihi (%1) çalışma yılı %2 içinde değil. Fiş kaydedilmedi.\n"
                               "Fiş tarihini veya çalışma yılını kontrol ediniz.")
                    .arg(TurkishText::formatDate(header.tarih))
                    .arg(workingYear)};
    // Rows without a class code count here too, though they are not stored.
    if (rows.size() > VoucherMaxLines)
        return {SaveStatus::TooManyLines,
                QStringLiteral("Bir fişte en çok %1 satır olabilir. Fiş kaydedilmedi.").arg(VoucherMaxLines)};

    const QString kind = header.kind.trimmed();
    const QVariantList kv = keyValues(header.fisNo, kind, workingYear);
    const QString tarih = TurkishText::isoDate(header.tarih);

    // Declared outside the transaction so that a refusal found inside it can reach the caller; it
    // starts as Saved.
    SaveResult result;
    const Sql::Result tx = Sql::transaction(m_db, [&] {
        // The stored lines, whole, so that what the grid does not show survives.
        const QStringList columns = tableColumns(m_db, QStringLiteral("FIS"));
        QStringList quotedCols, marks;
        for (const QString &c : columns) {
            quotedCols << quoted(c);
            marks << QStringLiteral("?");
        }
        // A line's values in the order of the columns; a column the file has not is not written.
        const auto at = [&columns](const char *name) { return int(columns.indexOf(QLatin1String(name))); };
        // The position is -1 when the table has no such column, which the code below tests before
        // using it.
        const int cSatir = at("Satir");
        QHash<int, QVariantList> stored;
        int storedCount = 0;
        {
            // The statement lives only in this block, so the read is finished before the lines are
            // deleted.
            Sql::Statement s(m_db, QStringLiteral("SELECT %1 FROM FIS").arg(quotedCols.join(u',')) + KeyCondition
                                       + QStringLiteral(" ORDER BY Satir, rowid"));
            for (bool row = s.run(kv); row; row = s.next()) {
                ++storedCount;
                const int satir = cSatir < 0 ? 0 : int(s.value(cSatir).toLongLong());
                // When two stored lines share a number, the one with the lower rowid is kept for
                // carrying over. Both have been counted above, so the limit sees the true number
                // of rows.
                if (stored.contains(satir))
                    continue;
                QVariantList values(columns.size());
                for (int c = 0; c < columns.size(); ++c)
                    values[c] = s.value(c);
                stored.insert(satir, values);
            }
        }
        // The grid never received the lines past the limit, so deleting and inserting anew would
        // lose them.
        if (storedCount > VoucherMaxLines) {
            result = {SaveStatus::TooManyLines,
                      QStringLiteral("Bu fişin kayıtlı %1 satırı var; ekranda yalnızca ilk %2 satırı "
                                     "görünüyor. Satırlar kaybolmasın diye fiş kaydedilmedi.")
                          .arg(storedCount)
                          .arg(VoucherMaxLines)};
            // Throwing leaves the transaction without a write. The result set just before is
            // looked at first after the transaction, so the user gets this message and not the
            // general failure text.
            throw Sql::Error("too many lines");
        }

        // Header: the first row under the key is updated; stray copies go.
        const QVariantList headerValues = {
            header.fisNo,
            tarih,
            nn(header.kabulSayi.trimmed()),
            isoOrNull(header.kabulTarih),
            nn(header.teslimAlan.left(FieldWidths::FIS_B::TeslimAlan)),
            nn(header.neredenGeldigi.left(FieldWidths::FIS_B::NeredenGeldigi)),
            nn(kind),
            rows.isEmpty() ? QStringLiteral("") : nn(FieldWidths::kept(cellOf(rows.first(), Col::Ozellik), FieldWidths::FIS_B::Ozellik)),
            rows.isEmpty() ? QStringLiteral("") : nn(documentDateForDb(cellOf(rows.first(), Col::BelgeTarih))),
            nn(FieldWidths::kept(header.belgeSayi, FieldWidths::FIS_B::BelgeSayi)),
            nn(FieldWidths::kept(header.belgeTur, FieldWidths::FIS_B::BelgeTur)),
        };
        // The order must be that of headerValues, item by item, because the comparison, the INSERT
        // and the UPDATE match them by position. The INSERT also spells out eleven placeholders,
        // so a new column has to be added in all three places.
        static const QStringList headerColumns = {
            QStringLiteral("FisNo"),      QStringLiteral("Tarih"),          QStringLiteral("KabulSayi"),
            QStringLiteral("KabulTarih"), QStringLiteral("TeslimAlan"),     QStringLiteral("NeredenGeldigi"),
            QStringLiteral("FCins"),      QStringLiteral("Ozellik"),        QStringLiteral("BelgeTarih"),
            QStringLiteral("BelgeSayi"),  QStringLiteral("BelgeTur")};
        // The header rows under the key, and for the first which of its
        // columns already hold the value to save (compared by SQLite, as it
        // would store the value).
        QList<qlonglong> headerRowids;
        QList<bool> unchanged;
        {
            QStringList same;
            // IS and not =, since NULL = NULL is not true in SQL: an acceptance date that was and
            // stays missing would otherwise count as changed.
            for (const QString &c : headerColumns)
                same << c + QStringLiteral(" IS ?");
            Sql::Statement s(m_db, QStringLiteral("SELECT rowid, ") + same.join(u',') + QStringLiteral(" FROM FIS_B")
                                       + KeyCondition + QStringLiteral(" ORDER BY rowid"));
            // The placeholders in the select list come before those of the key condition, so the
            // header values are bound first.
            for (bool row = s.run(headerValues + kv); row; row = s.next()) {
                // Only the first row is compared, as it is the one that stays. Column 0 is the
                // rowid, hence i + 1.
                if (headerRowids.isEmpty())
                    for (int i = 0; i < headerColumns.size(); ++i)
                        unchanged << (s.value(i + 1).toLongLong() == 1);
                headerRowids << s.value(0).toLongLong();
            }
        }
        if (headerRowids.isEmpty()) {
            Sql::exec(m_db,
                      QStringLiteral("INSERT INTO FIS_B (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?)")
                          .arg(headerColumns.join(u',')),
                      headerValues);
        } else {
            // Only the columns that change are written: each column set
            // rewrites the header's entries in every index that holds it.
            QStringList sets;
            QVariantList values;
            for (int i = 0; i < headerColumns.size(); ++i) {
                if (unchanged.at(i))
                    continue;
                sets << headerColumns.at(i) + QStringLiteral(" = ?");
                values << headerValues.at(i);
            }
            // With nothing changed there is no SET list, and an UPDATE without one would not be
            // valid SQL.
            if (!sets.isEmpty()) {
                values << headerRowids.first();
                Sql::exec(m_db,
                          QStringLiteral("UPDATE FIS_B SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))),
                          values);
            }
            // Starts at 1 because entry 0 is the row just brought up to date, the one load reads.
            for (int i = 1; i < headerRowids.size(); ++i)
                Sql::exec(m_db, QStringLiteral("DELETE FROM FIS_B WHERE rowid = ?"), {headerRowids.at(i)});
        }

        // This must come after the stored lines have been read: from here on their hidden columns
        // exist only in stored. Lines the user took out of the grid disappear by not being
        // inserted again.
        Sql::Statement(m_db, QStringLiteral("DELETE FROM FIS") + KeyCondition).run(kv);

        // Prepared once and run for each line. It names every column of the table, so a line must
        // hold one value per entry of columns, in that order.
        Sql::Statement insert(m_db, QStringLiteral("INSERT INTO FIS (%1) VALUES (%2)")
                                        .arg(quotedCols.join(u','), marks.join(u',')));

        // What every line of the voucher takes from its header, made once.
        const QString kabulSayi = nn(header.kabulSayi);
        const QVariant kabulTarih = isoOrNull(header.kabulTarih);
        const QString fisKind = nn(header.kind);
        const QString belgeSayi = nn(header.belgeSayi);
        // Looked up once for all lines; a column the table has not gets -1, and set then skips it.
        const int cFCinss = at("FCinss"), cKabulSayi = at("KabulSayi"), cKabulTarih = at("KabulTarih"),
                  cCikan = at("Cikan"), cTarih = at("Tarih"), cFisNo = at("FisNo"), cHesapKod = at("HesapKod"),
                  cOzellik = at("Ozellik"), cBirimi = at("Birimi"), cMiktar = at("Miktar"), cFCins = at("FCins"),
                  cBirimFiyat = at("BirimFiyat"), cBelgeTarih = at("BelgeTarih"), cBelgeSayi = at("BelgeSayi"),
                  cUnite = at("Unite"), cIslemTur = at("IslemTur"), cSicilNo = at("SicilNo"), cKDV = at("KDV"),
                  cKimeVerildigi = at("KimeVerildigi"), cAmbarNo = at("AmbarNo"), cOzelKod = at("OzelKod");
        // Lines mostly share their document date: each typed date is read once.
        QHash<QString, QString> documentDates;

        // The stored lines already claimed. If two grid rows carry the same origin, the first
        // inherits the old values and the second is written as a new line.
        QSet<int> used;
        for (int i = 0; i < rows.size(); ++i) {
            const VoucherGridRow &row = rows.at(i);
            const QString code = cellOf(row, Col::HesapKod);
            if (code.isEmpty())
                continue;
            // Skipped rows still use up a number: with codes in grid rows 1 and 3 only, the lines
            // are stored as 1 and 3.
            const int satir = i + 1;
            // Starts with empty variants, so columns of a new line that nothing below sets are
            // stored as NULL.
            QVariantList line(columns.size());
            if (row.origin > 0 && !used.contains(row.origin) && stored.contains(row.origin)) {
                // Takes over the whole old row, including what the grid does not show; the calls
                // of set below then overwrite what the grid and the header provide.
                line = stored.value(row.origin);
                used.insert(row.origin);
            }
            const auto set = [&line](int column, const QVariant &value) {
                if (column >= 0)
                    line[column] = value;
            };
            // Read from the old row before anything is set. A new line has no mark yet and so is
            // not written off.
            const bool writtenOff = cFCinss >= 0 && isWrittenOff(line.at(cFCinss));
            // A written-off line keeps its mark, its issued quantity and the number and date of
            // its report; the header's values would cut it off from that report. A change typed in
            // its Cikan cell is therefore not stored.
            if (!writtenOff) {
                set(cFCinss, QStringLiteral(""));
                set(cKabulSayi, kabulSayi);
                set(cKabulTarih, kabulTarih);
                set(cCikan, numberOrNull(cellOf(row, Col::Cikan)));
            }
            set(cSatir, satir);
            set(cTarih, tarih);
            set(cFisNo, header.fisNo);
            set(cHesapKod, nn(FieldWidths::kept(code, FieldWidths::FIS::HesapKod)));
            set(cOzellik, nn(FieldWidths::kept(cellOf(row, Col::Ozellik), FieldWidths::FIS::Ozellik)));
            set(cBirimi, nn(FieldWidths::kept(cellOf(row, Col::Birimi), FieldWidths::FIS::Birimi)));
            set(cMiktar, mode == QLatin1String("C") ? QVariant(QMetaType::fromType<double>())
                                                    : numberOrNull(cellOf(row, Col::Miktar)));
            set(cFCins, fisKind);
            set(cBirimFiyat, numberOrNull(cellOf(row, Col::BirimFiyat)));
            const QString typedDate = cellOf(row, Col::BelgeTarih);
            auto date = documentDates.constFind(typedDate);
            // insert returns the place of the new entry, so date can be read below whether the
            // text was found or has just been added.
            if (date == documentDates.constEnd())
                date = documentDates.insert(typedDate, nn(documentDateForDb(typedDate)));
            set(cBelgeTarih, *date);
            set(cBelgeSayi, belgeSayi);
            set(cUnite, nn(FieldWidths::kept(cellOf(row, Col::Unite), FieldWidths::FIS::Unite)));
            set(cIslemTur, wholeIfWhole(Amounts::val(cellOf(row, Col::IslemTur).trimmed())));
            set(cSicilNo, sicilNoYap(code, header.tarih, header.fisNo, satir));
            set(cKDV, storedRate(row));
            set(cKimeVerildigi, nn(FieldWidths::kept(cellOf(row, Col::KimeVerildigi), FieldWidths::FIS::KimeVerildigi)));
            set(cAmbarNo, wholeIfWhole(Amounts::val(FieldWidths::kept(cellOf(row, Col::AmbarNo), FieldWidths::FIS::AmbarNo))));
            set(cOzelKod, nn(FieldWidths::kept(cellOf(row, Col::OzelKod), FieldWidths::FIS::OzelKod)));
            insert.run(line);
        }
    });
    // Must come before the test of tx: a refusal by line count also ends the transaction with an
    // error, but has its own status and message.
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
    // Rows of both tables are added up, so lines left without a header are deleted too and count
    // as found.
    int removed = 0;
    const Sql::Result tx = Sql::transaction(m_db, [&] {
        removed += Sql::exec(m_db, QStringLiteral("DELETE FROM FIS_B") + KeyCondition, kv).numRowsAffected();
        removed += Sql::exec(m_db, QStringLiteral("DELETE FROM FIS") + KeyCondition, kv).numRowsAffected();
    });
    if (!tx)
        return {DeleteStatus::Failed,
                QStringLiteral("Fiş silinemedi; kayıtlı fiş olduğu gibi duruyor.\n%1").arg(tx.error)};
    // Nothing matched in either table, which is told apart from a failure: the transaction itself
    // went through.
    if (removed == 0)
        return {DeleteStatus::NotFound,
                QStringLiteral("%1 numaralı fiş %2 yılında bulunamadı; hiçbir şey silinmedi.")
                    .arg(key.fisNo)
                    .arg(key.year)};
    return {};
}

QStringList VoucherStore::writeOffReports(const VoucherKey &key) const
{
    // With no line kept, every written-off line counts as dropped, which is what deleting the
    // voucher does.
    return droppedWriteOffReports(key, {});
}
