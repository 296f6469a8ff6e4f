#pragma once

#include <QSqlDatabase>
#include <QString>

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
bool initialize(QString *error = nullptr);

// Closes and forgets every connection of this thread (tests switch data folders with it).
// Each file's query statistics are brought up to date first (keepStatistics).
void closeAll();

// Brings the file's query statistics (sqlite_stat1) up to date, from a sample
// of each index so that it stays quick on a large file: tables never analysed
// or with an index added since are analysed, the others as PRAGMA optimize
// finds them changed. Run at close and after a large write such as an import.
void keepStatistics(DbFile file);
void keepStatistics(QSqlDatabase &db);

// True while the file the connection writes is still the data file at its
// path: false once it has been removed, renamed or replaced by another file.
bool fileInPlace(const QSqlDatabase &db);

// Registers trupper() and the TR collation on an already open SQLite connection.
bool registerTurkishFunctions(QSqlDatabase &db);

} // namespace Database
