/*
 * Lays out the header fields of a voucher and carries their contents into and out of the widgets.
 * The constructor builds the boxes and passes clicks on as signals; showHeader and clearFields
 * fill the boxes, while header, dates, texts and putFields read them back in the shape each caller
 * needs. The typed values live in the boxes alone, so a read gives what stands there at that
 * moment. The year box steers the dates: it has to hold the working year before clearFields or
 * datesToWorkingYear runs. focusKey moves the focus between the fields and hands over to the grid
 * by signal.
 */
#include "vouchers/VoucherHeaderStrip.h"

#include "ui/TextRoom.h"
#include "ui/FormParts.h"
#include "common/TurkishText.h"
#include "common/Amounts.h"
#include "data/FieldWidths.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using FormParts::box;
using FormParts::button;
using FormParts::label;
using FormParts::px;

// An editable list whose text takes no more characters than its field keeps.
QComboBox *combo(const char *name, const QString &toolTip, int maxLength)
{
    auto *c = new QComboBox;
    c->setObjectName(QString::fromLatin1(name));
    // The line edit exists once the list is editable, so this has to come before setMaxLength.
    // With NoInsert, Enter leaves typed text in the box without adding it to the items.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(maxLength);
    c->setToolTip(toolTip);
    return c;
}

QDateEdit *datePicker(const char *name)
{
    QDateEdit *d = FormParts::dateBox(QString::fromLatin1(name));
    // Both dates start at today, so header() has valid dates even before a voucher is loaded or
    // the fields are cleared.
    d->setDate(QDate::currentDate());
    return d;
}

} // namespace

VoucherHeaderStrip::VoucherHeaderStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VoucherHeaderStrip"));
    auto *header = new QGridLayout(this);
    header->setContentsMargins(0, 0, 0, 0);
    m_fisNo = box("FisNo");
    QFont big = m_fisNo->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_fisNo->setFont(big);
    m_fisNo->setMaximumWidth(px(1500));
    TextRoom::holdChars(m_fisNo, 6);
    // The width cap set above gives way where the minimum width is larger, so the maximum does not
    // fall below the minimum. The year box does the same.
    m_fisNo->setMaximumWidth(std::max(m_fisNo->maximumWidth(), m_fisNo->minimumWidth()));
    m_fisNo->setToolTip(QStringLiteral("Fiş No yazın ve Enter ile Fişi Çağırın. PageUp_ Önceki Fiş, PageDown_ SonrakiFişi Getirme."));
    auto *bt = FormParts::upDown(&m_up, &m_down);
    bt->setToolTip(QStringLiteral("Önceki veya Sonraki Fişi Getirme."));
    auto *getir = button("Command7", QStringLiteral("Getir"), QStringLiteral("Fiş No da yazılı Kayıtları Listeler."));
    m_liste = button("Command3", QStringLiteral("Liste"), QStringLiteral("Fiş No da yazılı Kayıtları Listeler."));
    m_tarih = datePicker("Tarih");
    m_kabulTarih = datePicker("KabulTarih");
    m_kabulSayi = box("KabulSayi");
    m_calisYil = box("CalisYil");
    m_calisYil->setMaximumWidth(px(900));
    TextRoom::holdChars(m_calisYil, 4);
    m_calisYil->setMaximumWidth(std::max(m_calisYil->maximumWidth(), m_calisYil->minimumWidth()));
    m_teslimAlan = combo("TeslimAlan", QStringLiteral("Oku Tıklayarak Önceki Teslim Alanları Çağırabilirsiniz."),
                         FieldWidths::FIS_B::TeslimAlan);
    m_belgeTur = combo("BelgeTur", QStringLiteral("Malzeme Alınırken düzenlene Evrak.( Fatura, Makbuz, Protokol vs.)"),
                       FieldWidths::FIS_B::BelgeTur);
    m_belgeTur->addItems({QStringLiteral("Fatura"), QStringLiteral("Karar"), QStringLiteral("Makbuz"),
                          QStringLiteral("Onay"), QStringLiteral("Protokol"), QStringLiteral("Sözleşme"),
                          QStringLiteral("Tutanak"), QStringLiteral("İstekBelgesi"), QStringLiteral("Diğer")});
    // Filling an empty combo box selects its first item; without this a new strip would start with
    // "Fatura" as document type.
    m_belgeTur->setEditText(QString());
    m_belgeSayi = box("BelgeSayi");
    m_belgeSayi->setMaxLength(FieldWidths::FIS_B::BelgeSayi);
    TextRoom::holdChars(m_belgeSayi, FieldWidths::FIS_B::BelgeSayi);
    m_neredenGeldigi = combo("NeredenGeldigi", QStringLiteral("Oku Tıklayarak Önceki Nereden Geldiği Kayıtlarını Çağırabilirsiniz."),
                             FieldWidths::FIS_B::NeredenGeldigi);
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
    noRow->addWidget(m_liste);
    header->addLayout(noRow, 1, 0);
    header->addWidget(label(QStringLiteral("Fiş Tarih")), 0, 1);
    header->addWidget(m_tarih, 1, 1);
    QLabel *kabulTarihLabel = label(QStringLiteral("Kabul Tarih"), "Label7");
    header->addWidget(kabulTarihLabel, 0, 2);
    header->addWidget(m_kabulTarih, 1, 2);
    QLabel *kabulSayiLabel = label(QStringLiteral("KabulSayı"), "Label16");
    header->addWidget(kabulSayiLabel, 0, 3);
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
    QLabel *neredenLabel = label(QStringLiteral("Nereden Geldiği"), "Label23");
    header->addWidget(neredenLabel, 2, 3);
    // Runs over columns 3 and 4, so this box shares the stretch that column 4 gets below.
    header->addWidget(m_neredenGeldigi, 3, 3, 1, 2);
    // Captions are listed with their boxes so that both vanish together; a further receipt field
    // needs both entered here.
    m_receiptOnly = {m_kabulSayi, m_kabulTarih, kabulSayiLabel, kabulTarihLabel, neredenLabel, m_neredenGeldigi};
    // The title stands in the middle of the strip; the boxes keep their own widths.
    header->setColumnStretch(4, 1);

    // The arrows report a direction, +1 for up and -1 for down, and leave the number box
    // untouched; finding the voucher is up to the listener.
    connect(m_up, &QToolButton::clicked, this, [this] { Q_EMIT stepRequested(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Q_EMIT stepRequested(-1); });
    connect(getir, &QPushButton::clicked, this, &VoucherHeaderStrip::getirClicked);
    connect(m_liste, &QPushButton::clicked, this, &VoucherHeaderStrip::listeClicked);
}

void VoucherHeaderStrip::showReceiptFields(bool shown)
{
    // Hiding leaves the contents in place: header(), texts() and putFields() still read hidden
    // boxes, so a receipt's values stay until cleared or overwritten. as_const keeps the loop from
    // detaching the list.
    for (QWidget *w : std::as_const(m_receiptOnly))
        w->setVisible(shown);
}

VoucherHeader VoucherHeaderStrip::header() const
{
    // For the editable lists, currentText() is the text in the box, whether or not it matches an
    // item. Nothing is trimmed here.
    VoucherHeader h;
    h.tarih = m_tarih->date();
    h.kabulTarih = m_kabulTarih->date();
    h.kabulSayi = m_kabulSayi->text();
    h.teslimAlan = m_teslimAlan->currentText();
    h.neredenGeldigi = m_neredenGeldigi->currentText();
    h.belgeTur = m_belgeTur->currentText();
    h.belgeSayi = m_belgeSayi->text();
    return h;
}

void VoucherHeaderStrip::showHeader(const VoucherHeader &h)
{
    m_fisNo->setText(QString::number(h.fisNo));
    if (h.tarih.isValid())
        m_tarih->setDate(h.tarih);
    if (h.kabulTarih.isValid())
        m_kabulTarih->setDate(h.kabulTarih);
    m_kabulSayi->setText(h.kabulSayi);
    m_belgeSayi->setText(h.belgeSayi);
    // Stored texts go in with setEditText because they need not be among the items of the list.
    m_teslimAlan->setEditText(h.teslimAlan);
    m_neredenGeldigi->setEditText(h.neredenGeldigi);
    m_belgeTur->setEditText(h.belgeTur);
}

// The number box, the year box and the caption stay as they are. A year box that holds no whole
// number passes 0 on as the year.
void VoucherHeaderStrip::clearFields()
{
    // Today's day and month in the working year; 29 February of a common year keeps the old date.
    FormParts::setTodayInYear(m_tarih, Amounts::wholeNumber(m_calisYil->text()).value_or(0));
    m_kabulSayi->clear();
    // Takes the calendar year even when the voucher date went into another one: with 2023 in the
    // year box and today in 2024, the two boxes lie a year apart.
    m_kabulTarih->setDate(QDate::currentDate());
    m_teslimAlan->setEditText(QString());
    m_belgeTur->setEditText(QString());
    m_belgeSayi->clear();
    m_neredenGeldigi->setEditText(QString());
}

// Leaves the typed texts alone, so a change of year costs no entered work besides the two dates.
void VoucherHeaderStrip::datesToWorkingYear()
{
    const int year = Amounts::wholeNumber(m_calisYil->text()).value_or(0);
    FormParts::setTodayInYear(m_kabulTarih, year);
    FormParts::setTodayInYear(m_tarih, year);
}

QStringList VoucherHeaderStrip::dates() const
{
    // The order counts: VoucherFlow::Work compares its lists place by place, so the saved and the
    // current state must be gathered in the same order. The same goes for texts().
    return {TurkishText::formatDate(m_tarih->date()), TurkishText::formatDate(m_kabulTarih->date())};
}

QStringList VoucherHeaderStrip::texts() const
{
    return {m_kabulSayi->text(), m_teslimAlan->currentText(), m_belgeTur->currentText(), m_belgeSayi->text(),
            m_neredenGeldigi->currentText()};
}

void VoucherHeaderStrip::putFields(QMap<QString, QString> &fields) const
{
    // insert replaces an entry of the same name and leaves the others, so one map can gather
    // fields from several sources.
    fields.insert(QStringLiteral("FisNo"), m_fisNo->text());
    fields.insert(QStringLiteral("Tarih"), TurkishText::formatDate(m_tarih->date()));
    fields.insert(QStringLiteral("KabulTarih"), TurkishText::formatDate(m_kabulTarih->date()));
    fields.insert(QStringLiteral("KabulSayi"), m_kabulSayi->text());
    fields.insert(QStringLiteral("CalisYil"), m_calisYil->text());
    fields.insert(QStringLiteral("TeslimAlan"), m_teslimAlan->currentText());
    fields.insert(QStringLiteral("BelgeTur"), m_belgeTur->currentText());
    fields.insert(QStringLiteral("BelgeSayi"), m_belgeSayi->text());
    fields.insert(QStringLiteral("NeredenGeldigi"), m_neredenGeldigi->currentText());
    fields.insert(QStringLiteral("Label2"), m_label2->text());
}

// With kind and mode both "G", Enter runs Tarih, KabulTarih, KabulSayi, TeslimAlan, BelgeTur,
// BelgeSayi, NeredenGeldigi, grid; with both "C" it runs Tarih, TeslimAlan, BelgeTur, BelgeSayi,
// grid. Kind decides the way on from Tarih, mode the way up from TeslimAlan and on from BelgeSayi.
bool VoucherHeaderStrip::focusKey(const KeyMap::Press &press, const QString &kind, const QString &mode)
{
    const int key = press.key;
    const bool up = key == Qt::Key_Up;
    const bool forward = press.isEnter() || key == Qt::Key_Down;
    const bool receipt = kind == QLatin1String("G");
    const bool issue = kind == QLatin1String("C");
    // Both helpers return true so that a branch can move on and report the key as used in one
    // statement.
    auto focus = [](QWidget *w) {
        w->setFocus();
        return true;
    };
    // The strip does not know the grid: it emits the signal and reports the key as used whether or
    // not anything is connected.
    auto toGrid = [this] {
        Q_EMIT gridRequested();
        return true;
    };
    if (press.in(m_tarih)) {
        if (up)
            return focus(m_fisNo);
        if (forward && receipt)
            return focus(m_kabulTarih);
        if (forward && issue)
            return focus(m_teslimAlan);
        // Enter or Down with a kind other than "G" or "C" has no next field to go to and stays
        // unused.
        return false;
    }
    if (press.in(m_kabulTarih)) {
        if (up)
            return focus(m_tarih);
        return forward ? focus(m_kabulSayi) : false;
    }
    if (press.in(m_kabulSayi)) {
        if (up)
            return focus(m_kabulTarih);
        return forward ? focus(m_teslimAlan) : false;
    }
    if (press.in(m_teslimAlan)) {
        if (up && mode == QLatin1String("G"))
            return focus(m_kabulSayi);
        if (up && mode == QLatin1String("C"))
            return focus(m_tarih);
        // Up with a mode other than "G" or "C" gets this far too; forward is false then, so the
        // key stays unused.
        return forward ? focus(m_belgeTur) : false;
    }
    if (press.in(m_belgeTur)) {
        if (up)
            return focus(m_teslimAlan);
        return forward ? focus(m_belgeSayi) : false;
    }
    if (press.in(m_belgeSayi)) {
        if (up)
            return focus(m_belgeTur);
        // Mode "C" ends the header here, since the box that follows is a receipt's and may be
        // hidden.
        if (forward && mode == QLatin1String("C"))
            return toGrid();
        if (forward && mode == QLatin1String("G"))
            return focus(m_neredenGeldigi);
        return false;
    }
    if (press.in(m_neredenGeldigi)) {
        if (up)
            return focus(m_belgeSayi);
        return forward ? toGrid() : false;
    }
    // Presses in the number box or the year box end here, unused.
    return false;
}
