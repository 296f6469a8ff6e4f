/*
 * Fits the general definition window to units: the base class supplies the widgets and the record
 * flows, and this class gives them captions, layout, messages and the units table. The constructor
 * dresses and places the base's widgets and ends with start(). After that the list is described by
 * listQuery, listHeaders and listWidths, which must agree on two columns, code then name. Getir,
 * Kaydet, Sil and Sonk each run a shared flow and then deal with its outcome in the key and name
 * boxes, which are the state they share.
 */
#include "masterdata/Unite_TANI.h"


#include "common/GridPrint.h"
#include "common/RunState.h"
#include "ui/TextRoom.h"
#include "common/TurkishText.h"
#include "ui/ViewPrintGrid.h"
#include "data/CodeNameFlow.h"
#include "masterdata/CodeNameTables.h"
#include "ui/DefinitionLook.h"
#include "masterdata/UnitStore.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace DefinitionLook;

namespace {

// A free function because its result is an argument of the base constructor, which runs before
// this object has members to use. The two length limits come from UnitStore, whose constants are
// the column widths of the table, so the boxes and the stored fields change together.
DefinitionWindow::Names names()
{
    DefinitionWindow::Names n;
    n.window = QStringLiteral("Unite_TANI");
    n.caption = QStringLiteral("Ünite-Birim Tanımlama");
    n.keyBox = QStringLiteral("UniteKod");
    n.keyMaxLength = UnitStore::CodeWidth;
    n.nameBox = QStringLiteral("UniteAd");
    n.nameMaxLength = UnitStore::NameWidth;
    n.codeFilter = QStringLiteral("UniteKod1");
    n.nameFilter = QStringLiteral("UniteAd1");
    n.orderByCode = QStringLiteral("Ünite Kod");
    n.orderByName = QStringLiteral("Ünite Adı");
    n.listFrame = QStringLiteral("Ünite-Birim Liste");
    return n;
}

} // namespace

Unite_TANI::Unite_TANI(QWidget *parent) : DefinitionWindow(names(), parent)
{
    move(px(1065), px(450));
    resize(px(13845), px(11010));
    QLinearGradient gradient(0, 0, 0, px(2175));
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Peach);
    QPalette panel = m_entryPanel->palette();
    panel.setBrush(QPalette::Window, gradient);
    m_entryPanel->setPalette(panel);
    setBackground(m_heading, Peach);
    m_heading->setText(QStringLiteral("Ünite-Birim Giriş-Düzeltme"));
    m_heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_keyLabel->setText(QStringLiteral("Ünite-Birim Kod"));
    m_key->setToolTip(QStringLiteral("No Yaz ve Enter."));
    m_bt->setToolTip(QStringLiteral("Sırayla Üniteleri Getirir."));
    m_nameLabel->setText(QStringLiteral("Ünite-Birim Adı"));

    // The card: the heading, then key and name inside the blue outline.
    auto *shape = new QFrame(m_entryPanel);
    // The style rule finds the frame by this name; without it the outline is not drawn. A plain
    // QFrame rule would also put a border round the labels inside, since QLabel is itself a
    // QFrame.
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 1px solid rgb(128,128,255); }"));
    auto *card = new QVBoxLayout(m_entryPanel);
    card->addWidget(m_heading, 0, Qt::AlignLeft);
    card->addWidget(shape);
    auto *fields = new QGridLayout(shape);
    fields->addWidget(m_keyLabel, 0, 0);
    fields->addLayout(keyWithStepper(), 0, 1, Qt::AlignLeft);
    fields->addWidget(m_nameLabel, 1, 0);
    fields->addWidget(m_name, 1, 1);
    TextRoom::holdChars(m_key, UnitStore::CodeWidth);
    TextRoom::holdAverageChars(m_name, UnitStore::NameWidth);

    m_save->setText(QStringLiteral("F1_Kayıt"));
    m_save->setToolTip(QStringLiteral("Ekrandakileri Kaydeder"));
    m_print->setText(QStringLiteral("F2  Yaz"));
    m_print->setToolTip(QStringLiteral("Ünite Listesini Kağıda Yazdırır."));
    m_new->setText(QStringLiteral("F4_Yeni Ünite"));
    m_new->setToolTip(QStringLiteral("Yeni Kart Açar"));
    m_delete->setText(QStringLiteral("F5_ Sil"));
    m_delete->setToolTip(QStringLiteral("Kartı Siler"));
    m_close->setText(QStringLiteral("Çıkış"));
    m_close->setToolTip(QStringLiteral("Çıkış"));
    QFont buttons(QStringLiteral("Liberation Sans"));
    buttons.setBold(true);
    buttons.setPointSizeF(9.75);
    for (QPushButton *b : {m_new, m_delete, m_close})
        b->setFont(buttons);
    // setFont takes a copy, so the three buttons above keep 9.75 points while the same font object
    // is reused at 9 for the print button.
    buttons.setPointSizeF(9);
    m_print->setFont(buttons);
    m_save->setFont(lookFont(8.25, true));
    auto *buttonGrid = new QGridLayout(m_buttonPanel);
    buttonGrid->addWidget(m_save, 0, 0, 1, 2);
    buttonGrid->addWidget(m_print, 1, 0);
    buttonGrid->addWidget(m_new, 2, 0);
    buttonGrid->addWidget(m_delete, 2, 1);
    buttonGrid->addWidget(m_close, 3, 0, 1, 2);
    for (QPushButton *b : {m_save, m_print, m_new, m_delete, m_close})
        b->setMinimumHeight(px(855));

    m_filterFrame->setTitle(QStringLiteral(" Süzgeç"));
    for (QGroupBox *f : {m_filterFrame, m_orderFrame, m_listFrame})
        f->setFont(lookFont(9.75, true));
    QPalette caption = m_filterFrame->palette();
    caption.setColor(QPalette::WindowText, QColor(192, 64, 0));
    m_filterFrame->setPalette(caption);
    // Children inherit the palette colours set on their parent, so inside the frame these labels
    // would take the colour of its title. Setting black on the labels themselves stops that.
    for (QLabel *l : {m_codeFilterLabel, m_nameFilterLabel}) {
        QPalette black = l->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(black);
        l->setFont(lookFont(9.75, true));
    }
    for (QLineEdit *box : {m_codeFilter, m_nameFilter}) {
        box->setFont(lookFont(9));
        box->setStyleSheet(QStringLiteral("background: rgb(241,239,235);"));
        // Three characters are fewer than a code may have, which still works because the text is a
        // lower bound the list starts from, not a whole code to match.
        box->setMaxLength(3);
        TextRoom::holdChars(box, 3);
    }
    for (QRadioButton *op : {m_op1, m_op2})
        op->setFont(lookFont(9.75));
    m_grid->setFont(lookFont(9));
    m_codeFilterLabel->setText(QStringLiteral("Ünite Kod"));
    m_nameFilterLabel->setText(QStringLiteral("Ünite Ad"));
    auto *filters = new QFormLayout(m_filterFrame);
    filters->addRow(m_codeFilterLabel, m_codeFilter);
    filters->addRow(m_nameFilterLabel, m_nameFilter);
    auto *order = new QVBoxLayout(m_orderFrame);
    order->addWidget(m_op1);
    order->addWidget(m_op2);

    // The inner layouts are made without a parent: addLayout hands them to the enclosing layout,
    // and the widgets become children of the window once the root layout is set on it.
    auto *choices = new QVBoxLayout;
    choices->addWidget(m_filterFrame);
    choices->addWidget(m_orderFrame);
    choices->addStretch(1);
    auto *lower = new QHBoxLayout;
    lower->addWidget(m_buttonPanel, 0, Qt::AlignTop);
    lower->addLayout(choices);
    auto *left = new QVBoxLayout;
    left->addWidget(m_entryPanel);
    left->addLayout(lower, 1);

    m_grid->setToolTip(QStringLiteral("Bilet Çağırmak için Çift Tıklanır veya Enter."));
    auto *list = new QVBoxLayout(m_listFrame);
    list->addWidget(m_grid);
    auto *root = new QHBoxLayout(this);
    root->addLayout(left);
    root->addWidget(m_listFrame, 1);
    // The status widget gets coordinates rather than a layout cell, so the layouts reserve no room
    // for it.
    place(m_status, 3480, 2280, 4815, 1095);

    // The first lambda draws nothing; it returns the function that does. The grid is therefore
    // read when that function is called with a page layer, not when the menu is attached.
    attachPrintMenu(m_print, this, [this] { return PageLayer::DrawFn([this](PageLayer &p) { drawList(p); }); },
                    [] {
                        PrintService::Options o;
                        o.title = QStringLiteral("Ünite Listesi");
                        return o;
                    });
    // Last, when the widgets are dressed and placed. It is called here and not in the base
    // constructor because virtual calls reach the overrides of this class only from its own
    // constructor on.
    start();
}

// Reads the filter boxes and the order choice afresh at each call, so the query follows what is on
// screen at that moment.
ListQuery Unite_TANI::listQuery() const
{
    return UnitStore::listQuery(codeFilterText(), nameFilterText(),
                                orderByName() ? UnitStore::Order::ByName : UnitStore::Order::ByCode);
}

// The answer depends on the rows the model holds at the time of the call, so it has to be asked
// again after the list changes. Both answers have two entries, one for each column of the query.
QStringList Unite_TANI::listHeaders() const
{
    // A list without units shows blank cells, its header included.
    if (m_model->rowCount() == 0)
        return {QString(), QString()};
    return {QStringLiteral("Ünite Kod"), QStringLiteral("Ünite Adı")};
}

QList<int> Unite_TANI::listWidths() const
{
    return {1000, 3790};
}

// Puts the proposed next code into the key box. A failed read and a number too wide for the key
// are separate cases with their own messages.
void Unite_TANI::Sonk()
{
    const CodeNameFlow::CodeProposal next = CodeNameFlow::nextCode(
        CodeNameTables::units(),
        QStringLiteral("Sıradaki ünite kodu %1 haneye sığmıyor; yeni kod önerilemedi. Kodu kendiniz yazınız.")
            .arg(UnitStore::CodeWidth),
        QStringLiteral("Sıradaki ünite kodu bulunamadı."));
    // Without a read there is no proposal, so the key box keeps what it had.
    if (!next.read) {
        runner().end(QString(), next.message);
        return;
    }
    // A message can also come with a successful read; it is shown and the key box is still set
    // from the proposal.
    if (!next.message.isEmpty())
        runner().tell(next.message);
    setKeyText(next.code);
}

// Loads the unit whose code is in the key box. An outcome other than found or not found changes
// nothing here, so the typed text stays.
void Unite_TANI::Getir()
{
    using Result = CodeNameFlow::LoadOutcome::Result;
    const CodeNameFlow::LoadOutcome out = loadRecord(CodeNameTables::units());
    if (out.result == Result::Found) {
        setNameText(out.found.name);
        // The code as stored replaces the code as typed, so a later save or delete works with the
        // stored form.
        setKeyText(out.found.code);
        m_name->setFocus();
        Guncelle();
    } else if (out.result == Result::NotFound) {
        // An unknown code sends the focus back to the key box for another try.
        Temizle2();
        m_key->setFocus();
    }
}

// The save itself is passed as a function that reads the boxes only when saveRecord calls it. A
// false return ends the method, so the success text and the beep follow only a completed save.
void Unite_TANI::Kaydet()
{
    if (!saveRecord(QStringLiteral("Ünite Kodu boş. Kaydetmek için önce Ünite Kodunu yazınız."),
                    QStringLiteral("  Lütfen Bekleyiniz ... "),
                    [this] { return CodeNameTables::units().save(keyText(), nameText()); }))
        return;
    // Codes are stored trimmed; the box is brought to the same form.
    setKeyText(keyText().trimmed());
    runner().status(QStringLiteral("    Kayıt Başarılı  ... "));
    QApplication::beep();
}

void Unite_TANI::Sil()
{
    deleteRecord(CodeNameTables::units(), QStringLiteral("   Bu Üniteyi silmek istiyor musunuz ?    "),
                 QStringLiteral("Ünite silinemedi."));
    // Runs whatever came of the deletion, as its outcome is not looked at here.
    Guncelle();
}

void Unite_TANI::drawList(PageLayer &page)
{
    const QString title = RunState::instance().title() + QStringLiteral(" - ")
                          + QStringLiteral("Bilet Listesi       Tarih :")
                          + TurkishText::formatDate(QDate::currentDate());
    // Printing takes the grid on screen and runs no query of its own, so the paper follows the
    // filter and order in force.
    const ViewPrintGrid grid(m_grid);
    GridPrint::gridYazdir(page, title, grid);
}
