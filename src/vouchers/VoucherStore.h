#pragma once

#include "vouchers/Voucher.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The voucher headers (FIS_B) and lines (FIS) of ENVARTA.db. Every write is one
// transaction: the header and all lines land together or nothing changes.
class VoucherStore {
public:
    VoucherStore();

    // Highest number of the kind in the year, plus one; 1 when there is none;
    // 0 when the highest is already the largest number kept.
    int nextNumber(const QString &kind, int year) const;

    bool exists(const VoucherKey &key) const;
    // The header and its lines (names of classes, units and kinds looked up),
    // or nothing when no header has the key.
    std::optional<LoadedVoucher> load(const VoucherKey &key) const;

    enum class SaveStatus { Saved, NoNumber, WrongYear, TooManyLines, NotANumber, Failed };
    struct SaveResult {
        SaveStatus status = SaveStatus::Saved;
        QString message;  // Turkish, for the user
        bool ok() const { return status == SaveStatus::Saved; }
    };
    // Saves the header and the rows that have a class code (row i is grid row
    // i + 1) under (number, kind, workingYear). mode "C" stores no incoming
    // quantity. Lines get the numbers of their grid rows. A quantity, price or
    // rate that is no amount refuses the whole save (NotANumber), naming the
    // line and the column. An empty rate on a line with an incoming quantity is
    // stored as 18, the rate the VAT total counts.
    SaveResult save(const VoucherHeader &header, const QString &mode,
                    const QVector<VoucherGridRow> &rows, int workingYear);

    enum class DeleteStatus { Deleted, NotFound, Failed };
    struct DeleteResult {
        DeleteStatus status = DeleteStatus::Deleted;
        QString message;
    };
    DeleteResult remove(const VoucherKey &key);

    // Write-off reports ("No/Year") that hold lines of the voucher.
    QStringList writeOffReports(const VoucherKey &key) const;
    // The reports of written-off lines that a save keeping only the stored
    // lines `kept` (their line numbers) would drop.
    QStringList droppedWriteOffReports(const VoucherKey &key, const QList<int> &kept) const;

    // Quantity, price and rate cells of the rows with a class code that are no
    // amount or more than the program keeps exactly (Amounts::refusal), one
    // Turkish line each ("2. satır, BirimFiyat: \"abc\" bir sayı değil").
    static QStringList badNumbers(const QVector<VoucherGridRow> &rows, const QString &mode);
    // The message that refuses a save for those cells.
    static QString badNumbersMessage(const QStringList &bad);
    // Writes "18" into every exactly empty rate cell of a row with a class code
    // and an incoming quantity, as the VAT total counts it.
    static void fillEmptyVatRates(QVector<VoucherGridRow> &rows);

    // Fills every empty document date (column 7) of the rows that have a class
    // code: line 1 with "01.01." and the working year, the others with today.
    static void fillEmptyDocumentDates(QVector<VoucherGridRow> &rows, int workingYear,
                                       const QDate &today);

    // Registry number of a line: class code digits, year, voucher number, line.
    static QString sicilNoYap(const QString &classCode, const QDate &voucherDate, int fisNo,
                              int line);

    // Names of classes and units, as the grid shows them.
    static QString className(const QString &classCode);
    static QString unitName(const QString &unitCode);

private:
    QSqlDatabase m_db;
};
