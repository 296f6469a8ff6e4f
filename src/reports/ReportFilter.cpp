/*
 * Turns the choices made in a report window into restrictions, and these into SQL conditions with
 * bound values. The chooser rules set one restriction and lift those that exclude it;
 * atBuildStart() then brings in the box texts, and codeConditions() and lineConditions() produce
 * the fragments for the query. The order of the appended values must match the order of the
 * question marks. The two namespaces supply the variant conditions and the statements that fill
 * the choosers.
 */
#include "reports/ReportFilter.h"

ReportFilter ReportFilter::equal(const QString &column, const QString &value)
{
    return {Kind::Equal, column, value, {}};
}

ReportFilter ReportFilter::range(const QString &column, const QString &from, const QString &to)
{
    return {Kind::Range, column, from, to};
}

ReportFilter ReportFilter::after(const QString &column, const QString &code)
{
    return {Kind::After, column, code, {}};
}

// The column name goes into the text as it stands; only values are bound. Each form must hold as
// many question marks as values() returns entries.
QString ReportFilter::sql() const
{
    switch (kind) {
    case Kind::Unset:
        return {};
    case Kind::Equal:
        return column + QStringLiteral(" = ?");
    case Kind::Range:
        // An empty bound leaves that side open; two empty bounds admit every code.
        if (value.isEmpty() && value2.isEmpty())
            return column + QStringLiteral(" IS NOT NULL");
        if (value.isEmpty())
            return column + QStringLiteral(" <= ?");
        if (value2.isEmpty())
            return column + QStringLiteral(" >= ?");
        // Text order puts a longer code after its own prefix: with the upper bound "150 05", the
        // code "150 05 01" is outside the range.
        return column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?");
    case Kind::After:
        return column + QStringLiteral(" > ?");
    }
    return {};
}

QVariantList ReportFilter::values() const
{
    switch (kind) {
    case Kind::Unset:
        return {};
    // The same tests for empty bounds as in sql(): a range with only an upper bound yields one
    // value, and one with no bounds yields none, matching IS NOT NULL.
    case Kind::Range: {
        QVariantList v;
        if (!value.isEmpty())
            v << value;
        if (!value2.isEmpty())
            v << value2;
        return v;
    }
    case Kind::Equal:
    case Kind::After:
        return {value};
    }
    return {};
}

QString ReportFilter::text() const
{
    switch (kind) {
    case Kind::Unset:
        return {};
    case Kind::Equal:
        return column + QStringLiteral(" : ") + value;
    case Kind::Range:
        return column + QStringLiteral(" : ") + value + QStringLiteral(" .. ") + value2;
    case Kind::After:
        return column + QStringLiteral(" > ") + value;
    }
    return {};
}

namespace GoodsKind {

bool isValid(const QString &variant)
{
    return variant == u"T" || variant == u"D";
}

// A null code meets neither variant's condition, because comparing null gives no true result. The
// "0" for other variants keeps the statement valid while it selects nothing.
QString condition(const QString &variant, const QString &column)
{
    if (variant == u"T")
        return QStringLiteral("substr(%1, 1, 3) = '150'").arg(column);
    if (variant == u"D")
        return QStringLiteral("substr(%1, 1, 3) <> '150'").arg(column);
    return QStringLiteral("0");
}

} // namespace GoodsKind

// Only these exact texts count as no choice; "00" or two spaces pass through as values.
QString ReportFilters::choiceText(const QString &text)
{
    return text == u" " || text == u"0" ? QString() : text;
}

// A description excludes code, unit and person, so these are lifted even when the choice turns out
// empty and no build starts.
bool ReportFilters::descriptionChosen(const QString &text)
{
    clearCode();
    unit.clear();
    person.clear();
    const QString value = choiceText(text);
    if (value.isEmpty()) {
        description.clear();
        return false;
    }
    description = ReportFilter::equal(QStringLiteral("Ozellik"), value);
    return true;
}

bool ReportFilters::personChosen(const QString &text)
{
    description.clear();
    clearCode();
    unit.clear();
    person.clear();
    const QString value = choiceText(text);
    if (value.isEmpty())
        return false;
    person = ReportFilter::equal(QStringLiteral("KimeVerildigi"), value);
    return true;
}

// Only lifts the other restrictions; the range itself is taken from the boxes later, in
// atBuildStart().
bool ReportFilters::endCodeChosen(const QString &startBox, const QString &endBox)
{
    description.clear();
    unit.clear();
    person.clear();
    return !startBox.isEmpty() || !endBox.isEmpty();
}

// With real text the unit restriction stays as it was, because the text is a name and the
// restriction needs the code that unitChosen() receives.
QString ReportFilters::unitBoxChanged(const QString &text)
{
    clearCode();
    description.clear();
    person.clear();
    if (choiceText(text).isEmpty()) {
        unit.clear();
        return QString();
    }
    return text;
}

// The box rule runs first, so the other restrictions are lifted even when this returns false.
bool ReportFilters::unitChosen(const QString &text, const QString &unitCode)
{
    if (unitBoxChanged(text).isEmpty() || unitCode.isEmpty())
        return false;
    unit = ReportFilter::equal(QStringLiteral("Unite"), unitCode);
    return true;
}

// Box text alone never sets a description; it can only lift one. With both range boxes empty the
// code restriction stays unchanged. A start box "150 " with an empty end box becomes HesapKod >=
// "150".
void ReportFilters::atBuildStart(const QString &descriptionBox, const QString &startBox,
                                    const QString &endBox)
{
    if (descriptionBox.isEmpty())
        description.clear();
    if (!startBox.isEmpty() || !endBox.isEmpty())
        code = ReportFilter::range(QStringLiteral("HesapKod"), startBox.trimmed(), endBox.trimmed());
}

void ReportFilters::continueAfter(const QString &lastCode)
{
    continuation = ReportFilter::after(QStringLiteral("HesapKod"), lastCode.trimmed());
}

// Each fragment begins with AND, so the query needs a condition before it. A range 150 to 150 99
// continued after 150 05 gives three conditions (>=, <=, >) and appends 150, 150 99, 150 05 in
// that order.
QString ReportFilters::codeConditions(QVariantList &values) const
{
    QString out;
    for (const ReportFilter *k : {&code, &continuation}) {
        if (k->isEmpty())
            continue;
        out += QStringLiteral(" AND ") + k->sql();
        values += k->values();
    }
    return out;
}

// The caller must place this text and codeConditions() in the query in the same order as it calls
// them, since both append to one value list. The store restriction takes no part.
QString ReportFilters::lineConditions(QVariantList &values) const
{
    QString out;
    for (const ReportFilter *k : {&unit, &person, &description}) {
        if (k->isEmpty())
            continue;
        out += QStringLiteral(" AND ") + k->sql();
        values += k->values();
    }
    return out;
}

QString ReportFilters::text() const
{
    QStringList parts;
    for (const ReportFilter *k : {&code, &continuation, &unit, &person, &description})
        if (!k->isEmpty())
            parts << k->text();
    return parts.join(QStringLiteral("  "));
}

namespace ChooserStatements {

namespace {
// The connection must know the collation TR. Trimming before DISTINCT merges values that differ
// only in outer spaces.
QString distinctOf(const QString &column, const QString &variant)
{
    // One row per trimmed value, in Turkish order; empty values are never offered.
    return QStringLiteral("SELECT DISTINCT trim(%1) AS v FROM FIS WHERE %2 AND trim(%1) <> ''"
                          " ORDER BY v COLLATE TR")
        .arg(column, GoodsKind::condition(variant));
}
} // namespace

QString descriptions(const QString &variant)
{
    return distinctOf(QStringLiteral("Ozellik"), variant);
}

QString persons(const QString &variant)
{
    return distinctOf(QStringLiteral("KimeVerildigi"), variant);
}

QString endCodes(const QString &variant)
{
    return QStringLiteral("SELECT HesapKod, MalzAdi FROM URUN_K WHERE %1 ORDER BY HesapKod")
        .arg(GoodsKind::condition(variant));
}

QString endCodes()
{
    return QStringLiteral("SELECT HesapKod, MalzAdi FROM URUN_K WHERE HesapKod IS NOT NULL ORDER BY HesapKod");
}

// Units of the same name follow each other by rowid, so the first of them is the one unitCode()
// finds.
QString units()
{
    return QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K ORDER BY UniteAd COLLATE TR, rowid");
}

QString unitCode()
{
    return QStringLiteral("SELECT UniteKod FROM Unite_K WHERE UniteAd = ? ORDER BY rowid LIMIT 1");
}

// Any variant other than "T" gets the second code, including an invalid one.
QString proposedStartCode(const QString &variant)
{
    return variant == u"T" ? QStringLiteral("150") : QStringLiteral("253");
}

} // namespace ChooserStatements
