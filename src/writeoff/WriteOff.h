#pragma once

#include "writeoff/WriteOffColumns.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// A write-off report ("Kayıttan Düşme" tutanağı): found by its number and the
// year of its date. Its items are not stored with it: the voucher lines it
// writes off carry its mark.
struct WriteOffHeader {
    int fisNo = 0;
    QDate tarih;
    QString komisyonBaskaniAdi;
    QString komisyonBaskaniUnvani;
    QString uyeAdi;
    QString uyeUnvani;
    QString fcins;  // always empty on reports this program writes
};

// One grid row: its 17 cell texts and the kind ("G"/"C") of the voucher the
// line belongs to, which travels with the row from the picker and the reload.
struct WriteOffRow {
    QStringList cells;
    QString kind;
};

// What the printed report takes from the write-off window: the header as on
// screen and grid rows 1 to 25 (17 cells each). The figures are worked out
// again from the rows.
struct WriteOffSheet {
    QString fisNo;
    QDate tarih;
    QString komisyonBaskaniAdi;
    QString komisyonBaskaniUnvani;
    QString uyeAdi;
    QString uyeUnvani;
    QVector<QStringList> rows;
};
