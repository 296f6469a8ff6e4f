#pragma once

#include "data/ParallelRead.h"
#include "data/Sql.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The figures of the three year-end account schedules, built from the stored
// voucher lines without any window:
//   count and inventory schedule (TMY-13)  one row per second-level account
//   account schedule (TM-15)               one row per second-level account and unit of measure
//   final-account summary (TMY-17)         one row per first-level account
//
// A build reads the chart of accounts once and the voucher lines once, from
// the index of a class's lines in ranges of class codes read side by side,
// summing per class code and unit as it reads, and merges the two in memory.
//
// Per voucher line:
//   incoming   its Miktar, in the year of its date;
//   outgoing   its Cikan, under main account 150 (consumables) always, under the
//              durable accounts only on a written-off line (FCinss "D"); a
//              written-off quantity leaves the stock in the year of the write-off
//              (KabulTarih), so a closed year's schedule never changes when an
//              item is written off later (WriteOffDate, the rule of every report);
//   value      the line's amount: quantity times BirimFiyat rounded to the
//              kuruş once (Amounts::lineAmount), as its printed voucher shows
//              it; every row and total adds up those amounts, so the three
//              schedules, their totals and the vouchers agree to the kuruş.
// Lines of earlier years are carried forward; lines of a later year count nowhere.
namespace Schedule {

enum class Kind {
    Sayim,       // TMY-13
    Hesap,       // TM-15
    KesinHesap,  // TMY-17
};

struct Request {
    Kind kind = Kind::Sayim;
    QDate from;             // first date of the lines read
    QDate to;               // last date; its year is the schedule year of TMY-13 and TM-15
    int workingYear = 0;    // TMY-17: the schedule year
    // Second-level schedules: only the accounts whose first six characters are
    // this value (the chosen first-level account). Unset: every account.
    std::optional<QString> firstLevel;
    QString unitCode;       // TMY-13: only lines of this receiving unit (its code); empty: all
    QString mainAccount;    // TMY-17: only this main account ("150", "253", ...); empty: all

    QString year() const;   // the schedule year, four digits
    bool restricted() const;
};

// Quantities as read; values in kuruş, so sums are exact.
struct Figures {
    double carriedQuantity = 0;
    qint64 carriedValue = 0;
    double receivedQuantity = 0;
    qint64 receivedValue = 0;
    double issuedQuantity = 0;
    qint64 issuedValue = 0;

    double totalQuantity() const { return carriedQuantity + receivedQuantity; }
    qint64 totalValue() const { return carriedValue + receivedValue; }
    double nextYearQuantity() const { return totalQuantity() - issuedQuantity; }
    qint64 nextYearValue() const { return totalValue() - issuedValue; }

    Figures &operator+=(const Figures &other);
    // The ten figure cells, "DevredenMiktar" .. "SeneyeTutar", each as TutarYaz
    // writes it (empty for zero).
    QStringList cells() const;
};

struct Row {
    QString code;   // second-level code (nine characters) or first-level code (six)
    QString name;
    // TM-15: the unit of the row; otherwise the unit of the account's last
    // line; in its one spelling (TurkishText::unitSpelling), so "Paket" and
    // "PAKET" are one unit.
    QString unit;
    Figures figures;
};

struct Result {
    enum class Status {
        Ok,          // rows (possibly none) and a totals row
        NoAccounts,  // the chart of accounts has no account of the schedule (under the filter)
        ReadFailed,  // a data file could not be read: error says why
    };
    Status status = Status::Ok;
    QString error;
    QVector<Row> rows;
    Figures totals;
    // The last account read, also when it has no row (printed in the headers).
    QString lastCode;
    QString lastName;

    // The list as shown and printed: 14 cells a row, the row number first, and
    // the totals row "GenelToplam" last. Empty unless status is Ok.
    QVector<QStringList> cells() const;
};

// The list's column headers (14) of a schedule.
QStringList headers(Kind kind);

// The statement that reads the lines of one range of class codes for a
// request, with its values: class code, unit, date, mark, write-off date,
// Miktar, Cikan as the line stood at the end, BirimFiyat, voucher number, line number.
QString linesStatement(const Request &request, const ParallelRead::Range &range, QVariantList *values);

// The lines are read in ranges of class codes side by side (ParallelRead);
// Mode::Single reads them in one go, with the same result.
Result build(const Request &request, ParallelRead::Mode mode = ParallelRead::Mode::Parallel);

// The items of the first-level chooser: "code name" of every first-level
// account in code order, a code stored twice offered once; or why the chart
// of accounts could not be read.
Sql::Value<QStringList> firstLevelChoices();
// The value a chooser text restricts to: its first six characters, trimmed
// first; nothing for an empty text (no restriction).
std::optional<QString> firstLevelOf(const QString &chooserText);

} // namespace Schedule
