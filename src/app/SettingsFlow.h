#pragma once

#include "app/SettingsStore.h"
#include "common/FlowStep.h"

#include <QHash>
#include <QList>
#include <QString>

// The settings window's load, save and delete without the window: what the
// boxes show, what to ask and to tell, what goes into the store and what the
// program runs with afterwards. A read of the data file that fails is said;
// it is never taken for "no settings row".
namespace SettingsFlow {

// The status box's texts.
extern const QString WaitStatus;   // "Lütfen Bekleyiniz"
extern const QString SavedStatus;  // "Kayıt Başarılı"

// Box texts by column name ("itaAmiriAd" is the officer's name under İta Amiri).
using Texts = QHash<QString, QString>;

// ---- load ----
struct LoadOutcome {
    enum class Result { Found, NotFound, Failed };
    Result result = Result::NotFound;
    Texts texts;            // with Found: every column's box text
    QList<FlowStep> steps;  // without a row: the question to open one, or the refusal of a read that failed
};
LoadOutcome load();

// ---- save ----
struct SavePlan {
    QList<FlowStep> steps;  // the refusal of a working period that is none
    SabitRow row;
};
SavePlan planSave(const Texts &typed);

struct SaveOutcome {
    bool saved = false;
    FlowMessage message;  // told when the save failed
};
// Stores the row and, once stored, runs the program on with its working
// period and institution name. Call it only when every step went through.
SaveOutcome save(const SavePlan &plan);

// ---- delete ----
using DeletePlan = FlowDeletePlan;  // nothing: no row
DeletePlan planDelete();

using DeleteOutcome = FlowDeleteOutcome;
DeleteOutcome remove();

} // namespace SettingsFlow
