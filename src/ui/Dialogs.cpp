/*
 * Runs the program's modal boxes through Qt, or stands in for them with queued answers while test
 * mode is on. Each box function first looks at the shared TestState: when it is on, the function
 * returns from there without creating a widget; otherwise it holds a ModalScope for as long as the
 * Qt box runs, which is what modalOpen() reports. A test switches the mode on first and queues its
 * answers afterwards, because setTestMode() starts from an empty state.
 */
#include "ui/Dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>
#include <QQueue>

namespace {

// Besides the texts of tell() and ask(), told receives the prompts of input(); the file and folder
// choosers record nothing there. Yes/No answers and texts wait in separate queues, so their order
// relative to each other does not matter.
struct TestState {
    bool on = false;
    QQueue<Dialogs::Answer> answers;
    QQueue<QString> texts;
    QStringList told;
    QString suggested;
};

TestState &state()
{
    static TestState s;
    return s;
}

// A depth rather than a flag, because scopes can nest: a box opened while another is up takes it
// from 1 to 2, and closing the inner one leaves 1, still open.
int g_modalDepth = 0;

using ModalGuard = Dialogs::ModalScope;

QMessageBox::Icon toBoxIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Information: return QMessageBox::Information;
    case Dialogs::Warning: return QMessageBox::Warning;
    case Dialogs::Critical: return QMessageBox::Critical;
    case Dialogs::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// An empty queued text and an empty queue give the same result, an empty string with ok false, so
// an accepted but empty input cannot be played in test mode.
QString nextText(bool *ok)
{
    TestState &s = state();
    const QString text = s.texts.isEmpty() ? QString() : s.texts.dequeue();
    if (ok)
        *ok = !text.isEmpty();
    return text;
}

} // namespace

namespace Dialogs {

void tell(QWidget *parent, const QString &text, const QString &title, Icon icon)
{
    if (state().on) {
        state().told << text;
        return;
    }
    ModalGuard guard;
    QMessageBox box(toBoxIcon(icon), title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool ask(QWidget *parent, const QString &text, const QString &title, Icon icon)
{
    if (state().on) {
        state().told << text;
        // The emptiness test comes first because dequeue() needs a non-empty queue. Any queued
        // answer other than Yes, Ok included, counts as false.
        return !state().answers.isEmpty() && state().answers.dequeue() == Yes;
    }
    ModalGuard guard;
    QMessageBox box(toBoxIcon(icon), title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
    // The question starts on "Hayır"; Enter and Space press the button that
    // holds the focus (Tab moves it), Esc answers "Hayır".
    yes->setAutoDefault(true);
    no->setAutoDefault(true);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // The buttons are custom ones, so the answer is read by comparing the clicked button's
    // pointer, not from the value of exec().
    return box.clickedButton() == yes;
}

QString input(QWidget *parent, const QString &prompt, const QString &title,
              const QString &initial, bool *ok)
{
    if (state().on) {
        state().told << prompt;
        return nextText(ok);
    }
    ModalGuard guard;
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &accepted);
    if (ok)
        *ok = accepted;
    return accepted ? text : QString();
}

QString openFile(QWidget *parent, const QString &caption, const QString &dir,
                 const QString &filter)
{
    if (state().on)
        return nextText(nullptr);
    ModalGuard guard;
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString saveFile(QWidget *parent, const QString &caption, const QString &dir,
                 const QString &filter)
{
    if (state().on) {
        // What is kept is the start path passed in, which may end in a proposed file name.
        state().suggested = dir;
        return nextText(nullptr);
    }
    ModalGuard guard;
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString existingFolder(QWidget *parent, const QString &caption, const QString &dir)
{
    if (state().on)
        return nextText(nullptr);
    ModalGuard guard;
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

void setTestMode(bool on)
{
    // Resets in both directions: queued answers and recorded texts are lost on switching on, on
    // switching off and on repeating the current mode.
    state() = TestState{};
    state().on = on;
}

bool testMode()
{
    return state().on;
}

void answerNext(Answer answer)
{
    state().answers.enqueue(answer);
}

void answerNextText(const QString &text)
{
    state().texts.enqueue(text);
}

QStringList told()
{
    return state().told;
}

QString lastTold()
{
    return state().told.isEmpty() ? QString() : state().told.constLast();
}

QString lastSuggestedFile()
{
    return state().suggested;
}

void clearTold()
{
    state().told.clear();
}

bool modalOpen()
{
    return g_modalDepth > 0;
}

ModalScope::ModalScope()
{
    ++g_modalDepth;
}

ModalScope::~ModalScope()
{
    --g_modalDepth;
}

} // namespace Dialogs
