#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a user would see cut or hidden on an open window: every label, button,
// check box, option button, group title, column and row header, visible cell
// text and box text that does not fit its room in the font it is drawn with,
// every control that reaches outside the widget holding it, every control
// lying under a sibling drawn over it, and a window larger than its screen.
// One line a finding: window, control, text, the size it needs and the size it has.
namespace FitCheck {

QStringList window(QWidget *window);

// The findings of one control alone (its own text, not its children).
QStringList control(QWidget *control);

} // namespace FitCheck
