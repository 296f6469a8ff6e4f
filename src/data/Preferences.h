#pragma once

#include <QString>

// Choices the program remembers for the user between openings of a window
// (the folder of the old program's files, the last backup folder). They live
// in GENEL.db beside the institution's settings, one row a name; a choice that
// cannot be read or kept is no reason to stop any work, so failures give the
// fallback or false.
namespace Preferences {

// Names of the kept choices.
inline constexpr char OldProgramFolder[] = "EskiProgramYeri";
inline constexpr char BackupFolder[] = "YedeklemeYeri";

QString text(const char *name, const QString &fallback = QString());
bool setText(const char *name, const QString &value);

} // namespace Preferences
