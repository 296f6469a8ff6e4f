#pragma once

#include "common/Dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

// Event helpers of the windows that preview keys and react to activation
// (list windows, report windows).

// An open pop-up (a menu of the menu bar, a button's drop-down, a combo box's
// list, a calendar) keeps its keys: Esc closes it, and only the next Esc
// reaches the window under it. A window that previews keys leaves Esc alone
// while this is true.
inline bool popupOpen()
{
    return QApplication::activePopupWidget() != nullptr;
}

// A window that previews the keys of its controls sees a key press again as it
// travels from a control that ignores it to the control's parents: this tells
// the first sight of each press apart.
class KeyPreviewOnce {
public:
    // The widget of window that the key press is meant for, the first time the
    // press is seen; nullptr for anything else.
    QWidget *firstPress(const QWidget *window, QObject *watched, QEvent *event)
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return nullptr;
        auto *w = static_cast<QWidget *>(watched);
        if (w->window() != window)
            return nullptr;
        if (event == m_lastKey && m_lastReceiver && w != m_lastReceiver
            && w->isAncestorOf(m_lastReceiver))
            return nullptr;
        m_lastKey = event;
        m_lastReceiver = w;
        return w;
    }

private:
    const QEvent *m_lastKey = nullptr;
    QPointer<QWidget> m_lastReceiver;
};

// After window lost the activation: true when another window of the program
// took it. The program's own message boxes, print dialogs, calendars and
// drop-downs do not count, nor the window's own children, nor another program.
inline bool anotherProgramWindowActive(const QWidget *window)
{
    if (window->isActiveWindow() || !window->isVisible())
        return false;
    if (Dialogs::modalOpen() || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    QWidget *active = QApplication::activeWindow();
    return active && active != window && !window->isAncestorOf(active);
}
