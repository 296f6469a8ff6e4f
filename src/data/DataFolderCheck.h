#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// What a start finds of the data folder and its files before it opens any of
// them, so that a file that cannot be worked on is named before anything is
// written: a file that cannot be reached or written, a disk without room, a
// file of zero bytes (a crash or a failed copy) and a file missing beside the
// others (deleted, moved), which would otherwise be taken for a new
// institution's empty file.
namespace DataFolderCheck {

enum class State {
    Missing,      // not there: made without a question only when no data file is there
    Empty,        // zero bytes
    Present,      // a file to open
    Unreachable,  // cannot be read: a link to nothing, a folder in its place, no right to read
    ReadOnly,     // can be read, not written
};

struct Finding {
    State state = State::Missing;
    QString reason;  // Turkish, for Unreachable: why it cannot be read
};

// One data file at its path; reads nothing of its content.
Finding inspect(const QString &path);

// Why the start stops for a file found Unreachable or ReadOnly (the file named,
// its path); empty for the other states.
QString refusal(const QString &fileName, const QString &path, const Finding &finding);

// Empty when the data folder can be written or is still to be made; else why
// not: a file where the folder (or a folder on its path) should be, no right to write.
QString folderRefusal(const QString &folder);

// True when the disk of the folder has (almost) no room left: a failure at
// start is then the full disk, whatever the engine calls it ("disk I/O error").
bool noRoomLeft(const QString &folder);
// The start's message for a full disk: the Turkish sentence, the folder and,
// when given, the engine's own words on their line.
QString diskFull(const QString &fileName, const QString &folder, const QString &technical);

// A log SQLite left beside a data file ("ENVARTA.db-wal"): it may hold the
// file's last saves. Beside a file that is missing or empty, the engine would
// delete it when it makes the file anew, so it is kept under another name
// (keptAs, in the data folder) before that.
struct LeftLog {
    QString path;
    QString keptAs;
    qint64 size = 0;
    // A log proper ("-wal", "-journal"); the shared index of a log ("-shm")
    // holds no record and goes aside with it, unnamed.
    bool holdsRecords() const { return !path.endsWith(QLatin1String("-shm")); }
};
// What the user is told of data files of zero bytes (names as "ENVARTA.db"):
// what each held, that their records are not there, and where the backups are
// (the latest day folder under the backup roots holding a copy of the file, and
// the copy a compaction left in the data folder; the first root is named when
// none holds one).
QString emptyFiles(const QStringList &names, const QString &folder, const QStringList &backupRoots,
                   const QVector<LeftLog> &logs = {});
// The question that follows it: Yes takes the empty files as new ones, the
// logs kept under the names given.
QString emptyFilesQuestion(const QVector<LeftLog> &logs = {});

// The logs left beside the data file at path, each with the name it would be kept under.
QVector<LeftLog> logsBeside(const QString &path, const QDateTime &now = QDateTime::currentDateTime());

// What the user is told of data files missing beside others (names as
// "ENVARTA.db"): what each held, the logs left beside them, where the backups
// are. A folder without any data file and without a log is a new institution
// and is not asked about.
QString missingFiles(const QStringList &names, const QVector<LeftLog> &logs, const QString &folder,
                     const QStringList &backupRoots);
// The question that follows it: Yes makes the missing files new and empty,
// the logs kept under the names given.
QString missingFilesQuestion(const QVector<LeftLog> &logs);
// The lines that name the logs left beside empty or missing files, and what
// is done with them on Yes; empty when there is none.
QString logLines(const QVector<LeftLog> &logs);

// ---- which data file a log was written for ----
// The engine applies a log to whatever file stands at its name, so a copy put
// back from a backup beside the log of the file that went missing would take
// saves that were never its own. What tells one file from another is what the
// file system knows: the disk and the file's number on it (a move on the same
// disk keeps them, a copy gets new ones) and its birth time where the file
// system keeps one (a number freed by a deletion may be given to the next
// file made). Contents cannot tell: a backup holds the same records as the file.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 bornNs = -1;  // nanoseconds since 1970; -1: the file system keeps no birth time
    bool known() const { return inode != 0; }
    // Same disk and number, and the same birth where both are known.
    bool sameFile(const FileIdentity &other) const;
};
FileIdentity identityOf(const QString &path);

// While the program works on a data file it keeps beside it, in
// "ENVARTA.db-kimlik", the identity of the file and of its log; rewritten
// only when one of them changed.
QString identityRecordPath(const QString &dataPath);
void recordIdentity(const QString &dataPath);

// The log left beside the data file at path when it cannot be that file's own
// (with the shared index beside it), each with the name it would be kept under;
// empty when there is no log with records or it is the file's own. Reads the
// file system and the record above only: no file is opened by the engine.
//   - the file is the one the record names: its own log;
//   - the log is the one the record names and the file is not: the file was
//     put in the log's file's place (a copy from a backup): not its own;
//   - neither is known from the record (a folder copied elsewhere, a record
//     of an older program): a file born after the log was begun cannot be its
//     file; where the file system keeps no birth time nothing tells, and the
//     log is not applied (it is kept, never deleted).
QVector<LeftLog> foreignLogsBeside(const QString &path, QString *why = nullptr,
                                   const QDateTime &now = QDateTime::currentDateTime());
// What the user is told of data files standing beside logs not their own,
// and the question that follows it: Yes keeps the logs under the names given
// and opens the files with their own content.
QString foreignLogs(const QStringList &names, const QStringList &whys, const QVector<LeftLog> &logs,
                    const QString &folder);
QString foreignLogsQuestion(const QVector<LeftLog> &logs);

// Where backups are looked for when a data file is missing or empty: the
// folder GENEL.db names (fromSettings, empty when it is not there), the folder
// the program last left beside the data files (Preferences::lastBackupFolder)
// and the folder backups go to when none was chosen.
QStringList backupRoots(const QString &fromSettings, const QString &folder);

} // namespace DataFolderCheck
