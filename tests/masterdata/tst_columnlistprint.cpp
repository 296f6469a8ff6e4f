/*
 * Prints small class lists into a PageLayer and reads the placed texts back, so paging, column
 * positions and cell cutting are checked without a printer. The row list given to print starts
 * with the header, and linesPerPage counts that header too. The two must agree on the number of
 * pages and on the lines of each page.
 */
#include "common/PageLayer.h"
#include "masterdata/ColumnListPrint.h"

#include <QtTest>

class ColumnListPrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pages_data();
    void pages();
    void headerRepeatsAtLaterColumns();
    void cellsAreCut();
};

void ColumnListPrintTest::pages_data()
{
    QTest::addColumn<int>("classes");
    QTest::addColumn<QVector<int>>("lines");
    QTest::newRow("none: header alone") << 0 << QVector<int>{1};
    QTest::newRow("one") << 1 << QVector<int>{2};
    QTest::newRow("45") << 45 << QVector<int>{46};
    // The 46th class raises the counter past 46: a page holding the header follows.
    QTest::newRow("46") << 46 << QVector<int>{47, 1};
    QTest::newRow("47") << 47 << QVector<int>{47, 2};
    // Page 1 takes the header and 46 classes, a later page the header and 42. Here 46 + 42 = 88
    // uses up the classes, yet a third page with the header alone follows.
    QTest::newRow("88") << 88 << QVector<int>{47, 43, 1};
    QTest::newRow("100") << 100 << QVector<int>{47, 43, 13};
}

void ColumnListPrintTest::pages()
{
    QFETCH(int, classes);
    QFETCH(QVector<int>, lines);
    QCOMPARE(ColumnListPrint::linesPerPage(classes + 1), lines);

    // The drawing follows the same paging.
    QVector<QStringList> rows{{"3.Detay Kod", "Malzeme Sınıf Adı", "KDV"}};
    for (int i = 1; i <= classes; ++i)
        rows.append(QStringList{QStringLiteral("150 01 01 %1").arg(i, 3, 10, QLatin1Char('0')), "Ad", "18"});
    ColumnListPrint::Layout layout;
    layout.rowCells = {{2, 0}, {25, 52}, {77, 0}};
    layout.laterHeaderColumns = {1, 23, 65};
    PageLayer page;
    ColumnListPrint::print(page, rows, layout);
    QCOMPARE(page.pageCount(), lines.size());
    for (int p = 0; p < lines.size(); ++p)
        QCOMPARE(page.textsOnPage(p).size(), lines[p] * 3);
}

void ColumnListPrintTest::headerRepeatsAtLaterColumns()
{
    QVector<QStringList> rows{{"A", "B"}};
    for (int i = 0; i < 46; ++i)
        rows.append(QStringList{"x", "y"});
    ColumnListPrint::Layout layout;
    layout.rowCells = {{2, 0}, {25, 0}};
    layout.laterHeaderColumns = {1, 23};
    PageLayer page;
    ColumnListPrint::print(page, rows, layout);
    QCOMPARE(page.pageCount(), 2);
    const auto &texts = page.texts();
    QCOMPARE(texts.first().text, QString("A"));
    // Columns count from 1, so column 25 starts 24 character widths from the left edge.
    const double charWidth = texts[1].x / 24.0;  // column 25
    QVERIFY(charWidth > 0);
    QCOMPARE(texts.first().x, charWidth);  // column 2 on page 1
    // The 46 rows fill page 1, so the last two texts are the header cells of page 2.
    const PageLayer::TextItem &later = texts[texts.size() - 2];
    QCOMPARE(later.page, 1);
    QCOMPARE(later.text, QString("A"));
    QCOMPARE(later.x, 0.0);  // column 1 on later pages
    QCOMPARE(texts.last().x, 22 * charWidth);
}

void ColumnListPrintTest::cellsAreCut()
{
    ColumnListPrint::Layout layout;
    // A width of 0 leaves the text whole; a width of 5 keeps five characters.
    layout.rowCells = {{2, 0}, {25, 5}};
    PageLayer page;
    ColumnListPrint::print(page, {{"Kod", "Adı"}, {"150 01 01 001", "Kırtasiye Malzemesi"}}, layout);
    QCOMPARE(page.textsOnPage(0), (QStringList{"Kod", "Adı", "150 01 01 001", "Kırta"}));
}

QTEST_MAIN(ColumnListPrintTest)
#include "tst_columnlistprint.moc"
