/*
 * Builds voucher and movement list statements from filters, runs them against a small fixture
 * database and compares what comes back, reduced to short row keys, with the expected keys. The
 * data functions fill one filter and change it step by step, so a row can depend on boxes set for
 * the rows above it. Tests that read the database first create a TestDataFolder and then fill it
 * with ListFixture. The remaining tests look at the built statement or the describing text alone
 * and need no data.
 */
#include "ListFixture.h"
#include "TestSupport.h"

#include "voucherdocs/MovementListQuery.h"
#include "data/Schema.h"
#include "voucherdocs/VoucherListQuery.h"

#include <QSqlQuery>
#include <QtTest>
#include <functional>

namespace V = VoucherListQuery;
namespace M = MovementListQuery;

// QFETCH and addColumn carry the filters inside QVariant, which needs each type declared here, at
// global scope and ahead of its first use.
Q_DECLARE_METATYPE(V::Filter)
Q_DECLARE_METATYPE(M::Filter)

class ListQueriesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void voucherList_data();
    void voucherList();
    void voucherListSortsByChosenColumn_data();
    void voucherListSortsByChosenColumn();
    void movementList_data();
    void movementList();
    void movementListCodeOfManyLines();
    void movementTotals_data();
    void movementTotals();
    void valuesAreBoundNeverSpliced();
    void descriptionsOfEveryLine();
    void lineReadsOnUnreadableFile();
    void olderFileUpgraded();
    void movementFilterDescribed();
};

// "number/kind/year" of every listed voucher, in list order.
static QStringList run(const ListSql::Query &q, const std::function<QString(const QSqlQuery &)> &key)
{
    // The values travel beside the statement and are bound in order, so this also fails when a
    // builder's placeholders and values do not match.
    QSqlQuery query = Sql::exec(Database::connection(DbFile::Envarta), q.statement, q.values);
    QStringList out;
    while (query.next())
        out << key(query);
    return out;
}

static QString voucherKey(const QSqlQuery &q)
{
    // The year is the first four characters of the stored ISO date, so 2024-02-10 gives 2024.
    // Passing all three texts to one arg() call fills them in a single pass; a percent sign inside
    // a value is not taken for a placeholder.
    return QStringLiteral("%1/%2/%3")
        .arg(q.value(V::FisNo).toString(), q.value(V::Fcins).toString(),
             q.value(V::Tarih).toString().left(4));
}

static QString lineKey(const QSqlQuery &q)
{
    return QStringLiteral("%1/%2").arg(q.value(M::FisNo).toString(), q.value(M::Ozellik).toString());
}

// Baseline for the voucher tests: receipts of 2024. The range starting in 1900 would admit the
// 2023 voucher as well, so it is the year field that keeps it out.
static V::Filter voucherFilter()
{
    V::Filter f;
    f.kind = "G";
    f.from = QDate(1900, 1, 1);
    f.to = QDate(2024, 12, 31);
    f.year = 2024;
    return f;
}

void ListQueriesTest::voucherList_data()
{
    QTest::addColumn<V::Filter>("filter");
    QTest::addColumn<QStringList>("expected");

    // Streaming f into a row stores a copy, so later changes to f leave earlier rows alone. Where
    // f is not reset, the boxes set before stay filled on purpose.
    V::Filter f = voucherFilter();
    QTest::newRow("working year, receipts") << f << QStringList{"2/G/2024", "3/G/2024", "15/G/2024", "16/G/2024"};
    f.kind = "C";
    QTest::newRow("issues") << f << QStringList{"1/C/2024"};
    f.kind = "";
    QTest::newRow("empty kind lists only vouchers without one") << f << QStringList{};

    f = voucherFilter();
    // The blanks are trimmed, and the number is an inclusive lower limit: 15 itself is listed
    // along with 16.
    f.fisNo = " 15 ";
    QTest::newRow("number from 15 up") << f << QStringList{"15/G/2024", "16/G/2024"};
    f.fisNo = "abc";
    QTest::newRow("number not a number counts 0") << f << QStringList{"2/G/2024", "3/G/2024", "15/G/2024", "16/G/2024"};
    f.fisNo = "15";
    // The number box still holds 15 here. Voucher 2 coming back shows that a filled text box
    // replaces the number condition instead of adding to it.
    f.ozellik = "şe";
    QTest::newRow("text box drops the number, Turkish case") << f << QStringList{"2/G/2024", "16/G/2024"};
    // The description box still holds its text, which would give 2 and 16. Getting 15 shows that
    // just the later box counts.
    f.neredenGeldigi = "dep";
    QTest::newRow("last non-empty box wins") << f << QStringList{"15/G/2024"};
    f = voucherFilter();
    f.ozellik = "şe";
    // If blanks counted as text, this later box would win over the description and the result
    // would change.
    f.neredenGeldigi = "   ";
    QTest::newRow("a box of blanks counts empty") << f << QStringList{"2/G/2024", "16/G/2024"};

    f = voucherFilter();
    f.neredenGeldigi = "o'n";
    QTest::newRow("apostrophe") << f << QStringList{"2/G/2024"};
    f = voucherFilter();
    // As a wildcard this would match all four receipts. Voucher 3 has a percent sign inside its
    // description and is still not listed, because the text must stand at the start.
    f.ozellik = "%";
    QTest::newRow("percent matches itself") << f << QStringList{};
    f.ozellik = "çay 100%";
    QTest::newRow("percent inside the text") << f << QStringList{"3/G/2024"};
    f = voucherFilter();
    // In LIKE an underscore stands for any one character, so it has to be escaped to find just
    // document numbers that really begin with A_.
    f.belgeSayi = "A_";
    QTest::newRow("underscore matches itself") << f << QStringList{"3/G/2024"};
    f.belgeSayi = "b%";
    QTest::newRow("percent in document number") << f << QStringList{"2/G/2024"};
    f = voucherFilter();
    // Stored as "ali veli". Folding ASCII letters alone would not pair the dotted capital İ with
    // i, so the match depends on the Turkish case rules.
    f.teslimAlan = "ALİ";
    QTest::newRow("lower-case stored text found") << f << QStringList{"3/G/2024"};

    f = voucherFilter();
    f.from = QDate(2023, 1, 1);
    // Year 0 means no year restriction; the date range alone then decides, and voucher 1 of 2023
    // appears.
    f.year = 0;
    QTest::newRow("year restriction gone after a date change") << f << QStringList{"1/G/2023", "2/G/2024", "3/G/2024", "15/G/2024", "16/G/2024"};
    // Both years are mixed and the order is by number, not by date: 1 of 2024 stands before 2 of
    // 2023.
    f.kind = "C";
    QTest::newRow("issues of both years") << f << QStringList{"1/C/2024", "2/C/2023"};
    f = voucherFilter();
    // Voucher 2 is dated 10 February 2024, exactly the lower bound, and must stay. Voucher 16 lies
    // after the upper bound.
    f.from = QDate(2024, 2, 10);
    f.to = QDate(2024, 6, 1);
    QTest::newRow("date bounds inclusive") << f << QStringList{"2/G/2024", "3/G/2024", "15/G/2024"};
}

void ListQueriesTest::voucherList()
{
    TestDataFolder folder;
    ListFixture::fill();
    QFETCH(V::Filter, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(run(V::build(filter), voucherKey), expected);
}

void ListQueriesTest::voucherListSortsByChosenColumn_data()
{
    // The sort column travels as a plain int and is turned back into V::Sort in the test, which
    // spares a metatype declaration for the enum.
    QTest::addColumn<int>("sort");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("expected");
    // This order proves a numeric sort: compared as text, descending would give 3, 2, 16, 15.
    QTest::newRow("number descending") << int(V::Sort::FisNo) << false << QStringList{"16/G/2024", "15/G/2024", "3/G/2024", "2/G/2024"};
    QTest::newRow("date") << int(V::Sort::Tarih) << true << QStringList{"2/G/2024", "3/G/2024", "15/G/2024", "16/G/2024"};
    // Turkish order, case-blind: ali veli, Ayşe, ÇAĞLA, MEHMET
    QTest::newRow("person, Turkish order") << int(V::Sort::TeslimAlan) << true << QStringList{"3/G/2024", "2/G/2024", "16/G/2024", "15/G/2024"};
    QTest::newRow("source, descending") << int(V::Sort::NeredenGeldigi) << false << QStringList{"2/G/2024", "3/G/2024", "15/G/2024", "16/G/2024"};
    QTest::newRow("description") << int(V::Sort::Ozellik) << true << QStringList{"3/G/2024", "15/G/2024", "2/G/2024", "16/G/2024"};
}

void ListQueriesTest::voucherListSortsByChosenColumn()
{
    TestDataFolder folder;
    ListFixture::fill();
    QFETCH(int, sort);
    QFETCH(bool, ascending);
    QFETCH(QStringList, expected);
    V::Filter f = voucherFilter();
    f.sort = V::Sort(sort);
    f.ascending = ascending;
    QCOMPARE(run(V::build(f), voucherKey), expected);
}

// Baseline for the movement tests. The write-off and movement choices keep their defaults, and the
// sort is by number because movementList() checks that the numbers never fall.
static M::Filter movementFilter()
{
    M::Filter f;
    f.from = QDate(1900, 1, 1);
    f.to = QDate(2024, 12, 31);
    f.sort = M::Sort::FisNo;
    return f;
}

void ListQueriesTest::movementList_data()
{
    QTest::addColumn<M::Filter>("filter");
    QTest::addColumn<QStringList>("expected");

    // Number and description together name a fixture line. The number alone would not do, since
    // KALEM and one ŞEKER line both carry 1.
    const QString kalem = "1/KALEM", seker2 = "2/ŞEKER", seker1 = "1/ŞEKER",
                  kahve = "3/O'NEIL KAHVE", dolap = "15/DOLAP", cay = "20/ÇAY 100%";
    M::Filter f = movementFilter();
    QTest::newRow("default: no mark or empty mark") << f << QStringList{kalem, seker1, seker2, kahve, cay};
    f.writeOff = M::WriteOff::Dusulen;
    QTest::newRow("written off") << f << QStringList{dolap};
    // ŞEKER of number 2 and ÇAY appear in the default list but not here, so their mark is NULL
    // rather than empty.
    f.writeOff = M::WriteOff::Hasarsiz;
    QTest::newRow("Hasarsız: empty mark only") << f << QStringList{kalem, seker1, kahve};
    // The same three lines as for the empty mark: in SQL, NULL compared with 'D' is not true, so
    // lines with a NULL mark drop out.
    f.writeOff = M::WriteOff::HasarKayitYok;
    QTest::newRow("HasarKayıtYok: mark other than D") << f << QStringList{kalem, seker1, kahve};
    // KALEM has more in than out and would vanish if Çıkan were applied. It stays, so this
    // write-off choice overrides the movement.
    f.movement = M::Movement::Cikan;
    QTest::newRow("movement left out under HasarKayıtYok") << f << QStringList{kalem, seker1, kahve};

    f = movementFilter();
    // Here the number is an exclusive limit, unlike in the voucher list: 2 leaves out number 2 and
    // starts at 3.
    f.fisNo = "2";
    QTest::newRow("number strictly above") << f << QStringList{kahve, cay};
    f.fisNo = "x";
    QTest::newRow("number not a number counts 0") << f << QStringList{kalem, seker1, seker2, kahve, cay};
    f = movementFilter();
    f.movement = M::Movement::Gelen;
    QTest::newRow("Gelen: more in than out, comma quantity") << f << QStringList{kalem, seker2, cay};
    // KAHVE has 5 in and 5 out, so a line with equal quantities falls under Çıkan, not Gelen.
    f.movement = M::Movement::Cikan;
    QTest::newRow("Çıkan") << f << QStringList{seker1, kahve};
    f.movement = M::Movement::Tumu;
    QTest::newRow("Tümü") << f << QStringList{kalem, seker1, seker2, kahve, cay};
    // The movement does apply to written-off lines. DOLAP has 1 in and 1 out, which is not more in
    // than out, so nothing is left.
    f.writeOff = M::WriteOff::Dusulen;
    f.movement = M::Movement::Gelen;
    QTest::newRow("written off and Gelen") << f << QStringList{};

    f = movementFilter();
    f.ozellik = "şe";
    QTest::newRow("description, Turkish case") << f << QStringList{seker1, seker2};
    f.ozellik = "o'n";
    QTest::newRow("apostrophe") << f << QStringList{kahve};
    f.ozellik = "%";
    QTest::newRow("percent matches itself") << f << QStringList{};
    f.ozellik = "ÇAY 100%";
    QTest::newRow("percent inside") << f << QStringList{cay};
    f = movementFilter();
    f.hesapKod = "150 01 02";
    QTest::newRow("class code") << f << QStringList{seker1, seker2, kahve};
    f.hesapKod = "150 01 02 001";
    QTest::newRow("one whole class code") << f << QStringList{seker1, seker2};
    f.movement = M::Movement::Gelen;
    QTest::newRow("one whole class code, Gelen") << f << QStringList{seker2};
    f.movement = M::Movement::None;
    f.hesapKod = "150 01 02 0010";
    QTest::newRow("longer than any code") << f << QStringList{};
    // Movement boxes are combined, unlike the voucher list's. The code leaves both ŞEKER lines and
    // KAHVE, the letter drops KAHVE, and a number above 1 drops the first ŞEKER.
    f.hesapKod = "150 01 02";
    f.ozellik = "ş";
    f.fisNo = "1";
    QTest::newRow("boxes all apply") << f << QStringList{seker2};
    f = movementFilter();
    f.kimeVerildigi = "ay";
    QTest::newRow("person given to") << f << QStringList{seker1};
    f = movementFilter();
    f.unite = "1";
    QTest::newRow("unit") << f << QStringList{seker1};
    f = movementFilter();
    // The typed price is read with a decimal comma, and lines must lie above it. ÇAY is the one
    // line of the default list that drops out.
    f.birimFiyat = "2,4";
    QTest::newRow("price above, comma decimal") << f << QStringList{kalem, seker1, seker2, kahve};
    f = movementFilter();
    f.tekMalzeme = "şeker";
    QTest::newRow("one description") << f << QStringList{seker1, seker2};
    f = movementFilter();
    // KALEM falls out while the other line numbered 1 stays: voucher numbers repeat from year to
    // year, and KALEM belongs to the earlier one.
    f.from = QDate(2024, 1, 1);
    QTest::newRow("date range") << f << QStringList{seker1, seker2, kahve, cay};
}

void ListQueriesTest::movementList()
{
    TestDataFolder folder;
    ListFixture::fill();
    QFETCH(M::Filter, filter);
    QFETCH(QStringList, expected);
    QStringList got = run(M::build(filter), lineKey);
    // Lines of one voucher number come in no particular order.
    QStringList sortedGot = got, sortedExpected = expected;
    sortedGot.sort();
    sortedExpected.sort();
    QCOMPARE(sortedGot, sortedExpected);
    // The comparison above ignores order, so the number order is checked here on the unsorted
    // result. The numbers are compared as integers because as text 15 would come before 2.
    for (int i = 1; i < got.size(); ++i)
        QVERIFY(got[i - 1].section('/', 0, 0).toInt() <= got[i].section('/', 0, 0).toInt());
}

// A typed code start that many lines carry is checked on each line while the
// list walks its sort order; sorted by code, the code's index finds the same
// lines. Both ways give the same lines, under each movement and date range.
void ListQueriesTest::movementListCodeOfManyLines()
{
    TestDataFolder folder;
    ListFixture::fill();
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    // One transaction for all 2100 inserts; committing each row separately would make the test
    // much slower.
    Sql::transaction(db, [&] {
        // The lines mix the cases the filters tell apart: every seventh is marked D, every third
        // has the second code, every fifth holds its quantity as text with a comma, and every odd
        // one has a NULL issued quantity. Months run from 01 to 12, so the later start date cuts
        // off January to May.
        for (int i = 0; i < 2100; ++i)
            Sql::exec(db, "INSERT INTO FIS (FCinss, HesapKod, Ozellik, Tarih, FisNo, FCins, Miktar, Cikan)"
                          " VALUES (?, ?, ?, ?, ?, 'G', ?, ?)",
                      {i % 7 == 0 ? QVariant("D") : QVariant(""), i % 3 ? "150 01 03 001" : "150 01 04 002",
                       QStringLiteral("KAĞIT %1").arg(i % 50), QStringLiteral("2023-%1-01").arg(1 + i % 12, 2, 10, QChar('0')),
                       100 + i, i % 5 == 0 ? QVariant("2,5") : QVariant(i % 4), i % 2 ? QVariant() : QVariant(1.5)});
    });
    for (const M::Movement movement : {M::Movement::None, M::Movement::Gelen, M::Movement::Cikan}) {
        for (const QDate &from : {QDate(1900, 1, 1), QDate(2023, 6, 1)}) {
            M::Filter f = movementFilter();
            f.hesapKod = "150 01 0";
            f.movement = movement;
            f.from = from;
            f.sort = M::Sort::Ozellik;
            QStringList walked = run(M::build(f), lineKey);
            f.sort = M::Sort::HesapKod;
            QStringList byCode = run(M::build(f), lineKey);
            // Two empty lists would compare equal, so a minimum size makes sure the comparison
            // below means something.
            QVERIFY(walked.size() > 100);
            // The two sort orders arrange the lines differently, so both results are put into one
            // order before they are compared.
            walked.sort();
            byCode.sort();
            QCOMPARE(walked, byCode);
        }
    }
}

void ListQueriesTest::movementTotals_data()
{
    QTest::addColumn<QString>("ozellik");
    QTest::addColumn<double>("gelen");
    QTest::addColumn<double>("cikan");
    QTest::newRow("two years, both kinds, comma quantity") << "ŞEKER" << 2.5 << 1.0;
    QTest::newRow("case-blind") << "şeker" << 2.5 << 1.0;
    QTest::newRow("written-off lines count") << "DOLAP" << 1.0 << 1.0;
    QTest::newRow("apostrophe") << "O'NEIL KAHVE" << 5.0 << 5.0;
    QTest::newRow("no such line") << "YOK" << 0.0 << 0.0;
}

void ListQueriesTest::movementTotals()
{
    TestDataFolder folder;
    ListFixture::fill();
    QFETCH(QString, ozellik);
    QFETCH(double, gelen);
    QFETCH(double, cikan);
    const ListSql::Query q = M::totals(ozellik);
    QSqlQuery query = Sql::exec(Database::connection(DbFile::Envarta), q.statement, q.values);
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toDouble(), gelen);
    QCOMPARE(query.value(1).toDouble(), cikan);
}

void ListQueriesTest::valuesAreBoundNeverSpliced()
{
    V::Filter v = voucherFilter();
    // The quote would end a SQL text literal if this value were pasted into the statement. Finding
    // x' or G' there would show that it was.
    v.ozellik = "x' OR '1'='1";
    v.kind = "G' --";
    const ListSql::Query vq = V::build(v);
    QVERIFY(!vq.statement.contains("x'"));
    QVERIFY(!vq.statement.contains("G'"));
    // Each placeholder needs exactly one value, in the same order; a condition added with one but
    // not the other breaks this count.
    QCOMPARE(vq.statement.count('?'), vq.values.size());

    M::Filter m = movementFilter();
    // All seven boxes are filled at once so that their conditions meet in one statement and the
    // count covers them together.
    m.ozellik = "a'b";
    m.hesapKod = "1";
    m.unite = "2";
    m.kimeVerildigi = "3";
    m.fisNo = "4";
    m.birimFiyat = "5";
    m.tekMalzeme = "c'd";
    const ListSql::Query mq = M::build(m);
    QVERIFY(!mq.statement.contains("a'b"));
    QVERIFY(!mq.statement.contains("c'd"));
    QCOMPARE(mq.statement.count('?'), mq.values.size());
}

void ListQueriesTest::descriptionsOfEveryLine()
{
    TestDataFolder folder;
    ListFixture::fill();
    // ŞEKER is on two lines but listed once, and the written-off DOLAP is included. The order is
    // Turkish: Ç before D, Ş at the end.
    QCOMPARE(run(M::descriptions(), [](const QSqlQuery &q) { return q.value(0).toString(); }),
             (QStringList{"ÇAY 100%", "DOLAP", "KALEM", "O'NEIL KAHVE", "ŞEKER"}));
}

// The list window reads these while the officer moves about: a file that
// refuses them gives empty answers or the reason, never an exception.
void ListQueriesTest::lineReadsOnUnreadableFile()
{
    TestDataFolder folder;
    ListFixture::fill();
    const auto read = M::readDescriptions();
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(*read, (QStringList{"ÇAY 100%", "DOLAP", "KALEM", "O'NEIL KAHVE", "ŞEKER"}));
    QVERIFY(M::hareketToplam("ŞEKER").found);

    // Dropping the tables makes the reads fail while the connections stay open. The successful
    // reads above show that the later empty answers come from this.
    Sql::exec(Database::connection(DbFile::Envarta), "DROP TABLE FIS");
    Sql::exec(Database::connection(DbFile::Genel), "DROP TABLE URUN_K");
    const auto failed = M::readDescriptions();
    QVERIFY(!failed.ok);
    // The value can be read even after a failure and is then an empty list, so a caller may show
    // it without checking ok first.
    QVERIFY(failed->isEmpty());
    QVERIFY(!M::hareketToplam("ŞEKER").found);
    QCOMPARE(M::sinifAdi("150 01 02 001"), QString());
    QVERIFY(M::sinifAdlari().isEmpty());
}

// A file written before the class-code list index gets it when the program
// opens it, and the descriptions an earlier version kept apart by triggers
// are gone: the lists read the lines' indexes.
void ListQueriesTest::olderFileUpgraded()
{
    TestDataFolder folder;
    ListFixture::fill();
    // sqlite_master holds tables, indexes and triggers alike, so one lookup serves all three. The
    // connection is fetched on each call because it is closed and reopened halfway through the
    // test.
    auto count = [](const char *name) {
        return Sql::scalar(Database::connection(DbFile::Envarta), "SELECT count(*) FROM sqlite_master WHERE name = ?",
                           {QString(name)})
            .toInt();
    };
    QCOMPARE(count("FIS_HesapKod_Liste"), 1);
    // Turns the fresh file back into one of schema version 3: without the index, with the separate
    // description table and a trigger that feeds it.
    for (const char *statement :
         {"DROP INDEX FIS_HesapKod_Liste",
          "CREATE TABLE FIS_Ozellikler (Ozellik TEXT NOT NULL PRIMARY KEY, Satirlar INTEGER NOT NULL) WITHOUT ROWID",
          "CREATE TRIGGER FIS_Ozellikler_Ekle AFTER INSERT ON FIS BEGIN"
          " INSERT OR IGNORE INTO FIS_Ozellikler VALUES (NEW.Ozellik, 1); END",
          "PRAGMA user_version = 3"})
        Sql::exec(Database::connection(DbFile::Envarta), statement);
    // The open connections have to go first, so that initialize() opens the file anew and meets
    // the old version number.
    Database::closeAll();

    const Sql::Result opened = Database::initialize();
    QVERIFY2(opened.ok, qPrintable(opened.error));
    QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta), "PRAGMA user_version").toInt(),
             Schema::currentVersion());
    QCOMPARE(count("FIS_HesapKod_Liste"), 1);
    QCOMPARE(count("FIS_Ozellikler"), 0);
    // The trigger belongs to FIS, so dropping the description table does not remove it. Left
    // behind, it would make each insert into FIS fail for want of its target table.
    QCOMPARE(count("FIS_Ozellikler_Ekle"), 0);
    QCOMPARE(run(M::descriptions(), [](const QSqlQuery &q) { return q.value(0).toString(); }),
             (QStringList{"ÇAY 100%", "DOLAP", "KALEM", "O'NEIL KAHVE", "ŞEKER"}));
    M::Filter m = movementFilter();
    m.sort = M::Sort::Ozellik;
    m.hesapKod = "150 01 02 001";
    const ListSql::Query q = M::build(m);
    QCOMPARE(run(q, lineKey), (QStringList{"2/ŞEKER", "1/ŞEKER"}));
    // The right lines could also come from a full scan, so the plan itself must show an equality
    // lookup on the new index.
    const QString plan = queryPlan(DbFile::Envarta, q.statement, q.values);
    QVERIFY2(plan.contains("FIS_HesapKod_Liste (HesapKod=?)"), qPrintable(plan));
}

void ListQueriesTest::movementFilterDescribed()
{
    M::Filter f = movementFilter();
    f.hesapKod = " 150 ";
    f.ozellik = "şek";
    f.kimeVerildigi = "Ali";
    f.unite = "Depo";
    const QString d = M::describe(f);
    // Values are trimmed and the parts come in a fixed order, whatever order the fields were set
    // in. Just the start is compared, so text may follow.
    QVERIFY2(d.startsWith("Tarih 01.01.1900 - 31.12.2024  Unite Depo...  KimeVerildigi Ali...  "
                          "Ozellik şek...  HesapKod 150...  "),
             qPrintable(d));
    // A cleared box and a box of blanks are both left out entirely, label included.
    f.unite.clear();
    f.ozellik = "  ";
    QVERIFY2(M::describe(f).startsWith("Tarih 01.01.1900 - 31.12.2024  KimeVerildigi Ali...  HesapKod 150...  "),
             qPrintable(M::describe(f)));
}

// Nothing here needs widgets, so the tests run on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(ListQueriesTest)
#include "tst_listqueries.moc"
