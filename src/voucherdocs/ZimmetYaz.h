#pragma once

#include "ui/BelgeOnizleme.h"
#include "voucherdocs/AssignmentDocument.h"

#include <optional>

// Print preview of the assignment form ("ZİMMET FİŞİ") of the voucher on screen
// in the voucher window, drawn once when the window is first shown.
class ZimmetYaz : public BelgeOnizleme {
    Q_OBJECT
public:
    explicit ZimmetYaz(QWidget *parent = nullptr);

    void loadDocument(const VoucherSnapshot &snapshot, const DocumentSettings &settings);
    const AssignmentDocument *document() const { return m_doc ? &*m_doc : nullptr; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<AssignmentDocument> m_doc;
};
