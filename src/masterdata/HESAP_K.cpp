#include "masterdata/HESAP_K.h"

#include "common/Amounts.h"
#include "data/Database.h"
#include "masterdata/AccountStore.h"
#include "masterdata/ColumnListPrint.h"
#include "masterdata/DefinitionLook.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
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
        move(std::max(centred.left(), free.left()), std::max(centred.top(), free.top()));
    }
    const QString cardTip = QStringLiteral("Hesap No Yazıp Enter ile Hesap Bilgileri getirilebilir.");

    place(m_entryPanel, 120, 120, 6135, 2775);
    m_entryPanel->setToolTip(cardTip);
    m_heading->setText(QStringLiteral("Hesap Planı Giriş - Düzeltme"));
    place(m_heading, 120, 30, 5895, 300);
    m_keyLabel->setText(QStringLiteral("Hesap Kod"));
    place(m_keyLabel, 120, 360, 2000, 330);
    place(m_key, 120, 720, 3615, 375);
    m_key->setToolTip(cardTip);
    m_key->setStyleSheet(QStringLiteral("color: red; background: rgb(255,224,192);"));
    place(m_bt, 3720, 720, 240, 375);
    m_btUp->setGeometry(0, 0, px(240), px(375) / 2);
    m_btDown->setGeometry(0, px(375) / 2, px(240), px(375) / 2);
    auto *getir = button(m_entryPanel, QStringLiteral("Command1"), QStringLiteral("Getir"),
                         QStringLiteral("Hesap No Yazıp Bu Düğmeye Tıkla(veya Enter). Hesap Bilgileri gelir."));
    place(getir, 4320, 360, 855, 735);
    connect(getir, &QPushButton::clicked, this, [this] { Getir(); });
    m_nameLabel->setText(QStringLiteral("Hesap Adı"));
    place(m_nameLabel, 120, 1320, 2000, 330);
    place(m_name, 120, 1680, 5895, 420);
    m_name->setToolTip(cardTip);

    m_filterFrame->setTitle(QStringLiteral("Hesap Planı Arama-Sıralama"));
    m_filterFrame->setToolTip(QStringLiteral("Belirtilen kritere göre Listelenir"));
    place(m_filterFrame, 2400, 3240, 3615, 3495);
    m_codeFilterLabel->setText(QStringLiteral("Hesap Kod"));
    place(m_codeFilterLabel, 120, 360, 1200, 375);
    place(m_codeFilter, 1440, 360, 2000, 375);
    m_codeFilter->setToolTip(QStringLiteral("Belirtilen HesapNo Listelenir"));
    m_nameFilterLabel->setText(QStringLiteral("Hesap Adı"));
    place(m_nameFilterLabel, 120, 840, 1200, 375);
    place(m_nameFilter, 1440, 840, 2000, 375);
    m_nameFilter->setToolTip(QStringLiteral("Belirtilen HesapAdı Listelenir"));
    m_orderFrame->setParent(m_filterFrame);
    place(m_orderFrame, 120, 1560, 3360, 1575);
    place(m_op1, 240, 360, 2000, 375);
    place(m_op2, 240, 840, 2000, 375);

    place(m_buttonPanel, 120, 3240, 2085, 3255);
    m_save->setText(QStringLiteral("F1  Kaydet"));
    m_save->setToolTip(QStringLiteral("Kayıt Eder"));
    m_save->setEnabled(false);
    place(m_save, 120, 120, 855, 855);
    m_delete->setText(QStringLiteral("F5_ Sil"));
    m_delete->setToolTip(QStringLiteral("Ekrandaki Hesabı Siler"));
    place(m_delete, 1080, 120, 855, 855);
    m_new->setText(QStringLiteral("F4_ Yeni Hesap"));
    m_new->setToolTip(QStringLiteral("Yeni Kartı Açar"));
    place(m_new, 120, 1200, 855, 855);
    m_print->setText(QStringLiteral("F2  Yaz"));
    m_print->setToolTip(QStringLiteral("Nokta Vuruşlu Yazıcı için Fişi Kağıda Yazdırma."));
    place(m_print, 1080, 1200, 855, 855);
    auto *liste = button(m_buttonPanel, QStringLiteral("c3"), QStringLiteral("F3 Liste"),
                         QStringLiteral("Tüm Hesap Listesini Gösterir."));
    place(liste, 120, 2280, 855, 855);
    connect(liste, &QPushButton::clicked, this, [this] { listAll(); });
    m_close->setText(QStringLiteral("Esc_ Çık"));
    m_close->setToolTip(QStringLiteral("Çıkış"));
    place(m_close, 1080, 2280, 855, 855);
    for (QPushButton *b : m_buttonPanel->findChildren<QPushButton *>())
        b->setFont(lookFont(7.5, true));

    auto *form = new QLabel(QStringLiteral("Hesap Kod  ;    XXX XX XX XX XX XX XX formunda olmalı. "), this);
    form->setWordWrap(true);
    place(form, 120, 6840, 3615, 615);
    auto *hint = new QLabel(QStringLiteral("Hesap Kod Yazıp, Enter ile Hesap Bilgileri getirilebilir."), this);
    hint->setWordWrap(true);
    place(hint, 120, 7680, 3615, 675);

    auto *printer = new QGroupBox(QStringLiteral("Yazıcı"), this);
    place(printer, 4080, 7500, 1695, 2175);
    auto *sizeFrame = new QGroupBox(QStringLiteral("Yazı Boyutu"), printer);
    place(sizeFrame, 60, 300, 1575, 700);
    m_fontSize = new QLineEdit(QStringLiteral("9"), sizeFrame);
    m_fontSize->setObjectName(QStringLiteral("YaziBoy"));
    m_fontSize->setToolTip(QStringLiteral("7 ile 12 Arası Rakam olmalı."));
    place(m_fontSize, 120, 300, 700, 330);
    auto *paper = new QGroupBox(QStringLiteral("Kağıt"), printer);
    place(paper, 60, 1050, 1575, 1050);
    m_portrait = new QRadioButton(QStringLiteral("Dikey"), paper);
    m_portrait->setObjectName(QStringLiteral("OpDik"));
    m_portrait->setToolTip(QStringLiteral("Geniş Kağıda Dikey Alınabilir."));
    m_portrait->setChecked(true);
    place(m_portrait, 120, 300, 1400, 330);
    m_landscape = new QRadioButton(QStringLiteral("Yatay"), paper);
    m_landscape->setObjectName(QStringLiteral("OpYat"));
    m_landscape->setToolTip(QStringLiteral("A4 Kağıdına Yatay Alınabilir."));
    place(m_landscape, 120, 660, 1400, 330);

    place(m_listFrame, 6240, 0, 10335, 10695);
    place(m_grid, 90, 270, 10125, 10455);
    m_grid->setToolTip(
        QStringLiteral("Çift tıklayarak Hesap seçebilirsiniz. Tüm Liste için HesapNo Boş olmalı."));
    place(m_status, 4440, 2280, 4935, 1095);
    m_status->hideOnMouseOver(this);
    m_status->hideOnMouseOver(m_entryPanel);

    auto options = [this] {
        PrintService::Options o;
        o.title = QStringLiteral("Hesap Planı");
        o.orientation = orientation();
        return o;
    };
    attachPrintMenu(m_print, this, [this] { return PageLayer::DrawFn([this](PageLayer &p) { drawList(p); }); },
                    options);

    start();
    setKeyText(QStringLiteral(" "));
}

ListQuery HESAP_K::listQuery() const
{
    return AccountStore::listQuery(codeFilterText(), nameFilterText(),
                                   orderByName() ? AccountStore::Order::ByName : AccountStore::Order::ByCode);
}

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

void HESAP_K::Getir()
{
    if (keyText().isEmpty())
        return;
    try {
        const auto account = AccountStore::load(keyText());
        if (account) {
            setNameText(account->name);
            HesapListele();
        } else {
            setNameText(QString());
            m_name->setFocus();
        }
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Kayıt getirilemiyor."), QString::fromUtf8(e.what()));
    }
}

void HESAP_K::Kaydet()
{
    if (saveRecord(QStringLiteral("Hesap Kod boş. Kaydetmek için önce Hesap Kodunu yazınız."),
                   QStringLiteral("    Lütfen Bekleyin ..   "),
                   [this] { return AccountStore::save(keyText(), nameText()); }))
        m_status->showResult(QStringLiteral("    Kayıt Başarılı  ..  "));
}

void HESAP_K::Sil()
{
    deleteRecord([this] { return AccountStore::load(keyText()).has_value(); },
                 QStringLiteral(" Bu Hesap No yu Silmek istiyor musunuz ?"), QStringLiteral("Hesap silinemedi."),
                 [this] { return AccountStore::remove(keyText()); });
}

void HESAP_K::listAll()
{
    setKeyText(QString());
    Temizle();
    m_key->setFocus();
    HesapListele();
}

bool HESAP_K::windowKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F2: {
        PrintService::Options o;
        o.title = QStringLiteral("Hesap Planı");
        o.orientation = orientation();
        PrintService::printDirect(this, [this](PageLayer &p) { drawList(p); }, o);
        return true;
    }
    case Qt::Key_F3: listAll(); return true;
    default: return DefinitionWindow::windowKey(event);
    }
}

bool HESAP_K::stepCode(int delta)
{
    if (keyText() == QStringLiteral(" "))
        setKeyText(QStringLiteral("0"));
    if (!stepKey(delta))
        return false;
    m_key->setFocus();
    return true;
}

bool HESAP_K::keyBoxKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Getir(); return true;
    case Qt::Key_Down:
        Getir();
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

bool HESAP_K::nameBoxKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: return true;
    case Qt::Key_Up: m_key->setFocus(); return true;
    default: return false;
    }
}

void HESAP_K::stepDown()
{
    if (keyText().isEmpty())
        setKeyText(QStringLiteral("0"));
    if (Amounts::val(keyText()) <= 1)
        return;
    double value = 0;
    if (readsAsNumber(keyText(), &value))
        setKeyText(QString::number(qint64(value) - 1));
    Getir();
}

void HESAP_K::gridDoubleClicked()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const QString code = text(current.row(), 0);
    double value = 0;
    if (readsAsNumber(code, &value) && value == 0)
        return;
    setKeyText(code);
    setNameText(text(current.row(), 1));
}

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
    QVector<QStringList> rows{listHeaders()};
    try {
        const ListQuery q = listQuery();
        QSqlQuery r = Sql::exec(Database::connection(DbFile::Genel), q.sql, q.binds);
        while (r.next())
            rows.append(QStringList{r.value(0).toString(), r.value(1).toString()});
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Liste getirilemiyor."), QString::fromUtf8(e.what()));
        return;
    }
    ColumnListPrint::printPlain(page, rows, {{2, 19}, {23, 0}}, QStringLiteral("Liberation Sans"), size);
}
