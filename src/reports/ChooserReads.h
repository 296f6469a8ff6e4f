#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>

// What the report choosers offer and look up, read from the stored data
// without a window. A read that fails says so; it is never taken for "nothing
// found".
namespace ChooserReads {

// Column col of the statement's rows, trimmed; ok false when they could not be read.
QStringList values(DbFile file, const QString &statement, int col, bool *ok);
// "code name" of each row of a statement of class codes and names (HesapKod,
// MalzAdi), in its order, a code offered once.
QStringList codes(const QString &statement, bool *ok);

// The code of the first unit of a name.
struct UnitCode {
    bool ok = true;
    QString code;   // empty when no unit has the name
    QString message; // Turkish, for the user, when the read failed
};
UnitCode unitCode(const QString &name);

} // namespace ChooserReads
