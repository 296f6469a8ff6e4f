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
// Keeping the backup folder (BackupFolder) also leaves it beside the data files
// (rememberBackupFolder).
Sql::Result setText(const char *name, const QString &value);

// The backup folder, kept also outside GENEL.db, in a small text file in the
// data folder ("kormelis-yedekleme-yeri.txt"): with GENEL.db gone, the start
// still finds the backups to name. Written at each start and each backup
// (only when it changed); a failed write costs nothing but that name.
void rememberBackupFolder(const QString &folder);
// The folder last left so in the data folder dataFolder; empty when none.
QString lastBackupFolder(const QString &dataFolder);
// Where backups go when the user chose no folder.
QString defaultBackupFolder();

} // namespace Preferences
