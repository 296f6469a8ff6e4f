/*
 * Turns what a store reports into messages, steps and outcomes for a window to carry out. The plan
 * functions only decide what to refuse or ask; the write happens when save() or remove() is called
 * afterwards. Reads and writes pass through Sql::read and Sql::attempt, whose error text goes into
 * the message.
 */
#include "data/CodeNameFlow.h"

namespace CodeNameFlow {

namespace {

// A write of the store: a statement that fails, or a refusal, is said after what could not be done.
Outcome attempt(const std::function<Sql::Result()> &write, const QString &failedMessage)
{
    Outcome out;
    const Sql::Result r = Sql::attempt(write);
    if (!r) {
        out.message = FlowMessage::warning(failedMessage, r.error);
        return out;
    }
    out.done = true;
    return out;
}

} // namespace

// An empty list means nothing stands in the way of saving. A key of blanks counts as empty.
QList<FlowStep> planSave(const QString &key, const QString &emptyKeyMessage)
{
    if (!key.trimmed().isEmpty())
        return {};
    return {FlowStep::refuse({emptyKeyMessage, QString(), FlowMessage::Icon::Warning}, std::nullopt, true)};
}

Outcome save(const std::function<Sql::Result()> &write)
{
    return attempt(write, QStringLiteral("  Kayıt yapılamıyor.  "));
}

Outcome save(const CodeNameStore &store, const QString &code, const QString &name)
{
    return save([&] { return store.save(code, name); });
}

LoadOutcome load(const CodeNameStore &store, const QString &code)
{
    LoadOutcome out;
    // Two questions are answered here: found tells whether the read worked, *found whether there
    // is a record, hence the double dereference below. With no record the result keeps its
    // default, NotFound.
    const auto found = Sql::read([&] { return store.load(code); });
    if (!found) {
        out.result = LoadOutcome::Result::Failed;
        out.message = FlowMessage::warning(QStringLiteral("Kayıt getirilemiyor."), found.error);
    } else if (*found) {
        out.result = LoadOutcome::Result::Found;
        out.found = **found;
    }
    return out;
}

DeletePlan planDelete(const std::function<bool()> &exists, const QString &question)
{
    DeletePlan plan;
    const auto found = Sql::read(exists);
    if (!found) {
        // Returned before plan.nothing is set from the read, so the refusal step is what tells a
        // failed read from a missing record.
        plan.steps << FlowStep::refuse(FlowMessage::warning(QStringLiteral("Kayıt getirilemiyor."), found.error), QString());
        return plan;
    }
    plan.nothing = !*found;
    if (!plan.nothing)
        plan.steps << FlowStep::ask({question, QStringLiteral("Siliniyor"), FlowMessage::Icon::Critical},
                                    std::nullopt);
    return plan;
}

DeletePlan planDelete(const CodeNameStore &store, const QString &code, const QString &question)
{
    return planDelete([&] { return store.exists(code); }, question);
}

Outcome remove(const std::function<Sql::Result()> &remove, const QString &failedMessage)
{
    return attempt(remove, failedMessage);
}

// Ends in one of three ways: read is false with the failure message, read is true with an empty
// code and the tooWide message, or read is true with a code and no message set.
CodeProposal nextCode(const CodeNameStore &store, const QString &tooWide, const QString &failed)
{
    CodeProposal p;
    const auto next = Sql::read([&] { return store.nextCode(); });
    if (!next) {
        p.message = FlowMessage::warning(failed, next.error);
        return p;
    }
    p.code = *next;
    p.read = true;
    if (p.code.isEmpty())
        p.message = {tooWide, QString(), FlowMessage::Icon::Information};
    return p;
}

} // namespace CodeNameFlow
