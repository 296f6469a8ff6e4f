/*
 * Shows either the store stock list or the handover list in one window class, with m_tur choosing
 * the columns, title, rows and printout. A build runs through derle(), which takes its filter from
 * filtre(), reads the groups with WarehouseReport::read and turns them into list rows. Printing
 * takes the rows from the list and does not read the voucher lines again. Descriptions found by
 * the builds collect in m_listelenenler, which feeds the description chooser.
 */
#include "reports/warehouse/WarehouseWindow.h"

#include "ui/Dialogs.h"
#include "ui/ListeFormu.h"
#include "common/RunState.h"
#include "reports/ChooserReads.h"
#include "reports/RaporSecici.h"
#include "data/DocumentSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

namespace {

// Columns pair by position with the cells of stockRows, and printStock picks cells by the same
// index, so a change of order concerns all three.
QVector<ReportColumn> stockColumns()
{
    return {{QStringLiteral(" "), Qt::AlignLeft, 9},
            {QStringLiteral("Hesap Kod"), Qt::AlignLeft, 1600},
            {QStringLiteral("Özellik Marka"), Qt::AlignLeft, 3200},
            {QStringLiteral("Giren Miktar"), Qt::AlignRight, 1600},
            {QStringLiteral("Çıkan Miktar"), Qt::AlignRight, 1600},
            {QStringLiteral("Kullanımda"), Qt::AlignRight, 1600},
            {QStringLiteral("Ambar Kalan"), Qt::AlignRight, 1440}};
}

// The last two columns have no heading: handoverRows leaves their cells empty, and printHandover
// puts them under Fazla and Noksan.
QVector<ReportColumn> handoverColumns()
{
    return {{QStringLiteral(" "), Qt::AlignLeft, 9},
            {QStringLiteral("Sıra"), Qt::AlignLeft, 600},
            {QStringLiteral("Hesap Kod"), Qt::AlignLeft, 1600},
            {QStringLiteral("Özellik Marka"), Qt::AlignLeft, 3600},
            {QStringLiteral("Birimi"), Qt::AlignLeft, 1000},
            {QStringLiteral("Ambar Miktar"), Qt::AlignRight, 1500},
            {QStringLiteral("BulunmasıGereken"), Qt::AlignRight, 1990},
            {QString(), Qt::AlignLeft, 1440},
            {QString(), Qt::AlignLeft, 1440}};
}

} // namespace

WarehouseWindow::WarehouseWindow(Tur tur, QWidget *parent) : RaporFormu(parent), m_tur(tur)
{
    const bool depo = tur == Tur::DepoTakip;
    setObjectName(depo ? QStringLiteral("DepoTakip") : QStringLiteral("DevirTeslim"));
    setWindowTitle(depo ? QStringLiteral("Depo Takip") : QStringLiteral("Ambar Devir ve Teslim Tutanağı"));
    resize(1024, 722);
    setColumns(depo ? stockColumns() : handoverColumns());
    setOpenWidth(depo ? 3700 : 3735);
    setPrintButton(QStringLiteral("F2_ Yaz"), QStringLiteral("Kağıda Yazma."));
    setPrintKeys({Qt::Key_F2, Qt::Key_F3});
    keys()->on(Qt::Key_F5, [this](const KeyMap::Press &) {
        Toplu();
        return true;
    });

    // One description: the chooser offers the descriptions the builds have listed.
    RaporSecici *ozellik = addOzellikSecici();
    // The lambda reads m_listelenenler when it is called, since the list is still empty here.
    ozellik->setDoldurucu([this] { return ChooserReads::Choices::success(m_listelenenler); });
    addKodAraligi(true);

    m_biteni = new QCheckBox(QStringLiteral("Biteni Göster"));
    m_biteni->setObjectName(QStringLiteral("Check2"));
    // Unlike toggled, clicked is not emitted by setChecked(), so setting the box in code starts no
    // build.
    connect(m_biteni, &QCheckBox::clicked, this, [this] { Toplu(); });
    addPanelWidget(m_biteni);
}

void WarehouseWindow::varsayilanTarihler()
{
    setDates(WarehouseReport::FirstDay, ListeFormu::varsayilanBitisTarihi(RunState::instance().workingYear()));
}

void WarehouseWindow::aktivasyon()
{
    if (m_ilkAktivasyon) {
        // Dropped before Toplu(), so an activation arriving while that runs cannot start the first
        // build again.
        m_ilkAktivasyon = false;
        varsayilanTarihler();
        Toplu();
        return;
    }
    // Coming back: the code boxes are emptied; the list stays until the next build.
    baslaKodu()->clear();
    bitisKodu()->setEditText(QString());
}

WarehouseReport::Filter WarehouseWindow::filtre()
{
    // Every build covers the stock from the first day.
    setDates(WarehouseReport::FirstDay, endDate()->date());
    // Two blank boxes, as aktivasyon() leaves them on coming back, drop the stored code range
    // before it is copied into the filter.
    if (baslaKodu()->text().trimmed().isEmpty() && bitisKodu()->currentText().trimmed().isEmpty())
        kisitlar().code.clear();
    kisitlariHazirla();
    WarehouseReport::Filter f;
    f.to = endDate()->date();
    f.code = kisitlar().code;
    f.description = kisitlar().description;
    return f;
}

void WarehouseWindow::derle()
{
    const WarehouseReport::Filter f = filtre();
    const QString title = m_tur == Tur::DepoTakip ? QStringLiteral("Depo Takip")
                                                  : QStringLiteral("Ambar Devir ve Teslim Tutanağı");
    setWindowTitle(title + QStringLiteral("            ") + WarehouseReport::conditions(f));
    // Emptied before the read, because the title already names the new conditions: a failed read
    // then leaves no old rows under it.
    liste()->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto built = WarehouseReport::read(f, m_biteni->isChecked());
    // Restored ahead of the messages below, so none of them opens under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!built) {
        Dialogs::tell(this, built.error, Dialogs::ProgramTitle, Dialogs::Warning);
        return;
    }
    const QVector<WarehouseReport::Group> &groups = *built;
    liste()->setRows(m_tur == Tur::DepoTakip ? WarehouseReport::stockRows(groups)
                                             : WarehouseReport::handoverRows(groups));
    // Added to rather than replaced, so after a build for one description the chooser still has
    // the earlier ones. "Masa" and "Masa " give one entry, "MASA" another.
    for (const WarehouseReport::Group &g : std::as_const(groups)) {
        const QString d = g.description.trimmed();
        if (!m_listelenenler.contains(d))
            m_listelenenler.append(d);
    }
    // With Biteni Göster off, this also appears when lines were found but every store balance is
    // 0.
    if (groups.isEmpty())
        Dialogs::tell(this, m_tur == Tur::DepoTakip ? QStringLiteral("    Kayıt Bulunamadı   ...    ")
                                                    : QStringLiteral("   Kayıt Bulunamadı ...  "));
}

void WarehouseWindow::yazdir(PageLayer &page)
{
    const QString kurum = DocumentSettings::load().KurumAdi.trimmed();
    if (m_tur == Tur::DepoTakip)
        WarehouseReport::printStock(page, kurum, liste()->rows(), yaziBoy());
    else
        WarehouseReport::printHandover(page, kurum, liste()->rows(), yaziBoy(), yatay());
}

void WarehouseWindow::yazdirildi()
{
    if (m_tur == Tur::DepoTakip)
        Dialogs::tell(this, QStringLiteral(" Yazıcıya Gönderildi. "));
}
