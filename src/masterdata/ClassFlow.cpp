/*
 * Splits each change to a material class into a plan and an execution, so the window can show
 * refusals and questions in between. The plan functions only read and collect steps; save(),
 * remove() and removeUncoded() take the finished plan and do the writing through ClassStore. They
 * do not look at the steps again, so the caller has to run those first and stop on a refusal or a
 * declined question. Reads go through Sql::read, which turns a failure into a message in the
 * result instead of an exception.
 */
#include "masterdata/ClassFlow.h"

#include "data/Sql.h"
#include "data/CodeNameFlow.h"

namespace ClassFlow {

const QString WaitStatus = QStringLiteral("   Lütfen Bekleyin ..   ");
const QString SavedStatus = QStringLiteral("    Kayıt Başarılı  ..  ");
const QString DeletedStatus = QStringLiteral("   Malzeme Kaydı Silindi  ..  ");

namespace {

using Icon = FlowMessage::Icon;

// Passes no status text at all, unlike readFailure(), whose empty text clears the status box.
FlowStep refusal(const FlowMessage &message)
{
    return FlowStep::refuse(message, std::nullopt);
}

// A read that failed: said, and the status box goes away.
FlowStep readFailure(const FlowMessage &message)
{
    return FlowStep::refuse(message, QString());
}

} // namespace

// Checks run from cheap to costly and stop at the first refusal, so the user gets one message at a
// time and the database is read only for a well-formed code with a name. An empty step list means
// the save may go ahead.
SavePlan planSave(const ClassInput &input, qint64 rowOnScreen)
{
    SavePlan plan;
    plan.input = input;
    plan.rowOnScreen = rowOnScreen;
    const QString code = input.code.trimmed();
    if (code.isEmpty()) {
        plan.steps << refusal(FlowMessage::warning(QStringLiteral("3. Detay Hesap Kod boş. Kaydetmek için Hesap Kodu yazınız "
                                                     "ya da kutulara tıklayarak belirleyiniz.")));
        return plan;
    }
    if (!AccountCode::isClassCode(code)) {
        plan.steps << refusal(FlowMessage::warning(QStringLiteral("3. Detay Hesap Kod  ;    XXX XX XX XXX formunda olmalı. ")));
        return plan;
    }
    if (input.name.trimmed().isEmpty()) {
        plan.steps << refusal(
            FlowMessage::warning(QStringLiteral("Malzeme Sınıfı Adı boş. Kaydetmek için Malzeme Sınıfı Adını yazınız.")));
        return plan;
    }
    // One code, one class: a second class under the code would take the
    // first one's vouchers into its ledgers.
    const auto holding = Sql::read([&] { return ClassStore::otherHolder(code, rowOnScreen); });
    if (!holding) {
        plan.steps << readFailure(FlowMessage::warning(QStringLiteral("Kayıt getirilemiyor."), holding.error));
        return plan;
    }
    // The outer value tells whether the read worked, the inner optional whether another class
    // holds the code. No holder leaves the plan without a step.
    if (const std::optional<MaterialClass> &holder = *holding) {
        const QString old = holder->oldCode.trimmed();
        // All three values go into one arg() call on purpose. Chained calls would search the
        // already inserted text again, so a class name containing "%3" would be filled in by
        // mistake.
        plan.steps << refusal(FlowMessage::warning(
            QStringLiteral("%1 kodu \"%2\" Malzeme Sınıfına verilmiş%3. Bir kod yalnız bir Malzeme Sınıfına "
                           "verilir; kayıt yapılmadı.")
                .arg(code, holder->name.trimmed(),
                     old.isEmpty() ? QString() : QStringLiteral(" (Eski Kod: %1)").arg(old))));
    }
    return plan;
}

SaveOutcome save(const SavePlan &plan)
{
    SaveOutcome out;
    // Starts as the row on screen and is handed to the store by pointer, so the outcome can name
    // the row written even when the class is new. On failure the outcome's row stays 0.
    qint64 row = plan.rowOnScreen;
    const Sql::Result r = ClassStore::save(plan.input, plan.rowOnScreen, &row);
    if (!r) {
        out.message = FlowMessage::warning(QStringLiteral("  Kayıt yapılamıyor.  "), r.error);
        return out;
    }
    out.saved = true;
    out.row = row;
    return out;
}

namespace {

// Shared by the loads and planDelete(): runs the read and sorts its result into Failed, Found or
// NotFound. It sets a message only for Failed; a caller that wants to report a missing class adds
// its own, as loadRow() does.
template <typename Read>
LoadOutcome loaded(Read read)
{
    LoadOutcome out;
    const auto c = Sql::read(read);
    if (!c) {
        out.result = LoadOutcome::Result::Failed;
        out.message = FlowMessage::warning(QStringLiteral("Kayıt getirilemiyor."), c.error);
        return out;
    }
    out.result = *c ? LoadOutcome::Result::Found : LoadOutcome::Result::NotFound;
    // The first star opens the read's value, the second the optional inside it, which may be
    // dereferenced only when a class was found.
    if (*c)
        out.found = **c;
    return out;
}

} // namespace

LoadOutcome load(const QString &code)
{
    // The default outcome is NoCode with no message, so an empty box is told apart from a code
    // that was looked up and not found.
    if (code.isEmpty())
        return {};
    return loaded([&] { return ClassStore::load(code); });
}

LoadOutcome loadRow(qint64 rowId)
{
    LoadOutcome out = loaded([&] { return ClassStore::loadRow(rowId); });
    // A list row names a class that was there when the list was filled, so its absence is worth a
    // message. load() stays silent in that case and leaves the reaction to its caller.
    if (out.result == LoadOutcome::Result::NotFound)
        out.message = FlowMessage::warning(QStringLiteral("Kayıt Bulunamadı"));
    return out;
}

// Looks the class up first so that the question is asked only when there is something to delete. A
// failed read becomes a step, whereas a missing class sets the nothing flag and adds no step.
DeletePlan planDelete(const QString &code)
{
    DeletePlan plan;
    plan.code = code;
    const LoadOutcome stored = loaded([&] { return ClassStore::load(code); });
    if (stored.result == LoadOutcome::Result::Failed) {
        plan.steps << readFailure(stored.message);
        return plan;
    }
    if (stored.result != LoadOutcome::Result::Found) {
        plan.nothing = true;
        return plan;
    }
    plan.steps << FlowStep::ask({QStringLiteral(" Bu Malzeme Fişlerde Kullanılmış ise Silindikten sonra , Defter ve "
                                                "Raporlarda görülmeyecek. \nSilmek istiyor musunuz ?"),
                                 QStringLiteral("Siliniyor"), Icon::Critical},
                                std::nullopt);
    return plan;
}

DeleteOutcome remove(const DeletePlan &plan)
{
    DeleteOutcome out;
    const Sql::Result r = ClassStore::remove(plan.code);
    if (!r) {
        out.message = FlowMessage::warning(QStringLiteral("Malzeme Kaydı silinemedi."), r.error);
        return out;
    }
    out.deleted = true;
    return out;
}

// Reads nothing: it notes whether a code is in the box and always asks the question. The refusal
// for a coded class comes later, in removeUncoded(), so the user sees it after answering.
UncodedPlan planDeleteUncoded(const QString &code, const QString &name, const QString &oldCode)
{
    UncodedPlan plan;
    plan.coded = !code.isEmpty();
    plan.name = name;
    plan.oldCode = oldCode;
    plan.steps << FlowStep::ask({QStringLiteral("  Silmek istiyor musunuz ?"), QStringLiteral("  Siliniyor.  "),
                                 Icon::Critical},
                                std::nullopt);
    return plan;
}

DeleteOutcome removeUncoded(const UncodedPlan &plan)
{
    DeleteOutcome out;
    // Has to come before the store call, as it is what keeps a coded class out of this deletion.
    if (plan.coded) {
        out.message = {QStringLiteral("Bu düğme yalnız kodu olmayan (eski programdan aktarılmış) "
                                      "Malzeme Kayıtlarını siler. Kodlu Malzeme için F5_ Sil kullanınız."),
                       QString(), Icon::Information};
        return out;
    }
    int removed = 0;
    const Sql::Result r = ClassStore::removeUncoded(plan.name, plan.oldCode, &removed);
    if (!r) {
        out.message = FlowMessage::warning(QStringLiteral("Malzeme Kaydı silinemedi."), r.error);
        return out;
    }
    // The statement succeeded but matched no row. This is reported as information, not as an
    // error, and deleted stays false.
    if (removed == 0) {
        out.message = {QStringLiteral("Bu ad ve eski kodla kodsuz Malzeme Kaydı bulunamadı."), QString(),
                       Icon::Information};
        return out;
    }
    out.deleted = true;
    return out;
}

// Proposes a code without reserving it; planSave() checks again whether another class holds it.
// Without an account both code and message stay empty, so the caller has nothing to fill in or
// show.
CodeProposal nextCode(const QString &secondDetail)
{
    CodeProposal p;
    const auto next = Sql::read([&] { return ClassStore::nextClassCode(secondDetail); });
    if (!next)
        p.message = FlowMessage::warning(QStringLiteral("Sıradaki Malzeme Sınıf Kodu bulunamadı."), next.error);
    else if (next->status == AccountCode::NextClassCode::Proposed)
        p.code = next->code;
    else if (next->status == AccountCode::NextClassCode::Full)
        p.message = FlowMessage::warning(QStringLiteral("%1 hesabında boş Malzeme Sınıf Kodu kalmadı (%1 999 kullanılmış).\n"
                                           "Başka bir 2. Detay Hesap seçiniz.")
                                .arg(secondDetail.trimmed()));
    return p;
}

} // namespace ClassFlow
