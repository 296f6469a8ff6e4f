#pragma once

#include "data/DocumentSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class PageLayer;

// The printouts of the durable-goods lists (TMY-8 and the unit consumption
// list) and of the count report (TMY-12), drawn with the column printer from
// the rows of the list as the window shows them: title with the print number,
// the institution block, the period, a rule, the underlined column heading and
// one line per row, its texts cut to their columns. A page holds 39 rows on
// the first page and 42 on every later one, under the repeated rule and
// heading; no page holds a heading alone. The count report names a class in
// its heading only when it lists that one class, and ends with the counting
// committee's block.
//
// The one-unit data report (the banded report of a unit's durable goods).
namespace Durables {

struct ListPrint {
    QString variant = QStringLiteral("D");  // "D" durable goods, "T" consumables
    QVector<QStringList> rows;  // eight cells a row, as the list shows them
    QString unitCode;
    QString unitName;
    QDate from;
    QDate to;
    QString printNumber;        // printed after the title ("" for none)
    double fontSize = 8.5;
    DocumentSettings settings;
};

struct CountPrint {
    QVector<QStringList> rows;  // twelve cells a row, the closing row last
    QDate from;
    QDate to;
    QString printNumber;
    double fontSize = 8.5;
    DocumentSettings settings;
};

struct OneUnitPrint {
    QString unitName;
    QDate today;
    struct Line {
        QString date, voucherNo, description, quantity, registryNo;
    };
    QVector<Line> rows;
    QString total;
};

void printList(PageLayer &page, const ListPrint &input);
void printCount(PageLayer &page, const CountPrint &input);
void printOneUnit(PageLayer &page, const OneUnitPrint &input);

} // namespace Durables
