/*
 * Edits an account card together with its debit and credit movements, beside a filterable list of
 * accounts. Getir reads a card through CurrentAccountFlow into the boxes of m_chain and the grid
 * m_t3; Kaydet collects both again, runs the steps of planSave and saves. Values written while
 * loading or clearing are bracketed by m_quiet, so they do not set m_dirty, and mayDiscard asks
 * before edits are lost. m_loadedCode holds the code the screen belongs to, for putting the key
 * box back when a load is refused or fails.
 */
#include "accounts/CariHesap.h"

#include "accounts/AccountPrints.h"
#include "accounts/CurrentAccountFlow.h"
#include "ui/Dialogs.h"
#include "common/Amounts.h"
#include "data/FieldWidths.h"
#include "ui/FormParts.h"
#include "ui/PartsRow.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/ScreenFit.h"
#include "ui/TextRoom.h"
#include "common/TurkishText.h"
#include "ui/ViewPrintGrid.h"
#include "ui/WindowRegistry.h"
#include "ui/DefinitionLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QStyle>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

using namespace DefinitionLook;

namespace {

using enum CurrentAccountFlow::Column;
constexpr int OpenRows = 49;     // lines under the header when the window opens
constexpr int LoadedRows = 99;   // lines after a load (more when the account has more)
const QDate NoDate(1900, 1, 1);  // the date editor's "no date", shown blank

DefinitionWindow::Names names()
{
    DefinitionWindow::Names n;
    n.window = QStringLiteral("CariHesap");
    n.caption = QStringLiteral("Cari Hesap Kart ve Hareket");
    n.keyBox = QStringLiteral("CariHesapKod");
    n.nameBox = QStringLiteral("CariHesapAd");
    // The same constant sizes the name box in the constructor and the description column in
    // fitMovementColumns.
    n.nameMaxLength = FieldWidths::CariHesap_Kart::CariHesapAd;
    n.codeFilter = QStringLiteral("CariHesapKod2");
    n.nameFilter = QStringLiteral("CariHesapAd2");
    n.orderByCode = QStringLiteral("Kod");
    n.orderByName = QStringLiteral("Ad");
    n.listFrame = QString();
    return n;
}

// The three editors of the movement grid: a date picker on "Tarih", the
// movement-type box on "Tür", a text box elsewhere. The window's keys see
// theirs as they see every control's (the date typed is taken first).
class MovementDelegate : public QStyledItemDelegate {
public:
    explicit MovementDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

    // setEditorData and setModelData later tell the editors apart by widget class, so a column
    // that gets another kind of editor needs a branch in those two as well.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = nullptr;
        if (index.column() == Tarih) {
            // An empty cell shows no date; a date typed into it takes the
            // parts not typed from today.
            QDateEdit *date = FormParts::dateBox(QStringLiteral("TDate"), parent);
            // Qt shows the special text while the editor stands at its minimum, so the minimum has
            // to be NoDate for an empty cell to look blank.
            date->setMinimumDate(NoDate);
            // One blank and not an empty text, because Qt takes an empty special text as none and
            // would show the minimum date itself.
            date->setSpecialValueText(QStringLiteral(" "));
            return date;
        } else if (index.column() == Tur) {
            auto *combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("CariTur"));
            // Editable, so that a code missing from the list can be typed; NoInsert keeps such a
            // text from becoming a list entry, and without a completer nothing is added to what is
            // typed.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            // Without types to offer the code is typed.
            for (const MovementType &t : CurrentAccountFlow::movementTypes())
                combo->addItem(t.name, t.code);
            editor = combo;
        } else {
            auto *text = QStyledItemDelegate::createEditor(parent, option, index);
            text->setObjectName(QStringLiteral("TE3"));
            text->setStyleSheet(QStringLiteral("background: rgb(192,192,255); color: rgb(0,0,64);"
                                               " font-weight: bold;"));
            editor = text;
        }
        return editor;
    }

    // Text that parseDate cannot read opens the picker on NoDate, which setModelData turns back
    // into an empty cell.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto *date = qobject_cast<QDateEdit *>(editor)) {
            const QDate d = TurkishText::parseDate(text.trimmed());
            date->setDate(d.isValid() ? d : NoDate);
            return;
        }
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // The box shows the stored code and not the name of its type. Leaving the cell
            // unchanged therefore keeps the code, unless it happens to equal one of the names.
            combo->setEditText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *date = qobject_cast<QDateEdit *>(editor)) {
            model->setData(index, date->date() == NoDate ? QString() : TurkishText::formatDate(date->date()));
            return;
        }
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // A chosen name puts its type code into the cell; a typed text stays as typed.
            const int i = combo->findText(combo->currentText(), Qt::MatchExactly);
            // An item shown as N with code K stores K when the text is N; a text that matches no
            // name is trimmed and stored itself.
            model->setData(index, i >= 0 ? combo->itemData(i).toString() : combo->currentText().trimmed());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    // Enter is the window's: it stores the cell and moves on (controlKey). The
    // delegate's own Enter would hand the same editor back a second time, after
    // the grid has closed it.
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        // Returning false lets the key go on instead of being used up by the delegate.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return false;
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

// Qt holds no item for a cell that was never filled, so a missing item reads as empty text, the
// same as a cell emptied by hand.
QString cell(const QTableWidget *t, int row, int col)
{
    const QTableWidgetItem *item = t->item(row, col);
    return item ? item->text() : QString();
}

// Gives one entry for each column, in column order and with the row number included, so the Column
// values can index the result.
CurrentAccountFlow::GridRow rowCells(const QTableWidget *t, int row)
{
    CurrentAccountFlow::GridRow cells;
    for (int c = 0; c < Columns; ++c)
        cells << cell(t, row, c);
    return cells;
}

// The rule for a filled row lives in CurrentAccountFlow, so numbering, row removal and the printed
// statement here agree on it.
bool rowFilled(const QTableWidget *t, int row)
{
    return CurrentAccountFlow::rowFilled(rowCells(t, row));
}

// A maxLength of 0 leaves Qt's own limit in place, which the constructor uses for TCNo.
QLineEdit *makeBox(QWidget *parent, const QString &name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setFont(lookFont(11, true));
    return box;
}

// Read-only and without focus, so neither typing nor Tab reaches a box whose text refreshTotals
// computes.
QLineEdit *makeTotal(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    box->setFont(lookFont(11, true));
    return box;
}

QLabel *makeCaption(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setFont(lookFont(9.75, true));
    return l;
}

// Without a focus policy, a click on the button leaves the keyboard focus in the box or cell where
// the user was.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QString &tip)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(lookFont(9, true));
    return b;
}

} // namespace

// The order of the steps matters: m_name must head m_chain before the other boxes follow, m_adres2
// is taken from its end, and the grid needs its font before fitMovementColumns measures it.
CariHesap::CariHesap(QWidget *parent) : DefinitionWindow(names(), parent)
{
    resize(px(18960), px(11430));

    // ---- the card: captions on the left, boxes on the right ----
    m_heading->setText(QStringLiteral(" Cari Hesap Kart "));
    m_heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_keyLabel->setText(QStringLiteral("Cari Hesap Kod"));
    m_key->setText(QStringLiteral("1"));
    m_key->setToolTip(QStringLiteral("No Yaz ve Enter."));
    TextRoom::holdChars(m_key, 10);
    m_bt->setToolTip(QStringLiteral("Sporcu Öğrenci Getirme."));
    m_nameLabel->setText(QStringLiteral("Cari Hesap Adı"));
    TextRoom::holdAverageChars(m_name, FieldWidths::CariHesap_Kart::CariHesapAd);
    auto *card = new QGridLayout(m_entryPanel);
    card->addWidget(m_heading, 0, 0, 1, 4);
    card->addWidget(m_keyLabel, 1, 0);
    card->addLayout(keyWithStepper(), 1, 1, 1, 3, Qt::AlignLeft);
    card->addWidget(m_nameLabel, 2, 0);
    card->addWidget(m_name, 2, 1, 1, 3);
    card->setColumnStretch(1, 1);
    card->setColumnStretch(3, 1);

    struct Field { QString name; QString label; int maxLength; int row, col; };
    namespace W = FieldWidths::CariHesap_Kart;
    // This order becomes the order of m_chain after m_name. Getir fills the boxes and Kaydet reads
    // them by position, with v[1] as VergiKimlikNo and v[7] as Adres2, so a field moved or added
    // here has to be moved or added in both.
    const QVector<Field> fields{
        {QStringLiteral("VergiKimlikNo"), QStringLiteral("Vergi Kimlik No"), W::VergiKimlikNo, 3, 1},
        {QStringLiteral("VergiDaire"), QStringLiteral("Vergi Dairesi"), W::VergiDaire, 4, 1},
        {QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), W::Aciklama, 5, 1},
        {QStringLiteral("Telefon"), QStringLiteral("Telefon"), W::Telefon, 6, 1},
        {QStringLiteral("TCNo"), QStringLiteral("T.C. Kimlik No"), 0, 6, 3},
        {QStringLiteral("Adres"), QStringLiteral("Adres"), W::Adres, 7, 1},
        {QStringLiteral("Adres2"), QString(), W::Adres2, 8, 1},
    };
    m_chain.append(m_name);
    for (const Field &f : fields) {
        QLineEdit *box = makeBox(m_entryPanel, f.name, f.maxLength);
        // a box beside another shares the row with it; the others take the whole row
        const bool paired = f.row == 6;
        // Telefon and TCNo share row 6 in columns 1 and 3 and take one column each; a box on
        // another row spans columns 1 to 3.
        card->addWidget(box, f.row, f.col, 1, paired ? 1 : 3);
        // A short limit doubles as the width of the box. TCNo has the limit 0, fails this test and
        // gets room for 11 characters by its name.
        if (f.maxLength > 0 && f.maxLength <= 15)
            TextRoom::holdChars(box, f.maxLength);
        else if (f.name == QStringLiteral("TCNo"))
            TextRoom::holdChars(box, 11);
        // The caption goes one column to the left of its box: column 0 for Telefon, column 2 for
        // TCNo. Adres2 continues the address above and has no label.
        if (!f.label.isEmpty())
            card->addWidget(makeCaption(m_entryPanel, f.label), f.row, f.col - 1);
        // Getir and Temizle2 raise m_quiet while they set these texts, so filling or clearing the
        // card does not count as an edit.
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!m_quiet)
                m_dirty = true;
        });
        m_chain.append(box);
    }
    // Relies on Adres2 being the last entry of fields. cardBoxKey saves the card when Enter or
    // Down is pressed in this box.
    m_adres2 = m_chain.last();
    m_adres2->setToolTip(QStringLiteral("Adresin Devamını Yazınız."));
    // The list follows the second address line (as it is typed, loaded or cleared).
    connect(m_adres2, &QLineEdit::textChanged, this, [this] { Guncelle(); });

    // ---- the buttons ----
    m_save->setText(QStringLiteral("F1_Kayıt"));
    m_save->setToolTip(QStringLiteral("Ekrandakileri Kaydeder"));
    m_print->setObjectName(QStringLiteral("Cd2"));
    m_print->setText(QStringLiteral("Cari Liste"));
    m_print->setToolTip(QStringLiteral("Cari Hesap Listesini Kağıda Yazdırır."));
    auto *statement = makeButton(m_buttonPanel, QStringLiteral("CmdAboneYaz"), QStringLiteral("F2_C.Hesap "),
                                 QStringLiteral("Cari Hesap Hareketlerini Kağıda Yazdırır."));
    auto *list = makeButton(m_buttonPanel, QStringLiteral("c3"), QStringLiteral("F3_Liste"),
                            QStringLiteral("Cari Rapor-Liste Getirir."));
    m_new->setText(QStringLiteral("F4_Yeni"));
    m_new->setToolTip(QStringLiteral("Yeni Cari Kartı Açar"));
    m_delete->setText(QStringLiteral("F5_ Sil"));
    m_delete->setToolTip(QStringLiteral("Cari Kart ve Hareket Bilgilerini Siler."));
    m_close->setObjectName(QStringLiteral("c7"));
    m_close->setText(QStringLiteral("Esc_Çıkış"));
    m_close->setToolTip(QStringLiteral("Çıkış"));
    auto *getir = makeButton(m_buttonPanel, QStringLiteral("CmdGetir"), QStringLiteral("Getir"), QString());
    auto *liste = makeButton(m_buttonPanel, QStringLiteral("Command3"), QStringLiteral("Liste"),
                             QStringLiteral("Fiş No da yazılı Kayıtları Listeler."));
    // The buttons in a row, going on to a second line where the card is narrow (a laptop at 125 %).
    auto *buttonRow = new PartsRow(m_buttonPanel);
    buttonRow->setContentsMargins(4, 4, 4, 4);
    for (QPushButton *b : {m_save, m_print, statement, list, m_new, m_delete, getir, liste, m_close}) {
        // Replaces the font that makeButton set, so the base's buttons and the ones made here look
        // alike.
        b->setFont(lookFont(8.25, true));
        b->setMinimumHeight(px(720));
        buttonRow->addPart(b, 1);
    }
    connect(m_print, &QPushButton::clicked, this, &CariHesap::printCardList);
    connect(statement, &QPushButton::clicked, this, &CariHesap::printStatement);
    connect(list, &QPushButton::clicked, this, &CariHesap::openList);
    connect(liste, &QPushButton::clicked, this, &CariHesap::openList);
    // The focus goes to the name box whatever came of the load, so a code that was not found can
    // be filled in as a new card at once.
    connect(getir, &QPushButton::clicked, this, [this] {
        if (keyText().isEmpty())
            return;
        Getir();
        m_name->setFocus();
    });

    // ---- the movements ----
    m_t3 = new QTableWidget(OpenRows, Columns, this);
    m_t3->setObjectName(QStringLiteral("T3"));
    m_t3->setHorizontalHeaderLabels({QStringLiteral("."), QStringLiteral("Tarih"), QStringLiteral("Tür"),
                                     QStringLiteral("Açıklama"), QStringLiteral("Borç"),
                                     QStringLiteral("Alacak")});
    m_t3->verticalHeader()->hide();
    m_t3->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_t3->setSelectionMode(QAbstractItemView::SingleSelection);
    m_t3->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                          | QAbstractItemView::EditKeyPressed);
    // The grid does not take ownership of its delegate; making the grid its parent is what deletes
    // it.
    m_t3->setItemDelegate(new MovementDelegate(m_t3));
    m_t3->setFont(lookFont(9.75, true));
    // A description longer than its cell ends in "…" on one line; it never breaks into lines cut by the row.
    m_t3->setWordWrap(false);
    m_t3->verticalHeader()->setDefaultSectionSize(m_t3->fontMetrics().height() + 8);
    // Starting widths in column order, one for each column since the loop indexes the list up to
    // Columns - 1. fitMovementColumns can widen them but not narrow them, and Aciklama gives up
    // its 2200 for the stretched width.
    const QList<int> widths{300, 1500, 1000, 2200, 1450, 1450};
    for (int c = 0; c < Columns; ++c)
        m_t3->setColumnWidth(c, px(widths[c]));
    fitMovementColumns();
    m_t3->horizontalHeader()->setSectionResizeMode(Aciklama, QHeaderView::Stretch);
    setRows(OpenRows);
    // Connected after the first rows exist; later changes made by code are held back in cellEdited
    // through m_quiet.
    connect(m_t3, &QTableWidget::cellChanged, this, &CariHesap::cellEdited);
    // The date picker lies over a "Tarih" cell as soon as the cell is made
    // current in the grid, or pressed with the mouse, so a date is typed
    // straight into it.
    connect(m_t3, &QTableWidget::currentCellChanged, this, [this](int, int col) {
        // The signal also comes when code moves the current cell, as showMovements does. Without
        // the focus test a load would open the date editor while the user is working in another
        // box.
        QWidget *focus = QApplication::focusWidget();
        if (col == Tarih && focus && (focus == m_t3 || m_t3->isAncestorOf(focus)))
            placeDateEditor();
    });
    // Pressing the cell that is current already changes no current cell, so the handler above
    // would not see it.
    connect(m_t3, &QTableWidget::cellPressed, this, [this](int, int col) {
        if (col == Tarih)
            placeDateEditor();
    });

    m_borcTop = makeTotal(this, QStringLiteral("BorcTop"));
    m_alacakTop = makeTotal(this, QStringLiteral("AlacakTop"));
    m_borcBakiye = makeTotal(this, QStringLiteral("BorcBakiye"));
    m_alacakBakiye = makeTotal(this, QStringLiteral("AlacakBakiye"));
    auto *totals = new QGridLayout;
    // The caption stands in col and its box in col + 1, so debit takes columns 0 and 1, credit 2
    // and 3, and the empty column 4 takes up the spare width.
    const struct { const char *caption; QLineEdit *box; int row, col; } totalBoxes[] = {
        {"Borç Toplam", m_borcTop, 0, 0}, {"Alacak Toplam", m_alacakTop, 0, 2},
        {"Borç Bakiye", m_borcBakiye, 1, 0}, {"Alacak Bakiye", m_alacakBakiye, 1, 2}};
    for (const auto &t : totalBoxes) {
        totals->addWidget(makeCaption(this, QString::fromUtf8(t.caption)), t.row, t.col);
        totals->addWidget(t.box, t.row, t.col + 1);
        // the largest sum the grid can hold, whole
        TextRoom::holdText(t.box, QStringLiteral("-999999999999,99"));
    }
    totals->setColumnStretch(4, 1);

    // ---- the account list ----
    m_grid->setObjectName(QStringLiteral("TT"));
    m_grid->setToolTip(QStringLiteral("Cari Hesabı Çağırmak için Çift Tıklanır veya Enter."));
    m_filterFrame->setTitle(QString());
    m_codeFilterLabel->setText(QStringLiteral(" Cari Kod"));
    m_codeFilter->setMaxLength(10);
    m_nameFilterLabel->setText(QStringLiteral("Cari Ad"));
    m_nameFilter->setMaxLength(10);
    for (QLineEdit *box : {m_codeFilter, m_nameFilter})
        TextRoom::holdChars(box, 10);
    // The order choice of the base is hidden because m_mo decides the order in listQuery.
    m_orderFrame->hide();
    m_mo = new QCheckBox(QStringLiteral("Ad Sıralı Liste"), m_filterFrame);
    m_mo->setObjectName(QStringLiteral("MO"));
    m_mo->setToolTip(QStringLiteral("Sporcu Adına göre Sıralama"));
    m_mo->setChecked(true);
    m_mo->setFocusPolicy(Qt::NoFocus);
    // Qt does not emit clicked for setChecked, so setting the initial state starts no reading of
    // the list.
    connect(m_mo, &QCheckBox::clicked, this, [this] { Guncelle(); });
    // Each filter with its caption; on a narrow list they go one under the other.
    auto *filters = new PartsRow(m_filterFrame);
    for (const auto &[caption, box] : {std::pair<QWidget *, QWidget *>{m_codeFilterLabel, m_codeFilter},
                                       std::pair<QWidget *, QWidget *>{m_nameFilterLabel, m_nameFilter}}) {
        auto *pair = new QHBoxLayout;
        pair->addWidget(caption);
        pair->addWidget(box);
        filters->addPart(pair);
    }
    filters->addPart(m_mo, 0, Qt::AlignVCenter);
    m_listFrame->setTitle(QString());
    auto *listBox = new QVBoxLayout(m_listFrame);
    listBox->setContentsMargins(2, 2, 2, 2);
    listBox->addWidget(m_grid);

    auto *left = new QVBoxLayout;
    left->addWidget(m_entryPanel);
    left->addWidget(m_buttonPanel);
    left->addWidget(m_t3, 1);
    left->addLayout(totals);
    auto *right = new QVBoxLayout;
    right->addWidget(m_filterFrame);
    right->addWidget(m_listFrame, 1);
    // The card at the width its row of buttons asks for, the list the rest
    // beside it, or under it where the screen is narrow (a laptop at 125 %).
    auto *root = new PartsRow(this);
    root->addPart(left);
    root->addPart(right, 1);

    // Tab goes down the card, along the buttons and the movements, then to the list.
    QList<QWidget *> tabs{m_key, m_btUp, m_btDown};
    // m_chain begins with m_name, so the name box needs no entry of its own.
    tabs << QList<QWidget *>(m_chain.begin(), m_chain.end());
    tabs << QList<QWidget *>{m_save, m_print, statement, list, m_new, m_delete, getir, liste, m_close, m_t3,
                             m_codeFilter, m_nameFilter, m_mo, m_grid};
    ScreenFit::tabOrder(tabs);

    place(m_status, 1500, 1800, 6000, 1100);
    m_status->hideOnMouseOver(m_t3);
    // The cells of a Qt table lie on its viewport, which gets the mouse events there, so watching
    // the grid alone would miss them.
    m_status->hideOnMouseOver(m_t3->viewport());

    start();
    // The window opens on code "1" with no card loaded.
    setKeyText(QStringLiteral("1"));
    // Comes last, so that nothing set up above counts as an edit and closing an untouched window
    // asks no question.
    markClean();
}

// ---------------------------------------------------------------- list

ListQuery CariHesap::listQuery() const
{
    // A null m_mo counts as unchecked, so the query can be built without the check box.
    const ListSql::Query q = CurrentAccountStore::cardListQuery(codeFilterText(), nameFilterText(),
                                                                m_mo && m_mo->isChecked());
    return {q.statement, q.values};
}

QStringList CariHesap::listHeaders() const
{
    return {QStringLiteral("Kod "),    QStringLiteral("CariHesap Adı"), QStringLiteral("Adres "),
            QStringLiteral("Telefon"), QStringLiteral("VergiNo "),      QStringLiteral("VergiDai"),
            QStringLiteral("T.C.No")};
}

// Seven widths, matched by position to the seven headings of listHeaders; a column added to one
// needs its entry in the other.
QList<int> CariHesap::listWidths() const
{
    return {500, 2300, 2500, 1500, 1150, 1100, 1700};
}

void CariHesap::Guncelle()
{
    DefinitionWindow::Guncelle();
}

// ---------------------------------------------------------------- card

void CariHesap::Sonk()
{
    // A message means there is no code to propose: it is shown and the key box keeps its content.
    const CurrentAccountFlow::CodeProposal p = CurrentAccountFlow::nextCode();
    if (!p.message.isEmpty()) {
        sayFailure(p.message);
        return;
    }
    setKeyText(p.code);
}

// Loads the account named in the key box. A failure leaves the card on screen, an unknown code
// empties it, and a found one replaces the boxes and the movements.
void CariHesap::Getir()
{
    if (!mayDiscard()) {
        // The user keeps the edits, so the typed code gives way to the one those edits belong to.
        setKeyText(m_loadedCode);
        return;
    }
    const CurrentAccountFlow::LoadOutcome out = CurrentAccountFlow::load(keyText().trimmed());
    switch (out.result) {
    case CurrentAccountFlow::LoadOutcome::Result::Failed:
        // The card on screen stays, under its own code: a save then cannot
        // write it over the card that could not be read.
        sayFailure(out.message);
        setKeyText(m_loadedCode);
        return;
    case CurrentAccountFlow::LoadOutcome::Result::NotFound:
        // The typed code stays, so that filling the card and saving makes that account.
        Temizle();
        // The empty card now belongs to the typed code, so a later load that is refused or fails
        // comes back to it.
        m_loadedCode = keyText();
        markClean();
        return;
    case CurrentAccountFlow::LoadOutcome::Result::Found:
        break;
    }
    const AccountCard &card = out.card;
    // A counter and not a flag, because quiet sections nest: showMovements raises it and calls
    // setRows and renumber, which raise and lower it themselves. With a flag the inner call would
    // end the outer section too early.
    ++m_quiet;
    setKeyText(card.code);
    // The order of m_chain: the name, then the seven boxes as the constructor lists them.
    const QStringList values{card.name, card.vergiKimlikNo, card.vergiDaire, card.aciklama,
                             card.telefon, card.tcNo, card.adres, card.adres2};
    // value gives an empty text for an index past the end, so a box without a value is cleared
    // instead of read out of range.
    for (int i = 0; i < m_chain.size(); ++i)
        m_chain[i]->setText(values.value(i));
    --m_quiet;
    showMovements(out.movements);
    // Set after the failure branches have returned, so it keeps the old code until the new card is
    // on screen.
    m_loadedCode = card.code;
    markClean();
}

// Reads just the movements of the code in the key box and replaces the grid with them. Unlike
// Getir it asks no question and leaves the boxes, m_dirty and m_loadedCode as they are.
void CariHesap::HareketGuncelle()
{
    const CurrentAccountFlow::LoadOutcome out = CurrentAccountFlow::movements(keyText().trimmed());
    if (out.result == CurrentAccountFlow::LoadOutcome::Result::Failed) {
        sayFailure(out.message);
        return;
    }
    showMovements(out.movements);
}

// Replaces the whole grid, then numbers and sums it. An account with 20 movements gets 99 rows,
// one with 120 gets 130, so there are at least ten empty rows for new entries.
void CariHesap::showMovements(const QVector<AccountMovement> &rows)
{
    ++m_quiet;
    // This deletes the row number items too; setRows has to follow and create them again before
    // renumber can write into them.
    m_t3->clearContents();
    // Every stored movement is shown, however many, so a save never drops one.
    setRows(std::max<int>(LoadedRows, int(rows.size()) + 10));
    for (int i = 0; i < rows.size(); ++i) {
        const AccountMovement &m = rows.at(i);
        m_t3->setItem(i, Tarih, new QTableWidgetItem(TurkishText::formatDate(m.date)));
        m_t3->setItem(i, Tur, new QTableWidgetItem(m.type));
        m_t3->setItem(i, Aciklama, new QTableWidgetItem(m.description));
        m_t3->setItem(i, Borc, new QTableWidgetItem(AccountPrints::amountText(m.debit)));
        m_t3->setItem(i, Alacak, new QTableWidgetItem(AccountPrints::amountText(m.credit)));
    }
    // cellEdited does nothing while m_quiet is raised, so the numbers and totals are brought up to
    // date here, once for all rows.
    renumber();
    refreshTotals();
    m_t3->setCurrentCell(0, Tarih);
    --m_quiet;
}

// Runs quietly and leaves m_dirty as it was, which is why Getir, Sil and newRecord call markClean
// after emptying the card.
void CariHesap::Temizle2()
{
    ++m_quiet;
    for (QLineEdit *box : std::as_const(m_chain))
        box->clear();
    for (QLineEdit *box : {m_borcTop, m_alacakTop, m_borcBakiye, m_alacakBakiye})
        box->clear();
    m_t3->clearContents();
    setRows(OpenRows);
    --m_quiet;
}

void CariHesap::Temizle()
{
    // The key box keeps its text; only the card, the totals and the movements are emptied.
    Temizle2();
}

// Hands over the empty rows as well, so an index in the result is also the row's index in the
// grid.
QVector<CurrentAccountFlow::GridRow> CariHesap::gridRows() const
{
    QVector<CurrentAccountFlow::GridRow> rows;
    for (int r = 0; r < m_t3->rowCount(); ++r)
        rows << rowCells(m_t3, r);
    return rows;
}

// Plans first and writes later: when the plan has nothing to do, or its steps are not passed, the
// method ends with the screen and m_dirty untouched. A failed save leaves m_dirty as it was too,
// so the edits are still asked about on closing.
void CariHesap::Kaydet()
{
    AccountCard card;
    card.code = keyText();
    QStringList v;
    for (QLineEdit *box : std::as_const(m_chain))
        v << box->text().trimmed();
    card.name = v[0];
    card.vergiKimlikNo = v[1];
    card.vergiDaire = v[2];
    card.aciklama = v[3];
    card.telefon = v[4];
    card.tcNo = v[5];
    card.adres = v[6];
    card.adres2 = v[7];
    const CurrentAccountFlow::SavePlan plan = CurrentAccountFlow::planSave(card, gridRows());
    if (plan.nothing || !FormParts::FlowRunner(this).steps(plan.steps))
        return;
    // Put up before the save starts; showResult follows it on success, and sayFailure cancels it
    // on failure.
    m_status->showWaiting(CurrentAccountFlow::WaitStatus);
    // The lambda refers to the local plan. busy hands back the outcome of save, so the lambda has
    // run before plan goes out of scope.
    const CurrentAccountFlow::SaveOutcome out =
        FormParts::FlowRunner(this).busy([&] { return CurrentAccountFlow::save(plan); });
    if (!out.saved) {
        sayFailure(out.message);
        return;
    }
    // The code comes from the plan, so the key box, m_loadedCode and the card just saved agree.
    setKeyText(plan.card.code);
    m_loadedCode = plan.card.code;
    markClean();
    m_status->showResult(CurrentAccountFlow::SavedStatus);
    QApplication::beep();
}

void CariHesap::Sil()
{
    const CurrentAccountFlow::DeletePlan plan = CurrentAccountFlow::planDelete(keyText());
    if (plan.nothing || !FormParts::FlowRunner(this).steps(plan.steps))
        return;
    // Reached after the steps of the plan are passed. If the removal fails, the card and its code
    // stay on screen.
    const CurrentAccountFlow::DeleteOutcome out = CurrentAccountFlow::remove(plan);
    if (!out.deleted) {
        sayFailure(out.message);
        return;
    }
    setKeyText(QString());
    Temizle();
    m_key->setFocus();
    // The window now belongs to no account, so a load that is refused or fails will put back an
    // empty key.
    m_loadedCode.clear();
    markClean();
}

// The waiting text is cancelled first, so it does not stay on screen beside the message. Calls
// made without a waiting text, as from Getir or Sil, take the same way.
void CariHesap::sayFailure(const FlowMessage &message)
{
    m_status->cancelWaiting();
    FormParts::FlowRunner(this).tell(message);
}

void CariHesap::newRecord()
{
    if (!mayDiscard())
        return;
    // Emptied before Sonk, so that when no code can be proposed the empty card does not stand
    // under the code of the previous account.
    setKeyText(QString());
    Temizle();
    Sonk();
    // Takes what Sonk left in the key box, which is the proposed code or nothing.
    m_loadedCode = keyText();
    markClean();
    m_key->setFocus();
}

// The constructor connects the boxes it creates itself; the name box comes from the base, and its
// edits are counted here.
void CariHesap::nameChanged()
{
    if (!m_quiet)
        m_dirty = true;
}

void CariHesap::markClean()
{
    m_dirty = false;
}

// Returns true when there is nothing to lose or the user agrees to lose it. Agreement clears
// m_dirty, so the same edits are not asked about twice.
bool CariHesap::mayDiscard()
{
    if (!m_dirty)
        return true;
    if (!FormParts::FlowRunner(this).steps({CurrentAccountFlow::discardQuestion()}))
        return false;
    m_dirty = false;
    return true;
}

void CariHesap::closeEvent(QCloseEvent *event)
{
    if (!mayDiscard()) {
        // Ignoring the event keeps the window open with its edits.
        event->ignore();
        return;
    }
    DefinitionWindow::closeEvent(event);
}

void CariHesap::openList()
{
    WindowRegistry::open(QStringLiteral("CariHesap_L"));
}

// ---------------------------------------------------------------- movements

void CariHesap::setRows(int rows)
{
    // setItem and setFlags both make the grid report a changed cell, hence the quiet section.
    // Lowering the count drops the rows past the end with their content, so callers clear the grid
    // first or keep the count above the last filled row.
    ++m_quiet;
    m_t3->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        QTableWidgetItem *no = m_t3->item(r, No);
        if (!no) {
            no = new QTableWidgetItem;
            m_t3->setItem(r, No, no);
        }
        // The flags leave out ItemIsEditable: a number can be selected but not typed over.
        no->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    --m_quiet;
}

// Raises the starting widths to what the content needs in the current font and style; the std::max
// calls keep a width that is larger already.
void CariHesap::fitMovementColumns()
{
    // The row number holds four digits; the date column holds its date editor.
    const QFontMetrics fm(m_t3->font());
    // The style's text margin on both sides and one pixel for the grid line: a frame margin of 2
    // gives 2 * (2 + 1) + 1 = 7.
    const int margin = 2 * (m_t3->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_t3) + 1) + 1;
    m_t3->setColumnWidth(No, std::max(m_t3->columnWidth(No), fm.horizontalAdvance(QStringLiteral("9999")) + margin));
    // A throwaway editor that is never shown; its size hint includes the calendar's drop-down
    // button, which the text width alone would miss.
    QDateEdit probe;
    probe.setFont(m_t3->font());
    probe.setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    probe.setCalendarPopup(true);
    m_t3->setColumnWidth(Tarih, std::max(m_t3->columnWidth(Tarih), probe.sizeHint().width()));
    for (int c : {Borc, Alacak})
        m_t3->setColumnWidth(c, std::max(m_t3->columnWidth(c),
                                         fm.horizontalAdvance(QStringLiteral("999999999,99")) + margin));
    // The picker lies over the cell, so a row lower than the editor would cut it.
    m_t3->verticalHeader()->setDefaultSectionSize(
        std::max(m_t3->verticalHeader()->defaultSectionSize(), probe.sizeHint().height()));
    // The description, stretched over what the others leave, holds a
    // supplier's name as long as the card's name box takes, in capitals.
    const QString capitals = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    // The average width of a capital times the longest name. Multiplying first keeps the integer
    // division from losing the fraction early: 29 letters measuring 300 pixels and a limit of 50
    // give 15000 / 29 = 517, while 300 / 29 * 50 would give 500.
    const int description = fm.horizontalAdvance(capitals) * FieldWidths::CariHesap_Kart::CariHesapAd / int(capitals.size());
    int others = 0;
    for (int c : {No, Tarih, Tur, Borc, Alacak})
        others += m_t3->columnWidth(c);
    // The other columns, the description, the frame on both sides and the vertical scroll bar, so
    // the stretched column keeps its room when the bar appears.
    m_t3->setMinimumWidth(others + description + 2 * m_t3->frameWidth()
                          + m_t3->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_t3));
}

// Numbers the filled rows without gaps: with rows 0 and 2 filled and row 1 empty, the first column
// shows 1, a blank and 2.
void CariHesap::renumber()
{
    ++m_quiet;
    int n = 0;
    for (int r = 0; r < m_t3->rowCount(); ++r) {
        QTableWidgetItem *no = m_t3->item(r, No);
        if (no)
            no->setText(rowFilled(m_t3, r) ? QString::number(++n) : QString());
    }
    --m_quiet;
}

// Sums the text in the grid, not the stored movements, so edits not yet saved are included. A
// balance that has no value leaves its box empty instead of showing zero.
void CariHesap::refreshTotals()
{
    const AccountBalance b = CurrentAccountFlow::totals(gridRows());
    m_borcTop->setText(AccountPrints::amountText(b.debit));
    m_alacakTop->setText(AccountPrints::amountText(b.credit));
    m_borcBakiye->setText(b.debitBalance ? AccountPrints::amountText(*b.debitBalance) : QString());
    m_alacakBakiye->setText(b.creditBalance ? AccountPrints::amountText(*b.creditBalance) : QString());
}

// A window deleted while a movement cell is in edit hides only in the base
// class's destructor, which commits the open editor into the grid: by then
// this part of the window is gone, so the grid's signals no longer reach it.
CariHesap::~CariHesap()
{
    m_t3->disconnect(this);
}

// Runs for typed cells and also for those that copyCellDown and t3Key write, so these need not
// mark the card or refresh the totals. An edit in the last of 49 rows, index 48, makes the grid 59
// rows long.
void CariHesap::cellEdited(int row, int col)
{
    // renumber writes into the number column from here; this test keeps those writes from starting
    // the handler again.
    if (m_quiet || col == No)
        return;
    m_dirty = true;
    // The grid grows as the user reaches its end.
    if (row >= m_t3->rowCount() - 1)
        setRows(m_t3->rowCount() + 10);
    renumber();
    refreshTotals();
}

void CariHesap::placeDateEditor()
{
    // Asks the grid for its current cell instead of taking the one from the signal, and does
    // nothing when that cell is not a date.
    const QModelIndex at = m_t3->currentIndex();
    if (at.isValid() && at.column() == Tarih)
        m_t3->edit(at);  // nothing when the cell's editor is open already
}

// Enter goes through number, date, type and description, then to the number cell of the next row.
// From Borc it goes to Alacak and stays there, and std::min keeps it inside the last row.
void CariHesap::moveAfterEnter()
{
    const int row = m_t3->currentRow();
    const int col = m_t3->currentColumn();
    if (col == Aciklama)
        m_t3->setCurrentCell(std::min(row + 1, m_t3->rowCount() - 1), No);
    else if (col < Alacak)
        m_t3->setCurrentCell(row, col + 1);
}

// Copies the current cell into the one below and follows it, so pressing Insert repeatedly fills a
// column downwards.
void CariHesap::copyCellDown()
{
    const int row = m_t3->currentRow();
    const int col = m_t3->currentColumn();
    const QString text = cell(m_t3, row, col);
    if (col == No || text.isEmpty() || row >= m_t3->rowCount() - 1)
        return;
    // The grid owns the new item and deletes the one it replaces, whatever that held.
    m_t3->setItem(row + 1, col, new QTableWidgetItem(text));
    m_t3->setCurrentCell(row + 1, col);
}

void CariHesap::removeRow()
{
    // Moving the focus closes an open cell editor and stores its text while its row still exists.
    m_t3->setFocus();
    const int row = m_t3->currentRow();
    if (row < 0)
        return;
    m_t3->removeRow(row);
    // Removing a row reports no changed cell, so cellEdited does not run and its work is done
    // here.
    m_dirty = true;
    // Ends as the index of the last filled row plus one, or 0 without any. One empty row is kept
    // after it: a last filled index of 60 gives 62 rows, and a short list goes back to 49.
    int filled = 0;
    for (int r = 0; r < m_t3->rowCount(); ++r)
        if (rowFilled(m_t3, r))
            filled = r + 1;
    setRows(std::max(OpenRows, filled + 1));
    renumber();
    refreshTotals();
}

// Empties the grid on screen without a question; the stored movements are not touched here.
// setRows creates blank number items, so no renumbering is needed.
void CariHesap::clearRows()
{
    ++m_quiet;
    m_t3->clearContents();
    setRows(OpenRows);
    --m_quiet;
    m_dirty = true;
    refreshTotals();
}

// Handles keys pressed on the grid itself, with no cell editor open. True means the key is used
// up, false leaves it to others.
bool CariHesap::t3Key(const KeyMap::Press &press)
{
    const int col = m_t3->currentColumn();
    const int row = m_t3->currentRow();
    if (row < 0)
        return false;
    switch (press.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveAfterEnter();
        return true;
    case Qt::Key_Insert:
        copyCellDown();
        return true;
    default:
        break;
    }
    if (col == Tarih && !press.text.isEmpty() && press.text.at(0).isPrint()) {
        // Space empties a date; any other key writes today's date.
        const bool hasDate = !cell(m_t3, row, Tarih).trimmed().isEmpty();
        // In an empty cell Space writes today's date as well, as there is nothing to empty.
        const QString text = press.key == Qt::Key_Space && hasDate
                                 ? QString()
                                 : TurkishText::formatDate(QDate::currentDate());
        m_t3->setItem(row, Tarih, new QTableWidgetItem(text));
        return true;
    }
    return false;
}

// Moves along m_chain, where box must be one of the entries. The step to i + 1 cannot pass the
// end, because m_adres2, the last entry, is caught before it.
bool CariHesap::cardBoxKey(QLineEdit *box, const KeyMap::Press &press)
{
    const int i = int(m_chain.indexOf(box));
    switch (press.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        if (box == m_adres2) {
            Kaydet();
            // The key box gets the focus whether or not the card was saved.
            m_key->setFocus();
        } else {
            m_chain.at(i + 1)->setFocus();
        }
        return true;
    case Qt::Key_Up:
        if (i == 0)
            m_key->setFocus();
        else
            m_chain.at(i - 1)->setFocus();
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- keys

bool CariHesap::windowKey(const KeyMap::Press &press)
{
    // F8 and F9 work on the movements and have no button in this window; F8 removes the current
    // row, F9 empties the grid.
    switch (press.key) {
    case Qt::Key_F1:
        Kaydet();
        return true;
    case Qt::Key_F2:
        printStatement();
        return true;
    case Qt::Key_F3:
        openList();
        return true;
    case Qt::Key_F8:
        removeRow();
        return true;
    case Qt::Key_F9:
        clearRows();
        return true;
    default:
        return DefinitionWindow::windowKey(press);
    }
}

bool CariHesap::keyBoxKey(const KeyMap::Press &press)
{
    switch (press.key) {
    case Qt::Key_F10:
        openList();
        return true;
    case Qt::Key_Up:
        // Up in the key box leaves the window by way of closeEvent, so unsaved edits are still
        // asked about.
        close();
        return true;
    default:
        return DefinitionWindow::keyBoxKey(press);
    }
}

bool CariHesap::nameBoxKey(const KeyMap::Press &press)
{
    // m_name heads the chain, so Up goes to the key box and Enter or Down to VergiKimlikNo.
    return cardBoxKey(m_name, press);
}

bool CariHesap::controlKey(const KeyMap::Press &press)
{
    auto *box = qobject_cast<QLineEdit *>(press.control);
    // The name box is left out because nameBoxKey serves it.
    if (box && box != m_name && m_chain.contains(box))
        return cardBoxKey(box, press);
    if (press.control == m_t3)
        return t3Key(press);
    // An editor of the grid: Enter stores the cell and moves on as Enter on the grid does.
    if (press.control->parentWidget() == m_t3->viewport() && press.isEnter()) {
        m_t3->setFocus();  // commits the editor
        // The current cell is still the one just edited, so the move starts from there.
        moveAfterEnter();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- prints

void CariHesap::drawStatement(PageLayer &page) const
{
    TablePrintGrid grid = AccountPrints::movementGrid();
    // Stays -1 when no row is filled, and the loop below then adds row 0 alone. With 4 as the last
    // filled index it adds rows 0 to 5, including empty ones in between.
    int last = -1;
    for (int r = 0; r < m_t3->rowCount(); ++r)
        if (rowFilled(m_t3, r))
            last = r;
    // The filled rows and the one after them, which ends the list.
    for (int r = 0; r <= last + 1 && r < m_t3->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < Columns; ++c)
            cells << cell(m_t3, r, c);
        grid.addRow(cells);
    }
    // Name, rows and totals all come from the screen, so the page shows edits that are not saved
    // yet.
    AccountPrints::drawStatement(page, RunState::instance().title(), m_name->text(), grid,
                                 CurrentAccountFlow::totals(gridRows()));
}

void CariHesap::drawCardList(PageLayer &page) const
{
    const ViewPrintGrid grid(m_grid);
    AccountPrints::drawCardList(page, RunState::instance().title(), grid);
}

void CariHesap::printStatement()
{
    Dialogs::ModalScope modal;
    // Qt stacks override cursors, so this call needs the restore at the end; a return added in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PrintService::Options o;
    o.title = QStringLiteral("Cari Hesap Rapor");
    PrintService::printDirect(this, [this](PageLayer &p) { drawStatement(p); }, o);
    QApplication::restoreOverrideCursor();
}

void CariHesap::printCardList()
{
    Dialogs::ModalScope modal;
    PrintService::Options o;
    o.title = QStringLiteral("Cari Hesap Listesi");
    // Draws from the list on screen, so the filters and the order chosen there decide what is
    // printed.
    PrintService::printDirect(this, [this](PageLayer &p) { drawCardList(p); }, o);
}
