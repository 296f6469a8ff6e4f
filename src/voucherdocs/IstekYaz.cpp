#include "voucherdocs/IstekYaz.h"

#include "voucherdocs/VoucherPort.h"

#include <QLineEdit>
#include <QPushButton>

IstekYaz::IstekYaz(QWidget *parent)
    : BelgeOnizleme(QStringLiteral("Taşınır İstek Belgesi Ön İzleme"), parent)
{
    printButton()->setToolTip(QStringLiteral("Fişi Kağıda Yazdırır."));
    // the voucher window's mode, handed over by the opener; kept for it, not shown
    m_hangi = new QLineEdit(this);
    m_hangi->setObjectName(QStringLiteral("Hangi"));
    m_hangi->hide();
    resize(997, 733);
}

void IstekYaz::setModeValues(const ModeValues &values)
{
    if (values.contains(QStringLiteral("Hangi")))
        m_hangi->setText(values.value(QStringLiteral("Hangi")).toString());
}

void IstekYaz::loadDocument(const VoucherSnapshot &snapshot, const DocumentSettings &settings)
{
    m_doc.emplace(snapshot, settings);
    setDocument([this](PageLayer &layer) { m_doc->draw(layer); });
}

void IstekYaz::showEvent(QShowEvent *event)
{
    if (!m_doc) {
        const VoucherPort *voucher = WindowRegistry::findAs<VoucherPort>(QStringLiteral("FIS_K"));
        VoucherSnapshot snapshot = voucher ? voucher->snapshot() : VoucherSnapshot();
        // the type letter follows the voucher window's mode, which the opener hands over too
        if (!snapshot.fields.contains(QStringLiteral("Hangi")) && !m_hangi->text().isEmpty())
            snapshot.fields.insert(QStringLiteral("Hangi"), m_hangi->text());
        loadDocument(snapshot, DocumentSettings::load());
    }
    BelgeOnizleme::showEvent(event);
}
