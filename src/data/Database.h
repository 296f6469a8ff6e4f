#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

struct sqlite3;
namespace Sql {
struct Result;  // data/Sql.h
}

// The program's four data files. Each is one SQLite file in the data folder,
// opened once per thread under a fixed connection name, with WAL, full sync,
// foreign keys, a busy timeout and the Turkish text functions:
//   trupper(x)        Turkish upper case of a text (for case-blind filters)
//   COLLATE TR        Turkish alphabetical order (for name sorts)
enum class DbFile { Genel, Envarta, Okul, Sirket };

namespace Database {

QString fileName(DbFile file);  // "GENEL.db", ...

// The open connection for the file on this thread; opened (and the file
// created) on first use. An invalid or closed QSqlDatabase when it cannot be opened.
QSqlDatabase connection(DbFile file);

// Opens every file and brings its tables up to date. Called once at start.
// Before anything is written, every file there is checked: a file that cannot
// be reached or written, a damaged or newer file and a disk without room stop
// the start with the file named. beforeUpgrade is called once, before anything
// is written, when a file of an older version is to be brought up to date (on a
// large file that can take a while). A file of zero bytes (a crash, a failed
// copy), and a file missing beside the others or beside its own log (deleted,
// moved), is made a new empty file only when askToGoOn, given what is said of
// it, its log and where its backups are, answers true; without it such a file
// stops the start. A log left beside such a file is kept under another name,
// never deleted. So is a log that stands beside a file it was not written for
// (a copy put back from a backup beside the log of the file that went
// missing), after askToGoOn agreed: the file opens with its own content. Until
// the user has answered, every file is only read, without its log, and
// nothing in the folder is written. A folder without any data file is a new
// institution: its files are made without a question. A failure says why; its
// error is empty when the user said no.
Sql::Result initialize(const std::function<void()> &beforeUpgrade = {},
                       const std::function<bool(const QString &said)> &askToGoOn = {});

// Closes and forgets every connection of this thread (tests switch data folders with it).
// A whole-file check still running is stopped; each file's query statistics are
// brought up to date first (keepStatistics), unless the file was found damaged.
void closeAll();

// Closes and forgets the connections this thread opened, and nothing else: a
// thread that did work of its own (an import, a backup) calls it before it ends.
void closeThreadConnections();

// Brings the file's query statistics (sqlite_stat1) up to date, from a sample
// of each index so that it stays quick on a large file: tables never analysed
// or with an index added since are analysed, the others as PRAGMA optimize
// finds them changed. Run at close and after a large write such as an import.
void keepStatistics(DbFile file);
void keepStatistics(QSqlDatabase &db);

// The whole-file check (SQLite's quick check) of every data file in the folder,
// each on a thread of its own from the start on, so that a file of some
// gigabytes does not hold the start up. A write into a file waits for that
// file's check, and a file found damaged takes no write (Sql::transaction).
void startWholeCheck();
// Interrupts the checks still running and waits for their threads (closeAll does it).
void stopWholeCheck();
// True when every file's check has ended (or none was started).
bool wholeCheckFinished();
// The message for each file whose ended check found damage; empty when none.
QString damageFound();
// For the connection's data file: waits for its check, then the message when
// it found damage; empty for a sound file and for a file that was not checked.
QString damageOf(const QSqlDatabase &db);

// True while the file the connection writes is still the data file at its
// path: false once it has been removed, renamed or replaced by another file.
bool fileInPlace(const QSqlDatabase &db);

// The SQLite connection under a Qt one (null when it is not an open SQLite connection).
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// Registers the program's own SQL on an already open SQLite connection:
// trupper() and the TR collation for Turkish text, and kurus(quantity, price),
// a line's amount in kuruş (Amounts::lineAmountKurus) for the reports' sums.
bool registerTurkishFunctions(QSqlDatabase &db);
bool registerTurkishFunctions(sqlite3 *db);
// What kurus(quantity, price) gives a statement for two values it has: the
// line's amount in kuruş, past what the program keeps exactly as a floating
// count of kuruş.
double lineAmountKurus(double quantity, double price);

// While it lives, a statement running on the connection is broken off
// (SQLite's "interrupted") as soon as the user asks the work to stop, and
// tick is called soon after the statement begins and then about every 100 ms,
// so that a window can show how far it has come. One at a time on a connection.
class Interruptible {
public:
    Interruptible(const QSqlDatabase &db, const std::function<bool()> &stopRequested,
                  const std::function<void()> &tick = {});
    ~Interruptible();
    Interruptible(const Interruptible &) = delete;
    Interruptible &operator=(const Interruptible &) = delete;
    // True when a statement was broken off by the stop.
    bool interrupted() const { return m_interrupted; }

private:
    static int handler(void *self);
    void *m_handle = nullptr;
    std::function<bool()> m_stop;
    std::function<void()> m_tick;
    qint64 m_lastTick = 0;
    bool m_interrupted = false;
};

} // namespace Database
