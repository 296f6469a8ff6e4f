#pragma once

#include "data/DocumentSettings.h"
#include "common/FormCanvas.h"
#include "voucherdocs/VoucherPort.h"

#include <QString>
#include <QVector>

// The assignment of durable goods to a person, "ZİMMET FİŞİ" (T.M.Y. Örnek No:
// 6/A): the voucher's durable lines (class code not "150...", class name
// present), numbered 1, 2, 3 ... without gaps, with their registry numbers.
class AssignmentDocument {
public:
    struct Line {
        int number = 0;         // 1..n on the form
        int row = 0;            // grid row the line comes from (ends the registry number)
        QString registry;
        QString description;    // first 35 characters
        QString unit;           // first 7 characters
        QString quantity;       // padded; empty for a voucher of no kind
    };

    AssignmentDocument(const VoucherSnapshot &snapshot, const DocumentSettings &settings);

    const QVector<Line> &lines() const { return m_lines; }

    void draw(PageLayer &layer) const;
    static void drawForm(FormCanvas &canvas);

private:
    QVector<PlacedText> m_values;
    QVector<Line> m_lines;
};
