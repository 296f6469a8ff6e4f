#pragma once

#include "reports/RaporKisit.h"
#include "reports/ledgers/Ledger.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

// Reads what the ledger build needs: the material classes of the kind in code
// order, one class's voucher lines of a date range under the window's line
// restrictions, and the unit names (one map per build, never a query per row).
// Every value is bound; each reading is read to its end before it returns, so
// no query is open while the window asks its questions.
class LedgerSource {
public:
    struct Material {
        QString hesapKod;
        QString malzAdi;
        QString birimi;
    };

    // Classes of the kind ("T" codes beginning "150", "D" every other code)
    // under the code restriction. ok false when the data could not be read.
    static QVector<Material> materials(const QString &kind, const RaporKisitlari &restrictions,
                                       bool *ok = nullptr,
                                       QString *error = nullptr);
    // One class's lines within [from, to], under the unit, person and
    // description restrictions, in the order number, date, line.
    static QVector<Ledger::Line> lines(const QString &hesapKod, const QDate &from, const QDate &to,
                                       const RaporKisitlari &restrictions, bool *ok = nullptr,
                                       QString *error = nullptr);
    // UniteKod (trimmed) to UniteAd.
    static QHash<QString, QString> unitNames();

    // The statements, for the benchmark's bare floor.
    static QString linesStatement(const RaporKisitlari &restrictions, QVariantList &extraValues);
};
