/*
 * Turns store results into box texts, messages and questions for the settings window, without
 * touching a widget. Saving and deleting come in two halves: a plan function checks and returns
 * the steps to run, and save or remove does the writing once the caller has run them. A successful
 * save also updates the shared RunState, so the program and the stored row agree on period and
 * title.
 */
#include "app/SettingsFlow.h"

#include "common/Amounts.h"
#include "common/RunState.h"

namespace SettingsFlow {

const QString WaitStatus = QStringLiteral("    Lütfen Bekleyiniz  ..");
const QString SavedStatus = QStringLiteral("    Kayıt Başarılı  .. ");

namespace {

using Icon = FlowMessage::Icon;

// Boxes shown trimmed when the row is loaded.
const QStringList shownTrimmed{"Muhasebeci1", "Muhasebeci2", "EnvartaMemuru1", "EnvartaMemuru2",
                               "SubeMudur1", "SubeMudur2", "KurumAdi"};

// Built for both load and planDelete, so a failed read is told in the same words. It passes
// nullopt, no status text, since neither caller has put up the waiting text.
FlowStep unreadable(const QString &error)
{
    return FlowStep::refuse({QStringLiteral("Sabit bilgiler okunamadı.\n") + error, QString(), Icon::Critical},
                            std::nullopt);
}

} // namespace

LoadOutcome load()
{
    LoadOutcome out;
    const Sql::Value<std::optional<SabitRow>> loaded = SettingsStore().load();
    // The inner optional is empty both when there is no row and when the read failed; only testing
    // loaded itself tells them apart. NotFound is already the default result.
    const std::optional<SabitRow> &row = *loaded;
    if (!row) {
        if (!loaded) {
            out.result = LoadOutcome::Result::Failed;
            out.steps << unreadable(loaded.error);
        } else {
            out.steps << FlowStep::ask({QStringLiteral("Böyle bir kayıt bulunamadı, Şimdi açmak ister misiniz ?"),
                                        QString(), Icon::Question},
                                       std::nullopt);
        }
        return out;
    }
    out.result = LoadOutcome::Result::Found;
    for (const SabitColumn &c : SettingsStore::columns()) {
        const QString column = QString::fromLatin1(c.name);
        QString text = c.text ? (*row).*c.text : QString::number((*row).*c.number);
        // These boxes are stored as typed, so saving after a load writes the trimmed text back.
        if (shownTrimmed.contains(column))
            text = text.trimmed();
        else if (column == QLatin1String("KDV1") || column == QLatin1String("DamgaOran1"))
            text = Amounts::NoktaYap(text);
        out.texts.insert(column, text);
    }
    return out;
}

SavePlan planSave(const Texts &typed)
{
    SavePlan plan;
    // The check works on the raw text and comes before fromTyped, which would turn an unusable
    // number into some int without complaint.
    const QString problem = SettingsStore::periodProblem(typed);
    if (!problem.isEmpty()) {
        // The status box that said to wait goes.
        plan.steps << FlowStep::refuse({problem, QString(), Icon::Warning}, QString());
        return plan;
    }
    plan.row = SettingsStore::fromTyped(typed);
    return plan;
}

// RunState is changed only after the store reports success, so a failed save leaves the program on
// its old period and title.
SaveOutcome save(const SavePlan &plan)
{
    SaveOutcome out;
    const Sql::Result result = SettingsStore().save(plan.row);
    if (!result) {
        out.message = {QStringLiteral("Sabit bilgiler kaydedilemedi; ekrandakiler saklanmadı.\n") + result.error,
                       QString(), Icon::Critical};
        return out;
    }
    // The program runs on with the period just stored.
    RunState &state = RunState::instance();
    state.setWorkingMonth(plan.row.CalisAy);
    state.setWorkingYear(plan.row.CalisYil);
    state.setTitle(plan.row.KurumAdi);
    out.saved = true;
    return out;
}

DeletePlan planDelete()
{
    DeletePlan plan;
    const Sql::Value<bool> found = SettingsStore().exists();
    // False stands for no row as well as for a failed read, so found is tested next: the first
    // ends quietly, the second is told.
    if (!*found) {
        if (found)
            plan.nothing = true;
        else
            plan.steps << unreadable(found.error);
        return plan;
    }
    plan.steps << FlowStep::ask({QStringLiteral("Bu bilgileri silmek istiyormusunuz ?"), QStringLiteral("Siliniyor"),
                                 Icon::Critical},
                                std::nullopt);
    return plan;
}

// Deletes the row but leaves RunState alone: the program runs on with the period and title it has.
DeleteOutcome remove()
{
    DeleteOutcome out;
    const Sql::Result result = SettingsStore().remove();
    if (!result) {
        out.message = {QStringLiteral("Sabit bilgiler silinemedi.\n") + result.error, QString(), Icon::Critical};
        return out;
    }
    out.deleted = true;
    return out;
}

} // namespace SettingsFlow
