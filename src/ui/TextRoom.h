#pragma once

#include <QString>

class QLayout;
class QLineEdit;
class QTableView;
class QWidget;

// Room for text on screen: boxes and grid columns made as wide as what they
// show, in the font they show it in, so a larger desktop font never cuts a
// code, a date or an amount.
namespace TextRoom {

// A box at least wide enough for that many digits (a code, a number, a date).
void holdChars(QLineEdit *box, int chars);
// A box at least wide enough for that many letters of an ordinary text (a name).
void holdAverageChars(QLineEdit *box, int chars);
// A box at least wide enough for the text.
void holdText(QLineEdit *box, const QString &text);

// Widens each shown column whose header, or a text of one of its first rows,
// needs more room than the column has; a column never grows past the widest
// a column may take (sixty characters), so one very long value does not push
// the other columns out of sight. Rows of fixed height grow to their text.
// Columns are never narrowed.
// Then the list is made as wide as its columns, as far as the screen leaves
// room for its window (showColumns).
void widenColumns(QTableView *view, int rows = 200);

// A list whose columns run past its right edge is made wider by what they
// need, as far as the window can grow and still fit its screen.
void showColumns(QTableView *view);

// Forgets the sizes a layout and every layout in it worked out before (after
// controls in them were shown, hidden or given new captions), so the next
// size hint is that of what they hold now.
void forgetSizes(QLayout *layout);

} // namespace TextRoom
