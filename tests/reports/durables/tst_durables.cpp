#include "DurablesFixture.h"
#include "TestSupport.h"

#include "common/PageLayer.h"
#include "reports/BantliRapor.h"
#include "reports/durables/DurablesBuild.h"
#include "reports/durables/DurablesPrint.h"

#include <QtTest>

using namespace Durables;

class DurablesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countReportBookQuantities();
    void countReportRange_data();
    void countReportRange();
    void countReportReadFailure();
    void unitList_data();
    void unitList();
    void unitChoicesKeepCodes();
    void oneUnitReport();
    void listPaging_data();
    void listPaging();
    void countReportPaging_data();
    void countReportPaging();
    void bandedReport();
};

namespace {

QStringList joined(const QVector<QStringList> &rows)
{
    QStringList out;
    for (const QStringList &r : rows)
        out << r.join(u'|');
    return out;
}

SayimIstek year2024()
{
    SayimIstek r;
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
    const SayimSonuc r = buildSayim(year2024());
    QCOMPARE(int(r.status), int(SayimSonuc::Status::Ok));
    QCOMPARE(joined(r.rows), QStringList({
        "|150 01 01 001|Kurşun Kalem|ADET|8,5|8,5|8,5|8,5||||",
        "|150 01 02 001|Temizlik Bezi|KUTU|3|3|3|3||||",
        "|253 02 01 001|Klima|ADET|0|0|0|0||||",
        "|255 01 03 001|Çalışma Masası|ADET|4|4|4|4||||",
        "|255 02 01 001|Dolap|ADET|3|3|3|3||||",
        "|||GenelToplam|18,50||18,50|||||",
    }));
    QCOMPARE(r.total, 18.5);
    // The last class of the selection, although it has no row.
    QCOMPARE(r.lastCode, QStringLiteral("255 09 09 001"));
    QCOMPARE(r.lastName, QStringLiteral("Hiç Hareketsiz"));
}

void DurablesTest::countReportRange_data()
{
    QTest::addColumn<QString>("bas");
    QTest::addColumn<QString>("bit");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("consumables, end included") << "150" << "150 01 01 001" << int(SayimSonuc::Status::Ok)
                                               << QStringList{"150 01 01 001", ""};
    QTest::newRow("blanks around the bounds") << " 255 " << " 255 99" << int(SayimSonuc::Status::Ok)
                                              << QStringList{"255 01 03 001", "255 02 01 001", ""};
    QTest::newRow("classes without lines") << "255 09" << "255 10" << int(SayimSonuc::Status::Ok)
                                           << QStringList{""};
    QTest::newRow("empty end selects nothing") << "150" << "" << int(SayimSonuc::Status::NoClasses)
                                               << QStringList{};
    QTest::newRow("quote in a bound") << "150'" << "9' OR '1'='1" << int(SayimSonuc::Status::Ok)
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
    SayimIstek req = year2024();
    req.aralik = true;
    req.bas = bas;
    req.bit = bit;
    const SayimSonuc r = buildSayim(req);
    QCOMPARE(int(r.status), status);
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
    Sql::exec(Database::connection(DbFile::Envarta), "ALTER TABLE FIS RENAME TO FIS_eski");
    const SayimSonuc r = buildSayim(year2024());
    QCOMPARE(int(r.status), int(SayimSonuc::Status::ReadFailed));
    QVERIFY(!r.error.isEmpty());
    QVERIFY(r.rows.isEmpty());
    const ListeSonuc l = buildListe({QStringLiteral("D"), QDate(2024, 1, 1), QDate(2024, 12, 31), "01"});
    QVERIFY(!l.ok);
    QVERIFY(!buildTekUnite("01").ok);
}

void DurablesTest::unitList_data()
{
    QTest::addColumn<QString>("hangi");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("rows");
    // Written-off line 6 left out; Cikan shown, Miktar where Cikan is 0; the
    // total adds Miktar; the name of a code stored twice is its first.
    QTest::newRow("D unit 01") << "D" << "01" << QStringList{
        "1|01.04.2024|5|Çalışma Masası|Meşe|2|Ayşe|S-1",
        "2|01.08.2024|13|Dolap|Ceviz|3|Zeynep|S-3",
        "3|01.08.2024|13|Dolap|Ceviz|0,5|Zeynep|S-4",
        "||||Toplam : |3,00||"};
    QTest::newRow("T unit 01") << "T" << "01" << QStringList{
        "1|10.03.2024|3|Kurşun Kalem|Mavi|4|Ali|", "||||Toplam : |4,00||"};
    QTest::newRow("D unit 02, empty quantity") << "D" << "02" << QStringList{
        "1|01.02.2024|9|Klima|Split|2|Mehmet|K-1", "2|01.02.2024|9|Klima|Boş|||", "||||Toplam : |2,00||"};
    // Zero total: no totals row; a line without a class code never listed.
    QTest::newRow("T unit 03, zero total") << "T" << "03" << QStringList{
        "1|01.10.2024|16|Temizlik Bezi||0||", "2|02.10.2024|17|Temizlik Bezi||||"};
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
    const ListeSonuc r = buildListe({hangi, QDate(2024, 1, 1), QDate(2024, 12, 31), unit});
    QVERIFY(r.ok);
    QCOMPARE(joined(r.rows), rows);
}

void DurablesTest::unitChoicesKeepCodes()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    DurablesFixture::unit("01", " A ");
    DurablesFixture::unit("02", "A");
    DurablesFixture::unit("03", "B");
    DurablesFixture::unit("04", "A");
    QStringList got;
    for (const Unit &u : unitChoices())
        got << u.kod + u':' + u.ad;
    QCOMPARE(got, QStringList({"01:A", "03:B", "04:A"}));
    QCOMPARE(units(" B").size(), 1);
    QCOMPARE(units("C").size(), 0);
}

void DurablesTest::oneUnitReport()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    DurablesFixture::build();
    const TekUniteSonuc r = buildTekUnite("01");
    QVERIFY(r.ok);
    QStringList got;
    for (const TekUniteSatir &s : r.rows)
        got << s.fisNo + u':' + QString::number(s.miktar);
    // Every date, the written-off line 6 included, no consumables.
    QCOMPARE(got, QStringList({"5:0", "6:0", "13:3", "13:0", "15:9"}));
    QCOMPARE(r.toplam, 12.0);
    QVERIFY(buildTekUnite("Text1").rows.isEmpty());
}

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
    ListeBaski in;
    in.uniteKod = "01";
    in.uniteAd = "Müdürlük";
    in.from = QDate(2024, 1, 1);
    in.to = QDate(2024, 12, 31);
    for (int i = 1; i <= rows; ++i)
        in.rows.append({QString::number(i), "01.02.2024", "7", "Masa", "Meşe", "1", "P-" + QString::number(i), "S"});
    PageLayer page(QPageLayout::Landscape);
    printListe(page, in);
    QCOMPARE(page.pageCount(), pages);
    // The last row is on the last page, under a repeated heading when it is not page 1.
    const QStringList last = page.textsOnPage(pages - 1);
    QVERIFY(last.contains("P-" + QString::number(rows)));
    if (pages > 1)
        QVERIFY(last.contains("Sicil No"));
    // Each printed row is numbered, the numbers running on across pages.
    QVERIFY(last.contains(QString::number(rows)));
}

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
    SayimBaski in;
    in.from = QDate(2024, 1, 1);
    in.to = QDate(2024, 12, 31);
    in.settings.SayimBaskan = "Başkan Adı";
    for (int i = 1; i <= rows; ++i)
        in.rows.append({"", "255 01 03 " + QString::number(i), "Masa", "ADET", "4", "4", "4", "4", "", "", "", ""});
    PageLayer page(QPageLayout::Landscape);
    printSayim(page, in);
    int lastRowPage = -1;
    for (const PageLayer::TextItem &t : page.texts())
        if (t.text == "255 01 03 " + QString::number(rows))
            lastRowPage = t.page;
    QCOMPARE(lastRowPage + 1, rowPages);
    QVERIFY(page.textsOnPage(page.pageCount() - 1).contains("TMY Örnek. 12"));
    QVERIFY(page.textsOnPage(page.pageCount() - 1).contains("Başkan Adı"));
}

// The banded report of one unit: 60 rows, page header "page N of M" on every
// page, the sum in the report footer on the last page.
void DurablesTest::bandedReport()
{
    TekUniteBaski in;
    in.uniteAd = "Müdürlük";
    in.today = QDate(2024, 12, 1);
    for (int i = 1; i <= 60; ++i)
        in.rows.append({"01.02.2024", QString::number(i), "Masa", "2", "S"});
    in.toplam = "120";
    PageLayer page;
    printTekUnite(page, in);
    QCOMPARE(page.pageCount(), 2);
    QVERIFY(page.textsOnPage(0).contains("1 / 2"));
    QVERIFY(page.textsOnPage(1).contains("2 / 2"));
    QVERIFY(page.textsOnPage(0).contains("Müdürlük"));
    QVERIFY(!page.textsOnPage(1).contains("Müdürlük"));
    QVERIFY(page.textsOnPage(1).contains("120"));
    QVERIFY(!page.textsOnPage(0).contains("120"));
    QVERIFY(page.textsOnPage(1).contains("60"));

    // The report footer comes on a page of its own when the rows fill the last page.
    BantliRapor r;
    int drawnRows = 0;
    r.setSayfaBasi(100, [](PageLayer &, double, int, int) {});
    r.setDetay(100, 10, [&drawnRows](PageLayer &, double, int) { ++drawnRows; });
    r.setSayfaSonu(10, [](PageLayer &, double) {});
    r.setRaporSonu(100, [](PageLayer &, double) {});
    QCOMPARE(r.sayfaSayisi(1210), 1);
    QCOMPARE(r.sayfaSayisi(1209), 2);
    PageLayer small;
    r.ciz(small);
    QCOMPARE(drawnRows, 10);
}

QTEST_MAIN(DurablesTest)
#include "tst_durables.moc"
