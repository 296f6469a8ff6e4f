/*
 * Lists material movements and, when opened as a picker, copies the chosen line into the current
 * row of the voucher window. Filter boxes, radio groups, the check box and the single-material
 * combo all feed currentFilter(), from which listQuery() builds the query and afterListing() the
 * window title. Clicking a line makes lineInfo() fill the totals strip m_t2, and the double click
 * and writeBack() read the totals for the voucher from that strip. m_infoRows and m_stripRow tell
 * which rows have been looked up and which one the strip shows; they hold for one listing only.
 */
#include "voucherdocs/Malzeme_L.h"

#include "ui/Dialogs.h"
#include "common/Amounts.h"
#include "common/RunState.h"
#include "voucherdocs/VoucherPort.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace M = MovementListQuery;

namespace {

// Button ids for the two radio groups. They start at 1 because QButtonGroup uses -1 for "nothing
// checked"; currentFilter() translates them into the query's own enums, so the numbers need not
// match those.
enum MovementId { GelenId = 1, CikanId = 2, TumuId = 3 };
enum WriteOffId { HasarsizId = 1, HasarKayitYokId = 2 };

// An empty text stands for "no totals found", which keeps it apart from a real total of zero.
QString totalText(bool found, double value)
{
    return found ? Amounts::generalForm(value) : QString();
}

} // namespace

Malzeme_L::Malzeme_L(QWidget *parent)
    : ListeFormu(parent)
{
    setObjectName(QStringLiteral("Malzeme_L"));
    addKeys();
    // An ordinary window: it can be minimised and shows in the task bar.
    setWindowFlags(Qt::Window);
    resize(1264, 718);
    move(15, 37);
    setPanelWidths(1000, 3825);
    setPanelFlagAtOpen(true);
    boyutButton()->setText(QStringLiteral("F5_ Kriterleri Gizle"));
    boyutButton()->setToolTip(QStringLiteral("Düğmeye Tıklanırsa, Tablo Alanı Genişler."));
    boyutButton()->setMinimumWidth(117);
    setPanelLook(QStringLiteral("Arama-Sıralama "), QColor(224, 224, 224));
    setSortColumns(2);
    setCommandButtonsInRow();

    using F = ListeModel::Format;
    setColumns({{QStringLiteral("MalzemeSınıfAdı"), 1900, F::Text},
                {QStringLiteral("Özellik-Marka"), 2500, F::Text},
                {QStringLiteral("HesapKod"), 1400, F::Text},
                {QStringLiteral("BirimFiyat"), 1100, F::Number},
                {QStringLiteral("Miktar"), 870, F::Number},
                {QStringLiteral("Birimi"), 650, F::Text},
                {QStringLiteral("Çıkan"), 870, F::Number},
                {QStringLiteral("FişNo"), 600, F::Number},
                {QStringLiteral("Fiş Tarihi"), 1120, F::Date},
                {QStringLiteral("Ünite"), 650, F::Text},
                {QStringLiteral("KimeVerildiği"), 1400, F::Text},
                {QStringLiteral("BelgeTarihi"), 1200, F::Date},
                {QStringLiteral("KDV"), 500, F::Number}});

    // Font size of the grid.
    addBesideBoyut(new QLabel(QStringLiteral("YazıBoyut")));
    m_yaziBoy = new QLineEdit(QStringLiteral("8"));
    m_yaziBoy->setObjectName(QStringLiteral("YaziBoy"));
    m_yaziBoy->setToolTip(QStringLiteral("8,9,10,12 gibi rakam olmalı."));
    m_yaziBoy->setFixedWidth(30);
    addBesideBoyut(m_yaziBoy);

    filterFrame()->setTitle(QStringLiteral("Süzgeç"));
    moveDatesIntoFilterFrame();
    const QString red = QStringLiteral("color: rgb(255, 0, 0);");
    addFilterBox(QStringLiteral("Ozellik"), QStringLiteral("Özellik-Marka"))->setStyleSheet(red);
    addFilterBox(QStringLiteral("FisNo"), QStringLiteral("Fiş No"))->setStyleSheet(red);
    addFilterBox(QStringLiteral("BirimFiyat"), QStringLiteral("Birim Fiyat"))->setStyleSheet(red);
    addFilterBox(QStringLiteral("HesapKod"), QStringLiteral("HesapKod"))->setStyleSheet(red);
    addFilterBox(QStringLiteral("Unite"), QStringLiteral("Ünite"))->setStyleSheet(red);
    addFilterBox(QStringLiteral("KimeVerildigi"), QStringLiteral("KimeVerildiği"))->setStyleSheet(red);
    auto *command8 = new QPushButton(QStringLiteral("F3 Yeniden Liste"), filterFrame());
    command8->setObjectName(QStringLiteral("Command8"));
    connect(command8, &QPushButton::clicked, this, &Malzeme_L::MalzemeListele);
    // The cast is unchecked: the filter frame must have a QFormLayout, or this line is undefined
    // behaviour.
    static_cast<QFormLayout *>(filterFrame()->layout())->addRow(command8);

    using S = M::Sort;
    // As the ids are M::Sort values cast to int, currentFilter() can cast sortId() back without a
    // table.
    addSortOption(QStringLiteral("Op6"), QStringLiteral("Özellik"), int(S::Ozellik))->setChecked(true);
    addSortOption(QStringLiteral("Op5"), QStringLiteral("Hesap Kod"), int(S::HesapKod));
    addSortOption(QStringLiteral("Op2"), QStringLiteral("Tarih"), int(S::Tarih));
    addSortOption(QStringLiteral("Op1"), QStringLiteral("FişNo"), int(S::FisNo));
    addSortOption(QStringLiteral("Op4"), QStringLiteral("Birim Fiyat"), int(S::BirimFiyat));
    addSortOption(QStringLiteral("Op7"), QStringLiteral("Ünite"), int(S::Unite));
    addSortOption(QStringLiteral("Op8"), QStringLiteral("KimeVerildiği"), int(S::KimeVerildigi));

    auto *movementFrame = new QGroupBox(QStringLiteral("Malzeme Hareket Şekli"));
    auto *movementLayout = new QHBoxLayout(movementFrame);
    movementLayout->setContentsMargins(6, 3, 6, 3);
    m_movement = new QButtonGroup(this);
    const struct { const char *name; const char *caption; const char *tip; int id; } moves[] = {
        {"Option3", "Gelen", "Gelen, Çıkandan Büyük olanları listeler.", GelenId},
        {"Option4", "Çıkan", "Çıkan işlemi olan kayıtları listeler.", CikanId},
        {"Option5", "Tümü", "Tüm kayıtları listeler.", TumuId},
    };
    // No option is checked here, so the group reports -1 and the filter carries Movement::None
    // until the user or the mode values choose one.
    for (const auto &m : moves) {
        auto *option = new QRadioButton(QString::fromUtf8(m.caption), movementFrame);
        option->setObjectName(QString::fromLatin1(m.name));
        option->setToolTip(QString::fromUtf8(m.tip));
        m_movement->addButton(option, m.id);
        movementLayout->addWidget(option);
    }
    // buttonClicked comes from user clicks, not from setChecked(), so modeValuesChanged() can
    // preset an option without starting a listing.
    connect(m_movement, &QButtonGroup::buttonClicked, this, &Malzeme_L::MalzemeListele);

    auto *singleFrame = new QGroupBox(QStringLiteral("Tek Malzeme Listeleme"));
    auto *singleLayout = new QVBoxLayout(singleFrame);
    singleLayout->setContentsMargins(6, 3, 6, 3);
    m_ozellik4 = new QComboBox(singleFrame);
    m_ozellik4->setObjectName(QStringLiteral("Ozellik4"));
    m_ozellik4->setEditable(true);
    // Typed text must not become an entry of the list; the entries come from fillDescriptions()
    // alone.
    m_ozellik4->setInsertPolicy(QComboBox::NoInsert);
    m_ozellik4->setToolTip(QStringLiteral("Seçilen Malzemeyi listeler."));
    m_ozellik4->installEventFilter(this);
    m_ozellik4->setEditText(QStringLiteral(" "));
    singleLayout->addWidget(m_ozellik4);
    // A pick acts twice: it goes into the Ozellik filter box and, when not blank, into
    // m_tekMalzeme. currentFilter() passes both on, so they have to be set before MalzemeListele()
    // runs.
    connect(m_ozellik4, &QComboBox::activated, this, [this](int index) {
        const QString choice = m_ozellik4->itemText(index).trimmed();
        if (QLineEdit *box = filterBox(QStringLiteral("Ozellik")))
            box->setText(choice);
        if (!choice.isEmpty())
            m_tekMalzeme = choice;
        if (!m_ozellik4->currentText().isEmpty())
            MalzemeListele();
    });
    // textEdited reports typing only, not setEditText(), so refilling the combo starts no listing.
    // Emptying the text lifts the single-material restriction; other typing leaves m_tekMalzeme as
    // it was.
    connect(m_ozellik4->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.trimmed().isEmpty())
            m_tekMalzeme.clear();
        MalzemeListele();
    });

    auto *writeOffFrame = new QGroupBox;
    auto *writeOffLayout = new QHBoxLayout(writeOffFrame);
    writeOffLayout->setContentsMargins(6, 3, 6, 3);
    m_writeOff = new QButtonGroup(this);
    auto *option2 = new QRadioButton(QStringLiteral("Hasarsız"), writeOffFrame);
    option2->setObjectName(QStringLiteral("Option2"));
    auto *option1 = new QRadioButton(QStringLiteral("HasarKayıtYok"), writeOffFrame);
    option1->setObjectName(QStringLiteral("Option1"));
    m_writeOff->addButton(option2, HasarsizId);
    m_writeOff->addButton(option1, HasarKayitYokId);
    writeOffLayout->addWidget(option2);
    writeOffLayout->addWidget(option1);
    // Being exclusive, the group cannot be cleared by clicking the checked button again: once one
    // of the two is chosen, a write-off choice stays in force.
    connect(m_writeOff, &QButtonGroup::buttonClicked, this, &Malzeme_L::MalzemeListele);

    m_hasarCheck = new QCheckBox(QStringLiteral("Hasarlı(Düşülen) Malzeme"));
    m_hasarCheck->setObjectName(QStringLiteral("HasarCheck"));
    m_hasarCheck->setToolTip(QStringLiteral("Düşüm Yapılan Malzemeyi Listeler."));
    connect(m_hasarCheck, &QCheckBox::clicked, this, &Malzeme_L::MalzemeListele);

    addPanelWidget(movementFrame);
    addPanelWidget(singleFrame);
    addPanelWidget(writeOffFrame);
    addPanelWidget(m_hasarCheck);
    command12()->setText(QStringLiteral("F2_Yaz"));
    command13()->setText(QStringLiteral("Esc_ Exit"));
    command12()->setFixedSize(97, 57);
    command13()->setFixedSize(97, 57);
    setPrintTitle(QStringLiteral("Malzeme Listesi   "), QStringLiteral("Malzeme Listesi  "));

    // Totals strip under the grid.
    m_t2 = new QTableWidget(1, 6, this);
    m_t2->setObjectName(QStringLiteral("T2"));
    m_t2->horizontalHeader()->hide();
    m_t2->verticalHeader()->hide();
    m_t2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without focus the strip cannot take the keyboard away from the grid when it is clicked.
    m_t2->setFocusPolicy(Qt::NoFocus);
    m_t2->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_t2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_t2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_t2->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_t2->setFixedSize(545, 28);
    m_t2->hide();
    // The strip sits below the grid, a third of the way in.
    auto *stripLine = new QHBoxLayout;
    stripLine->addSpacing(224);
    stripLine->addWidget(m_t2);
    stripLine->addStretch(1);
    addBelowGrid(stripLine);

    // The notice is in no layout; it floats over the window at a fixed place. listQuery() shows it
    // and afterListing() hides it again.
    m_picture1 = new QLabel(QStringLiteral("  Lütfen Bekleyiniz.  "), this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setStyleSheet(QStringLiteral(
        "background: rgb(128, 0, 0); color: white; font: bold 24pt 'DejaVu Sans';"));
    m_picture1->adjustSize();
    m_picture1->move(288, 288);
    m_picture1->hide();

    {
        // The end date is set silently, so that no change signal from the box reaches the form
        // while it is still being constructed.
        const QSignalBlocker block(endDate());
        endDate()->setDate(varsayilanBitisTarihi(RunState::instance().workingYear()));
    }
}

// Only a list opened with this mode value may write into the voucher; writeBack() and
// lineDoubleClicked() both ask here.
bool Malzeme_L::isPicker() const
{
    return mode(QStringLiteral("Hangi")) == QLatin1String("Fis_K");
}

void Malzeme_L::modeValuesChanged()
{
    // A box is overwritten only if the opener sent its key. An empty value that was sent does
    // clear the box, while a key that is absent leaves it alone.
    if (QLineEdit *box = filterBox(QStringLiteral("HesapKod")); box && modeValues().contains("HesapKod"))
        box->setText(mode(QStringLiteral("HesapKod")));
    if (QLineEdit *box = filterBox(QStringLiteral("Ozellik")); box && modeValues().contains("Ozellik"))
        box->setText(mode(QStringLiteral("Ozellik")));
    if (modeValues().value(QStringLiteral("Option3")).toBool())
        m_movement->button(GelenId)->setChecked(true);

    // The caption names the voucher line the list was opened for.
    QString code, name;
    // Column 1 of the voucher grid is the one writeBack() fills with HesapKod, so the code shown
    // is that of the voucher's current line. With no voucher window both parts stay empty.
    if (auto *voucher = WindowRegistry::findAs<VoucherPort>(QStringLiteral("FIS_K"))) {
        code = voucher->cellText(voucher->currentRow(), 1);
        name = voucher->caption();
    }
    // Both texts go into one arg() call, so a percent sign with a digit inside the code is not
    // taken for a placeholder. The title lasts until afterListing() replaces it with the
    // description of the filter.
    setWindowTitle(QStringLiteral("%1  %2  Malzeme Listesi").arg(code, name));
}

void Malzeme_L::firstActivation()
{
    // HesapKod and Ozellik are left out on purpose of this clearing, since modeValuesChanged() may
    // have filled them from the opener. Clearing comes before the first listing so that the query
    // sees the emptied boxes.
    for (const char *name : {"FisNo", "BirimFiyat", "Unite", "KimeVerildigi"})
        if (QLineEdit *box = filterBox(QString::fromLatin1(name)))
            box->clear();
    m_tekMalzeme.clear();
    MalzemeListele();
}

// Reads the controls afresh at each call. The query and the title both come from here, so a new
// criterion added to this method reaches both M::build() and M::describe().
M::Filter Malzeme_L::currentFilter() const
{
    M::Filter f;
    f.from = startDate()->date();
    f.to = endDate()->date();
    f.fisNo = filterText(QStringLiteral("FisNo"));
    f.birimFiyat = filterText(QStringLiteral("BirimFiyat"));
    f.unite = filterText(QStringLiteral("Unite"));
    f.kimeVerildigi = filterText(QStringLiteral("KimeVerildigi"));
    f.ozellik = filterText(QStringLiteral("Ozellik"));
    f.hesapKod = filterText(QStringLiteral("HesapKod"));
    f.tekMalzeme = m_tekMalzeme;
    // checkedId() is -1 while no option is chosen, which ends in the default branch.
    switch (m_movement->checkedId()) {
    case GelenId: f.movement = M::Movement::Gelen; break;
    case CikanId: f.movement = M::Movement::Cikan; break;
    case TumuId: f.movement = M::Movement::Tumu; break;
    default: f.movement = M::Movement::None; break;
    }
    // The radio buttons take precedence over the check box: with "Hasarsız" chosen and the box
    // ticked, the filter is Hasarsiz. The box counts only while neither radio button is checked.
    if (m_writeOff->checkedId() == HasarsizId)
        f.writeOff = M::WriteOff::Hasarsiz;
    else if (m_writeOff->checkedId() == HasarKayitYokId)
        f.writeOff = M::WriteOff::HasarKayitYok;
    else if (m_hasarCheck->isChecked())
        f.writeOff = M::WriteOff::Dusulen;
    // With no sort option chosen the id is negative, and the description is the order.
    f.sort = sortId() < 0 ? M::Sort::Ozellik : M::Sort(sortId());
    f.ascending = ascending();
    return f;
}

ListSql::Query Malzeme_L::listQuery() const
{
    // Although const, this method also prepares the screen for the listing. repaint() draws the
    // notice at once; a mere update() would wait for the event loop, which cannot run while the
    // query holds the thread.
    m_picture1->show();
    m_picture1->raise();
    m_picture1->repaint();
    bool ok = false;
    // Sizes from 6 to 36 are taken; anything else leaves the grid as it is. "12" sets a 12 point
    // font, while "4", "50" or "abc" change nothing. Row height follows the font with 6 pixels to
    // spare, so a font 15 pixels high gives rows of 21.
    const int size = m_yaziBoy->text().trimmed().toInt(&ok);
    if (ok && size >= 6 && size <= 36) {
        QFont font = grid()->font();
        font.setPointSize(size);
        grid()->setFont(font);
        grid()->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
    }
    return M::build(currentFilter());
}

void Malzeme_L::afterListing()
{
    // the class name of every line, on screen and on paper
    model()->setLookup(M::Column::SinifAdi, M::Column::HesapKod, M::sinifAdlari());
    // Row numbers mean other lines after a new listing, so both notes are reset. With m_stripRow
    // at -1, writeBack() looks the totals up again instead of taking those of an earlier listing.
    m_infoRows.clear();
    m_stripRow = -1;
    setWindowTitle(M::describe(currentFilter()));
    m_picture1->hide();
}

void Malzeme_L::lineInfo(int row)
{
    using C = M::Column;
    m_t2->show();
    // Totals are looked up by the line's description, not by its account code, so lines with the
    // same description show the same totals.
    const M::Totals totals = M::hareketToplam(model()->value(row, C::Ozellik).toString());
    // Captions and values alternate: cells 1, 3 and 5 hold received, issued and remaining.
    // lineDoubleClicked() and writeBack() read those cells by number, so a changed layout must be
    // changed there too.
    const QStringList strip{QStringLiteral(" Gelen :"), totalText(totals.found, totals.gelen),
                            QStringLiteral("   Çıkan :"), totalText(totals.found, totals.cikan),
                            QStringLiteral("   Kalan :"), totalText(totals.found, totals.kalan())};
    // The table owns its items, and setItem() deletes the one it replaces, so repeated clicks do
    // not pile up cells.
    for (int i = 0; i < strip.size(); ++i)
        m_t2->setItem(0, i, new QTableWidgetItem(strip.at(i)));

    // The name found for the code replaces the cell only if it is not empty, so a failed lookup
    // does not wipe out a name that the listing has put there.
    const QString code = model()->value(row, C::HesapKod).toString();
    if (!code.isEmpty()) {
        const QString name = M::sinifAdi(code);
        if (!name.isEmpty())
            model()->setCellText(row, C::SinifAdi, name);
    }
    m_infoRows.insert(row);
    m_stripRow = row;
}

void Malzeme_L::lineClicked(int row)
{
    lineInfo(row);
}

void Malzeme_L::lineDoubleClicked(int row)
{
    // Must come first: the strip's cells do not exist until lineInfo() has run once, and the calls
    // below use item() without a null check.
    lineInfo(row);
    if (auto *voucher = WindowRegistry::findAs<VoucherPort>(QStringLiteral("FIS_K")))
        voucher->showMovementTotals(m_t2->item(0, 1)->text(), m_t2->item(0, 3)->text(),
                                    m_t2->item(0, 5)->text());
    if (isPicker())
        Getir();
}

// Returns false, with nothing written, when the list is no picker or no voucher window is
// registered.
bool Malzeme_L::writeBack(int row)
{
    if (!isPicker())
        return false;
    auto *voucher = WindowRegistry::findAs<VoucherPort>(QStringLiteral("FIS_K"));
    if (!voucher)
        return false;
    // The voucher's total boxes show the picked line's totals, also when the
    // line was never clicked or the strip shows another line.
    if (!m_infoRows.contains(row) || m_stripRow != row)
        lineInfo(row);
    // The check above guarantees that the cells exist and belong to this row. If row 3 was clicked
    // and row 7 is picked, m_stripRow is 3, so lineInfo(7) has refilled the strip before it is
    // read here.
    voucher->showMovementTotals(m_t2->item(0, 1)->text(), m_t2->item(0, 3)->text(),
                                m_t2->item(0, 5)->text());
    using C = M::Column;
    // Keys are column numbers of the voucher grid, values the texts of this list's row. Column 1
    // gets the account code, which modeValuesChanged() reads back for the caption, so the two must
    // agree.
    const QMap<int, QString> cells{
        {2, model()->text(row, C::SinifAdi)},
        {3, model()->text(row, C::Ozellik)},
        {1, model()->text(row, C::HesapKod)},
        {6, model()->text(row, C::BirimFiyat)},
        {4, model()->text(row, C::Birimi)},
        {13, model()->text(row, C::KDV)},
    };
    voucher->writeCurrentRow(cells, 5);
    // The officer goes on typing in the voucher window.
    if (QWidget *window = WindowRegistry::find(QStringLiteral("FIS_K")))
        window->activateWindow();
    return true;
}

// The button captions name these same keys (F2_Yaz, F3 Yeniden Liste, F5_), so a key changed here
// needs its caption changed too. The handlers run later, so it does no harm that the constructor
// calls this before the buttons are set up.
void Malzeme_L::addKeys()
{
    using Press = KeyMap::Press;
    keys()->on(Qt::Key_F2, [this](const Press &) {
        yazdir();
        return false;
    });
    keys()->on(Qt::Key_F3, [this](const Press &) {
        MalzemeListele();
        return false;
    });
    keys()->on(Qt::Key_F5, [this](const Press &) {
        togglePanel();
        return false;
    });
}

void Malzeme_L::fillDescriptions(bool sayEmpty)
{
    // The typed text is saved because clear() empties the edit line as well. It is put back before
    // the reading, so that a failed read leaves the user's text in place.
    const QString text = m_ozellik4->currentText();
    // Keeps the combo's own signals quiet while its entries are exchanged.
    const QSignalBlocker block(m_ozellik4);
    m_ozellik4->clear();
    m_ozellik4->setEditText(text);
    const auto read = M::readDescriptions();
    if (!read) {
        Dialogs::tell(this, QStringLiteral("Malzeme listesi alınamadı.\n%1").arg(read.error),
                      Dialogs::ProgramTitle, Dialogs::Warning);
        return;
    }
    m_ozellik4->addItems(*read);
    // Needed a second time: adding entries to an empty combo selects the first one and puts its
    // text into the edit line.
    m_ozellik4->setEditText(text);
    if (read->isEmpty() && sayEmpty)
        Dialogs::tell(this, QStringLiteral("  Kayıt Bulunamadı .. "));
}

bool Malzeme_L::eventFilter(QObject *watched, QEvent *event)
{
    // Focus coming back from the combo's pop-up keeps the pick. Coming back from
    // another window (our own message box, a dialog) refills the list without
    // a word: saying "none found" again would show the message again and again.
    if (watched == m_ozellik4 && event->type() == QEvent::FocusIn) {
        // Tabbing into the combo refills it and reports an empty result; returning from another
        // window refills it silently; the closing pop-up does not refill it, as that would clear
        // the entries around the pick.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason)
            fillDescriptions(reason != Qt::ActiveWindowFocusReason);
    }
    // The refill does not consume the event; it goes on to the base class like the others.
    return ListeFormu::eventFilter(watched, event);
}
