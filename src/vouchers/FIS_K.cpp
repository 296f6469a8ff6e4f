/*
 * Runs the window in which a voucher is typed, loaded, saved and deleted. The grid and header
 * strip hold the working data as texts; VoucherFlow plans and performs storage work on copies of
 * them, and the results are written back here. Two states must stay apart: the kind box is part of
 * the voucher's key, while the mode box steers headings, totals and the column used for
 * quantities. After a load, save or clear, markSaved records the screen as the baseline, and
 * actions that would replace it ask mayDiscard first. Other windows reach it through VoucherPort.
 */
#include "vouchers/FIS_K.h"

#include "ui/Dialogs.h"
#include "ui/FormParts.h"
#include "common/RunState.h"
#include "data/FieldWidths.h"
#include "ui/FisIzgarasi.h"
#include "ui/MovementHistoryPanel.h"
#include "vouchers/MovementHistory.h"
#include "vouchers/TransactionKinds.h"
#include "vouchers/VatRateEditor.h"
#include "vouchers/VoucherColumns.h"
#include "vouchers/VoucherFlow.h"
#include "vouchers/VoucherHeaderStrip.h"
#include "common/Amounts.h"
#include "vouchers/VoucherStore.h"
#include "vouchers/VoucherTotals.h"
#include "vouchers/VoucherWindowLookups.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column widths in twips, in the order of the Col values. A new column needs an entry here and in
// the header list below, at the same position: a missing width would silently become 0, and a
// missing header would be read out of range.
const int Widths[Col::Count] = {4, 1850, 2500, 3400, 910, 1000, 1220, 1300, 660, 660, 1000, 2300, 630, 630, 20, 700, 20};

// Describes the grid as data: first plain columns, then the limits and editors laid over single
// ones. The columns must exist before the combo helper runs, because it changes entries of the
// list in place.
FisIzgarasi::Settings voucherGridSettings()
{
    FisIzgarasi::Settings s;
    const QStringList headers = {
        QStringLiteral("Sıra"), QStringLiteral(" 3.Detay Kod"), QStringLiteral("Malzeme Sınıfı"),
        QStringLiteral("Özellik-Marka"), QStringLiteral("Birimi"), QStringLiteral("Miktarı"),
        QStringLiteral("BirimFiyat"), QStringLiteral("BelgeTarih"), QStringLiteral("Ünite"),
        QStringLiteral("İşlem"), QStringLiteral("ÇıkanMiktar"), QStringLiteral("Kime Verildiği"),
        QStringLiteral("AmbarNo"), QStringLiteral("KDV"), QStringLiteral("Ö.Kod"), QString(), QString()};
    for (int c = 0; c < Col::Count; ++c) {
        FisIzgarasi::Column col;
        col.header = headers.at(c);
        col.widthTwips = Widths[c];
        s.columns << col;
    }
    // Turns an existing column into one with a drop-down. The editor name identifies the control,
    // and the offsets and extra width size its box relative to the cell. The class code and class
    // name lists pass false for textToCell, the unit and kind lists pass true.
    auto combo = [&](int c, const char *name, int top, int left, int extraWidth, bool textToCell) {
        FisIzgarasi::Column &col = s.columns[c];
        col.editor = FisIzgarasi::Editor::Combo;
        col.editorName = QString::fromLatin1(name);
        col.top = top;
        col.left = left;
        col.extraWidth = extraWidth;
        col.textToCell = textToCell;
    };
    // The cells typed as they are stored take no more than their fields keep
    // (the lists show codes with names, units and kinds by name: not cut).
    s.columns[Col::Ozellik].maxLength = FieldWidths::FIS::Ozellik;
    s.columns[Col::Birimi].maxLength = FieldWidths::FIS::Birimi;
    s.columns[Col::KimeVerildigi].maxLength = FieldWidths::FIS::KimeVerildigi;
    s.columns[Col::AmbarNo].maxLength = FieldWidths::FIS::AmbarNo;
    s.columns[Col::OzelKod].maxLength = FieldWidths::FIS::OzelKod;
    // The class name shows as the class table spells it.
    s.columns[Col::SinifAdi].keepsCase = true;
    combo(Col::HesapKod, "HesKod", 0, 0, 1600, false);
    combo(Col::SinifAdi, "Detay3", 0, 0, 1500, false);
    combo(Col::Unite, "UniteAd", -20, -60, 2600, true);
    combo(Col::IslemTur, "IslemTur", -20, -60, 750, true);
    // The kind is chosen in its box (F4, a typed code); Enter on the grid goes
    // on to the quantity given out, so a line typed by keys reaches it after
    // the unit without stepping on the kind the line already holds.
    s.columns[Col::IslemTur].gridEnterMovesOn = true;
    FisIzgarasi::Column &date = s.columns[Col::BelgeTarih];
    date.editor = FisIzgarasi::Editor::Date;
    date.editorName = QStringLiteral("TDate");
    date.top = -20;
    date.left = 20;
    date.extraWidth = 250;
    date.extraHeight = 80;
    s.rows = VoucherMaxLines;
    // Written as a plain index into the header list above, where position 13 is "KDV"; inserting a
    // column before it shifts the meaning of this number and of the one below.
    s.lastColumn = 13;
    s.enterSkipBefore = 10;
    s.dateColumn = Col::BelgeTarih;
    s.unitColumn = Col::Birimi;
    s.defaultUnit = QStringLiteral("ADET");
    s.vatColumn = Col::KDV;
    s.vatCopyColumns = {Col::HesapKod, Col::SinifAdi};
    s.priceColumn = Col::BirimFiyat;
    s.totalColumns = {Col::Miktar, Col::BirimFiyat};
    s.upperCase = true;
    return s;
}

// Gives the help line for a grid column, by position. onCellChanged asks only for columns below
// 14, so on later columns the last hint stays on screen.
QString hint(int col)
{
    switch (col) {
    case 0: return QString(37, u' ');
    case 1: return QStringLiteral(" Açılır Liste den Hesap Kod(3.Detay Kod) seç veya Yaz ve Enter.  Malzeme Sınıf Listesini F10 ile Ekrana getirip, seçebilirsiniz.");
    case 2: return QStringLiteral(" Açılır Liste den Malzeme Sınıf Adını seç. ");
    case 3: return QStringLiteral(" Malzeme Marka-Özelliğini Yazınız. ilk Harfi Belirtip F10 ile Süzme Yapabilirsiniz.");
    case 4: return QStringLiteral(" Ölçü Birimi (Adet, Kg, Metre, Litre, Top vb.) Yazınız.  ");
    case 5: return QStringLiteral(" Malzeme Miktarı-Adetini Yazınız .") + QString(38, u' ');
    case 6: return QStringLiteral(" Birim Fiyatı Yazınız.(Bir Adetinin Fiyatını)");
    case 7: return QStringLiteral(" Fatura-Tutanak-Belge-Makbuz-Hibe-TeslimEvrakı  vs. Tarihini Yazınız.  ");
    case 8: return QStringLiteral(" Malzemenin Verildiği Üniteyi Seçin veya ÜniteKod Yazınız. Malzeme Ambarda kalacaksa Ünite Kod yazmayınız.  ");
    case 9: return QStringLiteral(" İşlem Türünü Seçiniz. F4 ile açılır listeden seçebilirsiniz.");
    case 10: return QStringLiteral(" Birime(veya Kişiye) verilen Çıkış Miktarını Yazınız.  ");
    case 11: return QStringLiteral(" Malzemeyi Kurum içinde Teslim Alan veya Kullanacak olanı Yazınız.  ");
    case 12: return QStringLiteral(" Ambar No Yazınız.(Tek ambar kullanıyorsanız Boş bırakılabilir). ");
    case 13: return QStringLiteral(" Döküm aşmasında Filitre(Süzgeç) olabilecek Kod Yazınız.(Boş bırakılabilir). ");
    default: return QString();
    }
}

using FormParts::box;
using FormParts::button;
using FormParts::label;
using FormParts::px;


// Shared first sentence of two questions; mayDiscard and closeEvent each append their own ending.
const QString UnsavedWork =
    QStringLiteral("Ekrandaki fişte kaydedilmemiş bilgiler var; kaydetmezseniz kaybolacak.");

} // namespace

// The order matters: the key table refers to controls made by buildUi, and loadWindow writes into
// them.
FIS_K::FIS_K()
{
    setObjectName(QStringLiteral("FIS_K"));
    setWindowTitle(QStringLiteral("Fiş Giriş-Düzeltme"));
    buildUi();
    wireKeys();
    loadWindow();
}

FIS_K::~FIS_K() = default;

// Builds the controls from top to bottom, then the helpers that need them, and connects signals
// last. Texts set while building therefore start none of the handlers below.
void FIS_K::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    // ---- header strip ----
    m_header = new VoucherHeaderStrip(this);
    m_fisNo = m_header->numberBox();
    m_calisYil = m_header->yearBox();
    root->addWidget(m_header);

    // ---- grid ----
    m_grid = new FisIzgarasi(voucherGridSettings(), this);
    m_grid->setObjectName(QStringLiteral("FisIzgarasi"));
    m_grid->setMinimumHeight(px(6735) / 2);
    root->addWidget(m_grid, 1);
    // The position in this list is the kind code less one, as the comboChosen handler below relies
    // on. Reordering the labels would make a picked entry store another code.
    if (QComboBox *kinds = m_grid->comboEditor(Col::IslemTur)) {
        kinds->addItems(TransactionKinds::labels());
        kinds->setEditText(QString());
    }
    if (QComboBox *units = m_grid->comboEditor(Col::Unite)) {
        units->setEditText(QStringLiteral(" "));
        units->setToolTip(QStringLiteral("Ünite Belirtilmiş ise Çıkış Yapılmıştır. Ambara giren mal için Ünite Belirtmeyiniz."));
    }
    const QString classTip = QStringLiteral("Oku Tıklayarak Tanımlı Malzeme Çağırabilirsiniz. F4 Tuşu ile Liste açılabilir.");
    if (QComboBox *c = m_grid->comboEditor(Col::HesapKod))
        c->setToolTip(classTip);
    if (QComboBox *c = m_grid->comboEditor(Col::SinifAdi))
        c->setToolTip(classTip);

    m_label15 = label(QString(), "Label15");
    root->addWidget(m_label15);
    for (const QString &h : {QStringLiteral("  Kuruş için . (Nokta) kullanınız."),
                             QStringLiteral(" İşlem Tür Kod : 1-8 arası Giriş, 9-19 Çıkış Kodlarıdır."),
                             QStringLiteral(" Çıkış Yapılacak ise Üniteyi Belirtiniz . Malzeme Ambarda Kalacak ise Ünite Belirtmeyiniz."),
                             QStringLiteral(" <İnsert> Aşağı Kopyala, <Enter> Sağa Gitme, <Oklar> İstenilen Yöne gitme, <Ctrl>+<Oklar> Sağ-Sol Başa Gitme, <End>HücreSonu, <Home>HücreBaşı")})
        root->addWidget(label(h));
    // The hint of the VAT-rate editor keeps its line while hidden, so showing it
    // moves nothing and covers no button.
    m_label10 = label(QStringLiteral("KDV yazınız ve Enter 'a Basınız. KDV Oranını Değiştirebilirsiniz."), "Label10");
    QSizePolicy keepPlace = m_label10->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_label10->setSizePolicy(keepPlace);
    m_label10->hide();
    root->addWidget(m_label10);

    // ---- buttons and totals ----
    auto *bottom = new QHBoxLayout;
    auto *buttons = new QGridLayout;
    auto *cd2 = button("cd2", QStringLiteral("F1 Kayıt"), QStringLiteral("Ekrandakileri Kaydeder"));
    auto *cd4 = button("Cd4", QStringLiteral("F2  Yaz"), QStringLiteral("Nokta Vuruşlu Yazıcı için Fişi Kağıda Yazdırma."));
    auto *cd3 = button("cd3", QStringLiteral("F10  Malzeme Liste"), QStringLiteral("Malzeme Liste"));
    auto *cmd8 = button("Command8", QStringLiteral("F8 Malzeme Sınıf"), QStringLiteral("Malzeme-Ürün Tanımlama."));
    auto *cmd2 = button("Command2", QStringLiteral("F6 Satırı Sil"), QStringLiteral("İmlecin olduğu satırı siler. Daha sonra F1 ile Kayıt yapılmalı."));
    m_kdvEkle = button("CmdKDVEkle", QStringLiteral("Ctrl+F6  KDV Ekle"), QStringLiteral("Birim Fiyatı KDV li Hale getirir."));
    {
        // Shown only on the price column; its place stays, so the panel does not jump.
        QSizePolicy keepPlace = m_kdvEkle->sizePolicy();
        keepPlace.setRetainSizeWhenHidden(true);
        m_kdvEkle->setSizePolicy(keepPlace);
    }
    m_kdvEkle->hide();
    auto *cmd1 = button("Command1", QStringLiteral("Zimmet"), QStringLiteral("Nokta Vuruşlu Yazıcı için Fişi Kağıda Yazdırma."));
    auto *cd5 = button("cd5", QStringLiteral("F5  Sil"), QStringLiteral("Kartı Siler"));
    // This button and the print button after it share one cell of the button grid. The opened and
    // closed signals of the history panel swap them, so the two are not meant to be visible
    // together.
    m_historyButton = button("Command6", QStringLiteral("F9 Hesap Rapor"), QStringLiteral("İmlecin bulunduğu  satırdaki Hesabın, Hareket bilgilerini Listeler."));
    m_historyPrintButton = button("Cmd9", QStringLiteral("Shift F4 HesapYaz"), QStringLiteral("İmlecin bulunduğu  satırdaki Hesabın, Hareket bilgilerini Yazdırır."));
    m_historyPrintButton->hide();
    auto *cyaz2 = button("Cyaz2", QStringLiteral("F7_ İstek "), QStringLiteral("Mürekkepli Yazıcı için Fişi Kağıda Yazdırma."));
    auto *c6 = button("c6", QStringLiteral("Hesap Planı"), QStringLiteral("Hesap Planı Kartı Modülünü Açar"));
    auto *cd8 = button("cd8", QStringLiteral("Esc_Çıkış"), QStringLiteral("Çıkış"));
    buttons->addWidget(cd2, 0, 0);
    buttons->addWidget(cd4, 0, 1);
    buttons->addWidget(cd3, 0, 2);
    buttons->addWidget(cmd8, 0, 3);
    buttons->addWidget(cmd2, 0, 4);
    buttons->addWidget(m_kdvEkle, 0, 5);
    buttons->addWidget(cmd1, 1, 0);
    buttons->addWidget(cd5, 1, 1);
    buttons->addWidget(m_historyButton, 1, 2);
    buttons->addWidget(m_historyPrintButton, 1, 2);
    buttons->addWidget(cyaz2, 1, 3);
    buttons->addWidget(c6, 1, 4);
    buttons->addWidget(cd8, 1, 5);
    bottom->addLayout(buttons);

    auto *totals = new QGridLayout;
    m_text2 = box("Text2");
    m_text2->setText(QStringLiteral(" "));
    m_text2->setReadOnly(true);
    m_text3 = box("Text3");
    m_text3->setText(QStringLiteral(" "));
    m_text3->setReadOnly(true);
    m_kdvTop = box("KDVTOP");
    m_kdvTop->hide();
    m_uniteAd2 = box("UniteAd2");
    m_islemAd = box("IslemAd");
    m_islemAd->hide();
    m_label13 = label(QString(), "Label13");
    m_label19 = label(QString(), "Label19");
    m_label20 = label(QString(), "Label20");  // the unit name last chosen, for nobody to see
    m_label20->hide();
    m_hangi = box("Hangi");
    m_hangi->setMaximumWidth(px(500));
    m_fcins = box("FCins");
    m_fcins->hide();
    m_ilk1 = box("ilk1");
    m_ilk1->hide();
    m_calisAy = box("CalisAy");
    m_calisAy->setMaximumWidth(px(600));
    totals->addWidget(label(QStringLiteral("Miktar Toplam")), 0, 0);
    totals->addWidget(m_text2, 1, 0);
    totals->addWidget(label(QStringLiteral("Tutar Toplam")), 0, 1);
    totals->addWidget(m_text3, 1, 1);
    totals->addWidget(m_uniteAd2, 2, 0, 1, 2);
    totals->addWidget(m_label13, 3, 0, 1, 2);
    totals->addWidget(m_label19, 4, 0);
    auto *small = new QHBoxLayout;
    small->addWidget(m_label20);
    small->addStretch(1);
    small->addWidget(label(QStringLiteral("ÇalışAy")));
    small->addWidget(m_calisAy);
    small->addWidget(m_hangi);
    small->addWidget(m_fcins);
    small->addWidget(m_ilk1);
    small->addWidget(m_kdvTop);
    small->addWidget(m_islemAd);
    totals->addLayout(small, 5, 0, 1, 2);
    // Walks over the addresses of the three members so one loop can create, name and hide each
    // box. They stay hidden until showMovementTotals fills them.
    for (QLineEdit **e : {&m_gelenTop1, &m_cikanTop1, &m_kalanTop1}) {
        const char *name = e == &m_gelenTop1 ? "GelenTop1" : e == &m_cikanTop1 ? "CikanTop1" : "KalanTop1";
        *e = box(name);
        (*e)->setReadOnly(true);
        (*e)->hide();
        small->addWidget(*e);
    }
    bottom->addLayout(totals);
    root->addLayout(bottom);

    // The VAT-rate editor floats beside the price cell.
    m_vat = new VatRateEditor(this, m_label10);

    // The kind is passed as a function, not as a text, so a lookup made after a change of kind
    // sees the new value.
    m_lookups = new VoucherWindowLookups(m_grid, m_header, [this] { return fcins(); }, this);
    m_history = new MovementHistoryPanel(this, new MovementHistory::Model(this));

    m_picture3 = FormParts::statusBox(this);
    // Without tracking, Qt reports mouse moves only while a button is down. The status box is
    // hidden on the first move, so both the window and the grid's viewport need it; the viewport
    // receives its own mouse events and gets its own filter.
    setMouseTracking(true);
    installEventFilter(this);
    m_grid->table()->viewport()->setMouseTracking(true);
    m_grid->table()->viewport()->installEventFilter(this);

    resize(px(18615), px(11010));

    // ---- wiring ----
    connect(m_grid, &FisIzgarasi::currentCellChanged, this, &FIS_K::onCellChanged);
    connect(m_grid, &FisIzgarasi::totalsNeeded, this, &FIS_K::ToplamHesapla);
    // The total boxes follow every change of a quantity, price or rate, typed or written.
    connect(m_grid->table(), &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        const int c = item->column();
        if (c == Col::Miktar || c == Col::BirimFiyat || c == Col::Cikan || c == Col::KDV)
            ToplamHesapla();
        // The kind label follows the kind code, so a print before the save shows it.
        if (c == Col::IslemTur) {
            const int r = item->row() + 1;
            m_grid->info(r).kindLabel = TransactionKinds::labelOfText(item->text());
            if (r == 1)
                m_islemAd->setText(m_grid->info(1).kindLabel);
            if (r == m_grid->row())
                m_label19->setText(m_grid->info(r).kindLabel);
        }
    });
    // Opening the rate box is left to openVatEditor; a request from the grid only moves the focus
    // into a box that is already open.
    connect(m_grid, &FisIzgarasi::vatEditorRequested, this, [this](bool fromEditor) {
        if (fromEditor && m_vat->isOpen())
            m_vat->takeFocus();
    });
    connect(m_vat, &VatRateEditor::applied, this, &FIS_K::applyVat);
    connect(m_vat, &VatRateEditor::cancelled, m_grid, &FisIzgarasi::focusGrid);
    // List positions count from 0 and kind codes from 1: the first entry stores "1", the ninth
    // "9". An index of -1 means nothing was picked and leaves the cell alone.
    connect(m_grid, &FisIzgarasi::comboChosen, this, [this](int col, int index) {
        // A kind picked from the list goes into the cell as its code.
        if (col == Col::IslemTur && index >= 0)
            m_grid->setText(m_grid->row(), Col::IslemTur, QString::number(index + 1));
    });
    connect(m_lookups, &VoucherWindowLookups::unitChosen, this, [this](const QString &unitName) {
        m_uniteAd2->setText(unitName);
        m_label20->setText(unitName);
    });

    // The history list: "F9 Hesap Rapor" gives way to "Shift F4 HesapYaz" while it is up.
    connect(m_history, &MovementHistoryPanel::opened, this, [this] {
        m_historyButton->hide();
        m_historyPrintButton->show();
    });
    connect(m_history, &MovementHistoryPanel::closed, this, [this] {
        m_historyButton->show();
        m_historyButton->raise();
    });
    connect(m_history, &MovementHistoryPanel::escaped, m_grid, &FisIzgarasi::focusGrid);
    // F9 released on the grid itself (when nothing else took the focus) asks
    // for the class-code history whatever the column.
    connect(m_grid, &FisIzgarasi::historyKeyReleased, this, [this] {
        const int r = m_grid->row();
        m_history->HesapHareket(m_grid->text(r, Col::HesapKod), m_grid->text(r, Col::SinifAdi));
    });

    // Each keystroke sets the program's working year, so typing 2024 passes through 2, 20 and 202,
    // and text that is no whole number gives 0. m_loading blocks this while loadWindow fills the
    // box from that same working year.
    connect(m_calisYil, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_loading)
            RunState::instance().setWorkingYear(Amounts::wholeNumber(t).value_or(0));
    });
    connect(m_calisYil, &QLineEdit::editingFinished, this, [this] {
        RunState::instance().setWorkingYear(Amounts::wholeNumber(m_calisYil->text()).value_or(0));
    });
    connect(m_header, &VoucherHeaderStrip::stepRequested, this, &FIS_K::stepNumber);
    connect(m_header, &VoucherHeaderStrip::gridRequested, this, &FIS_K::enterGrid);
    // A number other than zero loads, after the question about unsaved work. An empty box brings
    // the message, and a plain "0" does neither.
    connect(m_header, &VoucherHeaderStrip::getirClicked, this, [this] {
        if (Amounts::val(m_fisNo->text()) != 0) {
            if (mayDiscard())
                Getir();
        }
        else if (m_fisNo->text().trimmed().isEmpty())
            Dialogs::tell(this, QStringLiteral("Bir Fiş No girmek zorundasınız.."), Dialogs::ProgramTitle, Dialogs::Critical);
    });
    connect(m_header, &VoucherHeaderStrip::listeClicked, this, [this] {
        openDocument(QStringLiteral("FIS_L"), {{QStringLiteral("Hangi"), hangi()}, {QStringLiteral("FCins1"), fcins()}});
    });
    connect(cd2, &QPushButton::clicked, this, &FIS_K::Kaydet);
    connect(cd4, &QPushButton::clicked, this, [this] { openFisYaz(true); });
    connect(cd3, &QPushButton::clicked, this, [this] { openMaterialList(true); });
    connect(cmd8, &QPushButton::clicked, this, [this] {
        openDocument(QStringLiteral("SinifTani"), {{QStringLiteral("Hangi"), QStringLiteral("Fis_K")}});
    });
    connect(cmd2, &QPushButton::clicked, this, &FIS_K::deleteRow);
    connect(m_kdvEkle, &QPushButton::clicked, this, [this] { openVatEditor(true); });
    connect(cmd1, &QPushButton::clicked, this, &FIS_K::openZimmet);
    connect(cd5, &QPushButton::clicked, this, &FIS_K::Sil);
    connect(m_historyButton, &QPushButton::clicked, this, [this] { historyAction(false); });
    connect(m_historyPrintButton, &QPushButton::clicked, this, [this] { historyAction(true); });
    connect(cyaz2, &QPushButton::clicked, this, &FIS_K::openIstek);
    connect(c6, &QPushButton::clicked, this, [this] { openDocument(QStringLiteral("HESAP_K"), {}); });
    connect(cd8, &QPushButton::clicked, this, &QWidget::close);

    // Pairs each button with the window it opens, so updateOpenButtons can disable those whose
    // window is not registered. Keys do not pass through these buttons; openDocument repeats the
    // check for them.
    m_openButtons = {{m_header->listButton(), QStringLiteral("FIS_L")},
                     {cd4, QStringLiteral("FisYaz")},
                     {cmd8, QStringLiteral("SinifTani")},
                     {cmd1, QStringLiteral("ZimmetYaz")},
                     {cyaz2, QStringLiteral("IstekYaz")},
                     {c6, QStringLiteral("HESAP_K")},
                     {cd3, QStringLiteral("Malzeme_L")}};
    updateOpenButtons();
}

// The window's key table. No rule uses the key up: the focused control's own
// handling (number box and header order below, grid and cell editors) follows.
void FIS_K::wireKeys()
{
    using Press = KeyMap::Press;
    m_keys = new KeyMap(this);
    m_keys->leave(m_vat);  // the rate box's Enter and Esc are its own
    // The key does nothing while the number box is blank, unlike the save button, which goes to
    // Kaydet in any case.
    m_keys->on(Qt::Key_F1, [this](const Press &) {
        if (!m_fisNo->text().trimmed().isEmpty())
            Kaydet();
        return false;
    });
    m_keys->on({Qt::Key_Return, Qt::Key_Enter}, [this](const Press &) {
        // The lookup runs while the code column is still current; only then does the cursor go to
        // the class name beside it.
        if (m_grid->col() == Col::HesapKod) {
            m_lookups->lookUpTypedCode();
            m_grid->setCurrent(m_grid->row(), Col::SinifAdi);
            m_grid->focusGrid();
        }
        return false;
    });
    m_keys->on(Qt::Key_F9, [this](const Press &p) {
        // Exactly Ctrl prints the history; any other combination, plain F9 included, goes to the
        // panel.
        historyAction(p.modifiers == Qt::ControlModifier);
        return false;
    });
    m_keys->on(Qt::Key_F10, [this](const Press &p) {
        if (p.modifiers == Qt::NoModifier)
            openMaterialList(false);
        return false;
    });
    m_keys->on(Qt::Key_F2, [this](const Press &) {
        openFisYaz(false);
        return false;
    });
    m_keys->on(Qt::Key_F3, [this](const Press &) {
        newVoucher();
        return false;
    });
    m_keys->on(Qt::Key_F5, [this](const Press &) {
        Sil();
        return false;
    });
    m_keys->on(Qt::Key_F6, [this](const Press &p) {
        // Ctrl+F6 away from the price column does nothing at all. Testing for no modifier in the
        // second branch keeps such a press from deleting the row.
        if (p.modifiers == Qt::ControlModifier && m_grid->col() == Col::BirimFiyat)
            openVatEditor(false);
        else if (p.modifiers == Qt::NoModifier)
            deleteRow();
        return false;
    });
    m_keys->on(Qt::Key_F7, [this](const Press &) {
        openIstek();
        return false;
    });
    m_keys->on(Qt::Key_Escape, [this](const Press &) {
        // From elsewhere in the window this leads back to the number box. With the number box as
        // the pressed control, numberBoxKey handles the same key afterwards and closes the window.
        m_fisNo->setFocus();
        return false;
    });
    m_keys->on(Qt::Key_Insert, [this](const Press &) {
        m_grid->copyDown();
        return false;
    });
    m_keys->on(Qt::Key_F8, [this](const Press &) {
        openDocument(QStringLiteral("SinifTani"), {{QStringLiteral("Hangi"), QStringLiteral("Fis_K")}});
        return false;
    });
    // Runs after the rules above. The number box has keys of its own; other controls follow the
    // header's order, which depends on kind and mode.
    m_keys->then([this](const Press &p) {
        if (p.control == m_fisNo)
            return numberBoxKey(p);
        return m_header->focusKey(p, fcins(), hangi());
    });
}

// The number box's own keys, after the window's.
bool FIS_K::numberBoxKey(const KeyMap::Press &press)
{
    // Returning true marks the key as used; other keys return false and keep their usual effect in
    // the box, such as typing a digit.
    switch (press.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A refusal ends the key here, with the screen and the typed number left as they are.
        if (!mayDiscard())
            return true;
        Getir();
        if (!m_fisNo->text().trimmed().isEmpty())
            m_header->dateBox()->setFocus();
        else
            Dialogs::tell(this, QStringLiteral("Bir Fiş No girmek zorundasınız.."), Dialogs::ProgramTitle, Dialogs::Critical);
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Down:
        m_header->dateBox()->setFocus();
        return true;
    case Qt::Key_Up:
    case Qt::Key_End:
        return true;
    case Qt::Key_Home:
        // The question comes before the box is overwritten, so a refusal keeps the number that was
        // there. stepNumber has to work the other way round and restore it.
        if (!mayDiscard())
            return true;
        m_fisNo->setText(QStringLiteral("1"));
        Getir();
        return true;
    case Qt::Key_PageDown:
        stepNumber(+1);
        return true;
    case Qt::Key_PageUp:
        stepNumber(-1);
        return true;
    default:
        return false;
    }
}

// Called at the end of buildUi and on each activation, so a button follows the registry without
// the window being reopened.
void FIS_K::updateOpenButtons()
{
    for (const auto &b : m_openButtons)
        if (b.first)
            b.first->setEnabled(WindowRegistry::has(b.second));
}

int FIS_K::workingYear() const
{
    return RunState::instance().workingYear();
}

void FIS_K::loadWindow()
{
    // Filling the year box emits textChanged; the flag keeps that from being written back to the
    // run state while the window is merely showing it.
    m_loading = true;
    IzgaraBaslik();
    const RunState &rs = RunState::instance();
    m_calisAy->setText(rs.workingMonth() ? QString::number(rs.workingMonth()) : QString());
    m_calisYil->setText(rs.workingYear() ? QString::number(rs.workingYear()) : QString());
    m_loading = false;
    // An empty box counts as below 1900 too. Loading stops before the dates and class lists are
    // filled, because the dates are derived from the year.
    if (Amounts::val(m_calisYil->text()) < 1900) {
        Dialogs::tell(this, QStringLiteral(" Çalışma Yılını Kontrol ediniz. "));
        return;
    }
    m_header->datesToWorkingYear();
    Urunler();
    // Comes after the dates are set, so the defaults belong to the baseline and an untouched
    // window does not count as unsaved work.
    markSaved(std::nullopt);
}

// Collects what counts as the user's work: header dates, header texts and grid cells. Row origins
// and the computed totals are not passed, so a change in those alone raises no question.
VoucherFlow::Work FIS_K::work() const
{
    return VoucherFlow::workOf(m_header->dates(), m_header->texts(), gridRows());
}

// Must follow the last write to the screen, since whatever is shown at this moment becomes the
// baseline. The key names the stored voucher on screen; nullopt means the screen stands for none.
// Kaydet passes it on when it plans the next save.
void FIS_K::markSaved(const std::optional<VoucherKey> &loaded)
{
    m_loaded = loaded;
    m_savedWork = work();
}

bool FIS_K::hasUnsavedWork() const
{
    return VoucherFlow::unsaved(m_savedWork, work());
}

// Returns true without asking when nothing has changed. Callers must stop on false, and either ask
// before they change the screen or undo their change.
bool FIS_K::mayDiscard()
{
    if (!hasUnsavedWork())
        return true;
    return Dialogs::ask(this, UnsavedWork + QStringLiteral("\nKaydetmeden devam edilsin mi?"),
                        Dialogs::ProgramTitle, Dialogs::Warning);
}

void FIS_K::closeEvent(QCloseEvent *event)
{
    // When all windows are being closed together, no question is put here. Otherwise a refusal
    // ignores the event, which in Qt keeps the window open.
    if (!WindowRegistry::closingAll() && hasUnsavedWork()
        && !Dialogs::ask(this, UnsavedWork + QStringLiteral("\nKaydetmeden çıkılsın mı?"),
                         Dialogs::ProgramTitle, Dialogs::Warning)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void FIS_K::Urunler()
{
    m_lookups->fillClassLists();
}

QString FIS_K::hangi() const
{
    return m_hangi->text();
}

QString FIS_K::fcins() const
{
    return m_fcins->text();
}

// Applies only the values the opener passed; a missing name leaves its box as it was. Kind is set
// through setKind because the header's fields depend on it, and mode is stored separately.
void FIS_K::setModeValues(const ModeValues &values)
{
    if (values.contains(QStringLiteral("Label2")))
        m_header->variantLabel()->setText(values.value(QStringLiteral("Label2")).toString());
    if (values.contains(QStringLiteral("FCins")))
        setKind(values.value(QStringLiteral("FCins")).toString());
    if (values.contains(QStringLiteral("Hangi")))
        m_hangi->setText(values.value(QStringLiteral("Hangi")).toString());
    // Opened without a kind (the menu entry): a receipt voucher.
    if (m_fcins->text().isEmpty() && m_hangi->text().isEmpty()) {
        m_fcins->setText(QStringLiteral("G"));
        m_hangi->setText(QStringLiteral("G"));
    }
    if (values.contains(QStringLiteral("ilk1")))
        m_ilk1->setText(values.value(QStringLiteral("ilk1")).toString());
    if (values.contains(QStringLiteral("IslemTur")))
        if (QComboBox *kinds = m_grid->comboEditor(Col::IslemTur))
            kinds->setEditText(values.value(QStringLiteral("IslemTur")).toString());
}

// Changes the kind and the header fields that depend on it, but not the mode; loadVoucher and
// setModeValues set the mode box themselves.
void FIS_K::setKind(const QString &kind)
{
    m_fcins->setText(kind);
    // An issue voucher has no acceptance and no source.
    m_header->showReceiptFields(kind != QLatin1String("C"));
}

// Runs on showing and again each time the window becomes active, so everything in it must bear
// repeating.
void FIS_K::activated()
{
    // A "1" asks for a proposed number. EnSon replaces the mark, so coming back to the window
    // later does not overwrite the number in use.
    if (m_ilk1->text() == QLatin1String("1"))
        EnSon();
    if (hangi() == QLatin1String("G")) {
        m_grid->setColumnHeader(Col::Miktar, QStringLiteral("Miktarı "));
    } else if (hangi() == QLatin1String("C")) {
        // For an issue the incoming column loses its heading and shrinks to a sliver. The receipt
        // branch does not restore the width; IzgaraBaslik does that from the width table.
        m_grid->setColumnHeader(Col::Miktar, QString());
        m_grid->setColumnWidthTwips(Col::Miktar, 100);
    }
    passIncomingQuantity();
    m_grid->setColumnHeader(Col::BelgeTarih, hangi() == QLatin1String("G") ? QStringLiteral("FaturaTarih")
                                                                           : QStringLiteral("BelgeTarih "));
    updateOpenButtons();
}

void FIS_K::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The event arrives on losing activation as well; the second test lets only gaining it
    // through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
}

void FIS_K::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    activated();
}

void FIS_K::passIncomingQuantity()
{
    // An issue voucher stores no incoming quantity: Enter never lands in its narrow column.
    m_grid->setEnterPasses(Col::Miktar, hangi() == QLatin1String("C"));
}

void FIS_K::EnSon()
{
    // The proposal depends on kind and working year, so both must be set before this is called.
    // Without a positive number the box keeps its text. A message is shown independently of that,
    // so number and message can come together.
    const VoucherFlow::Proposal p = VoucherFlow::nextNumber(fcins(), workingYear());
    if (p.number > 0)
        m_fisNo->setText(QString::number(p.number));
    if (!p.message.isEmpty())
        FormParts::FlowRunner(this).tell(p.message);
    m_ilk1->setText(QStringLiteral("a"));
}

void FIS_K::IzgaraBaslik()
{
    // All widths are restored first; the narrow issue column is set after this loop, which would
    // otherwise undo it.
    for (int c = 0; c < Col::Count; ++c)
        m_grid->setColumnWidthTwips(c, Widths[c]);
    m_grid->setCurrent(1, 0);
    m_grid->setColumnHeader(0, QStringLiteral("Sıra"));
    m_grid->setColumnHeader(1, QStringLiteral(" 3.Detay Kod"));
    m_grid->setColumnHeader(2, QStringLiteral("Malzeme Sınıfı"));
    m_grid->setColumnHeader(3, QStringLiteral("Özellik-Marka"));
    m_grid->setColumnHeader(4, QStringLiteral("Birimi"));
    if (hangi() == QLatin1String("G")) {
        m_grid->setColumnHeader(5, QStringLiteral("Miktarı"));
    } else if (hangi() == QLatin1String("C")) {
        m_grid->setColumnHeader(5, QString());
        m_grid->setColumnWidthTwips(5, 400);
    }
    passIncomingQuantity();
    m_grid->setColumnHeader(6, QStringLiteral("BirimFiyat"));
    m_grid->setColumnHeader(7, hangi() == QLatin1String("G") ? QStringLiteral("FaturaTarih") : QStringLiteral("BelgeTarih"));
    m_grid->setColumnHeader(8, QStringLiteral("Ünite"));
    m_grid->setColumnHeader(9, QStringLiteral("İşlem"));
    m_grid->setColumnHeader(10, QStringLiteral("ÇıkanMiktar"));
    m_grid->setColumnHeader(11, QStringLiteral("Kime Verildiği"));
    m_grid->setColumnHeader(12, QStringLiteral("AmbarNo"));
    m_grid->setColumnHeader(13, QStringLiteral("KDV"));
    m_grid->setColumnHeader(14, QStringLiteral("Ö.Kod"));
    m_grid->setColumnHeader(15, QString());
    m_grid->setColumnHeader(16, QString());
    // The editor shows what the cell now holds, also when (1, 0) was already current.
    m_grid->yaz2();
}

// Empties cells and header fields, then rebuilds the headings. The mark comes last, so the empty
// screen is the new baseline and no stored voucher is tied to it any more.
void FIS_K::Temizle()
{
    if (QComboBox *units = m_grid->comboEditor(Col::Unite))
        units->setEditText(QString());
    m_grid->clearCells();
    m_header->clearFields();
    IzgaraBaslik();
    markSaved(std::nullopt);
}

void FIS_K::showStatus(const QString &text, bool append)
{
    // Appending puts the new text on a line of its own below the old one; otherwise it replaces
    // what was there.
    FormParts::showStatus(m_picture3, append ? m_picture3->text() + u'\n' + text : text);
}

QVector<QStringList> FIS_K::gridRows() const
{
    QVector<QStringList> rows;
    for (int r = 1; r <= m_grid->rowCount(); ++r)
        rows << m_grid->rowTexts(r);
    return rows;
}

// Like gridRows, but with the origin each line carries from its load or last save. Saving needs
// that tie to stored rows; totals and the comparison for unsaved work do not.
QVector<VoucherGridRow> FIS_K::gridLines() const
{
    QVector<VoucherGridRow> rows;
    for (int r = 1; r <= m_grid->rowCount(); ++r) {
        VoucherGridRow row;
        row.cells = m_grid->rowTexts(r);
        row.origin = m_grid->info(r).origin;
        rows << row;
    }
    return rows;
}

void FIS_K::Getir()
{
    loadFromNumber();
}

// Reads the stored voucher for the typed number, the current kind and the working year, and
// returns true only when it was found. It asks nothing about unsaved work, so callers do that
// first.
bool FIS_K::loadFromNumber()
{
    const VoucherFlow::LoadOutcome out = VoucherFlow::load(m_fisNo->text(), fcins(), workingYear());
    using Result = VoucherFlow::LoadOutcome::Result;
    if (out.result == Result::Failed) {
        // Nothing on screen changes: a voucher not read is not a voucher not there.
        FormParts::FlowRunner(this).tell(out.message);
        return false;
    }
    if (out.result == Result::NotFound) {
        // An unused number gives an empty screen, ready for a new voucher.
        Temizle();
    } else if (out.result == Result::Found) {
        const LoadedVoucher &v = out.voucher;
        m_header->showHeader(v.header);
        m_grid->setCurrent(1, m_grid->col());
        m_grid->clearCells();
        FormParts::setStatus(m_picture3, out.status);
        for (int i = 0; i < v.rows.size(); ++i) {
            const VoucherGridRow &row = v.rows.at(i);
            // Bounded by both sizes, so a stored row with fewer cells leaves the remaining columns
            // as clearCells left them. List index i goes to grid row i + 1.
            for (int c = 0; c < Col::Count && c < row.cells.size(); ++c)
                m_grid->setText(i + 1, c, row.cells.at(c));
            // The row info holds what the cells do not show: where the line is stored and the
            // names behind its codes. It is set after the cells, because writing a kind code also
            // sets the kind label.
            FisIzgarasi::RowInfo &info = m_grid->info(i + 1);
            info.origin = row.origin;
            info.className = row.className;
            info.unitName = row.unitName;
            info.kindLabel = row.kindLabel;
        }
        if (!v.rows.isEmpty()) {
            m_islemAd->setText(m_grid->info(1).kindLabel);
            m_uniteAd2->setText(m_grid->info(1).unitName);
        }
        if (!out.message.isEmpty())
            FormParts::FlowRunner(this).tell(out.message);
    }
    // Headings and totals are redone before the mark below, so the baseline is taken from the
    // finished screen.
    IzgaraBaslik();
    ToplamHesapla();
    if (out.result == Result::Found)
        markSaved(out.key);
    else if (out.result == Result::NotFound)
        markSaved(std::nullopt);
    return out.result == Result::Found;
}

// Works in three stages: gather the screen, plan and ask, then write. Nothing on the grid is
// altered until the save has succeeded, so a failure leaves the user's entries as typed.
void FIS_K::Kaydet()
{
    VoucherFlow::Screen screen;
    screen.number = m_fisNo->text();
    screen.kind = fcins();
    screen.mode = hangi();
    screen.month = m_calisAy->text();
    screen.workingYear = workingYear();
    screen.header = m_header->header();
    screen.rows = gridLines();
    // The key of the voucher on screen travels beside the typed number, which may have been
    // changed since the load.
    screen.shown = m_loaded;
    // Read once and given to both planning and saving, so the two cannot work with different dates
    // around midnight.
    const QDate today = QDate::currentDate();
    const VoucherFlow::SavePlan plan = VoucherFlow::planSave(screen, today);
    const FormParts::FlowRunner run(this, m_picture3, m_fisNo);
    if (plan.started)
        showStatus(VoucherFlow::WaitStatus);
    // The plan's steps run before anything is written; when they do not all pass, the save ends
    // here.
    if (!run.steps(plan.steps))
        return;

    const VoucherFlow::SaveOutcome out = run.busy([&] { return VoucherFlow::save(plan, today); });
    if (!out.saved) {
        run.end(out.status, out.message, out.focusNumber);
        return;
    }
    // The dates and rates the save gave to empty cells show in the grid; lines now carry their row numbers.
    for (int r = 1; r <= m_grid->rowCount() && r <= out.rows.size(); ++r) {
        const VoucherGridRow &row = out.rows.at(r - 1);
        m_grid->setText(r, Col::BelgeTarih, row.cells.value(Col::BelgeTarih));
        m_grid->setText(r, Col::KDV, row.cells.value(Col::KDV));
        m_grid->info(r).origin = row.origin;
    }
    // After the write-back on purpose: dates and rates filled in by the save would otherwise look
    // like fresh, unsaved changes.
    markSaved(out.key);
    run.end(out.status, {}, true);
}

void FIS_K::Sil()
{
    // The plan names the voucher by the typed number, kind and working year, not by the key
    // remembered from the last load.
    const VoucherFlow::DeletePlan plan = VoucherFlow::planDelete(m_fisNo->text(), fcins(), workingYear());
    if (plan.nothing)
        return;
    showStatus(VoucherFlow::DeletingStatus, true);
    const FormParts::FlowRunner run(this, m_picture3, m_fisNo);
    if (!run.steps(plan.steps))
        return;
    const VoucherFlow::DeleteOutcome out = VoucherFlow::remove(plan);
    if (!out.deleted) {
        run.end(out.status, out.message);
        return;
    }
    // The screen is cleared only once the delete has succeeded; a failure or a stopped step leaves
    // the voucher in view.
    Temizle();
    run.end(out.status, {}, true);
}

// Passes the mode, not the kind, along with all rows. It reads the cells anew each time instead of
// adjusting a running sum, so calling it more often than needed does no harm.
void FIS_K::ToplamHesapla()
{
    const VoucherTotals::Totals t = VoucherTotals::toplamHesapla(gridRows(), hangi());
    m_text2->setText(t.quantity);
    m_text3->setText(t.amount);
}

// Works on a copy of the cells, puts the tax total into its hidden box and then writes the rate
// column of that copy back to the grid. Printing calls it first, because snapshot only reads the
// box and calculates nothing.
void FIS_K::KDVToplam()
{
    QVector<QStringList> rows = gridRows();
    m_kdvTop->setText(VoucherTotals::kdvToplam(rows));
    for (int r = 1; r <= rows.size(); ++r)
        m_grid->setText(r, Col::KDV, rows[r - 1].value(Col::KDV));
}

void FIS_K::Yaz2()
{
    m_grid->yaz2();
}

void FIS_K::onCellChanged(int row, int col)
{
    const FisIzgarasi::RowInfo &info = m_grid->info(row);
    m_label13->setText(info.className);
    m_label19->setText(info.kindLabel);
    m_islemAd->setText(m_grid->info(1).kindLabel);
    m_kdvEkle->setVisible(col == Col::BirimFiyat);
    if (col < 14)
        m_label15->setText(hint(col));
    // The unit name is refreshed on these three columns. A code with a value other than zero is
    // looked up and kept in the row info; an empty or zero code leaves the stored name as it was.
    if (col == Col::BelgeTarih || col == Col::Unite || col == Col::IslemTur) {
        const QString code = m_grid->text(row, Col::Unite);
        if (Amounts::val(code) != 0)
            m_grid->info(row).unitName = VoucherStore::unitName(code);
        m_uniteAd2->setText(m_grid->info(row).unitName);
    }
}

void FIS_K::deleteRow()
{
    m_grid->deleteRow();
}

// Reached from the button, which asks for the focus, and from Ctrl+F6, which does not. Outside the
// price column it does nothing.
void FIS_K::openVatEditor(bool focusEditor)
{
    if (m_grid->col() != Col::BirimFiyat)
        return;
    kdvORAN2();
    if (focusEditor)
        m_vat->takeFocus();
}

void FIS_K::kdvORAN2()
{
    if (m_grid->col() != Col::BirimFiyat)
        return;
    QTableWidget *t = m_grid->table();
    // The table model counts rows from 0 and the grid from 1, so grid row 3 is model row 2. The
    // rectangle is relative to the viewport and is mapped to the window, because the rate box is a
    // child of the window.
    const QRect cell = t->visualRect(t->model()->index(m_grid->row() - 1, Col::BirimFiyat));
    const QRect inWindow(t->viewport()->mapTo(this, cell.topLeft()), cell.size());
    m_vat->open(m_grid->text(m_grid->row(), Col::KDV).trimmed(), inWindow);
}

void FIS_K::applyVat(const QString &rate)
{
    const int r = m_grid->row();
    const VoucherTotals::KdvEkle result = VoucherTotals::kdvEkle(m_grid->text(r, Col::BirimFiyat), rate);
    // The price is rewritten only when the calculation changed it, but the rate is stored in
    // either case.
    if (result.changed)
        m_grid->setText(r, Col::BirimFiyat, result.price);
    m_grid->setText(r, Col::KDV, rate);
    // The price cell has an editor of its own; giving it the same text keeps the old price from
    // standing there after the cell has changed.
    m_grid->textEditor()->setText(m_grid->text(r, Col::BirimFiyat));
    m_grid->focusGrid();
}

// Gathers the current line once for both uses. Printing needs its line number, its code and the
// voucher date; showing passes the whole line, cursor column included, to the panel.
void FIS_K::historyAction(bool print)
{
    const int r = m_grid->row();
    const MovementHistoryPanel::Line line{m_grid->text(r, Col::Sira), m_grid->text(r, Col::HesapKod),
                                          m_grid->text(r, Col::SinifAdi), m_grid->text(r, Col::Ozellik),
                                          m_grid->col()};
    if (print)
        m_history->printList(line.lineNo, line.code, m_header->dateBox()->date());
    else
        m_history->historyAction(line);
}

QString FIS_K::unitNameOfLine1() const
{
    return m_grid->info(1).unitName;
}

void FIS_K::openDocument(const QString &name, const ModeValues &values)
{
    // Function keys get here even when the matching button is disabled, so an unregistered window
    // must be caught again; the request is then dropped without a message.
    if (!WindowRegistry::has(name))
        return;
    WindowRegistry::open(name, values);
}

void FIS_K::openFisYaz(bool fromButton)
{
    if (fromButton) {
        ToplamHesapla();
        m_uniteAd2->setText(unitNameOfLine1());
    }
    // Must precede the opening, since the tax total is read from its box for the call below.
    KDVToplam();
    openDocument(QStringLiteral("FisYaz"), {{QStringLiteral("KDVTut"), m_kdvTop->text()}});
}

// ZimmetYaz takes a snapshot of this window when it is first shown, so the unit name and the tax
// box have to be right before it opens.
void FIS_K::openZimmet()
{
    m_uniteAd2->setText(unitNameOfLine1());
    KDVToplam();
    openDocument(QStringLiteral("ZimmetYaz"), {});
}

void FIS_K::openIstek()
{
    ModeValues values;
    // Only the two known modes are passed on; with any other, the request form opens without a
    // mode value.
    if (hangi() == QLatin1String("G") || hangi() == QLatin1String("C"))
        values.insert(QStringLiteral("Hangi"), hangi());
    openDocument(QStringLiteral("IstekYaz"), values);
}

void FIS_K::openMaterialList(bool fromButton)
{
    const int c = m_grid->col();
    const int r = m_grid->row();
    ModeValues values;
    if (c == Col::HesapKod) {
        QComboBox *code = m_grid->comboEditor(Col::HesapKod);
        // Takes the text of the drop-down, not of the cell, so a code still being typed already
        // narrows the list.
        values = {{QStringLiteral("Hangi"), QStringLiteral("Fis_K")},
                  {QStringLiteral("HesapKod"), code ? code->currentText() : QString()}};
    } else if (c == Col::Ozellik) {
        values = {{QStringLiteral("Hangi"), QStringLiteral("Fis_K")}, {QStringLiteral("Option3"), true}};
        const QString desc = m_grid->text(r, Col::Ozellik);
        // A description narrows the list when there is one; on an empty cell the class code of the
        // line is used instead.
        if (!desc.isEmpty())
            values.insert(QStringLiteral("Ozellik"), desc);
        else
            values.insert(QStringLiteral("HesapKod"), m_grid->text(r, Col::HesapKod));
    } else if (fromButton) {
        if (c == Col::Sira || c == Col::SinifAdi)
            return;  // the button does nothing on these columns
        // Other columns pass a different opener name when the button is used. With F10 they pass
        // nothing, yet the list still opens.
        values = {{QStringLiteral("Hangi"), QStringLiteral("Fis")}};
    }
    openDocument(QStringLiteral("Malzeme_L"), values);
}

void FIS_K::newVoucher()
{
    // Asked before the number is cleared, so a refusal leaves the voucher untouched. After
    // clearing, EnSon proposes the next number; when it has none, the box stays empty for typing.
    if (!mayDiscard())
        return;
    m_fisNo->clear();
    Temizle();
    EnSon();
    m_fisNo->setFocus();
}

void FIS_K::stepNumber(int delta)
{
    // The helper writes the stepped number into the box itself, so the old text is kept for the
    // case that the user refuses to discard. From 12, a step of +1 shows 13 during the question
    // and 12 again after a refusal.
    const QString was = m_fisNo->text();
    if (!FormParts::stepNumber(m_fisNo, delta))
        return;
    if (!mayDiscard()) {
        m_fisNo->setText(was);
        return;
    }
    Getir();
}

void FIS_K::enterGrid()
{
    // The lower bound of 1 keeps the cursor on a real line even if no row is current.
    m_grid->setCurrent(std::max(1, m_grid->row()), Col::HesapKod);
    m_grid->focusGrid();
}

bool FIS_K::eventFilter(QObject *watched, QEvent *event)
{
    // A mouse move over the window or the grid clears the status message. The event is only
    // observed and goes on to its usual handling.
    if (event->type() == QEvent::MouseMove && (watched == this || watched == m_grid->table()->viewport()))
        m_picture3->hide();
    return QWidget::eventFilter(watched, event);
}

// ---- VoucherPort ----

void FIS_K::showMovementTotals(const QString &gelen, const QString &cikan, const QString &kalan)
{
    const QPair<QLineEdit *, QString> boxes[] = {{m_gelenTop1, gelen}, {m_cikanTop1, cikan}, {m_kalanTop1, kalan}};
    for (const auto &b : boxes) {
        b.first->setText(b.second);
        b.first->show();
    }
}

// Returns false both when the user keeps unsaved work and when the voucher is not loaded. Year,
// kind and number must all be in place before the last call, which reads them from the window. The
// changed year box reaches the run state through its textChanged handler, so workingYear already
// gives the new year by then.
bool FIS_K::loadVoucher(int fisNo, const QString &kind, int year)
{
    if (!mayDiscard())
        return false;
    // A voucher of another year is found under its own year: the year box
    // takes it, and with it the program's working year, so that save and
    // delete use the same key.
    if (year >= 1900 && year != workingYear())
        m_calisYil->setText(QString::number(year));
    // An empty kind means the current one stays. A different one is put into both the kind and the
    // mode box, so headings and totals suit the loaded voucher.
    if (!kind.isEmpty() && kind != fcins()) {
        setKind(kind);
        m_hangi->setText(kind);
    }
    m_fisNo->setText(QString::number(fisNo));
    return loadFromNumber();
}

int FIS_K::currentRow() const
{
    return m_grid->row();
}

QString FIS_K::cellText(int row, int col) const
{
    return m_grid->text(row, col);
}

QString FIS_K::caption() const
{
    return m_label13->text();
}

void FIS_K::writeCurrentRow(const QMap<int, QString> &cells, int focusColumn)
{
    const int r = std::max(1, m_grid->row());
    for (auto it = cells.begin(); it != cells.end(); ++it)
        m_grid->setText(r, it.key(), it.value());
    // An issue voucher's quantity is typed into the outgoing column, not the hidden incoming one.
    if (focusColumn == Col::Miktar && hangi() != QLatin1String("G"))
        focusColumn = Col::Cikan;
    if (focusColumn >= 0) {
        m_grid->setCurrent(r, focusColumn);
        m_grid->yaz2();
        m_grid->focusGrid();
    }
}

// Copies the texts as they stand and calculates nothing, so totals, tax and unit name are as
// current as the last call that filled their boxes. The kind comes from the kind box, and the mode
// goes along as the field "Hangi".
VoucherSnapshot FIS_K::snapshot() const
{
    VoucherSnapshot s;
    s.kind = fcins();
    m_header->putFields(s.fields);
    auto put = [&s](const QString &name, const QString &value) { s.fields.insert(name, value); };
    put(QStringLiteral("CalisAy"), m_calisAy->text());
    put(QStringLiteral("Hangi"), hangi());
    put(QStringLiteral("FCins"), fcins());
    put(QStringLiteral("Text2"), m_text2->text());
    put(QStringLiteral("Text3"), m_text3->text());
    put(QStringLiteral("KDVTOP"), m_kdvTop->text());
    put(QStringLiteral("UniteAd2"), m_uniteAd2->text());
    put(QStringLiteral("IslemAd"), m_islemAd->text());
    put(QStringLiteral("Label13"), m_label13->text());
    for (int c = 0; c < m_grid->columnCount(); ++c)
        s.columnHeaders << m_grid->columnHeader(c);
    // Empty lines are copied too: readers find line r at index r - 1, and the printed form places
    // lines by that number.
    for (int r = 1; r <= m_grid->rowCount(); ++r)
        s.rows << m_grid->rowTexts(r);
    return s;
}
