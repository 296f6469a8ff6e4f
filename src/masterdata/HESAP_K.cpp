/*
 * Runs the chart of accounts window: it arranges the controls inherited from DefinitionWindow,
 * adds a few of its own, and loads, saves and deletes accounts through CodeNameTables::accounts().
 * The code box drives the card: Enter loads the account through Getir, and the stepping keys
 * change the code. The grid's statement is also the one printed, so a printout follows the filters
 * and the order in force. The constructor has to finish the controls before it calls start().
 */
#include "masterdata/HESAP_K.h"

#include "common/Amounts.h"
#include "data/Database.h"
#include "masterdata/AccountStore.h"
#include "masterdata/ColumnListPrint.h"
#include "ui/TextRoom.h"
#include "data/CodeNameFlow.h"
#include "masterdata/CodeNameTables.h"
#include "ui/DefinitionLook.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>

using namespace DefinitionLook;

namespace {

DefinitionWindow::Names names()
{
    DefinitionWindow::Names n;
    n.window = QStringLiteral("HESAP_K");
    n.caption = QStringLiteral("Tek Düzen Hesap Planı   ");
    n.keyBox = QStringLiteral("HesapKod");
    n.nameBox = QStringLiteral("HesapAd");
    n.nameMaxLength = AccountStore::NameWidth;
    n.codeFilter = QStringLiteral("HesapKod1");
    n.nameFilter = QStringLiteral("HesapAd1");
    n.orderByCode = QStringLiteral("Hesap Kod");
    n.orderByName = QStringLiteral("Hesap Adı");
    n.listFrame = QStringLiteral(" Tek Düzen Hesap Plan Listesi");
    return n;
}

// The button takes no focus, so a click leaves the caret in the box being edited.
QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QString &tip)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// True when the whole text, blanks around it aside, is one number.
bool readsAsNumber(const QString &text, double *value)
{
    // Empty text fails, and so does a code with inner blanks such as "100 01"; the value is then
    // 0.
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

HESAP_K::HESAP_K(QWidget *parent) : DefinitionWindow(names(), parent)
{
    resize(px(16665), px(10830));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Centred on the screen; on a screen smaller than the window its corner stays on it.
        const QRect free = screen->availableGeometry();
        QRect centred(QPoint(), size());
        centred.moveCenter(free.center());
        // For a window 1200 wide on a screen 1000 wide, centring gives a left edge of about -100;
        // the larger of that and the screen's own edge is used, so the top left corner stays
        // visible.
        move(std::max(centred.left(), free.left()), std::max(centred.top(), free.top()));
    }
    const QString cardTip = QStringLiteral("Hesap No Yazıp Enter ile Hesap Bilgileri getirilebilir.");

    // ---- the card: heading, code with its stepper and the "Getir" button, name ----
    m_entryPanel->setToolTip(cardTip);
    m_heading->setText(QStringLiteral("Hesap Planı Giriş - Düzeltme"));
    m_keyLabel->setText(QStringLiteral("Hesap Kod"));
    m_key->setToolTip(cardTip);
    m_key->setStyleSheet(QStringLiteral("color: red; background: rgb(255,224,192);"));
    // The sample has the full seven-group shape that the notice further down asks for.
    TextRoom::holdText(m_key, QStringLiteral("000 00 00 00 00 00 00"));
    auto *getir = button(m_entryPanel, QStringLiteral("Command1"), QStringLiteral("Getir"),
                         QStringLiteral("Hesap No Yazıp Bu Düğmeye Tıkla(veya Enter). Hesap Bilgileri gelir."));
    getir->setMinimumHeight(px(735));
    connect(getir, &QPushButton::clicked, this, [this] { Getir(); });
    m_nameLabel->setText(QStringLiteral("Hesap Adı"));
    m_name->setToolTip(cardTip);
    TextRoom::holdAverageChars(m_name, AccountStore::NameWidth);
    auto *card = new QGridLayout(m_entryPanel);
    card->addWidget(m_heading, 0, 0, 1, 2);
    card->addWidget(m_keyLabel, 1, 0);
    card->addLayout(keyWithStepper(), 2, 0, Qt::AlignLeft);
    card->addWidget(getir, 1, 1, 2, 1, Qt::AlignRight);
    card->addWidget(m_nameLabel, 3, 0);
    card->addWidget(m_name, 4, 0, 1, 2);

    // ---- search and order ----
    m_filterFrame->setTitle(QStringLiteral("Hesap Planı Arama-Sıralama"));
    m_filterFrame->setToolTip(QStringLiteral("Belirtilen kritere göre Listelenir"));
    m_codeFilterLabel->setText(QStringLiteral("Hesap Kod"));
    m_codeFilter->setToolTip(QStringLiteral("Belirtilen HesapNo Listelenir"));
    m_nameFilterLabel->setText(QStringLiteral("Hesap Adı"));
    m_nameFilter->setToolTip(QStringLiteral("Belirtilen HesapAdı Listelenir"));
    m_orderFrame->setParent(m_filterFrame);
    auto *order = new QVBoxLayout(m_orderFrame);
    order->addWidget(m_op1);
    order->addWidget(m_op2);
    auto *filters = new QGridLayout(m_filterFrame);
    filters->addWidget(m_codeFilterLabel, 0, 0);
    filters->addWidget(m_codeFilter, 0, 1);
    filters->addWidget(m_nameFilterLabel, 1, 0);
    filters->addWidget(m_nameFilter, 1, 1);
    filters->addWidget(m_orderFrame, 2, 0, 1, 2);

    // ---- the buttons, two by three ----
    m_save->setText(QStringLiteral("F1  Kaydet"));
    m_save->setToolTip(QStringLiteral("Kayıt Eder"));
    // Save starts disabled; nameChanged switches it on once the code box holds more than blanks.
    m_save->setEnabled(false);
    m_delete->setText(QStringLiteral("F5_ Sil"));
    m_delete->setToolTip(QStringLiteral("Ekrandaki Hesabı Siler"));
    m_new->setText(QStringLiteral("F4_ Yeni Hesap"));
    m_new->setToolTip(QStringLiteral("Yeni Kartı Açar"));
    m_print->setText(QStringLiteral("F2  Yaz"));
    m_print->setToolTip(QStringLiteral("Nokta Vuruşlu Yazıcı için Fişi Kağıda Yazdırma."));
    auto *liste = button(m_buttonPanel, QStringLiteral("c3"), QStringLiteral("F3 Liste"),
                         QStringLiteral("Tüm Hesap Listesini Gösterir."));
    connect(liste, &QPushButton::clicked, this, [this] { listAll(); });
    m_close->setText(QStringLiteral("Esc_ Çık"));
    m_close->setToolTip(QStringLiteral("Çıkış"));
    auto *buttons = new QGridLayout(m_buttonPanel);
    const QList<QPushButton *> order6{m_save, m_delete, m_new, m_print, liste, m_close};
    // Fills the grid row by row, two to a row: index 3, the print button, lands in row 1, column
    // 1. The order of the list is therefore the order on screen.
    for (int i = 0; i < order6.size(); ++i) {
        order6[i]->setFont(lookFont(7.5, true));
        order6[i]->setMinimumHeight(px(855));
        buttons->addWidget(order6[i], i / 2, i % 2);
    }

    auto *form = new QLabel(QStringLiteral("Hesap Kod  ;    XXX XX XX XX XX XX XX formunda olmalı. "), this);
    form->setWordWrap(true);
    auto *hint = new QLabel(QStringLiteral("Hesap Kod Yazıp, Enter ile Hesap Bilgileri getirilebilir."), this);
    hint->setWordWrap(true);

    auto *printer = new QGroupBox(QStringLiteral("Yazıcı"), this);
    auto *sizeFrame = new QGroupBox(QStringLiteral("Yazı Boyutu"), printer);
    // The box accepts any two characters; the range in the tip is applied in drawList, where 20
    // prints as 12 and 5 as 7.
    m_fontSize = new QLineEdit(QStringLiteral("9"), sizeFrame);
    m_fontSize->setObjectName(QStringLiteral("YaziBoy"));
    m_fontSize->setToolTip(QStringLiteral("7 ile 12 Arası Rakam olmalı."));
    m_fontSize->setMaxLength(2);
    TextRoom::holdChars(m_fontSize, 2);
    (new QVBoxLayout(sizeFrame))->addWidget(m_fontSize, 0, Qt::AlignLeft);
    auto *paper = new QGroupBox(QStringLiteral("Kağıt"), printer);
    m_portrait = new QRadioButton(QStringLiteral("Dikey"), paper);
    m_portrait->setObjectName(QStringLiteral("OpDik"));
    m_portrait->setToolTip(QStringLiteral("Geniş Kağıda Dikey Alınabilir."));
    // The two radio buttons share a parent and so exclude each other, which lets orientation() ask
    // only the landscape one.
    m_portrait->setChecked(true);
    m_landscape = new QRadioButton(QStringLiteral("Yatay"), paper);
    m_landscape->setObjectName(QStringLiteral("OpYat"));
    m_landscape->setToolTip(QStringLiteral("A4 Kağıdına Yatay Alınabilir."));
    auto *paperLayout = new QVBoxLayout(paper);
    paperLayout->addWidget(m_portrait);
    paperLayout->addWidget(m_landscape);
    auto *printerLayout = new QVBoxLayout(printer);
    printerLayout->addWidget(sizeFrame);
    printerLayout->addWidget(paper);

    m_grid->setToolTip(
        QStringLiteral("Çift tıklayarak Hesap seçebilirsiniz. Tüm Liste için HesapNo Boş olmalı."));
    (new QVBoxLayout(m_listFrame))->addWidget(m_grid);

    auto *notes = new QVBoxLayout;
    notes->addWidget(form);
    notes->addWidget(hint);
    notes->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_buttonPanel, 0, Qt::AlignTop);
    middle->addWidget(m_filterFrame, 1, Qt::AlignTop);
    auto *bottom = new QHBoxLayout;
    bottom->addLayout(notes, 1);
    bottom->addWidget(printer, 0, Qt::AlignTop);
    auto *left = new QVBoxLayout;
    left->addWidget(m_entryPanel);
    left->addLayout(middle);
    left->addLayout(bottom);
    left->addStretch(1);
    auto *root = new QHBoxLayout(this);
    root->addLayout(left);
    root->addWidget(m_listFrame, 1);

    // The status panel belongs to none of the layouts, so it needs a position of its own.
    place(m_status, 4440, 2280, 4935, 1095);
    m_status->hideOnMouseOver(this);
    m_status->hideOnMouseOver(m_entryPanel);

    // Handed over as a function, not as a finished value, so the paper direction can be read when
    // a print is asked for instead of being fixed at construction.
    auto options = [this] {
        PrintService::Options o;
        o.title = QStringLiteral("Hesap Planı");
        o.orientation = orientation();
        return o;
    };
    attachPrintMenu(m_print, this, [this] { return PageLayer::DrawFn([this](PageLayer &p) { drawList(p); }); },
                    options);

    // Virtual calls made in the base constructor would not reach this class's overrides, so the
    // start is made here, once the controls those overrides use exist.
    start();
    // The single blank is the starting state that stepCode recognises and turns into "0".
    setKeyText(QStringLiteral(" "));
}

ListQuery HESAP_K::listQuery() const
{
    return AccountStore::listQuery(codeFilterText(), nameFilterText(),
                                   orderByName() ? AccountStore::Order::ByName : AccountStore::Order::ByCode);
}

// These follow the list's columns 0 and 1, which gridDoubleClicked and drawList read by position
// as code and name.
QStringList HESAP_K::listHeaders() const
{
    return {QStringLiteral("HesapKod"), QStringLiteral("Hesap Adı")};
}

QList<int> HESAP_K::listWidths() const
{
    return {1600, 8000};
}

void HESAP_K::Temizle()
{
    Temizle2();
}

// A found account fills in its name and refreshes the list. An unknown code empties the name and
// moves to the name box, ready for a new account. With any other outcome the name is left as it
// is.
void HESAP_K::Getir()
{
    if (keyText().isEmpty())
        return;
    using Result = CodeNameFlow::LoadOutcome::Result;
    const CodeNameFlow::LoadOutcome out = loadRecord(CodeNameTables::accounts());
    if (out.result == Result::Found) {
        setNameText(out.found.name);
        HesapListele();
    } else if (out.result == Result::NotFound) {
        setNameText(QString());
        m_name->setFocus();
    }
}

// The store call is passed as a function for saveRecord to run, and the success message appears
// only when saveRecord returns true.
void HESAP_K::Kaydet()
{
    if (saveRecord(QStringLiteral("Hesap Kod boş. Kaydetmek için önce Hesap Kodunu yazınız."),
                   QStringLiteral("    Lütfen Bekleyin ..   "),
                   [this] { return CodeNameTables::accounts().save(keyText(), nameText()); }))
        runner().status(QStringLiteral("    Kayıt Başarılı  ..  "));
}

void HESAP_K::Sil()
{
    deleteRecord(CodeNameTables::accounts(), QStringLiteral(" Bu Hesap No yu Silmek istiyor musunuz ?"),
                 QStringLiteral("Hesap silinemedi."));
}

// Shared by the F3 key and the "c3" button. The card is emptied before the list is filled again,
// so no earlier account stays beside the full list.
void HESAP_K::listAll()
{
    setKeyText(QString());
    Temizle();
    m_key->setFocus();
    HesapListele();
}

// Adds F2 and F3 to the base window's keys. Every other key must be passed on, or the base
// window's own shortcuts would stop working here.
bool HESAP_K::windowKey(const KeyMap::Press &press)
{
    switch (press.key) {
    case Qt::Key_F2: {
        PrintService::Options o;
        o.title = QStringLiteral("Hesap Planı");
        o.orientation = orientation();
        // Reads the paper direction at this moment, as the print menu's options do, and draws with
        // the same drawList.
        PrintService::printDirect(this, [this](PageLayer &p) { drawList(p); }, o);
        return true;
    }
    case Qt::Key_F3: listAll(); return true;
    default: return DefinitionWindow::windowKey(press);
    }
}

// The starting blank is replaced by "0" first, so that stepping begins from a number. When stepKey
// declines, the focus stays where it is and false is returned.
bool HESAP_K::stepCode(int delta)
{
    if (keyText() == QStringLiteral(" "))
        setKeyText(QStringLiteral("0"));
    if (!stepKey(delta))
        return false;
    m_key->setFocus();
    return true;
}

// Returning true marks the key as used up. Up does so without any action, and Page Down and Page
// Up do so even when stepCode declines.
bool HESAP_K::keyBoxKey(const KeyMap::Press &press)
{
    switch (press.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Getir(); return true;
    case Qt::Key_Down:
        Getir();
        // Getir moves to the name box only for an unknown code, so Down sets the focus itself to
        // get there for a found one as well.
        m_name->setFocus();
        return true;
    case Qt::Key_Up: return true;
    case Qt::Key_Home:
        setKeyText(QStringLiteral("1"));
        Getir();
        return true;
    case Qt::Key_PageDown: stepCode(+1); return true;
    case Qt::Key_PageUp: stepCode(-1); return true;
    default: return false;
    }
}

// Enter and Down are used up without an effect; Up is the way back to the code box.
bool HESAP_K::nameBoxKey(const KeyMap::Press &press)
{
    switch (press.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: return true;
    case Qt::Key_Up: m_key->setFocus(); return true;
    default: return false;
    }
}

// Goes to the account one number lower and loads it: "120" becomes "119". An empty box is set to
// "0" and, like any value up to 1, goes no further.
void HESAP_K::stepDown()
{
    if (keyText().isEmpty())
        setKeyText(QStringLiteral("0"));
    if (Amounts::val(keyText()) <= 1)
        return;
    double value = 0;
    // A grouped code such as "100 05" is not one number, so it is left unchanged and Getir simply
    // loads it again.
    if (readsAsNumber(keyText(), &value))
        setKeyText(QString::number(qint64(value) - 1));
    Getir();
}

// Fills the card from the grid's own texts, without reading the table again. A double click with
// no current row does nothing.
void HESAP_K::gridDoubleClicked()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const QString code = text(current.row(), 0);
    double value = 0;
    // Only a code that reads as exactly zero is ignored; codes with inner blanks do not read as a
    // number and are taken.
    if (readsAsNumber(code, &value) && value == 0)
        return;
    // The code goes in before the name, because nameChanged judges by the code box whether Save is
    // available.
    setKeyText(code);
    setNameText(text(current.row(), 1));
}

// Save depends on the code alone, not on the name. The starting blank is trimmed away and so
// counts as no code.
void HESAP_K::nameChanged()
{
    m_save->setEnabled(!keyText().trimmed().isEmpty());
}

QPageLayout::Orientation HESAP_K::orientation() const
{
    return m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void HESAP_K::drawList(PageLayer &page)
{
    // The font size box asks for 7 to 12; anything else prints at the nearest of them.
    const double size = std::clamp(Amounts::val(m_fontSize->text()), 7.0, 12.0);
    // The headings form the first row. printPlain treats it like any other, so it appears on the
    // first page only.
    QVector<QStringList> rows{listHeaders()};
    // The list is read afresh for each drawing, with the filters and order of that moment. On a
    // failure the message is shown and nothing is drawn.
    const auto read = readRows(listQuery(), {0, 1});
    if (!read) {
        failed(QStringLiteral("Liste getirilemiyor."), read.error);
        return;
    }
    rows += *read;
    // The code starts at print column 2 and is cut to 19 characters; the name starts at column 23
    // and is printed whole.
    ColumnListPrint::printPlain(page, rows, {{2, 19}, {23, 0}}, QStringLiteral("Liberation Sans"), size);
}
