#pragma once

#include "common/FlowStep.h"

#include <QList>
#include <QString>

#include <functional>

class QDateEdit;
class QEvent;
class QObject;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// Small pieces the entry windows (voucher, write-off) build their forms from,
// so each window says only what is its own.
namespace FormParts {

// Twips (1440 an inch) to pixels at 96 dots an inch (15 twips a pixel), to the
// nearest pixel: the one conversion every window's form uses.
constexpr int px(int twips)
{
    return twips >= 0 ? (twips + 7) / 15 : -((7 - twips) / 15);
}

QLabel *label(const QString &text, const char *name = nullptr);
QLineEdit *box(const char *name);
// A button that never takes the focus from the field being typed in.
QPushButton *button(const char *name, const QString &caption, const QString &toolTip = QString());

// The up-down control "BT" beside a number box: two arrow buttons BTUp and BTDown.
QWidget *upDown(QToolButton **up, QToolButton **down);

// The status box "Picture3" that lies over the grid, hidden until a save or delete shows it.
QLabel *statusBox(QWidget *parent);
// Shows a text in the status box, over the other controls.
void showStatus(QLabel *box, const QString &text);
// A finished flow's status: its text shown, the box hidden for an empty one,
// left as it is for none.
void setStatus(QLabel *box, const std::optional<QString> &status);

// The number box stepped by one (PgDn/PgUp, the up-down control): only a
// whole number steps, and never below 1. True when the box changed.
bool stepNumber(QLineEdit *box, int delta);

// Selects the whole text of a box, so that what is typed next replaces it (a
// cell editor that gets the focus).
void TumunuSec(QLineEdit *box);

// Sets today's day and month in the year; a day the year lacks (29 February)
// leaves the date as it was.
void setTodayInYear(QDateEdit *edit, int year);

bool isEnter(int key);

// A flow's message told, or its question asked ("Evet" is true), through the dialog seam.
void tell(QWidget *parent, const FlowMessage &message);
bool ask(QWidget *parent, const FlowMessage &message);
// Asks a flow's questions and tells its refusals in order: the step the flow
// ended at, or null when every step let it go on. ending runs with the step
// the flow ends at: before a refusal is told, after a question is answered "Hayır".
const FlowStep *runSteps(QWidget *parent, const QList<FlowStep> &steps,
                         const std::function<void(const FlowStep &)> &ending);

// The window side of every entry window's flows (plan, steps, outcome): the
// status box, the questions and refusals of a plan, the wait cursor while the
// store works, and the outcome shown. The window gives its status box (a
// label, or a function for a box of its own kind) and the box that takes the
// focus when a step or an outcome asks for it.
class FlowRunner {
public:
    // Shows a status: its text, hidden for an empty one, left as it is for none.
    using Status = std::function<void(const std::optional<QString> &)>;
    FlowRunner(QWidget *window, QLabel *statusBox, QWidget *numberBox = nullptr);
    FlowRunner(QWidget *window, Status status, QWidget *numberBox = nullptr);
    // A window that shows its waiting and results in a status of its own
    // kind: the runner asks, refuses, waits and tells, and leaves the status.
    explicit FlowRunner(QWidget *window) : FlowRunner(window, Status()) {}

    // Asks the plan's questions and tells its refusals in order; false when
    // the flow ended at one (its status shown, the number box focused when
    // the step says so), true when every step let it go on.
    bool steps(const QList<FlowStep> &steps) const;
    // The store's work under the wait cursor.
    template <typename Work>
    auto busy(Work &&work) const
    {
        const Waiting waiting;
        return work();
    }
    // An outcome: its status, then its message when it has one, then the
    // number box focused when it asks for that.
    void end(const std::optional<QString> &status, const FlowMessage &message, bool focusNumber = false) const;
    void status(const std::optional<QString> &status) const;
    void tell(const FlowMessage &message) const;
    void focusNumber() const;

private:
    struct Waiting {
        Waiting();
        ~Waiting();
        Waiting(const Waiting &) = delete;
        Waiting &operator=(const Waiting &) = delete;
    };
    QWidget *m_window;
    Status m_status;
    QWidget *m_number;
};

// A date box typed the way the officer writes a date: "05.03.2025",
// "5.3.2025", "05032025" and "1.1.2025" each give that date; a part not typed
// keeps what the box held. An impossible date ("31.02.2025", "00.13.2025")
// is refused with a message and the box goes back to the date it held.
void refuseImpossibleDates(QDateEdit *edit);

// Takes the date typed into the box so far, before a window's key reads it;
// false when it was refused (the message said so).
bool takeTypedDate(QDateEdit *edit);

// A date box as every window makes it: "dd.MM.yyyy", a calendar pop-up,
// dates typed as above; Tab and Shift+Tab leave it as they leave every other
// box, a point (or a slash, a dash) and the arrow keys move between the
// day, the month and the year. A window's own filter for the box (its keys)
// is given here, so that it sees each key after the typed date is taken.
QDateEdit *dateBox(const QString &name, QWidget *parent = nullptr, QObject *windowFilter = nullptr);

// Runs done once a date changed in the box is finished, never at each key:
// a date typed, or stepped by the arrow keys or the wheel, when the box is
// left (Tab, a click elsewhere) or Enter reaches it; a date picked from the
// calendar once the calendar has closed; a date set while the box does not
// have the keyboard at once.
void whenDateFinished(QDateEdit *edit, const std::function<void()> &done);

} // namespace FormParts
