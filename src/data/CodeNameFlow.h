#pragma once

#include "common/FlowStep.h"
#include "data/Sql.h"
#include "data/CodeNameStore.h"

#include <QList>
#include <QString>
#include <functional>

// The save, load and delete of a definition window (units, chart accounts,
// current-account cards) without the window: what to refuse, ask and tell,
// and what the store did. A read of the data file that fails is said and
// ends the flow; it is never taken for "no such record".
namespace CodeNameFlow {

// A store's write as the flow runs it: done, or the reason it was not.
using Write = std::function<Sql::Result()>;

// ---- save ----
// An empty key is refused with the window's own message; the key box takes the focus.
QList<FlowStep> planSave(const QString &key, const QString &emptyKeyMessage);

struct Outcome {
    bool done = false;
    FlowMessage message;  // when it failed
};
Outcome save(const std::function<Sql::Result()> &write);
Outcome save(const CodeNameStore &store, const QString &code, const QString &name);

// ---- load ----
struct LoadOutcome {
    enum class Result { Found, NotFound, Failed };
    Result result = Result::NotFound;
    CodeName found;
    FlowMessage message;  // Failed: the read that failed
};
LoadOutcome load(const CodeNameStore &store, const QString &code);

// ---- delete ----
using DeletePlan = FlowDeletePlan;  // nothing: no record under the key
DeletePlan planDelete(const std::function<bool()> &exists, const QString &question);
DeletePlan planDelete(const CodeNameStore &store, const QString &code, const QString &question);
Outcome remove(const std::function<Sql::Result()> &remove, const QString &failedMessage);

// ---- next code ----
struct CodeProposal {
    bool read = false;    // false: the stored codes could not be read, the box keeps its text
    QString code;         // empty: none proposed
    FlowMessage message;
};
// tooWide: told when the next number would not fit the key; failed: said
// with the error when the codes cannot be read.
CodeProposal nextCode(const CodeNameStore &store, const QString &tooWide, const QString &failed);

} // namespace CodeNameFlow
