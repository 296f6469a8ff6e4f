#pragma once

#include "reports/schedules/ScheduleEngine.h"
#include "data/DocumentSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class PageLayer;
class ColumnWriter;

// The printed schedules, drawn with the column printer from the rows of the
// list as the window shows them:
//   TMY-13  title and print number, institution block, column heading, rows,
//           the property officer's and the counting committee's signatures;
//   TM-15   institution block, title with the first-level account and the
//           print number, column heading, rows, the confirmation sentence with
//           today's date and the consolidation officer's signature;
//   TMY-17  title and print number, institution line, column heading, rows.
// A page holds 39 rows on the first page and 42 on every later one, under the
// repeated column heading; no page holds a heading alone.
//
// The headings name an account ("Taşınır Adi", "Taşınır Kod") only when the
// rows are all of that one account.
//
// The ten figure columns are wide enough for 999.999.999,99 and print right
// aligned; a longer figure (up to 999.999.999.999,99) prints in a smaller font
// within its column, so a large amount never pushes the rest of its row onto
// the next line; when the table is wider than the paper, the font gets smaller
// until it fits.
namespace Schedule {

struct PrintInput {
    Kind kind = Kind::Sayim;
    QVector<QStringList> rows;  // the list's rows, 14 cells each, totals row last
    QString firstLevel;         // TM-15: the text of the first-level chooser
    QString printNumber;        // printed after the title ("" for none)
    // The filters of a restricted schedule written out; empty for a complete one.
    QString restrictions;
    double fontSize = 8.5;
    QDate today;
    DocumentSettings settings;
};

// The tab column and width of figure cell 4 + i (i = 0..9).
int figureTab(int i);
int figureWidth(int i);
// Columns the table takes from the left margin.
int tableColumns();

void print(PageLayer &page, const PrintInput &input);

} // namespace Schedule
