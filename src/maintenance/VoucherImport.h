#pragma once

#include "maintenance/ImportOutcome.h"
#include "maintenance/LegacyReader.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// An old class code that leads to no class code of this program: no class has
// it as its old code, or the class has not been given its code yet.
struct MissingClass {
    QString oldCode;
    bool classWithoutCode = false;  // a class has the old code but no class code
    int records = 0;                // voucher lines that carry it
};

// The previous version's voucher lines (22 fields a record) into FIS_B and FIS
// of ENVARTA.db, in one transaction. The class of each line is found through
// URUN_K.EskiKod. Before anything is written, the old codes without a class
// code are handed to the caller, who may cancel: then nothing is written.
//
// The file is read as a stream, twice: first every record is checked and the
// old codes and each voucher's header values are gathered (nothing else is
// kept), then, inside the transaction, the records are written. A stop
// through the control (İptal) at any point rolls everything back.
//
// A file in another code page than its form's is asked about before anything
// else. Line 1 of a voucher carries its header, written only when at least
// one line of the voucher has a class code and goes in (a voucher none of
// whose lines goes in leaves no header). A stored header of the key is updated
// in place; a stored line of the key is replaced, unless it already holds the
// same values (then it is left as it is, so a second run changes nothing) or it
// has been written off in this program (then it is kept and the record listed).
class VoucherImport {
public:
    struct Options {
        int startYear = 0;  // records of earlier years are left out; 0: none
        // The old version's own file writes "?" for a blank; a converted
        // transfer file does not.
        bool questionMarksAreBlanks = true;
    };
    // Answers whether to go on without these lines; false cancels the import.
    using ConfirmMissing = std::function<bool(const QList<MissingClass> &)>;

    static ImportOutcome run(const LegacyReader::Source &file, const Options &options,
                             const ConfirmMissing &confirm, const ImportProgress &progress = {},
                             WorkControl *control = nullptr, const ConfirmEncoding &confirmEncoding = {});

    // "dd.mm.yyyy" exactly, and a day of the calendar; an invalid date otherwise.
    static QDate strictDate(const QString &text);
    // Unit prices before 2005 were written in old lira: the value divided by
    // 1,000,000, rounded to four decimals (an exact half to the even digit).
    static double oldLiraPrice(double oldLira);
    // The line number field: its value, " ??" (or "??") standing for 11; 0 when unreadable.
    static int lineNumber(const QString &text);
};
