/*
 * Stock lines written to FIS are summed into groups, turned into text rows and printed, and each
 * stage is checked against worked figures. The tests that read the database make a TestDataFolder
 * first, then add lines and call build, whose groups feed stockRows or handoverRows. The paging
 * tests skip the database and hand made-up rows straight to the print functions. The last tests
 * fill a larger store and check the geometry of the printed texts and the text read back from a
 * PDF.
 */
#include "TestSupport.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "reports/warehouse/WarehouseReport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace WarehouseReport;

namespace {

// Asked for anew at each call, so no test holds on to a connection from another test's folder.
QSqlDatabase envarta() { return Database::connection(DbFile::Envarta); }

// A null ozellik is stored as NULL and an empty one as empty text, so both kinds of missing
// description can be tested. The other defaults put lines into one code, unit and day, so that
// lines differ only in what a test names.
void line(const QString &ozellik, const QVariant &miktar, const QVariant &cikan, const QString &mark = QString(),
          const QString &date = "2026-03-01", const QString &code = "255 01 01 001", const QString &unit = "ADET")
{
    // KabulTarih is not filled, so a line marked "D" here has no report date and its write-off
    // counts from the line's own Tarih.
    Sql::exec(envarta(),
              "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, HesapKod, Ozellik, Birimi, Miktar, Cikan, FCinss) "
              "VALUES (1, 'G', ?, 1, ?, ?, ?, ?, ?, ?)",
              {date, code, ozellik.isNull() ? QVariant() : QVariant(ozellik), unit, miktar, cikan, mark});
}

// The default end lies after every date the tests use, so it shuts out no line; the other filter
// fields stay as Filter sets them.
Filter upTo(const QDate &to = QDate(2026, 12, 31))
{
    Filter f;
    f.to = to;
    return f;
}

QStringList texts(const QVector<QStringList> &rows, int col)
{
    QStringList out;
    // value() gives an empty string for a column a row does not have, so a short row shows up as a
    // failed comparison instead of an assertion.
    for (const QStringList &r : rows)
        out << r.value(col);
    return out;
}

} // namespace

class WarehouseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aggregation();
    void groupsAreExactAndBalancesClean();
    void bitenleriGoster();
    void filters();
    void handoverRowText();
    void stockPaging_data();
    void stockPaging();
    void handoverPaging_data();
    void handoverPaging();
    void printsStayOnThePaper_data();
    void printsStayOnThePaper();
    void pdfReadsBack_data();
    void pdfReadsBack();
};

void WarehouseTest::aggregation()
{
    TestDataFolder folder;
    // Received 10 with a write-off of 2 on the same line, issued 5.
    line("MASA", 10, 2, "D");
    line("MASA", QVariant(), 5);
    const QVector<Group> groups = build(upTo(), false);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups[0].received, 10.0);
    // Both outgoing quantities count as issued, the marked 2 and the plain 5.
    QCOMPARE(groups[0].issued, 7.0);
    // Only the write-off lowers what is in use: 10 - 2 = 8. The 5 issued are still in use, though
    // they have left the store.
    QCOMPARE(groups[0].inUse(), 8.0);
    // The store loses both: 10 - 7 = 3.
    QCOMPARE(groups[0].inStore(), 3.0);
    const QVector<QStringList> rows = stockRows(groups);
    QCOMPARE(rows[0], (QStringList{"", "255 01 01 001", "MASA", "10,00", "7,00", "8,00", "3,00"}));
}

void WarehouseTest::groupsAreExactAndBalancesClean()
{
    TestDataFolder folder;
    // Letter case and a trailing space each make a description of its own, so these three lines
    // must not be added together.
    line("masa", 1, QVariant());
    line("MASA", 2, QVariant());
    line("MASA ", 3, QVariant());
    line(QString(), 9, QVariant());      // no description: no row, counted nowhere
    line("", 9, QVariant());
    // Sums that are 0 only as decimals: 0,1 + 0,2 in, 0,3 out.
    line("KALEM", 0.1, QVariant());
    // In binary doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, so a plain comparison with zero
    // would list KALEM as still in store.
    line("KALEM", 0.2, QVariant());
    line("KALEM", QVariant(), 0.3);
    // More out than in.
    line("SİLGİ", 1, 3);
    // A half.
    line("TEBEŞİR", 0.5, QVariant());
    line("ÇİVİ", 2, 1);
    // Finished groups are left out here, so KALEM is missing from the names below, while the
    // negative SİLGİ stays.
    const QVector<Group> groups = build(upTo(), false);
    QStringList names;
    for (const Group &g : groups)
        names << g.description;
    // Three groups of "masa", listed in Turkish order (Ç after C, letter case after the letters).
    QCOMPARE(names, (QStringList{"ÇİVİ", "MASA", "masa", "MASA ", "SİLGİ", "TEBEŞİR"}));
    // 1 in and 3 out: the shortage is kept as -2 and not cut off at zero.
    QCOMPARE(groups[4].inStore(), -2.0);
    QCOMPARE(handoverRows(groups)[4].value(5), QStringLiteral("-2,00"));
    QCOMPARE(groups[5].inStore(), 0.5);
    // "Biteni Göster": the zero balance is listed with empty quantity cells, never "-0,00".
    const QVector<Group> all = build(upTo(), true);
    // The six groups from before and KALEM, which sorts second, after ÇİVİ; hence at(1) below.
    QCOMPARE(all.size(), 7);
    const QStringList kalem = WarehouseReport::handoverRows(all).at(1);
    QCOMPARE(kalem.value(3), QStringLiteral("KALEM"));
    QCOMPARE(kalem.value(5), QString());
    QCOMPARE(kalem.value(6), QString());
}

void WarehouseTest::bitenleriGoster()
{
    TestDataFolder folder;
    line("A", 5, 5);
    line("B", 5, 1);
    line("Z", 5, 5);   // sorts last
    // A and Z balance to zero, so only B with 4 left is listed.
    QCOMPARE(build(upTo(), false).size(), 1);
    const QVector<QStringList> rows = handoverRows(build(upTo(), true));
    QCOMPARE(texts(rows, 3), (QStringList{"A", "B", "Z"}));
    // The running number counts the finished rows too, with no gap at either end of the list.
    QCOMPARE(texts(rows, 1), (QStringList{"1", "2", "3"}));
}

void WarehouseTest::filters()
{
    TestDataFolder folder;
    line("O'NEIL MASA", 4, 0, QString(), "2026-03-01", "255 01 01 001", "ADET");
    // Same description and code as the line before, but a later day and another unit; the checks
    // below use all three facts.
    line("O'NEIL MASA", 1, 0, QString(), "2026-05-01", "255 01 01 001", "TAKIM");
    line("DOLAP", 2, 0, QString(), "2026-03-01", "253 01 01 001");
    line("KALEM", 3, 0, QString(), "2026-03-01", "150 01 01 001");
    // End date: the stock up to that day; the unit is that of the group's last line.
    Filter f = upTo(QDate(2026, 4, 1));
    // The May line falls outside, yet its group remains through the line of March, so there are
    // still three.
    QCOMPARE(build(f, false).size(), 3);
    // With the whole year read, the May line is the group's last and its unit replaces ADET. The
    // O'NEIL group is the third.
    QCOMPARE(build(upTo(), false)[2].unit, QStringLiteral("TAKIM"));
    // A code range; an empty upper bound is open.
    f = upTo();
    // The bounds are compared with full codes: 253 01 01 001 lies between 253 and 254, while the
    // 150 and 255 codes fall outside.
    f.code = ReportFilter::range("HesapKod", "253", "254");
    QCOMPARE(texts(stockRows(build(f, false)), 2), QStringList{"DOLAP"});
    // With no lower bound everything up to 200 is taken, which is only the 150 code.
    f.code = ReportFilter::range("HesapKod", "", "200");
    QCOMPARE(texts(stockRows(build(f, false)), 2), QStringList{"KALEM"});
    // One description, an apostrophe taken literally.
    f = upTo();
    f.description = ReportFilter::equal("Ozellik", "O'NEIL MASA");
    const QVector<Group> one = build(f, false);
    QCOMPARE(one.size(), 1);
    // 4 ADET and 1 TAKIM are added up, so the unit does not split a group.
    QCOMPARE(one[0].received, 5.0);
    QVariantList values;
    // The description must travel in the bound values and not in the SQL text; otherwise its
    // apostrophe would end the string literal.
    QVERIFY(!statement(f, ParallelRead::Range{}, &values).contains("NEIL"));
}

void WarehouseTest::handoverRowText()
{
    // Filled by hand without a database; nothing is issued, so the 1250 received appears in both
    // quantity columns, with a dot for the thousands and a comma for the decimals.
    Group g;
    g.description = "MASA";
    g.classCode = "255 01 01 001";
    g.unit = "ADET";
    g.received = 1250;
    const QStringList row = WarehouseReport::handoverRows({g}).first();
    QCOMPARE(row, (QStringList{"", "1", "255 01 01 001", "MASA", "ADET", "1.250,00", "1.250,00", "", ""}));
}

namespace {
// The cells follow the nine columns of handoverRows. The numbered description gives rowsPerPage
// something to count that no heading contains.
QVector<QStringList> manyRows(int n)
{
    QVector<QStringList> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({"", QString::number(i), "255 01 01 001", QStringLiteral("MALZEME %1").arg(i), "ADET",
                     "1,00", "1,00", "", ""});
    return rows;
}

// Rows on each page, counted by their description.
QList<int> rowsPerPage(const PageLayer &page)
{
    QList<int> out;
    // A page without rows adds a 0, so the list's length is also the number of pages.
    for (int p = 0; p < page.pageCount(); ++p) {
        int n = 0;
        for (const QString &t : page.textsOnPage(p))
            n += t.startsWith("MALZEME ") ? 1 : 0;
        out << n;
    }
    return out;
}
} // namespace

void WarehouseTest::stockPaging_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QList<int>>("pages");
    // The stock list breaks at the same rows in both orientations, so one set of figures serves
    // both.
    for (bool landscape : {true, false}) {
        const char *o = landscape ? "landscape" : "portrait";
        QTest::addRow("49 %s", o) << 49 << landscape << QList<int>{49};
        QTest::addRow("50 %s", o) << 50 << landscape << QList<int>{50};
        QTest::addRow("51 %s", o) << 51 << landscape << QList<int>{50, 1};
        // The first page holds 50 rows and a following one 53, so 104 rows split into 50 + 53 + 1.
        QTest::addRow("104 %s", o) << 104 << landscape << QList<int>{50, 53, 1};
    }
}

void WarehouseTest::stockPaging()
{
    QFETCH(int, rows);
    QFETCH(bool, landscape);
    QFETCH(QList<int>, pages);
    QVector<QStringList> stock;
    // Cut down to the seven columns of a stock row, keeping the code and the description that
    // rowsPerPage looks for.
    for (const QStringList &r : manyRows(rows))
        stock.append({"", r[2], r[3], "1,00", "", "1,00", "1,00"});
    PageLayer page(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printStock(page, "OKUL", stock, 8.5);
    QCOMPARE(rowsPerPage(page), pages);
    QVERIFY(page.textsOnPage(0).contains("   D E P O   T A K İ P   "));
    // The page number is part of the last column's heading text, and contains() on the list wants
    // the whole text, spaces included. For 51 rows it ends in 2.
    const QString lastHeading = QStringLiteral("Ambarda Kalan             %1").arg(pages.size());
    QVERIFY(page.textsOnPage(pages.size() - 1).contains(lastHeading));
}

void WarehouseTest::handoverPaging_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("49 landscape") << 49 << true << QList<int>{49};
    QTest::newRow("50 landscape") << 50 << true << QList<int>{49, 1};
    QTest::newRow("51 landscape") << 51 << true << QList<int>{49, 2};
    // In landscape the first page takes 49 rows and the next 51: 49 + 51 + 1 = 101.
    QTest::newRow("101 landscape") << 101 << true << QList<int>{49, 51, 1};
    QTest::newRow("67 portrait") << 67 << false << QList<int>{67};
    QTest::newRow("68 portrait") << 68 << false << QList<int>{67, 1};
    // Portrait has room for 67 rows and then 69: 67 + 69 + 1 = 137.
    QTest::newRow("137 portrait") << 137 << false << QList<int>{67, 69, 1};
    // No rows still gives one page, with its headings and nothing counted.
    QTest::newRow("empty") << 0 << true << QList<int>{0};
}

void WarehouseTest::handoverPaging()
{
    QFETCH(int, rows);
    QFETCH(bool, landscape);
    QFETCH(QList<int>, pages);
    PageLayer page(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The orientation is passed beside the page and must match the one the page was made with,
    // since the row limits depend on it.
    printHandover(page, "OKUL", manyRows(rows), 8.5, landscape);
    QCOMPARE(rowsPerPage(page), pages);
    // Every page repeats both heading lines with its own number.
    for (int p = 0; p < page.pageCount(); ++p) {
        QVERIFY(page.textsOnPage(p).contains("Taşınır Kod"));
        QVERIFY(page.textsOnPage(p).contains(QStringLiteral("Miktar          %1").arg(p + 1)));
    }
    QVERIFY(page.textsOnPage(0).contains("OKUL"));
}

namespace {
// A store as an officer keeps it: Turkish descriptions, codes, units and
// quantities with kuruş; 75 descriptions, so each printout runs to a second page.
QVector<Group> turkishStore()
{
    const QStringList names{"Çalışma Masası Ahşap", "Döner Koltuk Deri Siyah", "Öğretmen Sandalyesi",
                            "Şömine Izgarası Dökme Demir", "Ütü Masası", "İnce Uçlu Kalem 0,7",
                            "Ağaç Dolap Üç Kapaklı Çekmeceli Büyük Boy", "Yazıcı Toneri Siyah",
                            "Fotokopi Kâğıdı A4", "Çöp Kovası Pedallı", "Zımba Büyük", "Işıklı Pano"};
    const QStringList units{"ADET", "TAKIM", "PAKET", "KG", "KUTU", "METRE"};
    for (int i = 0; i < 75; ++i) {
        const QString name = i < names.size() ? names[i] : QStringLiteral("Çekmeceli Dosya Dolabı No %1").arg(i);
        // The last part is i + 1 padded to three digits, which gives each description its own
        // code: i = 0 makes 250 01 01 001 and i = 1 makes 251 02 01 002.
        const QString code = QStringLiteral("25%1 0%2 01 %3").arg(i % 5).arg(i % 3 + 1).arg(i + 1, 3, 10, QChar('0'));
        if (i == 0) {
            line(name, 1234.56, QVariant(), QString(), "2026-01-05", code, "ADET");
            // A marked line without a report date, so the 4.5 is written off: 1234.56 - 4.5 leaves
            // 1230.06, which the PDF test looks for.
            line(name, QVariant(), 4.5, "D", "2026-02-05", code, "ADET");
        } else if (i == 1) {
            line(name, 2, 3, QString(), "2026-02-01", code, "TAKIM");  // more out than in
        } else {
            // The quantity in always exceeds the one out, for i = 2 it is 120.5 against 2, so no
            // group balances to zero and build keeps all 75.
            line(name, 100 + i * 10.25, i, QString(), "2026-03-01", code, units[i % units.size()]);
        }
    }
    return build(upTo(), false);
}
} // namespace

// Every text of the printouts lies on the paper, in both orientations, and no
// two texts of one line run into each other.
void WarehouseTest::printsStayOnThePaper_data()
{
    QTest::addColumn<bool>("handover");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("stock landscape") << false << true;
    QTest::newRow("stock portrait") << false << false;
    QTest::newRow("handover landscape") << true << true;
    QTest::newRow("handover portrait") << true << false;
}

void WarehouseTest::printsStayOnThePaper()
{
    QFETCH(bool, handover);
    QFETCH(bool, landscape);
    TestDataFolder folder;
    const QVector<Group> groups = turkishStore();
    // The paper must hold at a small, a usual and a large type size, since wider text is what runs
    // over an edge or into its neighbour.
    for (double size : {7.0, 8.5, 12.0}) {
        PageLayer page(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (handover)
            printHandover(page, "Atatürk İlköğretim Okulu Müdürlüğü", handoverRows(groups), size, landscape);
        else
            printStock(page, "Atatürk İlköğretim Okulu Müdürlüğü", stockRows(groups), size);
        QVERIFY(page.pageCount() > 1);
        const auto &t = page.texts();
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QString where = QStringLiteral("%1 pt, page %2: \"%3\"").arg(size).arg(t[i].page + 1).arg(t[i].text);
            // One unit of tolerance absorbs rounding in the measured widths and heights.
            QVERIFY2(t[i].x + t[i].width <= page.pageWidth() + 1, qPrintable("past the right edge, " + where));
            QVERIFY2(t[i].y + t[i].height <= page.pageHeight() + 1, qPrintable("past the bottom, " + where));
            // Each pair is compared once, on the same page and at nearly the same height; the
            // printed order does not matter because the check allows either text to be the left
            // one.
            for (qsizetype j = i + 1; j < t.size(); ++j) {
                const bool sameLine = t[j].page == t[i].page && qAbs(t[j].y - t[i].y) < 1;
                // Blank texts may lie over others, as nothing of them shows.
                if (sameLine && !t[i].text.trimmed().isEmpty() && !t[j].text.trimmed().isEmpty())
                    QVERIFY2(t[j].x >= t[i].x + t[i].width - 1 || t[i].x >= t[j].x + t[j].width - 1,
                             qPrintable("overlaps \"" + t[j].text + "\", " + where));
            }
        }
    }
}

void WarehouseTest::pdfReadsBack_data()
{
    QTest::addColumn<bool>("handover");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("file");
    QTest::newRow("stock landscape") << false << true << "depo-takip-yatay.pdf";
    QTest::newRow("stock portrait") << false << false << "depo-takip-dikey.pdf";
    QTest::newRow("TMY-11 landscape") << true << true << "ambar-devir-ve-teslim-tutanagi.pdf";
    QTest::newRow("TMY-11 portrait") << true << false << "ambar-devir-ve-teslim-tutanagi-dikey.pdf";
}

// The printouts through a real PDF: headings, Turkish letters and a row's
// quantities read back on one line. KORMELIS_SAMPLE_DIR keeps the PDFs (the
// picture of the handover form is made from one).
void WarehouseTest::pdfReadsBack()
{
    QFETCH(bool, handover);
    QFETCH(bool, landscape);
    QFETCH(QString, file);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    TestDataFolder folder;
    const QVector<Group> groups = turkishStore();
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const QString kurum = QStringLiteral("Atatürk İlköğretim Okulu Müdürlüğü");
    QString error;
    // The callback draws into a page that renderPdf supplies, so the orientation goes both to
    // renderPdf and to printHandover.
    QVERIFY2(PageLayer::renderPdf(
                 path,
                 [&](PageLayer &page) {
                     if (handover)
                         printHandover(page, kurum, handoverRows(groups), 8.5, landscape);
                     else
                         printStock(page, kurum, stockRows(groups), 8.5);
                 },
                 landscape ? QPageLayout::Landscape : QPageLayout::Portrait, &error),
             qPrintable(error));
    const QString keep = qEnvironmentVariable("KORMELIS_SAMPLE_DIR");
    if (!keep.isEmpty()) {
        // QFile::copy does not overwrite, so a PDF kept from an earlier run has to go first.
        QFile::remove(keep + "/" + file);
        QFile::copy(path, keep + "/" + file);
    }
    QProcess p;
    // The -layout option keeps the cells of a row on one text line, which the search for the
    // quantity relies on; the final "-" sends the text to standard output.
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the first two parts are the first two pages.
    const QStringList pages = text.split(u'\f');
    QVERIFY2(pages.size() >= 2, qPrintable(text.left(400)));
    QVERIFY(pages[0].contains(kurum));
    // The title is printed with spaced letters, so the spaces are removed before comparing, on a
    // copy because remove() changes the string itself.
    QVERIFY(QString(pages[0]).remove(u' ').contains(handover ? "AMBARDEVİRVETESLİMTUTANAĞI" : "DEPOTAKİP"));
    // A column heading on the second page shows that the headings are repeated there.
    QVERIFY(pages[1].contains(handover ? "Taşınır Kod" : "3.Detay Kod"));
    // Received 1.234,56, 4,50 written off: on one line with its description.
    const QString first = handover ? QStringLiteral("1.230,06") : QStringLiteral("1.234,56");
    bool oneLine = false;
    for (const QString &l : text.split(u'\n'))
        oneLine = oneLine || (l.contains(QStringLiteral("Çalışma Masası Ahşap")) && l.contains(first));
    QVERIFY2(oneLine, qPrintable(text.left(2000)));
    // The second description has 2 in and 3 out, and its minus sign must survive the PDF.
    QVERIFY(text.contains(QStringLiteral("-1,00")));
}

QTEST_MAIN(WarehouseTest)
#include "tst_warehouse.moc"
