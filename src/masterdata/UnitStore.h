#pragma once

#include "data/FieldWidths.h"
#include "data/Sql.h"
#include "data/ListQuery.h"

#include <QString>
#include <optional>

// Units and departments that receive goods (table Unite_K of GENEL.db).
// Codes are kept trimmed; a code is at most 15 and a name 40 characters.
struct Unit {
    QString code;
    QString name;
};

class UnitStore {
public:
    static constexpr int CodeWidth = FieldWidths::Unite_K::UniteKod;
    static constexpr int NameWidth = FieldWidths::Unite_K::UniteAd;

    enum class Order { ByCode, ByName };

    // Codes and names listed from the lower bounds on (compared as text,
    // names in Turkish order), rows with an empty code left out.
    static ListQuery listQuery(const QString &codeFrom, const QString &nameFrom, Order order);

    // One more than the greatest number the stored codes begin with ("15A"
    // counts 15, "A7" 0); empty when that number is wider than the key.
    static QString nextCode();

    static std::optional<Unit> load(const QString &code);
    static bool exists(const QString &code);
    // Updates the name of a stored code or adds the unit; an empty code is refused.
    static Sql::Result save(const QString &code, const QString &name);
    // Removes the unit; ok with removed = false when no unit has the code.
    static Sql::Result remove(const QString &code, bool *removed = nullptr);
};
