#pragma once

#include "ui/WindowRegistry.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

class FisIzgarasi;
class QDateEdit;

// The steps of a test that drives the program's real windows as the officer
// does: a window opened by its name (as the main window's openers open it),
// waited for until it is up, its controls found by their names, keys pressed
// and letters typed where the keyboard is.
namespace WindowTest {

// The window the registry opens under this name, with an opener's values,
// once it is shown and the active window; null when it did not come up.
QWidget *open(const QString &name, const ModeValues &values = {});
template <typename T>
T *open(const QString &name, const ModeValues &values = {})
{
    return dynamic_cast<T *>(open(name, values));
}

// A window another window opened, found under its name once it is shown, and
// made the active one; null when there is none.
QWidget *shown(const QString &name);
template <typename T>
T *shown(const QString &name)
{
    return dynamic_cast<T *>(shown(name));
}

// A button or menu item of a window, by its control name, used as the
// officer uses it (the menus are made ready first); the test fails when it
// is missing or disabled.
void trigger(QWidget *window, const QString &control);

// A control of a window by its object name; a warning names one that is missing.
template <typename T>
T *child(const QWidget *window, const QString &name)
{
    T *c = window ? window->findChild<T *>(name) : nullptr;
    if (!c)
        qWarning("no control %s", qPrintable(name));
    return c;
}

// Where the window's keyboard is: its focused control, or the window itself.
QWidget *keyTarget(QWidget *window);
// A key pressed where the window's keyboard is.
void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Letters typed one by one where the keyboard is, each as a Turkish keyboard
// sends it (the focus may move between them, as it does while typing).
void type(QWidget *window, const QString &text);
// A click on a date box's day, where the officer clicks to type a date.
void clickDay(QDateEdit *box);

// Posted work done and closed windows gone, as at the next turns of the event loop.
void settle();

// The text editor of an entry-grid cell opened as the officer opens it: the
// cell brought into sight, clicked, then double-clicked. True when the
// editor has the keyboard then.
bool openCellEditor(FisIzgarasi *grid, int row, int col);

// The program's own message boxes shown for real, as the officer sees them
// (each a box of its window), in place of the answers a test queues, for as
// long as this lives. Every box that comes up is answered as the officer
// answers it, from the button the box starts on: by the keyboard (Tab to
// the answer's button, then Enter or Space; Enter alone when the box starts
// on it; Esc) or by a click of the mouse on the button. A key the test holds
// down when a box comes up (the key that asked) is let go in the box first,
// as the finger leaves it while the box has the keyboard.
class RealBoxes : public QObject {
public:
    enum class By {
        Keyboard,  // Tab to the button, Enter
        Space,     // Tab to the button, Space
        Escape,    // Esc, whatever the answer wanted: a question is answered "Hayır"
        Mouse      // a click on the button
    };
    RealBoxes(By by, bool yes);
    ~RealBoxes() override;

    // A key pressed where the window's keyboard is and not let go: its
    // release goes to the box that comes up, or to the control when none does.
    void pressAndHold(QWidget *control, Qt::Key key);
    void release();
    // The texts of the boxes answered, oldest first.
    QStringList shown() const { return m_shown; }

private:
    void answer(QWidget *box);

    By m_by;
    bool m_yes;
    QTimer m_look;
    QStringList m_shown;
    QPointer<QWidget> m_held;
    Qt::Key m_heldKey = Qt::Key_unknown;
    QPointer<QWidget> m_last;
    int m_tries = 0;
};

} // namespace WindowTest
