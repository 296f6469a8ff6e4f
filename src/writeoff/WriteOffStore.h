#pragma once

#include "writeoff/WriteOff.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The write-off reports (DUSUM_B) and the marks they put on voucher lines (FIS)
// in ENVARTA.db. A report is found, saved and deleted under one key: its
// number and the year of its date. Every write is one transaction.
//
// Marking a line stores FCinss "D", the quantity written off in Cikan, the
// report number in KabulSayi and the report date in KabulTarih, and keeps the
// values these replaced in OncekiCikan, OncekiKabulSayi and OncekiKabulTarih.
// A line taken out of a report, or every line of a deleted report, gets them back.
class WriteOffStore {
public:
    WriteOffStore();

    // Highest report number of the year (reports and marked lines), plus one.
    int nextNumber(int year) const;

    std::optional<WriteOffHeader> loadHeader(int fisNo, int year) const;

    // The lines the report has marked, in line-number order; at most 25 rows,
    // stored counts them all.
    struct Lines {
        QVector<WriteOffRow> rows;
        int stored = 0;
    };
    Lines lines(int fisNo, int year) const;

    enum class Status { Done, NoNumber, WrongYear, BadRows, NotFound, Failed };
    struct Result {
        Status status = Status::Done;
        QString message;  // Turkish, for the user
        bool ok() const { return status == Status::Done; }
    };

    // Saves the header under (number, year) and marks the line of every row
    // that has a class code (row i is grid row i + 1). Lines the report had
    // marked before and that no row names any more get their values back.
    // Nothing is written when a quantity, price or rate is no amount or more
    // than the program keeps exactly (Amounts::refusal), when a row names no
    // line, names one twice, names a line of another report, or has a
    // quantity outside (0, line's quantity]; nor when a row's voucher is dated
    // after the report; nor when the rows of receipt lines take more of a
    // description than the store holds on the report's date, or would leave
    // it less than nothing on a later day (items given to a unit are written
    // off through their issue line); nor when a row writes off an issue line
    // with less or more than its issued quantity: an issue line leaves the
    // records whole; nor when a row names an issue line of a consumable (class
    // code under 150): it was used up when it was given out.
    Result save(const WriteOffHeader &header, const QVector<WriteOffRow> &rows, int year);

    // What the store holds of an item description: received less everything
    // gone out, over every stored line, with the marks of report (fisNo, year)
    // taken back. The store stock report groups the lines the same way.
    double storeBalance(const QString &ozellik, int fisNo, int year) const;

    // The same by date, as the reports count it: a line from its own date,
    // the write-off of another report on that report's date. What the store
    // holds on a day, and the least it holds then or on any later day (with
    // the first day it is that low).
    struct StoreStock {
        double held = 0;
        double lowest = 0;
        QDate lowestOn;
    };
    StoreStock storeStock(const QString &ozellik, int fisNo, int year, const QDate &on) const;

    // Deletes the report and gives its lines their values back.
    Result remove(int fisNo, int year);

    // Earlier entries of a commission column (KomisyonBaskaniAdi, ...) for the
    // reports whose FCins is fcins, in table order; a value equal to the one
    // before it is listed once.
    static QStringList commissionList(const QString &column, const QString &fcins);

    // The quantity of a grid cell by the amount rule: "2,5" -> 2.5, 0 when no amount.
    static double quantity(const QString &text);

private:
    QSqlDatabase m_db;
};
