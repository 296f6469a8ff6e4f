/*
 * Lets the user type lines into a table through editors that float over the current cell: one text
 * editor, one date picker and a combo box for each combo column. The table's cell texts are the
 * data; edits flow into them through setText(), and yaz2() goes the other way, loading the current
 * cell into its editor and showing it. A change of current cell passes through
 * onCurrentCellChanged() and ends in yaz2(). Keys and focus changes come in through eventFilter(),
 * which hands them to the handler of the widget that has them. Rows count from 1 in this class and
 * from 0 in the table, while columns count from 0 in both.
 */
#include "ui/FisIzgarasi.h"

#include "ui/FormParts.h"
#include "ui/TextRoom.h"
#include "common/TurkishText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

using FormParts::px;

// A text editor's length without a field width (QLineEdit's own limit).
constexpr int MaxText = 32767;

// The date picker's "no date": its lowest date, shown as a blank.
const QDate NoDate(1900, 1, 1);

// Raises a counter for the length of a scope. While it is above zero the dateChanged handler
// ignores the picker, so a date loaded by the program is not written to the cell as if the user
// had chosen it. Being a count, it allows nested scopes.
struct ProgramSetting {
    explicit ProgramSetting(int &counter) : c(counter) { ++c; }
    ~ProgramSetting() { --c; }
    int &c;
};

} // namespace

FisIzgarasi::FisIzgarasi(const Settings &settings, QWidget *parent)
    : QWidget(parent), m_settings(settings)
{
    const int cols = columnCount();
    m_table = new QTableWidget(m_settings.rows, cols, this);
    m_table->setObjectName(QStringLiteral("T"));
    // The table's own cell editors stay closed; typing reaches the cells through gridKeyPress()
    // and the floating editors.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(22);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Allows columns one pixel wide, which is how a column is hidden here: widenColumn() and
    // placeEditor() treat a width of 2 pixels or less as hidden.
    m_table->horizontalHeader()->setMinimumSectionSize(1);
    m_table->horizontalHeader()->setHighlightSections(false);
    // Columns keep their widths while lines are typed, so a click lands in
    // the cell it is aimed at: a text longer than its cell stays on one line,
    // cut with an ellipsis, and shows whole as the cell's tooltip.
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->setProperty("cutTextTip", true);  // the fit check's mark for such a grid
    // Column widths are set in twips for a small face; a narrow one keeps every
    // heading readable in its column ("AmbarNo" in 630 twips).
    QFont headerFont(QStringLiteral("Liberation Sans Narrow"));
    headerFont.setPointSizeF(8.25);
    m_table->horizontalHeader()->setFont(headerFont);
    for (int c = 0; c < cols; ++c) {
        m_table->setHorizontalHeaderItem(c, new QTableWidgetItem(m_settings.columns[c].header));
        m_table->setColumnWidth(c, std::max(1, px(m_settings.columns[c].widthTwips)));
    }
    TextRoom::widenColumns(m_table);
    m_table->installEventFilter(this);
    // One entry for each table row, at index row - 1; deleteRow() and clearCells() keep it in step
    // with the cells.
    m_info.resize(m_settings.rows);

    QWidget *vp = m_table->viewport();
    vp->installEventFilter(this);
    // The editors are children of the viewport, so the rectangles visualRect() returns can be used
    // as their geometry unchanged.
    m_te1 = new QLineEdit(vp);
    m_te1->setObjectName(QStringLiteral("TE1"));
    m_te1->hide();
    m_te1->installEventFilter(this);
    // On a text column each change goes straight to the cell. The editor is also loaded on combo
    // and date columns, where this handler must not write. With upperCase on, the cell holds the
    // upper-cased text while the editor keeps what was typed.
    connect(m_te1, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (m_settings.columns.value(col()).editor == Editor::Text)
            writeCurrent(typed(t));
    });

    m_date = FormParts::dateBox(QStringLiteral("TDate"), vp, this);
    m_date->setMinimumDate(NoDate);
    m_date->setSpecialValueText(QStringLiteral(" "));
    m_date->hide();
    // Done only once the date editor exists, since widenColumn() takes the needed room from its
    // size hint.
    if (m_settings.dateColumn >= 0 && m_settings.dateColumn < cols)
        widenColumn(m_settings.dateColumn);
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        // The picker keeps its date while hidden, so a change counts only when the current cell is
        // in the date column and the program is not the one setting it.
        if (m_programSetting > 0 || col() != m_settings.dateColumn)
            return;
        writeCurrent(d == NoDate ? QString() : TurkishText::formatDate(d));
    });

    m_combos.resize(cols);
    m_feeds.resize(cols);
    m_keyHooks.resize(cols);
    for (int c = 0; c < cols; ++c) {
        if (m_settings.columns[c].editor != Editor::Combo)
            continue;
        auto *combo = new QComboBox(vp);
        combo->setObjectName(m_settings.columns[c].editorName);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(20);
        // the list of a narrow cell opens as wide as its longest item, which shows whole
        combo->view()->setTextElideMode(Qt::ElideNone);
        const auto fitList = [combo] {
            QAbstractItemView *view = combo->view();
            view->setMinimumWidth(view->sizeHintForColumn(0)
                                  + view->verticalScrollBar()->sizeHint().width() + 4);
        };
        connect(combo->model(), &QAbstractItemModel::rowsInserted, combo, fitList);
        connect(combo->model(), &QAbstractItemModel::modelReset, combo, fitList);
        combo->hide();
        combo->installEventFilter(this);
        m_combos[c] = combo;
        // With textToCell each edit is copied to the cell. Without it this class leaves the cell
        // alone and the choice is only announced through comboChosen. The column is captured, so
        // the text goes to the box's own column, not to whichever is current.
        if (m_settings.columns[c].textToCell) {
            connect(combo, &QComboBox::editTextChanged, this, [this, c](const QString &t) {
                const int r = row();
                if (r >= 1)
                    setText(r, c, t);
            });
        }
        connect(combo, QOverload<int>::of(&QComboBox::activated), this,
                [this, c](int index) { Q_EMIT comboChosen(c, index); });
    }

    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int r, int c, int, int) {
                // The table reports -1 when there is no current cell; such a change is dropped
                // before the row is turned into a 1-based one.
                if (r >= 0 && c >= 0)
                    onCurrentCellChanged(r + 1, c);
            });
    // One click is enough to enter a combo or date editor. A text cell leaves the focus on the
    // grid until it is double-clicked or typed into.
    connect(m_table, &QTableWidget::cellClicked, this, [this](int, int c) {
        if (QComboBox *combo = comboEditor(c))
            combo->setFocus();
        else if (m_settings.columns.value(c).editor == Editor::Date)
            m_date->setFocus();
    });
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int, int c) {
        yaz2();
        if (m_settings.columns.value(c).editor == Editor::Text)
            m_te1->setFocus();
    });
    // Scrolling places the editor again and trims the current cell's text.
    auto scrolled = [this] {
        // With no current cell row() gives 0, and both calls then do nothing.
        yaz2();
        writeCurrent(text(row(), col()).trimmed());
    };
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
}

QString FisIzgarasi::upper(const QString &text)
{
    return TurkishText::toUpper(text);
}

QString FisIzgarasi::typed(const QString &text) const
{
    return m_settings.upperCase ? upper(text) : text;
}

void FisIzgarasi::setColumnHeader(int col, const QString &header)
{
    if (col < 0 || col >= columnCount())
        return;
    m_table->horizontalHeaderItem(col)->setText(header);
    widenColumn(col);
}

// Keeps the width asked for, which columnWidthTwips() reports, although widenColumn() may leave
// the column on screen wider than that.
void FisIzgarasi::setColumnWidthTwips(int col, int twips)
{
    if (col < 0 || col >= columnCount())
        return;
    m_settings.columns[col].widthTwips = twips;
    m_table->setColumnWidth(col, std::max(1, px(twips)));
    widenColumn(col);
}

void FisIzgarasi::setEnterPasses(int col, bool passes)
{
    if (col >= 0 && col < columnCount())
        m_settings.columns[col].enterPasses = passes;
}

// Grows a column when needed and never narrows it.
void FisIzgarasi::widenColumn(int col)
{
    // A shown column's heading reads whole, and the date column holds its
    // editor with the whole date and its button; the lines' texts never widen it.
    if (m_table->columnWidth(col) <= 2)
        return;
    int room = m_table->horizontalHeader()->sectionSizeHint(col);
    // The extra pixel is the grid line, which takes its place from the column's width and not from
    // the editor's.
    if (col == m_settings.dateColumn && m_date)
        room = std::max(room, m_date->sizeHint().width() + (m_table->showGrid() ? 1 : 0));
    if (room > m_table->columnWidth(col))
        m_table->setColumnWidth(col, room);
}

QString FisIzgarasi::columnHeader(int col) const
{
    auto *item = m_table->horizontalHeaderItem(col);
    return item ? item->text() : QString();
}

int FisIzgarasi::columnWidthTwips(int col) const
{
    return m_settings.columns.value(col).widthTwips;
}

// A position outside the grid, a cell without an item and an empty cell all read as an empty
// string, so callers can pass row 0 when nothing is current.
QString FisIzgarasi::text(int row, int col) const
{
    if (row < 1 || row > rowCount() || col < 0 || col >= columnCount())
        return QString();
    const QTableWidgetItem *item = m_table->item(row - 1, col);
    return item ? item->text() : QString();
}

// The way cell texts are written in this class. Positions outside the grid are ignored, an empty
// text creates no item, and an unchanged text touches nothing, so repeated writes from the editors
// end here.
void FisIzgarasi::setText(int row, int col, const QString &text)
{
    if (row < 1 || row > rowCount() || col < 0 || col >= columnCount())
        return;
    QTableWidgetItem *item = m_table->item(row - 1, col);
    if (!item) {
        if (text.isEmpty())
            return;
        item = new QTableWidgetItem;
        m_table->setItem(row - 1, col, item);
    }
    if (item->text() != text) {
        // The editor is refreshed only while it lacks the focus: replacing its text during typing
        // would move the cursor and overwrite what the user sees. Its signals are blocked so the
        // text does not come back as a new edit.
        item->setText(text);
        // the text editor over the current cell shows what the cell now holds
        if (row == this->row() && col == this->col() && m_te1->isVisible() && !m_te1->hasFocus()
            && m_te1->text() != text) {
            const QSignalBlocker block(m_te1);
            m_te1->setText(text);
        }
    }
}

// Walks right past columns that Enter passes over, stopping at lastColumn even if that one is
// passed too. With lastColumn 6 and columns 3 and 4 passed, enterLanding(3) gives 5. A column
// beyond lastColumn comes back unchanged.
int FisIzgarasi::enterLanding(int col) const
{
    while (col < m_settings.lastColumn && m_settings.columns.value(col).enterPasses)
        ++col;
    return col;
}

// Returns true in both cases, so the view's own tooltip handling does not run. With a style margin
// of 2, a cell 80 pixels wide leaves 80 - 2 * 3 = 74 for the text; a text up to that width gets no
// tip.
bool FisIzgarasi::cellToolTip(QHelpEvent *e)
{
    const QModelIndex index = m_table->indexAt(e->pos());
    const QString shown = index.data().toString();
    const QRect cell = m_table->visualRect(index);
    // what the cell shows in its own font, with the room its margins leave
    const int room = cell.width() - 2 * (m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1);
    if (!index.isValid() || shown.isEmpty() || m_table->fontMetrics().horizontalAdvance(shown) <= room) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(e->globalPos(), shown, m_table->viewport(), cell);
    return true;
}

QStringList FisIzgarasi::rowTexts(int row) const
{
    QStringList out;
    for (int c = 0; c < columnCount(); ++c)
        out << text(row, c);
    return out;
}

// Out-of-range rows are clamped, so row 0, meaning no current row, yields the first row's entry.
// The grid must have at least one row for the clamp to be valid.
FisIzgarasi::RowInfo &FisIzgarasi::info(int row)
{
    return m_info[std::clamp(row, 1, rowCount()) - 1];
}

const FisIzgarasi::RowInfo &FisIzgarasi::info(int row) const
{
    return m_info[std::clamp(row, 1, rowCount()) - 1];
}

// 0 when there is no current cell, which the callers test as r < 1; col() gives -1 then.
int FisIzgarasi::row() const
{
    return m_table->currentRow() + 1;
}

int FisIzgarasi::col() const
{
    return m_table->currentColumn();
}

// Moving to a different cell runs onCurrentCellChanged(), and with it yaz2(), before this returns,
// so the editors already belong to the new cell. Setting the cell that is already current triggers
// nothing.
void FisIzgarasi::setCurrent(int row, int col)
{
    row = std::clamp(row, 1, rowCount());
    col = std::clamp(col, 0, columnCount() - 1);
    m_table->setCurrentCell(row - 1, col);
}

void FisIzgarasi::focusGrid()
{
    m_table->setFocus();
}

// Falls back to the grid when the column's editor is hidden, as it is in a column hidden by its
// width.
void FisIzgarasi::focusEditor()
{
    const int c = col();
    if (QComboBox *combo = comboEditor(c); combo && combo->isVisible())
        combo->setFocus();
    else if (m_settings.columns.value(c).editor == Editor::Date && m_date->isVisible())
        m_date->setFocus();
    else
        focusGrid();
}

QComboBox *FisIzgarasi::comboEditor(int col) const
{
    return col >= 0 && col < m_combos.size() ? m_combos.at(col) : nullptr;
}

// The feed fills the column's list each time its box gains the focus, except when the focus
// returns from the box's own pop-up.
void FisIzgarasi::setComboFeed(int col, std::function<void(QComboBox *)> feed)
{
    if (col >= 0 && col < m_feeds.size())
        m_feeds[col] = std::move(feed);
}

// The hook sees a key press in the column's box before comboKey() does; returning true consumes
// the key.
void FisIzgarasi::setComboKeyHook(int col,
                                  std::function<bool(QComboBox *, int, Qt::KeyboardModifiers)> hook)
{
    if (col >= 0 && col < m_keyHooks.size())
        m_keyHooks[col] = std::move(hook);
}

void FisIzgarasi::clearCells()
{
    for (int r = 1; r <= rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c)
            setText(r, c, QString());
        m_info[r - 1] = RowInfo{};
    }
}

void FisIzgarasi::writeCurrent(const QString &text)
{
    const int r = row();
    const int c = col();
    if (r >= 1 && c >= 0)
        setText(r, c, text);
}

// The place is always the current cell; the column passed in only adds its extraWidth to a combo
// box's list. The text editor is therefore given a default Column.
void FisIzgarasi::placeEditor(QWidget *editor, const Column &c)
{
    const int r = row() - 1;
    const int cl = col();
    if (r < 0 || cl < 0)
        return;
    // The editor covers its own cell and nothing else, so a click on any other
    // cell reaches that cell. A list opens as wide as its column asks for.
    const QRect cell = m_table->visualRect(m_table->model()->index(r, cl));
    if (cell.width() <= 2) {
        // a column hidden by its width shows no editor either
        editor->hide();
        return;
    }
    editor->setGeometry(cell);
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->view()->setMinimumWidth(cell.width() + px(c.extraWidth));
    editor->show();
    editor->raise();
}

bool FisIzgarasi::dateEmpty() const
{
    return m_date->date() == NoDate;
}

// Signals are blocked, so emptying the picker does not touch the cell; a caller that wants the
// cell empty writes that itself.
void FisIzgarasi::setDateEmpty()
{
    const QSignalBlocker block(m_date);
    m_date->setDate(NoDate);
}

// Loads the current cell into its editor. The text editor is filled and placed first for every
// column, then hidden again where a combo box or the date picker takes over. It can run repeatedly
// on the same cell, as scrolling does.
void FisIzgarasi::yaz2()
{
    const int r = row();
    const int c = col();
    if (r < 1 || c < 0)
        return;
    const Column &column = m_settings.columns[c];
    const QString cellText = text(r, c);
    Column textPlace;  // the text editor's offsets

    // The text editor takes the cell (upper-casing it) even where another editor
    // shows, and on a text column no more characters than the field keeps.
    {
        // The text the editor still holds is another cell's: cut unseen.
        const QSignalBlocker block(m_te1);
        m_te1->setMaxLength(column.editor == Editor::Text && column.maxLength > 0 ? column.maxLength : MaxText);
    }
    // Left unblocked so that, on a text column, the textChanged handler writes the upper-cased or
    // shortened text back to the cell. With maxLength 3 and upperCase on, "abcd" becomes "abc" in
    // the editor and "ABC" in the cell.
    m_te1->setText(cellText);
    // Combo and date columns are upper-cased here whatever the upperCase setting says; keepsCase
    // alone exempts a column.
    if (column.editor != Editor::Text && !column.keepsCase)
        writeCurrent(upper(cellText));
    placeEditor(m_te1, textPlace);
    m_date->hide();
    for (int k = 0; k < m_combos.size(); ++k) {
        QComboBox *combo = m_combos.at(k);
        if (!combo || k == c)
            continue;
        combo->hide();
    }
    if (column.editor == Editor::Combo) {
        QComboBox *combo = m_combos.at(c);
        placeEditor(combo, column);
        // The cell is read again because the upper-casing above may have changed it.
        combo->setEditText(text(r, c));
        m_te1->hide();
    } else if (column.editor == Editor::Date) {
        placeEditor(m_date, column);
        m_te1->hide();
        // Without the guard, loading the picker would write to the cell. A cell whose text is no
        // valid date keeps that text while the picker shows blank.
        const ProgramSetting guard(m_programSetting);
        const QDate d = TurkishText::parseDate(text(r, c).trimmed());
        if (text(r, c).trimmed().isEmpty() || !d.isValid()) {
            m_date->setDate(QDate::currentDate());
            setDateEmpty();
        } else {
            m_date->setDate(d);
        }
    }
    {
        // Blocked this time: the cell already holds this text, and only the editor has to catch up
        // with it.
        const QSignalBlocker block(m_te1);
        m_te1->setText(text(r, c));
    }
    // The value Escape puts back in te1Key(). It is renewed on each run, so it is the cell's text
    // as of the last load.
    m_eskiDeger = text(r, c);
}

// The order matters: listeners hear of the new cell first and may fill it, then an empty unit cell
// gets the default, then totals are requested, and yaz2() comes last so the editor shows the
// outcome.
void FisIzgarasi::onCurrentCellChanged(int r, int c)
{
    Q_EMIT currentCellChanged(r, c);
    if (c == m_settings.unitColumn && text(r, c).isEmpty() && !m_settings.defaultUnit.isEmpty())
        setText(r, c, m_settings.defaultUnit);
    if (m_settings.totalColumns.contains(c))
        Q_EMIT totalsNeeded();
    yaz2();
}

void FisIzgarasi::deleteRow()
{
    // Takes the focus from the editor first, so the text editor's write on losing it lands in its
    // own line before the lines move.
    focusGrid();
    const int r = row();
    if (r < 1)
        return;
    // Shifts the lines below up by one and blanks the last; the number of rows stays the same.
    // Deleting row 3 of 5 copies 4 to 3 and 5 to 4, then empties 5. m_info counts from 0, so
    // m_info[i] belongs to row i + 1.
    for (int i = r; i < rowCount(); ++i) {
        for (int c = 0; c < columnCount(); ++c)
            setText(i, c, text(i + 1, c));
        m_info[i - 1] = m_info[i];
    }
    for (int c = 0; c < columnCount(); ++c)
        setText(rowCount(), c, QString());
    m_info[rowCount() - 1] = RowInfo{};
    // The row now current holds another line: its names and editor follow it.
    Q_EMIT currentCellChanged(r, col());
    yaz2();
}

// Copies the current cell to the row below and moves there. On the last row nothing happens. For
// the columns in vatCopyColumns the vatColumn text is copied first, even when the cell itself is
// empty and the method then stops without moving.
void FisIzgarasi::copyDown()
{
    const int r = row();
    const int c = col();
    if (r < 1 || r >= rowCount() || c < 0)
        return;
    if (m_settings.vatCopyColumns.contains(c) && m_settings.vatColumn >= 0)
        setText(r + 1, m_settings.vatColumn, text(r, m_settings.vatColumn));
    const QString t = text(r, c);
    if (t.isEmpty())
        return;
    setText(r + 1, c, t);
    setCurrent(r + 1, c);
}

// Handles Enter and printable characters while the table has the focus. True consumes the key;
// false leaves it to the table. The column's flags are tried first, then its editor type, and what
// remains is typing or Enter on a text cell, or Enter moving on from a combo cell.
bool FisIzgarasi::gridKeyPress(QKeyEvent *e)
{
    const int key = e->key();
    const int r = row();
    int c = col();
    if (r < 1 || c < 0)
        return false;
    // The signal does not end the handling: with Ctrl held the key counts as neither Enter nor a
    // character, so it still goes on to the table below.
    if (key == Qt::Key_F6 && (e->modifiers() & Qt::ControlModifier) && c == m_settings.priceColumn)
        Q_EMIT vatEditorRequested(false);

    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const QString typed = e->text();
    const bool character = !enter && !typed.isEmpty() && typed.at(0).isPrint()
                           && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!enter && !character)
        return false;  // Esc, arrows, function keys: the grid's own handling

    const Editor editor = m_settings.columns[c].editor;
    // Enter is swallowed here as well as characters.
    if (m_settings.columns[c].gridTypingDropped)
        return true;
    // Space empties the cell; Enter or any other character writes today's date.
    if (m_settings.columns[c].dateShortcut) {
        setText(r, c, typed == QLatin1String(" ") ? QString() : TurkishText::formatDate(QDate::currentDate()));
        return true;
    }
    if (editor == Editor::Combo && !(enter && m_settings.columns[c].gridEnterMovesOn)) {
        // The typed character is the first of the text, not lost on the way in.
        m_combos[c]->setFocus();
        // Inserted after the focus change because gaining the focus runs the column's feed, which
        // rebuilds the list and puts the previous text back.
        if (character && m_combos[c]->lineEdit())
            m_combos[c]->lineEdit()->insert(typed);
        return true;
    }
    if (editor == Editor::Date && character && typed.at(0).isDigit()) {
        // A digit is typed into the date itself, beginning with the day (the
        // parts not typed come from the cell's date, or today's when it has none).
        m_date->setFocus();
        m_date->setSelectedSection(QDateTimeEdit::DaySection);
        // The original event is addressed to the table, so a copy is sent to the picker to make
        // the digit the first one typed there.
        QKeyEvent copy(QEvent::KeyPress, e->key(), e->modifiers(), typed);
        QApplication::sendEvent(m_date, &copy);
        return true;
    }
    if (editor == Editor::Date) {
        // Space clears a date that is set; on an empty one it falls to the other branch and enters
        // today, as Enter and other characters that are not digits do.
        if (typed == QLatin1String(" ") && !dateEmpty()) {
            setDateEmpty();
            setText(r, c, QString());
        } else {
            // The cell is written explicitly because the picker sends no change when it already
            // shows today; the guard keeps the handler from writing as well.
            const ProgramSetting guard(m_programSetting);
            m_date->setDate(QDate::currentDate());
            setText(r, c, TurkishText::formatDate(QDate::currentDate()));
        }
        return true;
    }
    // Beyond the last typed column, a key continues on the next row from column 0. On the last row
    // it stays there: in row 20 of 20, min(21, 20) gives 20.
    if (c > m_settings.lastColumn) {
        setCurrent(std::min(r + 1, rowCount()), 0);
        c = 0;
    }
    if (!enter) {
        yaz2();
        m_te1->setText(text(row(), col()));
        m_te1->setFocus();
        // The character goes in front of the existing text: "x" typed on "ABC" gives "xABC", and
        // the textChanged handler then writes it to the cell.
        m_te1->setCursorPosition(0);
        m_te1->insert(typed);
        return true;
    }
    // Moves one column on, and one more while still before enterSkipBefore. With lastColumn 8 and
    // enterSkipBefore 3, Enter in column 0 goes to 1 and then 2, while column 2 goes to 3. In
    // column 8 it stays and opens that cell's editor.
    if (c < m_settings.lastColumn)
        ++c;
    if (c < m_settings.enterSkipBefore)
        ++c;
    setCurrent(row(), enterLanding(c));
    m_te1->setText(text(row(), col()));
    if (m_settings.columns[col()].editor == Editor::Text)
        m_te1->setFocus();
    else
        focusEditor();
    return true;
}

// Gets both the press and the release of a key in the text editor. Up and Down are swallowed on
// the press and change the row on the release.
bool FisIzgarasi::te1Key(QKeyEvent *e, bool release)
{
    const int key = e->key();
    const int r = row();
    const int c = col();
    if (!release) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            writeCurrent(typed(m_te1->text()));
            // The focus leaves before the current cell moves, so the write that eventFilter() does
            // on FocusOut still goes to the cell being left.
            focusGrid();
            // This may step past lastColumn when more columns follow: with lastColumn 8 of 10
            // columns, Enter in 8 goes to 9, and the next Enter on the grid starts the following
            // row.
            if (c < columnCount() - 1)
                setCurrent(r, enterLanding(c + 1));
            return true;
        case Qt::Key_Escape:
            // On a text column this also restores the cell, through the textChanged handler.
            m_te1->setText(m_eskiDeger);
            focusGrid();
            return true;
        case Qt::Key_F6:
            if ((e->modifiers() & Qt::ControlModifier) && c == m_settings.priceColumn)
                Q_EMIT vatEditorRequested(true);
            return false;
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;  // acted on when released
        case Qt::Key_Left:
            m_te1->cursorBackward(e->modifiers() & Qt::ShiftModifier);
            return true;
        case Qt::Key_Right:
            m_te1->cursorForward(e->modifiers() & Qt::ShiftModifier);
            return true;
        default:
            return false;
        }
    }
    switch (key) {
    case Qt::Key_Up:
        if (r >= 2) {
            focusGrid();
            setCurrent(r - 1, c);
        }
        return true;
    case Qt::Key_Down:
        if (r <= rowCount() - 1) {
            focusGrid();
            setCurrent(r + 1, c);
        }
        return true;
    case Qt::Key_Left:
        if (r <= rowCount() - 1 && c > 1) {
            focusGrid();
            setCurrent(r, c - 1);
        }
        return true;
    case Qt::Key_Right:
        focusGrid();
        if (c < m_settings.lastColumn)
            setCurrent(r, c + 1);
        return true;
    default:
        return false;
    }
}

// Consumes the key on the last row too, so Down does not reach the date picker or the closed combo
// box, where it would change the value.
bool FisIzgarasi::editorDown(int r, int c)
{
    if (r < rowCount()) {
        setCurrent(r + 1, c);
        focusGrid();
    }
    return true;
}

bool FisIzgarasi::editorLeft(int r, int c)
{
    if (r < rowCount() && c > 1) {
        setCurrent(r, c - 1);
        focusGrid();
    }
    return false;
}

// Enter and Right only hand the focus back to the grid; the chosen date is already in the cell
// through the dateChanged handler. Other keys, digits among them, stay with the picker.
bool FisIzgarasi::dateKey(QKeyEvent *e)
{
    const int r = row();
    const int c = col();
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        focusGrid();
        return true;
    case Qt::Key_Down: return editorDown(r, c);
    case Qt::Key_Left: return editorLeft(r, c);
    default:
        return false;
    }
}

bool FisIzgarasi::comboKey(int c, QComboBox *combo, QKeyEvent *e)
{
    if (m_keyHooks[c] && m_keyHooks[c](combo, e->key(), e->modifiers()))
        return true;
    const int r = row();
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // the next column the line types in; the grid takes the keys that follow
        focusGrid();
        // setCurrent() clamps the column, so Enter in the grid's last column stays there.
        setCurrent(r, enterLanding(c + 1));
        return true;
    case Qt::Key_Right:
        focusGrid();
        setCurrent(r, c + 1);
        return true;
    case Qt::Key_Down:
        if (combo->view() && combo->view()->isVisible())
            return false;  // moving in the open list
        return editorDown(r, c);
    case Qt::Key_Left: return editorLeft(r, c);
    default:
        return false;
    }
}

// Returning true stops the event before the watched widget sees it. Only key presses, key
// releases, focus changes and tooltips are looked at; other events pass through.
bool FisIzgarasi::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_table->viewport() && type == QEvent::ToolTip)
        return cellToolTip(static_cast<QHelpEvent *>(event));
    if (watched == m_table) {
        if (type == QEvent::KeyPress)
            return gridKeyPress(static_cast<QKeyEvent *>(event));
        if (type == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F9)
            Q_EMIT historyKeyReleased();
        return false;
    }
    if (watched == m_te1) {
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
            return te1Key(static_cast<QKeyEvent *>(event), type == QEvent::KeyRelease);
        // Hiding the editor can also take its focus, at a time when the current cell is already
        // another one, so a hidden editor writes nothing.
        if (type == QEvent::FocusOut && m_te1->isVisible()
            && m_settings.columns.value(col()).editor == Editor::Text)
            writeCurrent(typed(m_te1->text()));
        return false;
    }
    if (watched == m_date) {
        if (type == QEvent::KeyPress)
            return dateKey(static_cast<QKeyEvent *>(event));
        return false;
    }
    for (int c = 0; c < m_combos.size(); ++c) {
        QComboBox *combo = m_combos.at(c);
        // Columns without a combo box hold null here and are passed over, since watched is a real
        // object.
        if (watched != combo)
            continue;
        if (type == QEvent::KeyPress)
            return comboKey(c, combo, static_cast<QKeyEvent *>(event));
        // Focus coming back from the box's own list is no new visit: rebuilding
        // the list then would lose the item just picked from it.
        if (type == QEvent::FocusIn && m_feeds[c]
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            // The list is rebuilt; the text the user sees stays.
            const QString kept = combo->currentText();
            {
                // Clearing the list would otherwise send an empty edit text through
                // editTextChanged and blank the cell. Only the box's own signals are blocked; its
                // model's still arrive, so the list's width is fitted to the new items.
                const QSignalBlocker block(combo);
                m_feeds[c](combo);
                combo->setEditText(kept);
            }
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}
