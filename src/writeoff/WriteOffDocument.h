#pragma once

#include "common/Amounts.h"
#include "data/DocumentSettings.h"
#include "common/FormCanvas.h"
#include "writeoff/WriteOff.h"

#include <QString>
#include <QVector>

// The printed write-off report "KAYITTAN DÜŞME TEKLİF VE ONAY TUTANAĞI"
// (T.M.Y. Örnek No:10), drawn with the form on the page layer. Made once from
// the write-off window's sheet and the settings row. Grid row r is printed as
// line r at its own place; the item table holds 21 lines, so rows 22 to 25 go
// onto a continuation page with the same heading. The count, the quantity
// total and the amounts are worked out from the rows that are printed.
class WriteOffDocument {
public:
    static constexpr int RowsOnForm = 21;
    // The first line stands clear of the heading's rule, the 21st above the lower box.
    static constexpr double FirstRowY = 2875;
    static constexpr double RowPitch = 238;
    // The line of the item count and the quantity total under the table.
    static constexpr double CountY = 7880;

    struct Line {
        int row = 0;           // grid row: the printed line number
        QString registry;      // first 17 characters of the registry number
        QString description;   // first 30 characters
        QString unit;          // first 7 characters
        QString quantity, price, amount;  // padded for their columns
        int page = 0;          // 0 the form, 1 the continuation page
        double y = 0;          // where the line stands on its page
    };

    WriteOffDocument(const WriteOffSheet &sheet, const DocumentSettings &settings);

    // "F3 KDV Yaz": the VAT line and the grand total under the item table.
    void setVatLines(bool on) { m_vatLines = on; }
    bool hasVatLines() const { return m_vatLines; }

    const QVector<Line> &lines() const { return m_lines; }
    int count() const { return m_lines.size(); }
    QString quantityTotal() const { return m_quantityTotal.generalForm(); }
    Decimal amountTotal() const { return m_amountTotal; }
    Decimal vat() const { return m_vat; }
    int pages() const { return m_lines.isEmpty() || m_lines.last().page == 0 ? 1 : 2; }
    // Just below the last text of the item table on the form (or of the header box).
    double tableEndY() const;

    void draw(PageLayer &layer) const;
    // The blank form; a continuation page has the heading and the item table only.
    static void drawForm(FormCanvas &canvas, bool continuation = false);

private:
    void drawHeading(FormCanvas &c) const;

    WriteOffSheet m_sheet;
    DocumentSettings m_settings;
    QVector<Line> m_lines;
    Decimal m_quantityTotal;
    Decimal m_amountTotal;
    Decimal m_vat;
    bool m_vatLines = false;
};
