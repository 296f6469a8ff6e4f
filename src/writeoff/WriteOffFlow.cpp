/*
 * Decides what a save, load or delete of a write-off report asks, tells and writes, without
 * touching the window. Save and delete run in two stages: planSave and planDelete check the input
 * and return steps, and once the caller has taken the user through them, save and remove carry out
 * the same plan. load and nextNumber finish in one call. Store access goes through Sql::read, so a
 * failed read or write comes back as a message in the result. No state is kept between calls; the
 * plan carries everything the second stage needs.
 */
#include "writeoff/WriteOffFlow.h"

#include "common/Amounts.h"
#include "data/Sql.h"
#include "writeoff/WriteOffStore.h"

#include <optional>

namespace WriteOffFlow {

const QString WaitStatus = QStringLiteral("      Lütfen Bekleyiniz  ...  ");
const QString SavedStatus = QStringLiteral("\n     Kayıt Yapıldı ..   ");
const QString DeletingStatus = QStringLiteral("   Fiş Silinecek ..  ");
const QString DeletedStatus = QStringLiteral("   Fiş Silindi ..");

namespace {

using Icon = FlowMessage::Icon;

// The number box's number; a number past what the program counts with is refused.
TypedNumber numberOf(const QString &text, const QString &notDone = QString())
{
    // notDone is the sentence telling the user which action did not happen; load passes none.
    return TypedNumber::of(text.trimmed(), QStringLiteral("Tutanak No"), notDone);
}

// A write of the store; a statement that throws rather than let the write
// say its outcome is the write's failure all the same.
template <typename Write>
WriteOffStore::Result attempt(Write write)
{
    // The store is created inside the callback, so an error while setting it up is caught like one
    // from the write itself.
    const auto done = Sql::read([&] {
        WriteOffStore store;
        return write(store);
    });
    // This says that the write returned a result, not that it succeeded; callers still have to
    // check ok().
    if (done)
        return *done;
    return {WriteOffStore::Status::Failed, done.error};
}

// A stored report's header and the lines it has marked.
struct Stored {
    // An empty header means that no such report is stored, and then lines stays empty as well.
    std::optional<WriteOffHeader> header;
    WriteOffStore::Lines lines;
};

} // namespace

// Only reads and collects steps; nothing is written here. The cheap checks come first, and the
// data file is read last and only if the report on screen is not the one about to be saved.
SavePlan planSave(const Screen &screen, const QDate &today)
{
    SavePlan plan;
    const TypedNumber number = numberOf(screen.number, QStringLiteral("Tutanak kaydedilmedi."));
    if (number.refusal) {
        plan.steps << FlowStep::refuse(*number.refusal, std::nullopt, true);
        return plan;
    }
    // A blank box and a typed 0 are both refused, so a plan that gets past this point has a number
    // other than 0.
    if (screen.number.trimmed().isEmpty() || number.value == 0) {
        plan.steps << FlowStep::refuse({QStringLiteral("Fiş No Yazınız. "), QString(), Icon::Information}, std::nullopt, true);
        return plan;
    }
    plan.started = true;
    // A month box that yields no whole number also raises the question, just like a wrong month:
    // "3" asks on a day in April and passes on one in March.
    const std::optional<int> month = Amounts::wholeNumber(screen.month);
    if (!month || today.month() != *month)
        plan.steps << FlowStep::ask(
            {QStringLiteral(" Bilgisayar Tarihi, Çalışılan Aydan Farklı. Kayda Devam edilecek mi ?. \r"
                            " (Çalışma Ay 'ını Sabit Bilgiler 'den Değiştiriniz.)"),
             QString(), Icon::Information});
    // The typed number replaces whatever number the screen's header holds, so the report is saved
    // under what the user sees in the box.
    plan.header = screen.header;
    plan.header.fisNo = number.value;
    plan.rows = screen.rows;
    plan.year = screen.year;
    // Saving the report already on screen needs no further question. With 12 of 2024 shown and 13
    // typed, the keys differ and the store is checked; an empty shown never matches.
    if (screen.shown == plan.key())
        return plan;
    // The result has two layers: the outer one tells whether the read worked, the inner one
    // whether a report exists. Mixing them up would turn a failed read into "not stored".
    const auto stored = Sql::read([&] { return WriteOffStore().loadHeader(plan.header.fisNo, plan.year); });
    if (!stored) {
        // Without the stored report in sight a save could replace it unasked.
        plan.steps << FlowStep::refuse({QStringLiteral("Kayıtlı tutanak okunamadı; tutanak kaydedilmedi.\n%1")
                                            .arg(stored.error),
                                        QString(), Icon::Critical},
                                       QString());
        return plan;
    }
    if (stored->has_value())
        plan.steps << FlowStep::ask({QStringLiteral("%1 numaralı tutanak %2 yılında kayıtlı ve ekrana getirilmedi. "
                                                    "Ekrandaki tutanak onun yerine kaydedilirse kayıtlı tutanağın "
                                                    "satırları kayıttan düşülmemiş olur.\n\n"
                                                    "Kayıtlı tutanağın yerine kaydedilsin mi?")
                                         .arg(plan.header.fisNo)
                                         .arg(plan.year),
                                     QString(), Icon::Warning},
                                    QString());
    return plan;
}

SaveOutcome save(const SavePlan &plan)
{
    SaveOutcome out;
    const WriteOffStore::Result r =
        attempt([&](WriteOffStore &store) { return store.save(plan.header, plan.rows, plan.year); });
    // On failure saved stays false and status stays empty, which hides the status box.
    if (!r.ok()) {
        out.message = {r.message, QString(), Icon::Critical};
        return out;
    }
    out.saved = true;
    out.status = SavedStatus;
    out.message = {QStringLiteral("   Kayıt Tamam..   "), QString(), Icon::Information};
    return out;
}

LoadOutcome load(const QString &number, int year)
{
    LoadOutcome out;
    // A blank box returns the default result, NoNumber, without a message. A typed 0 is looked up
    // like other numbers, unlike in planSave.
    if (number.trimmed().isEmpty())
        return out;
    const TypedNumber typed = numberOf(number);
    if (typed.refusal) {
        // Said as a read that failed: nothing on screen changes.
        out.result = LoadOutcome::Result::Failed;
        out.message = *typed.refusal;
        return out;
    }
    const int no = typed.value;
    // Header and lines are read in one go, so an error in either fails the whole load and a header
    // is never returned with its lines unread.
    const auto stored = Sql::read([&] {
        WriteOffStore store;
        Stored s;
        s.header = store.loadHeader(no, year);
        if (s.header)
            s.lines = store.lines(no, year);
        return s;
    });
    if (!stored) {
        out.result = LoadOutcome::Result::Failed;
        out.message = {QStringLiteral("Tutanak okunamadı.\n%1").arg(stored.error), QString(), Icon::Critical};
        return out;
    }
    const std::optional<WriteOffHeader> &header = stored->header;
    if (!header) {
        out.result = LoadOutcome::Result::NotFound;
        out.message = {QStringLiteral("Veri tabanına böyle bir kayıt işlenmemiştir!"), QStringLiteral("  DiKKAT!!! "),
                       Icon::Critical};
        return out;
    }
    // A report without lines still counts as Found and its header is returned; the message merely
    // adds that no lines were found.
    out.result = LoadOutcome::Result::Found;
    out.header = *header;
    out.rows = stored->lines.rows;
    if (out.rows.isEmpty())
        out.message = {QStringLiteral(" Kayıt Bulunamadı .. "), QString(), Icon::Information};
    return out;
}

// Does not look whether the report exists; a missing one comes to light in remove, as NotFound.
DeletePlan planDelete(const QString &number, int year)
{
    DeletePlan plan;
    const TypedNumber typed = numberOf(number, QStringLiteral("Tutanak silinmedi."));
    if (typed.refusal) {
        plan.steps << FlowStep::refuse(*typed.refusal, QString(), true);
        return plan;
    }
    plan.fisNo = typed.value;
    plan.year = year;
    // Number 0 is no error here: the plan comes back with nothing set and no steps, so there is no
    // question to ask.
    if (plan.fisNo == 0) {
        plan.nothing = true;
        return plan;
    }
    // "Hayır" leaves the status box saying what was about to happen.
    plan.steps << FlowStep::ask(
        {QStringLiteral("Bu Fişi Silmek istiyor musunuz ?"), QStringLiteral(" Siliniyor. "), Icon::Critical},
        std::nullopt);
    return plan;
}

DeleteOutcome remove(const DeletePlan &plan)
{
    DeleteOutcome out;
    const WriteOffStore::Result r = attempt([&](WriteOffStore &store) { return store.remove(plan.fisNo, plan.year); });
    // A report that was not there is told as information, since nothing went wrong in the store;
    // other failures are critical.
    if (!r.ok()) {
        out.message = {r.message, QString(),
                       r.status == WriteOffStore::Status::NotFound ? Icon::Information : Icon::Critical};
        return out;
    }
    out.deleted = true;
    out.status = DeletedStatus;
    return out;
}

NumberProposal nextNumber(int year)
{
    NumberProposal p;
    const auto number = Sql::read([&] { return WriteOffStore().nextNumber(year); });
    // On failure p.number keeps its default and the message is filled, so the caller must look at
    // the message before using the number.
    if (!number) {
        p.message = {QStringLiteral("Sonraki tutanak numarası okunamadı.\n%1").arg(number.error), QString(),
                     Icon::Critical};
        return p;
    }
    p.number = *number;
    return p;
}

} // namespace WriteOffFlow
