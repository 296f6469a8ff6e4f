/*
 * Builds small widgets for the entry windows, guards date boxes against impossible days, and
 * carries flow messages and steps to the Dialogs functions. The date guard is an event filter that
 * collects the typed digits beside the box's own parser and steps in when a full date does not
 * exist. runSteps walks a save's or delete's steps in order through ask and tell and reports where
 * the flow stopped. Most builders return widgets without a parent, which the calling window has to
 * place in its own layout.
 */
#include "common/FormParts.h"

#include "common/Dialogs.h"

#include <QDateEdit>
#include <limits>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace FormParts {

namespace {

// The date box's own parser turns an impossible day into another one while
// it is typed (30 then 02 shows 28.02). The guard follows the digits typed
// from the day on, day.month.year, and judges the whole date they make.
class DateGuard : public QObject {
public:
    explicit DateGuard(QDateEdit *edit) : QObject(edit), m_edit(edit) {}

protected:
    // Returns true, which keeps the event from the box, just for the key that completes an
    // impossible date; other events are watched and passed on.
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The message takes the focus and gives it back; handling those events would replace
        // m_atFocusIn with the date the parser made up.
        if (m_telling)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            m_atFocusIn = m_edit->date();
            m_parts.clear();
            return false;
        // Leaving the box or clicking in it may move the cursor to another section, so the digits
        // gathered so far no longer form one date.
        case QEvent::FocusOut:
            m_parts.clear();
            return false;
        case QEvent::MouseButtonPress:
            m_parts.clear();
            return false;
        case QEvent::KeyPress:
            return key(static_cast<QKeyEvent *>(event));
        default:
            return false;
        }
    }

private:
    // Gathers day, month and year in m_parts. Typing 30022024 or 30.02.2024 gives 30, 02 and 2024,
    // and the date is judged on the last digit of the year.
    bool key(QKeyEvent *e)
    {
        const QString t = e->text();
        const bool digit = t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9';
        if (!digit && t != QLatin1String(".")) {
            // Arrows, Backspace and the like change the box in ways m_parts does not follow, so
            // the tracking ends until typing starts on the day again; Enter leaves it as it is.
            if (!isEnter(e->key()))
                m_parts.clear();
            return false;
        }
        if (m_parts.isEmpty()) {
            // Followed only when typing begins on the day.
            if (!digit || m_edit->currentSection() != QDateTimeEdit::DaySection)
                return false;
            m_parts << QString();
        }
        if (t == QLatin1String(".")) {
            // A point closes a short day or month, as in 1.2.2024. After a two-digit part the next
            // one is already open and empty, so the point adds nothing.
            if (m_parts.size() < 3 && !m_parts.last().isEmpty())
                m_parts << QString();
            return false;
        }
        m_parts.last() += t;
        // The year is complete at four digits, day and month at two.
        const int full = m_parts.size() == 3 ? 4 : 2;
        if (m_parts.last().size() < full)
            return false;
        if (m_parts.size() < 3) {
            m_parts << QString();
            return false;
        }
        const QDate typed(m_parts.at(2).toInt(), m_parts.at(1).toInt(), m_parts.at(0).toInt());
        const QString shown = QStringLiteral("%1.%2.%3")
                                  .arg(m_parts.at(0).rightJustified(2, u'0'), m_parts.at(1).rightJustified(2, u'0'),
                                       m_parts.at(2));
        // Cleared before the verdict, so the next digit starts a new date whichever way it goes.
        m_parts.clear();
        if (typed.isValid())
            return false;
        m_telling = true;
        Dialogs::tell(m_edit->window(),
                      QStringLiteral("\"%1\" geçerli bir tarih değil. Tarihi gün.ay.yıl olarak düzeltiniz.")
                          .arg(shown),
                      Dialogs::ProgramTitle, Dialogs::Warning);
        m_telling = false;
        // The date the box held before, ready to be typed again from the day.
        m_edit->setDate(m_atFocusIn);
        m_edit->setFocus();
        m_edit->setSelectedSection(QDateTimeEdit::DaySection);
        // The box never receives the last digit, which would otherwise change the date just put
        // back.
        return true;
    }

    QDateEdit *m_edit;
    QDate m_atFocusIn;   // what the box held before this visit
    QStringList m_parts; // day, month, year digits typed so far
    bool m_telling = false;
};

} // namespace

void refuseImpossibleDates(QDateEdit *edit)
{
    // Qt does not own an installed filter; the guard has the box as its parent and is deleted with
    // it. Each call adds another guard, so call it once for a box.
    edit->installEventFilter(new DateGuard(edit));
}

int px(int twips)
{
    // 1440 / 96 = 15 twips to a pixel, so 5160 twips are 344 pixels.
    return qRound(twips / 15.0);
}

QLabel *label(const QString &text, const char *name)
{
    auto *l = new QLabel(text);
    // Without a name the label keeps an empty object name, so a search by name does not find it.
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit *box(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QPushButton *button(const char *name, const QString &caption, const QString &toolTip)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(toolTip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Both pointers are written without a check and must not be null. The buttons belong to the
// returned widget, which has no parent yet.
QWidget *upDown(QToolButton **up, QToolButton **down)
{
    auto *bt = new QWidget;
    bt->setObjectName(QStringLiteral("BT"));
    auto *layout = new QVBoxLayout(bt);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto arrow = [layout](const char *name, Qt::ArrowType type) {
        auto *b = new QToolButton;
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(type);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        return b;
    };
    *up = arrow("BTUp", Qt::UpArrow);
    *down = arrow("BTDown", Qt::DownArrow);
    return bt;
}

QLabel *statusBox(QWidget *parent)
{
    auto *box = new QLabel(parent);
    box->setObjectName(QStringLiteral("Picture3"));
    box->setStyleSheet(QStringLiteral("background: #ffa500; color: #800000; font-weight: bold;"));
    // Placed by hand at 344, 264 with a size of 321 by 73 pixels, not by a layout, so it can cover
    // other controls.
    box->setGeometry(px(5160), px(3960), px(4815), px(1095));
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->hide();
    return box;
}

bool stepNumber(QLineEdit *box, int delta)
{
    const QString t = box->text().trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return false;  // no successor of a text that is not a whole number
    // With a step of -1, 2 goes to 1 and 1 stays.
    if (delta < 0 && n <= 1)
        return false;
    // Compared before adding, since the sum itself would overflow: a step of 1 is refused at
    // 2147483647.
    if (delta > 0 && n > std::numeric_limits<int>::max() - delta)
        return false;  // past the largest number kept
    box->setText(QString::number(n + delta));
    return true;
}

void setTodayInYear(QDateEdit *edit, int year)
{
    const QDate today = QDate::currentDate();
    const QDate d(year, today.month(), today.day());
    if (d.isValid())
        edit->setDate(d);
}

// Qt offers a key press the focused control ignores to its parents in turn, and a filter sees it
// at each of them. Comparing with the focus widget lets the first arrival through and drops the
// repeats.
QWidget *previewedKeyTarget(QWidget *window, QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return nullptr;
    auto *receiver = static_cast<QWidget *>(watched);
    // A key pressed in another window, such as a dialog over this one, is not this window's to
    // preview.
    if (receiver->window() != window)
        return nullptr;
    // With no focused control the window itself receives the keys.
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    return receiver == target ? receiver : nullptr;
}

bool isEnter(int key)
{
    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

namespace {

Dialogs::Icon dialogIcon(FlowMessage::Icon icon)
{
    switch (icon) {
    case FlowMessage::Icon::Warning: return Dialogs::Warning;
    case FlowMessage::Icon::Critical: return Dialogs::Critical;
    case FlowMessage::Icon::Question: return Dialogs::Question;
    case FlowMessage::Icon::Information: break;
    }
    return Dialogs::Information;
}

QString dialogTitle(const FlowMessage &message)
{
    return message.title.isEmpty() ? Dialogs::ProgramTitle : message.title;
}

} // namespace

void tell(QWidget *parent, const FlowMessage &message)
{
    Dialogs::tell(parent, message.text, dialogTitle(message), dialogIcon(message.icon));
}

bool ask(QWidget *parent, const FlowMessage &message)
{
    return Dialogs::ask(parent, message.text, dialogTitle(message), dialogIcon(message.icon));
}

// Null means every question was answered yes, or there were no steps, and the action may go ahead.
// Otherwise the result points into the caller's list, so that list must outlive its use. ending
// must hold a function, as an empty one throws when called.
const FlowStep *runSteps(QWidget *parent, const QList<FlowStep> &steps,
                         const std::function<void(const FlowStep &)> &ending)
{
    for (const FlowStep &step : steps) {
        if (step.kind == FlowStep::Kind::Refuse) {
            // Runs before the message, so the status box and focus it may set are in place while
            // the refusal is shown; after a question it runs once the answer is no.
            ending(step);
            tell(parent, step.message);
            return &step;
        }
        if (!ask(parent, step.message)) {
            ending(step);
            return &step;
        }
    }
    return nullptr;
}

} // namespace FormParts
