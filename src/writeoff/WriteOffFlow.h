#pragma once

#include "common/FlowStep.h"
#include "writeoff/WriteOff.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>
#include <optional>

// The write-off window's save, load and delete without the window: from what
// the window holds, what to ask and to tell, what goes into the store and
// what the window shows afterwards. A read of the data file that fails is
// said and ends the flow with nothing written and nothing on screen changed;
// it is never taken for "no such report".
namespace WriteOffFlow {

// A stored report: its number and the year of its date.
struct WriteOffKey {
    int fisNo = 0;
    int year = 0;
    bool operator==(const WriteOffKey &) const = default;
};

// The status box's texts.
extern const QString WaitStatus;      // "Lütfen Bekleyiniz"
extern const QString SavedStatus;     // "Kayıt Yapıldı"
extern const QString DeletingStatus;  // "Fiş Silinecek"
extern const QString DeletedStatus;   // "Fiş Silindi"

// What the window holds when the officer saves.
struct Screen {
    QString number;              // the number box as typed
    QString month;               // the working-month box as typed
    int year = 0;                // the year box
    WriteOffHeader header;       // date and commission (the number is the flow's)
    QVector<WriteOffRow> rows;   // grid rows 1 to 25
    // The stored report the window shows (its number and year): loaded or
    // saved there last; none for a new one.
    std::optional<WriteOffKey> shown;
};

// ---- save ----
// Before the save, a stored report the window does not show is replaced only
// after a question: its lines would lose their marks.
struct SavePlan {
    bool started = false;        // past the number check: the status box says to wait
    QList<FlowStep> steps;       // in order; a "Hayır" or a refusal ends the save
    WriteOffHeader header;
    QVector<WriteOffRow> rows;
    int year = 0;
    WriteOffKey key() const { return {header.fisNo, year}; }
};
SavePlan planSave(const Screen &screen, const QDate &today);

struct SaveOutcome {
    bool saved = false;
    QString status;              // empty: the status box hides
    FlowMessage message;         // told in either case
};
// Runs the plan's save; call it only when every step went through.
SaveOutcome save(const SavePlan &plan);

// ---- load ----
struct LoadOutcome {
    enum class Result { NoNumber, Found, NotFound, Failed };
    Result result = Result::NoNumber;
    WriteOffHeader header;
    QVector<WriteOffRow> rows;
    // NotFound: no such report; Failed: the read that failed (nothing on
    // screen changes); Found without lines: none found.
    FlowMessage message;
};
LoadOutcome load(const QString &number, int year);

// ---- delete ----
struct DeletePlan : FlowDeletePlan {  // nothing: no number
    int fisNo = 0;
    int year = 0;
};
DeletePlan planDelete(const QString &number, int year);

using DeleteOutcome = FlowDeleteOutcome;
DeleteOutcome remove(const DeletePlan &plan);

// ---- next number ----
NumberProposal nextNumber(int year);

} // namespace WriteOffFlow
