/*
 * Checks the count report, the unit lists and the one-unit report from database rows through to
 * printed pages. The data tests insert known voucher lines, call buildCount, buildList or
 * buildOneUnit, and compare rows and totals. The layout tests feed hand-made rows to the print
 * functions and inspect the text items a PageLayer holds, with their page and position. The last
 * test joins both halves and reads the result back from a PDF. Tests that use the database first
 * make and check a TestDataFolder, as the expected figures hold only when no other rows are
 * present.
 */
#include "DurablesFixture.h"
#include "TestSupport.h"

#include "common/Amounts.h"
#include "common/PageLayer.h"
#include "reports/BandedReport.h"
#include "reports/durables/DurablesBuild.h"
#include "reports/durables/DurablesPrint.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSet>
#include <QtTest>

using namespace Durables;

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row.
class DurablesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countReportBookQuantities();
    void countReportRange_data();
    void countReportRange();
    void countReportReadFailure();
    void unitList_data();
    void unitList();
    void unitListInSpans_data();
    void unitListInSpans();
    void unitChoicesKeepCodes();
    void oneUnitReport();
    void listPaging_data();
    void listPaging();
    void listRowsOnOneLine_data();
    void listRowsOnOneLine();
    void countHeadingNamesOneClass();
    void countReportPaging_data();
    void countReportPaging();
    void bandedReport();
    void printoutsStayOnThePage_data();
    void printoutsStayOnThePage();
    void pdfReadsBack_data();
    void pdfReadsBack();
};

namespace {

// Turns each row into one string with a bar between cells, so empty cells still show in a
// comparison. A count row of 12 cells gives 11 bars, and a cell that moves by one column changes
// the string.
QStringList joined(const QVector<QStringList> &rows)
{
    QStringList out;
    for (const QStringList &r : rows)
        out << r.join(u'|');
    return out;
}

// Leaves the class range unset, so buildCount takes every class; countReportRange adds the bounds
// itself.
CountRequest year2024()
{
    CountRequest r;
    r.from = QDate(2024, 1, 1);
    r.to = QDate(2024, 12, 31);
    return r;
}

} // namespace

// Book quantity = received - issued under 150 - written off elsewhere; a
// consumables line marked written off leaves the stock once; a class code
// stored twice is one row; the closing row carries the real total.
void DurablesTest::countReportBookQuantities()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    DurablesFixture::build();
    // Traced for 255 01 03 001: received 5, less the write-off of 1, gives 4. The unmarked issue
    // of 2 only moves goods to a unit, and the 9 received on 2025-01-01 lie outside the dates. For
    // 150 01 02 001 the issue of 3 is both under 150 and marked, yet 6 becomes 3 and not 0.
    const CountResult r = buildCount(year2024());
    QCOMPARE(int(r.status), int(CountResult::Status::Ok));
    QCOMPARE(joined(r.rows), QStringList({
        "|150 01 01 001|Kurşun Kalem|ADET|8,5|8,5|8,5|8,5||||",
        "|150 01 02 001|Temizlik Bezi|KUTU|3|3|3|3||||",
        "|253 02 01 001|Klima|ADET|0|0|0|0||||",
        "|255 01 03 001|Çalışma Masası|ADET|4|4|4|4||||",
        "|255 02 01 001|Dolap|ADET|3|3|3|3||||",
        "|||GenelToplam|18,50||18,50|||||",
    }));
    // 8.5 + 3 + 0 + 4 + 3, checked as a number beside its printed form 18,50.
    QCOMPARE(r.total, 18.5);
    // The last class of the selection, although it has no row.
    QCOMPARE(r.lastCode, QStringLiteral("255 09 09 001"));
    QCOMPARE(r.lastName, QStringLiteral("Hiç Hareketsiz"));
}

// The bounds compare as text, so a shorter bound sorts before the codes it begins: 150 lies below
// 150 01 01 001, and 255 99 lies above 255 09 09 001.
void DurablesTest::countReportRange_data()
{
    QTest::addColumn<QString>("bas");
    QTest::addColumn<QString>("bit");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("consumables, end included") << "150" << "150 01 01 001" << int(CountResult::Status::Ok)
                                               << QStringList{"150 01 01 001", ""};
    // The blanks have to be trimmed off first: a bound that kept its leading blank would sort
    // before every digit, and the range would hold no class.
    QTest::newRow("blanks around the bounds") << " 255 " << " 255 99" << int(CountResult::Status::Ok)
                                              << QStringList{"255 01 03 001", "255 02 01 001", ""};
    // 255 09 09 001 falls in this range but has no line in 2024. The status is still Ok, and the
    // closing row, whose code cell is empty, comes alone.
    QTest::newRow("classes without lines") << "255 09" << "255 10" << int(CountResult::Status::Ok)
                                           << QStringList{""};
    QTest::newRow("empty end selects nothing") << "150" << "" << int(CountResult::Status::NoClasses)
                                               << QStringList{};
    // The quotes must reach the query as plain data. A blank sorts before a quote, so the 150
    // codes fall below the start bound, and all codes beginning with 2 fall below an end bound
    // that begins with 9.
    QTest::newRow("quote in a bound") << "150'" << "9' OR '1'='1" << int(CountResult::Status::Ok)
                                      << QStringList{"253 02 01 001", "255 01 03 001", "255 02 01 001", ""};
}

void DurablesTest::countReportRange()
{
    QFETCH(QString, bas);
    QFETCH(QString, bit);
    QFETCH(int, status);
    QFETCH(QStringList, codes);
    TestDataFolder folder;
    QVERIFY(folder.ok());
    DurablesFixture::build();
    CountRequest req = year2024();
    req.hasRange = true;
    req.rangeStart = bas;
    req.rangeEnd = bit;
    const CountResult r = buildCount(req);
    QCOMPARE(int(r.status), status);
    // Column 1 holds the class code. value() gives an empty string when a row is too short, so a
    // malformed row shows up as a failed comparison and not as an index assertion.
    QStringList got;
    for (const QStringList &row : r.rows)
        got << row.value(1);
    QCOMPARE(got, codes);
}

void DurablesTest::countReportReadFailure()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    DurablesFixture::build();
    // Renaming the voucher table after the fixture is written makes the read itself fail while
    // units and classes stay readable. The three builders must each report that failure instead of
    // passing it off as an empty result.
    Sql::exec(Database::connection(DbFile::Envarta), "ALTER TABLE FIS RENAME TO FIS_eski");
    const CountResult r = buildCount(year2024());
    QCOMPARE(int(r.status), int(CountResult::Status::ReadFailed));
    QVERIFY(!r.error.isEmpty());
    QVERIFY(r.rows.isEmpty());
    const ListResult l = buildList({QStringLiteral("D"), QDate(2024, 1, 1), QDate(2024, 12, 31), "01"});
    QVERIFY(!l.ok);
    QVERIFY(!buildOneUnit("01").ok);
}

// Cells in order: running number, date, voucher number, class name, description, quantity, person,
// registry number. D takes the classes outside 150, T those under 150. The total for D in unit 01
// is 2 + 3 + 0.5 = 5.5; vouchers 14 and 15 fall in 2025 and stay out.
void DurablesTest::unitList_data()
{
    QTest::addColumn<QString>("hangi");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("rows");
    // Written-off line 6 left out; Cikan shown, Miktar where Cikan is 0; the
    // total adds what the rows show, the issued quantities included; the name
    // of a code stored twice is its first.
    QTest::newRow("D unit 01") << "D" << "01" << QStringList{
        "1|01.04.2024|5|Çalışma Masası|Meşe|2|Ayşe|S-1",
        "2|01.08.2024|13|Dolap|Ceviz|3|Zeynep|S-3",
        "3|01.08.2024|13|Dolap|Ceviz|0,5|Zeynep|S-4",
        "||||Toplam : |5,50||"};
    QTest::newRow("T unit 01") << "T" << "01" << QStringList{
        "1|10.03.2024|3|Kurşun Kalem|Mavi|4|Ali|", "||||Toplam : |4,00||"};
    // The second line of voucher 9 has neither quantity, yet it takes number 2 and prints a blank.
    // Voucher 10, marked written off, is absent, so the total stays at 2.
    QTest::newRow("D unit 02, empty quantity") << "D" << "02" << QStringList{
        "1|01.02.2024|9|Klima|Split|2|Mehmet|K-1", "2|01.02.2024|9|Klima|Boş|||", "||||Toplam : |2,00||"};
    // Zero total: no totals row; a line without a class code never listed.
    QTest::newRow("T unit 03, zero total") << "T" << "03" << QStringList{
        "1|01.10.2024|16|Temizlik Bezi||0||", "2|02.10.2024|17|Temizlik Bezi||||"};
    // Unit 03 has a 255 line only in 2023, and its voucher 12 has no class code. An empty
    // selection is still a successful read, without a totals row.
    QTest::newRow("D unit 03, nothing") << "D" << "03" << QStringList{};
}

void DurablesTest::unitList()
{
    QFETCH(QString, hangi);
    QFETCH(QString, unit);
    QFETCH(QStringList, rows);
    TestDataFolder folder;
    QVERIFY(folder.ok());
    DurablesFixture::build();
    // The request is filled by position: kind, first date, last date, unit. Two dates or two
    // strings swapped by mistake would still compile.
    const ListResult r = buildList({hangi, QDate(2024, 1, 1), QDate(2024, 12, 31), unit});
    QVERIFY(r.ok);
    QCOMPARE(joined(r.rows), rows);
}

void DurablesTest::unitListInSpans_data()
{
    QTest::addColumn<QString>("hangi");
    QTest::newRow("durable goods") << "D";
    QTest::newRow("consumables") << "T";
}

// A unit's lines read in spans of voucher numbers side by side make the list
// one read makes: the same rows in the same order, numbered through, and the
// same total, with lines of no number and a number kept as text at their ends.
void DurablesTest::unitListInSpans()
{
    QFETCH(QString, hangi);
    TestDataFolder folder;
    QVERIFY(folder.ok());
    DurablesFixture::build();
    using DurablesFixture::line;
    const char *const codes[] = {"150 01 01 001", "253 02 01 001", "255 01 03 001", "255 02 01 001",
                                 "150 01 02 001"};
    const char *const people[] = {"Ayşe", "Veli", "", "Zeynep"};
    // Gives 120 vouchers with one to three issue lines each, 240 in all, spread over the five
    // classes. Months and days cycle with n, so date order differs from voucher order and a list
    // sorted by date would not match. Every eleventh voucher is marked written off.
    for (int n = 20; n < 140; ++n) {
        const QString date = QStringLiteral("2024-%1-%2").arg(n % 12 + 1, 2, 10, QLatin1Char('0'))
                                 .arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
        for (int satir = 1; satir <= 1 + n % 3; ++satir)
            line(n, satir, date, codes[(n + satir) % 5], "03", {}, 0.1 * (n % 7) + satir,
                 n % 11 == 0 ? "D" : "", QStringLiteral("Özellik %1").arg(n % 9), QStringLiteral("S-%1").arg(n),
                 people[n % 4]);
        // Because n % 5 is 0 here, these 24 receipts all fall on class 150 01 01 001. Without them
        // the consumables would reach 100 lines at most and miss the check for more than 100
        // below. Where n % 4 is also 0, as for voucher 20, the received quantity is 0.
        if (n % 5 == 0)
            line(n, 9, date, codes[n % 5], "03", 1.25 * (n % 4), {}, "", "Gelen");
    }
    // Inserted directly because line() takes the voucher number as an int and can pass neither an
    // empty one nor 12A. The class follows the list under test, so both lines turn up in the
    // durable goods run and in the consumables run.
    for (const QVariant &fisNo : {QVariant(), QVariant(QStringLiteral("12A"))})
        Sql::exec(Database::connection(DbFile::Envarta),
                  QStringLiteral("INSERT INTO FIS (FisNo, FCins, Satir, Tarih, HesapKod, Unite, Cikan, Ozellik)"
                                 " VALUES (?, 'C', 1, '2024-07-07', ?, '03', 2, 'Ucu')"),
                  {fisNo, hangi == QLatin1String("T") ? "150 01 01 001" : "255 02 01 001"});

    const ListRequest request{hangi, QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("03")};
    // Makes sure the parallel request really splits. With a single part the comparison below would
    // set one read against another just like it and prove nothing.
    QVERIFY(listParts(request, ParallelRead::Mode::Parallel).size() > 2);
    const ListResult single = buildList(request, ParallelRead::Mode::Single);
    const ListResult parts = buildList(request, ParallelRead::Mode::Parallel);
    QVERIFY(single.ok);
    QVERIFY(parts.ok);
    QVERIFY(single.lineCount > 100);
    QCOMPARE(parts.lineCount, single.lineCount);
    QCOMPARE(parts.total, single.total);
    // Compares every cell, so this also covers the running numbers, which must go on across the
    // joins between spans instead of starting again in each.
    QCOMPARE(parts.rows, single.rows);
    // The line without a number first, the number kept as text last.
    QCOMPARE(single.rows.first().at(2), QString());
    // lineCount leaves out the totals row, so lineCount - 1 is the last voucher line and not the
    // closing row after it.
    QCOMPARE(single.rows.at(single.lineCount - 1).at(2), QStringLiteral("12A"));
}

// Units whose trimmed names are equal collapse only when they stand next to each other. 02
// disappears behind 01, while 04 with the same name stays because 03 lies between them.
void DurablesTest::unitChoicesKeepCodes()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    DurablesFixture::unit("01", " A ");
    DurablesFixture::unit("02", "A");
    DurablesFixture::unit("03", "B");
    DurablesFixture::unit("04", "A");
    QStringList got;
    for (const Unit &u : unitChoices().value)
        got << u.code + u':' + u.name;
    QCOMPARE(got, QStringList({"01:A", "03:B", "04:A"}));
    // A name given with a leading blank still finds unit 03, and an unknown name gives an empty
    // set.
    QCOMPARE(units(" B")->size(), 1);
    QCOMPARE(units("C")->size(), 0);
}

void DurablesTest::oneUnitReport()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    DurablesFixture::build();
    const OneUnitResult r = buildOneUnit("01");
    QVERIFY(r.ok);
    QStringList got;
    for (const OneUnitLine &s : r.rows)
        got << s.voucherNo + u':' + QString::number(s.quantity);
    // Every date, the written-off line 6 included, no consumables; an issue
    // line with what it gave out, a receipt line with what it received.
    QCOMPARE(got, QStringList({"5:2", "6:1", "13:3", "13:0.5", "15:9"}));
    QCOMPARE(r.total, 15.5);
    QVERIFY(buildOneUnit("Text1").rows.isEmpty());
}

// The first page holds 39 rows and a later one 42, so 39 + 42 = 81 rows still fit two pages and
// the 82nd opens a third. The cases sit on both sides of each limit.
void DurablesTest::listPaging_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::newRow("39 rows fill page 1") << 39 << 1;
    QTest::newRow("40th row on page 2") << 40 << 2;
    QTest::newRow("81 rows fill page 2") << 81 << 2;
    QTest::newRow("82 rows") << 82 << 3;
}

void DurablesTest::listPaging()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    ListPrint in;
    in.unitCode = "01";
    in.unitName = "Müdürlük";
    in.from = QDate(2024, 1, 1);
    in.to = QDate(2024, 12, 31);
    // The person cell carries the row number, which makes each row findable by a text of its own.
    // No totals row is added, so the page count depends on these rows alone.
    for (int i = 1; i <= rows; ++i)
        in.rows.append({QString::number(i), "01.02.2024", "7", "Masa", "Meşe", "1", "P-" + QString::number(i), "S"});
    PageLayer page(QPageLayout::Landscape);
    printList(page, in);
    QCOMPARE(page.pageCount(), pages);
    // The last row is on the last page, under a repeated heading when it is not page 1.
    const QStringList last = page.textsOnPage(pages - 1);
    QVERIFY(last.contains("P-" + QString::number(rows)));
    if (pages > 1)
        QVERIFY(last.contains("Sicil No"));
    // Each printed row is numbered, the numbers running on across pages.
    QVERIFY(last.contains(QString::number(rows)));
}

namespace {
// Declared ahead because listRowsOnOneLine calls it before its definition. All unnamed namespaces
// of one source file are the same namespace, so this and the later block mean one function.
DocumentSettings institutionSettings();
}

void DurablesTest::listRowsOnOneLine_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("Dikey") << int(QPageLayout::Portrait);
    QTest::newRow("Yatay") << int(QPageLayout::Landscape);
}

// A unit holding 60 items with registry numbers of 16 to 20 digits, class
// names and descriptions in capitals and long names of persons: every row
// takes one line, stays on the paper, and the pages hold what the paging
// counts (39, then 21), also through a real PDF.
void DurablesTest::listRowsOnOneLine()
{
    QFETCH(int, orientation);
    ListPrint in;
    in.unitCode = "02";
    in.unitName = "Bilgisayar Sınıfı";
    in.from = QDate(1900, 1, 1);
    in.to = QDate(2026, 12, 31);
    in.settings = institutionSettings();
    for (int i = 1; i <= 60; ++i) {
        // The prefix has 14 digits and the padded number 2 to 6 more: for i = 7 the width is 2 + 7
        // % 5 = 4, giving 0007 and 18 digits in all. No two rows get the same number, which the
        // lookup by text below relies on.
        const QString sicil = "25501020012026" + QString::number(i).rightJustified(2 + i % 5, u'0');
        // Voucher numbers run from 101 to 160, so they cannot be mistaken for the running numbers
        // 1 to 60 when looked up by text.
        in.rows.append({QString::number(i), "15.02.2026", QString::number(100 + i), "MASAÜSTÜ BİLGİSAYAR MWÇĞ",
                        "HP ELİTEDESK 800 G9 ŞMWĞ", "1", "ABDULLAH KARAMEHMETOĞLU ÜÇÜNCÜ " + QString::number(i),
                        sicil});
    }
    in.rows.append({"", "", "", "", "Toplam : ", "60,00", "", ""});
    PageLayer page{QPageLayout::Orientation(orientation)};
    printList(page, in);
    QCOMPARE(page.pageCount(), 2);

    // Each row's texts share its line: the row number, the registry number and the person.
    QHash<QString, const PageLayer::TextItem *> byText;
    // A text that occurs more than once keeps only its last item here. That does no harm to the
    // lookups below, which use the voucher and registry numbers, each printed once.
    for (const PageLayer::TextItem &t : page.texts())
        byText.insert(t.text.trimmed(), &t);
    QSet<QPair<int, double>> personLines;
    // Collects the page and height of every person's name. Pairs are compared exactly, so a name
    // must be drawn at the very y of its voucher number to count as being on the same line.
    for (const PageLayer::TextItem &t : page.texts())
        if (t.text.startsWith("ABDULLAH"))
            personLines.insert({t.page, t.y});
    for (int i = 1; i <= 60; ++i) {
        const PageLayer::TextItem *fisNo = byText.value(QString::number(100 + i));
        const PageLayer::TextItem *sicil = byText.value(in.rows.at(i - 1).value(7));
        QVERIFY2(fisNo && sicil, qPrintable(QString::number(i)));
        QCOMPARE(sicil->y, fisNo->y);
        QCOMPARE(sicil->page, fisNo->page);
        QVERIFY2(personLines.contains({fisNo->page, fisNo->y}), qPrintable(QString::number(i)));
        // Rows 1 to 39 belong on the first page, rows 40 to 60 on the second.
        QCOMPARE(fisNo->page, i <= 39 ? 0 : 1);
    }
    // 60 different positions for 60 names: no two rows share a line.
    QCOMPARE(personLines.size(), 60);
    for (const PageLayer::TextItem &t : page.texts()) {
        QVERIFY2(t.y + t.height <= page.pageHeight() + 1, qPrintable(t.text));
        QVERIFY2(t.x + t.width <= page.pageWidth() + 1, qPrintable(t.text));
    }
    // Lines per page: the heading, the rows and nothing in between.
    QSet<double> lines[2];
    // The array has two slots, enough because the page count of 2 was checked above and a failed
    // QCOMPARE leaves the test. A cell wrapped onto a second line would add another height and
    // raise the count.
    for (const PageLayer::TextItem &t : page.texts())
        lines[t.page].insert(t.y);
    QCOMPARE(lines[1].size(), 2 + 21 + 1);  // rule, heading, 21 rows, the totals row

    // Returns instead of skipping: the layout checks above have already run and should count as
    // passed on a machine without the tool.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath("tmy8-60.pdf");
    QVERIFY(PageLayer::renderPdf(path, [&](PageLayer &l) { printList(l, in); },
                                 QPageLayout::Orientation(orientation)));
    const QString keep = qEnvironmentVariable("KORMELIS_SAMPLE_DIR");
    // The temporary directory deletes its content when the test ends, so a PDF to be kept is
    // copied out. QFile::copy does not overwrite, hence the remove before it.
    if (!keep.isEmpty()) {
        QFile::remove(keep + "/tmy8-60.pdf");
        QFile::copy(path, keep + "/tmy8-60.pdf");
    }
    const QString text = pdfText(path);
    int whole = 0;
    // A row counts when its date, the start of its registry number and the surname come out on one
    // line of text. Each condition is a bool added to the int as 0 or 1, and a row broken in two
    // would leave the sum below 60.
    for (const QString &line : text.split(u'\n'))
        whole += line.contains("15.02.2026") && line.contains("2550102001") && line.contains("KARAMEHMETOĞLU");
    QCOMPARE(whole, 60);
}

// The count report names a class in its heading only when it lists that one class.
void DurablesTest::countHeadingNamesOneClass()
{
    // Prints the given classes plus a closing row and returns the three heading fields joined by
    // bars. The closing row is always there, so the heading must not count it as a class: one code
    // gives two rows but still a named heading.
    const auto heading = [](const QStringList &codes) {
        CountPrint in;
        for (const QString &c : codes)
            in.rows.append({"", c, "Ad " + c, "ADET", "4", "4", "4", "4", "", "", "", ""});
        in.rows.append({"", "", "", "GenelToplam", "8,00", "", "8,00", "", "", "", "", ""});
        PageLayer page(QPageLayout::Landscape);
        printCount(page, in);
        return page.textsOnPage(0).filter("Taşınır Adi").value(0) + u'|'
               + page.textsOnPage(0).filter("Taşınır Kod").value(0) + u'|'
               + page.textsOnPage(0).filter("Ölçü Birimi").value(0);
    };
    QCOMPARE(heading({"255 01 03 001"}),
             QString("Taşınır Adi   : Ad 255 01 03 001|Taşınır Kod  : 255 01 03 001| Ölçü Birimi  : ADET"));
    QCOMPARE(heading({"150 01 01 001", "255 01 03 001"}), QString("Taşınır Adi   : |Taşınır Kod  : | Ölçü Birimi  : "));
    // With no class at all the heading fields are printed but left blank, the same as for several
    // classes.
    QCOMPARE(heading({}), QString("Taşınır Adi   : |Taşınır Kod  : | Ölçü Birimi  : "));
}

// rowPages is the page that holds the last row, not the page count, since the signature block
// after the rows may need a further page.
void DurablesTest::countReportPaging_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowPages");
    QTest::newRow("39") << 39 << 1;
    QTest::newRow("40") << 40 << 2;
    QTest::newRow("81") << 81 << 2;
}

void DurablesTest::countReportPaging()
{
    QFETCH(int, rows);
    QFETCH(int, rowPages);
    CountPrint in;
    in.from = QDate(2024, 1, 1);
    in.to = QDate(2024, 12, 31);
    in.settings.SayimBaskan = "Başkan Adı";
    for (int i = 1; i <= rows; ++i)
        in.rows.append({"", "255 01 03 " + QString::number(i), "Masa", "ADET", "4", "4", "4", "4", "", "", "", ""});
    PageLayer page(QPageLayout::Landscape);
    printCount(page, in);
    // Stays at -1 when the last row is never found, so the comparison then sees page 0 and fails.
    // Pages count from 0, hence the + 1.
    int lastRowPage = -1;
    for (const PageLayer::TextItem &t : page.texts())
        if (t.text == "255 01 03 " + QString::number(rows))
            lastRowPage = t.page;
    QCOMPARE(lastRowPage + 1, rowPages);
    // The form's mark and the committee belong on the final page, wherever the rows end.
    QVERIFY(page.textsOnPage(page.pageCount() - 1).contains("TMY Örnek. 12"));
    QVERIFY(page.textsOnPage(page.pageCount() - 1).contains("Başkan Adı"));
}

// The banded report of one unit: 60 rows, page header "page N of M" on every
// page, the sum in the report footer on the last page.
void DurablesTest::bandedReport()
{
    OneUnitPrint in;
    in.unitName = "Müdürlük";
    in.today = QDate(2024, 12, 1);
    for (int i = 1; i <= 60; ++i)
        in.rows.append({"01.02.2024", QString::number(i), "Masa", "2", "S"});
    in.total = "120";
    PageLayer page;
    printOneUnit(page, in);
    QCOMPARE(page.pageCount(), 2);
    QVERIFY(page.textsOnPage(0).contains("1 / 2"));
    QVERIFY(page.textsOnPage(1).contains("2 / 2"));
    QVERIFY(page.textsOnPage(0).contains("Müdürlük"));
    // The unit's name stands only at the start of the report, not in the header repeated on each
    // page.
    QVERIFY(!page.textsOnPage(1).contains("Müdürlük"));
    QVERIFY(page.textsOnPage(1).contains("120"));
    // Row numbers end at 60 and the other cells hold no 120, so this text can only be the sum from
    // the report footer.
    QVERIFY(!page.textsOnPage(0).contains("120"));
    QVERIFY(page.textsOnPage(1).contains("60"));

    // The report footer comes on a page of its own when the rows fill the last page.
    BandedReport r;
    int drawnRows = 0;
    r.setPageHeader(100, [](PageLayer &, double, int, int) {});
    r.setDetail(100, 10, [&drawnRows](PageLayer &, double, int) { ++drawnRows; });
    r.setPageFooter(10, [](PageLayer &, double) {});
    r.setReportFooter(100, [](PageLayer &, double) {});
    // The bands add up to 100 for the page header, 10 rows of 100, 100 for the report footer and
    // 10 for the page footer, 1210 together. At exactly that height all fits on one page; one unit
    // less pushes the report footer to a second.
    QCOMPARE(r.pageCount(1210), 1);
    QCOMPARE(r.pageCount(1209), 2);
    PageLayer small;
    r.draw(small);
    // However the rows fall on the pages, each is drawn once.
    QCOMPARE(drawnRows, 10);
}

namespace {

// printoutsStayOnThePage finds the committee's names and titles by their exact text, so a change
// here has to be made there too.
DocumentSettings institutionSettings()
{
    DocumentSettings s;
    s.ilAdi = "ANKARA / ÇANKAYA";
    s.ilKod = "06.01";
    s.KurumAdi = "ATATÜRK ANADOLU LİSESİ MÜDÜRLÜĞÜ";
    s.KurumKod = "06.01.12.345";
    s.MuhasebeBirimiAdi = "ÇANKAYA MALMÜDÜRLÜĞÜ";
    s.MuhasebeBirimiKod = "06.01.00.01";
    s.SayimBaskan = "HASAN ÖZTÜRK";
    s.SayimBaskanUnvan = "MÜDÜR YARDIMCISI";
    s.SayimUye1 = "ELİF AYDIN";
    s.SayimUyeUnvan1 = "ÖĞRETMEN";
    s.SayimUye2 = "ŞÜKRÜ ÇAĞLAR";
    s.SayimUyeUnvan2 = "MEMUR";
    return s;
}

// A small institution's durable goods: receipts (one straight into a unit),
// issues to units, one written-off line, a quantity in square metres with a
// decimal.
void durableGoods()
{
    using namespace DurablesFixture;
    unit("04", "Bilgisayar Sınıfı");
    materialClass("253 02 01 001", "Masaüstü Bilgisayar", "ADET");
    materialClass("253 02 02 001", "Dizüstü Bilgisayar", "ADET");
    materialClass("253 03 01 001", "Lazer Yazıcı", "ADET");
    materialClass("254 01 01 001", "Binek Otomobil", "ADET");
    materialClass("255 01 01 001", "Öğretmen Çalışma Masası", "ADET");
    materialClass("255 01 02 001", "Öğrenci Sırası", "ADET");
    materialClass("255 05 01 001", "Halı", "M2");
    line(1, 1, "2024-01-08", "253 02 01 001", "04", 24, {}, "", "HP ELİTEDESK 800", "", "");
    line(1, 2, "2024-01-08", "253 03 01 001", "", 3, {}, "", "CANON LBP 6030", "", "");
    line(2, 1, "2024-02-12", "253 02 02 001", "", 6, {}, "", "LENOVO THİNKPAD", "", "");
    line(3, 1, "2024-02-20", "253 02 01 001", "04", {}, 12, "", "HP ELİTEDESK 800", "253.02.01-1", "AYŞE KAYA");
    line(3, 2, "2024-02-20", "253 03 01 001", "04", {}, 1, "", "CANON LBP 6030", "253.03.01-1", "AYŞE KAYA");
    line(4, 1, "2024-03-01", "254 01 01 001", "", 1, {}, "", "FİAT EGEA 1.4", "", "");
    line(5, 1, "2024-03-15", "255 01 01 001", "", 40, {}, "", "MEŞE KAPLAMA", "", "");
    line(5, 2, "2024-03-15", "255 01 02 001", "", 1240, {}, "", "ÇİFT KİŞİLİK", "", "");
    line(6, 1, "2024-05-02", "255 01 01 001", "04", {}, 2, "D", "MEŞE KAPLAMA", "255.01.01-9", "");
    line(7, 1, "2024-06-10", "255 05 01 001", "", 125.5, {}, "", "YÜN, 2x3", "", "");
}

// True when one line of the text holds all parts in the given order, with anything between them.
// Each search starts behind the previous hit, so a part listed four times, like 125,5 in the count
// row, must occur four times. Parts match inside longer words as well: GenelTo is found in
// GenelToplam.
bool hasLine(const QString &text, const QStringList &parts)
{
    for (const QString &line : text.split(u'\n')) {
        qsizetype at = 0;
        bool all = true;
        for (const QString &part : parts) {
            at = line.indexOf(part, at);
            if (at < 0) {
                all = false;
                break;
            }
            at += part.size();
        }
        if (all)
            return true;
    }
    return false;
}

} // namespace

void DurablesTest::printoutsStayOnThePage_data()
{
    QTest::addColumn<bool>("sayim");
    QTest::addColumn<int>("orientation");
    QTest::newRow("TMY-8, Dikey") << false << int(QPageLayout::Portrait);
    QTest::newRow("TMY-8, Yatay") << false << int(QPageLayout::Landscape);
    QTest::newRow("TMY-12, Yatay") << true << int(QPageLayout::Landscape);
    QTest::newRow("TMY-12, Dikey") << true << int(QPageLayout::Portrait);
}

// Long names in the institution block and the rows: the font is made to fit,
// so nothing runs off the paper in either orientation; the committee's titles
// stand under their names.
void DurablesTest::printoutsStayOnThePage()
{
    QFETCH(bool, sayim);
    QFETCH(int, orientation);
    PageLayer page{QPageLayout::Orientation(orientation)};
    const QString longName = "Teknoloji ve Tasarım Atölyesi Deposu";
    if (sayim) {
        CountPrint in;
        in.settings = institutionSettings();
        in.rows.append({"", "255 05 01 001", longName, "M2", "125,5", "125,5", "125,5", "125,5", "", "", "", ""});
        printCount(page, in);
        // Gives the left edge of the first item with exactly this text, or -1 when the page has
        // none.
        const auto x = [&page](const QString &text) {
            for (const PageLayer::TextItem &t : page.texts())
                if (t.text == text)
                    return t.x;
            return -1.0;
        };
        // Comes before the comparison because a text not found gives -1, and two missing texts
        // would compare as equal.
        QVERIFY(x("ELİF AYDIN") > 0);
        QCOMPARE(x("ÖĞRETMEN"), x("ELİF AYDIN"));
        QCOMPARE(x("MÜDÜR YARDIMCISI"), x("HASAN ÖZTÜRK"));
    } else {
        ListPrint in;
        in.settings = institutionSettings();
        in.unitCode = "24";
        in.unitName = longName;
        in.rows.append({"1", "20.02.2024", "3", "Masaüstü Bilgisayar", "HP ELİTEDESK 800", "12", "ABDULLAH KARAMEHMETOĞLU",
                        "253.02.01-1"});
        printList(page, in);
    }
    for (const PageLayer::TextItem &t : page.texts()) {
        // The width is measured anew for each item, so the page must first take the size and
        // weight that item was drawn with; otherwise the width would belong to another font.
        page.setFontSize(t.pointSize);
        page.setBold(t.bold);
        QVERIFY2(t.x + page.textWidth(t.text) <= page.pageWidth() + 1, qPrintable(t.text));
    }
}

// The start of the file name also picks the report in pdfReadsBack: sayim, dayanikli-tasinir and
// birim-tuketim have branches of their own, and any other name gets the one-unit report. Renaming
// a file can therefore change what is tested.
void DurablesTest::pdfReadsBack_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("heading");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("closing");
    // The total is 24 + 3 + 6 + 1 + 1240 + 125.5 plus 40 - 2 for the desks, of which two are
    // written off, giving 1.437,50. The issues of 12 and 1 take nothing off.
    QTest::newRow("TMY-12") << "sayim-tutanagi.pdf"
                            << QStringList{"3.Detay Kod", "TaşınırAdı", "Birimi", "AmbardakiMiktar"}
                            << QStringList{"255 05 01 001", "Halı", "M2", "125,5", "125,5", "125,5", "125,5"}
                            << QStringList{"GenelTo", "1.437,50", "1.437,50"};
    // Unit 04 has three lines, 24 + 12 + 1 = 37. The printout numbers the totals row as well, so
    // it carries the 4.
    QTest::newRow("TMY-8") << "dayanikli-tasinir-listesi.pdf"
                           << QStringList{"Sıra", "Tarih", "FişNo", "Malzeme Adı", "Ozellik", "Miktar", "Sicil No",
                                          "Kime Verildiği"}
                           << QStringList{"2", "20.02.2024", "3", "Masaüstü Bilgisayar", "HP ELİTEDESK 800", "12",
                                          "253.02.01-1", "AYŞE KAYA"}
                           << QStringList{"4", "Toplam :", "37,00"};
    QTest::newRow("unit consumption") << "birim-tuketim-listesi.pdf"
                                      << QStringList{"Sıra", "Tarih", "FişNo", "Malzeme Adı", "Ozellik", "Miktar",
                                                     "Kime Verildiği"}
                                      << QStringList{"1", "04.03.2024", "9", "Kurşun Kalem", "FABER KIRMIZI", "1250",
                                                     "ALİ ŞAHİN"}
                                      << QStringList{"2", "Toplam :", "1.250,00"};
    // The written-off desks of voucher 6 count here, so the sum is 37 + 2 = 39.
    QTest::newRow("one unit") << "dayanikli-liste-2.pdf"
                              << QStringList{"Tarih", "FişNo", "Malzeme", "Özellik-Marka", "Miktar", "SicilNo", "1", "/", "1"}
                              << QStringList{"02.05.2024", "6", "MEŞE KAPLAMA", "2", "255.01.01-9"}
                              << QStringList{"39"};
}

// The printouts through a real PDF on realistic data: headings, a row and the
// closing figures each read back on one line, Turkish letters and the
// Turkish number form intact. KORMELIS_SAMPLE_DIR keeps the PDFs (the picture
// of the count report is made from one).
void DurablesTest::pdfReadsBack()
{
    QFETCH(QString, file);
    QFETCH(QStringList, heading);
    QFETCH(QStringList, row);
    QFETCH(QStringList, closing);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    TestDataFolder folder;
    QVERIFY(folder.ok());
    durableGoods();
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    // A start this early lets in every voucher line of the data.
    const QDate from(1900, 1, 1), to(2024, 12, 31);
    bool drawn = false;
    if (file.startsWith("sayim")) {
        CountRequest r;
        r.from = from;
        r.to = to;
        const CountResult s = buildCount(r);
        QCOMPARE(int(s.status), int(CountResult::Status::Ok));
        CountPrint in;
        in.rows = s.rows;
        in.from = from;
        in.to = to;
        in.settings = institutionSettings();
        drawn = PageLayer::renderPdf(path, [&](PageLayer &l) { printCount(l, in); }, QPageLayout::Landscape);
    } else if (file.startsWith("dayanikli-tasinir") || file.startsWith("birim-tuketim")) {
        const QString hangi = file.startsWith("birim") ? "T" : "D";
        // The consumables are added for this case only. In the count report they would add a class
        // and change its total.
        if (hangi == "T") {
            DurablesFixture::materialClass("150 01 01 001", "Kurşun Kalem", "ADET");
            DurablesFixture::line(8, 1, "2024-01-05", "150 01 01 001", "", 1000, {}, "", "FABER KIRMIZI");
            DurablesFixture::line(9, 1, "2024-03-04", "150 01 01 001", "04", {}, 1250, "", "FABER KIRMIZI", "",
                                  "ALİ ŞAHİN");
        }
        const ListResult s = buildList({hangi, from, to, "04"});
        QVERIFY(s.ok);
        ListPrint in;
        in.variant = hangi;
        in.rows = s.rows;
        in.unitCode = "04";
        in.unitName = "Bilgisayar Sınıfı";
        in.from = from;
        in.to = to;
        in.settings = institutionSettings();
        drawn = PageLayer::renderPdf(path, [&](PageLayer &l) { printList(l, in); }, QPageLayout::Portrait);
    } else {
        const OneUnitResult s = buildOneUnit("04");
        QVERIFY(s.ok);
        OneUnitPrint in;
        in.unitName = "Bilgisayar Sınıfı";
        in.today = QDate(2024, 12, 31);
        // These rows are put together by hand, as OneUnitLine holds fields and the printout takes
        // cells: date, voucher number, description, quantity, registry number.
        for (const OneUnitLine &r : s.rows)
            in.rows.append({r.date, r.voucherNo, r.description, Amounts::generalForm(r.quantity), r.registryNo});
        in.total = Amounts::generalForm(s.total);
        drawn = PageLayer::renderPdf(path, [&](PageLayer &l) { printOneUnit(l, in); });
    }
    QVERIFY(drawn);
    const QString keep = qEnvironmentVariable("KORMELIS_SAMPLE_DIR");
    if (!keep.isEmpty()) {
        QFile::remove(keep + "/" + file);
        QFile::copy(path, keep + "/" + file);
    }
    const QString text = pdfText(path);
    // On failure the whole extracted text is printed, which shows whether a figure is wrong or a
    // line was broken up.
    QVERIFY2(hasLine(text, heading), qPrintable(text));
    QVERIFY2(hasLine(text, row), qPrintable(text));
    QVERIFY2(hasLine(text, closing), qPrintable(text));
}

// Creates the application object and runs the slots. The class with Q_OBJECT is defined in this
// source file, so the moc output has to be included after it.
QTEST_MAIN(DurablesTest)
#include "tst_durables.moc"
