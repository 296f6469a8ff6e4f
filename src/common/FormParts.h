#pragma once

#include <QString>

class QDateEdit;
class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;

// Small pieces the entry windows (voucher, write-off) build their forms from,
// so each window says only what is its own.
namespace FormParts {

// Twips (1440 an inch) to pixels at 96 dots an inch.
int px(int twips);

QLabel *label(const QString &text, const char *name = nullptr);
QLineEdit *box(const char *name);
// A button that never takes the focus from the field being typed in.
QPushButton *button(const char *name, const QString &caption, const QString &toolTip = QString());

// The up-down control "BT" beside a number box: two arrow buttons BTUp and BTDown.
QWidget *upDown(QToolButton **up, QToolButton **down);

// The status box "Picture3" that lies over the grid, hidden until a save or delete shows it.
QLabel *statusBox(QWidget *parent);

// The number box stepped by one (PgDn/PgUp, the up-down control): only a
// whole number steps, and never below 1. True when the box changed.
bool stepNumber(QLineEdit *box, int delta);

// Sets today's day and month in the year; a day the year lacks (29 February)
// leaves the date as it was.
void setTodayInYear(QDateEdit *edit, int year);

// Key preview: the control a key press reaches, when the window should see it
// first (once per key, at the control that has the focus); null otherwise.
QWidget *previewedKeyTarget(QWidget *window, QObject *watched, QEvent *event);

bool isEnter(int key);

} // namespace FormParts
