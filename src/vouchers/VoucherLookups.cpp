#include "vouchers/VoucherLookups.h"

#include "data/Database.h"
#include "data/FieldWidths.h"
#include "data/Sql.h"
#include "vouchers/TransactionKinds.h"

#include <QSqlQuery>
#include <functional>

namespace VoucherLookups {

namespace {

// The text without its trailing blanks.
QString rtrimmed(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// Runs a list query and turns each row into a ListRow. A file that cannot be
// opened or a failing query gives an empty list: the box keeps its text.
QStringList listFrom(DbFile file, const QString &statement, const QVariantList &values,
                     const std::function<ListRow(const QSqlQuery &)> &toRow)
{
    const auto rows = Sql::read([&] {
        QVector<ListRow> read;
        QSqlQuery q = Sql::exec(Database::connection(file), statement, values);
        while (q.next())
            read.append(toRow(q));
        return read;
    });
    if (!rows)
        return {};
    return applyListRule(*rows);
}

// A stored text, trimmed; a missing value stays missing (null).
QVariant trimmedValue(const QVariant &v)
{
    return v.isNull() ? QVariant() : QVariant(v.toString().trimmed());
}

// The first row of a lookup, or no row when there is none or the query fails:
// a lookup that cannot be made finds nothing, and the cell keeps what was typed.
bool firstRow(DbFile file, const QString &statement, const QVariantList &values, QSqlQuery &q)
{
    return Sql::read([&] {
        q = Sql::exec(Database::connection(file), statement, values);
        return q.next();
    }).value;
}

} // namespace

QStringList applyListRule(const QVector<ListRow> &rows)
{
    QStringList items;
    QString previous;  // the first row is compared with the empty text
    for (const ListRow &row : rows) {
        const QVariant carried = row.carried.isValid() ? row.carried : row.compared;
        if (row.compared.isNull()) {
            previous.clear();  // a missing value counts as the empty text for the next row
            continue;
        }
        const QString value = row.compared.toString();
        if (value != previous)
            items.append(row.item);
        previous = carried.isNull() ? QString() : carried.toString();
    }
    return items;
}

QStringList classCodeList()
{
    return listFrom(DbFile::Genel,
                    QStringLiteral("SELECT HesapKod, MalzAdi FROM URUN_K "
                                   "ORDER BY MalzAdi COLLATE TR, rowid"),
                    {}, [](const QSqlQuery &q) {
                        const QVariant code = q.value(0);
                        return ListRow{trimmedValue(code),
                                       code.toString() + QLatin1Char(' ') + q.value(1).toString().trimmed(),
                                       {}};
                    });
}

QStringList classNameList()
{
    return listFrom(DbFile::Genel,
                    QStringLiteral("SELECT MalzAdi FROM URUN_K ORDER BY MalzAdi COLLATE TR, rowid"), {},
                    [](const QSqlQuery &q) {
                        const QVariant name = trimmedValue(q.value(0));
                        return ListRow{name, name.toString(), {}};
                    });
}

QStringList unitList()
{
    return listFrom(DbFile::Genel,
                    QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K "
                                   "ORDER BY UniteAd COLLATE TR, rowid"),
                    {}, [](const QSqlQuery &q) {
                        const QVariant name = q.value(1);
                        if (name.isNull())
                            return ListRow{};
                        const QString stored = name.toString();
                        return ListRow{stored.trimmed(), rtrimmed(stored), rtrimmed(stored)};
                    });
}

QString headerListStatement(HeaderField field)
{
    // Each value of the kind is read once from the index on kind and value, one
    // step past the previous one: the list costs what it shows, not the number
    // of vouchers. Column names come from this fixed choice only.
    const QString column = field == HeaderField::TeslimAlan ? QStringLiteral("TeslimAlan")
                                                            : QStringLiteral("NeredenGeldigi");
    return QStringLiteral("WITH RECURSIVE d(v) AS ("
                          " SELECT min(%1) FROM FIS_B WHERE FCins = ?"
                          " UNION ALL SELECT (SELECT min(%1) FROM FIS_B WHERE FCins = ? AND %1 > d.v) FROM d"
                          " WHERE d.v IS NOT NULL) "
                          "SELECT v FROM d WHERE v IS NOT NULL ORDER BY v COLLATE TR")
        .arg(column);
}

QStringList headerList(HeaderField field, const QString &kind)
{
    const QString statement = headerListStatement(field);
    return listFrom(DbFile::Envarta, statement, {kind, kind}, [](const QSqlQuery &q) {
        const QVariant value = trimmedValue(q.value(0));
        return ListRow{value, value.toString(), {}};
    });
}

const QStringList &kindLabels()
{
    static const QStringList labels = TransactionKinds::labels();
    return labels;
}

LineWrite chooseCode(const QString &itemText)
{
    LineWrite w;
    QSqlQuery q;
    if (!firstRow(DbFile::Genel,
                  QStringLiteral("SELECT HesapKod, MalzAdi, KDV1, Birimi FROM URUN_K "
                                 "WHERE HesapKod = ? ORDER BY HesapKod"),
                  {itemText.left(13)}, q))
        return w;  // no such class: the cell and the focus stay
    w.found = true;
    w.cells.insert(KodSutun, q.value(0).toString().trimmed());
    w.cells.insert(AdSutun, q.value(1).toString().trimmed());
    w.cells.insert(KdvSutun, q.value(2).toString().trimmed());
    // The class's unit as the line will keep it (the class takes a longer one).
    w.cells.insert(BirimSutun, FieldWidths::kept(q.value(3).toString(), FieldWidths::FIS::Birimi));
    w.nextColumn = OzellikSutun;
    w.gridFocus = true;
    return w;
}

LineWrite typedCode(const QString &editorText)
{
    LineWrite w;
    if (editorText.isEmpty())
        return w;
    QSqlQuery q;
    // The typed text is looked up as it is: neither trimmed nor upper-cased.
    if (!firstRow(DbFile::Genel,
                  QStringLiteral("SELECT MalzAdi, HesapKod FROM URUN_K WHERE HesapKod = ? ORDER BY rowid"),
                  {editorText}, q))
        return w;
    w.found = true;
    w.cells.insert(AdSutun, q.value(0).toString());
    w.cells.insert(KodSutun, editorText);
    return w;
}

LineWrite chooseName(const QString &name)
{
    LineWrite w;
    w.cells.insert(AdSutun, name);
    QSqlQuery q;
    // The list shows names trimmed; the stored name may carry blanks around it.
    if (!firstRow(DbFile::Genel,
                  QStringLiteral("SELECT HesapKod, MalzAdi, KDV1 FROM URUN_K "
                                 "WHERE trim(MalzAdi) = ? ORDER BY rowid"),
                  {name}, q))
        return w;
    w.found = true;
    if (!q.value(0).isNull())
        w.cells.insert(KodSutun, q.value(0).toString().trimmed());
    if (!q.value(2).isNull())
        w.cells.insert(KdvSutun, q.value(2).toString().trimmed());
    return w;
}

UnitChoice chooseUnit(const QString &unitName)
{
    UnitChoice c;
    c.editorText = unitName;
    QString code;
    QSqlQuery q;
    // The list shows names without trailing blanks.
    if (firstRow(DbFile::Genel,
                 QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K "
                                "WHERE rtrim(UniteAd) = ? ORDER BY rowid"),
                 {unitName}, q)) {
        c.write.found = true;
        code = FieldWidths::kept(q.value(0).toString(), FieldWidths::FIS::Unite);
        c.editorText = q.value(1).toString();
    }
    c.unitName = c.editorText;
    c.write.cells.insert(UniteSutun, code);
    return c;
}

LineWrite chooseKind(int index)
{
    LineWrite w;
    if (index < 0 || index >= kindLabels().size())
        return w;
    w.found = true;
    w.cells.insert(IslemSutun, QString::number(index + 1));
    return w;
}

} // namespace VoucherLookups
