#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a user would see cut or hidden on an open window: every label, button,
// check box, option button, group title, column and row header, visible cell
// text and box text that does not fit its room in the font it is drawn with,
// every control that reaches outside the widget holding it, every control
// lying under a sibling drawn over it, a window larger than its screen or
// reaching past it (its frame and title bar included), and a form that has
// to be scrolled sideways to reach its right side.
// One line a finding: window, control, text, the size it needs and the size it has.
namespace FitCheck {

QStringList window(QWidget *window);

// The window's own findings of those: its frame, title bar included, larger
// than the screen's free area or lying outside it.
QStringList onScreen(QWidget *window);

// The controls of the window the officer works with (boxes, buttons, lists)
// that Tab never reaches, going round the window once from where its focus
// is. Presses Tab in the window. Of a group of option buttons one reached is
// enough (the arrow keys move among them); a read-only box is not looked for.
QStringList unreachable(QWidget *window);

// The findings of one control alone (its own text, not its children).
QStringList control(QWidget *control);

} // namespace FitCheck
