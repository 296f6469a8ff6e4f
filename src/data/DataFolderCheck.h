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
// (the day folders under backupRoot holding a copy of the file, and the copy
// a compaction left in the data folder).
QString emptyFiles(const QStringList &names, const QString &folder, const QString &backupRoot,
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
                     const QString &backupRoot);
// The question that follows it: Yes makes the missing files new and empty,
// the logs kept under the names given.
QString missingFilesQuestion(const QVector<LeftLog> &logs);
// The lines that name the logs left beside empty or missing files, and what
// is done with them on Yes; empty when there is none.
QString logLines(const QVector<LeftLog> &logs);

} // namespace DataFolderCheck
