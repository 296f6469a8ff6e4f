/*
 * Builds the list statements over URUN_K and reads, saves and deletes its rows in the Genel
 * database. The list functions only assemble SQL text and its binds, leaving it to the caller to
 * run them. Record reads share one column list and one row reader, while saves and deletes each
 * run in a transaction and hand back a Sql::Result. Codes typed by the user are trimmed before
 * use, and as one code may sit on several rows, lookups by code take the lowest rowid.
 */
#include "masterdata/ClassStore.h"

#include "common/Amounts.h"
#include "data/Database.h"
#include "data/OneValue.h"

#include <QSqlQuery>

namespace {

QSqlDatabase genel() { return Database::connection(DbFile::Genel); }

// The order is a contract with readRow, which takes the values by position: a column added or
// moved here has to be moved there too.
const QString Columns = QStringLiteral(
    "rowid, HesapKod, MalzAdi, Birimi, KDV1, Barkod, Stok, EskiKod");

// The query must already stand on a row. A NULL text column comes out as an empty string, so
// callers need not tell the two apart.
MaterialClass readRow(const QSqlQuery &q)
{
    MaterialClass c;
    c.rowId = q.value(0).toLongLong();
    c.code = q.value(1).toString();
    c.name = q.value(2).toString();
    c.unit = q.value(3).toString();
    c.vat = q.value(4).toString();
    c.barcode = q.value(5).toString();
    c.minimumStock = Amounts::stored(q.value(6));
    c.oldCode = q.value(7).toString();
    return c;
}

// The single filter in force and the order, appended to a statement over URUN_K
// (alias u).
void appendFilterAndOrder(ListQuery &q, const ClassFilter &f)
{
    // Trimmed first, so that a box holding only blanks counts as empty and does not take
    // precedence over a filled one.
    const QString code = f.code.trimmed();
    const QString name = f.name.trimmed();
    const QString old = f.oldCode.trimmed();
    // The tests run from the last box to the first: with a name and an old code both filled, only
    // the old code filters. With all three empty no WHERE is added and every class is listed.
    if (!old.isEmpty()) {
        q.sql += QStringLiteral(" WHERE trupper(u.EskiKod) LIKE trupper(?) ESCAPE '\\'");
        q.binds << Sql::likePrefix(old);
    } else if (!name.isEmpty()) {
        q.sql += QStringLiteral(" WHERE trupper(u.MalzAdi) LIKE trupper(?) ESCAPE '\\'");
        q.binds << Sql::likePrefix(name);
    } else if (!code.isEmpty()) {
        // The code is compared as it stands, without the trupper folding used for the name and the
        // old code.
        q.sql += QStringLiteral(" WHERE u.HesapKod LIKE ? ESCAPE '\\'");
        q.binds << Sql::likePrefix(code);
    }
    // Each order ends in rowid, so rows sharing a code keep a fixed sequence from one run to the
    // next. TR and trupper are not built into SQLite, so the connection that runs the statement
    // must have them registered.
    switch (f.order) {
    case ClassFilter::Order::ByCode:
        q.sql += QStringLiteral(" ORDER BY u.HesapKod, u.rowid");
        break;
    case ClassFilter::Order::ByName:
        q.sql += QStringLiteral(" ORDER BY u.MalzAdi COLLATE TR, u.HesapKod, u.rowid");
        break;
    case ClassFilter::Order::ByOldCode:
        q.sql += QStringLiteral(" ORDER BY u.EskiKod, u.HesapKod, u.rowid");
        break;
    }
}

} // namespace

QString ClassStore::orderColumnName(ClassFilter::Order order)
{
    switch (order) {
    case ClassFilter::Order::ByCode: return QStringLiteral("HesapKod");
    case ClassFilter::Order::ByName: return QStringLiteral("MalzAdi");
    case ClassFilter::Order::ByOldCode: return QStringLiteral("EskiKod");
    }
    return {};
}

// The only one of the three lists that carries the rowid, which still identifies a row when its
// code is shared or missing.
ListQuery ClassStore::definitionListQuery(const ClassFilter &filter)
{
    ListQuery q;
    q.sql = QStringLiteral("SELECT u.rowid, u.HesapKod, u.MalzAdi, u.KDV1, u.EskiKod FROM URUN_K u");
    appendFilterAndOrder(q, filter);
    return q;
}

ListQuery ClassStore::detailedListQuery(const ClassFilter &filter)
{
    // The account name of a class is that of its second-detail account, the
    // first nine characters of its code.
    ListQuery q;
    // A subquery with LIMIT 1 instead of a join: an account stored twice does not double the
    // class, and a class without a matching account is still listed, with a NULL account name. For
    // "150 01 01 001" the account looked up is "150 01 01".
    q.sql = QStringLiteral(
        "SELECT u.HesapKod, "
        "(SELECT trim(h.HesapAd) FROM HESAP_K h WHERE h.HesapKod = substr(u.HesapKod,1,9)"
        " ORDER BY h.rowid LIMIT 1), "
        "u.MalzAdi, u.EskiKod FROM URUN_K u");
    appendFilterAndOrder(q, filter);
    return q;
}

ListQuery ClassStore::browseListQuery(const ClassFilter &filter)
{
    ListQuery q;
    q.sql = QStringLiteral("SELECT u.HesapKod, u.MalzAdi, u.EskiKod FROM URUN_K u");
    appendFilterAndOrder(q, filter);
    return q;
}

std::optional<MaterialClass> ClassStore::load(const QString &code)
{
    QSqlQuery q = Sql::exec(genel(),
                            QStringLiteral("SELECT ") + Columns
                                + QStringLiteral(" FROM URUN_K WHERE HesapKod = ? ORDER BY rowid LIMIT 1"),
                            {code.trimmed()});
    if (!q.next())
        return std::nullopt;
    return readRow(q);
}

std::optional<MaterialClass> ClassStore::loadRow(qint64 rowId)
{
    QSqlQuery q = Sql::exec(genel(),
                            QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM URUN_K WHERE rowid = ?"),
                            {rowId});
    if (!q.next())
        return std::nullopt;
    return readRow(q);
}

// Example: row 7 is on screen, stored under code A, and B has been typed. If row 3 holds B, row 3
// is returned; if the box still says A, the second query is not run.
std::optional<MaterialClass> ClassStore::otherHolder(const QString &code, qint64 rowOnScreen)
{
    if (rowOnScreen <= 0)
        return std::nullopt;
    const auto shown = loadRow(rowOnScreen);
    const QString key = code.trimmed();
    // A row that has meanwhile gone from the table also gives none; save then looks for its target
    // by code.
    if (!shown || shown->code.trimmed() == key)
        return std::nullopt;
    QSqlQuery q = Sql::exec(genel(),
                            QStringLiteral("SELECT ") + Columns
                                + QStringLiteral(" FROM URUN_K WHERE HesapKod = ? AND rowid <> ? ORDER BY rowid LIMIT 1"),
                            {key, rowOnScreen});
    if (!q.next())
        return std::nullopt;
    return readRow(q);
}

// Blanks are trimmed before the cut, so leading ones do not use up the column width. The code and
// the old code are trimmed but not cut.
MaterialClass ClassStore::fromInput(const ClassInput &in)
{
    MaterialClass c;
    c.code = in.code.trimmed();
    c.name = in.name.trimmed().left(NameWidth);
    c.unit = in.unit.trimmed().left(UnitWidth);
    c.vat = in.vat.trimmed().left(VatWidth);
    c.barcode = in.barcode.trimmed().left(BarcodeWidth);
    c.minimumStock = Amounts::val(in.minimumStock);
    c.oldCode = in.oldCode.trimmed();
    return c;
}

// Chooses the target row in up to three steps, each tried only when the one before found nothing,
// then updates that row or inserts a new one. The choice and the write share one transaction.
Sql::Result ClassStore::save(const ClassInput &input, qint64 rowOnScreen, qint64 *savedRow)
{
    const MaterialClass c = fromInput(input);
    if (c.code.isEmpty())
        return Sql::Result::failure(QStringLiteral("3. Detay Hesap Kod boş."));
    QSqlDatabase db = genel();
    qint64 written = 0;
    const Sql::Result r = Sql::transaction(db, [&] {
        // Stays invalid until a step finds a row; that is the signal for the next step and, at the
        // end, for the insert.
        QVariant row;
        if (rowOnScreen > 0) {
            QSqlQuery q = Sql::exec(db, QStringLiteral("SELECT trim(coalesce(HesapKod, '')), "
                                                       "trim(coalesce(EskiKod, '')) FROM URUN_K WHERE rowid = ?"),
                                    {rowOnScreen});
            if (q.next()) {
                const QString code = q.value(0).toString();
                // A row loaded under code A and saved as B fails this test, so A's row is left
                // alone and B is looked up instead. A row without a code passes when its old code
                // is unchanged, and so receives its first code here.
                if (code == c.code || (code.isEmpty() && q.value(1).toString() == c.oldCode))
                    row = rowOnScreen;
            }
        }
        if (!row.isValid())
            row = Sql::scalar(db, QStringLiteral("SELECT rowid FROM URUN_K WHERE HesapKod = ? ORDER BY rowid LIMIT 1"),
                              {c.code});
        // The old code must be filled: an empty one would match rows that have neither code, and
        // the first of them would be overwritten.
        if (!row.isValid() && !c.oldCode.isEmpty())
            row = Sql::scalar(db,
                              QStringLiteral("SELECT rowid FROM URUN_K WHERE trim(coalesce(HesapKod, '')) = '' "
                                             "AND EskiKod = ? ORDER BY rowid LIMIT 1"),
                              {c.oldCode});
        // The order matches the column lists of both statements below; the UPDATE appends the
        // rowid as its eighth bind.
        const QVariantList values{c.code, c.name, c.unit, c.vat, c.barcode, c.minimumStock, c.oldCode};
        if (row.isValid()) {
            Sql::exec(db,
                      QStringLiteral("UPDATE URUN_K SET HesapKod = ?, MalzAdi = ?, Birimi = ?, KDV1 = ?, "
                                     "Barkod = ?, Stok = ?, EskiKod = ? WHERE rowid = ?"),
                      values + QVariantList{row});
            written = row.toLongLong();
        } else {
            QSqlQuery q = Sql::exec(db,
                                    QStringLiteral("INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi, KDV1, Barkod, "
                                                   "Stok, EskiKod) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                    values);
            written = q.lastInsertId().toLongLong();
        }
    });
    // The caller's variable is set only after the transaction succeeded, so a failed save leaves
    // it as it was.
    if (savedRow && r.ok)
        *savedRow = written;
    return r;
}

Sql::Result ClassStore::remove(const QString &code, int *removed)
{
    QSqlDatabase db = genel();
    int count = 0;
    const Sql::Result r = Sql::transaction(db, [&] {
        count = Sql::exec(db, QStringLiteral("DELETE FROM URUN_K WHERE HesapKod = ?"), {code.trimmed()})
                    .numRowsAffected();
    });
    // A failed transaction reports 0, even if the DELETE had already counted rows before the
    // failure.
    if (removed)
        *removed = r.ok ? count : 0;
    return r;
}

// NULL and the empty string count as equal in all three columns. Both the name and the old code
// have to match, so a row with the same name but another old code stays.
Sql::Result ClassStore::removeUncoded(const QString &name, const QString &oldCode, int *removed)
{
    QSqlDatabase db = genel();
    int count = 0;
    const Sql::Result r = Sql::transaction(db, [&] {
        count = Sql::exec(db,
                          QStringLiteral("DELETE FROM URUN_K WHERE coalesce(HesapKod,'') = '' "
                                         "AND coalesce(MalzAdi,'') = ? AND coalesce(EskiKod,'') = ?"),
                          {name.trimmed(), oldCode.trimmed()})
                    .numRowsAffected();
    });
    if (removed)
        *removed = r.ok ? count : 0;
    return r;
}

// For "150 01 01" (9 characters) a code counts when its first 10 characters are "150 01 01 ", its
// length is 13 and the part from position 11 is three digits. With that fixed width the highest
// text is also the highest number. An empty account returns a default result without a query.
AccountCode::NextClassCode ClassStore::nextClassCode(const QString &secondDetail)
{
    const QString p = secondDetail.trimmed();
    if (p.isEmpty())
        return {};
    // Only codes of the full form "<account> NNN" count, so a stray code under
    // the account can never make the proposal land on a stored class.
    const QString highest = OneValue::enBuyukMetin(
        DbFile::Genel, QStringLiteral("URUN_K"), QStringLiteral("HesapKod"),
        QStringLiteral(" WHERE substr(HesapKod,1,?) = ? AND length(HesapKod) = ?"
                       " AND substr(HesapKod,?) GLOB '[0-9][0-9][0-9]'"),
        {int(p.size() + 1), QString(p + QLatin1Char(' ')), int(p.size() + 4), int(p.size() + 2)});
    return AccountCode::nextClassCode(p, highest);
}
