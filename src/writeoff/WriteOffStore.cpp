/*
 * Loads, saves and deletes write-off reports, each kept as a header row plus marks on voucher
 * lines that share its number and year. Saving reads the report's present marks, matches grid rows
 * to voucher lines, checks quantities against line and store, and only then writes the header,
 * gives dropped lines their values back and marks the rest. Deleting runs the same restore
 * statement, so both paths depend on the copies taken when a line was first marked. Store stock is
 * summed from the voucher lines with the report's own marks undone, so saving a report again does
 * not count its quantities twice.
 */
#include "writeoff/WriteOffStore.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/Database.h"
#include "data/FieldWidths.h"
#include "data/Sql.h"
#include "masterdata/AccountCode.h"
#include "writeoff/WriteOffMark.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <QSet>
#include <QSqlQuery>

namespace {

// Pads to four digits because the result is compared as text with the first four characters of an
// ISO date: 987 becomes "0987".
QString yearText(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

// A row may carry fewer cells than the grid has columns, even none; a cell that is not there reads
// as empty instead of being indexed out of range.
QString cellOf(const WriteOffRow &row, int col)
{
    return col < row.cells.size() ? row.cells.at(col) : QString();
}

// A line's stored date as the window shows it; a text that is no date as it is.
QString shownDate(const QString &isoDate)
{
    const QDate d = TurkishText::fromIsoDate(isoDate);
    return d.isValid() ? TurkishText::formatDate(d) : isoDate;
}

// Lines a report has marked: its number as text, the year of the mark date, "D".
const QString MarkedBy = QStringLiteral(
    " FROM FIS WHERE KabulSayi = ? AND substr(KabulTarih,1,4) = ? AND FCinss = 'D'");

// Gives the two values for MarkedBy in the order of its placeholders. The number is bound as text
// because save() writes KabulSayi as text.
QVariantList markKey(int fisNo, int year)
{
    return {QString::number(fisNo), yearText(year)};
}

// Starts at FROM so that it can follow a SELECT list, "SELECT rowid" or a bare DELETE. It takes
// the number first, here as an integer, and then the year text.
const QString HeaderKey = QStringLiteral(" FROM DUSUM_B WHERE FisNo = ? AND substr(Tarih,1,4) = ?");

// The outgoing quantity a marked line had before its mark.
const QString RestoredCikan = WriteOffMark::givenOutBefore();

// Gives a marked line the values its mark replaced. A line marked before the
// copies were kept gets the acceptance number and date of its voucher header,
// which the voucher window had written there.
const QString Restore = QStringLiteral(
    "UPDATE FIS SET FCinss = '', Cikan = ") + RestoredCikan + QStringLiteral(","
    " KabulSayi = COALESCE(OncekiKabulSayi, (SELECT b.KabulSayi FROM FIS_B b WHERE b.FisNo = FIS.FisNo"
    "   AND b.FCins = FIS.FCins AND substr(b.Tarih,1,4) = substr(FIS.Tarih,1,4) LIMIT 1), ''),"
    " KabulTarih = COALESCE(OncekiKabulTarih, (SELECT b.KabulTarih FROM FIS_B b WHERE b.FisNo = FIS.FisNo"
    "   AND b.FCins = FIS.FCins AND substr(b.Tarih,1,4) = substr(FIS.Tarih,1,4) LIMIT 1)),"
    " OncekiCikan = NULL, OncekiKabulSayi = NULL, OncekiKabulTarih = NULL"
    " WHERE rowid = ?");

QString rowList(const QList<int> &rows)
{
    QStringList s;
    for (int r : rows)
        s << QString::number(r);
    return s.join(QStringLiteral(", "));
}

} // namespace

WriteOffStore::WriteOffStore() : m_db(Database::connection(DbFile::Envarta)) {}

double WriteOffStore::quantity(const QString &text)
{
    return Amounts::amount(text);
}

// Takes the higher of the last header number and the last number found in a mark. The CAST is
// needed because KabulSayi holds text, where "9" would rank above "10".
int WriteOffStore::nextNumber(int year) const
{
    // Marked lines count too: a number whose marks are still on lines (left by
    // an older program that kept them on delete) is not given out again.
    const QVariant v = Sql::scalar(
        m_db,
        QStringLiteral("SELECT max(n) FROM ("
                       " SELECT max(FisNo) AS n FROM DUSUM_B WHERE substr(Tarih,1,4) = ?"
                       " UNION ALL SELECT max(CAST(KabulSayi AS INTEGER)) FROM FIS"
                       "  WHERE FCinss = 'D' AND substr(KabulTarih,1,4) = ?)"),
        {yearText(year), yearText(year)});
    // With no header and no mark in the year the maximum is NULL and the first number is 1.
    // Headers up to 7 and marks up to 9 give 10.
    return (v.isNull() ? 0 : int(v.toLongLong())) + 1;
}

// When several headers share the key, the one with the lowest rowid is read, which is also the row
// save() updates. Without a header the result is empty, even if marks of that number are still on
// lines.
std::optional<WriteOffHeader> WriteOffStore::loadHeader(int fisNo, int year) const
{
    QSqlQuery q = Sql::exec(m_db,
                            QStringLiteral("SELECT FisNo, Tarih, KomisyonBaskaniAdi, KomisyonBaskaniUnvani,"
                                           " UyeAdi, UyeUnvani, FCins")
                                + HeaderKey + QStringLiteral(" ORDER BY rowid LIMIT 1"),
                            {fisNo, yearText(year)});
    if (!q.next())
        return std::nullopt;
    WriteOffHeader h;
    h.fisNo = int(q.value(0).toLongLong());
    h.tarih = TurkishText::fromIsoDate(q.value(1).toString());
    h.komisyonBaskaniAdi = q.value(2).toString();
    h.komisyonBaskaniUnvani = q.value(3).toString();
    h.uyeAdi = q.value(4).toString();
    h.uyeUnvani = q.value(5).toString();
    h.fcins = q.value(6).toString();
    return h;
}

WriteOffStore::Lines WriteOffStore::lines(int fisNo, int year) const
{
    Lines out;
    QSqlQuery q = Sql::exec(m_db,
                            QStringLiteral("SELECT Unite, HesapKod, Ozellik, Birimi, Cikan, BirimFiyat, Tarih,"
                                           " FisNo, Satir, SicilNo, FCins, KDV")
                                + MarkedBy + QStringLiteral(" ORDER BY Satir, rowid"),
                            markKey(fisNo, year));
    QSet<QString> codes;
    while (q.next()) {
        // Counted before the limit is tested, and the loop runs on past a full grid, so stored can
        // exceed rows.size() and a caller can tell that not every line is shown.
        ++out.stored;
        if (out.rows.size() >= WriteOffMaxLines)
            continue;
        WriteOffRow row;
        // Sized to the full column count first, so that the assignments by column below are in
        // range. SinifAdi stays empty until the names are read after the loop.
        row.cells = QStringList(DusumCol::Count);
        const QDate date = TurkishText::fromIsoDate(q.value(6).toString());
        row.cells[DusumCol::Unite] = q.value(0).toString();
        row.cells[DusumCol::HesapKod] = q.value(1).toString();
        row.cells[DusumCol::Ozellik] = q.value(2).toString();
        row.cells[DusumCol::Birimi] = q.value(3).toString();
        // The grid quantity comes from Cikan, not from the line's Miktar: on a marked line Cikan
        // holds what was written off. A receipt of 10 with 4 written off shows 4.
        row.cells[DusumCol::Miktar] = Amounts::storedText(q.value(4));
        row.cells[DusumCol::BirimFiyat] = Amounts::storedText(q.value(5));
        row.cells[DusumCol::Tarih] = date.isValid() ? TurkishText::formatDate(date) : q.value(6).toString();
        row.cells[DusumCol::FisNo] = q.value(7).toString();
        // This is the year of the voucher line, which can be earlier than the report's year.
        row.cells[DusumCol::Yil] = date.isValid() ? yearText(date.year()) : QString();
        row.cells[DusumCol::Satir] = q.value(8).toString();
        row.cells[DusumCol::SicilNo] = q.value(9).toString();
        row.cells[DusumCol::KDV] = Amounts::storedText(q.value(11));  // the printed report's VAT follows it
        // Carried along so that save() can tell a receipt line from an issue line with the same
        // voucher number, year, line number and class code.
        row.kind = q.value(10).toString();
        codes.insert(row.cells[DusumCol::HesapKod]);
        out.rows << row;
    }

    // Class names from the master data in one query; the last row of a code wins.
    if (!codes.isEmpty()) {
        // One placeholder and one bound value are added per distinct code, in the same loop, so
        // their counts agree. Lines sharing a code need it only once.
        QStringList marks;
        QVariantList binds;
        for (const QString &c : codes) {
            marks << QStringLiteral("?");
            binds << c;
        }
        // No master data: the names stay empty, the report's lines are shown all the same.
        const QHash<QString, QString> names = Sql::read([&] {
            QHash<QString, QString> read;
            QSqlQuery n = Sql::exec(Database::connection(DbFile::Genel),
                                    QStringLiteral("SELECT HesapKod, MalzAdi FROM URUN_K WHERE HesapKod IN (%1)"
                                                   " ORDER BY rowid")
                                        .arg(marks.join(u',')),
                                    binds);
            while (n.next())
                read.insert(n.value(0).toString(), n.value(1).toString().trimmed());
            return read;
        }).value;
        // A code that the master data does not hold gets an empty name.
        for (WriteOffRow &row : out.rows)
            row.cells[DusumCol::SinifAdi] = names.value(row.cells[DusumCol::HesapKod]);
    }
    return out;
}

// Adds up the signed change of each date, then walks the dates in order: those up to `on` give
// held, the later ones are followed to find the lowest level. With 10 received on 5 January and 3
// issued on 1 March, asking for 1 February gives held 10, lowest 7 and lowestOn 1 March.
WriteOffStore::StoreStock WriteOffStore::storeStock(const QString &ozellik, int fisNo, int year,
                                                    const QDate &on) const
{
    // Lines without a description form one group whether the column is NULL or empty; a plain
    // comparison with a bound value would miss the NULL ones.
    const QString same = ozellik.isEmpty() ? QStringLiteral("(Ozellik IS NULL OR Ozellik = '')")
                                           : QStringLiteral("Ozellik = ?");
    // The report key is bound first because its placeholders stand in the SELECT list, ahead of
    // the description's in the WHERE clause. The description is added only when its condition has
    // a placeholder.
    QVariantList binds = markKey(fisNo, year);
    if (!ozellik.isEmpty())
        binds << ozellik;
    // What each day changes: a line on its own date as it stood before any
    // mark (this report's marks taken back), and another report's write-off
    // on that report's date (a mark without one on the line's own date).
    QMap<QString, double> change;
    // Columns 4 and 5 are conditions that come back as 0 or 1; where FCinss is NULL the result is
    // NULL, which toInt() reads as 0, so the line counts as unmarked.
    QSqlQuery q = Sql::exec(
        m_db,
        QStringLiteral("SELECT Tarih, Miktar, Cikan, ") + RestoredCikan
            + QStringLiteral(", FCinss = 'D', KabulSayi = ? AND substr(KabulTarih,1,4) = ?, KabulTarih"
                             " FROM FIS WHERE ")
            + same,
        binds);
    while (q.next()) {
        const QString date = q.value(0).toString();
        const double cikan = Amounts::stored(q.value(2));
        const double before = Amounts::stored(q.value(3));
        const bool marked = q.value(4).toInt() != 0;
        const bool ours = marked && q.value(5).toInt() != 0;
        // A marked line counts here with its quantity before the mark. A receipt of 10 with 4
        // written off and nothing given out before adds 10 on its own date. If the mark is this
        // report's, nothing more follows; if it is another report's, the 4 are taken off below. An
        // issue line of 3 takes off 3 here and nothing below, since its mark left Cikan at 3 and
        // the difference is 0.
        change[date] += Amounts::stored(q.value(1)) - (marked ? before : cikan);
        if (marked && !ours)  // never before the line's own date
            change[std::max(date, WriteOffMark::leaves(q.value(6).toString(), date))] -= cikan - before;
    }
    // The map is sorted by ISO text, which is also date order, so the days can be compared as
    // text. The first loop includes the changes of `on` itself and leaves the iterator at the
    // first later date, where the second loop goes on.
    const QString day = TurkishText::isoDate(on);
    StoreStock stock;
    auto it = change.cbegin();
    for (; it != change.cend() && it.key() <= day; ++it)
        stock.held += it.value();
    stock.held = Amounts::roundedBelowKurus(stock.held);
    // Starting from the level on the asked day means lowest is never above held, and equals it
    // when no later day goes lower. save() relies on this to tell whether a later day sets the
    // limit.
    stock.lowest = stock.held;
    stock.lowestOn = on;
    double held = stock.held;
    for (; it != change.cend(); ++it) {
        held = Amounts::roundedBelowKurus(held + it.value());
        // The strict comparison keeps the first day of the low: a later day that only reaches the
        // same level does not move lowestOn.
        if (held < stock.lowest) {
            stock.lowest = held;
            stock.lowestOn = TurkishText::fromIsoDate(it.key());
        }
    }
    return stock;
}

double WriteOffStore::storeBalance(const QString &ozellik, int fisNo, int year) const
{
    // After every line, whatever its date.
    return storeStock(ozellik, fisNo, year, QDate(9999, 12, 31)).held;
}

// The number, the date and the number cells are checked before the transaction is opened; the
// checks that need stored lines run inside it, on the same data that is then written. A refusal
// found there leaves the lambda by an exception, with its message already placed in `result`.
WriteOffStore::Result WriteOffStore::save(const WriteOffHeader &header, const QVector<WriteOffRow> &rows,
                                          int year)
{
    if (header.fisNo <= 0)
        return {Status::NoNumber, QStringLiteral("Fiş No Yazınız. ")};
    // Headers and marks are looked up by the year of their stored date, so a report dated outside
    // `year` would be written under a key by which this year's lookups could not find it.
    if (!header.tarih.isValid() || header.tarih.year() != year)
        return {Status::WrongYear,
                QStringLiteral("Tutanak tarihi (%1) %2 yılı içinde değil. Tutanak kaydedilmedi.\n"
                               "Tarihi veya Yıl kutusunu düzeltiniz.")
                    .arg(header.tarih.isValid() ? TurkishText::formatDate(header.tarih) : QStringLiteral("boş"))
                    .arg(year)};

    QVector<QStringList> lines;
    for (const WriteOffRow &row : rows)
        lines.append(row.cells);
    // Every refused cell is collected and named in one message, before a database write begins.
    const QStringList refused = Amounts::refusedCells(
        lines, DusumCol::HesapKod,
        {{DusumCol::Miktar, QStringLiteral("DüşümMiktar")}, {DusumCol::BirimFiyat, QStringLiteral("BirimFiyat")},
         {DusumCol::KDV, QStringLiteral("KDV")}});
    if (!refused.isEmpty())
        return {Status::BadRows, QStringLiteral("Şu hücrelerdeki sayılar kaydedilemez; tutanak kaydedilmedi:\n%1")
                                     .arg(refused.join(u'\n'))};

    // The same text form that markKey() binds, so that marks written below are found again.
    const QString number = QString::number(header.fisNo);
    const QString tarih = TurkishText::isoDate(header.tarih);
    Result result;
    const Sql::Result tx = Sql::transaction(m_db, [&] {
        // The lines this report has marked so far.
        QSet<qlonglong> ours;
        {
            // This set decides three things below: whether a mark on a line is this report's own,
            // which quantity counts as the one before the mark, and which lines must get their
            // values back because no row names them now. The block ends the query before the
            // writes start.
            QSqlQuery q = Sql::exec(m_db, QStringLiteral("SELECT rowid") + MarkedBy, markKey(header.fisNo, year));
            while (q.next())
                ours.insert(q.value(0).toLongLong());
        }

        // Find every row's line before anything is written.
        struct Mark {
            // Holds one accepted row until all rows have passed. `fresh` is true when the report
            // had not marked the line yet; only then may the line's values be copied aside, since
            // a second copy would overwrite them with the report's own.
            qlonglong rowid;
            double quantity;
            bool fresh;
        };
        // A receipt line's row: what it takes from the store of its description.
        struct FromStore {
            int gridRow;
            QString ozellik;
            double quantity;
            double before;  // the line's own outgoing quantity, which the mark replaces
        };
        QVector<Mark> marks;
        QVector<FromStore> fromStore;
        // Refused rows are gathered by reason instead of stopping at the first, so the user sees
        // them all at once. A row goes into one list at most, because each check continues with
        // the next row.
        QList<int> missing, ambiguous, twice, otherReport, badQuantity;
        QStringList notWhole, afterReport, consumed;
        QSet<qlonglong> named;
        for (int i = 0; i < rows.size(); ++i) {
            const WriteOffRow &row = rows.at(i);
            const QString code = cellOf(row, DusumCol::HesapKod);
            if (code.isEmpty())
                continue;
            // Counted from 1 over all rows, including those skipped for having no class code, so
            // the number matches the grid.
            const int gridRow = i + 1;
            bool noOk = false, lineOk = false;
            const int voucherNo = cellOf(row, DusumCol::FisNo).trimmed().toInt(&noOk);
            const int line = cellOf(row, DusumCol::Satir).trimmed().toInt(&lineOk);
            const QDate voucherDate = TurkishText::parseDate(cellOf(row, DusumCol::Tarih).trimmed());
            // The flags are needed because toInt() returns 0 for text that is no number, and 0
            // could pass for a value typed in.
            if (!noOk || !lineOk || !voucherDate.isValid()) {
                missing << gridRow;
                continue;
            }
            // Only the year of the row's date takes part in the search; its day and month are not
            // compared. The dates checked later are those of the stored line.
            QString statement = QStringLiteral("SELECT rowid, FCinss, Miktar, Cikan, ") + RestoredCikan
                                + QStringLiteral(", Ozellik, Tarih FROM FIS"
                                                 " WHERE FisNo = ? AND substr(Tarih,1,4) = ? AND Satir = ?"
                                                 " AND HesapKod = ?");
            QVariantList binds = {voucherNo, yearText(voucherDate.year()), line, code};
            // Narrows the search to the row's kind when there is one. Without it a receipt and an
            // issue line can both match.
            if (!row.kind.trimmed().isEmpty()) {
                statement += QStringLiteral(" AND FCins = ?");
                binds << row.kind.trimmed();
            }
            // Two rows are enough to tell a single match from several.
            QSqlQuery q = Sql::exec(m_db, statement + QStringLiteral(" ORDER BY rowid LIMIT 2"), binds);
            if (!q.next()) {
                missing << gridRow;
                continue;
            }
            // All values are taken before the next q.next(), which moves the query off this row.
            const qlonglong rowid = q.value(0).toLongLong();
            const bool marked = q.value(1).toString().trimmed() == QLatin1String("D");
            const double miktar = Amounts::stored(q.value(2));
            const double cikan = Amounts::stored(q.value(3));
            const double restoredCikan = Amounts::stored(q.value(4));
            const QString ozellik = q.value(5).toString();
            const QString lineDate = q.value(6).toString();
            if (q.next()) {  // a receipt and an issue line alike, and no kind to tell them apart
                ambiguous << gridRow;
                continue;
            }
            // Compared by rowid and not by cell text, because cells written differently, such as
            // "3" and "03", can lead to the same line.
            if (named.contains(rowid)) {
                twice << gridRow;
                continue;
            }
            named.insert(rowid);
            const bool isOurs = ours.contains(rowid);
            if (marked && !isOurs) {
                otherReport << gridRow;
                continue;
            }
            // A consumable given out to a unit was used up when it was given:
            // the issue took it off the records, and a write-off would take it twice.
            if (!(miktar > 0) && AccountCode::isConsumable(code)) {
                consumed << QStringLiteral("%1 (Fiş No %2, Tarih %3, Satır %4, Hesap Kod %5)")
                                .arg(gridRow)
                                .arg(voucherNo)
                                .arg(shownDate(lineDate))
                                .arg(line)
                                .arg(code);
                continue;
            }
            // Nothing is written off before it came in (or went out to its unit).
            if (lineDate > tarih) {
                // Both dates are ISO texts, so the text comparison orders them by day. A line
                // dated on the report's own day is accepted.
                afterReport << QStringLiteral("%1 (%2)").arg(gridRow).arg(shownDate(lineDate));
                continue;
            }
            // What went out of the line before this report marked it.
            const double before = isOurs ? restoredCikan : cikan;
            // A cell that is no amount reads as 0, which both branches below refuse: a receipt
            // needs more than 0, and an issue line needs its issued quantity.
            const double q5 = quantity(cellOf(row, DusumCol::Miktar));
            if (miktar > 0) {
                // A receipt line: a part of it or all, as far as the store holds it.
                if (!(q5 > 0) || q5 > miktar) {
                    // For a receipt of 10 this refuses 0 and 10.5 and accepts 10. Whether the
                    // store still holds that much is checked after the loop.
                    badQuantity << gridRow;
                    continue;
                }
                // Only noted here, since several rows can draw on the same description and the
                // limit applies to their sum.
                fromStore << FromStore{gridRow, ozellik, q5, before};
            } else if (!(before > 0) || std::abs(q5 - before) > 1e-9) {
                // An issue line keeps one quantity: the items it gave out leave the records together.
                notWhole << QStringLiteral("%1 (verilen %2)").arg(gridRow).arg(Amounts::generalForm(before));
                continue;
            }
            // Reached only by rows that passed every check on the line itself; the store check
            // below can still refuse the whole save.
            marks << Mark{rowid, q5, !isOurs};
        }

        // What the store holds of each description on the report's date and
        // keeps on every later day, with this report's marks taken back; the
        // receipt rows of a description share it in grid order.
        QStringList overStore;
        {
            QHash<QString, double> left;
            QHash<QString, QDate> lowOn;  // the later day the store holds least, if so
            for (const FromStore &f : std::as_const(fromStore)) {
                // The stock is computed once per description. The lowest later level is the limit,
                // not the level on the report's date, because a write-off lowers every day after
                // it as well.
                if (!left.contains(f.ozellik)) {
                    const StoreStock stock = storeStock(f.ozellik, header.fisNo, year, header.tarih);
                    left.insert(f.ozellik, stock.lowest);
                    if (stock.lowest < stock.held)
                        lowOn.insert(f.ozellik, stock.lowestOn);
                }
                // The mark replaces the line's Cikan, so what had gone out of it before becomes
                // available again. A line with Miktar 10 and Cikan 2 adds 8 to the stock; marked
                // with 9 it adds 1, so up to 8 + 2 = 10 can be taken. This loop must finish before
                // the next one takes anything, or early rows would miss the share of later ones.
                left[f.ozellik] += f.before;
            }
            for (const FromStore &f : std::as_const(fromStore)) {
                double &l = left[f.ozellik];
                // With 5 left, a row of 3 leaves 2 and a following row of 4 is refused with 2
                // shown as held. The small tolerance lets a quantity equal to the rest pass
                // despite binary fractions.
                if (f.quantity > l + 1e-9) {
                    const QString held = Amounts::generalForm(Amounts::roundedBelowKurus(std::max(0.0, l)));
                    // Present when a day after the report sets the limit; the message then names
                    // that day, since the stock on the report's own date may look sufficient.
                    const auto later = lowOn.constFind(f.ozellik);
                    overStore << (later == lowOn.constEnd()
                                      ? QStringLiteral("%1 (ambarda %2)").arg(f.gridRow).arg(held)
                                      : QStringLiteral("%1 (%2 tarihinde ambarda %3)")
                                            .arg(f.gridRow)
                                            .arg(TurkishText::formatDate(*later), held));
                    // A refused row takes nothing, so a later row is measured against what was
                    // left before it; a negative rest counts as 0.
                    l = std::max(0.0, l);
                } else {
                    l -= f.quantity;
                }
            }
        }

        QStringList problems;
        if (!missing.isEmpty())
            problems << QStringLiteral("Şu satırların fiş satırı bulunamadı (Fiş No, Tarih, Satır, Hesap Kod): %1")
                            .arg(rowList(missing));
        if (!ambiguous.isEmpty())
            problems << QStringLiteral("Şu satırlar birden çok fiş satırına uyuyor; satırı listeden seçiniz: %1")
                            .arg(rowList(ambiguous));
        if (!twice.isEmpty())
            problems << QStringLiteral("Şu satırlar aynı fiş satırını ikinci kez yazıyor: %1").arg(rowList(twice));
        if (!otherReport.isEmpty())
            problems << QStringLiteral("Şu satırlar başka bir tutanakla kayıttan düşülmüş: %1")
                            .arg(rowList(otherReport));
        if (!consumed.isEmpty())
            problems << QStringLiteral("Şu satırlar birimlere verilmiş tüketim malzemesini düşüyor: %1\n"
                                       "Birime verilen tüketim malzemesi verildiği gün tüketilmiş sayılır, "
                                       "kayıttan düşülmez; bu satırları tutanaktan çıkarınız. Ambarda kalan "
                                       "tüketim malzemesi giriş satırından düşülür.")
                            .arg(consumed.join(QStringLiteral(", ")));
        if (!afterReport.isEmpty())
            problems << QStringLiteral("Şu satırların fişi tutanak tarihinden (%1) sonra düzenlenmiş: %2")
                            .arg(TurkishText::formatDate(header.tarih), afterReport.join(QStringLiteral(", ")));
        if (!badQuantity.isEmpty())
            problems << QStringLiteral("Şu satırlarda düşüm miktarı 0'dan büyük ve fiş satırının miktarından "
                                       "fazla olmamalı: %1")
                            .arg(rowList(badQuantity));
        if (!overStore.isEmpty())
            problems << QStringLiteral("Şu satırlarda düşüm miktarı ambarda kalandan fazla: %1\n"
                                       "Birimlere verilmiş malzeme, giriş satırından değil, birimin çıkış "
                                       "satırı seçilerek düşülür.")
                            .arg(overStore.join(QStringLiteral(", ")));
        if (!notWhole.isEmpty())
            problems << QStringLiteral("Şu satırlar bir çıkış satırını düşüyor; çıkış satırı ancak verilen "
                                       "miktarın tamamı ile düşülür: %1")
                            .arg(notWhole.join(QStringLiteral(", ")));
        if (!problems.isEmpty()) {
            // Set before the throw, because the exception only ends the transaction and the row
            // numbers for the user travel in `result`. No write has been made at this point.
            result = {Status::BadRows,
                      problems.join(u'\n') + QStringLiteral("\nTutanak kaydedilmedi.")};
            throw Sql::Error("rows");
        }

        // Header: the first row under the key is updated, stray copies go.
        const WriteOffRow first = rows.isEmpty() ? WriteOffRow{} : rows.first();
        // The order must match the column lists of both the INSERT and the UPDATE below. The
        // descriptive columns come from the first grid row alone and are blank when there are no
        // rows.
        const QVariantList values = {
            header.fisNo,
            tarih,
            header.komisyonBaskaniAdi,
            header.komisyonBaskaniUnvani,
            header.uyeAdi,
            header.uyeUnvani,
            QStringLiteral(""),
            FieldWidths::kept(cellOf(first, DusumCol::SinifAdi), FieldWidths::DUSUM_B::MalzAdi),
            FieldWidths::kept(cellOf(first, DusumCol::Ozellik), FieldWidths::DUSUM_B::Ozellik),
            FieldWidths::kept(cellOf(first, DusumCol::BirimFiyat), FieldWidths::DUSUM_B::BirimFiyat),
            FieldWidths::kept(cellOf(first, DusumCol::Unite), FieldWidths::DUSUM_B::Unite),
        };
        // In rowid order, so the first entry is the header that loadHeader() shows.
        QList<qlonglong> headerRows;
        {
            QSqlQuery q = Sql::exec(m_db, QStringLiteral("SELECT rowid") + HeaderKey + QStringLiteral(" ORDER BY rowid"),
                                    {header.fisNo, yearText(year)});
            while (q.next())
                headerRows << q.value(0).toLongLong();
        }
        QVariantList v = values;
        if (headerRows.isEmpty()) {
            Sql::exec(m_db,
                      QStringLiteral("INSERT INTO DUSUM_B (FisNo, Tarih, KomisyonBaskaniAdi, KomisyonBaskaniUnvani,"
                                     " UyeAdi, UyeUnvani, FCins, MalzAdi, Ozellik, BirimFiyat, Unite)"
                                     " VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                      v);
        } else {
            // One more value for the rowid in the WHERE clause, after the eleven columns.
            v << headerRows.first();
            Sql::exec(m_db,
                      QStringLiteral("UPDATE DUSUM_B SET FisNo = ?, Tarih = ?, KomisyonBaskaniAdi = ?,"
                                     " KomisyonBaskaniUnvani = ?, UyeAdi = ?, UyeUnvani = ?, FCins = ?,"
                                     " MalzAdi = ?, Ozellik = ?, BirimFiyat = ?, Unite = ? WHERE rowid = ?"),
                      v);
            // Starts at 1 to spare the row just updated.
            for (int i = 1; i < headerRows.size(); ++i)
                Sql::exec(m_db, QStringLiteral("DELETE FROM DUSUM_B WHERE rowid = ?"), {headerRows.at(i)});
        }

        // Lines taken out of the report get their values back; the others are marked.
        for (qlonglong rowid : std::as_const(ours))
            if (!named.contains(rowid))
                Sql::exec(m_db, Restore, {rowid});
        // In an UPDATE the right-hand sides see the row as it was, so the copies get the old
        // values although Cikan and KabulTarih change in the same statement. A line with Cikan 2
        // marked with 5 keeps 2 in OncekiCikan; when the report is saved again with 6, only Cikan
        // and the date change, and the 2 is still there to be given back.
        for (const Mark &m : std::as_const(marks)) {
            if (m.fresh)
                Sql::exec(m_db,
                          QStringLiteral("UPDATE FIS SET OncekiCikan = Cikan, OncekiKabulSayi = KabulSayi,"
                                         " OncekiKabulTarih = KabulTarih, FCinss = 'D', Cikan = ?,"
                                         " KabulSayi = ?, KabulTarih = ? WHERE rowid = ?"),
                          {m.quantity, number, tarih, m.rowid});
            else
                Sql::exec(m_db, QStringLiteral("UPDATE FIS SET Cikan = ?, KabulTarih = ? WHERE rowid = ?"),
                          {m.quantity, tarih, m.rowid});
        }
    });
    // Tested before tx, because refused rows also end the transaction; the other order would
    // replace their message with the general failure text.
    if (result.status != Status::Done)
        return result;
    if (!tx)
        return {Status::Failed,
                QStringLiteral("Tutanak kaydedilemedi; kayıtlı bilgiler olduğu gibi duruyor.\n%1").arg(tx.error)};
    return {};
}

// Also frees lines whose marks have no header left, since the marks and the header are looked up
// separately.
WriteOffStore::Result WriteOffStore::remove(int fisNo, int year)
{
    if (fisNo <= 0)
        return {Status::NoNumber, QStringLiteral("Fiş No Yazınız. ")};
    int removed = 0;
    const Sql::Result tx = Sql::transaction(m_db, [&] {
        // The rowids are gathered before any line is restored, because restoring changes FCinss
        // and KabulSayi, the very columns this search tests.
        QList<qlonglong> marked;
        {
            QSqlQuery q = Sql::exec(m_db, QStringLiteral("SELECT rowid") + MarkedBy, markKey(fisNo, year));
            while (q.next())
                marked << q.value(0).toLongLong();
        }
        for (qlonglong rowid : std::as_const(marked))
            Sql::exec(m_db, Restore, {rowid});
        // Adds the restored lines and the deleted header rows, so a report counts as found when
        // either exists. Three marked lines and one header give 4.
        removed = marked.size()
                  + Sql::exec(m_db, QStringLiteral("DELETE") + HeaderKey, {fisNo, yearText(year)}).numRowsAffected();
    });
    if (!tx)
        return {Status::Failed,
                QStringLiteral("Tutanak silinemedi; kayıtlı bilgiler olduğu gibi duruyor.\n%1").arg(tx.error)};
    // The transaction went through but had nothing to change; this is reported apart from a
    // failure.
    if (removed == 0)
        return {Status::NotFound, QStringLiteral("%1 numaralı tutanak %2 yılında bulunamadı; hiçbir şey silinmedi.")
                                      .arg(fisNo)
                                      .arg(year)};
    return {};
}

QStringList WriteOffStore::commissionList(const QString &column, const QString &fcins)
{
    // A column name cannot be bound as a value and is put into the SQL text, so only these four
    // names get through; any other gives an empty list before a query is built.
    static const QStringList allowed = {QStringLiteral("KomisyonBaskaniAdi"), QStringLiteral("KomisyonBaskaniUnvani"),
                                        QStringLiteral("UyeAdi"), QStringLiteral("UyeUnvani")};
    if (!allowed.contains(column))
        return {};
    // The list only offers earlier entries to pick: a file that refuses it leaves it empty.
    return Sql::read([&] {
        QStringList out;
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Envarta),
                                QStringLiteral("SELECT %1 FROM DUSUM_B WHERE FCins = ? ORDER BY rowid").arg(column),
                                {fcins});
        // A value equal to the one right before it is not listed again; a
        // missing value adds nothing, and the row after it adds nothing either.
        QString previous;
        // The values A, A, NULL, B, B, C give A and C: the first B is passed over after the
        // missing value but still becomes `previous`, so the second B counts as a repeat. Only
        // neighbours are compared, so A, B, A lists A twice.
        bool afterMissing = false;
        while (q.next()) {
            if (q.value(0).isNull()) {
                afterMissing = true;
                continue;
            }
            const QString v = q.value(0).toString().trimmed();
            // `previous` starts empty, so blank entries at the head of the table are not listed.
            if (!afterMissing && v != previous)
                out << v;
            afterMissing = false;
            previous = v;
        }
        return out;
    }).value;
}
