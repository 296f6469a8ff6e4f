#pragma once

#include <QString>
#include <QStringList>

// What a start finds of the data folder and its files before it opens any of
// them, so that a file that cannot be worked on is named before anything is
// written: a file that cannot be reached or written, a disk without room, and
// a file of zero bytes (a crash or a failed copy), which would otherwise be
// taken for a new institution's empty file.
namespace DataFolderCheck {

enum class State {
    Missing,      // not there: made at the first start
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

// Empty when the data folder can be written or is still to be made; else why not.
QString folderRefusal(const QString &folder);

// True when the disk of the folder has (almost) no room left: a failure at
// start is then the full disk, whatever the engine calls it ("disk I/O error").
bool noRoomLeft(const QString &folder);
// The start's message for a full disk: the Turkish sentence, the folder and,
// when given, the engine's own words on their line.
QString diskFull(const QString &fileName, const QString &folder, const QString &technical);

// What the user is told of data files of zero bytes (names as "ENVARTA.db"):
// what each held, that their records are not there, and where the backups are
// (the day folders under backupRoot holding a copy of the file, and the copy
// a compaction left in the data folder).
QString emptyFiles(const QStringList &names, const QString &folder, const QString &backupRoot);
// The question that follows it: Yes takes the empty files as new ones.
QString emptyFilesQuestion();

} // namespace DataFolderCheck
