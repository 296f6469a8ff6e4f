#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <memory>

// Keeps a second copy of the program off the same data folder with a lock file
// ("kormelis.lock") that names the process, the computer, the time and the
// folder it was taken for (its real path, and its device and inode).
//
// A lock whose copy ended on this computer without removing it (a crash) is
// taken over at once. A lock of a copy still running on this computer refuses
// the start when it was taken for this folder, or names no folder (a lock of
// an older version). A lock written on another computer (a folder on a shared
// or moved disk), or one a running copy here took for another folder (this
// folder was copied from that one while it ran, lock and all), cannot be
// proved to be left over: acquire() reports it with the computer and the time,
// and takeOver() removes it once the user has agreed.
class InstanceLock {
public:
    enum class State {
        Taken,        // the folder is ours
        RunningHere,  // another copy on this computer holds it
        CannotWrite,  // the lock cannot be written (read-only folder, no right, full disk, a folder in its place)
        LeftByOther,  // a lock from another computer, of unknown owner, or copied with its folder: ask first
    };
    struct Outcome {
        State state = State::Taken;
        QString message;   // Turkish: the reason, or for LeftByOther the question to ask
        QString computer;  // LeftByOther: the computer the lock names ("" when unreadable)
        QDateTime time;    // LeftByOther: when the lock was written
        bool taken() const { return state == State::Taken; }
    };

    InstanceLock();
    ~InstanceLock();

    Outcome acquire();
    // Removes a lock that acquire() reported as LeftByOther and takes the folder.
    Outcome takeOver();

    static QString lockFileName();  // "kormelis.lock"

private:
    Outcome tryTake();
    std::unique_ptr<QLockFile> m_lock;
};
