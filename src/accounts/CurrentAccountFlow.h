#pragma once

#include "accounts/CurrentAccountStore.h"
#include "common/FlowStep.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The current-account card's load, save and delete without the window: what
// the movement grid holds and adds up to, what to ask and to tell, what goes
// into the store and what the window shows afterwards. A read of the data
// file that fails is said and ends the flow with nothing written; it is never
// taken for "no such card".
namespace CurrentAccountFlow {

// The status box's texts.
extern const QString WaitStatus;   // "Lütfen Bekleyiniz"
extern const QString SavedStatus;  // "Kayıt Başarılı"

// The columns of the movement grid; a grid row is its cells in this order.
enum Column { No = 0, Tarih, Tur, Aciklama, Borc, Alacak, Columns };
using GridRow = QStringList;

// A row holds something besides its number.
bool rowFilled(const GridRow &row);

// The debit and credit totals and the balance of the grid as it stands (the
// boxes under it and the printed statement show these): every cell that
// reads as an amount added on its decimal value; a cell that is no amount
// counts nothing (the save refuses it).
AccountBalance totals(const QVector<GridRow> &grid);

// ---- save ----
struct SavePlan {
    bool nothing = false;         // no code: nothing is asked, nothing happens
    QList<FlowStep> steps;        // a refusal of the grid, or the question about rows without a date
    AccountCard card;
    QVector<AccountMovement> movements;
};
// card: the boxes as typed (the code is the key box's text).
SavePlan planSave(const AccountCard &card, const QVector<GridRow> &grid);

struct SaveOutcome {
    bool saved = false;
    FlowMessage message;  // told when the save failed
};
// Runs the plan's save; call it only when every step went through.
SaveOutcome save(const SavePlan &plan);

// ---- load ----
struct LoadOutcome {
    enum class Result { Found, NotFound, Failed };
    Result result = Result::NotFound;
    AccountCard card;
    QVector<AccountMovement> movements;  // oldest first
    FlowMessage message;                 // a read that failed
};
// The card and its movements, read together: a card whose movements cannot
// be read is not shown, as a save would then replace them with none.
LoadOutcome load(const QString &code);
// The movements of an account alone, with or without its card (Found even when there are none).
LoadOutcome movements(const QString &code);

// ---- delete ----
struct DeletePlan : FlowDeletePlan {  // nothing: no card with that code (or no code)
    QString code;
};
DeletePlan planDelete(const QString &code);

using DeleteOutcome = FlowDeleteOutcome;
DeleteOutcome remove(const DeletePlan &plan);

// ---- next code, movement types ----
struct CodeProposal {
    QString code;         // empty: none proposed
    FlowMessage message;  // why none
};
CodeProposal nextCode();

// The movement types the type box offers; none when they cannot be read (the code is then typed).
QVector<MovementType> movementTypes();

// ---- unsaved work ----
// Asked before the card's unsaved changes are thrown away.
FlowStep discardQuestion();

} // namespace CurrentAccountFlow
