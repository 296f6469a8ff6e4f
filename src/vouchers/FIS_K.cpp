#include "vouchers/FIS_K.h"

#include "common/Dialogs.h"
#include "common/FormParts.h"
#include "common/RunState.h"
#include "common/TurkishText.h"
#include "data/Sql.h"
#include "vouchers/FisIzgarasi.h"
#include "vouchers/TransactionKinds.h"
#include "vouchers/VoucherColumns.h"
#include "common/Amounts.h"
#include "vouchers/VoucherStore.h"
#include "vouchers/VoucherTotals.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace {

QList<std::function<void(FIS_K *)>> &extensions()
{
    static QList<std::function<void(FIS_K *)>> list;
    return list;
}

const int Widths[Col::Count] = {4, 1850, 2500, 3400, 910, 1000, 1220, 1300, 660, 660, 1000, 2300, 630, 630, 20, 700, 20};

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
    auto combo = [&](int c, const char *name, int top, int left, int extraWidth, bool textToCell) {
        FisIzgarasi::Column &col = s.columns[c];
        col.editor = FisIzgarasi::Editor::Combo;
        col.editorName = QString::fromLatin1(name);
        col.top = top;
        col.left = left;
        col.extraWidth = extraWidth;
        col.textToCell = textToCell;
    };
    combo(Col::HesapKod, "HesKod", 0, 0, 1600, false);
    combo(Col::SinifAdi, "Detay3", 0, 0, 1500, false);
    combo(Col::Unite, "UniteAd", -20, -60, 2600, true);
    combo(Col::IslemTur, "IslemTur", -20, -60, 750, true);
    FisIzgarasi::Column &date = s.columns[Col::BelgeTarih];
    date.editor = FisIzgarasi::Editor::Date;
    date.editorName = QStringLiteral("TDate");
    date.top = -20;
    date.left = 20;
    date.extraWidth = 250;
    date.extraHeight = 80;
    s.rows = VoucherMaxLines;
    s.sonSutun = 13;
    s.enterSkipBefore = 10;
    s.belgeTarihSutun = Col::BelgeTarih;
    s.birimSutun = Col::Birimi;
    s.varsayilanBirim = QStringLiteral("ADET");
    s.kdvSutun = Col::KDV;
    s.kdvKopyaSutunlari = {Col::HesapKod, Col::SinifAdi};
    s.fiyatSutun = Col::BirimFiyat;
    s.toplamSutunlari = {Col::Miktar, Col::BirimFiyat};
    s.upperCase = true;
    return s;
}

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
using FormParts::isEnter;
using FormParts::label;
using FormParts::px;

QComboBox *combo(const char *name, const QString &toolTip)
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setToolTip(toolTip);
    return c;
}

QDateEdit *datePicker(const char *name)
{
    QDateEdit *d = FormParts::dateBox(QString::fromLatin1(name));
    d->setDate(QDate::currentDate());
    return d;
}

// Cells that hold what the officer typed into a line. The unit of measure,
// the kind and the rate are left out: the window fills them by itself.
bool hasWork(const QStringList &cells, bool withCode)
{
    for (int c : {int(Col::HesapKod), int(Col::SinifAdi), int(Col::Ozellik), int(Col::Miktar),
                  int(Col::BirimFiyat), int(Col::Unite), int(Col::Cikan), int(Col::KimeVerildigi),
                  int(Col::AmbarNo), int(Col::OzelKod)}) {
        if (!withCode && c == Col::HesapKod)
            continue;
        if (!cells.value(c).trimmed().isEmpty())
            return true;
    }
    return false;
}

bool sameKey(const std::optional<VoucherKey> &a, const VoucherKey &b)
{
    return a && a->fisNo == b.fisNo && a->kind == b.kind && a->year == b.year;
}

const QString UnsavedWork =
    QStringLiteral("Ekrandaki fişte kaydedilmemiş bilgiler var; kaydetmezseniz kaybolacak.");

} // namespace

void FIS_K::addExtension(std::function<void(FIS_K *)> extension)
{
    extensions() << std::move(extension);
}

FIS_K::FIS_K()
{
    setObjectName(QStringLiteral("FIS_K"));
    setWindowTitle(QStringLiteral("Fiş Giriş-Düzeltme"));
    buildUi();
    qApp->installEventFilter(this);
    for (const auto &ext : extensions())
        ext(this);
    loadWindow();
}

FIS_K::~FIS_K()
{
    qApp->removeEventFilter(this);
}

void FIS_K::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    // ---- header strip ----
    auto *header = new QGridLayout;
    m_fisNo = box("FisNo");
    QFont big = m_fisNo->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_fisNo->setFont(big);
    m_fisNo->setMaximumWidth(px(1500));
    m_fisNo->setToolTip(QStringLiteral("Fiş No yazın ve Enter ile Fişi Çağırın. PageUp_ Önceki Fiş, PageDown_ SonrakiFişi Getirme."));
    auto *bt = FormParts::upDown(&m_up, &m_down);
    bt->setToolTip(QStringLiteral("Önceki veya Sonraki Fişi Getirme."));
    auto *getir = button("Command7", QStringLiteral("Getir"), QStringLiteral("Fiş No da yazılı Kayıtları Listeler."));
    auto *liste = button("Command3", QStringLiteral("Liste"), QStringLiteral("Fiş No da yazılı Kayıtları Listeler."));
    m_tarih = datePicker("Tarih");
    m_kabulTarih = datePicker("KabulTarih");
    m_kabulSayi = box("KabulSayi");
    m_calisYil = box("CalisYil");
    m_calisYil->setMaximumWidth(px(900));
    m_teslimAlan = combo("TeslimAlan", QStringLiteral("Oku Tıklayarak Önceki Teslim Alanları Çağırabilirsiniz."));
    m_belgeTur = combo("BelgeTur", QStringLiteral("Malzeme Alınırken düzenlene Evrak.( Fatura, Makbuz, Protokol vs.)"));
    m_belgeTur->addItems({QStringLiteral("Fatura"), QStringLiteral("Karar"), QStringLiteral("Makbuz"),
                          QStringLiteral("Onay"), QStringLiteral("Protokol"), QStringLiteral("Sözleşme"),
                          QStringLiteral("Tutanak"), QStringLiteral("İstekBelgesi"), QStringLiteral("Diğer")});
    m_belgeTur->setEditText(QString());
    m_belgeSayi = box("BelgeSayi");
    m_neredenGeldigi = combo("NeredenGeldigi", QStringLiteral("Oku Tıklayarak Önceki Nereden Geldiği Kayıtlarını Çağırabilirsiniz."));
    auto *title = label(QStringLiteral("Taşınır İşlem Fişi"), "Label1");
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    m_label2 = label(QStringLiteral("Giriş ve Birime Çıkış"), "Label2");

    header->addWidget(label(QStringLiteral("Fiş No")), 0, 0);
    auto *noRow = new QHBoxLayout;
    noRow->addWidget(m_fisNo);
    noRow->addWidget(bt);
    noRow->addWidget(getir);
    noRow->addWidget(liste);
    header->addLayout(noRow, 1, 0);
    header->addWidget(label(QStringLiteral("Fiş Tarih")), 0, 1);
    header->addWidget(m_tarih, 1, 1);
    header->addWidget(label(QStringLiteral("Kabul Tarih"), "Label7"), 0, 2);
    header->addWidget(m_kabulTarih, 1, 2);
    header->addWidget(label(QStringLiteral("KabulSayı"), "Label16"), 0, 3);
    header->addWidget(m_kabulSayi, 1, 3);
    auto *middle = new QVBoxLayout;
    middle->addWidget(title, 0, Qt::AlignHCenter);
    middle->addWidget(m_label2, 0, Qt::AlignHCenter);
    header->addLayout(middle, 0, 4, 2, 1);
    header->addWidget(label(QStringLiteral("Yıl")), 0, 5);
    header->addWidget(m_calisYil, 1, 5);
    header->addWidget(label(QStringLiteral("Teslim Alan")), 2, 0);
    header->addWidget(m_teslimAlan, 3, 0);
    header->addWidget(label(QStringLiteral("Belge Tür")), 2, 1);
    header->addWidget(m_belgeTur, 3, 1);
    header->addWidget(label(QStringLiteral("BelgeSayı")), 2, 2);
    header->addWidget(m_belgeSayi, 3, 2);
    header->addWidget(label(QStringLiteral("Nereden Geldiği"), "Label23"), 2, 3);
    header->addWidget(m_neredenGeldigi, 3, 3, 1, 2);
    // The title stands in the middle of the strip; the boxes keep their own widths.
    header->setColumnStretch(4, 1);
    root->addLayout(header);

    // ---- grid ----
    m_grid = new FisIzgarasi(voucherGridSettings(), this);
    m_grid->setObjectName(QStringLiteral("FisIzgarasi"));
    m_grid->setMinimumHeight(px(6735) / 2);
    root->addWidget(m_grid, 1);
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
    auto *label20 = label(QString(), "Label20");  // the unit name last chosen, for nobody to see
    label20->hide();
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
    small->addWidget(label20);
    small->addStretch(1);
    small->addWidget(label(QStringLiteral("ÇalışAy")));
    small->addWidget(m_calisAy);
    small->addWidget(m_hangi);
    small->addWidget(m_fcins);
    small->addWidget(m_ilk1);
    small->addWidget(m_kdvTop);
    small->addWidget(m_islemAd);
    totals->addLayout(small, 5, 0, 1, 2);
    for (const char *name : {"GelenTop1", "CikanTop1", "KalanTop1"}) {
        QLineEdit *e = box(name);
        e->setReadOnly(true);
        e->hide();
        small->addWidget(e);
    }
    bottom->addLayout(totals);
    root->addLayout(bottom);

    // The VAT-rate editor floats beside the price cell.
    m_lblMahsup = new QLineEdit(QStringLiteral(" KDV Oran :"), this);
    m_lblMahsup->setObjectName(QStringLiteral("lblMahsup"));
    m_lblMahsup->setReadOnly(true);
    m_lblMahsup->setFocusPolicy(Qt::NoFocus);
    m_lblMahsup->setFixedWidth(px(1575));
    m_lblMahsup->hide();
    m_kdvOran = new QLineEdit(this);
    m_kdvOran->setObjectName(QStringLiteral("KDVOran"));
    m_kdvOran->setFont(QFont(QStringLiteral("DejaVu Sans")));
    m_kdvOran->setFixedWidth(px(1215));
    m_kdvOran->setToolTip(QStringLiteral("KDV Oranını Değiştirebilirsiniz. Enter ile işlemi Bitiriniz."));
    m_kdvOran->hide();
    m_kdvOran->installEventFilter(this);

    m_picture3 = FormParts::statusBox(this);
    setMouseTracking(true);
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
    connect(m_grid, &FisIzgarasi::vatEditorRequested, this, [this](bool fromEditor) {
        if (fromEditor && m_kdvOran->isVisible()) {
            m_kdvOran->setFocus();
            m_label10->show();
        }
    });
    connect(m_grid, &FisIzgarasi::historyKeyReleased, this, [this] {
        if (m_hooks.history)
            m_hooks.history(this, false);
    });
    connect(m_grid, &FisIzgarasi::comboChosen, this, [this](int col, int index) {
        // A kind picked from the list goes into the cell as its code.
        if (col == Col::IslemTur && index >= 0)
            m_grid->setText(m_grid->row(), Col::IslemTur, QString::number(index + 1));
    });

    connect(m_calisYil, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!m_loading)
            RunState::instance().setCalisYil(int(Amounts::val(t)));
    });
    connect(m_calisYil, &QLineEdit::editingFinished, this, [this] {
        RunState::instance().setCalisYil(int(Amounts::val(m_calisYil->text())));
    });
    connect(m_up, &QToolButton::clicked, this, [this] { stepNumber(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepNumber(-1); });
    connect(getir, &QPushButton::clicked, this, [this] {
        if (Amounts::val(m_fisNo->text()) != 0) {
            if (mayDiscard())
                Getir();
        }
        else if (m_fisNo->text().trimmed().isEmpty())
            Dialogs::tell(this, QStringLiteral("Bir Fiş No girmek zorundasınız.."), Dialogs::ProgramTitle, Dialogs::Critical);
    });
    connect(liste, &QPushButton::clicked, this, [this] {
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
    connect(m_historyButton, &QPushButton::clicked, this, [this] {
        if (m_hooks.history)
            m_hooks.history(this, false);
    });
    connect(m_historyPrintButton, &QPushButton::clicked, this, [this] {
        if (m_hooks.history)
            m_hooks.history(this, true);
    });
    connect(cyaz2, &QPushButton::clicked, this, &FIS_K::openIstek);
    connect(c6, &QPushButton::clicked, this, [this] { openDocument(QStringLiteral("HESAP_K"), {}); });
    connect(cd8, &QPushButton::clicked, this, &QWidget::close);

    m_openButtons = {{liste, QStringLiteral("FIS_L")},     {cd4, QStringLiteral("FisYaz")},
                     {cmd8, QStringLiteral("SinifTani")},  {cmd1, QStringLiteral("ZimmetYaz")},
                     {cyaz2, QStringLiteral("IstekYaz")},  {c6, QStringLiteral("HESAP_K")},
                     {cd3, QStringLiteral("Malzeme_L")}};
    updateOpenButtons();
}

void FIS_K::updateOpenButtons()
{
    for (const auto &b : m_openButtons)
        b.first->setEnabled(WindowRegistry::has(b.second)
                            || (b.second == QLatin1String("Malzeme_L") && m_hooks.materialList));
}

int FIS_K::workingYear() const
{
    return RunState::instance().calisYil();
}

void FIS_K::setDateToWorkingYear(QDateEdit *edit)
{
    // Today's day and month in the working year; 29 February of a common year keeps the old date.
    FormParts::setTodayInYear(edit, int(Amounts::val(m_calisYil->text())));
}

void FIS_K::loadWindow()
{
    m_loading = true;
    IzgaraBaslik();
    const RunState &rs = RunState::instance();
    m_calisAy->setText(rs.calisAy() ? QString::number(rs.calisAy()) : QString());
    m_calisYil->setText(rs.calisYil() ? QString::number(rs.calisYil()) : QString());
    m_loading = false;
    if (Amounts::val(m_calisYil->text()) < 1900) {
        Dialogs::tell(this, QStringLiteral(" Çalışma Yılını Kontrol ediniz. "));
        return;
    }
    setDateToWorkingYear(m_kabulTarih);
    setDateToWorkingYear(m_tarih);
    Urunler();
    markSaved(std::nullopt);
}

QString FIS_K::workFingerprint() const
{
    QStringList parts = {TurkishText::formatDate(m_tarih->date()),
                         TurkishText::formatDate(m_kabulTarih->date()),
                         m_kabulSayi->text().trimmed(),
                         m_teslimAlan->currentText().trimmed(),
                         m_belgeTur->currentText().trimmed(),
                         m_belgeSayi->text().trimmed(),
                         m_neredenGeldigi->currentText().trimmed()};
    for (int r = 1; r <= m_grid->rowCount(); ++r) {
        const QStringList cells = m_grid->rowTexts(r);
        if (!hasWork(cells, true))
            continue;
        parts << QString::number(r);
        // Placing an editor upper-cases and trims a cell: that is no change of the user's.
        for (const QString &c : cells)
            parts << FisIzgarasi::upper(c.trimmed());
    }
    return parts.join(QChar(0x1f));
}

void FIS_K::markSaved(const std::optional<VoucherKey> &loaded)
{
    m_loaded = loaded;
    m_savedWork = workFingerprint();
}

bool FIS_K::hasUnsavedWork() const
{
    bool anything = false;
    for (const QString &t : {m_kabulSayi->text(), m_teslimAlan->currentText(), m_belgeTur->currentText(),
                             m_belgeSayi->text(), m_neredenGeldigi->currentText()})
        anything = anything || !t.trimmed().isEmpty();
    for (int r = 1; r <= m_grid->rowCount() && !anything; ++r)
        anything = hasWork(m_grid->rowTexts(r), true);
    // An empty window loses nothing, whatever it showed before.
    return anything && workFingerprint() != m_savedWork;
}

bool FIS_K::mayDiscard()
{
    if (!hasUnsavedWork())
        return true;
    return Dialogs::ask(this, UnsavedWork + QStringLiteral("\nKaydetmeden devam edilsin mi?"),
                        Dialogs::ProgramTitle, Dialogs::Warning);
}

void FIS_K::closeEvent(QCloseEvent *event)
{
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
    if (m_hooks.urunler)
        m_hooks.urunler(this);
}

QString FIS_K::hangi() const
{
    return m_hangi->text();
}

QString FIS_K::fcins() const
{
    return m_fcins->text();
}

void FIS_K::setModeValues(const ModeValues &values)
{
    if (values.contains(QStringLiteral("Label2")))
        m_label2->setText(values.value(QStringLiteral("Label2")).toString());
    for (const QString &name : values.value(QStringLiteral("Gizle")).toStringList())
        if (QWidget *w = findChild<QWidget *>(name))
            w->hide();
    for (const QString &name : values.value(QStringLiteral("Goster")).toStringList())
        if (QWidget *w = findChild<QWidget *>(name))
            w->show();
    if (values.contains(QStringLiteral("FCins")))
        m_fcins->setText(values.value(QStringLiteral("FCins")).toString());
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

void FIS_K::activated()
{
    if (m_ilk1->text() == QLatin1String("1"))
        EnSon();
    if (hangi() == QLatin1String("G")) {
        m_grid->setColumnHeader(Col::Miktar, QStringLiteral("Miktarı "));
    } else if (hangi() == QLatin1String("C")) {
        m_grid->setColumnHeader(Col::Miktar, QString());
        m_grid->setColumnWidthTwips(Col::Miktar, 100);
    }
    m_grid->setColumnHeader(Col::BelgeTarih, hangi() == QLatin1String("G") ? QStringLiteral("FaturaTarih")
                                                                           : QStringLiteral("BelgeTarih "));
    updateOpenButtons();
}

void FIS_K::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
}

void FIS_K::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    activated();
}

void FIS_K::EnSon()
{
    try {
        VoucherStore store;
        const int next = store.nextNumber(fcins(), workingYear());
        if (next > 0)
            m_fisNo->setText(QString::number(next));
        else
            Dialogs::tell(this, QStringLiteral("Fiş numarası %1 sayısını geçemez; yeni fiş numarası önerilemedi.")
                                    .arg(std::numeric_limits<int>::max()),
                          Dialogs::ProgramTitle, Dialogs::Warning);
    } catch (const Sql::Error &e) {
        Dialogs::tell(this, QStringLiteral("Fiş numarası önerilemedi.\n%1").arg(QString::fromUtf8(e.what())),
                      Dialogs::ProgramTitle, Dialogs::Critical);
    }
    m_ilk1->setText(QStringLiteral("a"));
}

void FIS_K::IzgaraBaslik()
{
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

void FIS_K::Temizle()
{
    if (QComboBox *units = m_grid->comboEditor(Col::Unite))
        units->setEditText(QString());
    setDateToWorkingYear(m_tarih);
    m_grid->clearCells();
    m_kabulSayi->clear();
    m_kabulTarih->setDate(QDate::currentDate());
    m_teslimAlan->setEditText(QString());
    m_belgeTur->setEditText(QString());
    m_belgeSayi->clear();
    m_neredenGeldigi->setEditText(QString());
    IzgaraBaslik();
    markSaved(std::nullopt);
}

void FIS_K::showStatus(const QString &text, bool append)
{
    m_picture3->setText(append ? m_picture3->text() + u'\n' + text : text);
    m_picture3->show();
    m_picture3->raise();
}

QVector<QStringList> FIS_K::gridRows() const
{
    QVector<QStringList> rows;
    for (int r = 1; r <= m_grid->rowCount(); ++r)
        rows << m_grid->rowTexts(r);
    return rows;
}

void FIS_K::Getir()
{
    std::optional<std::optional<VoucherKey>> found;  // set when the store was asked
    if (!m_fisNo->text().trimmed().isEmpty()) {
        const int no = int(Amounts::val(m_fisNo->text().trimmed()));
        std::optional<LoadedVoucher> v;
        try {
            VoucherStore store;
            v = store.load({no, fcins(), workingYear()});
        } catch (const Sql::Error &e) {
            Dialogs::tell(this, QStringLiteral("Fiş okunamadı.\n%1").arg(QString::fromUtf8(e.what())),
                          Dialogs::ProgramTitle, Dialogs::Critical);
            return;
        }
        if (!v) {
            Temizle();
            found.emplace(std::nullopt);
        } else {
            found.emplace(VoucherKey{no, fcins(), workingYear()});
            const VoucherHeader &h = v->header;
            m_fisNo->setText(QString::number(h.fisNo));
            if (h.tarih.isValid())
                m_tarih->setDate(h.tarih);
            if (h.kabulTarih.isValid())
                m_kabulTarih->setDate(h.kabulTarih);
            m_kabulSayi->setText(h.kabulSayi);
            m_belgeSayi->setText(h.belgeSayi);
            m_teslimAlan->setEditText(h.teslimAlan);
            m_neredenGeldigi->setEditText(h.neredenGeldigi);
            m_belgeTur->setEditText(h.belgeTur);
            m_grid->setCurrent(1, m_grid->col());
            m_grid->clearCells();
            if (v->rows.isEmpty()) {
                showStatus(QStringLiteral("\n   Kayıt Bulunamadı  ..  "));
            } else {
                m_picture3->hide();
                for (int i = 0; i < v->rows.size(); ++i) {
                    const VoucherGridRow &row = v->rows.at(i);
                    for (int c = 0; c < Col::Count && c < row.cells.size(); ++c)
                        m_grid->setText(i + 1, c, row.cells.at(c));
                    FisIzgarasi::RowInfo &info = m_grid->info(i + 1);
                    info.origin = row.origin;
                    info.className = row.className;
                    info.unitName = row.unitName;
                    info.kindLabel = row.kindLabel;
                }
                m_islemAd->setText(m_grid->info(1).kindLabel);
                m_uniteAd2->setText(m_grid->info(1).unitName);
                if (v->storedLines > VoucherMaxLines)
                    Dialogs::tell(this, QStringLiteral("Bu fişin kayıtlı %1 satırı var; yalnızca ilk %2 satırı "
                                                       "gösteriliyor. Bu fiş bu pencereden kaydedilemez.")
                                            .arg(v->storedLines)
                                            .arg(VoucherMaxLines),
                                  Dialogs::ProgramTitle, Dialogs::Warning);
            }
        }
    }
    IzgaraBaslik();
    ToplamHesapla();
    if (found)
        markSaved(*found);
}

bool FIS_K::confirmSave(const VoucherKey &key, QVector<VoucherGridRow> &rows)
{
    // Lines the save would drop for want of a class code.
    QStringList uncoded;
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).cells.value(Col::HesapKod).isEmpty() && hasWork(rows.at(i).cells, false))
            uncoded << QString::number(i + 1);
    if (!uncoded.isEmpty()
        && !Dialogs::ask(this,
                         QStringLiteral("%1. satırda 3.Detay Kod yok; bu satırlar kaydedilmeyecek.\n"
                                        "Kayda devam edilsin mi?")
                             .arg(uncoded.join(QStringLiteral(", "))),
                         Dialogs::ProgramTitle, Dialogs::Warning))
        return false;

    const bool replacing = !sameKey(m_loaded, key);
    if (replacing) {
        // The lines came from another voucher or from nowhere: none of them is a stored line of this one.
        for (VoucherGridRow &row : rows)
            row.origin = 0;
    }
    QList<int> kept;
    for (const VoucherGridRow &row : rows)
        if (row.origin > 0 && !row.cells.value(Col::HesapKod).isEmpty())
            kept << row.origin;
    bool exists = false;
    QStringList dropped;
    try {
        VoucherStore store;
        exists = store.exists(key);
        if (exists)
            dropped = store.droppedWriteOffReports(key, kept);
    } catch (const Sql::Error &) {
    }
    const QString droppedText =
        dropped.isEmpty()
            ? QString()
            : QStringLiteral("\n\nKayıtlı fişin kayıttan düşülmüş satırları silinecek (Kayıttan Düşme "
                             "Tutanağı: %1); bu satırlar o tutanaklarda da görünmez.")
                  .arg(dropped.join(QStringLiteral(", ")));
    if (exists && replacing)
        return Dialogs::ask(this,
                            QStringLiteral("%1 numaralı fiş %2 yılında kayıtlı ve ekrana getirilmedi. "
                                           "Ekrandaki fiş onun yerine kaydedilirse kayıtlı fişin bütün "
                                           "satırları silinir.%3\n\nKayıtlı fişin yerine kaydedilsin mi?")
                                .arg(key.fisNo)
                                .arg(key.year)
                                .arg(droppedText),
                            Dialogs::ProgramTitle, Dialogs::Warning);
    if (!dropped.isEmpty())
        return Dialogs::ask(this, droppedText.mid(2) + QStringLiteral("\n\nKayda devam edilsin mi?"),
                            Dialogs::ProgramTitle, Dialogs::Warning);
    return true;
}

void FIS_K::Kaydet()
{
    if (m_fisNo->text().trimmed().isEmpty() || Amounts::val(m_fisNo->text()) == 0) {
        Dialogs::tell(this, QStringLiteral("Fiş No Yazınız. "));
        m_fisNo->setFocus();
        return;
    }
    if (Amounts::val(m_fisNo->text()) > std::numeric_limits<int>::max()) {
        Dialogs::tell(this, QStringLiteral("Fiş No en çok %1 olabilir. Fiş kaydedilmedi.")
                                .arg(std::numeric_limits<int>::max()),
                      Dialogs::ProgramTitle, Dialogs::Warning);
        m_fisNo->setFocus();
        return;
    }
    showStatus(QStringLiteral("      Lütfen Bekleyiniz  ...  "));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int month = QDate::currentDate().month();
    if (month != int(Amounts::val(m_calisAy->text()))) {
        if (!Dialogs::ask(this, QStringLiteral(" Bilgisayar Tarihi, Çalışılan Aydan Farklı. Kayda Devam edilecek mi ?. ")
                                    + u'\n'
                                    + QStringLiteral(" (Çalışma Ay 'ını Genel, Sabit Bilgiler 'den Değiştiriniz.)"))) {
            QApplication::restoreOverrideCursor();
            m_picture3->hide();
            return;
        }
    }
    VoucherHeader h;
    h.fisNo = int(Amounts::val(m_fisNo->text().trimmed()));
    h.kind = fcins();
    h.tarih = m_tarih->date();
    h.kabulTarih = m_kabulTarih->date();
    h.kabulSayi = m_kabulSayi->text();
    h.teslimAlan = m_teslimAlan->currentText();
    h.neredenGeldigi = m_neredenGeldigi->currentText();
    h.belgeTur = m_belgeTur->currentText();
    h.belgeSayi = m_belgeSayi->text();
    QVector<VoucherGridRow> rows;
    for (int r = 1; r <= m_grid->rowCount(); ++r) {
        VoucherGridRow row;
        row.cells = m_grid->rowTexts(r);
        row.origin = m_grid->info(r).origin;
        rows << row;
    }
    const QStringList bad = VoucherStore::badNumbers(rows, hangi());
    if (!bad.isEmpty()) {
        QApplication::restoreOverrideCursor();
        showStatus(QStringLiteral("\n   Kayıt Yapılamadı ..  "));
        Dialogs::tell(this, VoucherStore::badNumbersMessage(bad), Dialogs::ProgramTitle, Dialogs::Critical);
        return;
    }
    const VoucherKey key{h.fisNo, h.kind, workingYear()};
    QApplication::restoreOverrideCursor();
    if (!confirmSave(key, rows)) {
        m_picture3->hide();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    VoucherStore::fillEmptyDocumentDates(rows, workingYear(), QDate::currentDate());
    VoucherStore::fillEmptyVatRates(rows);
    VoucherStore::SaveResult result;
    try {
        VoucherStore store;
        result = store.save(h, hangi(), rows, workingYear());
    } catch (const Sql::Error &e) {
        result = {VoucherStore::SaveStatus::Failed, QString::fromUtf8(e.what())};
    }
    QApplication::restoreOverrideCursor();
    if (!result.ok()) {
        showStatus(QStringLiteral("\n   Kayıt Yapılamadı ..  "));
        Dialogs::tell(this, result.message, Dialogs::ProgramTitle, Dialogs::Critical);
        if (result.status == VoucherStore::SaveStatus::NoNumber)
            m_fisNo->setFocus();
        return;
    }
    // The dates and rates the save gave to empty cells show in the grid; lines now carry their row numbers.
    for (int r = 1; r <= m_grid->rowCount(); ++r) {
        m_grid->setText(r, Col::BelgeTarih, rows[r - 1].cells[Col::BelgeTarih]);
        m_grid->setText(r, Col::KDV, rows[r - 1].cells[Col::KDV]);
        m_grid->info(r).origin = m_grid->text(r, Col::HesapKod).isEmpty() ? 0 : r;
    }
    markSaved(key);
    showStatus(QStringLiteral("\n        Kayıt Yapıldı ..   "));
    m_fisNo->setFocus();
}

void FIS_K::Sil()
{
    const int no = int(Amounts::val(m_fisNo->text().trimmed()));
    if (no == 0)
        return;
    showStatus(QStringLiteral("   Fiş Silinecek ..  "), true);
    const VoucherKey key{no, fcins(), workingYear()};
    QString question = QStringLiteral("Bu Fişi Silmek istiyor musunuz ?");
    try {
        VoucherStore store;
        const QStringList reports = store.writeOffReports(key);
        if (!reports.isEmpty())
            question += QStringLiteral("\n\nBu fişin kayıttan düşülmüş satırları var (Kayıttan Düşme Tutanağı: %1). "
                                       "Fiş silinirse bu satırlar o tutanaklarda da görünmez.")
                            .arg(reports.join(QStringLiteral(", ")));
    } catch (const Sql::Error &) {
    }
    if (!Dialogs::ask(this, question, QStringLiteral(" Siliniyor. "), Dialogs::Critical))
        return;
    VoucherStore::DeleteResult result;
    try {
        VoucherStore store;
        result = store.remove(key);
    } catch (const Sql::Error &e) {
        result = {VoucherStore::DeleteStatus::Failed, QString::fromUtf8(e.what())};
    }
    if (result.status != VoucherStore::DeleteStatus::Deleted) {
        showStatus(QStringLiteral("   Fiş Silinmedi .."));
        Dialogs::tell(this, result.message, Dialogs::ProgramTitle,
                      result.status == VoucherStore::DeleteStatus::Failed ? Dialogs::Critical : Dialogs::Warning);
        return;
    }
    Temizle();
    m_fisNo->setFocus();
    showStatus(QStringLiteral("   Fiş Silindi .."));
}

void FIS_K::ToplamHesapla()
{
    const VoucherTotals::Totals t = VoucherTotals::toplamHesapla(gridRows(), hangi());
    m_text2->setText(t.quantity);
    m_text3->setText(t.amount);
}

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

void FIS_K::openVatEditor(bool focusEditor)
{
    if (m_grid->col() != Col::BirimFiyat)
        return;
    m_kdvOran->setText(m_grid->text(m_grid->row(), Col::KDV).trimmed());
    m_lblMahsup->show();
    m_label10->show();
    kdvORAN2();
    if (focusEditor) {
        m_kdvOran->setFocus();
        m_label10->show();
    }
}

void FIS_K::kdvORAN2()
{
    if (m_grid->col() != Col::BirimFiyat)
        return;
    QTableWidget *t = m_grid->table();
    const QRect cell = t->visualRect(t->model()->index(m_grid->row() - 1, Col::BirimFiyat));
    const QPoint topLeft = t->viewport()->mapTo(this, cell.topLeft());
    const int left = topLeft.x() - px(2950);
    m_lblMahsup->setGeometry(left, topLeft.y(), px(1575), cell.height());
    m_kdvOran->setGeometry(left + px(1575), topLeft.y(), px(1215), std::max(cell.height() - px(100), 16));
    m_lblMahsup->show();
    m_label10->show();
    m_kdvOran->show();
    m_lblMahsup->raise();
    m_kdvOran->raise();
}

void FIS_K::closeVatEditor()
{
    m_vatClosing = true;
    m_kdvOran->hide();
    m_lblMahsup->hide();
    m_label10->hide();
    m_vatClosing = false;
}

void FIS_K::applyVat()
{
    const QString typed = m_kdvOran->text();
    closeVatEditor();
    const int r = m_grid->row();
    const VoucherTotals::KdvEkle result = VoucherTotals::kdvEkle(m_grid->text(r, Col::BirimFiyat), typed);
    if (result.changed)
        m_grid->setText(r, Col::BirimFiyat, result.price);
    m_grid->setText(r, Col::KDV, typed);
    m_grid->textEditor()->setText(m_grid->text(r, Col::BirimFiyat));
    m_grid->focusGrid();
}

QString FIS_K::unitNameOfLine1() const
{
    return m_grid->info(1).unitName;
}

void FIS_K::openDocument(const QString &name, const ModeValues &values)
{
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
    KDVToplam();
    openDocument(QStringLiteral("FisYaz"), {{QStringLiteral("KDVTut"), m_kdvTop->text()}});
}

void FIS_K::openZimmet()
{
    m_uniteAd2->setText(unitNameOfLine1());
    KDVToplam();
    openDocument(QStringLiteral("ZimmetYaz"), {});
}

void FIS_K::openIstek()
{
    ModeValues values;
    if (hangi() == QLatin1String("G") || hangi() == QLatin1String("C"))
        values.insert(QStringLiteral("Hangi"), hangi());
    openDocument(QStringLiteral("IstekYaz"), values);
}

void FIS_K::openMaterialList(bool fromButton)
{
    if (m_hooks.materialList) {
        m_hooks.materialList(this, fromButton);
        return;
    }
    const int c = m_grid->col();
    const int r = m_grid->row();
    ModeValues values;
    if (c == Col::HesapKod) {
        QComboBox *code = m_grid->comboEditor(Col::HesapKod);
        values = {{QStringLiteral("Hangi"), QStringLiteral("Fis_K")},
                  {QStringLiteral("HesapKod"), code ? code->currentText() : QString()}};
    } else if (c == Col::Ozellik) {
        values = {{QStringLiteral("Hangi"), QStringLiteral("Fis_K")}, {QStringLiteral("Option3"), true}};
        const QString desc = m_grid->text(r, Col::Ozellik);
        if (!desc.isEmpty())
            values.insert(QStringLiteral("Ozellik"), desc);
        else
            values.insert(QStringLiteral("HesapKod"), m_grid->text(r, Col::HesapKod));
    } else if (fromButton) {
        if (c == Col::Sira || c == Col::SinifAdi)
            return;  // the button does nothing on these columns
        values = {{QStringLiteral("Hangi"), QStringLiteral("Fis")}};
    }
    openDocument(QStringLiteral("Malzeme_L"), values);
}

void FIS_K::stepNumber(int delta)
{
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
    m_grid->setCurrent(std::max(1, m_grid->row()), Col::HesapKod);
    m_grid->focusGrid();
}

bool FIS_K::windowKey(QWidget *receiver, QKeyEvent *e)
{
    Q_UNUSED(receiver);
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int col = m_grid->col();
    switch (key) {
    case Qt::Key_F1:
        if (!m_fisNo->text().trimmed().isEmpty())
            Kaydet();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (col == Col::HesapKod) {
            if (m_hooks.sinifAdGetir)
                m_hooks.sinifAdGetir(this);
            m_grid->setCurrent(m_grid->row(), Col::SinifAdi);
            m_grid->focusGrid();
        }
        break;
    case Qt::Key_F9:
        if (m_hooks.history)
            m_hooks.history(this, mods == Qt::ControlModifier);
        break;
    case Qt::Key_F10:
        if (mods == Qt::NoModifier)
            openMaterialList(false);
        break;
    case Qt::Key_F2:
        openFisYaz(false);
        break;
    case Qt::Key_F3:
        if (!mayDiscard())
            break;
        m_fisNo->clear();
        Temizle();
        EnSon();
        m_fisNo->setFocus();
        break;
    case Qt::Key_F5:
        Sil();
        break;
    case Qt::Key_F6:
        if (mods == Qt::ControlModifier && col == Col::BirimFiyat)
            openVatEditor(false);
        else if (mods == Qt::NoModifier)
            deleteRow();
        break;
    case Qt::Key_F7:
        openIstek();
        break;
    case Qt::Key_Escape:
        m_fisNo->setFocus();
        break;
    case Qt::Key_Insert:
        m_grid->copyDown();
        break;
    case Qt::Key_F8:
        openDocument(QStringLiteral("SinifTani"), {{QStringLiteral("Hangi"), QStringLiteral("Fis_K")}});
        break;
    default:
        break;
    }
    return false;
}

// The header fields' own keys, after the window's: number box and focus order.
bool FIS_K::fieldKey(QWidget *receiver, QKeyEvent *e)
{
    const int key = e->key();
    const bool enterOrDown = isEnter(key) || key == Qt::Key_Down;
    const QString kind = fcins();
    const QString mode = hangi();
    auto focus = [](QWidget *w) {
        w->setFocus();
        return true;
    };
    if (receiver == m_fisNo) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!mayDiscard())
                return true;
            Getir();
            if (!m_fisNo->text().trimmed().isEmpty())
                m_tarih->setFocus();
            else
                Dialogs::tell(this, QStringLiteral("Bir Fiş No girmek zorundasınız.."), Dialogs::ProgramTitle, Dialogs::Critical);
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        case Qt::Key_Down:
            return focus(m_tarih);
        case Qt::Key_Up:
        case Qt::Key_End:
            return true;
        case Qt::Key_Home:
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
    auto isIn = [receiver](QWidget *w) { return receiver == w || w->isAncestorOf(receiver); };
    if (isIn(m_tarih)) {
        if (key == Qt::Key_Up)
            return focus(m_fisNo);
        if (enterOrDown && kind == QLatin1String("G"))
            return focus(m_kabulTarih);
        if (enterOrDown && kind == QLatin1String("C"))
            return focus(m_teslimAlan);
        return false;
    }
    if (isIn(m_kabulTarih)) {
        if (key == Qt::Key_Up)
            return focus(m_tarih);
        return enterOrDown ? focus(m_kabulSayi) : false;
    }
    if (isIn(m_kabulSayi)) {
        if (key == Qt::Key_Up)
            return focus(m_kabulTarih);
        return enterOrDown ? focus(m_teslimAlan) : false;
    }
    if (isIn(m_teslimAlan)) {
        if (key == Qt::Key_Up && mode == QLatin1String("G"))
            return focus(m_kabulSayi);
        if (key == Qt::Key_Up && mode == QLatin1String("C"))
            return focus(m_tarih);
        return enterOrDown ? focus(m_belgeTur) : false;
    }
    if (isIn(m_belgeTur)) {
        if (key == Qt::Key_Up)
            return focus(m_teslimAlan);
        return enterOrDown ? focus(m_belgeSayi) : false;
    }
    if (isIn(m_belgeSayi)) {
        if (key == Qt::Key_Up)
            return focus(m_belgeTur);
        if (enterOrDown && mode == QLatin1String("C")) {
            enterGrid();
            return true;
        }
        if (enterOrDown && mode == QLatin1String("G"))
            return focus(m_neredenGeldigi);
        return false;
    }
    if (isIn(m_neredenGeldigi)) {
        if (key == Qt::Key_Up)
            return focus(m_belgeSayi);
        if (enterOrDown) {
            enterGrid();
            return true;
        }
        return false;
    }
    return false;
}

bool FIS_K::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_kdvOran) {
        if (type == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(event);
            if (isEnter(ke->key())) {
                applyVat();
                return true;
            }
            if (ke->key() == Qt::Key_Escape) {
                closeVatEditor();
                m_grid->focusGrid();
                return true;
            }
        } else if (type == QEvent::FocusIn) {
            m_label10->show();
        } else if (type == QEvent::FocusOut && !m_vatClosing) {
            closeVatEditor();
        }
        return false;
    }
    if (type == QEvent::MouseMove && (watched == this || watched == m_grid->table()->viewport())) {
        m_picture3->hide();
        return false;
    }
    // Key preview: once per key, when it reaches the control that has the focus.
    QWidget *receiver = FormParts::previewedKeyTarget(this, watched, event);
    if (!receiver)
        return false;
    auto *ke = static_cast<QKeyEvent *>(event);
    windowKey(receiver, ke);
    return fieldKey(receiver, ke);
}

// ---- VoucherPort ----

void FIS_K::showMovementTotals(const QString &gelen, const QString &cikan, const QString &kalan)
{
    const QPair<const char *, QString> boxes[] = {{"GelenTop1", gelen}, {"CikanTop1", cikan}, {"KalanTop1", kalan}};
    for (const auto &b : boxes) {
        if (auto *e = findChild<QLineEdit *>(QString::fromLatin1(b.first))) {
            e->setText(b.second);
            e->show();
        }
    }
}

bool FIS_K::loadVoucher(int fisNo, const QString &kind, int year)
{
    if (!mayDiscard())
        return false;
    // A voucher of another year is found under its own year: the year box
    // takes it, and with it the program's working year, so that save and
    // delete use the same key.
    if (year >= 1900 && year != workingYear())
        m_calisYil->setText(QString::number(year));
    if (!kind.isEmpty() && kind != fcins()) {
        m_fcins->setText(kind);
        m_hangi->setText(kind);
    }
    m_fisNo->setText(QString::number(fisNo));
    Getir();
    try {
        VoucherStore store;
        return store.exists({fisNo, fcins(), workingYear()});
    } catch (const Sql::Error &) {
        return false;
    }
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

VoucherSnapshot FIS_K::snapshot() const
{
    VoucherSnapshot s;
    s.kind = fcins();
    auto put = [&s](const QString &name, const QString &value) { s.fields.insert(name, value); };
    put(QStringLiteral("FisNo"), m_fisNo->text());
    put(QStringLiteral("Tarih"), TurkishText::formatDate(m_tarih->date()));
    put(QStringLiteral("KabulTarih"), TurkishText::formatDate(m_kabulTarih->date()));
    put(QStringLiteral("KabulSayi"), m_kabulSayi->text());
    put(QStringLiteral("CalisYil"), m_calisYil->text());
    put(QStringLiteral("CalisAy"), m_calisAy->text());
    put(QStringLiteral("TeslimAlan"), m_teslimAlan->currentText());
    put(QStringLiteral("BelgeTur"), m_belgeTur->currentText());
    put(QStringLiteral("BelgeSayi"), m_belgeSayi->text());
    put(QStringLiteral("NeredenGeldigi"), m_neredenGeldigi->currentText());
    put(QStringLiteral("Label2"), m_label2->text());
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
    for (int r = 1; r <= m_grid->rowCount(); ++r)
        s.rows << m_grid->rowTexts(r);
    return s;
}
