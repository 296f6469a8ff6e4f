#include "TestSupport.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "reports/warehouse/WarehouseReport.h"

#include <QtTest>

using namespace WarehouseReport;

namespace {

QSqlDatabase envarta() { return Database::connection(DbFile::Envarta); }

void line(const QString &ozellik, const QVariant &miktar, const QVariant &cikan, const QString &mark = QString(),
          const QString &date = "2026-03-01", const QString &code = "255 01 01 001", const QString &unit = "ADET")
{
    Sql::exec(envarta(),
              "INSERT INTO FIS (FisNo, FCins, Tarih, Satir, HesapKod, Ozellik, Birimi, Miktar, Cikan, FCinss) "
              "VALUES (1, 'G', ?, 1, ?, ?, ?, ?, ?, ?)",
              {date, code, ozellik.isNull() ? QVariant() : QVariant(ozellik), unit, miktar, cikan, mark});
}

Filter upTo(const QDate &to = QDate(2026, 12, 31))
{
    Filter f;
    f.to = to;
    return f;
}

QStringList texts(const QVector<QStringList> &rows, int col)
{
    QStringList out;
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
};

void WarehouseTest::aggregation()
{
    TestDataFolder folder;
    // Received 10 with a write-off of 2 on the same line, issued 5.
    line("MASA", 10, 2, "D");
    line("MASA", QVariant(), 5);
    const QVector<Group> groups = build(upTo(), false);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups[0].giren, 10.0);
    QCOMPARE(groups[0].cikan, 7.0);
    QCOMPARE(groups[0].kullanimda(), 8.0);
    QCOMPARE(groups[0].kalan(), 3.0);
    const QVector<QStringList> rows = stockRows(groups);
    QCOMPARE(rows[0], (QStringList{"", "255 01 01 001", "MASA", "10,00", "7,00", "8,00", "3,00"}));
}

void WarehouseTest::groupsAreExactAndBalancesClean()
{
    TestDataFolder folder;
    line("masa", 1, QVariant());
    line("MASA", 2, QVariant());
    line("MASA ", 3, QVariant());
    line(QString(), 9, QVariant());      // no description: no row, counted nowhere
    line("", 9, QVariant());
    // Sums that are 0 only as decimals: 0,1 + 0,2 in, 0,3 out.
    line("KALEM", 0.1, QVariant());
    line("KALEM", 0.2, QVariant());
    line("KALEM", QVariant(), 0.3);
    // More out than in.
    line("SİLGİ", 1, 3);
    // A half.
    line("TEBEŞİR", 0.5, QVariant());
    const QVector<Group> groups = build(upTo(), false);
    QStringList names;
    for (const Group &g : groups)
        names << g.ozellik;
    QCOMPARE(names, (QStringList{"MASA", "MASA ", "SİLGİ", "TEBEŞİR", "masa"}));
    QCOMPARE(groups[2].kalan(), -2.0);
    QCOMPARE(handoverRows(groups)[2].value(5), QStringLiteral("-2,00"));
    QCOMPARE(groups[3].kalan(), 0.5);
    // "Biteni Göster": the zero balance is listed with empty quantity cells, never "-0,00".
    const QVector<Group> all = build(upTo(), true);
    QCOMPARE(all.size(), 6);
    const QStringList kalem = WarehouseReport::handoverRows(all).at(0);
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
    QCOMPARE(build(upTo(), false).size(), 1);
    const QVector<QStringList> rows = handoverRows(build(upTo(), true));
    QCOMPARE(texts(rows, 3), (QStringList{"A", "B", "Z"}));
    QCOMPARE(texts(rows, 1), (QStringList{"1", "2", "3"}));
}

void WarehouseTest::filters()
{
    TestDataFolder folder;
    line("O'NEIL MASA", 4, 0, QString(), "2026-03-01", "255 01 01 001", "ADET");
    line("O'NEIL MASA", 1, 0, QString(), "2026-05-01", "255 01 01 001", "TAKIM");
    line("DOLAP", 2, 0, QString(), "2026-03-01", "253 01 01 001");
    line("KALEM", 3, 0, QString(), "2026-03-01", "150 01 01 001");
    // End date: the stock up to that day; the unit is that of the group's last line.
    Filter f = upTo(QDate(2026, 4, 1));
    QCOMPARE(build(f, false).size(), 3);
    QCOMPARE(build(upTo(), false)[2].birimi, QStringLiteral("TAKIM"));
    // A code range; an empty upper bound is open.
    f = upTo();
    f.kod = Kisit::aralik("HesapKod", "253", "254");
    QCOMPARE(texts(stockRows(build(f, false)), 2), QStringList{"DOLAP"});
    f.kod = Kisit::aralik("HesapKod", "", "200");
    QCOMPARE(texts(stockRows(build(f, false)), 2), QStringList{"KALEM"});
    // One description, an apostrophe taken literally.
    f = upTo();
    f.ozellik = Kisit::esit("Ozellik", "O'NEIL MASA");
    const QVector<Group> one = build(f, false);
    QCOMPARE(one.size(), 1);
    QCOMPARE(one[0].giren, 5.0);
    QVERIFY(!query(f).statement.contains("NEIL"));
}

void WarehouseTest::handoverRowText()
{
    Group g;
    g.ozellik = "MASA";
    g.hesapKod = "255 01 01 001";
    g.birimi = "ADET";
    g.giren = 1250;
    const QStringList row = WarehouseReport::handoverRows({g}).first();
    QCOMPARE(row, (QStringList{"", "1", "255 01 01 001", "MASA", "ADET", "1.250,00", "1.250,00", "", ""}));
}

namespace {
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
    for (bool landscape : {true, false}) {
        const char *o = landscape ? "landscape" : "portrait";
        QTest::addRow("49 %s", o) << 49 << landscape << QList<int>{49};
        QTest::addRow("50 %s", o) << 50 << landscape << QList<int>{50};
        QTest::addRow("51 %s", o) << 51 << landscape << QList<int>{50, 1};
        QTest::addRow("104 %s", o) << 104 << landscape << QList<int>{50, 53, 1};
    }
}

void WarehouseTest::stockPaging()
{
    QFETCH(int, rows);
    QFETCH(bool, landscape);
    QFETCH(QList<int>, pages);
    QVector<QStringList> stock;
    for (const QStringList &r : manyRows(rows))
        stock.append({"", r[2], r[3], "1,00", "", "1,00", "1,00"});
    PageLayer page(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printStock(page, "OKUL", stock, 8.5);
    QCOMPARE(rowsPerPage(page), pages);
    QVERIFY(page.textsOnPage(0).contains("   D E P O   T A K İ P   "));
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
    QTest::newRow("101 landscape") << 101 << true << QList<int>{49, 51, 1};
    QTest::newRow("67 portrait") << 67 << false << QList<int>{67};
    QTest::newRow("68 portrait") << 68 << false << QList<int>{67, 1};
    QTest::newRow("137 portrait") << 137 << false << QList<int>{67, 69, 1};
    QTest::newRow("empty") << 0 << true << QList<int>{0};
}

void WarehouseTest::handoverPaging()
{
    QFETCH(int, rows);
    QFETCH(bool, landscape);
    QFETCH(QList<int>, pages);
    PageLayer page(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printHandover(page, "OKUL", manyRows(rows), 8.5, landscape);
    QCOMPARE(rowsPerPage(page), pages);
    // Every page repeats both heading lines with its own number.
    for (int p = 0; p < page.pageCount(); ++p) {
        QVERIFY(page.textsOnPage(p).contains("Taşınır Kod"));
        QVERIFY(page.textsOnPage(p).contains(QStringLiteral("Miktar          %1").arg(p + 1)));
    }
    QVERIFY(page.textsOnPage(0).contains("OKUL"));
}

QTEST_MAIN(WarehouseTest)
#include "tst_warehouse.moc"
