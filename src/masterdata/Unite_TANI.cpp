#include "masterdata/Unite_TANI.h"

#include "common/Dialogs.h"

#include "common/GridPrint.h"
#include "common/RunState.h"
#include "common/TurkishText.h"
#include "common/ViewPrintGrid.h"
#include "masterdata/DefinitionLook.h"
#include "masterdata/UnitStore.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QSqlQueryModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace DefinitionLook;

namespace {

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
    place(m_entryPanel, 0, 0, 7050, 2175);
    QLinearGradient gradient(0, 0, 0, px(2175));
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, Peach);
    QPalette panel = m_entryPanel->palette();
    panel.setBrush(QPalette::Window, gradient);
    m_entryPanel->setPalette(panel);
    auto *shape = new QFrame(m_entryPanel);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 1px solid rgb(128,128,255); }"));
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    place(shape, 120, 330, 6825, 1695);
    shape->lower();
    setBackground(m_heading, Peach);
    m_heading->setText(QStringLiteral("Ünite-Birim Giriş-Düzeltme"));
    place(m_heading, 240, 90, 3435, 375);
    m_keyLabel->setText(QStringLiteral("Ünite-Birim Kod"));
    place(m_keyLabel, 240, 600, 1695, 375);
    place(m_key, 1920, 600, 1695, 375);
    m_key->setToolTip(QStringLiteral("No Yaz ve Enter."));
    place(m_bt, 3600, 600, 240, 375);
    m_bt->setToolTip(QStringLiteral("Sırayla Üniteleri Getirir."));
    m_btUp->setGeometry(0, 0, px(240), px(375) / 2);
    m_btDown->setGeometry(0, px(375) / 2, px(240), px(375) / 2);
    m_nameLabel->setText(QStringLiteral("Ünite-Birim Adı"));
    place(m_nameLabel, 240, 1020, 1695, 300);
    place(m_name, 1920, 960, 4815, 420);

    place(m_buttonPanel, 120, 2880, 2325, 4215);
    m_save->setText(QStringLiteral("F1_Kayıt"));
    m_save->setToolTip(QStringLiteral("Ekrandakileri Kaydeder"));
    place(m_save, 120, 120, 2055, 975);
    m_print->setText(QStringLiteral("F2  Yaz"));
    m_print->setToolTip(QStringLiteral("Ünite Listesini Kağıda Yazdırır."));
    place(m_print, 120, 1200, 975, 855);
    m_new->setText(QStringLiteral("F4_Yeni Ünite"));
    m_new->setToolTip(QStringLiteral("Yeni Kart Açar"));
    place(m_new, 120, 2160, 975, 855);
    m_delete->setText(QStringLiteral("F5_ Sil"));
    m_delete->setToolTip(QStringLiteral("Kartı Siler"));
    place(m_delete, 1200, 2160, 975, 855);
    m_close->setText(QStringLiteral("Çıkış"));
    m_close->setToolTip(QStringLiteral("Çıkış"));
    place(m_close, 120, 3120, 2055, 975);
    QFont buttons(QStringLiteral("Liberation Sans"));
    buttons.setBold(true);
    buttons.setPointSizeF(9.75);
    for (QPushButton *b : {m_new, m_delete, m_close})
        b->setFont(buttons);
    buttons.setPointSizeF(9);
    m_print->setFont(buttons);
    m_save->setFont(lookFont(8.25, true));

    m_filterFrame->setTitle(QStringLiteral(" Süzgeç"));
    for (QGroupBox *f : {m_filterFrame, m_orderFrame, m_listFrame})
        f->setFont(lookFont(9.75, true));
    QPalette caption = m_filterFrame->palette();
    caption.setColor(QPalette::WindowText, QColor(192, 64, 0));
    m_filterFrame->setPalette(caption);
    for (QLabel *l : {m_codeFilterLabel, m_nameFilterLabel}) {
        QPalette black = l->palette();
        black.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(black);
        l->setFont(lookFont(9.75, true));
    }
    for (QLineEdit *box : {m_codeFilter, m_nameFilter}) {
        box->setFont(lookFont(9));
        box->setStyleSheet(QStringLiteral("background: rgb(241,239,235);"));
    }
    for (QRadioButton *op : {m_op1, m_op2})
        op->setFont(lookFont(9.75));
    m_grid->setFont(lookFont(9));
    place(m_filterFrame, 4320, 3600, 2415, 1335);
    m_codeFilterLabel->setText(QStringLiteral("Ünite Kod"));
    place(m_codeFilterLabel, 120, 360, 1020, 240);
    place(m_codeFilter, 1170, 240, 1095, 405);
    m_codeFilter->setMaxLength(3);
    m_nameFilterLabel->setText(QStringLiteral("Ünite Ad"));
    place(m_nameFilterLabel, 240, 840, 900, 240);
    place(m_nameFilter, 1200, 720, 1095, 375);
    m_nameFilter->setMaxLength(3);

    place(m_orderFrame, 4320, 5760, 2175, 1215);
    place(m_op1, 240, 360, 1695, 255);
    place(m_op2, 240, 720, 1335, 375);

    place(m_listFrame, 7020, 0, 6735, 11055);
    place(m_grid, 120, 240, 6465, 10695);
    m_grid->setToolTip(QStringLiteral("Bilet Çağırmak için Çift Tıklanır veya Enter."));
    place(m_status, 3480, 2280, 4815, 1095);

    attachPrintMenu(m_print, this, [this] { return PageLayer::DrawFn([this](PageLayer &p) { drawList(p); }); },
                    [] {
                        PrintService::Options o;
                        o.title = QStringLiteral("Ünite Listesi");
                        return o;
                    });
    start();
}

ListQuery Unite_TANI::listQuery() const
{
    return UnitStore::listQuery(codeFilterText(), nameFilterText(),
                                orderByName() ? UnitStore::Order::ByName : UnitStore::Order::ByCode);
}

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

void Unite_TANI::Sonk()
{
    try {
        const QString next = UnitStore::nextCode();
        if (next.isEmpty())
            Dialogs::tell(this, QStringLiteral("Sıradaki ünite kodu %1 haneye sığmıyor; yeni kod önerilemedi. "
                                               "Kodu kendiniz yazınız.").arg(UnitStore::CodeWidth));
        setKeyText(next);
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Sıradaki ünite kodu bulunamadı."), QString::fromUtf8(e.what()));
    }
}

void Unite_TANI::Getir()
{
    try {
        const auto unit = UnitStore::load(keyText());
        if (unit) {
            setNameText(unit->name);
            setKeyText(unit->code);
            m_name->setFocus();
            Guncelle();
        } else {
            Temizle2();
            m_key->setFocus();
        }
    } catch (const Sql::Error &e) {
        failed(QStringLiteral("Kayıt getirilemiyor."), QString::fromUtf8(e.what()));
    }
}

void Unite_TANI::Kaydet()
{
    if (!saveRecord(QStringLiteral("Ünite Kodu boş. Kaydetmek için önce Ünite Kodunu yazınız."),
                    QStringLiteral("  Lütfen Bekleyiniz ... "),
                    [this] { return UnitStore::save(keyText(), nameText()); }))
        return;
    setKeyText(keyText().trimmed());
    m_status->showResult(QStringLiteral("    Kayıt Başarılı  ... "));
    QApplication::beep();
}

void Unite_TANI::Sil()
{
    deleteRecord([this] { return UnitStore::exists(keyText()); },
                 QStringLiteral("   Bu Üniteyi silmek istiyor musunuz ?    "), QStringLiteral("Ünite silinemedi."),
                 [this] { return UnitStore::remove(keyText()); });
    Guncelle();
}

void Unite_TANI::drawList(PageLayer &page)
{
    const QString title = RunState::instance().baslik() + QStringLiteral(" - ")
                          + QStringLiteral("Bilet Listesi       Tarih :")
                          + TurkishText::formatDate(QDate::currentDate());
    const ViewPrintGrid grid(m_grid);
    GridPrint::gridYazdir(page, title, grid);
}
