#pragma once

#include "common/FlowStep.h"
#include "masterdata/AccountCode.h"
#include "masterdata/ClassStore.h"

#include <QList>
#include <QString>
#include <optional>

// The class window's ("Malzeme Sınıf Tanımlama") save, load and deletes
// without the window: what to refuse, ask and tell, what goes into the store
// and what the window shows afterwards. A read of the data file that fails is
// said and ends the flow with nothing written.
namespace ClassFlow {

// The status box's texts.
extern const QString WaitStatus;     // "Lütfen Bekleyin"
extern const QString SavedStatus;    // "Kayıt Başarılı"
extern const QString DeletedStatus;  // "Malzeme Kaydı Silindi"

// ---- save ----
// A class is saved only under a class code of the form "XXX XX XX XXX" that
// no other class holds, and with a name.
struct SavePlan {
    QList<FlowStep> steps;  // refusals; the save goes ahead only without one
    ClassInput input;
    qint64 rowOnScreen = 0;
};
SavePlan planSave(const ClassInput &input, qint64 rowOnScreen);

struct SaveOutcome {
    bool saved = false;
    qint64 row = 0;  // the row written
    FlowMessage message;
};
// Runs the plan's save; call it only when no step refused it.
SaveOutcome save(const SavePlan &plan);

// ---- load ----
struct LoadOutcome {
    enum class Result { NoCode, Found, NotFound, Failed };
    Result result = Result::NoCode;
    MaterialClass found;
    FlowMessage message;  // Failed: the read that failed; a list row gone: "Kayıt Bulunamadı"
};
// The first class of the code in the box; an empty box loads nothing.
LoadOutcome load(const QString &code);
// The class of a list row.
LoadOutcome loadRow(qint64 rowId);

// ---- delete ----
struct DeletePlan : FlowDeletePlan {  // nothing: no class under the code
    QString code;
};
DeletePlan planDelete(const QString &code);

using DeleteOutcome = FlowDeleteOutcome;
DeleteOutcome remove(const DeletePlan &plan);

// The classes the import left without a code: asked at once; only with an
// empty code box are the uncoded classes of the name and old code removed.
struct UncodedPlan {
    QList<FlowStep> steps;  // the question
    bool coded = false;     // a code is in the box: nothing is removed, the officer is told why
    QString name;
    QString oldCode;
};
UncodedPlan planDeleteUncoded(const QString &code, const QString &name, const QString &oldCode);
// A plan with a code in the box only says why nothing is removed.
DeleteOutcome removeUncoded(const UncodedPlan &plan);

// ---- next code ----
struct CodeProposal {
    QString code;  // empty: none proposed
    FlowMessage message;
};
CodeProposal nextCode(const QString &secondDetail);

} // namespace ClassFlow
