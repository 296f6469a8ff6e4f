#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>

// When a write-off takes a line off the records, in every report: on the date
// of its report (KabulTarih). A report for a period that ends before that date
// shows the line as it stood then, in the store or at its unit, with what it
// had given out before the mark; so a closed year's figures never change when
// an item is written off later. A mark without a report date counts from the
// line's own date.
//
// What a marked line had given out before its mark is the write-off's own
// reading of it (WriteOffMark::givenOutBefore).
namespace WriteOffDate {

// ---- for builders that read the columns themselves (ISO date texts) ----

// The line carries the mark (FCinss "D") of a report dated after end: it
// counts as it stood, unmarked.
bool pending(QByteArrayView fcinss, QByteArrayView kabulTarih, QByteArrayView end);
// The day a marked line leaves the records: its report's date, or its own
// date when the mark has none (WriteOffMark::leaves, which the write-off's
// store check reads too).
QByteArrayView leaves(QByteArrayView kabulTarih, QByteArrayView tarih);

// ---- for statements over FIS (the line's columns unqualified, FIS not aliased) ----

// Where a statement finds a line's KabulTarih: in the index it reads, or
// looked up for the marked lines only (an index without it stays covering).
enum class Kabul { InIndex, LookedUp };

// Cikan as the line stood at the end date. Binds one value, the end date (end()).
QString cikan(Kabul kabul);
// 1 when the line is written off by the end date, else 0. Binds one value, the end date.
QString writtenOff(Kabul kabul);
// Cikan before any mark: what the line gave out, written off or not. Binds nothing.
QString cikanBeforeMark();

// The value the fragments bind.
QVariant end(const QDate &date);

} // namespace WriteOffDate
