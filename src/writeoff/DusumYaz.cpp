/*
 * Holds one report document and hands the preview base a callback that draws it, so changing the
 * document and refreshing is enough to change the page.
 */
#include "writeoff/DusumYaz.h"

#include "ui/WindowRegistry.h"
#include "writeoff/Dusum.h"

#include <QPushButton>

DusumYaz::DusumYaz(QWidget *parent)
    : BelgeOnizleme(QStringLiteral("Hasarlı Dusum Yaz"), parent)
{
    setObjectName(QStringLiteral("DusumYaz"));
    QPushButton *vat = addButton(QStringLiteral("CmdKDV"), QStringLiteral("F3 KDV Yaz"),
                                 QStringLiteral("KDV Satırı Açar ve Fişi Kağıda Yazdırır."));
    connect(vat, &QPushButton::clicked, this, [this] { printWithVat(); });
    resize(1000, 714);
}

void DusumYaz::loadDocument(const WriteOffSheet &sheet, const DocumentSettings &settings)
{
    m_doc.emplace(sheet, settings);
    setDocument([this](PageLayer &layer) { m_doc->draw(layer); });
}

void DusumYaz::showEvent(QShowEvent *event)
{
    // A document loaded before the window is shown is kept; otherwise the sheet comes from the
    // open write-off window, or is empty when none is found.
    if (!m_doc) {
        const Dusum *dusum = WindowRegistry::findAs<Dusum>(QStringLiteral("Dusum"));
        loadDocument(dusum ? dusum->sheet() : WriteOffSheet(), DocumentSettings::load());
    }
    BelgeOnizleme::showEvent(event);
}

bool DusumYaz::printWithVat()
{
    if (!m_doc)
        return false;
    // The VAT lines stay on for later redraws until loadDocument builds a new document.
    m_doc->setVatLines(true);
    refresh();
    return printPage();
}
