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

struct ListeBaski {
    QString hangi = QStringLiteral("D");
    QVector<QStringList> rows;  // eight cells a row, as the list shows them
    QString uniteKod;
    QString uniteAd;
    QDate from;
    QDate to;
    QString baskiNo;            // printed after the title ("" for none)
    double fontSize = 8.5;
    DocumentSettings settings;
};

struct SayimBaski {
    QVector<QStringList> rows;  // twelve cells a row, the closing row last
    QDate from;
    QDate to;
    QString baskiNo;
    double fontSize = 8.5;
    DocumentSettings settings;
};

struct TekUniteBaski {
    QString uniteAd;
    QDate today;
    struct Satir {
        QString tarih, fisNo, ozellik, miktar, sicilNo;
    };
    QVector<Satir> rows;
    QString toplam;
};

void printListe(PageLayer &page, const ListeBaski &input);
void printSayim(PageLayer &page, const SayimBaski &input);
void printTekUnite(PageLayer &page, const TekUniteBaski &input);

} // namespace Durables
