#pragma once

#include "ui/BelgeOnizleme.h"
#include "ui/WindowRegistry.h"
#include "voucherdocs/VoucherDocument.h"

#include <optional>

class QLineEdit;

// Print preview of the voucher on screen in the voucher window: the
// "TAŞINIR İŞLEM FİŞİ" form, drawn once when the window is first shown. The
// voucher window hands over its VAT total ("KDVTut"); "F3 KDV Yaz" puts the VAT
// and grand-total lines under the total (drawn anew on every press) and prints.
class FisYaz : public BelgeOnizleme, public ModeAware {
    Q_OBJECT
public:
    explicit FisYaz(QWidget *parent = nullptr);

    void setModeValues(const ModeValues &values) override;
    // Draws the document from this snapshot and settings (the first show does it
    // from the voucher window and the settings row).
    void loadDocument(const VoucherSnapshot &snapshot, const DocumentSettings &settings);
    const VoucherDocument *document() const { return m_doc ? &*m_doc : nullptr; }

    // "F3 KDV Yaz": VAT lines from the VAT box, then one printed page.
    bool printWithVat();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<VoucherDocument> m_doc;
    QLineEdit *m_kdvTut = nullptr;
};
