#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;

// The entry grid with floating cell editors: a grid of text cells that cannot
// be typed into, and one editor at a time placed exactly over the current
// cell (a text box, a combo box or a date picker, chosen per column). The
// voucher window and the write-off window configure it; neither copies it.
//
// Rows are counted from 1 (row 0 is the header row), columns from 0.
class FisIzgarasi : public QWidget {
    Q_OBJECT
public:
    enum class Editor { Text, Combo, Date };

    struct Column {
        QString header;
        int widthTwips = 1000;
        Editor editor = Editor::Text;
        QString editorName;        // object name of a combo or date editor
        // Editors cover exactly their cell; extraWidth (twips) widens the open
        // list of a combo beyond the column. top, left and extraHeight are kept
        // for callers and no longer move the editor.
        int top = -30, left = -40, extraWidth = 250, extraHeight = 60;
        bool textToCell = false;   // a combo whose typed text goes straight into the cell
        // A text column typed only through the editor: a character typed while
        // the grid has the focus (Enter included) is dropped.
        bool gridTypingDropped = false;
        // A text column whose date is typed by one key on the grid: a blank
        // empties the cell, any other character (Enter included) writes today.
        bool dateShortcut = false;
        // The characters the cell's field keeps (FieldWidths): a text column's
        // editor takes no more. 0: no limit.
        int maxLength = 0;
        // A name looked up and shown as it is stored: placing the editor over
        // it leaves its letters as they are.
        bool keepsCase = false;
        // Enter moves past this column (the voucher's kind types nothing in it).
        bool enterPasses = false;
        // A combo column that Enter on the grid moves on from, as from a text
        // column, instead of opening its box (whose own Enter keeps the column:
        // without this, Enter alone could never leave it).
        bool gridEnterMovesOn = false;
    };

    struct Settings {
        QVector<Column> columns;
        int rows = 25;
        int lastColumn = 13;          // last column that Enter and Right reach
        int enterSkipBefore = 10;   // Enter moves one more column while before this one
        int dateColumn = -1;   // date column
        int unitColumn = -1;        // unit-of-measure column that gets the default unit
        QString defaultUnit;    // "ADET"
        int vatColumn = -1;          // copied down with the class columns
        QVector<int> vatCopyColumns;  // Insert on these copies the VAT rate down
        int priceColumn = -1;        // Ctrl+F6 here asks for the VAT-rate editor
        QVector<int> totalColumns;    // becoming current asks for the totals
        bool upperCase = true;      // typed text is upper-cased (Turkish rules)
    };

    // Names that follow a row (class, unit, kind) and the stored line it came from.
    struct RowInfo {
        int origin = 0;
        QString className;
        QString unitName;
        QString kindLabel;
        QString voucherKind;  // kind ("G"/"C") of the stored line a row names
    };

    explicit FisIzgarasi(const Settings &settings, QWidget *parent = nullptr);

    const Settings &settings() const { return m_settings; }
    void setColumnHeader(int col, const QString &header);
    void setColumnWidthTwips(int col, int twips);
    void setEnterPasses(int col, bool passes);
    QString columnHeader(int col) const;
    int columnWidthTwips(int col) const;

    int rowCount() const { return m_settings.rows; }
    int columnCount() const { return int(m_settings.columns.size()); }
    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    QStringList rowTexts(int row) const;
    RowInfo &info(int row);
    const RowInfo &info(int row) const;

    int row() const;
    int col() const;
    // Makes a cell current; the current-cell handling and the editor placing run.
    void setCurrent(int row, int col);
    void focusGrid();
    // The keyboard goes to the current cell's list or date editor; on a text
    // column to the grid, which passes typing on to the text editor.
    void focusEditor();

    // Empties every cell (and the row infos) without touching the headers.
    void clearCells();
    // Places the current column's editor over the current cell (Yaz2).
    void yaz2();
    // Removes the current row; the rows below move up, an empty row comes last.
    void deleteRow();
    // Copies the current cell (and on the class columns the VAT rate) to the row below.
    void copyDown();

    QTableWidget *table() const { return m_table; }
    QLineEdit *textEditor() const { return m_te1; }
    QDateEdit *dateEditor() const { return m_date; }
    QComboBox *comboEditor(int col) const;
    QString eskiDeger() const { return m_eskiDeger; }

    // Hooks for the lookups: the list of a combo editor is rebuilt by this
    // function each time the editor gets the focus; a key hook sees the combo's
    // keys first and returns true when it has consumed the key.
    void setComboFeed(int col, std::function<void(QComboBox *)> feed);
    void setComboKeyHook(int col, std::function<bool(QComboBox *, int key, Qt::KeyboardModifiers)> hook);

    // Turkish upper case, as typed text is shown.
    static QString upper(const QString &text);
    // Typed text as the cell takes it: upper-cased unless the grid keeps the case.
    QString typed(const QString &text) const;

Q_SIGNALS:
    // The current cell changed (before the editor is placed).
    void currentCellChanged(int row, int col);
    void totalsNeeded();
    // F9 released on the grid.
    void historyKeyReleased();
    // Ctrl+F6 on the price column; fromEditor when the text editor had the focus.
    void vatEditorRequested(bool fromEditor);
    // A choice in a combo editor's list (mouse or arrow key).
    void comboChosen(int col, int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onCurrentCellChanged(int row, int col);
    bool gridKeyPress(class QKeyEvent *e);
    bool te1Key(class QKeyEvent *e, bool release);
    bool dateKey(class QKeyEvent *e);
    bool comboKey(int col, QComboBox *combo, class QKeyEvent *e);
    // Down and Left in the date and list editors: the cell below or the one
    // before, back in the grid. Down ends there; Left reaches the editor too.
    bool editorDown(int row, int col);
    bool editorLeft(int row, int col);
    void widenColumn(int col);
    // The column Enter lands on from col: col itself, or the first one after
    // it that Enter does not pass, no further than the last column Enter reaches.
    int enterLanding(int col) const;
    // A text cut in its cell is shown whole as the tooltip of the cell.
    bool cellToolTip(class QHelpEvent *e);
    void placeEditor(QWidget *editor, const Column &c);
    void writeCurrent(const QString &text);
    bool dateEmpty() const;
    void setDateEmpty();

    Settings m_settings;
    QTableWidget *m_table = nullptr;
    QLineEdit *m_te1 = nullptr;
    QDateEdit *m_date = nullptr;
    QVector<QComboBox *> m_combos;  // by column; null where the column has none
    QVector<std::function<void(QComboBox *)>> m_feeds;
    QVector<std::function<bool(QComboBox *, int, Qt::KeyboardModifiers)>> m_keyHooks;
    QVector<RowInfo> m_info;        // index 0 = row 1
    QString m_eskiDeger;
    int m_programSetting = 0;       // >0 while the program itself sets an editor
};
