#pragma once

#include "TestSupport.h"
#include "common/PageLayer.h"

#include <QTemporaryDir>
#include <QtTest>

// Unit prices as a printed line shows them, with the amount of the line: a
// price keeps its own decimals (two at least), so that quantity × the printed
// price gives the printed amount. A _data() function of a printout's test
// calls it for its table.
inline void addPriceRows()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("printedPrice");
    QTest::addColumn<QString>("printedAmount");
    QTest::newRow("three decimals") << "3" << "24999,995" << "24.999,995" << "74.999,99";
    QTest::newRow("two decimals") << "2" << "1250,75" << "1.250,75" << "2.501,50";
    QTest::newRow("one decimal") << "4" << "12,5" << "12,50" << "50,00";
    QTest::newRow("whole") << "1" << "1000" << "1.000,00" << "1.000,00";
    QTest::newRow("below a kuruş") << "8" << "0,125" << "0,125" << "1,00";
    QTest::newRow("four decimals") << "10" << "1,2345" << "1,2345" << "12,35";
}

// Draws a printout into a PDF and reads it back: the line that holds the
// text shows the printed price and amount, each as a word of its own.
inline void checkPrintedLine(const PageLayer::DrawFn &draw, const QString &holding, const QString &printedPrice,
                             const QString &printedAmount)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("line.pdf"));
    QVERIFY(PageLayer::renderPdf(path, draw));
    QStringList words;
    for (const QString &line : pdfText(path).split(u'\n'))
        if (words.isEmpty() && line.contains(holding))
            words = line.split(u' ', Qt::SkipEmptyParts);
    QVERIFY2(words.contains(printedPrice), qPrintable(words.join(u' ')));
    QVERIFY2(words.contains(printedAmount), qPrintable(words.join(u' ')));
}
