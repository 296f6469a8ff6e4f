#pragma once

#include "common/Amounts.h"
#include "data/DocumentSettings.h"
#include "common/FormCanvas.h"
#include "voucherdocs/VoucherPort.h"

#include <QString>
#include <QVector>

// The requisition, "TAŞINIR İSTEK BELGESİ" (T.M.Y. Örnek No:7): the voucher's
// lines with an issued quantity, each at the height of its grid row, so a row
// left out leaves its line empty on the form.
class RequisitionDocument {
public:
    struct Line {
        int row = 0;            // grid row, 1..25: also the printed line number
        QString code;           // first 16 characters of the class code
        QString description;    // first 36 characters
        QString unit;           // first 7 characters
        QString quantity;       // issued quantity, padded; printed as requested and as supplied
    };

    RequisitionDocument(const VoucherSnapshot &snapshot, const DocumentSettings &settings);

    const QVector<Line> &lines() const { return m_lines; }
    Decimal quantityTotal() const { return m_quantityTotal; }

    void draw(PageLayer &layer) const;
    static void drawForm(FormCanvas &canvas);

private:
    QVector<PlacedText> m_values;
    QVector<Line> m_lines;
    Decimal m_quantityTotal;
};
