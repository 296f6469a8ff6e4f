#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>

// What the report choosers offer and look up, read from the stored data
// without a window. A read that fails says so; it is never taken for "nothing
// found".
namespace SeciciVerisi {

// Column col of the statement's rows, trimmed; ok false when they could not be read.
QStringList degerler(DbFile file, const QString &statement, int col, bool *ok);
// "code name" of each row of a statement of class codes and names (HesapKod,
// MalzAdi), in its order, a code offered once.
QStringList kodlar(const QString &statement, bool *ok);

// The code of the first unit of a name.
struct UniteKodu {
    bool ok = true;
    QString kod;    // empty when no unit has the name
    QString mesaj;  // Turkish, for the user, when the read failed
};
UniteKodu uniteKodu(const QString &ad);

} // namespace SeciciVerisi
