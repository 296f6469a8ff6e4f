#pragma once

#include "data/Sql.h"

#include <QString>

// The one folder that holds the data files. KORMELIS_DATA_DIR overrides the
// per-user application data folder; tests point it at a temporary folder.
namespace DataFolder {

QString path();
// Full path of a file in the data folder ("GENEL.db" -> "/.../GENEL.db").
QString filePath(const QString &fileName);
// Creates the folder when missing; a failure with the reason when it cannot be made.
Sql::Result ensureExists();

} // namespace DataFolder
