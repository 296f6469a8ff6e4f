#pragma once

#include "data/Sql.h"

#include <QString>
#include <optional>

// A record of a code and its name: a unit, a chart account.
struct CodeName {
    QString code;
    QString name;
};

// A table of codes and names in GENEL.db (the units, the chart of accounts;
// the folder that owns the table names it): one row per code, found, saved
// and removed by the trimmed code, a name cut to its width. Lookups throw
// Sql::Error on a failed statement; writes say what went wrong in their
// Sql::Result.
class CodeNameStore {
public:
    struct Table {
        QString table;
        QString codeColumn;
        QString nameColumn;
        int codeWidth = 0;      // 0: no limit
        int nameWidth = 0;
        bool trimName = true;   // the name is stored trimmed
        QString codeName;       // "Ünite kodu": how the refusals name the key
    };

    explicit CodeNameStore(Table table);

    const Table &table() const { return m_table; }

    std::optional<CodeName> load(const QString &code) const;
    bool exists(const QString &code) const;
    // Updates the name of a stored code or adds the record; an empty code,
    // or one wider than the key, is refused.
    Sql::Result save(const QString &code, const QString &name) const;
    // Removes the record; ok with removed = false when no record has the code.
    Sql::Result remove(const QString &code, bool *removed = nullptr) const;
    // One more than the greatest number the stored codes begin with ("15A"
    // counts 15, "A7" 0); empty when that number is wider than the key.
    QString nextCode() const;

private:
    Table m_table;
};
