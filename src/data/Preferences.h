#pragma once

#include "data/Sql.h"

#include <QString>

// Choices the program remembers for the user between openings of a window
// (the folder of the old program's files, the last backup folder). They live
// in GENEL.db beside the institution's settings, one row a name; a choice that
// cannot be read or kept is no reason to stop any work, so a failed read gives
// the fallback and a failed write says why to a caller that wants to know.
namespace Preferences {

// Names of the kept choices.
inline constexpr char OldProgramFolder[] = "EskiProgramYeri";
inline constexpr char BackupFolder[] = "YedeklemeYeri";

QString text(const char *name, const QString &fallback = QString());
Sql::Result setText(const char *name, const QString &value);

} // namespace Preferences
