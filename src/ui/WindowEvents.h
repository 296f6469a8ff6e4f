#pragma once

#include "ui/Dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

// Event helpers of the windows that react to activation (list windows,
// report windows) and of those whose Esc leaves an open pop-up alone.

// An open pop-up (a menu of the menu bar, a button's drop-down, a combo box's
// list, a calendar) keeps its keys: Esc closes it, and only the next Esc
// reaches the window under it. A window that previews keys leaves Esc alone
// while this is true.
inline bool popupOpen()
{
    return QApplication::activePopupWidget() != nullptr;
}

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
