#pragma once

#include "data/ListSql.h"
#include "common/PageLayer.h"
#include "data/ParallelRead.h"
#include "data/Sql.h"
#include "reports/ReportFilter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// The store stock per item description and the store handover report: every
// description found on the voucher lines from the first day up to an end
// date, with what came in, what went out (written-off quantities included),
// what was written off, what is in use and what is left in the store.
namespace WarehouseReport {

// Every build starts at the first stored day.
inline const QDate FirstDay{1900, 1, 1};

struct Filter {
    QDate to;                  // end date, inclusive
    ReportFilter code;         // class-code range (HesapKod), or none
    ReportFilter description;  // one description (Ozellik =), or none
};

// One item description: descriptions that differ in letter case or blanks are different groups.
struct Group {
    QString description;     // Ozellik
    QString classCode;       // of the group's last stored line
    QString unit;            // of the group's last stored line, as every report spells a unit
    double received = 0;     // Miktar
    double issued = 0;       // Cikan, written-off quantities included
    double writtenOff = 0;   // Cikan of the written-off lines ("D")
    double inStore() const;  // left in the store: received - issued (0 when it sums to 0)
    double inUse() const;    // in use: received - writtenOff
};

// The statement that reads the lines of one range of class codes under the
// filter (every value bound): description, row number, class code, unit,
// Miktar, and as the line stood at the end date (WriteOffDate) its Cikan and
// whether it is written off.
QString statement(const Filter &filter, const ParallelRead::Range &range, QVariantList *values);
// The groups in description order; without showFinished the groups whose store
// balance is 0 are left out. The lines are read in ranges of class codes side
// by side (ParallelRead); Mode::Single reads them in one go, with the same
// result. Throws Sql::Error when the data cannot be read.
QVector<Group> build(const Filter &filter, bool showFinished,
                     ParallelRead::Mode mode = ParallelRead::Mode::Parallel);
// The same for a window: a read that fails comes back as its reason, in Turkish.
Sql::Value<QVector<Group>> read(const Filter &filter, bool showFinished);

// The cells of the two lists (column 0 is the list's own empty column).
QVector<QStringList> stockRows(const QVector<Group> &groups);
QVector<QStringList> handoverRows(const QVector<Group> &groups);

// What a build covered, for the window's caption.
QString conditions(const Filter &filter);

// ---- printouts ----
// The body is printed in the chosen font size, made smaller where the columns
// would not fit across the paper (an upright page); a page also ends where
// the paper does.
// "D E P O   T A K İ P": the stock list; 57 lines a page (50 rows on the first, 53 on later pages).
void printStock(PageLayer &page, const QString &institution, const QVector<QStringList> &rows, double fontSize);
// TMY-11 "A M B A R  D E V İ R  V E  T E S L İ M  T U T A N A Ğ I": 52 lines a page in
// landscape (49 rows, then 51), 70 in portrait (67, then 69).
void printHandover(PageLayer &page, const QString &institution, const QVector<QStringList> &rows,
                   double fontSize, bool landscape);

} // namespace WarehouseReport
