#include "masterdata/SinifTani.h"
#include "common/WindowEvents.h"

#include "common/Dialogs.h"
#include "common/Amounts.h"
#include "data/Database.h"
#include "masterdata/AccountStore.h"
#include "masterdata/ColumnListPrint.h"
#include "masterdata/DefinitionLook.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

using namespace DefinitionLook;

namespace {

// Columns of the list model: the rowid stays hidden.
enum ListColumn { RowId, Code, Name, Vat, OldCode };

QGroupBox *frame(QWidget *parent, const QString &name, const QString &title, int x, int y, int w, int h)
{
    auto *f = new QGroupBox(title, parent);
    f->setObjectName(name);
    place(f, x, y, w, h);
    return f;
}

QLabel *label(QWidget *parent, const QString &text, int x, int y, int w, int h, bool wrap = false)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(wrap);
    place(l, x, y, w, h);
    return l;
}

QLineEdit *field(QWidget *parent, const QString &name, const QString &caption, int x, int y, int w, int h,
                 int labelWidth)
{
    label(parent, caption, x - labelWidth - 30, y, labelWidth, h);
    auto *e = new QLineEdit(QStringLiteral(" "), parent);
    e->setObjectName(name);
    place(e, x, y, w, h);
    return e;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, int x, int y)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    place(b, x, y, 1000, 975);
    return b;
}

QTableWidget *picker(QWidget *parent, const QString &name, int x, int y, int w, int h, int codeWidth,
                     int nameWidth, const QString &tip)
{
    auto *t = new QTableWidget(0, 2, parent);
    t->setObjectName(name);
    t->horizontalHeader()->setVisible(false);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setDefaultSectionSize(18);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setColumnWidth(0, px(codeWidth));
    t->setColumnWidth(1, px(nameWidth));
    // The name fills what the code leaves of the picker, a long one cut with "…":
    // the picker never scrolls sideways, so a click on a name keeps the code in view.
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    t->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setToolTip(tip);
    place(t, x, y, w, h);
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
    auto *frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("Otomatik 3.Detay HesapKod Belirleme"),
                         0, 0, 9135, 7755);
    setBackground(frame1, Peach);
    auto *frame4 = frame(frame1, QStringLiteral("Frame4"), QStringLiteral("Ana Hesap Kod"), 60, 360, 2655, 1575);
    const QString mainTip = QStringLiteral("Tıklayarak Ana Hesap Kod belirleyiniz. ");
    frame4->setToolTip(mainTip);
    m_t2 = picker(frame4, QStringLiteral("T2"), 75, 270, 2505, 1215, 500, 1890, mainTip);
    QList<QPair<QString, QString>> mains;
    for (const AccountCode::MainAccount &m : AccountCode::mainAccounts())
        mains.append({m.code, m.name});
    fillPicker(m_t2, mains);
    auto *frame7 = frame(frame1, QStringLiteral("Frame7"), QStringLiteral("1.Detay"), 30, 1800, 4215, 3975);
    const QString firstTip = QStringLiteral("Tıklayarak 1.Detay Hesap Kod belirleyiniz.  Oklarla Dolaşabilirsiniz.");
    frame7->setToolTip(firstTip);
    m_t3 = picker(frame7, QStringLiteral("T3"), 45, 240, 4095, 3585, 770, 3400, firstTip);
    auto *frame8 = frame(frame1, QStringLiteral("Frame8"), QStringLiteral("2. Detay"), 4200, 1800, 4935, 3945);
    const QString secondTip = QStringLiteral("Tıklayarak 2.Detay Hesap Kod belirleyiniz.  Oklarla Dolaşabilirsiniz.");
    frame8->setToolTip(secondTip);
    m_t4 = picker(frame8, QStringLiteral("T4"), 75, 240, 4785, 3585, 1100, 4300, secondTip);
    const QString autoTip = QStringLiteral("3. Detay Kod Otomatik belirlenir.");
    label(frame1, QStringLiteral("Önce Bu Kutuya Tıklayın."), 2880, 450, 2700, 300)->setToolTip(autoTip);
    label(frame1, QStringLiteral("2.Olarak Bu Kutuya Tıklayın"), 2760, 1080, 2900, 300)->setToolTip(autoTip);
    label(frame1, QStringLiteral("Son Olarak Bu Kutuya Tıklayın."), 5880, 1260, 3200, 300)->setToolTip(autoTip);
    // Lines from the guide labels to the grids they point at.
    for (const QRect &r : {QRect(2715, 600, 165, 15), QRect(3300, 1380, 15, 420), QRect(6600, 1560, 15, 240)}) {
        auto *line = new QFrame(frame1);
        setBackground(line, Qt::black);
        line->setGeometry(px(r.x()), px(r.y()), std::max(1, px(r.width())), std::max(1, px(r.height())));
    }
    label(frame1,
          QStringLiteral("Kutulara Tıklayarak 3. Detay Hesap Kod Belirleyiniz. 3. Detay Kod Otomatik "
                         "Belirlenecek.    Aşağıya Malzeme Sınıf Adını Yazıp, F1 ile Kayda alınız."),
          5730, 60, 3285, 1125, true);

    for (QTableWidget *t : {m_t2, m_t3, m_t4}) {
        auto pick = [this, t](int row) {
            if (t == m_t2)
                pickMain(row);
            else if (t == m_t3)
                pickFirstDetail(row);
            else
                pickSecondDetail(row);
        };
        connect(t, &QTableWidget::cellClicked, this, [pick](int row, int) { pick(row); });
        connect(t, &QTableWidget::currentCellChanged, this, [pick](int row, int, int previousRow, int) {
            if (row >= 0 && row != previousRow)
                pick(row);
        });
    }

    // ---- the class fields ----
    auto *frame9 = frame(frame1, QStringLiteral("Frame9"), QStringLiteral("3. Detay Kayıt-Düzeltme Bölümü"), 0,
                         5730, 9135, 2055);
    m_hesapNo = field(frame9, QStringLiteral("HesapNo"), QStringLiteral("3.Detay Hesap Kod"), 2190, 390, 2535,
                      345, 2000);
    m_hesapNo->setToolTip(QStringLiteral("3. Detay Kod Yazıp Enter ile Malzeme Bilgileri getirilebilir."));
    m_hesapNo->setFont(lookFont(10, true));
    m_hesapNo->setStyleSheet(QStringLiteral("color: red;"));
    m_malzAdi = field(frame9, QStringLiteral("MalzAdi"), QStringLiteral("Malzeme Sınıfı Adı"), 2190, 720, 6855,
                      420, 2000);
    m_malzAdi->setText(QString());
    m_malzAdi->setMaxLength(ClassStore::NameWidth);
    m_birimi = field(frame9, QStringLiteral("Birimi"), QStringLiteral("Birimi"), 870, 1200, 1215, 345, 800);
    m_kdv1 = field(frame9, QStringLiteral("KDV1"), QStringLiteral("KDV Oranı"), 3840, 1200, 855, 345, 1200);
    m_stok = field(frame9, QStringLiteral("Stok"), QStringLiteral("EnAz Stok"), 6120, 1200, 1215, 375, 1100);
    m_barkod = field(frame9, QStringLiteral("Barkod"), QStringLiteral("Barkod"), 870, 1575, 3015, 360, 800);
    m_eskiKod = field(frame9, QStringLiteral("EskiKod"), QStringLiteral("Eski Kod"), 6120, 1560, 1695, 375, 1100);
    m_eskiKod->setToolTip(QStringLiteral("Eski Programdaki Kod yazılır."));
    auto *send = new QPushButton(QStringLiteral("Hesap Kod Değiştirme Alanına Gönder"), frame9);
    send->setObjectName(QStringLiteral("Command2"));
    send->setFocusPolicy(Qt::NoFocus);
    place(send, 5040, 315, 3885, 375);
    connect(send, &QPushButton::clicked, this, &SinifTani::sendToCodeChange);

    m_hangi = new QLineEdit(this);
    m_hangi->setObjectName(QStringLiteral("Hangi"));
    m_hangi->hide();

    // ---- buttons, help texts, filters ----
    auto *buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("Picture1"));
    place(buttons, 0, 7800, 2445, 3465);
    auto *c2 = button(buttons, QStringLiteral("c2"), QStringLiteral("F1  Kaydet"), 135, 120);
    auto *c5 = button(buttons, QStringLiteral("c5"), QStringLiteral("F5_ Sil"), 1275, 120);
    auto *c1 = button(buttons, QStringLiteral("c1"), QStringLiteral("F4_ Boş Hesap Sil"), 135, 1200);
    auto *cmdYaz = button(buttons, QStringLiteral("CmdYaz"), QStringLiteral("F2  Yaz"), 1290, 1200);
    auto *c3 = button(buttons, QStringLiteral("c3"), QStringLiteral("F3 Detaylı Liste"), 105, 2280);
    auto *c9 = button(buttons, QStringLiteral("c9"), QStringLiteral("Esc_ Çık"), 1275, 2250);
    for (QPushButton *b : buttons->findChildren<QPushButton *>())
        b->setFont(lookFont(7.5, true));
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

    label(this, QStringLiteral("3. Detay Hesap Kod  ;    XXX XX XX XXX formunda olmalı. "), 2520, 7800, 2535, 615,
          true)
        ->setObjectName(QStringLiteral("Label3"));
    label(this,
          QStringLiteral("Örnek :                                  Hesap kod : 150 05  01 001      Malzeme Adı : "
                         "Sıvı Deterjan  Hesap kod : 150 05  01 002      Malzeme Adı : Toz Deterjan"),
          2520, 8400, 2715, 1215, true)
        ->setObjectName(QStringLiteral("Label11"));
    label(this,
          QStringLiteral("       Ana Kod : 150                    1. Detay Kod : 150 01           2. Detay Kod : "
                         "150 01 04      3. Detay Kod : 150 01 04 001"),
          2520, 9600, 2895, 1095, true)
        ->setObjectName(QStringLiteral("Label13"));
    label(this, QStringLiteral("3. Detay Hesap Kod  Değişmez. Siliniz ve Yeniden Kayıt Yapınız."), 2520, 10560,
          2895, 735, true)
        ->setObjectName(QStringLiteral("Label21"));

    auto *frame3 = frame(this, QStringLiteral("Frame3"), QStringLiteral("Malzeme Sınıf-Arama- Sıralama"), 5400,
                         7800, 3705, 3495);
    m_filterCode = field(frame3, QStringLiteral("HesapNo1"), QStringLiteral("Hesap Kod"), 1770, 300, 1815, 375,
                         1600);
    m_filterName = field(frame3, QStringLiteral("MalzemeAd1"), QStringLiteral("Malzeme SınıfAdı"), 1770, 660, 1815,
                         375, 1600);
    m_filterOld = field(frame3, QStringLiteral("EskiKod1"), QStringLiteral("Eski Sınıf Kod"), 1770, 1020, 1815,
                        375, 1600);
    auto *fr2 = frame(frame3, QStringLiteral("Fr2"), QStringLiteral("Sütun Sıralama"), 120, 1500, 3465, 1875);
    m_opt1 = new QRadioButton(QStringLiteral("Hesap Kod"), fr2);
    m_opt1->setObjectName(QStringLiteral("Opt1"));
    m_opt1->setChecked(true);
    place(m_opt1, 240, 330, 3000, 375);
    m_opt2 = new QRadioButton(QStringLiteral("Malzeme Sınıf Adı"), fr2);
    m_opt2->setObjectName(QStringLiteral("Opt2"));
    place(m_opt2, 240, 780, 3000, 375);
    m_opt3 = new QRadioButton(QStringLiteral("Eski Sınıf Kod"), fr2);
    m_opt3->setObjectName(QStringLiteral("Opt3"));
    place(m_opt3, 240, 1230, 3000, 375);
    for (QLineEdit *box : {m_filterCode, m_filterName, m_filterOld}) {
        box->setText(QString());
        connect(box, &QLineEdit::textChanged, this, &SinifTani::SinifGuncelle);
    }
    for (QRadioButton *op : {m_opt1, m_opt2, m_opt3})
        connect(op, &QRadioButton::clicked, this, &SinifTani::SinifGuncelle);

    // ---- the list ----
    auto *frame2 = frame(this, QStringLiteral("Frame2"), QStringLiteral(" Malzeme Sınıf Listesi"), 9150, 30, 9795,
                         11295);
    m_grid = new QTableView(frame2);
    m_grid->setObjectName(QStringLiteral("T"));
    setUpGrid(m_grid);
    m_grid->setFont(gridFont());
    m_grid->setToolTip(QStringLiteral("Satıra Çift Tıklayarak, Düzeltme Alanına Alabilirsiniz. "));
    place(m_grid, 30, 360, 9705, 10860);
    m_model = new QSqlQueryModel(this);
    m_grid->setModel(m_model);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            loadListRow(index.row());
    });

    // The up-down arrows load the class on screen again.
    auto *bt = new QWidget(this);
    bt->setObjectName(QStringLiteral("BT"));
    place(bt, 9000, 10440, 240, 375);
    auto *btUp = new QToolButton(bt);
    btUp->setObjectName(QStringLiteral("BTUp"));
    btUp->setArrowType(Qt::UpArrow);
    btUp->setGeometry(0, 0, px(240), px(375) / 2);
    btUp->setFocusPolicy(Qt::NoFocus);
    auto *btDown = new QToolButton(bt);
    btDown->setObjectName(QStringLiteral("BTDown"));
    btDown->setArrowType(Qt::DownArrow);
    btDown->setGeometry(0, px(375) / 2, px(240), px(375) / 2);
    btDown->setFocusPolicy(Qt::NoFocus);
    connect(btUp, &QToolButton::clicked, this, &SinifTani::Getir);
    connect(btDown, &QToolButton::clicked, this, [this] {
        if (Amounts::val(m_hesapNo->text()) > 1)
            Getir();
    });

    m_status = new StatusOverlay(this);
    place(m_status, 6600, 3240, 4935, 1095);
    m_status->hideOnMouseOver(this);
    m_status->hideOnMouseOver(frame1);
    m_status->hideOnMouseOver(m_grid);

    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    fitCaptions(this);
    fitLabels(this);
    SinifGuncelle();
}

void SinifTani::setModeValues(const ModeValues &values)
{
    if (values.contains(QStringLiteral("Hangi")))
        m_hangi->setText(values.value(QStringLiteral("Hangi")).toString());
}

void SinifTani::fillPicker(QTableWidget *grid, const QList<QPair<QString, QString>> &rows)
{
    const QSignalBlocker block(grid);
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        grid->setItem(i, 0, new QTableWidgetItem(rows[i].first));
        grid->setItem(i, 1, new QTableWidgetItem(rows[i].second));
    }
    grid->setCurrentCell(-1, -1);
}

static QString cellText(QTableWidget *grid, int row)
{
    const QTableWidgetItem *item = grid->item(row, 0);
    return item ? item->text().trimmed() : QString();
}

void SinifTani::fillFromChart(QTableWidget *grid, const std::function<QList<Account>()> &read)
{
    try {
        QList<QPair<QString, QString>> rows;
        for (const Account &a : read())
            rows.append({a.code, a.name});
        fillPicker(grid, rows);
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Hesap Planı okunamıyor."), QString::fromUtf8(e.what()));
    }
}

void SinifTani::pickMain(int row)
{
    const QString m = cellText(m_t2, row);
    fillPicker(m_t3, {});
    fillPicker(m_t4, {});
    if (m.isEmpty())
        return;
    fillFromChart(m_t3, [&] { return AccountStore::firstDetailsOf(m); });
}

void SinifTani::pickFirstDetail(int row)
{
    const QString f = cellText(m_t3, row);
    if (f.isEmpty())
        return;
    fillPicker(m_t4, {});
    fillFromChart(m_t4, [&] { return AccountStore::secondDetailsOf(f); });
}

void SinifTani::pickSecondDetail(int row)
{
    const QString p = cellText(m_t4, row);
    if (p.isEmpty())
        return;
    m_hesapNo->clear();
    try {
        const AccountCode::NextClassCode next = ClassStore::nextClassCode(p);
        if (next.status == AccountCode::NextClassCode::Proposed)
            m_hesapNo->setText(next.code);
        else if (next.status == AccountCode::NextClassCode::Full)
            Dialogs::tell(this,
                          QStringLiteral("%1 hesabında boş Malzeme Sınıf Kodu kalmadı (%1 999 kullanılmış).\n"
                                         "Başka bir 2. Detay Hesap seçiniz.")
                              .arg(p),
                          Dialogs::ProgramTitle, Dialogs::Warning);
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Sıradaki Malzeme Sınıf Kodu bulunamadı."), QString::fromUtf8(e.what()));
    }
}

ClassFilter SinifTani::filter() const
{
    ClassFilter f;
    f.hesapKod = m_filterCode->text();
    f.malzAdi = m_filterName->text();
    f.eskiKod = m_filterOld->text();
    f.order = m_opt2->isChecked()   ? ClassFilter::Order::ByName
              : m_opt3->isChecked() ? ClassFilter::Order::ByOldCode
                                    : ClassFilter::Order::ByCode;
    return f;
}

ClassInput SinifTani::input() const
{
    return {m_hesapNo->text(), m_malzAdi->text(), m_birimi->text(), m_kdv1->text(),
            m_barkod->text(), m_stok->text(),   m_eskiKod->text()};
}

void SinifTani::failed(const QString &message, const QString &detail)
{
    m_status->cancelWaiting();
    Dialogs::tell(this, detail.isEmpty() ? message : message + QStringLiteral("\n") + detail,
                  Dialogs::ProgramTitle, Dialogs::Warning);
}

void SinifTani::SinifGuncelle()
{
    const ClassFilter f = filter();
    const ListQuery q = ClassStore::definitionListQuery(f);
    try {
        m_model->setQuery(runForModel(q));
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Liste getirilemiyor."), QString::fromUtf8(e.what()));
    }
    setWindowTitle(ClassStore::orderColumnName(f.order));
    const QStringList headers{QString(), QStringLiteral("3.Detay Kod"), QStringLiteral("Malzeme Sınıf Adı"),
                              QStringLiteral("KDV"), QStringLiteral("Eski Kod ")};
    for (int i = 0; i < headers.size(); ++i)
        m_model->setHeaderData(i, Qt::Horizontal, headers[i]);
    m_grid->setColumnHidden(RowId, true);
    setColumnWidths(m_grid, {0, 1400, 4500, 600, 1000});
}

void SinifTani::Getir()
{
    if (m_hesapNo->text().isEmpty())
        return;
    try {
        const auto c = ClassStore::load(m_hesapNo->text());
        if (!c) {
            m_malzAdi->clear();
            m_malzAdi->setFocus();
            return;
        }
        m_malzAdi->setText(c->malzAdi.trimmed());
        showDetails(*c);
        m_rowOnScreen = c->rowId;
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Kayıt getirilemiyor."), QString::fromUtf8(e.what()));
        return;
    }
    SinifGuncelle();
}

void SinifTani::showDetails(const MaterialClass &c)
{
    m_birimi->setText(c.birimi);
    m_kdv1->setText(c.kdv1);
    m_barkod->setText(c.barkod);
    m_stok->setText(QString::number(c.stok));
    m_eskiKod->setText(c.eskiKod);
}

void SinifTani::loadListRow(int row)
{
    const qint64 rowId = m_model->data(m_model->index(row, RowId)).toLongLong();
    try {
        const auto c = ClassStore::loadRow(rowId);
        if (!c) {
            Dialogs::tell(this, QStringLiteral("Kayıt Bulunamadı"), Dialogs::ProgramTitle, Dialogs::Warning);
            return;
        }
        m_hesapNo->setText(c->hesapKod);
        m_malzAdi->setText(c->malzAdi);
        showDetails(*c);
        m_rowOnScreen = c->rowId;
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Kayıt getirilemiyor."), QString::fromUtf8(e.what()));
    }
}

void SinifTani::Kaydet()
{
    if (m_hesapNo->text().trimmed().isEmpty()) {
        Dialogs::tell(this,
                      QStringLiteral("3. Detay Hesap Kod boş. Kaydetmek için Hesap Kodu yazınız "
                                     "ya da kutulara tıklayarak belirleyiniz."),
                      Dialogs::ProgramTitle, Dialogs::Warning);
        return;
    }
    m_status->showWaiting(QStringLiteral("   Lütfen Bekleyin ..   "));
    const Sql::Result r = ClassStore::save(input(), m_rowOnScreen, &m_rowOnScreen);
    if (!r) {
        failed(QStringLiteral("  Kayıt yapılamıyor.  "), r.error);
        return;
    }
    m_status->showResult(QStringLiteral("    Kayıt Başarılı  ..  "));
}

void SinifTani::Sil()
{
    try {
        if (ClassStore::load(m_hesapNo->text())
            && Dialogs::ask(this,
                            QStringLiteral(" Bu Malzeme Fişlerde Kullanılmış ise Silindikten sonra , Defter ve "
                                           "Raporlarda görülmeyecek. \nSilmek istiyor musunuz ?"),
                            QStringLiteral("Siliniyor"), Dialogs::Critical)) {
            int removed = 0;
            const Sql::Result r = ClassStore::remove(m_hesapNo->text(), &removed);
            if (!r) {
                failed(QStringLiteral("Malzeme Kaydı silinemedi."), r.error);
            } else {
                m_hesapNo->clear();
                Temizle();
                m_status->showResult(QStringLiteral("   Malzeme Kaydı Silindi  ..  "), Purple);
            }
        }
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Kayıt getirilemiyor."), QString::fromUtf8(e.what()));
    }
    SinifGuncelle();
}

void SinifTani::Sil2()
{
    const bool yes = Dialogs::ask(this, QStringLiteral("  Silmek istiyor musunuz ?"),
                                  QStringLiteral("  Siliniyor.  "), Dialogs::Critical);
    if (yes && m_hesapNo->text().isEmpty()) {
        int removed = 0;
        const Sql::Result r = ClassStore::removeUncoded(m_malzAdi->text(), m_eskiKod->text(), &removed);
        if (!r)
            failed(QStringLiteral("Malzeme Kaydı silinemedi."), r.error);
        else if (removed > 0)
            m_status->showResult(QStringLiteral("   Malzeme Kaydı Silindi  ..  "), Purple);
        else
            Dialogs::tell(this, QStringLiteral("Bu ad ve eski kodla kodsuz Malzeme Kaydı bulunamadı."),
                          Dialogs::ProgramTitle, Dialogs::Information);
    } else if (yes) {
        Dialogs::tell(this,
                      QStringLiteral("Bu düğme yalnız kodu olmayan (eski programdan aktarılmış) "
                                     "Malzeme Kayıtlarını siler. Kodlu Malzeme için F5_ Sil kullanınız."),
                      Dialogs::ProgramTitle, Dialogs::Information);
    }
    m_hesapNo->clear();
    Temizle();
    SinifGuncelle();
}

void SinifTani::Temizle()
{
    m_rowOnScreen = 0;
    m_hesapNo->clear();
    m_eskiKod->clear();
    m_malzAdi->clear();
}

void SinifTani::sendToCodeChange()
{
    if (m_hangi->text() == QStringLiteral("S")) {
        if (QWidget *target = WindowRegistry::find(QStringLiteral("HesapDeg2"))) {
            if (auto *box = target->findChild<QLineEdit *>(QStringLiteral("HesapNo")))
                box->setText(m_hesapNo->text());
        }
    }
    close();
}

void SinifTani::showDetailedList()
{
    WindowRegistry::open(QStringLiteral("SinifListe"));
}

void SinifTani::drawList(PageLayer &page)
{
    QVector<QStringList> rows{
        {QStringLiteral("3.Detay Kod"), QStringLiteral("Malzeme Sınıf Adı"), QStringLiteral("KDV")}};
    try {
        const ListQuery q = ClassStore::definitionListQuery(filter());
        QSqlQuery r = Sql::exec(Database::connection(DbFile::Genel), q.sql, q.binds);
        while (r.next())
            rows.append(QStringList{r.value(Code).toString(), r.value(Name).toString(), r.value(Vat).toString()});
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Liste getirilemiyor."), QString::fromUtf8(e.what()));
        return;
    }
    ColumnListPrint::Layout layout;
    layout.rowCells = {{2, 0}, {25, 52}, {77, 0}};
    layout.laterHeaderColumns = {1, 23, 65};
    ColumnListPrint::print(page, rows, layout);
}

void SinifTani::saveFromChain(QWidget *next)
{
    if (!m_hesapNo->text().trimmed().isEmpty())
        Kaydet();
    next->setFocus();
}

bool SinifTani::windowKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1: Kaydet(); return true;
    case Qt::Key_F2:
        PrintService::printDirect(this, [this](PageLayer &p) { drawList(p); }, printOptions());
        return true;
    case Qt::Key_F3: showDetailedList(); return true;
    case Qt::Key_F4: Sil2(); return true;
    case Qt::Key_F5: Sil(); return true;
    case Qt::Key_Escape:
        if (popupOpen())
            return false;
        close();
        return true;
    default: return false;
    }
}

bool SinifTani::fieldKey(QObject *watched, QKeyEvent *event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == m_hesapNo) {
        if (enter || key == Qt::Key_Home) {
            Getir();
            return true;
        }
        if (key == Qt::Key_Down) {
            Getir();
            m_malzAdi->setFocus();
            return true;
        }
        return key == Qt::Key_Up || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    }
    if (watched == m_malzAdi) {
        if (key == Qt::Key_Up)
            m_hesapNo->setFocus();
        return enter || key == Qt::Key_Up || key == Qt::Key_Down;
    }
    // The fields below the name: up goes back one field, down saves and goes
    // on to the next one (on the unit field Enter does too).
    struct Step {
        QLineEdit *field, *previous, *next;
        bool enterSaves;
    };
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
        return false;
    }
    return false;
}

void SinifTani::keyPressEvent(QKeyEvent *event)
{
    if (!windowKey(event))
        QWidget::keyPressEvent(event);
}

bool SinifTani::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (windowKey(key) || fieldKey(watched, key))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
