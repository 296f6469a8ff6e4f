#pragma once

#include "common/FlowStep.h"
#include "vouchers/Voucher.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>
#include <optional>

// The voucher window's save, load and delete without the window: from what
// the window holds, what to ask and to tell, what goes into the store and
// what the window shows afterwards. A read of the data file that fails is
// said and ends the flow with nothing written; it is never taken for "no
// such voucher".
namespace VoucherFlow {

// The status box's texts.
extern const QString WaitStatus;       // "Lütfen Bekleyiniz"
extern const QString SavedStatus;      // "Kayıt Yapıldı"
extern const QString NotSavedStatus;   // "Kayıt Yapılamadı"
extern const QString NoLinesStatus;    // "Kayıt Bulunamadı"
extern const QString DeletingStatus;   // "Fiş Silinecek"
extern const QString DeletedStatus;    // "Fiş Silindi"
extern const QString NotDeletedStatus; // "Fiş Silinmedi"

// What the window holds when the officer saves.
struct Screen {
    QString number;                   // the number box as typed
    QString kind;                     // FCins
    QString mode;                     // Hangi
    QString month;                    // the working-month box as typed
    int workingYear = 0;
    VoucherHeader header;             // the header strip (its number and kind are the flow's)
    QVector<VoucherGridRow> rows;     // grid rows 1 to 25, with the stored lines they came from
    std::optional<VoucherKey> shown;  // the stored voucher the window shows; none for a new one
};

// ---- save ----
struct SavePlan {
    bool started = false;        // past the number checks: the status box says to wait
    QList<FlowStep> steps;       // in order; a "Hayır" or a refusal ends the save
    VoucherKey key;
    VoucherHeader header;
    QString mode;
    QVector<VoucherGridRow> rows;
};
SavePlan planSave(const Screen &screen, const QDate &today);

struct SaveOutcome {
    bool saved = false;
    QString status;
    FlowMessage message;           // told when there is one
    bool focusNumber = false;
    VoucherKey key;
    QVector<VoucherGridRow> rows;  // as stored: document dates and rates filled in
};
// Runs the plan's save; call it only when every step went through.
SaveOutcome save(const SavePlan &plan, const QDate &today);

// ---- load ----
struct LoadOutcome {
    enum class Result { NoNumber, Found, NotFound, Failed };
    Result result = Result::NoNumber;
    LoadedVoucher voucher;
    VoucherKey key;
    QString status;        // with Found: "Kayıt Bulunamadı" for a voucher without lines, else empty (hidden)
    FlowMessage message;   // a read that failed, or lines past the 25 the grid shows
};
LoadOutcome load(const QString &number, const QString &kind, int workingYear);

// ---- delete ----
struct DeletePlan : FlowDeletePlan {  // nothing: no number
    VoucherKey key;
};
DeletePlan planDelete(const QString &number, const QString &kind, int workingYear);

using DeleteOutcome = FlowDeleteOutcome;
DeleteOutcome remove(const DeletePlan &plan);

// ---- next number ----
using Proposal = NumberProposal;
Proposal nextNumber(const QString &kind, int workingYear);

// ---- unsaved work ----
// What the officer may lose of the window: the header and the lines that hold something.
struct Work {
    QStringList dates;            // the voucher and the acceptance date
    QStringList texts;            // the other header boxes, trimmed
    QVector<QStringList> lines;   // each line that holds something: its row number, then its cells
    bool operator==(const Work &) const = default;
};
// The work of the header and grid rows 1 to 25. Placing an editor upper-cases
// and trims a cell: that is no change of the officer's.
Work workOf(const QStringList &dates, const QStringList &texts, const QVector<QStringList> &rows);
// What the window holds differs from what it last matched in the store, and
// there is something to lose: a line, a header text, or dates other than
// those it had. A window emptied of all that loses nothing.
bool unsaved(const Work &saved, const Work &now);

// Cells of a line that hold what the officer typed (the unit of measure, the
// kind and the rate the window fills in by itself are left out).
bool hasWork(const QStringList &cells, bool withCode);

} // namespace VoucherFlow
