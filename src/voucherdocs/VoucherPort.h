#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// What the voucher window shows, as plain texts: the printed documents are made
// from this, not from the window's controls.
struct VoucherSnapshot {
    QString kind;                    // "G" receipt, "C" issue
    QMap<QString, QString> fields;   // header boxes and total boxes by control name ("FisNo", "Tarih", ...)
    QStringList columnHeaders;       // grid header row, by column
    QVector<QStringList> rows;       // grid rows 1..25 (index 0 is row 1), cell texts by column
};

// The voucher window ("FIS_K") as the lists and documents of other folders see
// it. The window implements it; others find it with
// WindowRegistry::findAs<VoucherPort>("FIS_K") and never touch its controls.
class VoucherPort {
public:
    virtual ~VoucherPort() = default;

    // Loads the stored voucher with this key (number, kind, year of its date).
    virtual bool loadVoucher(int fisNo, const QString &kind, int year) = 0;
    // Current grid row (1-based) and the text of one of its cells.
    virtual int currentRow() const = 0;
    virtual QString cellText(int row, int col) const = 0;
    // Caption of the voucher window's header (its Label13).
    virtual QString caption() const = 0;
    // Writes cells of the current row (column -> text) and puts the cursor on focusColumn.
    virtual void writeCurrentRow(const QMap<int, QString> &cells, int focusColumn) = 0;
    // Header, grid and totals as shown now.
    virtual VoucherSnapshot snapshot() const = 0;
    // Shows an item's incoming, outgoing and remaining totals in the window's
    // total boxes (GelenTop1, CikanTop1, KalanTop1) and makes them visible.
    virtual void showMovementTotals(const QString &gelen, const QString &cikan,
                                    const QString &kalan)
    {
        Q_UNUSED(gelen) Q_UNUSED(cikan) Q_UNUSED(kalan)
    }
};
