#pragma once

#include "common/Amounts.h"
#include "voucherdocs/VoucherPort.h"

#include <QString>

// Reads what the printed documents need from the voucher window's snapshot:
// header boxes by control name, grid cells by row (1..25) and column, and the
// pieces every document prints alike (number line, dates, registry numbers).
class SnapshotReader {
public:
    // Columns of the voucher grid.
    enum Column {
        Code = 1, ClassName = 2, Description = 3, Unit = 4, QuantityIn = 5, Price = 6,
        DocumentDate = 7, UnitCode = 8, Kind = 9, QuantityOut = 10, Person = 11,
    };
    static constexpr int Rows = 25;

    explicit SnapshotReader(const VoucherSnapshot &snapshot) : m_s(snapshot) {}

    QString field(const QString &name) const { return m_s.fields.value(name); }
    QString cell(int row, int column) const;
    Decimal number(int row, int column) const { return Amounts::decimal(cell(row, column)); }

    QString kind() const { return m_s.kind; }
    // The voucher window's mode (Hangi); its kind when the snapshot has no mode.
    QString mode() const;
    // A date box (Tarih, KabulTarih) in the dd.MM.yyyy form.
    QString date(const QString &name) const;

    // "G", "GÇ" (a receipt with an issued quantity above 0), "Ç", or nothing for another kind.
    QString typeLetter(const QString &kindOrMode) const;
    // Type letter, "-" and the voucher number as typed: "G-12".
    QString numberLine(const QString &kindOrMode) const;
    // Registry number of a grid row: the class code's digits, the voucher year and
    // the voucher number, cut to 21 characters, then the row number.
    QString registryNumber(int row) const;
    // The quantity column of a kind: incoming for "G", issued for "C", none (0) otherwise.
    static int quantityColumn(const QString &kind);

private:
    const VoucherSnapshot &m_s;
};

// Shortens a text to its first n characters, as the documents' narrow cells need.
inline QString firstChars(const QString &text, int n) { return text.left(n); }
