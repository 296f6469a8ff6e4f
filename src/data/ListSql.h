#pragma once

#include "common/TurkishText.h"
#include "data/Sql.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The query of a list window and the condition pieces its members share.
namespace ListSql {

// The statement with "?" placeholders and the values bound to them, in order.
// Table and column names in the statement come from the code; everything the
// user typed or chose is in values.
struct Query {
    QString statement;
    QVariantList values;
};

// Column names passed to these functions are code constants.

// Upper bound of every text that starts with a given text (binary order).
inline QString afterPrefix(const QString &upperPrefix)
{
    static const char32_t last[] = {0x10FFFF};
    return upperPrefix + QString::fromUcs4(last, 1);
}

// "column starts with typed", the Turkish way ("şeker" finds "ŞEKER"); a typed
// quote, "%" or "_" matches itself. The range on trupper(column) lets an index
// on that expression find the rows; the LIKE states the rule itself.
inline QString startsWith(const QString &column, const QString &typed, QVariantList &values)
{
    const QString upper = TurkishText::toUpper(typed);
    values << upper << afterPrefix(upper) << Sql::likePrefix(upper);
    return QStringLiteral("trupper(%1) >= ? AND trupper(%1) < ? AND trupper(%1) LIKE ? ESCAPE '\\'")
        .arg(column);
}

// The same condition checked on each row alone, for a table without an index on
// the column's upper case: one upper-casing per row instead of three.
inline QString startsWithChecked(const QString &column, const QString &typed, QVariantList &values)
{
    values << Sql::likePrefix(TurkishText::toUpper(typed));
    return QStringLiteral("trupper(%1) LIKE ? ESCAPE '\\'").arg(column);
}

// The same condition for a column whose list is sorted by it in the Turkish
// order: the range is taken in that order (COLLATE TR, where equal upper case
// compares equal), so the column's Turkish index both finds the rows and gives
// them in order, with no sort of all the matches.
inline QString startsWithInOrder(const QString &column, const QString &typed, QVariantList &values)
{
    const QString upper = TurkishText::toUpper(typed);
    values << upper << afterPrefix(upper) << Sql::likePrefix(upper);
    return QStringLiteral("%1 COLLATE TR >= ? AND %1 COLLATE TR < ? "
                          "AND trupper(%1) LIKE ? ESCAPE '\\'")
        .arg(column);
}

// Lines in description order: the Turkish order of the description, and for
// equal descriptions the further columns of the description index (class code,
// mark, quantities), so that the index gives the whole order and a list sorted
// by description starts at once however many lines the file holds.
inline QStringList descriptionOrder()
{
    return {QStringLiteral("Ozellik COLLATE TR"), QStringLiteral("HesapKod"), QStringLiteral("FCinss"),
            QStringLiteral("Miktar"), QStringLiteral("Cikan")};
}

// Lines in class-code order: the code, then the description order within it
// (the index of a class's lines in description order gives it whole).
inline QStringList classCodeOrder()
{
    return {QStringLiteral("HesapKod"), QStringLiteral("Ozellik COLLATE TR"), QStringLiteral("FCinss"),
            QStringLiteral("Miktar"), QStringLiteral("Cikan")};
}

// Lines in unit order: the unit, then voucher order and the further columns
// of the index of a unit's lines, which gives the whole order.
inline QStringList unitOrder()
{
    return {QStringLiteral("Unite"),  QStringLiteral("FisNo"),   QStringLiteral("Tarih"),
            QStringLiteral("Satir"),  QStringLiteral("HesapKod"), QStringLiteral("FCinss"),
            QStringLiteral("Miktar"), QStringLiteral("Cikan"),    QStringLiteral("Ozellik"),
            QStringLiteral("KimeVerildigi"), QStringLiteral("SicilNo")};
}

// The numeric value of a quantity or price column: a number as it is, or a
// text of an older file with a decimal comma ("2,5"); no value counts 0. A
// number is taken straight, not written out and read back (which gives the
// same value for the 15 digits the program keeps, at several times the cost
// on every line a list checks).
inline QString num(const QString &column)
{
    return QStringLiteral("CASE typeof(%1) WHEN 'real' THEN %1 WHEN 'integer' THEN CAST(%1 AS REAL)"
                          " ELSE COALESCE(CAST(REPLACE(REPLACE(%1, ',', '.'), ' ', '') AS REAL), 0) END")
        .arg(column);
}

// Date bounds as stored (ISO text), both inclusive. A list sorted by another
// column passes byIndex false: its first screen comes fastest from the index of
// its sort column, and the date range (mostly wide) is then checked row by row.
inline QString dateRange(const QString &column, const QDate &from, const QDate &to,
                         QVariantList &values, bool byIndex = true)
{
    values << TurkishText::isoDate(from) << TurkishText::isoDate(to);
    return QString::fromLatin1(byIndex ? "%1 >= ? AND %1 <= ?" : "+%1 >= ? AND +%1 <= ?").arg(column);
}

// A statement that counts the rows a list statement gives. Its final ORDER BY
// (outside brackets and quotes) is left out: the order changes no count, and
// sorting every row is most of the cost of reading a long list in order. An
// ORDER BY that a LIMIT or OFFSET follows picks the rows, and stays.
inline QString countOf(const QString &statement)
{
    int depth = 0;
    bool quoted = false;
    qsizetype order = -1;
    bool limited = false;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement.at(i);
        if (c == u'\'')
            quoted = !quoted;
        if (quoted)
            continue;
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (depth != 0 || (i > 0 && !statement.at(i - 1).isSpace()))
            continue;
        const QStringView rest = QStringView(statement).mid(i);
        if (rest.startsWith(u"ORDER BY", Qt::CaseInsensitive)) {
            order = i;
            limited = false;
        } else if (order >= 0 && (rest.startsWith(u"LIMIT", Qt::CaseInsensitive)
                                  || rest.startsWith(u"OFFSET", Qt::CaseInsensitive))) {
            limited = true;
        }
    }
    const QString counted = order >= 0 && !limited ? statement.left(order) : statement;
    return QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(counted);
}

} // namespace ListSql
