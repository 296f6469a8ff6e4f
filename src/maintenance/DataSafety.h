#pragma once

#include "data/Database.h"

#include <QDate>
#include <QString>
#include <QVector>

// Backups and compaction of the data files. Every copy of a live file is a
// consistent snapshot taken through SQLite (VACUUM INTO), written under a
// temporary name, checked, and only then moved into place: a failed copy never
// replaces a good one, and the data file itself is never deleted or renamed.
namespace DataSafety {

// The four data files, in the order they are copied.
const QVector<DbFile> &allFiles();

// One file's result.
struct FileResult {
    DbFile file;
    QString target;     // where the copy went (or would have gone)
    bool ok = false;
    QString error;      // Turkish reason when it failed
};

// A consistent, checked copy of a data file at target (an earlier file there
// is replaced only by a good copy). False with a reason when it failed.
bool snapshot(DbFile file, const QString &target, QString *error = nullptr);

// ---- backup into a dated folder ----
// "17-12-26" for 17 December 2026.
QString dayFolderName(const QDate &date);
// Empty when root can take backups, else the reason: no folder given, or a
// folder inside the data folder (a backup must not live beside what it saves).
QString checkBackupRoot(const QString &root);
// Copies every data file into root/<day folder>; the result of each file.
QVector<FileResult> backup(const QString &root, const QDate &today = QDate::currentDate());

// ---- compaction ----
// The safety copy left beside a data file before it is compacted ("ENVARTAy.db").
QString safetyCopyName(DbFile file);

struct CompactResult {
    bool ok = false;
    QString message;    // what the user is told, in Turkish
};
// Integrity check, a checked safety copy, VACUUM in place, integrity check
// again. Nothing is compacted without a good safety copy.
CompactResult compact(DbFile file);

// "ok" or SQLite's own findings of PRAGMA integrity_check (quick_check when quick).
QString check(DbFile file, bool quick = false);

} // namespace DataSafety
