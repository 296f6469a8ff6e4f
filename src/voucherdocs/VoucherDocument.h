#pragma once

#include "common/Amounts.h"
#include "data/DocumentSettings.h"
#include "common/FormCanvas.h"
#include "voucherdocs/VoucherPort.h"

#include <QString>
#include <QVector>
#include <optional>


// The printed receipt/issue voucher, "TAŞINIR İŞLEM FİŞİ" (T.M.Y. Örnek No:5).
// Made once from the voucher window's snapshot and the settings row; the lines,
// the count and the totals are fixed then. The VAT lines under the total are
// optional and can be set again at any time: drawing shows the latest only.
class VoucherDocument {
public:
    struct Line {
        int row = 0;            // grid row, 1..25: also the printed line number
        QString code;           // first 14 characters of the class code
        QString registry;       // empty for consumables (class code "150...")
        QString description;    // first 27 characters
        QString unit;           // first 7 characters
        QString quantity, price, amount;  // masked; each ends at the right rule of its column
    };

    VoucherDocument(const VoucherSnapshot &snapshot, const DocumentSettings &settings);

    // The VAT lines for this text of the VAT box. Returns false (and prints no VAT
    // line) when the text is no number; the grand total then equals the total.
    bool setVat(const QString &vatBoxText);
    bool hasVatLines() const { return m_vatLines; }

    const QVector<Line> &lines() const { return m_lines; }
    int count() const { return m_count; }
    Decimal amountTotal() const { return m_amountTotal; }
    Decimal quantityTotal() const { return m_quantityTotal; }
    std::optional<Decimal> vat() const { return m_vat; }
    // Where the total line stands (document units).
    double totalLineY() const;

    void draw(PageLayer &layer) const;
    // The blank form alone.
    static void drawForm(FormCanvas &canvas);

private:
    QVector<PlacedText> m_header;   // settings and header boxes
    QString m_numberLine;
    QVector<Line> m_lines;
    int m_count = 0;
    Decimal m_amountTotal;
    Decimal m_quantityTotal;
    bool m_vatLines = false;
    std::optional<Decimal> m_vat;  // rounded, when the box held a number
};
