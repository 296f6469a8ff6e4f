/*
 * Prints small grids onto a PageLayer and checks the texts it recorded: their page, place, font
 * and order. The two print routines, gridYazdir and gridYazdir2, share the page layout but differ
 * in title, font size and the column whose empty cell ends the list. Other tests cover page
 * breaks, narrowed columns, failing or stopped printers and a real PDF read back with pdftotext.
 * The last ones wrap a grid so that its length is unknown at first, and check that rows are read
 * page by page with the same printed result. Pages are numbered from 0, and row 0 of a grid is its
 * header.
 */
#include "common/GridPrint.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {

// Recorded places are in twips. Multiplying by this turns the millimetres of a layout into them.
constexpr double Mm = PageLayer::TwipsPerMm;

// A grid with a header and n keyed rows "k1".."kn" in column 0, "v1".. in column 1.
TablePrintGrid keyedGrid(int n, QVector<int> widths = {1500, 1500})
{
    TablePrintGrid grid({"Kod", "Adı"}, widths);
    for (int i = 1; i <= n; ++i)
        grid.addRow({QString("k%1").arg(i), QString("v%1").arg(i)});
    return grid;
}

// Keeps the order in which the texts were drawn. On a later page the header cells therefore come
// first and the first row's key follows them.
QVector<PageLayer::TextItem> textsOn(const PageLayer &page, int pageNo)
{
    QVector<PageLayer::TextItem> out;
    for (const auto &t : page.texts())
        if (t.page == pageNo)
            out << t;
    return out;
}

// Returns the first match over the pages in drawing order, or nullptr. A header cell is repeated
// on later pages, so looking one up gives the one on the first page.
const PageLayer::TextItem *find(const PageLayer &page, const QString &text)
{
    for (const auto &t : page.texts())
        if (t.text == text)
            return &t;
    return nullptr;
}

// A printer whose page change fails, as a printer does when its queue goes away.
class FailingPageWriter : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override { return false; }
};

// A grid read as the pages ask for it, as a list streamed from its query: it
// knows how many rows it has once it has been asked past its last one. It
// notes how far it has been read and whether anyone asked for all its rows.
class OpenEndedGrid : public PrintGrid {
public:
    // Keeps a reference, so the inner grid has to outlive this one.
    explicit OpenEndedGrid(const PrintGrid &inner) : m_inner(inner) {}
    // Asking for the count would force a streamed list to be read to its end, so the call is noted
    // for the test to reject.
    int rows() const override
    {
        countedFirst = true;
        return m_inner.rows();
    }
    // Moves the reading mark forward even for a row past the end, and such a question is what
    // makes knownRows() change from -1 to the real count.
    bool hasRow(int row) const override
    {
        furthest = std::max(furthest, row);
        m_atEnd = m_atEnd || row >= m_inner.rows();
        return row < m_inner.rows();
    }
    int knownRows() const override { return m_atEnd ? m_inner.rows() : -1; }
    int cols() const override { return m_inner.cols(); }
    int colWidth(int col) const override { return m_inner.colWidth(col); }
    QString text(int row, int col) const override
    {
        // A cell may be read only after hasRow() was asked about its row or a later one. The mark
        // starts at 0, so the header can be read without asking.
        readAhead = readAhead || row > furthest;
        return m_inner.text(row, col);
    }

    // The notes are mutable because the methods that take them are const in the interface.
    mutable int furthest = 0;
    mutable bool countedFirst = false;
    mutable bool readAhead = false;

private:
    const PrintGrid &m_inner;
    mutable bool m_atEnd = false;
};

// One line per text with page, place, size, underline and wording, so two printouts can be
// compared as lists. The wording is filled in last, so a percent sign with a digit inside it is
// not taken for a place marker.
QStringList describe(const PageLayer &page)
{
    QStringList out;
    for (const auto &t : page.texts())
        out << QString("%1|%2|%3|%4|%5|%6").arg(t.page).arg(t.x).arg(t.y).arg(t.pointSize).arg(t.underline).arg(t.text);
    return out;
}

} // namespace

class GridPrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void konumaYazUsesTheProgramsMillimetre();
    void firstPageLayout();
    void columnsStandSideBySide_data();
    void columnsStandSideBySide();
    void listEndsAtFirstEmptyKey();
    void emptyHeaderKeyPrintsHeaderOnly();
    void allRowsKeyedPrintsEveryRow();
    void pagesHold53LinesAndRepeatTheHeader();
    void fullFirstPageIsFollowedByAHeaderPage();
    void gridYazdir2CountsByColumn1();
    void failedPrinterStopsDrawing();
    void nullCellsPrintEmpty();
    void turkishGridInARealPdf();
    void everyColumnOnThePage_data();
    void everyColumnOnThePage();
    void textsCutAtTheirColumn_data();
    void textsCutAtTheirColumn();
    void sidewaysPagesHoldFewerLines();
    void pagesAreKnownBeforeDrawing_data();
    void pagesAreKnownBeforeDrawing();
    void stoppedPrintDrawsNoMore();
    void openEndedGridPrintsTheSamePages_data();
    void openEndedGridPrintsTheSamePages();
    void openEndedGridIsReadAsThePagesGo();
};

void GridPrintTest::konumaYazUsesTheProgramsMillimetre()
{
    PageLayer page;
    GridPrint::konumaYaz(page, 10, 20, "X");
    QCOMPARE(page.texts().size(), 1);
    QCOMPARE(page.texts().at(0).x, 565.0);
    QCOMPARE(page.texts().at(0).y, 1130.0);
}

// Fixes the frame of the first page: title at 5 mm, header at 15 mm, then rows from 20 mm in steps
// of 5 mm.
void GridPrintTest::firstPageLayout()
{
    PageLayer page;
    GridPrint::gridYazdir(page, "Birim Listesi", keyedGrid(2));
    const auto *title = find(page, "Birim Listesi");
    QVERIFY(title);
    QCOMPARE(title->x, 10 * Mm);
    QCOMPARE(title->y, 5 * Mm);
    QCOMPARE(title->pointSize, 10.0);

    const auto *header = find(page, "Kod");
    QVERIFY(header);
    QCOMPARE(header->x, 5 * Mm);
    QCOMPARE(header->y, 15 * Mm);
    QVERIFY(header->underline);
    QCOMPARE(header->pointSize, 9.0);

    const auto *first = find(page, "k1");
    QVERIFY(first);
    QCOMPARE(first->y, 20 * Mm);
    // The underline belongs to the header and has to be switched off again before the rows.
    QVERIFY(!first->underline);
    QCOMPARE(find(page, "k2")->y, 25 * Mm);
    QCOMPARE(page.pageCount(), 1);
    // The document stays open with the lines' font for the caller's totals.
    QCOMPARE(page.font().pointSizeF(), 9.0);
}

// The first column starts at 5 mm and each next one after the whole millimetres of the columns
// before it: 5, 5 + 26 = 31, 31 + 26 = 57. A width of 100 twips or less hides the column, and it
// takes no room.
void GridPrintTest::columnsStandSideBySide_data()
{
    QTest::addColumn<QVector<int>>("widths");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QVector<double>>("xMm");
    // 1500 / 56.5 = 26.55, cut to 26 whole millimetres.
    QTest::newRow("wide columns") << QVector<int>{1500, 1500, 800} << QStringList{"a", "b", "c"}
                                  << QVector<double>{5, 31, 57};
    QTest::newRow("100 twips is hidden") << QVector<int>{1500, 100, 800}
                                         << QStringList{"a", "c"} << QVector<double>{5, 31};
    // 101 twips are a little under 1.8 mm, cut to 1, so the columns start only a millimetre apart.
    QTest::newRow("101 twips is printed") << QVector<int>{101, 101, 800}
                                          << QStringList{"a", "b", "c"}
                                          << QVector<double>{5, 6, 7};
    // Hiding the key column does not stop the list: its cell is still filled, and the other
    // columns move left into its place.
    QTest::newRow("hidden key column") << QVector<int>{0, 1500, 800} << QStringList{"b", "c"}
                                       << QVector<double>{5, 31};
}

void GridPrintTest::columnsStandSideBySide()
{
    QFETCH(QVector<int>, widths);
    QFETCH(QStringList, printed);
    QFETCH(QVector<double>, xMm);
    TablePrintGrid grid({"A", "B", "C"}, widths);
    grid.addRow({"a", "b", "c"});
    PageLayer page;
    GridPrint::gridYazdir(page, "T", grid);
    QStringList row;
    QVector<double> xs;
    // 20 mm is the line of the first row below the header, so the title and header texts are left
    // out.
    for (const auto &t : page.texts())
        if (t.y == 20 * Mm) {
            row << t.text;
            xs << t.x / Mm;
        }
    QCOMPARE(row, printed);
    QCOMPARE(xs.size(), xMm.size());
    for (int i = 0; i < xs.size(); ++i)
        QVERIFY2(qAbs(xs[i] - xMm[i]) < 1e-3, qPrintable(QString::number(xs[i])));
}

// The key is tested after its row is drawn, so a row with an empty key still appears and the rows
// behind it do not.
void GridPrintTest::listEndsAtFirstEmptyKey()
{
    TablePrintGrid grid({"Kod", "Adı"}, {1500, 1500});
    grid.addRow({"1", "Bir"});
    grid.addRow({"", "yarım"});  // printed, then the list ends
    grid.addRow({"3", "Üç"});
    PageLayer page;
    GridPrint::gridYazdir(page, "T", grid);
    QVERIFY(find(page, "Bir"));
    const auto *half = find(page, "yarım");
    QVERIFY(half);
    QCOMPARE(half->y, 25 * Mm);
    QVERIFY(!find(page, "Üç"));
}

void GridPrintTest::emptyHeaderKeyPrintsHeaderOnly()
{
    TablePrintGrid grid({"", "Adı"}, {1500, 1500});
    grid.addRow({"1", "Bir"});
    PageLayer page;
    GridPrint::gridYazdir(page, "Başlık", grid);
    // The header's own key counts as well: when it is empty the list ends with the header. The
    // empty cell is still recorded as a text, which is why there are three entries.
    QCOMPARE(page.textsOnPage(0), (QStringList{"Başlık", "", "Adı"}));
}

void GridPrintTest::allRowsKeyedPrintsEveryRow()
{
    PageLayer page;
    GridPrint::gridYazdir(page, "T", keyedGrid(10));
    for (int i = 1; i <= 10; ++i)
        QVERIFY(find(page, QString("v%1").arg(i)));
    QCOMPARE(page.pageCount(), 1);
}

// A later page has no title, so its header moves up to 5 mm and its first row to 10 mm. Both kinds
// of page hold 52 rows: k52 stands at 20 + 51 * 5 = 275 mm and k104 at 10 + 51 * 5 = 265 mm.
void GridPrintTest::pagesHold53LinesAndRepeatTheHeader()
{
    PageLayer page;
    GridPrint::gridYazdir(page, "T", keyedGrid(120));
    // 52 rows on each page after the header: 52 + 52 + 16.
    QCOMPARE(page.pageCount(), 3);
    const auto p1 = textsOn(page, 1);
    QCOMPARE(p1.at(0).text, QString("Kod"));
    QCOMPARE(p1.at(0).y, 5 * Mm);
    QVERIFY(p1.at(0).underline);
    // The two header cells come first, so index 2 is the key of the page's first row.
    QCOMPARE(p1.at(2).text, QString("k53"));
    QCOMPARE(p1.at(2).y, 10 * Mm);
    QVERIFY(!p1.at(2).underline);
    QCOMPARE(find(page, "k52")->page, 0);
    QCOMPARE(find(page, "k52")->y, 275 * Mm);
    QCOMPARE(find(page, "k104")->page, 1);
    QCOMPARE(find(page, "k104")->y, 265 * Mm);
    QCOMPARE(find(page, "k105")->page, 2);
    QCOMPARE(find(page, "k120")->page, 2);
    // No title on the later pages, and every row printed once.
    int k1 = 0;
    for (const auto &t : page.texts())
        k1 += t.text == "k1";
    QCOMPARE(k1, 1);
}

// The page changes as soon as it is full, even when no row is left. Exactly 52 rows therefore give
// a second page with the header alone, and the page count has to allow for it.
void GridPrintTest::fullFirstPageIsFollowedByAHeaderPage()
{
    PageLayer page;
    GridPrint::gridYazdir(page, "T", keyedGrid(52));
    QCOMPARE(page.pageCount(), 2);
    QCOMPARE(textsOn(page, 1).size(), 2);
    QCOMPARE(page.textsOnPage(1), (QStringList{"Kod", "Adı"}));
}

// Here column 1 holds the key. The title passed in is replaced by two blanks, and the texts are
// 8.5 points instead of 9.
void GridPrintTest::gridYazdir2CountsByColumn1()
{
    TablePrintGrid grid({"No", "Fiş No", "Tarih"}, {800, 1000, 1200});
    grid.addRow({"", "12", "01.02.2024"});  // empty column 0, filled column 1: printed and counted
    grid.addRow({"x", "13", "02.02.2024"});
    grid.addRow({"y", "", "03.02.2024"});   // the list ends here
    grid.addRow({"z", "15", "04.02.2024"});
    PageLayer page;
    GridPrint::gridYazdir2(page, "not printed", grid);
    QVERIFY(!find(page, "not printed"));
    const auto *title = find(page, "  ");
    QVERIFY(title);
    QCOMPARE(title->pointSize, 8.5);
    QCOMPARE(find(page, "12")->y, 20 * Mm);
    QCOMPARE(find(page, "13")->y, 25 * Mm);
    // The row with the empty number is printed before the list ends, as in gridYazdir.
    QCOMPARE(find(page, "03.02.2024")->y, 30 * Mm);
    QVERIFY(!find(page, "15"));
    QCOMPARE(find(page, "12")->pointSize, 8.5);
}

void GridPrintTest::failedPrinterStopsDrawing()
{
    QTemporaryDir dir;
    // A printer that cannot start: nothing is drawn, not even the title.
    {
        // The folder does not exist, so the writer cannot open its file and the page counts as
        // failed from the start.
        QPdfWriter writer(dir.path() + "/no/such/folder/x.pdf");
        PageLayer page(&writer);
        QVERIFY(page.failed());
        GridPrint::gridYazdir(page, "T", keyedGrid(200));
        QVERIFY(page.texts().isEmpty());
    }
    // A printer that fails at the first page break: the job stops there.
    {
        FailingPageWriter writer(dir.path() + "/x.pdf");
        PageLayer page(&writer);
        QVERIFY(!page.failed());
        GridPrint::gridYazdir(page, "T", keyedGrid(200));
        QVERIFY(page.failed());
        QVERIFY(find(page, "k52"));
        // After the failed break neither the repeated header nor a row is drawn, although 148 rows
        // are still waiting.
        QVERIFY(textsOn(page, 1).isEmpty());
        QVERIFY(!find(page, "k53"));
    }
}

void GridPrintTest::nullCellsPrintEmpty()
{
    TablePrintGrid grid({"Kod", "Adı", "Tutar"}, {1000, 1000, 1000});
    grid.addRow({"1"});  // the missing cells are empty
    PageLayer page;
    GridPrint::gridYazdir(page, "T", grid);
    // The row was given one cell for three columns, yet it yields three texts, so the later
    // columns keep their places.
    QCOMPARE(page.textsOnPage(0), (QStringList{"T", "Kod", "Adı", "Tutar", "1", "", ""}));
}

// Goes through an actual PDF file, since the recorded texts alone cannot show whether Turkish
// letters and the chosen font survive the writing.
void GridPrintTest::turkishGridInARealPdf()
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString path = dir.path() + "/liste.pdf";
    TablePrintGrid grid({"Kod", "Birim Adı"}, {1500, 4000});
    grid.addRow({"1", "Müdür Yardımcılığı"});
    grid.addRow({"2", "ŞÜPHELİ IĞDIR ÇİĞ ÖĞÜN"});
    // 60 rows are more than the 52 that fit on the first page, so the list must run on to a second
    // one.
    for (int i = 3; i <= 60; ++i)
        grid.addRow({QString::number(i), QString("Sınıf %1").arg(i)});
    QString error;
    QVERIFY2(PageLayer::renderPdf(path,
                                  [&](PageLayer &page) {
                                      // The family is set before anything is drawn, so the title
                                      // and header use it too.
                                      page.setFontFamily("Liberation Sans");
                                      GridPrint::gridYazdir(page, "Birim Listesi – Öğretmenler",
                                                            grid);
                                  },
                                  QPageLayout::Portrait, &error),
             qPrintable(error));
    QProcess p;
    p.start(pdftotext, {"-layout", "-enc", "UTF-8", path, "-"});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(text.contains("Birim Listesi – Öğretmenler"), qPrintable(text.left(400)));
    QVERIFY(text.contains("Müdür Yardımcılığı"));
    QVERIFY(text.contains("ŞÜPHELİ IĞDIR ÇİĞ ÖĞÜN"));
    QVERIFY(text.contains("Sınıf 60"));
    // Two pages, the second starting with the header again.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 2);
    QVERIFY(pages.at(1).trimmed().startsWith("Kod"));

    QProcess fonts;
    fonts.start(QStandardPaths::findExecutable("pdffonts"), {path});
    // The font check is optional: without pdffonts the process cannot start, waitForFinished()
    // returns false and the check is passed over.
    if (fonts.waitForFinished(30000) && fonts.exitCode() == 0)
        QVERIFY2(QString::fromUtf8(fonts.readAllStandardOutput()).contains("LiberationSans"),
                 "the PDF does not use Liberation Sans");
}

void GridPrintTest::everyColumnOnThePage_data()
{
    QTest::addColumn<QVector<int>>("widths");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("narrowed");
    // the material list's columns (twips): wider than an upright page
    const QVector<int> material{1900, 2500, 1400, 1100, 870, 650, 870, 600, 1120, 650, 1400, 1200, 500};
    QTest::newRow("fits upright") << QVector<int>{3000, 3000, 3000} << int(QPageLayout::Portrait) << false;
    QTest::newRow("material list upright") << material << int(QPageLayout::Portrait) << true;
    QTest::newRow("material list sideways") << material << int(QPageLayout::Landscape) << false;
    QTest::newRow("too wide even sideways") << QVector<int>(12, 2000) << int(QPageLayout::Landscape) << true;
}

void GridPrintTest::everyColumnOnThePage()
{
    QFETCH(QVector<int>, widths);
    QFETCH(int, orientation);
    QFETCH(bool, narrowed);
    QStringList header, row;
    for (int j = 0; j < widths.size(); ++j) {
        header << QString("Sütun%1").arg(j);
        row << QString("DEĞER %1 UZUN BİR METİN").arg(j);
    }
    TablePrintGrid grid(header, widths);
    grid.addRow(row);
    PageLayer page{QPageLayout::Orientation(orientation)};
    GridPrint::gridYazdir2(page, "T", grid);
    int columns = 0;
    double lastRight = 0;
    for (const auto &t : page.texts()) {
        // Looks at the first row alone. Its long texts would run over their neighbours if they
        // were neither cut nor given room.
        if (t.y != 20 * Mm)
            continue;
        ++columns;
        // Half a twip is allowed for rounding between the end of one text and the start of the
        // next.
        QVERIFY2(t.x >= lastRight - 0.5, qPrintable(t.text + " runs into the column before"));
        QVERIFY2(t.x + t.width <= page.pageWidth(), qPrintable(t.text + " leaves the page"));
        lastRight = t.x + t.width;
    }
    QCOMPARE(columns, widths.size());
    // the last column starts where the grid says, or earlier when narrowed
    double designed = 5;
    for (int j = 0; j + 1 < widths.size(); ++j)
        designed += std::trunc(widths[j] / Mm);
    double lastX = 0;
    for (const auto &t : page.texts())
        if (t.y == 20 * Mm)
            lastX = t.x / Mm;
    // A last column that starts earlier than designed is the sign of narrowing. The small margin
    // keeps rounding from counting as one.
    QCOMPARE(lastX < designed - 1e-3, narrowed);
    // the page a list printout takes
    const bool wide = GridPrint::orientationFor(grid) == QPageLayout::Landscape;
    // Holds for this table, where the three-column grid belongs upright and the grids of 12 and 13
    // columns sideways. It is not a general rule about the number of columns.
    QCOMPARE(wide, widths.size() > 3);
}

void GridPrintTest::textsCutAtTheirColumn_data()
{
    QTest::addColumn<bool>("listWindow");
    QTest::newRow("grid print") << false;
    QTest::newRow("list window print") << true;
}

// A long name in a narrow column (a card list's "Çağlar Öztürk İnşaat Ltd. Şti.")
// is cut where its column ends instead of running over the next one.
void GridPrintTest::textsCutAtTheirColumn()
{
    QFETCH(bool, listWindow);
    TablePrintGrid grid({"Tür", "FişNo", "Tarih"}, {600, 600, 1200});
    grid.addRow({"G", "FTR-2026-000123", "15.03.2026"});
    PageLayer page;
    if (listWindow)
        GridPrint::gridYazdir2(page, "T", grid);
    else
        GridPrint::gridYazdir(page, "T", grid);
    const auto *date = find(page, "15.03.2026");
    QVERIFY(date);
    // Makes sure the number was met at all, since the checks in the loop would pass without
    // testing anything if it had been dropped.
    bool found = false;
    for (const auto &t : page.texts()) {
        // Leaves out other lines, the date itself and the short first cell, so that what remains
        // is the number's cell.
        if (t.y != date->y || t.x >= date->x || t.text == "G")
            continue;
        found = true;
        // What is left has to be the beginning of the number, not empty and shorter than its 15
        // characters.
        QVERIFY2(QString("FTR-2026-000123").startsWith(t.text) && !t.text.isEmpty(), qPrintable(t.text));
        QVERIFY(t.text.size() < 15);
        QVERIFY2(t.x + t.width <= date->x, "the number runs into the date");
    }
    QVERIFY(found);
}

// Fewer lines fit on the lower page. With rows 5 mm apart from 20 mm, k36 stands at 195 mm and is
// the last one before the break.
void GridPrintTest::sidewaysPagesHoldFewerLines()
{
    PageLayer page{QPageLayout::Landscape};
    GridPrint::gridYazdir(page, "T", keyedGrid(60));
    QVERIFY(page.pageCount() >= 2);
    for (const auto &t : page.texts())
        QVERIFY2(t.y + t.height <= page.pageHeight(), qPrintable(t.text + " below the page"));
    // the first page: header and 36 rows
    QCOMPARE(textsOn(page, 0).last().text, QString("v36"));
}

void GridPrintTest::pagesAreKnownBeforeDrawing_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("sideways");
    // The counts lie around the 52 rows of an upright page, since 52 and 104 fill their pages
    // exactly and bring one more page with the header alone.
    for (int rows : {0, 1, 51, 52, 53, 104, 105, 700})
        for (bool sideways : {false, true})
            QTest::addRow("%d rows%s", rows, sideways ? ", sideways" : "") << rows << sideways;
}

void GridPrintTest::pagesAreKnownBeforeDrawing()
{
    QFETCH(int, rows);
    QFETCH(bool, sideways);
    PageLayer page(sideways ? QPageLayout::Landscape : QPageLayout::Portrait);
    const TablePrintGrid grid = keyedGrid(rows);
    // Counted before anything is drawn, from the page's format and the grid's rows, and compared
    // afterwards with the pages the printing really made.
    const int counted = GridPrint::pageCount(page, grid.rows());
    GridPrint::gridYazdir2(page, "T", grid);
    QCOMPARE(counted, page.pageCount());
}

void GridPrintTest::stoppedPrintDrawsNoMore()
{
    // The user stops the print as its third page begins.
    PageLayer page;
    QList<int> begun;
    // The callback runs when a page after the first begins, so it sees 1 and then 2. Returning
    // false stops the print before that page receives its header.
    page.setPageStarted([&](int pageNo) {
        begun << pageNo;
        return pageNo < 2;
    });
    GridPrint::gridYazdir(page, "T", keyedGrid(200));
    QCOMPARE(begun, (QList<int>{1, 2}));
    QVERIFY(page.stopped());
    // A stop also counts as a failure, so code that looks at failed() alone stops drawing too, and
    // end() reports that the job did not finish.
    QVERIFY(page.failed());
    QVERIFY(find(page, "k104"));
    QVERIFY(textsOn(page, 2).isEmpty());
    QVERIFY(!page.end());
}

void GridPrintTest::openEndedGridPrintsTheSamePages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("sideways");
    QTest::addColumn<bool>("listWindow");
    QTest::addColumn<bool>("endedByAKey");
    for (int rows : {0, 1, 51, 52, 53, 104, 105, 700})
        for (bool sideways : {false, true})
            for (bool listWindow : {false, true})
                QTest::addRow("%d rows%s%s", rows, sideways ? ", sideways" : "",
                              listWindow ? ", list window" : "")
                    << rows << sideways << listWindow << false;
    // The 120 keyed rows are followed by one without a key, so the key ends the list and not the
    // end of the grid.
    QTest::newRow("a row without a key ends it") << 120 << false << false << true;
}

// The rows not known before the first page: the same pages, texts and places
// as with the rows known, and the pages in all known at the end.
void GridPrintTest::openEndedGridPrintsTheSamePages()
{
    QFETCH(int, rows);
    QFETCH(bool, sideways);
    QFETCH(bool, listWindow);
    QFETCH(bool, endedByAKey);
    TablePrintGrid known = keyedGrid(rows);
    if (endedByAKey)
        known.addRow({"", "after the end"});
    const OpenEndedGrid open(known);
    const auto orientation = sideways ? QPageLayout::Landscape : QPageLayout::Portrait;
    PageLayer before(orientation), after(orientation);
    // Both routines take the same arguments, so one pointer serves for the two printouts and they
    // cannot end up using different routines.
    const auto print = listWindow ? GridPrint::gridYazdir2 : GridPrint::gridYazdir;
    print(before, "T", known);
    // The first printout used the plain grid, so the wrapper must still be unread here. Otherwise
    // the second one would not start with an unknown length.
    QCOMPARE(open.knownRows(), -1);
    print(after, "T", open);
    QCOMPARE(describe(after), describe(before));
    QCOMPARE(after.pageCount(), before.pageCount());
    QVERIFY(!open.countedFirst);
    QVERIFY(!open.readAhead);
    // A list ended by its key need not have been asked for a row past its last, so the known count
    // is compared only when the grid itself ran out.
    if (!endedByAKey)
        QCOMPARE(GridPrint::pageCount(after, open.knownRows()), after.pageCount());
}

// Each page is drawn before a row of the next one is read, and a stopped print
// reads no further than its last page.
void GridPrintTest::openEndedGridIsReadAsThePagesGo()
{
    const TablePrintGrid known = keyedGrid(300);
    const OpenEndedGrid open(known);
    PageLayer page;
    QList<int> readAtStart;
    page.setPageStarted([&](int pageNo) {
        // Noted before the answer is given, so the list also shows how far reading had gone when
        // the fourth page was refused.
        readAtStart << open.furthest;
        return pageNo < 3;
    });
    GridPrint::gridYazdir2(page, "T", open);
    // 52 rows a page: the last row read as a page begins is the last one of the page before
    QCOMPARE(readAtStart, (QList<int>{52, 104, 156}));
    // Three pages of 52 rows were read out of 300. The end was not reached, so the number of rows
    // is still unknown below.
    QCOMPARE(open.furthest, 156);
    QVERIFY(page.stopped());
    QCOMPARE(open.knownRows(), -1);
}

// As the test class is declared here and not in a header, its moc output has to be included in
// this source to be compiled.
QTEST_MAIN(GridPrintTest)
#include "tst_gridprint.moc"
