#pragma once

#include "data/Database.h"
#include "data/Sql.h"

#include <QString>
#include <QStringList>

// What the report choosers offer and look up, read from the stored data
// without a window. A read that fails says so; it is never taken for "nothing
// found".
namespace ChooserReads {

// The items a chooser offers, in order, or why they could not be read.
using Choices = Sql::Value<QStringList>;

// Column col of the statement's rows, trimmed.
Choices values(DbFile file, const QString &statement, int col);
// "code name" of each row of a statement of class codes and names (HesapKod,
// MalzAdi), in its order, a code offered once.
Choices codes(const QString &statement);

// The code of the first unit of a name: empty when no unit has the name. A
// read that fails says so to the user as it is ("Ünite kodu okunamadı; ...").
Sql::Value<QString> unitCode(const QString &name);

} // namespace ChooserReads
