#pragma once

#include "common/PageLayer.h"
#include "data/DocumentSettings.h"

#include <QDate>
#include <QStringList>
#include <QVector>

// The printed ledger page (TMY-1, TMY-2) of the material in the list: the
// title, the institution block, the page heading with the date range and the
// page number, the underlined column headings, and one line per list row that
// carries a quantity on either half, with page breaks by the page length.
namespace LedgerPrint {

struct Input {
    QString kind;          // "T" or "D" (anything else prints no title)
    QString classCode;     // AktifHesapKod
    QString className;     // FCins2
    QString unitOfMeasure;
    QDate from, to;
    int firstPage = 1;     // number of the first page
    int pageLines = 53;
    int fontSize = 8;
    DocumentSettings settings;
    QVector<QStringList> rows;  // the list's 17 columns
};

struct Result {
    int lastPage = 1;   // number of the last page printed
    int lineCount = 0;  // line counter of the last page
};

Result draw(PageLayer &page, const Input &input);

// Whether a list row is printed: a non-zero quantity on either half.
bool printed(const QStringList &row);

} // namespace LedgerPrint
