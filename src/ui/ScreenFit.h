#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QWidget;

// Windows on the screens officers have (a 1366 x 768 laptop, the same at
// 125 %, a large screen at 150 %): every window opens within the screen's
// free area and every control in it can be reached, by the mouse and by Tab.
namespace ScreenFit {

// The free area of the screen the window opens on, less the window's frame:
// the largest client area the window may take there.
QRect room(const QWidget *window);

// The frame the window system draws round the window: its own once the
// window is shown and framed, else the largest of the other windows'; never
// less on top than a title bar where the window has one (a window not yet
// framed reports none, and its title bar would be left off the screen).
QMargins frameOf(const QWidget *window);

// Where a window's frame (title bar included) goes in the free area: where
// it is, moved just far enough to lie inside; a frame larger than the area
// keeps its top left corner, with the title bar the mouse moves it by, inside.
QPoint framePlace(const QRect &area, const QRect &frame);

// Makes a top-level window fit its screen before it is shown: a form that
// needs more room than there is goes into a scroll area (once), the window
// is made no larger than the room and is moved inside it. A window that fits
// keeps its size and place; one whose form has rows of parts (PartsRow) is
// made wide enough for each row on one line where the screen has the room.
// Once the window system has framed the opened window, its frame is moved
// inside the free area if it lies outside.
void fit(QWidget *window);

// Lets Tab reach every button of the window (a click still leaves the focus
// in the box being typed in) and lets Tab leave its lists and grids.
void letTabReach(QWidget *window);

// Tab visits the controls in this order (the others keep their places).
void tabOrder(const QList<QWidget *> &controls);

} // namespace ScreenFit
