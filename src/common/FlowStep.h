#pragma once

#include "common/Amounts.h"

#include <QList>
#include <QString>

#include <limits>
#include <optional>

// What an entry window's save, load or delete tells or asks the user, worked
// out without the window. The window shows it through its dialog seam.
struct FlowMessage {
    enum class Icon { Information, Warning, Critical, Question };
    QString text;
    QString title;  // empty: the program's own title
    Icon icon = Icon::Information;

    bool isEmpty() const { return text.isEmpty(); }

    // A warning: what could not be done, and why on a line of its own when
    // there is a reason ("Kayıt getirilemiyor." and the file's message).
    static FlowMessage warning(const QString &what, const QString &why = QString())
    {
        return {why.isEmpty() ? what : what + u'\n' + why, QString(), Icon::Warning};
    }
};

// The number typed into an entry window's number box (a voucher or a report
// number, a working month or year), read as a whole number; a number past what
// the program counts with ("1e10") is refused, never wrapped, with what the box
// may hold and what was not done: "Fiş No en çok 2147483647 olabilir. Fiş silinmedi."
struct TypedNumber {
    int value = 0;                       // 0 as well when the box begins with no number
    std::optional<FlowMessage> refusal;  // set when the number is past the range

    static TypedNumber of(const QString &typed, const QString &box, const QString &notDone = QString())
    {
        TypedNumber n;
        if (const std::optional<int> whole = Amounts::wholeNumber(typed)) {
            n.value = *whole;
            return n;
        }
        const bool below = Amounts::leading(typed).value < 0;
        QString text = below ? QStringLiteral("%1 en az %2 olabilir.").arg(box).arg(std::numeric_limits<int>::min())
                             : QStringLiteral("%1 en çok %2 olabilir.").arg(box).arg(std::numeric_limits<int>::max());
        if (!notDone.isEmpty())
            text += u' ' + notDone;
        n.refusal = FlowMessage{text, QString(), FlowMessage::Icon::Warning};
        return n;
    }
};

// One step before a save or delete goes ahead: a question (it goes on only on
// "Evet") or a refusal (it ends there, nothing written).
struct FlowStep {
    enum class Kind { Ask, Refuse };
    Kind kind = Kind::Refuse;
    FlowMessage message;
    // The status box when the flow ends here: this text, or hidden when it is
    // empty; left as it is when there is none.
    std::optional<QString> status;
    bool focusNumber = false;  // the number box takes the focus when the flow ends here

    static FlowStep ask(const FlowMessage &m, const std::optional<QString> &status = QString())
    {
        return {Kind::Ask, m, status, false};
    }
    static FlowStep refuse(const FlowMessage &m, const std::optional<QString> &status, bool focusNumber = false)
    {
        return {Kind::Refuse, m, status, focusNumber};
    }
};

// The next free number an entry window proposes, or why it proposes none.
struct NumberProposal {
    int number = 0;  // 0: none proposed
    FlowMessage message;
};

// A delete's plan, the same for every entry window: nothing to ask or do when
// there is no record, else the steps before it goes ahead (the question, or the
// refusal of a read that failed). A flow adds the key it deletes by.
struct FlowDeletePlan {
    bool nothing = false;
    QList<FlowStep> steps;
};

// What a delete came to: whether it happened, the status box's text (empty:
// the box hides; a window without one ignores it) and what is told.
struct FlowDeleteOutcome {
    bool deleted = false;
    QString status;
    FlowMessage message;
};
