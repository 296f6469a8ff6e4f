/*
 * Builds the controls of a window that keeps records of a code and a name, and ties its keys,
 * buttons and list to operations that a member class supplies. The code in the key box is the
 * shared state: stepping, a double click or Enter in the list write it and then call Getir, and
 * the load, save and delete helpers start from it. Guncelle refills the list whenever a filter or
 * the order changes. The constructor only creates and connects; the member calls start once it is
 * built, since the list and the code proposal come from its own overrides.
 */
#include "ui/DefinitionWindow.h"
#include "ui/WindowEvents.h"

#include "common/CodeNumber.h"
#include "common/Amounts.h"
#include "ui/TextRoom.h"
#include "data/Database.h"
#include "data/CodeNameFlow.h"
#include "ui/DefinitionLook.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace DefinitionLook;

namespace {

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption,
                        const QString &tip = QString())
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    // A click leaves the focus where it was, so the user goes on typing in the same box and KeyMap
    // still sees that control.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// Creates the controls without positions and with empty captions where the member sets its own.
// The signals are connected last, so the initial settings trigger nothing. The lambdas call
// virtual methods when the signal comes, by which time the member's overrides are in place.
DefinitionWindow::DefinitionWindow(const Names &n, QWidget *parent) : QWidget(parent)
{
    setObjectName(n.window);
    setWindowTitle(n.caption);
    setBackground(this, Cream);

    m_entryPanel = new QFrame(this);
    m_entryPanel->setObjectName(QStringLiteral("xpPanel1"));
    m_entryPanel->setFrameShape(QFrame::StyledPanel);
    setBackground(m_entryPanel, Peach);
    m_heading = makeLabel(m_entryPanel, QStringLiteral("Label3"), QString());
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setFont(lookFont(13));
    m_keyLabel = makeLabel(m_entryPanel, QStringLiteral("Label1"), QString());
    m_keyLabel->setFont(lookFont(9.75, true));
    m_key = new QLineEdit(m_entryPanel);
    m_key->setObjectName(n.keyBox);
    // With 0 the box keeps Qt's own default limit, which stepKey then reads back through
    // maxLength.
    if (n.keyMaxLength > 0)
        m_key->setMaxLength(n.keyMaxLength);
    m_key->setFont(lookFont(12, true));
    m_key->setStyleSheet(QStringLiteral("color: red; background: rgb(255,255,192);"));

    // The up-down control: two small arrow buttons beside the key box.
    m_bt = new QWidget(m_entryPanel);
    m_bt->setObjectName(QStringLiteral("BT"));
    m_btUp = new QToolButton(m_bt);
    m_btUp->setObjectName(QStringLiteral("BTUp"));
    m_btUp->setArrowType(Qt::UpArrow);
    m_btUp->setFocusPolicy(Qt::NoFocus);
    m_btDown = new QToolButton(m_bt);
    m_btDown->setObjectName(QStringLiteral("BTDown"));
    m_btDown->setArrowType(Qt::DownArrow);
    m_btDown->setFocusPolicy(Qt::NoFocus);
    auto *arrows = new QVBoxLayout(m_bt);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(m_btUp);
    arrows->addWidget(m_btDown);
    // Fixed width with expanding height lets the two arrows share the height of the key box
    // equally.
    for (QToolButton *arrow : {m_btUp, m_btDown})
        arrow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    m_nameLabel = makeLabel(m_entryPanel, QStringLiteral("Label2"), QString());
    m_nameLabel->setFont(lookFont(9.75, true));
    m_name = new QLineEdit(m_entryPanel);
    m_name->setObjectName(n.nameBox);
    m_name->setMaxLength(n.nameMaxLength);
    m_name->setFont(lookFont(12, true));
    m_name->setStyleSheet(QStringLiteral("color: red; background: rgb(241,239,235);"));

    m_buttonPanel = new QFrame(this);
    m_buttonPanel->setObjectName(QStringLiteral("Picture1"));
    m_save = makeButton(m_buttonPanel, QStringLiteral("c2"), QString());
    m_print = makeButton(m_buttonPanel, QStringLiteral("CmdYaz"), QString());
    m_new = makeButton(m_buttonPanel, QStringLiteral("c1"), QString());
    m_delete = makeButton(m_buttonPanel, QStringLiteral("c5"), QString());
    m_close = makeButton(m_buttonPanel, QStringLiteral("c9"), QString());

    m_filterFrame = new QGroupBox(this);
    m_filterFrame->setObjectName(QStringLiteral("Frame3"));
    m_codeFilterLabel = makeLabel(m_filterFrame, QStringLiteral("Label(0)"), QString());
    m_codeFilter = new QLineEdit(m_filterFrame);
    m_codeFilter->setObjectName(n.codeFilter);
    m_nameFilterLabel = makeLabel(m_filterFrame, QStringLiteral("Label(1)"), QString());
    m_nameFilter = new QLineEdit(m_filterFrame);
    m_nameFilter->setObjectName(n.nameFilter);

    m_orderFrame = new QGroupBox(QStringLiteral("Sütun Sıralama"), this);
    m_orderFrame->setObjectName(QStringLiteral("Fr2"));
    m_op1 = new QRadioButton(n.orderByCode, m_orderFrame);
    m_op1->setObjectName(QStringLiteral("Op1"));
    // The two options share a parent, so checking one clears the other; orderByName therefore
    // needs to read only the second.
    m_op1->setChecked(true);
    m_op2 = new QRadioButton(n.orderByName, m_orderFrame);
    m_op2->setObjectName(QStringLiteral("Op2"));

    m_listFrame = new QGroupBox(n.listFrame, this);
    m_listFrame->setObjectName(QStringLiteral("Frame2"));
    m_grid = new QTableView(m_listFrame);
    m_grid->setObjectName(QStringLiteral("T"));
    setUpGrid(m_grid);
    m_model = new ListQueryModel(this);
    m_grid->setModel(m_model);

    m_status = new StatusOverlay(this);
    // The list must exist by now, because the overlay puts its event filter on the list's
    // viewport.
    m_status->hideOnMouseOver(m_grid);


    connect(m_btUp, &QToolButton::clicked, this, [this] { stepUp(); });
    connect(m_btDown, &QToolButton::clicked, this, [this] { stepDown(); });
    // textChanged also fires when the program sets the text, so loading or clearing a record
    // updates the save button as typing does.
    connect(m_name, &QLineEdit::textChanged, this, [this] { nameChanged(); });
    connect(m_codeFilter, &QLineEdit::textChanged, this, [this] { Guncelle(); });
    connect(m_nameFilter, &QLineEdit::textChanged, this, [this] { Guncelle(); });
    // clicked answers only to the user, so setting an option from code does not reload the list.
    connect(m_op1, &QRadioButton::clicked, this, [this] { Guncelle(); });
    connect(m_op2, &QRadioButton::clicked, this, [this] { Guncelle(); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { gridDoubleClicked(); });
    connect(m_save, &QPushButton::clicked, this, [this] {
        // A click with a blank key does nothing at all. F1 calls Kaydet without this test, and
        // there saveRecord has its own step and message for an empty key.
        if (!keyText().trimmed().isEmpty())
            Kaydet();
    });
    connect(m_new, &QPushButton::clicked, this, [this] { newRecord(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { Sil(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

// Must run from the member's constructor and not from this class's: Guncelle calls listQuery,
// listHeaders and listWidths, which are pure virtual here. Focus is set last, when the list is
// filled and a code may have been proposed.
void DefinitionWindow::start()
{
    auto *keys = new KeyMap(this);
    keys->then([this](const KeyMap::Press &p) {
        // The window's own keys come first, so F1, F4, F5 and Esc work from any control. After
        // that just one handler is asked, chosen by the control the key was meant for.
        if (windowKey(p))
            return true;
        if (p.control == m_key)
            return keyBoxKey(p);
        if (p.control == m_name)
            return nameBoxKey(p);
        if (p.control == m_grid)
            return gridKey(p);
        return controlKey(p);
    });
    Guncelle();
    Sonk();
    m_key->setFocus();
}

// Loads the list with the member's statement, then applies captions and widths. It runs for each
// character typed in a filter box, so the statement has to be quick enough for that.
void DefinitionWindow::Guncelle()
{
    const auto loaded = m_model->load(listQuery(), listFile());
    if (!loaded) {
        // Old rows would no longer match the filters on screen, so the list is emptied before the
        // message appears.
        m_model->clear();
        failed(QStringLiteral("Liste getirilemiyor."), loaded.error);
    }
    const QStringList headers = listHeaders();
    for (int i = 0; i < headers.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, headers[i]);
    // The member's widths go in first and widenColumns works from them; in the other order they
    // would overwrite its result.
    setColumnWidths(m_grid, listWidths());
    TextRoom::widenColumns(m_grid);
}

QHBoxLayout *DefinitionWindow::keyWithStepper()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    // A fixed width stops the key box from stretching, so the arrows stay right beside it. The
    // caller has to put the returned row into a layout, which then owns it.
    m_key->setSizePolicy(QSizePolicy::Fixed, m_key->sizePolicy().verticalPolicy());
    row->addWidget(m_key);
    row->addWidget(m_bt);
    m_bt->setFixedHeight(m_key->sizeHint().height());
    return row;
}

// Leaves the key box alone except for what Sonk writes there. A caller that wants it empty clears
// it first, as newRecord and deleteRecord do; clearing it afterwards would wipe out the proposed
// code.
void DefinitionWindow::Temizle()
{
    Temizle2();
    Guncelle();
    Sonk();
}

void DefinitionWindow::Temizle2()
{
    setNameText(QString());
}

QString DefinitionWindow::keyText() const { return m_key->text(); }
QString DefinitionWindow::nameText() const { return m_name->text(); }
void DefinitionWindow::setKeyText(const QString &text) { m_key->setText(text); }
void DefinitionWindow::setNameText(const QString &text) { m_name->setText(text); }
bool DefinitionWindow::orderByName() const { return m_op2->isChecked(); }
QString DefinitionWindow::codeFilterText() const { return m_codeFilter->text(); }
QString DefinitionWindow::nameFilterText() const { return m_nameFilter->text(); }

QString DefinitionWindow::text(int row, int col) const
{
    return m_model->data(m_model->index(row, col)).toString();
}

// Relies on the member's statement giving the code as the first column. With no current row the
// result is empty.
QString DefinitionWindow::currentRowCode() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? text(current.row(), 0) : QString();
}

void DefinitionWindow::failed(const QString &message, const QString &detail)
{
    // The empty status text is what flowStatus takes as the end of a wait, so a failure leaves no
    // waiting box behind.
    runner().end(QString(), FlowMessage::warning(message, detail));
}

FormParts::FlowRunner DefinitionWindow::runner()
{
    return FormParts::FlowRunner(this, m_status->flowStatus(), m_key);
}

// A failed read is reported here and still returned, so the caller can stop without showing a
// second message.
CodeNameFlow::LoadOutcome DefinitionWindow::loadRecord(const CodeNameStore &store)
{
    const CodeNameFlow::LoadOutcome out = CodeNameFlow::load(store, keyText());
    if (out.result == CodeNameFlow::LoadOutcome::Result::Failed)
        runner().end(QString(), out.message);
    return out;
}

// The checks run before the waiting box goes up, so a refused save never shows it. After a
// successful save the box and the wait cursor are still there: the member has to call showResult
// or cancelWaiting on the overlay to end them.
bool DefinitionWindow::saveRecord(const QString &emptyKeyMessage, const QString &waiting,
                                  const CodeNameFlow::Write &save)
{
    const FormParts::FlowRunner run = runner();
    if (!run.steps(CodeNameFlow::planSave(keyText(), emptyKeyMessage)))
        return false;
    m_status->showWaiting(waiting);
    const CodeNameFlow::Outcome out = CodeNameFlow::save(save);
    if (!out.done)
        run.end(QString(), out.message);
    return out.done;
}

bool DefinitionWindow::deleteRecord(const std::function<bool()> &exists, const QString &question,
                                    const QString &failedMessage, const CodeNameFlow::Write &remove)
{
    const CodeNameFlow::DeletePlan plan = CodeNameFlow::planDelete(exists, question);
    const FormParts::FlowRunner run = runner();
    // When there is nothing to delete, the steps are not run and the user sees no question. An
    // answer that stops the steps leaves the record and the window as they were.
    if (plan.nothing || !run.steps(plan.steps))
        return false;
    const CodeNameFlow::Outcome out = CodeNameFlow::remove(remove, failedMessage);
    if (!out.done) {
        run.end(QString(), out.message);
        return false;
    }
    // The key is emptied before Temizle so that the code proposed by Sonk stays in the box. Before
    // this point it has to stay unchanged, because the store version of deleteRecord reads it
    // again for the removal.
    setKeyText(QString());
    Temizle();
    run.focusNumber();
    return true;
}

bool DefinitionWindow::deleteRecord(const CodeNameStore &store, const QString &question, const QString &failedMessage)
{
    return deleteRecord([&] { return store.exists(keyText()); }, question, failedMessage,
                        [&] { return store.remove(keyText()); });
}

// Steps the code and loads the record under the new one. With a key box of two characters, 12 plus
// one gives 13, while 99 gives 100, which is too wide, so the box keeps 99 and the result is
// false. Minus one turns 2 into 1 and is refused at 1.
bool DefinitionWindow::stepKey(int delta)
{
    if (keyText().isEmpty())
        return false;
    // The number the code begins with, stepped on its digits (a code of any
    // length steps exactly); never below 1, never wider than the key box.
    const QString value = CodeNumber::of(keyText());
    if (delta < 0 && !CodeNumber::less(QStringLiteral("1"), value))
        return false;
    const QString stepped = delta > 0 ? CodeNumber::plusOne(value) : CodeNumber::minusOne(value);
    if (stepped.size() > m_key->maxLength())
        return false;
    setKeyText(stepped);
    // The name on screen has to follow the new code, so the record is loaded at once.
    Getir();
    return true;
}

void DefinitionWindow::stepUp()
{
    stepKey(+1);
}

void DefinitionWindow::stepDown()
{
    stepKey(-1);
}

void DefinitionWindow::nameChanged()
{
    // Blanks alone do not count as a name.
    m_save->setEnabled(!nameText().trimmed().isEmpty());
}

void DefinitionWindow::newRecord()
{
    // Cleared before Temizle, which ends with the proposal for the next code.
    setKeyText(QString());
    m_key->setFocus();
    Temizle();
}

void DefinitionWindow::gridDoubleClicked()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    setKeyText(text(current.row(), 0));
    Getir();
}

bool DefinitionWindow::windowKey(const KeyMap::Press &press)
{
    switch (press.key) {
    case Qt::Key_Escape:
        // An open pop-up gets Esc for itself; the next press can then close the window.
        if (popupOpen())
            return false;
        close();
        return true;
    case Qt::Key_F1: Kaydet(); return true;
    case Qt::Key_F4: newRecord(); return true;
    case Qt::Key_F5: Sil(); return true;
    default: return false;
    }
}

bool DefinitionWindow::keyBoxKey(const KeyMap::Press &press)
{
    switch (press.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        Getir();
        // Focus moves on whether or not Getir found a record, so a name can be typed for a new
        // code.
        m_name->setFocus();
        return true;
    case Qt::Key_Home:
        setKeyText(QStringLiteral("1"));
        Getir();
        return true;
    case Qt::Key_PageDown:
        // PgDn counts up and PgUp down, as one moves through a list. The key is used up even when
        // the step is refused, so it has no other effect in the box.
        if (stepKey(+1))
            m_key->setFocus();
        return true;
    case Qt::Key_PageUp:
        if (stepKey(-1))
            m_key->setFocus();
        return true;
    default: return false;
    }
}

bool DefinitionWindow::nameBoxKey(const KeyMap::Press &press)
{
    switch (press.key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter only returns to the key box; nothing is saved by it.
        m_key->setFocus();
        return true;
    default: return false;
    }
}

bool DefinitionWindow::gridKey(const KeyMap::Press &press)
{
    if (!press.isEnter())
        return false;
    const QString code = currentRowCode();
    // A row is loaded only if its code reads as a number other than zero, a test that
    // gridDoubleClicked does not make. Enter is used up in both cases and the focus stays in the
    // list.
    if (Amounts::val(code) != 0) {
        setKeyText(code);
        Getir();
    }
    return true;
}
