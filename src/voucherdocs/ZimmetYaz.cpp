/*
 * Shows a print preview of the assignment form, made from the open voucher window or from an empty
 * snapshot when there is none; a document loaded beforehand is kept.
 */
#include "voucherdocs/ZimmetYaz.h"

#include "ui/WindowRegistry.h"
#include "voucherdocs/VoucherPort.h"

ZimmetYaz::ZimmetYaz(QWidget *parent)
    : BelgeOnizleme(QStringLiteral("Zimmet Yazma"), parent)
{
    resize(997, 741);
}

void ZimmetYaz::loadDocument(const VoucherSnapshot &snapshot, const DocumentSettings &settings)
{
    m_doc.emplace(snapshot, settings);
    // The callback dereferences m_doc, so the document is built first.
    setDocument([this](PageLayer &layer) { m_doc->draw(layer); });
}

void ZimmetYaz::showEvent(QShowEvent *event)
{
    if (!m_doc) {
        const VoucherPort *voucher = WindowRegistry::findAs<VoucherPort>(QStringLiteral("FIS_K"));
        loadDocument(voucher ? voucher->snapshot() : VoucherSnapshot(), DocumentSettings::load());
    }
    BelgeOnizleme::showEvent(event);
}
