#pragma once

#include "data/Database.h"
#include "data/Sql.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <functional>

class WorkControl;

// Backups and compaction of the data files. Every copy of a live file is a
// consistent snapshot taken through SQLite (VACUUM INTO), written under a
// temporary name, checked, and only then moved into place: a failed copy never
// replaces a good one, and the data file itself is never deleted or renamed.
//
// Each long operation takes an optional WorkControl: it says how far it has
// come, and a stop asked through it leaves every file as it was before.
namespace DataSafety {

// The four data files, in the order they are copied.
const QVector<DbFile> &allFiles();

// One file's result.
struct FileResult {
    DbFile file;
    QString target;     // where the copy went (or would have gone)
    bool ok = false;    // the copy was made and kept (a set that is not kept as a whole keeps none)
    QString error;      // Turkish reason when it failed
};

// A consistent, checked copy of a data file at target (an earlier file there
// is replaced only by a good copy). A failure says why.
Sql::Result snapshot(DbFile file, const QString &target);

// ---- backup into a dated folder ----
// "17-12-26" for 17 December 2026.
QString dayFolderName(const QDate &date);
// Empty when root can take backups, else the reason: no folder given, or a
// folder inside the data folder (a backup must not live beside what it saves).
QString checkBackupRoot(const QString &root);

// A backup is one set of the four files. The new copies are written and
// checked in a folder beside the day's folder ("15-12-26.yeni"); only when all
// four are good does that folder take the day folder's place, in one rename,
// the earlier set put aside ("15-12-26.eski") until the new one stands. So the
// day's folder holds one whole set, the new one or the earlier one untouched;
// a kill between the renames leaves the two whole sets side by side, and the
// next start puts the new one in place.
struct BackupResult {
    enum class Outcome { Done, Failed, Stopped };
    Outcome outcome = Outcome::Failed;
    QString folder;               // the day's folder
    bool earlierSet = false;      // the day's folder held a set before this backup
    bool partlyInPlace = false;   // checked, but not in place: the next backup or start ends it
    QVector<FileResult> files;    // each file's copy, in the order of allFiles()
    QString error;                // a failure of the set as a whole (folder, moving into place)
    bool done() const { return outcome == Outcome::Done; }
    // What the user is told: which set the day's folder holds now, and each file's result.
    QString message() const;
};
// afterStep is called after each step that puts the set in place (1: the
// earlier set put aside, 2: the new one in place, 3: the earlier one removed).
BackupResult backup(const QString &root, const QDate &today = QDate::currentDate(),
                    WorkControl *control = nullptr, const std::function<void(int)> &afterStep = {});

// ---- leftovers of a backup or compaction that was killed ----
// A new set whose copies were all checked is put in place (an earlier set put
// aside is then removed, or put back when no new set stands); an unfinished one
// and the temporary copies ("ENVARTA.db.yeni", "ENVARTAy.db.yeni-journal")
// are removed. Under root: the backup folders; without it: the data folder.
void removeBackupLeftovers(const QString &root);
void removeDataFolderLeftovers();

// ---- compaction ----
// The safety copy left beside a data file before it is compacted ("ENVARTAy.db").
QString safetyCopyName(DbFile file);

struct CompactResult {
    bool ok = false;
    bool stopped = false;   // İptal: the data file and the earlier safety copy are as they were
    QString message;        // what the user is told, in Turkish
};
// Integrity check, a checked safety copy, VACUUM in place, integrity check
// again. Nothing is compacted without a good safety copy; the earlier safety
// copy is replaced only once the compaction has succeeded.
CompactResult compact(DbFile file, WorkControl *control = nullptr);

// "ok" or SQLite's own findings of PRAGMA integrity_check (quick_check when quick).
QString check(DbFile file, bool quick = false);

} // namespace DataSafety
