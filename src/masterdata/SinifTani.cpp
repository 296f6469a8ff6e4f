/*
 * Defines material classes by their third-detail account code. The three pickers narrow the code
 * from main account to second detail, and the last pick puts the code proposed by ClassFlow in the
 * form. Loading, saving and deleting go through ClassFlow, which returns a plan or an outcome,
 * while a FlowRunner carries the steps and messages to the user. m_rowOnScreen remembers which row
 * the form was loaded from or saved to and goes into the next save plan. The filter boxes and
 * order buttons feed both the grid and the printout.
 */
#include "masterdata/SinifTani.h"
#include "ui/WindowEvents.h"

#include "common/Amounts.h"
#include "ui/FormParts.h"
#include "masterdata/ClassFlow.h"
#include "data/CodeNameFlow.h"
#include "masterdata/AccountStore.h"
#include "masterdata/ClassCodeTarget.h"
#include "masterdata/ColumnListPrint.h"
#include "ui/TextRoom.h"
#include "ui/DefinitionLook.h"
#include "data/ListQuery.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QStyle>

using namespace DefinitionLook;

namespace {

// Columns of the list model: the rowid stays hidden.
enum ListColumn { RowId, Code, Name, Vat, OldCode };

QGroupBox *frame(QWidget *parent, const QString &name, const QString &title)
{
    auto *f = new QGroupBox(title, parent);
    f->setObjectName(name);
    return f;
}

QLabel *label(QWidget *parent, const QString &text, bool wrap = false)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(wrap);
    return l;
}

// A box with its caption before it, in a row of the grid; the box holds chars digits or letters.
QLineEdit *field(QGridLayout *grid, const QString &name, const QString &caption, int row, int col, int span = 1)
{
    // The layout must already be installed on a widget, because that widget becomes the parent of
    // the caption and the box.
    QWidget *parent = grid->parentWidget();
    grid->addWidget(label(parent, caption), row, col);
    // The box starts with one blank, not empty; the constructor clears it where an empty box is
    // needed, and saveFromChain trims the code before testing it.
    auto *e = new QLineEdit(QStringLiteral(" "), parent);
    e->setObjectName(name);
    // The caption takes column col and the box the span columns after it: the code field at column
    // 0 with span 2 fills columns 0 to 2, which leaves 3 to 5 of that row for the send button.
    grid->addWidget(e, row, col + 1, 1, span);
    return e;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // A click must not take the focus from the field being edited, since fieldKey acts on the
    // control that has it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(px(1000), px(975));
    return b;
}

QTableWidget *picker(QWidget *parent, const QString &name, int codeWidth, int nameWidth, int rows,
                     const QString &tip)
{
    auto *t = new QTableWidget(0, 2, parent);
    t->setObjectName(name);
    t->horizontalHeader()->setVisible(false);
    t->verticalHeader()->setVisible(false);
    // Rows follow the font but are at least 18 pixels high: a font height of 20 gives 24, one of
    // 12 gives 18.
    t->verticalHeader()->setDefaultSectionSize(std::max(18, t->fontMetrics().height() + 4));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // The code column holds a whole code; the name fills what the code leaves
    // of the picker, a long one cut with "…": the picker never scrolls
    // sideways, so a click on a name keeps the code in view.
    const int margin = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) + 1;
    // The sample is a second-detail code, the longest one a picker shows; the given width counts
    // only when it is larger than the text needs.
    t->setColumnWidth(0, std::max(px(codeWidth), t->fontMetrics().horizontalAdvance(QStringLiteral("000 00 00"))
                                                     + margin));
    t->setColumnWidth(1, px(nameWidth));
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wide enough for the code and a piece of the name, and high enough for the asked number of
    // rows: 6 rows of 18 pixels need 108 plus the frame on both sides.
    t->setMinimumSize(t->columnWidth(0) + px(1200),
                      rows * t->verticalHeader()->defaultSectionSize() + 2 * t->frameWidth());
    t->setToolTip(tip);
    return t;
}

PrintService::Options printOptions()
{
    PrintService::Options o;
    o.title = QStringLiteral("Malzeme Sınıf Listesi");
    return o;
}

} // namespace

SinifTani::SinifTani(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SinifTani"));
    setWindowTitle(QStringLiteral("Malzeme Sınıf Tanımlama"));
    resize(px(18960), px(11370));
    setBackground(this, Cream);

    // ---- the pickers ----
    auto *frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("Otomatik 3.Detay HesapKod Belirleme"));
    setBackground(frame1, Peach);
    auto *frame4 = frame(frame1, QStringLiteral("Frame4"), QStringLiteral("Ana Hesap Kod"));
    const QString mainTip = QStringLiteral("Tıklayarak Ana Hesap Kod belirleyiniz. ");
    frame4->setToolTip(mainTip);
    m_t2 = picker(frame4, QStringLiteral("T2"), 500, 1890, 4, mainTip);
    QList<QPair<QString, QString>> mains;
    for (const AccountCode::MainAccount &m : AccountCode::mainAccounts())
        mains.append({m.code, m.name});
    // Filled once here, before the height is worked out from the number of accounts; the other two
    // pickers stay empty until a pick fills them.
    fillPicker(m_t2, mains);
    // the main accounts show whole, without a scroll bar
    m_t2->setMinimumHeight(int(mains.size()) * m_t2->verticalHeader()->defaultSectionSize() + 2 * m_t2->frameWidth());
    // Equal minimum and maximum fix the height, so the layout cannot stretch or squeeze this
    // picker.
    m_t2->setMaximumHeight(m_t2->minimumHeight());
    (new QVBoxLayout(frame4))->addWidget(m_t2);
    auto *frame7 = frame(frame1, QStringLiteral("Frame7"), QStringLiteral("1.Detay"));
    const QString firstTip = QStringLiteral("Tıklayarak 1.Detay Hesap Kod belirleyiniz.  Oklarla Dolaşabilirsiniz.");
    frame7->setToolTip(firstTip);
    m_t3 = picker(frame7, QStringLiteral("T3"), 770, 3400, 6, firstTip);
    (new QVBoxLayout(frame7))->addWidget(m_t3);
    auto *frame8 = frame(frame1, QStringLiteral("Frame8"), QStringLiteral("2. Detay"));
    const QString secondTip = QStringLiteral("Tıklayarak 2.Detay Hesap Kod belirleyiniz.  Oklarla Dolaşabilirsiniz.");
    frame8->setToolTip(secondTip);
    m_t4 = picker(frame8, QStringLiteral("T4"), 1100, 4300, 6, secondTip);
    (new QVBoxLayout(frame8))->addWidget(m_t4);
    const QString autoTip = QStringLiteral("3. Detay Kod Otomatik belirlenir.");
    auto *guide = new QVBoxLayout;
    for (const QString &text : {QStringLiteral("Önce Bu Kutuya Tıklayın."), QStringLiteral("2.Olarak Bu Kutuya Tıklayın"),
                                QStringLiteral("Son Olarak Bu Kutuya Tıklayın.")}) {
        QLabel *l = label(frame1, text);
        l->setToolTip(autoTip);
        guide->addWidget(l);
    }
    guide->addStretch(1);
    QLabel *howTo = label(frame1,
                          QStringLiteral("Kutulara Tıklayarak 3. Detay Hesap Kod Belirleyiniz. 3. Detay Kod Otomatik "
                                         "Belirlenecek.    Aşağıya Malzeme Sınıf Adını Yazıp, F1 ile Kayda alınız."),
                          true);
    auto *top = new QHBoxLayout;
    top->addWidget(frame4);
    top->addLayout(guide);
    top->addWidget(howTo, 1, Qt::AlignTop);
    auto *details = new QHBoxLayout;
    details->addWidget(frame7, 1);
    details->addWidget(frame8, 1);

    for (QTableWidget *t : {m_t2, m_t3, m_t4}) {
        // One handler serves the three pickers; t is captured by value because the loop variable
        // is gone by the time a signal arrives.
        auto pick = [this, t](int row) {
            if (t == m_t2)
                pickMain(row);
            else if (t == m_t3)
                pickFirstDetail(row);
            else
                pickSecondDetail(row);
        };
        // A click on the row that is already current changes no cell, so the click signal is
        // needed to pick it again.
        connect(t, &QTableWidget::cellClicked, this, [pick](int row, int) { pick(row); });
        // Covers the arrow keys. A move from column 0 to column 1 of the same row is no new pick,
        // and row -1 means that no cell is current.
        connect(t, &QTableWidget::currentCellChanged, this, [pick](int row, int, int previousRow, int) {
            if (row >= 0 && row != previousRow)
                pick(row);
        });
    }

    // ---- the class fields ----
    auto *frame9 = frame(frame1, QStringLiteral("Frame9"), QStringLiteral("3. Detay Kayıt-Düzeltme Bölümü"));
    auto *fields = new QGridLayout(frame9);
    m_hesapNo = field(fields, QStringLiteral("HesapNo"), QStringLiteral("3.Detay Hesap Kod"), 0, 0, 2);
    m_hesapNo->setToolTip(QStringLiteral("3. Detay Kod Yazıp Enter ile Malzeme Bilgileri getirilebilir."));
    m_hesapNo->setFont(lookFont(10, true));
    m_hesapNo->setStyleSheet(QStringLiteral("color: red;"));
    TextRoom::holdText(m_hesapNo, QStringLiteral("000 00 00 000"));
    m_malzAdi = field(fields, QStringLiteral("MalzAdi"), QStringLiteral("Malzeme Sınıfı Adı"), 1, 0, 5);
    // Removes the blank that field() puts in, so a typed name does not begin with it.
    m_malzAdi->setText(QString());
    // The entry limits here and below come from ClassStore, which keeps the boxes in step with its
    // field widths.
    m_malzAdi->setMaxLength(ClassStore::NameWidth);
    m_birimi = field(fields, QStringLiteral("Birimi"), QStringLiteral("Birimi"), 2, 0);
    m_birimi->setMaxLength(ClassStore::UnitWidth);
    TextRoom::holdText(m_birimi, QStringLiteral("KİLOGRAM"));
    m_kdv1 = field(fields, QStringLiteral("KDV1"), QStringLiteral("KDV Oranı"), 2, 2);
    m_kdv1->setMaxLength(ClassStore::VatWidth);
    TextRoom::holdChars(m_kdv1, 3);
    m_stok = field(fields, QStringLiteral("Stok"), QStringLiteral("EnAz Stok"), 2, 4);
    TextRoom::holdChars(m_stok, 6);
    m_barkod = field(fields, QStringLiteral("Barkod"), QStringLiteral("Barkod"), 3, 0, 3);
    m_barkod->setMaxLength(ClassStore::BarcodeWidth);
    TextRoom::holdChars(m_barkod, 13);
    m_eskiKod = field(fields, QStringLiteral("EskiKod"), QStringLiteral("Eski Kod"), 3, 4);
    TextRoom::holdChars(m_eskiKod, 10);
    m_eskiKod->setToolTip(QStringLiteral("Eski Programdaki Kod yazılır."));
    auto *send = new QPushButton(QStringLiteral("Hesap Kod Değiştirme Alanına Gönder"), frame9);
    send->setObjectName(QStringLiteral("Command2"));
    send->setFocusPolicy(Qt::NoFocus);
    fields->addWidget(send, 0, 3, 1, 3);
    connect(send, &QPushButton::clicked, this, &SinifTani::sendToCodeChange);

    auto *pickers = new QVBoxLayout(frame1);
    pickers->addLayout(top);
    pickers->addLayout(details, 1);
    pickers->addWidget(frame9);

    // Holds the mode given by the window's opener, out of sight: setModeValues writes it and
    // sendToCodeChange tests it.
    m_hangi = new QLineEdit(this);
    m_hangi->setObjectName(QStringLiteral("Hangi"));
    m_hangi->hide();

    // ---- buttons, help texts, filters ----
    auto *buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("Picture1"));
    auto *c2 = button(buttons, QStringLiteral("c2"), QStringLiteral("F1  Kaydet"));
    auto *c5 = button(buttons, QStringLiteral("c5"), QStringLiteral("F5_ Sil"));
    auto *c1 = button(buttons, QStringLiteral("c1"), QStringLiteral("F4_ Boş Hesap Sil"));
    auto *cmdYaz = button(buttons, QStringLiteral("CmdYaz"), QStringLiteral("F2  Yaz"));
    auto *c3 = button(buttons, QStringLiteral("c3"), QStringLiteral("F3 Detaylı Liste"));
    auto *c9 = button(buttons, QStringLiteral("c9"), QStringLiteral("Esc_ Çık"));
    auto *buttonGrid = new QGridLayout(buttons);
    const QList<QPushButton *> six{c2, c5, c1, cmdYaz, c3, c9};
    for (int i = 0; i < six.size(); ++i) {
        six[i]->setFont(lookFont(7.5, true));
        // Fills two columns row by row: the fourth button, i = 3, lands in row 1, column 1.
        buttonGrid->addWidget(six[i], i / 2, i % 2);
    }
    // Kaydet does not touch the grid, so the list is run again here to show the saved class.
    connect(c2, &QPushButton::clicked, this, [this] {
        Kaydet();
        SinifGuncelle();
    });
    connect(c5, &QPushButton::clicked, this, &SinifTani::Sil);
    connect(c1, &QPushButton::clicked, this, &SinifTani::Sil2);
    connect(c3, &QPushButton::clicked, this, &SinifTani::showDetailedList);
    connect(c9, &QPushButton::clicked, this, &QWidget::close);
    attachPrintMenu(cmdYaz, this, [this] { return PageLayer::DrawFn([this](PageLayer &p) { drawList(p); }); },
                    printOptions);

    auto *help = new QVBoxLayout;
    const struct { const char *name; const char *text; } helpTexts[] = {
        {"Label3", "3. Detay Hesap Kod  ;    XXX XX XX XXX formunda olmalı. "},
        {"Label11", "Örnek :                                  Hesap kod : 150 05  01 001      Malzeme Adı : "
                    "Sıvı Deterjan  Hesap kod : 150 05  01 002      Malzeme Adı : Toz Deterjan"},
        {"Label13", "       Ana Kod : 150                    1. Detay Kod : 150 01           2. Detay Kod : "
                    "150 01 04      3. Detay Kod : 150 01 04 001"},
        {"Label21", "3. Detay Hesap Kod  Değişmez. Siliniz ve Yeniden Kayıt Yapınız."},
    };
    for (const auto &h : helpTexts) {
        // The texts hold Turkish letters as UTF-8 bytes and would be garbled if read as Latin-1;
        // the object names are plain ASCII.
        QLabel *l = label(this, QString::fromUtf8(h.text), true);
        l->setObjectName(QString::fromLatin1(h.name));
        l->setMinimumWidth(px(2535));
        help->addWidget(l);
    }
    help->addStretch(1);

    auto *frame3 = frame(this, QStringLiteral("Frame3"), QStringLiteral("Malzeme Sınıf-Arama- Sıralama"));
    auto *filters = new QGridLayout(frame3);
    m_filterCode = field(filters, QStringLiteral("HesapNo1"), QStringLiteral("Hesap Kod"), 0, 0);
    m_filterName = field(filters, QStringLiteral("MalzemeAd1"), QStringLiteral("Malzeme SınıfAdı"), 1, 0);
    m_filterOld = field(filters, QStringLiteral("EskiKod1"), QStringLiteral("Eski Sınıf Kod"), 2, 0);
    auto *fr2 = frame(frame3, QStringLiteral("Fr2"), QStringLiteral("Sütun Sıralama"));
    filters->addWidget(fr2, 3, 0, 1, 2);
    m_opt1 = new QRadioButton(QStringLiteral("Hesap Kod"), fr2);
    m_opt1->setObjectName(QStringLiteral("Opt1"));
    m_opt1->setChecked(true);
    m_opt2 = new QRadioButton(QStringLiteral("Malzeme Sınıf Adı"), fr2);
    m_opt2->setObjectName(QStringLiteral("Opt2"));
    m_opt3 = new QRadioButton(QStringLiteral("Eski Sınıf Kod"), fr2);
    m_opt3->setObjectName(QStringLiteral("Opt3"));
    auto *order = new QVBoxLayout(fr2);
    for (QRadioButton *op : {m_opt1, m_opt2, m_opt3})
        order->addWidget(op);
    for (QLineEdit *box : {m_filterCode, m_filterName, m_filterOld}) {
        // The initial blank is cleared before the signal is connected. The other way round, the
        // change would call SinifGuncelle while the model and the grid do not exist yet.
        box->setText(QString());
        connect(box, &QLineEdit::textChanged, this, &SinifTani::SinifGuncelle);
    }
    for (QRadioButton *op : {m_opt1, m_opt2, m_opt3})
        connect(op, &QRadioButton::clicked, this, &SinifTani::SinifGuncelle);

    // ---- the list ----
    auto *frame2 = frame(this, QStringLiteral("Frame2"), QStringLiteral(" Malzeme Sınıf Listesi"));
    m_grid = new QTableView(frame2);
    m_grid->setObjectName(QStringLiteral("T"));
    setUpGrid(m_grid);
    m_grid->setFont(gridFont());
    m_grid->setToolTip(QStringLiteral("Satıra Çift Tıklayarak, Düzeltme Alanına Alabilirsiniz. "));
    (new QVBoxLayout(frame2))->addWidget(m_grid);
    // The model belongs to the window and lives as long as it does; later refreshes load a new
    // statement into this same model.
    m_model = new ListQueryModel(this);
    m_grid->setModel(m_model);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            loadListRow(index.row());
    });

    // The up-down arrows load the class on screen again.
    auto *bt = new QWidget(this);
    bt->setObjectName(QStringLiteral("BT"));
    auto *btUp = new QToolButton(bt);
    btUp->setObjectName(QStringLiteral("BTUp"));
    btUp->setArrowType(Qt::UpArrow);
    btUp->setFocusPolicy(Qt::NoFocus);
    auto *btDown = new QToolButton(bt);
    btDown->setObjectName(QStringLiteral("BTDown"));
    btDown->setArrowType(Qt::DownArrow);
    btDown->setFocusPolicy(Qt::NoFocus);
    auto *arrows = new QVBoxLayout(bt);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(btUp);
    arrows->addWidget(btDown);
    connect(btUp, &QToolButton::clicked, this, &SinifTani::Getir);
    connect(btDown, &QToolButton::clicked, this, [this] {
        if (Amounts::val(m_hesapNo->text()) > 1)
            Getir();
    });

    auto *lower = new QHBoxLayout;
    lower->addWidget(buttons, 0, Qt::AlignTop);
    lower->addLayout(help, 1);
    lower->addWidget(frame3, 0, Qt::AlignTop);
    lower->addWidget(bt, 0, Qt::AlignBottom);
    auto *left = new QVBoxLayout;
    left->addWidget(frame1, 1);
    left->addLayout(lower);
    auto *root = new QHBoxLayout(this);
    root->addLayout(left);
    root->addWidget(frame2, 1);

    // Made after the frames, so it lies above them, and placed by coordinates instead of a layout.
    // It must exist before the first SinifGuncelle, whose failure message goes through it.
    m_status = new StatusOverlay(this);
    place(m_status, 6600, 3240, 4935, 1095);
    m_status->hideOnMouseOver(this);
    m_status->hideOnMouseOver(frame1);
    m_status->hideOnMouseOver(m_grid);

    auto *keys = new KeyMap(this);
    // Window keys are tried first, so F1 to F5 work from whichever field has the focus; fieldKey
    // sees only what windowKey did not take.
    keys->then([this](const KeyMap::Press &p) { return windowKey(p) || fieldKey(p); });
    // The first fill comes last because it needs the filters, the model, the grid and the status
    // overlay.
    SinifGuncelle();
}

// Takes over the mode when it is among the values; without it the earlier mode stays.
void SinifTani::setModeValues(const ModeValues &values)
{
    if (values.contains(QStringLiteral("Hangi")))
        m_hangi->setText(values.value(QStringLiteral("Hangi")).toString());
}

// Replaces the content of a picker and leaves it with no current cell. The table takes ownership
// of the new items.
void SinifTani::fillPicker(QTableWidget *grid, const QList<QPair<QString, QString>> &rows)
{
    // Refilling and resetting the current cell would otherwise fire currentCellChanged and count
    // as a pick. The block covers the table widget's own signals; its model still updates the
    // view.
    const QSignalBlocker block(grid);
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        grid->setItem(i, 0, new QTableWidgetItem(rows[i].first));
        grid->setItem(i, 1, new QTableWidgetItem(rows[i].second));
    }
    // With no current row left, moving onto any row is a change from -1 and so counts as a pick.
    grid->setCurrentCell(-1, -1);
}

static QString cellText(QTableWidget *grid, int row)
{
    const QTableWidgetItem *item = grid->item(row, 0);
    // A row without an item, including row -1, gives an empty text, which the pick methods treat
    // as nothing chosen.
    return item ? item->text().trimmed() : QString();
}

// Reads accounts with the given function and shows them in the picker. On failure the picker keeps
// its content; both callers have emptied it beforehand, so no accounts of an earlier pick remain
// beside the error.
void SinifTani::fillFromChart(QTableWidget *grid, const std::function<QList<Account>()> &read)
{
    const auto chart = readChart(read);
    if (!chart) {
        failed(QStringLiteral("Hesap Planı okunamıyor."), chart.error);
        return;
    }
    QList<QPair<QString, QString>> rows;
    for (const Account &a : *chart)
        rows.append({a.code, a.name});
    fillPicker(grid, rows);
}

// First step of the chain: 150 lists its first details, 150 01 then lists its second details, and
// 150 01 04 leads to a third-detail code such as 150 01 04 001.
void SinifTani::pickMain(int row)
{
    const QString m = cellText(m_t2, row);
    // Both lower pickers are emptied before the test, since their rows belong to the main account
    // picked before.
    fillPicker(m_t3, {});
    fillPicker(m_t4, {});
    if (m.isEmpty())
        return;
    fillFromChart(m_t3, [&] { return AccountStore::firstDetailsOf(m); });
}

void SinifTani::pickFirstDetail(int row)
{
    const QString f = cellText(m_t3, row);
    // Without a code the second-detail picker is left as it is; with one, it is emptied and filled
    // again.
    if (f.isEmpty())
        return;
    fillPicker(m_t4, {});
    fillFromChart(m_t4, [&] { return AccountStore::secondDetailsOf(f); });
}

// Last step of the chain: puts the proposed third-detail code in the form. The name and the other
// fields stay, and so does m_rowOnScreen, so the next save plan gets the new code together with
// the row already on screen.
void SinifTani::pickSecondDetail(int row)
{
    const QString p = cellText(m_t4, row);
    if (p.isEmpty())
        return;
    m_hesapNo->clear();
    const ClassFlow::CodeProposal next = ClassFlow::nextCode(p);
    m_hesapNo->setText(next.code);
    // A message can accompany the proposal; the code box has been set by then in either case.
    if (!next.message.isEmpty())
        runner(Red).tell(next.message);
}

// Gathers the search texts as typed, without trimming, and the chosen order. The grid and the
// printout both start from this.
ClassFilter SinifTani::filter() const
{
    ClassFilter f;
    f.code = m_filterCode->text();
    f.name = m_filterName->text();
    f.oldCode = m_filterOld->text();
    // The code order is the fallback, so it also applies if no button is checked.
    f.order = m_opt2->isChecked()   ? ClassFilter::Order::ByName
              : m_opt3->isChecked() ? ClassFilter::Order::ByOldCode
                                    : ClassFilter::Order::ByCode;
    return f;
}

ClassInput SinifTani::input() const
{
    // Filled by position: the barcode comes before the minimum stock here, although the form shows
    // them the other way round. A swap would still compile, as the values are all texts.
    return {m_hesapNo->text(), m_malzAdi->text(), m_birimi->text(), m_kdv1->text(),
            m_barkod->text(), m_stok->text(),   m_eskiKod->text()};
}

// Common end for failed reads: a warning with the error's detail, and an empty status text.
void SinifTani::failed(const QString &message, const QString &detail)
{
    runner(Red).end(QString(), FlowMessage::warning(message, detail));
}

// Builds a new runner for each operation, tied to the status overlay and the code box. The two
// deletes ask for purple, the other callers for red.
FormParts::FlowRunner SinifTani::runner(const QColor &result)
{
    return FormParts::FlowRunner(this, m_status->flowStatus(result), m_hesapNo);
}

// Runs the list again with the current filters. The constructor, the filter signals, Getir and
// both deletes call it, so it must work at any time after the overlay has been made.
void SinifTani::SinifGuncelle()
{
    // One filter serves both the statement and the window title, so the title names the order that
    // was asked for.
    const ClassFilter f = filter();
    const auto loaded = m_model->load(ClassStore::definitionListQuery(f), DbFile::Genel);
    if (!loaded)
        failed(QStringLiteral("Liste getirilemiyor."), loaded.error);
    setWindowTitle(ClassStore::orderColumnName(f.order));
    const QStringList headers{QString(), QStringLiteral("3.Detay Kod"), QStringLiteral("Malzeme Sınıf Adı"),
                              QStringLiteral("KDV"), QStringLiteral("Eski Kod ")};
    // The model accepts header texts only for columns it has, so they are set after the load has
    // brought the columns.
    for (int i = 0; i < headers.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, headers[i]);
    // Hidden from view but still in the model, where loadListRow reads it.
    m_grid->setColumnHidden(RowId, true);
    // One width per model column in ListColumn order; the 0 belongs to the hidden rowid.
    setColumnWidths(m_grid, {0, 1400, 4500, 600, 1000});
    TextRoom::widenColumns(m_grid);
}

// Loads the class whose code is in the code box. An empty outcome is silent, a failure is
// reported, and an unknown code prepares the form for a new class.
void SinifTani::Getir()
{
    using Result = ClassFlow::LoadOutcome::Result;
    const ClassFlow::LoadOutcome out = ClassFlow::load(m_hesapNo->text());
    if (out.result == Result::NoCode)
        return;
    if (out.result == Result::Failed) {
        runner(Red).end(QString(), out.message);
        return;
    }
    if (out.result == Result::NotFound) {
        // No class has this code yet: the name is emptied and gets the focus so that a new one can
        // be typed. The details below keep their values.
        m_malzAdi->clear();
        m_malzAdi->setFocus();
        return;
    }
    m_malzAdi->setText(out.found.name.trimmed());
    showDetails(out.found);
    // Remembered so that the next Kaydet plans its save against this row.
    m_rowOnScreen = out.found.rowId;
    SinifGuncelle();
}

// Fills the fields shared by both ways of loading; Getir and loadListRow set the code and the name
// themselves.
void SinifTani::showDetails(const MaterialClass &c)
{
    m_birimi->setText(c.unit);
    m_kdv1->setText(c.vat);
    m_barkod->setText(c.barcode);
    m_stok->setText(QString::number(c.minimumStock));
    m_eskiKod->setText(c.oldCode);
}

// Loads the double-clicked class into the form. Unlike Getir it leaves the grid alone, so the list
// keeps its place under the cursor.
void SinifTani::loadListRow(int row)
{
    // The rowid names the exact row, so loading does not depend on the code being filled in or
    // unique.
    const qint64 rowId = m_model->data(m_model->index(row, RowId)).toLongLong();
    const ClassFlow::LoadOutcome out = ClassFlow::loadRow(rowId);
    if (out.result != ClassFlow::LoadOutcome::Result::Found) {
        // A failed read passes an empty status text, any other miss passes none at all. The
        // explicit optional is needed because QString and nullopt have no common type for the
        // conditional.
        runner(Red).end(out.result == ClassFlow::LoadOutcome::Result::Failed ? std::optional<QString>(QString())
                                                                             : std::nullopt,
                        out.message);
        return;
    }
    m_hesapNo->setText(out.found.code);
    m_malzAdi->setText(out.found.name);
    showDetails(out.found);
    m_rowOnScreen = out.found.rowId;
}

// Plans the save, runs the plan's steps and writes only if they all let it through. Returning
// early leaves the form and m_rowOnScreen as they were.
void SinifTani::Kaydet()
{
    // The row is 0 when no class is loaded, as after Temizle.
    const ClassFlow::SavePlan plan = ClassFlow::planSave(input(), m_rowOnScreen);
    const FormParts::FlowRunner run = runner(Red);
    if (!run.steps(plan.steps))
        return;
    // Shown once the steps are done, directly before the write, so it does not appear while the
    // user may still turn the save down.
    m_status->showWaiting(ClassFlow::WaitStatus);
    const ClassFlow::SaveOutcome out = ClassFlow::save(plan);
    if (!out.saved) {
        run.end(QString(), out.message);
        return;
    }
    // A second save of the same form is then planned against the row just written.
    m_rowOnScreen = out.row;
    run.end(ClassFlow::SavedStatus, {});
}

// Deletes the class by the code in the box. The form is cleared only after a successful delete;
// after a refusal or failure the entries stay for another try.
void SinifTani::Sil()
{
    const ClassFlow::DeletePlan plan = ClassFlow::planDelete(m_hesapNo->text());
    const FormParts::FlowRunner run = runner(Purple);
    if (!plan.nothing && run.steps(plan.steps)) {
        const ClassFlow::DeleteOutcome out = ClassFlow::remove(plan);
        if (out.deleted) {
            m_hesapNo->clear();
            // Also resets m_rowOnScreen, so the next save is not planned against the deleted row.
            Temizle();
            run.end(ClassFlow::DeletedStatus, {});
        } else {
            run.end(QString(), out.message);
        }
    }
    // Runs on every path, including when there was nothing to delete.
    SinifGuncelle();
}

// Deletes classes without a code; the plan is made from the code, name and old code on screen.
void SinifTani::Sil2()
{
    const ClassFlow::UncodedPlan plan =
        ClassFlow::planDeleteUncoded(m_hesapNo->text(), m_malzAdi->text(), m_eskiKod->text());
    const FormParts::FlowRunner run = runner(Purple);
    if (run.steps(plan.steps)) {
        const ClassFlow::DeleteOutcome out = ClassFlow::removeUncoded(plan);
        // The message is passed on whether or not the delete worked, and the deleted status only
        // when it did.
        run.end(out.deleted ? std::optional<QString>(ClassFlow::DeletedStatus) : std::nullopt, out.message);
    }
    // The form is cleared whatever the outcome, even when the steps stopped the delete; Sil, in
    // contrast, keeps the entries in that case.
    m_hesapNo->clear();
    Temizle();
    SinifGuncelle();
}

// Forgets the loaded row and empties code, old code and name. Unit, VAT, barcode and minimum stock
// keep their values.
void SinifTani::Temizle()
{
    m_rowOnScreen = 0;
    m_hesapNo->clear();
    m_eskiKod->clear();
    m_malzAdi->clear();
}

// Hands the code to the code-change window when this window was opened in mode S, then closes. In
// other modes it just closes.
void SinifTani::sendToCodeChange()
{
    if (m_hangi->text() == QStringLiteral("S")) {
        // The result is null when no such window is found that can take a class code; the code is
        // then not passed on.
        if (auto *target = WindowRegistry::findAs<ClassCodeTarget>(QStringLiteral("HesapDeg2")))
            target->takeClassCode(m_hesapNo->text());
    }
    close();
}

void SinifTani::showDetailedList()
{
    WindowRegistry::open(QStringLiteral("SinifListe"));
}

// Prints the classes with the statement the grid uses, so filters and order carry over to paper.
// If the read fails, the warning is shown and nothing is drawn.
void SinifTani::drawList(PageLayer &page)
{
    QVector<QStringList> rows{
        {QStringLiteral("3.Detay Kod"), QStringLiteral("Malzeme Sınıf Adı"), QStringLiteral("KDV")}};
    // Picked by ListColumn name: the rowid and the old code are left off the paper.
    const auto read = readRows(ClassStore::definitionListQuery(filter()), {Code, Name, Vat});
    if (!read) {
        failed(QStringLiteral("Liste getirilemiyor."), read.error);
        return;
    }
    rows += *read;
    ColumnListPrint::Layout layout;
    // Three entries for the three columns read: code at print column 2, name at 25, VAT at 77.
    layout.rowCells = {{2, 0}, {25, 52}, {77, 0}};
    layout.laterHeaderColumns = {1, 23, 65};
    ColumnListPrint::print(page, rows, layout);
}

// Saves on the way from one field to the next. With a blank code, as in a new window, it skips the
// save; the focus moves on in either case, even if the save was refused.
void SinifTani::saveFromChain(QWidget *next)
{
    if (!m_hesapNo->text().trimmed().isEmpty())
        Kaydet();
    next->setFocus();
}

// Handles the keys that work anywhere in the window; true means the press is used up.
bool SinifTani::windowKey(const KeyMap::Press &press)
{
    switch (press.key) {
    case Qt::Key_F1: Kaydet(); return true;
    case Qt::Key_F2:
        PrintService::printDirect(this, [this](PageLayer &p) { drawList(p); }, printOptions());
        return true;
    case Qt::Key_F3: showDetailedList(); return true;
    case Qt::Key_F4: Sil2(); return true;
    case Qt::Key_F5: Sil(); return true;
    case Qt::Key_Escape:
        // With a popup open Escape is not taken here, so it does not close the whole window.
        if (popupOpen())
            return false;
        close();
        return true;
    default: return false;
    }
}

// Handles the keys whose meaning depends on the field that has the focus. False leaves the press
// to the field, so ordinary typing goes through.
bool SinifTani::fieldKey(const KeyMap::Press &press)
{
    const QWidget *watched = press.control;
    const int key = press.key;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == m_hesapNo) {
        // Enter and Home load the class and leave the focus to Getir, which moves it to the name
        // only for an unknown code.
        if (enter || key == Qt::Key_Home) {
            Getir();
            return true;
        }
        if (key == Qt::Key_Down) {
            Getir();
            // Set after the load, so Down reaches the name whether or not the class was found.
            m_malzAdi->setFocus();
            return true;
        }
        // These keys are used up without doing anything, so they do not reach the box.
        return key == Qt::Key_Up || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    }
    if (watched == m_malzAdi) {
        if (key == Qt::Key_Up)
            m_hesapNo->setFocus();
        // Up has already moved back to the code; Enter and Down are taken but neither save nor
        // move.
        return enter || key == Qt::Key_Up || key == Qt::Key_Down;
    }
    // The fields below the name: up goes back one field, down saves and goes
    // on to the next one (on the unit field Enter does too).
    struct Step {
        QLineEdit *field, *previous, *next;
        bool enterSaves;
    };
    // Down leads from unit to VAT, barcode and minimum stock, saving at each step: in the VAT box
    // it saves and goes to the barcode, and Up returns to the unit. The stock box is only a target
    // and has no step of its own.
    for (const Step &s : {Step{m_birimi, m_malzAdi, m_kdv1, true}, Step{m_kdv1, m_birimi, m_barkod, false},
                          Step{m_barkod, m_kdv1, m_stok, false}}) {
        if (watched != s.field)
            continue;
        if (key == Qt::Key_Up) {
            s.previous->setFocus();
            return true;
        }
        if (key == Qt::Key_Down || (s.enterSaves && enter)) {
            saveFromChain(s.next);
            return true;
        }
        // The field was found but the key has no meaning here, so the remaining steps need no
        // look.
        return false;
    }
    return false;
}
