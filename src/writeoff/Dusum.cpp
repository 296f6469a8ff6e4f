/*
 * Runs the write-off window, where a report's header and lines are edited, loaded, saved and
 * deleted by number and year. Kaydet and Sil get a plan from WriteOffFlow, run its steps through a
 * FlowRunner and go on only if these pass; Getir fills the screen from WriteOffFlow::load. m_shown
 * keeps the key of the report on screen and goes along with a save. The working year is shared
 * through RunState, which the year box updates. Grid rows count from 1, while the row lists and
 * the table's model count from 0. buildUi has to run first, since the rest of the constructor uses
 * its widgets.
 */
#include "writeoff/Dusum.h"

#include "ui/Dialogs.h"
#include "ui/FormParts.h"
#include "ui/KeyMap.h"
#include "common/Amounts.h"
#include "common/RunState.h"
#include "common/TurkishText.h"
#include "ui/WindowRegistry.h"
#include "data/Sql.h"
#include "ui/FisIzgarasi.h"
#include "ui/MovementHistoryPanel.h"
#include "ui/PartsRow.h"
#include "vouchers/MovementHistory.h"
#include "writeoff/WriteOffFlow.h"
#include "writeoff/WriteOffStore.h"
#include "writeoff/WriteOffTotals.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using FormParts::box;
using FormParts::button;
using FormParts::isEnter;
using FormParts::label;
using FormParts::px;

// Used twice: to build the grid, and by IzgaraBaslik to put headers and widths back. A change to a
// column here therefore reaches both.
FisIzgarasi::Settings gridSettings()
{
    const QStringList headers = {QStringLiteral("Ünite"),       QStringLiteral(" 3.Detay Kod"),
                                 QStringLiteral("Sınıf Adı"),   QStringLiteral("Özellik-Marka"),
                                 QStringLiteral("Birimi"),      QStringLiteral("DüşümMiktar"),
                                 QStringLiteral("BirimFiyat"),  QStringLiteral("Tarih"),
                                 QStringLiteral("FisNo"),       QStringLiteral("Yıl"),
                                 QStringLiteral("Satır"),       QStringLiteral("SicilNo"),
                                 QString(), QString(), QString(), QStringLiteral("KDV %")};
    const int widths[DusumCol::Count] = {650, 1650, 2200, 2000, 810, 1350, 1220, 1200, 900, 700, 700,
                                         1000, 1000, 1000, 1000, 1000, 1000};
    FisIzgarasi::Settings s;
    for (int c = 0; c < DusumCol::Count; ++c) {
        FisIzgarasi::Column col;
        // The header list has 16 entries and the width table 17. value() gives an empty header
        // from index 16 on, where at() would run past the end.
        col.header = headers.value(c);
        col.widthTwips = widths[c];
        s.columns << col;
    }
    // The class, its name and the voucher key come from the picker; typing on
    // the grid there changes nothing. The date takes today by one key.
    for (int c : {int(DusumCol::HesapKod), int(DusumCol::SinifAdi), int(DusumCol::FisNo), int(DusumCol::Yil)})
        s.columns[c].gridTypingDropped = true;
    s.columns[DusumCol::Tarih].dateShortcut = true;
    s.rows = WriteOffMaxLines;
    s.lastColumn = 13;
    s.enterSkipBefore = 10;
    s.vatColumn = DusumCol::KDV;
    s.vatCopyColumns = {DusumCol::HesapKod, DusumCol::SinifAdi};
    s.totalColumns = {DusumCol::Miktar, DusumCol::BirimFiyat};
    s.upperCase = false;  // text stays as typed
    return s;
}

// Gives the text onCellChanged puts under the totals. That method asks only for columns up to
// SicilNo and for KDV; on the columns between them the previous hint stays, so the empty default
// is not shown there.
QString hint(int col)
{
    switch (col) {
    case 0: return QString(37, u' ');
    case 1: return QStringLiteral(" Hesap Kod Yaz ve Enter. [...] ile Hesap Listesini Ekrana getirip, seçebilirsiniz. ");
    case 2: return QStringLiteral(" Malzeme Adını Yazınız. ");
    case 3: return QStringLiteral(" Malzeme Marka-Özelliğini Yazınız. ");
    case 4: return QStringLiteral(" Ölçü Birimi (Adet, Kg, Metre, Litre, Top vb.) Yazınız.  ");
    case 5: return QStringLiteral(" Malzeme Miktarı-Adetini Yazınız .") + QString(38, u' ');
    case 6: return QStringLiteral(" Birim Fiyatı Yazınız.");
    case 7: return QStringLiteral(" Fatura-Tutanak-Belge-Makbuz vs. Tarihıni Yazınız.  ");
    case 8: return QStringLiteral(" Malzemenin Verildiği Üniteyi  Seçin veya ÜniteKod Yazınız. Malzeme Ambarda kalacaksa Ünite Kod yazmayınız.  ");
    case 9: return QStringLiteral(" Fiş Tarihini Yazınız. ");
    case 10: return QStringLiteral(" Malzemenin bulunduğu Fiş de kaçıncı satırda bulunduğunu Yazınız. ");
    case 11: return QStringLiteral(" SicilNo yu siz Yazmayınız.  ");
    case DusumCol::KDV: return QStringLiteral(" KDV Oranını (%) Yazınız. Malzeme Ara ile seçilen satırın oranı gelir. ");
    default: return QString();
    }
}


// The object name is more than a label: refillCommission passes it to
// WriteOffStore::commissionList to say which list is wanted. NoInsert keeps a typed name from
// being added to the drop-down when Enter is pressed.
QComboBox *commissionBox(const char *name)
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(px(2775));
    // a name or title of thirty letters shows whole
    c->setMinimumContentsLength(30);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}


// The year box holds a whole year: four digits and nothing else.
bool wholeYear(const QString &text)
{
    // Static, so the pattern is built once and not at each keystroke in the year box. Blanks
    // around the year are allowed: " 2024 " passes, "202" and "2024a" do not.
    static const QRegularExpression re(QStringLiteral("^\\d{4}$"));
    return re.match(text.trimmed()).hasMatch();
}

// Text that is not a whole number gives 0, so callers get no separate sign of a bad entry.
int numberOf(const QString &text)
{
    return Amounts::wholeNumber(text).value_or(0);
}

} // namespace

Dusum::Dusum()
{
    setObjectName(QStringLiteral("Dusum"));
    setWindowTitle(QStringLiteral("Kayıttan Düşme"));
    buildUi();
    wireKeys();

    // Creation: grid, report date, year and month, next number.
    IzgaraBaslik();
    const RunState &rs = RunState::instance();
    // A year or month of 0 shows as an empty box. Setting the text also runs the textChanged
    // handler from buildUi, which writes a four-digit year back to RunState; the value is the
    // same, so nothing changes there.
    m_calisYil->setText(rs.workingYear() ? QString::number(rs.workingYear()) : QString());
    m_calisAy->setText(rs.workingMonth() ? QString::number(rs.workingMonth()) : QString());
    setDateToWorkingYear();
    Sonk();
}

Dusum::~Dusum() = default;

// Creates the widgets, lays them out, then installs the event filters and connects the signals.
// The connections come last because their slots use widgets from all parts of the window;
// onCellChanged alone touches three buttons and the hint label.
void Dusum::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    // ---- header band: the voucher's number and date, the title, the
    // commission; the commission goes under the others on a narrow screen ----
    auto *header = new PartsRow;
    auto *numbers = new QGridLayout;
    m_fisNo = box("FisNo");
    QFont big = m_fisNo->font();
    big.setBold(true);
    big.setPointSizeF(12);
    m_fisNo->setFont(big);
    m_fisNo->setStyleSheet(QStringLiteral("color: red; background: #ffffc0;"));
    m_fisNo->setMaximumWidth(px(1215));
    m_fisNo->setToolTip(QStringLiteral("Fiş No yazın ve Enter ile Fişi Çağırın."));
    auto *bt = FormParts::upDown(&m_up, &m_down);
    auto *liste = button("Command3", QStringLiteral("Liste"));
    auto *getir = button("Command7", QStringLiteral("Getir"));
    auto *image1 = new QToolButton;
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    image1->setFocusPolicy(Qt::NoFocus);
    image1->setToolTip(QStringLiteral("Tutanak Listesi"));
    m_calisYil = box("CalisYil");
    m_calisYil->setMaximumWidth(px(900));
    m_tarih = FormParts::dateBox(QStringLiteral("Tarih"));
    // This is the date that stays when today is 29 February and the working year has no such day,
    // as setDateToWorkingYear then leaves the box alone.
    m_tarih->setDate(QDate::currentDate());
    auto *title = label(QStringLiteral("Kayıttan Düşme"), "fr");
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    title->setFont(titleFont);
    auto *subtitle = label(QStringLiteral("Hasarlı-Kullanım Dışı Malzeme Çıkışı"), "Label2");
    m_baskanAdi = commissionBox("KomisyonBaskaniAdi");
    m_baskanUnvani = commissionBox("KomisyonBaskaniUnvani");
    m_uyeAdi = commissionBox("UyeAdi");
    m_uyeUnvani = commissionBox("UyeUnvani");
    m_calisAy = box("CalisAy");
    m_calisAy->setMaximumWidth(px(600));
    m_fcins = box("FCins");
    // Never shown to the user, but in use: Getir stores the loaded report's kind here and
    // refillCommission reads it to choose the earlier names.
    m_fcins->hide();

    auto *noRow = new QHBoxLayout;
    noRow->addWidget(m_fisNo);
    noRow->addWidget(bt);
    noRow->addWidget(liste);
    noRow->addWidget(getir);
    noRow->addStretch(1);
    numbers->addWidget(label(QStringLiteral("Tutanak No"), "Label1"), 0, 0);
    numbers->addLayout(noRow, 0, 1);
    numbers->addWidget(label(QStringLiteral("Yıl"), "Label24"), 1, 0);
    numbers->addWidget(m_calisYil, 1, 1, Qt::AlignLeft);
    numbers->addWidget(label(QStringLiteral("Tarih"), "Label18"), 2, 0);
    numbers->addWidget(m_tarih, 2, 1, Qt::AlignLeft);
    auto *middle = new QVBoxLayout;
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(title);
    titleRow->addWidget(image1);
    middle->addLayout(titleRow);
    middle->addWidget(subtitle, 0, Qt::AlignHCenter);
    middle->setAlignment(Qt::AlignCenter);
    auto *members = new QGridLayout;
    const QPair<const char *, QComboBox *> commission[] = {{"Komisyon Baskani Adi", m_baskanAdi},
                                                           {"Komisyon Bşk.Ünvanı", m_baskanUnvani},
                                                           {"Üye Adi", m_uyeAdi},
                                                           {"Üye Ünvan", m_uyeUnvani}};
    const char *labelNames[] = {"Label22", "Label3", "Label12", "Label4"};
    for (int i = 0; i < 4; ++i) {
        members->addWidget(label(QString::fromUtf8(commission[i].first), labelNames[i]), i, 0, Qt::AlignRight);
        members->addWidget(commission[i].second, i, 1);
    }
    auto *monthRow = new QHBoxLayout;
    monthRow->addStretch(1);
    monthRow->addWidget(label(QStringLiteral("ÇalışmaAy"), "Label14"));
    monthRow->addWidget(m_calisAy);
    monthRow->addWidget(m_fcins);
    numbers->addLayout(monthRow, 3, 0, 1, 2);
    header->addPart(numbers);
    header->addPart(middle, 1);
    header->addPart(members);
    root->addLayout(header);

    // ---- grid ----
    m_grid = new FisIzgarasi(gridSettings(), this);
    m_grid->setObjectName(QStringLiteral("FisIzgarasi"));
    m_grid->setMinimumHeight(px(6735) / 2);
    root->addWidget(m_grid, 1);
    // A child of the viewport, not of the window, because onCellChanged places it with visualRect,
    // whose coordinates are the viewport's.
    m_cc3 = new QPushButton(QStringLiteral("Malzeme Ara"), m_grid->table()->viewport());
    m_cc3->setObjectName(QStringLiteral("Cc3"));
    // A click must not take the focus away from the cell the picked line is meant for.
    m_cc3->setFocusPolicy(Qt::NoFocus);
    // Its own size, or more where its caption needs more (a larger desktop font).
    m_cc3->resize(m_cc3->sizeHint().expandedTo(QSize(px(915), px(615) / 2)));
    m_cc3->hide();

    // ---- below the grid: the buttons, the totals and hints beside them or under them ----
    auto *bottom = new PartsRow;
    auto *buttons = new QGridLayout;
    auto *cd2 = button("cd2", QStringLiteral("F1 Kaydet"), QStringLiteral("Ekrandakileri Kaydeder"));
    auto *cd4 = button("Cd4", QStringLiteral("F2  Yaz"), QStringLiteral("Tutanağı Kağıda Yazdırma."));
    m_command8 = button("Command8", QStringLiteral("F10 Malzeme Liste"));
    m_historyButton = button("Command6", QStringLiteral("Ctrl F10 Hesap Rapor"),
                             QStringLiteral("İmlecin bulunduğu  satırdaki Hesabın, Hareket bilgilerini Listeler."));
    m_historyPrintButton = button("Cmd9", QStringLiteral("Ctrl F9 HesapYaz"),
                                  QStringLiteral("İmlecin bulunduğu  satırdaki Hesabın, Hareket bilgilerini Yazdırır."));
    m_historyPrintButton->hide();
    m_kdvEkle = button("CmdKDVEkle", QStringLiteral("Ctrl F5_  KDV Ekle"), QStringLiteral("Birim Fiyatı KDV li Hale getirir."));
    {
        // The hidden button keeps its place in the layout. onCellChanged shows and hides it as the
        // cursor enters and leaves the price column, and the other buttons would shift each time
        // without this.
        QSizePolicy keep = m_kdvEkle->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        m_kdvEkle->setSizePolicy(keep);
    }
    m_kdvEkle->hide();
    auto *cd1 = button("cd1", QStringLiteral("F3 Yeni"));
    auto *cd8 = button("cd8", QStringLiteral("Esc_Çıkış"), QStringLiteral("Çıkış"));
    auto *cmd2 = button("Command2", QStringLiteral("F8.Satırı Sil"),
                        QStringLiteral("İmlecin olduğu satırı siler. Daha sonra F1 ile Kayıt yapılmalı."));
    buttons->addWidget(cd2, 0, 0);
    buttons->addWidget(cd4, 0, 1);
    buttons->addWidget(m_command8, 0, 2);
    buttons->addWidget(m_historyButton, 0, 3);
    // Shares cell (0, 3) with the history button. The panel's opened and closed signals swap the
    // two, so that one of them is visible at a time.
    buttons->addWidget(m_historyPrintButton, 0, 3);
    buttons->addWidget(m_kdvEkle, 0, 4);
    buttons->addWidget(cd1, 1, 0);
    buttons->addWidget(cd8, 1, 4);
    buttons->addWidget(cmd2, 2, 0, 1, 2);
    auto *buttonPanel = new QWidget;
    buttonPanel->setObjectName(QStringLiteral("Picture1"));
    buttonPanel->setLayout(buttons);
    buttonPanel->setAutoFillBackground(true);
    buttonPanel->setStyleSheet(QStringLiteral("#Picture1 { background: #97bdfd; }"));
    bottom->addPart(buttonPanel);

    auto *right = new QVBoxLayout;
    auto *totals = new QHBoxLayout;
    m_text2 = box("Text2");
    m_text2->setText(QStringLiteral(" "));
    m_text2->setReadOnly(true);
    m_text3 = box("Text3");
    m_text3->setText(QStringLiteral(" "));
    m_text3->setReadOnly(true);
    m_kdvTop = box("KDVTOP");
    m_kdvTop->hide();
    totals->addWidget(label(QStringLiteral("Miktar Toplam")));
    totals->addWidget(m_text2);
    totals->addWidget(label(QStringLiteral("Tutar Toplam")));
    totals->addWidget(m_text3);
    totals->addWidget(m_kdvTop);
    right->addLayout(totals);
    m_label15 = label(QString(), "Label15");
    m_label15->setStyleSheet(QStringLiteral("color: navy; background: #c0ffff;"));
    right->addWidget(m_label15);
    right->addWidget(label(QStringLiteral(" <İnsert> Aşağı Kopyala, <Enter> Sağa Gitme, <Oklar> İstenilen Yöne gitme, "
                                          "<End>HücreSonu, <Home>HücreBaşı, <F1> Kayıt, <Esc> Çıkış"),
                           "Label11"));
    right->addWidget(label(QStringLiteral("Çıkış Yapılacak ise Üniteyi Belirtiniz . Ambara giren mal için Ünite Belirtmeyiniz."),
                           "Label9"));
    bottom->addPart(right, 1);
    root->addLayout(bottom);

    // ---- history list and status box, over the grid ----
    // The class-code history lists written-off lines too.
    m_history = new MovementHistoryPanel(this, new MovementHistory::Model(this, MovementHistory::By::HesapKodTumu));
    m_picture3 = FormParts::statusBox(this);
    // Tracking on the window and on the grid's viewport makes moves without a pressed button reach
    // eventFilter, which hides the status box on them.
    setMouseTracking(true);
    installEventFilter(this);
    m_grid->table()->viewport()->setMouseTracking(true);
    m_grid->table()->viewport()->installEventFilter(this);
    // The filter watches these boxes for the focus, which is when their lists are read again.
    for (QComboBox *c : {m_baskanAdi, m_baskanUnvani, m_uyeAdi, m_uyeUnvani})
        c->installEventFilter(this);

    resize(px(15360), px(11010));

    // ---- wiring ----
    connect(m_grid, &FisIzgarasi::currentCellChanged, this, &Dusum::onCellChanged);
    connect(m_grid, &FisIzgarasi::totalsNeeded, this, &Dusum::ToplamHesapla);
    connect(m_grid, &FisIzgarasi::historyKeyReleased, this, [this] {
        // The grid's own F9 (with any of Shift, Ctrl, Alt); a plain F9 was handled by the window.
        if (!m_history->isOpen())
            HesapHareket();
    });
    connect(m_history, &MovementHistoryPanel::opened, this, [this] { m_historyButton->hide(); m_historyPrintButton->show(); });
    connect(m_history, &MovementHistoryPanel::closed, this, [this] { m_historyButton->show(); m_historyPrintButton->hide(); });
    connect(m_history, &MovementHistoryPanel::escaped, this, [this] { m_grid->focusGrid(); });

    // While a year is typed the box passes through "2", "20" and "202". These are held back, so
    // RunState keeps the earlier year until four digits stand there. year() reads the box itself
    // and can differ from RunState in the meantime.
    connect(m_calisYil, &QLineEdit::textChanged, this, [](const QString &t) {
        if (wholeYear(t))
            RunState::instance().setWorkingYear(t.trimmed().toInt());
    });
    // The buttons pass false: Getir already refreshes the totals, and the focus is not moved to
    // the number box as it is for the page keys.
    connect(m_up, &QToolButton::clicked, this, [this] { stepNumber(+1, false); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepNumber(-1, false); });
    connect(getir, &QPushButton::clicked, this, [this] {
        if (m_fisNo->text().trimmed().isEmpty())
            Dialogs::tell(this, QStringLiteral("Bir Fiş No girmek zorundasınız.."), Dialogs::ProgramTitle,
                          Dialogs::Critical);
        else
            Getir();
    });
    connect(liste, &QPushButton::clicked, this, [this] { openWindow(QStringLiteral("Dusulen_L")); });
    connect(image1, &QToolButton::clicked, this, [this] { openWindow(QStringLiteral("Dusulen_L")); });
    connect(m_cc3, &QPushButton::clicked, this, [this] { openWindow(QStringLiteral("Dusum_L1")); });
    connect(m_command8, &QPushButton::clicked, this, [this] { openWindow(QStringLiteral("Dusum_L1")); });
    connect(cd2, &QPushButton::clicked, this, &Dusum::Kaydet);
    connect(cd4, &QPushButton::clicked, this, [this] {
        // ToplamHesapla does not touch m_kdvTop, so the VAT total is brought up to date here
        // before the DusumYaz window opens.
        KDVToplam();
        openWindow(QStringLiteral("DusumYaz"));
    });
    connect(cd1, &QPushButton::clicked, this, [this] {
        Temizle();
        Sonk();
    });
    connect(cd8, &QPushButton::clicked, this, &QWidget::close);
    connect(cmd2, &QPushButton::clicked, this, [this] { m_grid->deleteRow(); });
    connect(m_kdvEkle, &QPushButton::clicked, this, &Dusum::addVat);
    connect(m_historyButton, &QPushButton::clicked, this, [this] {
        if (m_grid->text(m_grid->row(), DusumCol::HesapKod).isEmpty())
            Dialogs::tell(this, QStringLiteral("Seçili Hesap Kod Yok. 2. Sütuna 3.Detay Hesap Kod belirtiniz. "));
        else
            HesapHareket();
    });
    connect(m_historyPrintButton, &QPushButton::clicked, this, &Dusum::printHistory);
}

// ---- operations ----

int Dusum::year() const
{
    // Taken from the box, not from RunState, so it is the year the user sees. An empty or
    // unreadable box gives 0.
    return numberOf(m_calisYil->text());
}

void Dusum::setDateToWorkingYear()
{
    // Today's day and month in the working year; 29 February of a common year keeps the old date.
    FormParts::setTodayInYear(m_tarih, RunState::instance().workingYear());
}

// Puts the headers and widths back and moves the cursor to row 1, column 0. Reading s.columns at
// each grid column is within bounds because the grid was built from the same settings.
void Dusum::IzgaraBaslik()
{
    const FisIzgarasi::Settings s = gridSettings();
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        m_grid->setColumnHeader(c, s.columns.at(c).header);
        m_grid->setColumnWidthTwips(c, s.columns.at(c).widthTwips);
    }
    m_grid->setCurrent(1, 0);
}

void Dusum::Temizle()
{
    // Forgets the loaded or saved report, so the next save does not carry its key. The number box
    // and the commission names are left as they are.
    m_shown.reset();
    setDateToWorkingYear();
    m_grid->clearCells();
    IzgaraBaslik();
}

// Proposes the next number for the working year. The number and the message are handled
// separately: without a proposed number the box keeps its text, and a message is told in either
// case.
void Dusum::Sonk()
{
    const NumberProposal p = WriteOffFlow::nextNumber(RunState::instance().workingYear());
    if (p.number > 0)
        m_fisNo->setText(QString::number(p.number));
    if (!p.message.isEmpty())
        FormParts::FlowRunner(this).tell(p.message);
}

// Takes all rows, empty ones too, so list index 0 is always grid row 1 and a line keeps its
// position. The voucher kind has no cell and comes from the row's info.
QVector<WriteOffRow> Dusum::gridRows() const
{
    QVector<WriteOffRow> rows;
    for (int r = 1; r <= m_grid->rowCount(); ++r)
        rows << WriteOffRow{m_grid->rowTexts(r), m_grid->info(r).voucherKind};
    return rows;
}

// Collects the screen into one value, lets planSave decide on it, and writes only after the plan's
// steps have passed. The report stays on screen afterwards, so the user can go on editing and save
// again.
void Dusum::Kaydet()
{
    WriteOffFlow::Screen screen;
    screen.number = m_fisNo->text();
    screen.month = m_calisAy->text();
    screen.year = year();
    screen.header.tarih = m_tarih->date();
    screen.header.komisyonBaskaniAdi = m_baskanAdi->currentText();
    screen.header.komisyonBaskaniUnvani = m_baskanUnvani->currentText();
    screen.header.uyeAdi = m_uyeAdi->currentText();
    screen.header.uyeUnvani = m_uyeUnvani->currentText();
    screen.rows = gridRows();
    // The number box may have been changed since the report was loaded, so the key of the report
    // on screen goes along beside the typed number. It is unset after Temizle.
    screen.shown = m_shown;
    const WriteOffFlow::SavePlan plan = WriteOffFlow::planSave(screen, QDate::currentDate());
    const FormParts::FlowRunner run(this, m_picture3, m_fisNo);
    if (plan.started)
        showStatus(WriteOffFlow::WaitStatus);
    if (!run.steps(plan.steps))
        return;
    const WriteOffFlow::SaveOutcome out = run.busy([&] { return WriteOffFlow::save(plan); });
    if (!out.saved) {
        // m_shown and the grid are untouched here, so the user's entries survive a failed save and
        // can be saved again.
        run.end(out.status, out.message);
        return;
    }
    // Set only once the save has succeeded. A following save then carries the key just stored,
    // also for a report that was new until now.
    m_shown = plan.key();
    run.tell(out.message);
    run.end(out.status, {}, true);
}

// Loads the report named by the number and year boxes. A failure leaves the screen alone, a
// missing report empties it, and a found one replaces header and lines. Everything but a failure
// ends with the headers reset, the cursor at the first cell and the totals recomputed.
void Dusum::Getir()
{
    const WriteOffFlow::LoadOutcome out = WriteOffFlow::load(m_fisNo->text(), year());
    using Result = WriteOffFlow::LoadOutcome::Result;
    if (out.result == Result::Failed) {
        // Nothing on screen changes: a report not read is not a report not there.
        FormParts::FlowRunner(this).tell(out.message);
        return;
    }
    if (out.result == Result::NotFound) {
        FormParts::FlowRunner(this).tell(out.message);
        // Temizle leaves the number box alone, so the number that was not found can still be seen
        // and corrected.
        Temizle();
    } else if (out.result == Result::Found) {
        const WriteOffHeader &h = out.header;
        m_fisNo->setText(QString::number(h.fisNo));
        m_tarih->setDate(h.tarih);
        m_baskanAdi->setEditText(h.komisyonBaskaniAdi);
        m_baskanUnvani->setEditText(h.komisyonBaskaniUnvani);
        m_uyeAdi->setEditText(h.uyeAdi);
        m_uyeUnvani->setEditText(h.uyeUnvani);
        m_fcins->setText(h.fcins);
        // Uses the same year() the load was made with, so the key names the report that was really
        // read.
        m_shown = WriteOffFlow::WriteOffKey{h.fisNo, year()};
        m_grid->setCurrent(1, m_grid->col());
        // Cleared before filling, as a shorter report would otherwise leave lines of the previous
        // one below its own.
        m_grid->clearCells();
        for (int i = 0; i < out.rows.size(); ++i) {
            const WriteOffRow &row = out.rows.at(i);
            // List index i belongs to grid row i + 1: the first loaded line, index 0, goes into
            // row 1.
            for (int c = 0; c < row.cells.size(); ++c)
                m_grid->setText(i + 1, c, row.cells.at(c));
            // The kind is not among the cells and needs its own copy; gridRows reads it from here
            // when the report is saved.
            m_grid->info(i + 1).voucherKind = row.kind;
        }
        if (!out.message.isEmpty())
            FormParts::FlowRunner(this).tell(out.message);
    }
    IzgaraBaslik();
    ToplamHesapla();
}

// Deletes the report named by the number and year boxes, whatever m_shown holds. The plan's steps
// run before anything is removed, and a step that does not pass ends the deletion.
void Dusum::Sil()
{
    const WriteOffFlow::DeletePlan plan = WriteOffFlow::planDelete(m_fisNo->text(), year());
    // Leaves before the status text is shown, so nothing flickers when there is nothing to delete.
    if (plan.nothing)
        return;
    showStatus(WriteOffFlow::DeletingStatus);
    const FormParts::FlowRunner run(this, m_picture3, m_fisNo);
    if (!run.steps(plan.steps))
        return;
    const WriteOffFlow::DeleteOutcome out = WriteOffFlow::remove(plan);
    if (!out.deleted) {
        run.end(out.status, out.message);
        return;
    }
    // The screen is emptied only after the deletion succeeded; on a failure the lines stay
    // visible.
    Temizle();
    run.end(out.status, {}, true);
}

// Entry point for the report list. The year has to be set before Getir, which reads it from the
// box, and setting it also moves the working year in RunState. A year below 1000, such as the 0 of
// an invalid date, is ignored and the year on screen is used.
void Dusum::loadReport(int fisNo, int reportYear)
{
    if (reportYear >= 1000 && reportYear != year())
        m_calisYil->setText(QString::number(reportYear));
    m_fisNo->setText(QString::number(fisNo));
    Getir();
}

// Writes a line chosen in the picker into the current row and leaves the cursor on the quantity,
// the one value the user has to give.
void Dusum::writePickedLine(const WriteOffRow &row)
{
    // Grid rows start at 1, so a current row of 0 or less falls back to the first line.
    const int r = std::max(1, m_grid->row());
    // A row that named another line starts clean: its quantity, registry
    // number and rate belonged to that line.
    if (!m_grid->text(r, DusumCol::HesapKod).isEmpty()) {
        for (int c : {int(DusumCol::Miktar), int(DusumCol::SicilNo), int(DusumCol::KDV)})
            m_grid->setText(r, c, QString());
    }
    for (int c = 0; c < row.cells.size(); ++c) {
        // The picked quantity is left out, as are the columns after SicilNo except the VAT rate.
        // On a row without a class code, a quantity typed beforehand therefore stays; on a reused
        // row it was emptied above.
        if (c == DusumCol::Miktar || (c > DusumCol::SicilNo && c != DusumCol::KDV))
            continue;
        m_grid->setText(r, c, row.cells.at(c));
    }
    // Travels beside the cells, like in Getir, so that the save finds the kind of the picked line.
    m_grid->info(r).voucherKind = row.kind;
    m_cc3->hide();
    m_grid->setCurrent(r, DusumCol::Miktar);
    // The cell editor, when shown, lies over the grid and must have the focus itself for the typed
    // quantity to land in it.
    if (m_grid->textEditor()->isVisible())
        m_grid->textEditor()->setFocus();
    else
        m_grid->focusGrid();
}

// A snapshot of what is on screen, unsaved edits included. Rows come in grid order with the empty
// ones kept, so list index 0 is row 1.
WriteOffSheet Dusum::sheet() const
{
    WriteOffSheet s;
    s.fisNo = m_fisNo->text();
    s.tarih = m_tarih->date();
    s.komisyonBaskaniAdi = m_baskanAdi->currentText();
    s.komisyonBaskaniUnvani = m_baskanUnvani->currentText();
    s.uyeAdi = m_uyeAdi->currentText();
    s.uyeUnvani = m_uyeUnvani->currentText();
    for (int r = 1; r <= m_grid->rowCount(); ++r)
        s.rows << m_grid->rowTexts(r);
    return s;
}

// Adds up from the texts of all rows each time and does not carry a sum forward, so it can be
// called repeatedly and in any state of the grid.
void Dusum::ToplamHesapla()
{
    QVector<QStringList> rows;
    for (int r = 1; r <= m_grid->rowCount(); ++r)
        rows << m_grid->rowTexts(r);
    const WriteOffTotals::Totals t = WriteOffTotals::toplamHesapla(rows);
    m_text2->setText(t.quantity);
    m_text3->setText(t.amount);
}

void Dusum::KDVToplam()
{
    QVector<QStringList> rows;
    for (int r = 1; r <= m_grid->rowCount(); ++r)
        rows << m_grid->rowTexts(r);
    // rows is a copy of the cell texts, so a change made to the list during the calculation does
    // not reach the grid.
    m_kdvTop->setText(WriteOffTotals::kdvToplam(rows));
}

// Replaces the current row's unit price with the price including its VAT rate. The rate cell is
// left as it is, so a second press starts from the price already raised.
void Dusum::addVat()
{
    const int r = m_grid->row();
    const WriteOffTotals::KdvEkle k =
        WriteOffTotals::kdvEkle(m_grid->text(r, DusumCol::BirimFiyat), m_grid->text(r, DusumCol::KDV));
    if (!k.changed)
        return;
    m_grid->setText(r, DusumCol::BirimFiyat, k.price);
    // An editor over the price cell holds its own text and would go on showing the old price.
    if (m_grid->col() == DusumCol::BirimFiyat)
        m_grid->textEditor()->setText(k.price);
}

// Serves the F9 key, the history button and the grid's own key release. The check for an empty
// code sits here so that each of these ways is covered.
void Dusum::HesapHareket()
{
    const int r = m_grid->row();
    const QString code = m_grid->text(r, DusumCol::HesapKod);
    if (code.isEmpty()) {
        Dialogs::tell(this, QStringLiteral(" Seçili Hesap Yok.   2. Sütunda Hesap No belirtiniz.   "));
        return;
    }
    m_history->HesapHareket(code, m_grid->text(r, DusumCol::SinifAdi));
}

void Dusum::printHistory()
{
    const int r = m_grid->row();
    // The date passed is the report's own from the date box, not today's.
    m_history->printList(m_grid->text(r, DusumCol::Unite), m_grid->text(r, DusumCol::HesapKod), m_tarih->date());
}

void Dusum::showStatus(const QString &text)
{
    FormParts::showStatus(m_picture3, text);
}

void Dusum::openWindow(const QString &name)
{
    // A name that is not registered is passed over silently; the button or key then does nothing.
    if (WindowRegistry::has(name))
        WindowRegistry::open(name);
}

// Moves the number by delta and loads that report. If the number could not be stepped, nothing is
// loaded and the screen stays. The page keys pass totals as true, which also puts the focus back
// in the number box so that paging can go on.
void Dusum::stepNumber(int delta, bool totals)
{
    if (!FormParts::stepNumber(m_fisNo, delta))
        return;
    Getir();
    if (totals) {
        ToplamHesapla();
        m_fisNo->setFocus();
    }
}

// Fits the buttons and the hint to the new cell: the VAT button belongs to the price column, the
// picker button to the class code and class name.
void Dusum::onCellChanged(int row, int col)
{
    // Gone from the first cell change on; F10 opens the same picker window.
    m_command8->hide();
    m_kdvEkle->setVisible(col == DusumCol::BirimFiyat);
    if (col <= DusumCol::SicilNo || col == DusumCol::KDV)
        m_label15->setText(hint(col));
    if (col == DusumCol::HesapKod || col == DusumCol::SinifAdi) {
        QTableWidget *t = m_grid->table();
        // The grid counts rows from 1 and the model from 0, so grid row 3 is model row 2.
        const QRect cell = t->visualRect(t->model()->index(row - 1, col));
        // The left edge plus the width is the cell's right edge; the button starts px(250) less
        // px(40) beyond it, so the cell's text stays readable.
        m_cc3->move(cell.left() - px(40) + cell.width() + px(250), cell.top());
        m_cc3->show();
        m_cc3->raise();
    } else {
        m_cc3->hide();
    }
}

// Reads the earlier entries again while keeping the text in the box. clear() empties the edit line
// too, which is why the text is saved first and put back last. Signals are blocked, so filling the
// list does not look like a choice by the user.
void Dusum::refillCommission(QComboBox *box)
{
    const QString kept = box->currentText();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(WriteOffStore::commissionList(box->objectName(), m_fcins->text()));
    box->setEditText(kept);
}

// ---- keys ----

// The window's key table. No rule uses the key up: the focused control's own
// handling (number box and header order below, grid and cell editors) follows.
void Dusum::wireKeys()
{
    using Press = KeyMap::Press;
    auto *keys = new KeyMap(this);
    // Wraps an action so that it returns false to the key map, meaning the key is not used up.
    // Rules added through act get this without having to remember it.
    auto act = [keys](int key, std::function<void(const Press &)> action) {
        keys->on(key, [action](const Press &p) {
            action(p);
            return false;
        });
    };
    // Without a number F1 does nothing at all, not even a message.
    act(Qt::Key_F1, [this](const Press &) {
        if (!m_fisNo->text().trimmed().isEmpty())
            Kaydet();
    });
    act(Qt::Key_F2, [this](const Press &) {
        KDVToplam();
        openWindow(QStringLiteral("DusumYaz"));
    });
    act(Qt::Key_F3, [this](const Press &) {
        // Emptied first because Sonk writes only when it has a number to propose. Otherwise the
        // old number would stand beside an emptied screen.
        m_fisNo->clear();
        Temizle();
        Sonk();
        m_fisNo->setFocus();
    });
    act(Qt::Key_F6, [this](const Press &) { Sil(); });
    act(Qt::Key_F9, [this](const Press &p) {
        // The modifiers are compared exactly, so F9 with Shift or with two modifiers does nothing
        // here and is left to the grid's key release.
        if (p.modifiers == Qt::NoModifier)
            HesapHareket();
        else if (p.modifiers == Qt::ControlModifier)
            printHistory();
    });
    act(Qt::Key_F10, [this](const Press &) { openWindow(QStringLiteral("Dusum_L1")); });
    // Escape leaves in two stages: from another field it goes to the number box, and pressed there
    // it closes the window through fieldKey.
    act(Qt::Key_Escape, [this](const Press &) { m_fisNo->setFocus(); });
    act(Qt::Key_Insert, [this](const Press &) { m_grid->copyDown(); });
    keys->then([this](const Press &p) { return fieldKey(p); });
}

// Handles the keys that depend on the focused control and returns true when the key is used up.
// The number box has its own set, F8 belongs to the grid, and the header fields follow the order
// table below.
bool Dusum::fieldKey(const KeyMap::Press &press)
{
    QWidget *receiver = press.control;
    const int key = press.key;
    const bool forward = isEnter(key) || key == Qt::Key_Down;
    auto focus = [](QWidget *w) {
        w->setFocus();
        return true;
    };
    if (receiver == m_fisNo) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_fisNo->text().trimmed().isEmpty()) {
                Dialogs::tell(this, QStringLiteral("Bir Fiş No girmek zorundasınız.."), Dialogs::ProgramTitle,
                              Dialogs::Critical);
                return true;
            }
            Getir();
            m_tarih->setFocus();
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        case Qt::Key_Down:
            return focus(m_tarih);
        // Used up without an action, so these keys neither leave the number box nor move its
        // cursor.
        case Qt::Key_Up:
        case Qt::Key_End:
            return true;
        // Home goes to report number 1 of the year on screen.
        case Qt::Key_Home:
            m_fisNo->setText(QStringLiteral("1"));
            Getir();
            ToplamHesapla();
            return true;
        // Page Down goes up in number and Page Up goes down, as in paging through a book: from 7,
        // Page Down loads 8.
        case Qt::Key_PageDown:
            stepNumber(+1, true);
            return true;
        case Qt::Key_PageUp:
            stepNumber(-1, true);
            return true;
        default:
            return false;
        }
    }
    // The grid and its editor: F8 deletes the current line.
    if (key == Qt::Key_F8 && (receiver == m_grid->table() || receiver == m_grid->textEditor())) {
        m_grid->deleteRow();
        return true;
    }
    // An editable combo or a date box may hand the key to its inner line edit, so a child of the
    // field counts as the field.
    auto isIn = [receiver](QWidget *w) { return receiver == w || w->isAncestorOf(receiver); };
    struct Step {
        QWidget *field, *next, *previous;
    };
    // Each entry gives a field, where Enter or Down goes, and where Up goes. A null next marks the
    // end of the header, from where the cursor enters the grid.
    const Step order[] = {{m_tarih, m_baskanAdi, m_fisNo},
                          {m_baskanAdi, m_baskanUnvani, m_tarih},
                          {m_baskanUnvani, m_uyeAdi, m_baskanAdi},
                          {m_uyeAdi, m_uyeUnvani, m_baskanAdi},
                          {m_uyeUnvani, nullptr, m_uyeAdi}};
    for (const Step &s : order) {
        if (!isIn(s.field))
            continue;
        // Up and Down are used up for moving between fields, so they do not step the date or
        // change a combo's choice.
        if (key == Qt::Key_Up)
            return focus(s.previous);
        // Other keys go back unused, so that typing still reaches the field.
        if (!forward)
            return false;
        if (s.next)
            return focus(s.next);
        m_grid->setCurrent(std::max(1, m_grid->row()), m_grid->col());
        m_grid->focusGrid();
        return true;
    }
    return false;
}

// Refreshes a commission list when its box gets the focus and hides the status box on a mouse
// move. Both are side effects only; the event goes on to the base class.
bool Dusum::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        for (QComboBox *c : {m_baskanAdi, m_baskanUnvani, m_uyeAdi, m_uyeUnvani})
            if (watched == c && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                refillCommission(c);
    } else if (type == QEvent::MouseMove && (watched == this || watched == m_grid->table()->viewport())) {
        m_picture3->hide();
    }
    return QWidget::eventFilter(watched, event);
}
