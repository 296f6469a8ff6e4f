/*
 * Builds the browse query for the unit list itself and passes next code, load, exists, save and
 * remove to the shared units table of CodeNameTables, so the rules for those are kept there.
 */
#include "masterdata/UnitStore.h"

#include "masterdata/CodeNameTables.h"

ListQuery UnitStore::listQuery(const QString &codeFrom, const QString &nameFrom, Order order)
{
    ListQuery q;
    q.sql = QStringLiteral("SELECT UniteKod, UniteAd FROM Unite_K WHERE UniteKod <> ''");
    // A blank bound adds no condition. Each ? goes in together with its bind because they pair by
    // position. Codes compare as text: from "120" on, "13" is listed and "1150" is not.
    if (!codeFrom.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND UniteKod >= ?");
        q.binds << codeFrom;
    }
    if (!nameFrom.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND UniteAd >= ? COLLATE TR");
        q.binds << nameFrom;
    }
    // The code settles the order of units with equal names.
    q.sql += order == Order::ByName ? QStringLiteral(" ORDER BY UniteAd COLLATE TR, UniteKod")
                                    : QStringLiteral(" ORDER BY UniteKod");
    return q;
}

QString UnitStore::nextCode()
{
    return CodeNameTables::units().nextCode();
}

std::optional<Unit> UnitStore::load(const QString &code)
{
    const auto found = CodeNameTables::units().load(code);
    if (!found)
        return std::nullopt;
    return Unit{found->code, found->name};
}

bool UnitStore::exists(const QString &code)
{
    return CodeNameTables::units().exists(code);
}

Sql::Result UnitStore::save(const QString &code, const QString &name)
{
    return CodeNameTables::units().save(code, name);
}

Sql::Result UnitStore::remove(const QString &code, bool *removed)
{
    return CodeNameTables::units().remove(code, removed);
}
