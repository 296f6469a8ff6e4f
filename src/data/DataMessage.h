#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;

// Failures of the data files in the user's words. Every message leads with a
// Turkish sentence that says what went wrong with which file and what to do;
// the database engine's own text may follow on a line of its own
// ("Teknik ayrıntı: ..."). A statement is never part of a message.
namespace DataMessage {

enum class Kind {
    ReadOnly,    // the file or its folder may not be written
    DiskFull,    // no room left on the disk
    Damaged,     // the file is not a sound database
    Missing,     // the file was removed or moved while the program ran
    Busy,        // another connection kept the file locked past the wait
    CannotOpen,  // the file could not be opened at all
    DiskError,   // reading or writing the disk failed
    Rule,        // a record broke a rule of its table (a key twice, ...)
    Other,
};

// The kind of an SQLite error code (primary or extended).
Kind kindOfCode(int sqliteCode);
Kind kindOf(const QSqlError &error);

// The file a connection works on, as the user knows it ("ENVARTA.db").
QString fileNameOf(const QSqlDatabase &db);

// The Turkish sentence for a kind of failure of the named file.
QString sentence(Kind kind, const QString &fileName);

// Sentence plus, when there is one, the line with the engine's own text.
QString text(Kind kind, const QString &fileName, const QString &technical = QString());
QString text(const QSqlError &error, const QString &fileName);
QString text(const QSqlError &error, const QSqlDatabase &db);

} // namespace DataMessage
