#pragma once

#include "ui/BelgeOnizleme.h"
#include "ui/WindowRegistry.h"
#include "voucherdocs/RequisitionDocument.h"

#include <optional>

class QLineEdit;

// Print preview of the requisition ("TAŞINIR İSTEK BELGESİ") of the voucher on
// screen in the voucher window, drawn once when the window is first shown.
class IstekYaz : public BelgeOnizleme, public ModeAware {
    Q_OBJECT
public:
    explicit IstekYaz(QWidget *parent = nullptr);

    void setModeValues(const ModeValues &values) override;
    void loadDocument(const VoucherSnapshot &snapshot, const DocumentSettings &settings);
    const RequisitionDocument *document() const { return m_doc ? &*m_doc : nullptr; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<RequisitionDocument> m_doc;
    QLineEdit *m_hangi = nullptr;
};
