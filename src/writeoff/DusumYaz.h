#pragma once

#include "ui/BelgeOnizleme.h"
#include "writeoff/WriteOffDocument.h"

#include <optional>

// Print preview of the write-off report on screen in the write-off window,
// drawn once when the window is first shown. "F3 KDV Yaz" adds the VAT and
// grand-total lines and prints.
class DusumYaz : public BelgeOnizleme {
    Q_OBJECT
public:
    explicit DusumYaz(QWidget *parent = nullptr);

    void loadDocument(const WriteOffSheet &sheet, const DocumentSettings &settings);
    const WriteOffDocument *document() const { return m_doc ? &*m_doc : nullptr; }
    bool printWithVat();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<WriteOffDocument> m_doc;
};
