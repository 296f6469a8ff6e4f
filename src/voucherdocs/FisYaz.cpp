/*
 * Previews the voucher form and prints it, if wanted, with VAT lines. The first show fills m_doc
 * from the FIS_K window unless loadDocument() has done so already; the draw callback then paints
 * from m_doc, and printWithVat() changes it before redrawing and printing.
 */
#include "voucherdocs/FisYaz.h"

#include "ui/TextRoom.h"
#include "voucherdocs/VoucherPort.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FisYaz::FisYaz(QWidget *parent)
    : BelgeOnizleme(QStringLiteral("Fiş Yazdırma Önİzleme"), parent)
{
    auto *frame = new QGroupBox(QStringLiteral("KDV Tutarı"));
    frame->setMinimumWidth(140);
    auto *box = new QVBoxLayout(frame);
    m_kdvTut = new QLineEdit(frame);
    m_kdvTut->setObjectName(QStringLiteral("KDVTut"));
    // a VAT total of the largest voucher, whole
    TextRoom::holdChars(m_kdvTut, 16);
    auto *hint = new QLabel(QStringLiteral("KDV Tutarını Değiştirebilirsiniz"), frame);
    hint->setWordWrap(true);
    box->addWidget(m_kdvTut);
    box->addWidget(hint);
    addPanelWidget(frame);

    QPushButton *vat = addButton(QStringLiteral("CmdKDV"), QStringLiteral("F3 KDV Yaz"),
                                 QStringLiteral("KDV Satırı Açar ve Fişi Kağıda Yazdırır."));
    QFont bold(QStringLiteral("Liberation Sans"));
    bold.setPointSize(9);
    bold.setBold(true);
    vat->setFont(bold);
    printButton()->setFont(bold);
    connect(vat, &QPushButton::clicked, this, [this] { printWithVat(); });
    resize(927, 714);
}

void FisYaz::setModeValues(const ModeValues &values)
{
    // Without the key the box keeps its text, including a total typed by the user.
    if (values.contains(QStringLiteral("KDVTut")))
        m_kdvTut->setText(values.value(QStringLiteral("KDVTut")).toString());
}

void FisYaz::loadDocument(const VoucherSnapshot &snapshot, const DocumentSettings &settings)
{
    m_doc.emplace(snapshot, settings);
    // The callback reads m_doc at each drawing, so a later setVat() shows after refresh().
    setDocument([this](PageLayer &layer) { m_doc->draw(layer); });
}

void FisYaz::showEvent(QShowEvent *event)
{
    if (!m_doc) {
        const VoucherPort *voucher = WindowRegistry::findAs<VoucherPort>(QStringLiteral("FIS_K"));
        loadDocument(voucher ? voucher->snapshot() : VoucherSnapshot(), DocumentSettings::load());
    }
    BelgeOnizleme::showEvent(event);
}

bool FisYaz::printWithVat()
{
    if (!m_doc)
        return false;
    // Order matters: the VAT text must be in the document before refresh() redraws it, and the
    // page redrawn before it is printed.
    m_doc->setVat(m_kdvTut->text());
    refresh();
    return printPage();
}
