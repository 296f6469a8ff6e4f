/*
 * Checks the column printer by writing to a PageLayer and comparing the places of the drawn texts
 * with multiples of the column width. The font size is set before the ColumnWriter is made,
 * because that width is derived from it. The tests go from single columns and right-aligned
 * figures to the institution block and to page breaks, where the caller has to enclose each row in
 * beforeRow() and afterRow().
 */
#include "common/PageLayer.h"
#include "reports/ColumnWriter.h"
#include "data/DocumentSettings.h"

#include <QtTest>

// The column printer: "Tab n" columns, the next-line rule, the institution
// block, and page breaks with headings and running page numbers.
class ColumnWriterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabColumns();
    void passedColumnGoesToNextLine();
    void figuresEndOnTheirFieldsEdge();
    void institutionBlock();
    void paging_data();
    void paging();
};

void ColumnWriterTest::tabColumns()
{
    PageLayer page(QPageLayout::Landscape);
    page.setFontSize(8);
    ColumnWriter w(page);
    const double col = w.columnWidth();
    QVERIFY(col > 50 && col < 150);  // a character of 8 points is about 4/5 of a 1/10 inch
    // Tab n begins n - 1 column widths from the left: tab 10 at 9, tab 20 at 19. Tab 0 would come
    // out at -1 and is treated as tab 1.
    w.write(0, "a");   // Tab 0 counts as column 1
    w.write(10, "b");
    w.write(20, "c");
    w.write("d");      // no tab: directly after "c"
    const auto &t = page.texts();
    QCOMPARE(t.size(), 4);
    QCOMPARE(t[0].x, 0.0);
    QCOMPARE(t[1].x, 9 * col);
    QCOMPARE(t[2].x, 19 * col);
    QCOMPARE(t[3].x, 19 * col + page.textWidth("c"));
    QCOMPARE(t[3].y, t[0].y);
}

void ColumnWriterTest::passedColumnGoesToNextLine()
{
    PageLayer page(QPageLayout::Landscape);
    page.setFontSize(8);
    ColumnWriter w(page);
    // 108 characters run well past tab 70, so the next text cannot start there on the same line.
    // It keeps its column, 69 widths from the left, and moves down a line instead.
    w.write(1, QString(108, QChar(0x57)));
    w.write(70, QString(20, '-'));
    const auto &t = page.texts();
    QCOMPARE(t[1].x, 69 * w.columnWidth());
    QVERIFY(t[1].y > t[0].y);
    w.endLine();
    w.write(5, "x");
    QVERIFY(page.texts().last().y > t[1].y);
}

// Figures of any width end where their field ends (a proportional font's
// blanks would not line them up); the next field follows on the same line; a
// figure wider than its field starts a column after its tab; empty prints nothing.
void ColumnWriterTest::figuresEndOnTheirFieldsEdge()
{
    PageLayer page(QPageLayout::Landscape);
    page.setFontSize(8);
    ColumnWriter w(page);
    const double col = w.columnWidth();
    // The right end is worked out from the text's measured width in the same font, so it shows
    // where the figure really ends, not where its field does.
    const auto end = [&page](int i) { return page.texts()[i].x + page.textWidth(page.texts()[i].text); };
    // The blanks of "  1 " are dropped and the digit ends at 44 + 9 = 53 columns. "1240" in the
    // same field on the next line has to end at the same place.
    w.writeRight(44, 9, "  1 ");
    w.writeRight(60, 9, "1.437,50");
    w.writeRight(70, 9, "");
    w.write(80, "x");
    w.endLine();
    w.writeRight(44, 9, "1240");
    // The figure is wider than 3 columns and cannot end at its field's edge. It starts at 60
    // columns, one after the place of tab 60, which is 59.
    w.writeRight(60, 3, "1.437,50");
    const auto &t = page.texts();
    // Six fields were written and five texts drawn: the empty one leaves no item, and the "x"
    // after it still lands on the first line.
    QCOMPARE(t.size(), 5);
    QCOMPARE(t[0].text, QString("1"));
    QVERIFY(qAbs(end(0) - 53 * col) < 0.01);
    QVERIFY(qAbs(end(1) - 69 * col) < 0.01);
    QCOMPARE(t[2].x, 79 * col);
    QCOMPARE(t[2].y, t[0].y);
    QVERIFY(qAbs(end(3) - end(0)) < 0.01);
    QVERIFY(t[3].y > t[0].y);
    QCOMPARE(t[4].x, 60 * col);
    // The rule is rounded up to whole dashes so that it covers the width in full. With a column of
    // 80 and a dash of 30, ten columns take 800 / 30, so 27 dashes.
    QCOMPARE(w.rule(10).size(), qsizetype(std::ceil(10 * col / page.textWidth("-"))));
}

void ColumnWriterTest::institutionBlock()
{
    PageLayer page(QPageLayout::Landscape);
    page.setFontSize(8);
    ColumnWriter w(page);
    DocumentSettings s;
    s.ilAdi = "ANKARA";
    s.ilKod = "06";
    s.KurumAdi = "  OKUL  ";
    s.KurumKod = "123";
    s.MuhasebeBirimiAdi = "MUHASEBE";
    s.MuhasebeBirimiKod = "9";
    InstitutionBlock block;
    block.rightLabels = {"Taşınır Adi   : ", "Taşınır Kod  : ", " Ölçü Birimi  : "};
    block.rightValues = {"KALEM", "150 01", "ADET"};
    block.write(w, s);
    const QStringList texts = page.textsOnPage(0);
    // Four lines of name and code make eight texts, and the first three lines each add a label
    // with its value on the right, which gives 11. A line whose settings are empty, such as the
    // third, still prints its labels.
    QCOMPARE(texts.size(), 11);
    QCOMPARE(texts[0], QString("İl ve İlçenin                     Adı  : ANKARA"));
    QCOMPARE(texts[1], QString(" Kod : 06"));
    QCOMPARE(texts[2], QString("Taşınır Adi   : KALEM"));
    QCOMPARE(texts[3], QString("Harcama Biriminin       Adı  : OKUL"));
    QCOMPARE(texts[6], QString("Ambarın                          Adı  : "));
    QCOMPARE(texts[7], QString(" Kod : "));
    QCOMPARE(texts[8], QString(" Ölçü Birimi  : ADET"));
    QCOMPARE(texts[10], QString(" Kod : 9"));
    const double col = w.columnWidth();
    // The three parts of a line stand at tabs 2, 80 and 106, so at 1, 79 and 105 columns.
    QCOMPARE(page.texts()[0].x, col);
    QCOMPARE(page.texts()[1].x, 79 * col);
    QCOMPARE(page.texts()[2].x, 105 * col);
}

void ColumnWriterTest::paging_data()
{
    QTest::addColumn<int>("satirSayi");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("perPage");
    QTest::addColumn<int>("lastPageNo");
    QTest::newRow("53 lines") << 53 << 120 << QList<int>{46, 50, 24} << 9;
    // The last row fills its page exactly. The break has to wait for another row, or an empty
    // third page would follow.
    QTest::newRow("exactly full") << 53 << 96 << QList<int>{46, 50} << 8;
    QTest::newRow("one page") << 53 << 46 << QList<int>{46} << 7;
    QTest::newRow("45 lines") << 45 << 50 << QList<int>{38, 12} << 8;
}

void ColumnWriterTest::paging()
{
    QFETCH(int, satirSayi);
    QFETCH(int, rows);
    QFETCH(QList<int>, perPage);
    QFETCH(int, lastPageNo);

    PageLayer page(QPageLayout::Landscape);
    page.setFontSize(8);
    ColumnWriter w(page);
    QList<int> headingPages;
    // Called for the pages after a break only, so the first page's heading is up to the caller.
    // That is why one heading fewer than pages is expected at the end.
    w.setPaging(satirSayi, 7, [&](ColumnWriter &p) {
        headingPages << p.pageNumber();
        p.write(1, "BAŞLIK");
        p.endLine();
    }, 4);
    // Stands for the lines that a heading would already have used on the first page; here nothing
    // is drawn for them.
    w.setLineCount(8);
    for (int i = 0; i < rows; ++i) {
        w.beforeRow();
        w.write(1, QString("row%1").arg(i));
        w.endLine();
        w.afterRow();
    }
    QCOMPARE(page.pageCount(), perPage.size());
    for (int p = 0; p < perPage.size(); ++p) {
        int count = 0;
        for (const QString &t : page.textsOnPage(p))
            count += t.startsWith("row");
        QCOMPARE(count, perPage[p]);
    }
    QCOMPARE(w.pageNumber(), lastPageNo);
    QCOMPARE(headingPages.size(), perPage.size() - 1);
}

QTEST_MAIN(ColumnWriterTest)
#include "tst_columnwriter.moc"
