#pragma once

#include "data/ParallelRead.h"
#include "data/Sql.h"
#include "reports/ReportFilter.h"
#include "reports/ledgers/Ledger.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

// Reads what the ledger build needs: the material classes of the kind in code
// order, one class's voucher lines of a date range under the window's line
// restrictions, and the unit names (one map per build, never a query per row).
// Every value is bound; each reading is read to its end before it returns, so
// no query is open while the window asks its questions.
class LedgerSource {
public:
    struct Material {
        QString code;  // HesapKod
        QString name;  // MalzAdi
        QString unit;  // Birimi
    };

    // Classes of the kind ("T" codes beginning "150", "D" every other code)
    // under the code restriction.
    static Sql::Value<QVector<Material>> materials(const QString &kind, const ReportFilters &restrictions);
    // One class's lines within [from, to], and its written-off lines dated
    // before from whose report's date is within it, under the unit, person
    // and description restrictions, in the order number, date, line (read
    // from the index of a class's lines, row by row without a QVariant a value).
    static Sql::Value<QVector<Ledger::Line>> lines(const QString &classCode, const QDate &from, const QDate &to,
                                                   const ReportFilters &restrictions);
    // UniteKod (trimmed) to UniteAd.
    static QHash<QString, QString> unitNames();

    // The statements, for the benchmark's bare floor. The values end with the
    // first and last date; on return they are in the statement's order, the
    // restrictions' values after them.
    static QString linesStatement(const ReportFilters &restrictions, QVariantList &extraValues);
    // The lines of the classes from one code to another (both inclusive), in
    // class code order and within a class in ledger order; the class code is
    // the first column, then the columns of linesStatement. (The benchmark's
    // floor: one ordered read of what a walk reads.)
    static QString walkStatement(const ReportFilters &restrictions, QVariantList &extraValues);
    // The written-off lines of one class (bound: its code), from the index of
    // marked lines: row number, what the line gave out before its mark, the
    // report's number and date.
    static QString marksStatement();
};

// The ledger of every material of a list, one after the other in code order:
// several readers side by side (ParallelRead, all of one state of the file)
// each take the next material, read its lines with their one prepared
// statement (a seek into the index of a class's lines) and build its ledger;
// the ledgers are handed over in the materials' order. A few ledgers are made
// ahead of the one taken; ending the walk early (the window's No) stops the
// reading. One busy material alone is read in ranges of voucher numbers side
// by side: the same lines in the same order as lines() gives.
class LedgerWalk {
public:
    struct Request {
        QVector<LedgerSource::Material> materials;  // in code order (LedgerSource::materials)
        QDate from, to;
        ReportFilters restrictions;                // the line restrictions apply
        Ledger::Options options;
        QHash<QString, QString> unitNames;
        ParallelRead::Mode mode = ParallelRead::Mode::Parallel;
    };
    struct Sheet {
        LedgerSource::Material material;
        int lines = 0;          // lines read for the material (0: none in the range)
        QString firstDate;      // ISO date of its first entry
        Ledger::Page page;      // its text is written as the window shows it (Ledger::Formatter)
    };

    explicit LedgerWalk(Request request);
    ~LedgerWalk();
    LedgerWalk(const LedgerWalk &) = delete;
    LedgerWalk &operator=(const LedgerWalk &) = delete;

    // The next material's ledger; false after the last. Throws Sql::Error
    // when the lines could not be read.
    bool next(Sheet *sheet);
    // The same for a window: a read that fails comes back as its reason, in Turkish.
    Sql::Value<bool> take(Sheet *sheet);

private:
    struct State;
    std::unique_ptr<State> d;
};
