#pragma once

#include "vouchers/VoucherColumns.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// A voucher is found by its number, its kind ("G" receipt, "C" issue from the
// store) and the year of its date.
struct VoucherKey {
    int fisNo = 0;
    QString kind;
    int year = 0;
};

// The header strip of the voucher window.
struct VoucherHeader {
    int fisNo = 0;
    QString kind;
    QDate tarih;
    QDate kabulTarih;
    QString kabulSayi;
    QString teslimAlan;
    QString neredenGeldigi;
    QString belgeTur;
    QString belgeSayi;
};

// One grid row as the window shows it: 17 cell texts, and the stored line
// it was loaded from (0 for a line typed in this window), so a re-save keeps
// what the grid does not show.
struct VoucherGridRow {
    QStringList cells;
    int origin = 0;
    QString className;    // SinifAdlari
    QString unitName;     // UniteAdlari
    QString kindLabel;    // IslemAdlari
};

struct LoadedVoucher {
    VoucherHeader header;
    QVector<VoucherGridRow> rows;  // the stored lines in line-number order, at most 25
    int storedLines = 0;           // all stored lines, also those past 25
};
