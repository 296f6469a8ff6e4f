/*
 * Runs the SQL that WriteOffListQuery builds for two lists, the picker of lines to write off and
 * the list of stored reports, against a temporary data folder. Each test inserts known records,
 * fills a filter as the boxes of a window would, and compares the rows found, order included. One
 * test reads the query plan instead, to check that sorting comes from an index. The data folder
 * has to exist before records are added, and every data row creates its own, so no records carry
 * over.
 */
#include "TestSupport.h"
#include "WriteOffFixture.h"

#include "data/Sql.h"
#include "writeoff/WriteOffListQuery.h"
#include "writeoff/WriteOffStore.h"

#include <QSqlQuery>
#include <QtTest>

using namespace WriteOffFixture;
namespace P = WriteOffListQuery::Picker;
namespace R = WriteOffListQuery::Reports;

class WriteOffListsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void picker_data();
    void picker();
    void pickerCarriesKindAndRegistry();
    void pickerFirstScreenFromItsSortIndex_data();
    void pickerFirstScreenFromItsSortIndex();
    void reports_data();
    void reports();
};

namespace {

// Returns one result column as text, in the order the query gives, so a comparison with a list
// also checks the sorting. An empty result gives an empty list.
QStringList run(const ListSql::Query &q, int column)
{
    QStringList out;
    QSqlQuery r = Sql::exec(envarta(), q.statement, q.values);
    while (r.next())
        out << r.value(column).toString();
    return out;
}

// Lines named by their descriptions.
void pickerFixture()
{
    const struct {
        const char *ozellik, *code, *kime, *unite;
        int fisNo;
        QVariant mark;
        const char *tarih;
    } lines[] = {
        {"MASA", "255 01 02 003", "Ali", "12", 3, QString(""), "2025-02-10"},
        {"NULL İŞARETLİ", "253 02 01 001", "Berk", "15", 7, QVariant(), "2025-03-10"},
        {"DÜŞÜLMÜŞ", "255 01 02 003", "Can", "12", 9, QString("D"), "2025-04-10"},
        {"KAĞIT", "150 01 01 001", "Deniz", "12", 11, QString(""), "2025-05-10"},
        {"O'NUN DOLABI", "254 01 01 001", "Ece", "21", 12, QString(""), "2024-06-10"},
        {"%50 İNDİRİMLİ", "253 01 01 002", "Fatma", "30", 13, QString(""), "2025-07-10"},
        {"A_B RAFI", "253 01 01 002", "", "31", 14, QString(""), "2025-08-10"},
        {"AXB RAFI", "253 01 01 002", "Gül", "32", 15, QString(""), "2025-09-10"},
    };
    int satir = 0;
    for (const auto &l : lines) {
        Line x;
        x.ozellik = QString::fromUtf8(l.ozellik);
        x.code = l.code;
        x.fisNo = l.fisNo;
        // Numbers run from 1 to 8 and are unique in this fixture, which lets the UPDATE below pick
        // its line by Satir alone.
        x.satir = ++satir;
        x.fcinss = l.mark;
        x.unite = l.unite;
        x.tarih = l.tarih;
        addLine(x);
        // The person is set after the line is added. An empty name is stored as NULL, not as empty
        // text, so that A_B RAFI has no person at all.
        Sql::exec(envarta(), "UPDATE FIS SET KimeVerildigi = ? WHERE Satir = ?",
                  {l.kime[0] ? QVariant(QString::fromUtf8(l.kime)) : QVariant(), satir});
    }
}

} // namespace

void WriteOffListsTest::picker_data()
{
    QTest::addColumn<QStringList>("boxes");  // FisNo, KimeVerildigi, Ozellik, Unite, HesapKod
    QTest::addColumn<int>("sort");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("listed");
    const QDate end(2025, 12, 31);
    // Sorted by description. A_B comes before AXB although X precedes the underscore in byte
    // order, so the expected order is not a bytewise one.
    const QStringList all = {"%50 İNDİRİMLİ", "A_B RAFI", "AXB RAFI", "MASA", "NULL İŞARETLİ", "O'NUN DOLABI"};
    QTest::newRow("unmarked durables, '' or none") << QStringList(5) << int(P::Sort::Ozellik) << end << all;
    // The number is a lower bound, not an exact match: 13 lists the lines numbered 13, 14 and 15.
    QTest::newRow("number from") << QStringList{"13", "", "", "", ""} << int(P::Sort::FisNo) << end
                                 << QStringList{"%50 İNDİRİMLİ", "A_B RAFI", "AXB RAFI"};
    QTest::newRow("number that is no number") << QStringList{"x", "", "", "", ""} << int(P::Sort::Ozellik)
                                              << end << all;
    // MASA has number 3, below the 13 in the number box, and is still listed: a filled description
    // box switches the number off. The lower-case m also finds the capital M.
    QTest::newRow("description wins over number") << QStringList{"13", "", "m", "", ""}
                                                  << int(P::Sort::Ozellik) << end << QStringList{"MASA"};
    // MASA would match the description but has code 255, and the line listed does not begin with
    // m, so only the code box is in force.
    QTest::newRow("code wins over description") << QStringList{"", "", "m", "", "254"} << int(P::Sort::Ozellik)
                                                << end << QStringList{"O'NUN DOLABI"};
    QTest::newRow("apostrophe") << QStringList{"", "", "o'n", "", ""} << int(P::Sort::Ozellik) << end
                                << QStringList{"O'NUN DOLABI"};
    QTest::newRow("percent literal") << QStringList{"", "", "%5", "", ""} << int(P::Sort::Ozellik) << end
                                     << QStringList{"%50 İNDİRİMLİ"};
    // Taken as a LIKE wildcard, the underscore would match any character and list AXB RAFI too.
    QTest::newRow("underscore literal") << QStringList{"", "", "a_", "", ""} << int(P::Sort::Ozellik) << end
                                        << QStringList{"A_B RAFI"};
    // Names from E upwards are Ece, Fatma and Gül; Ali and Berk come before it. A_B RAFI has a
    // NULL person, which no comparison in SQL accepts.
    QTest::newRow("person at or after; none not listed") << QStringList{"", "E", "", "", ""}
                                                         << int(P::Sort::Ozellik) << end
                                                         << QStringList{"%50 İNDİRİMLİ", "AXB RAFI", "O'NUN DOLABI"};
    QTest::newRow("unit begins with") << QStringList{"", "", "", "3", ""} << int(P::Sort::Unite) << end
                                      << QStringList{"%50 İNDİRİMLİ", "A_B RAFI", "AXB RAFI"};
    // The end date is inclusive: NULL İŞARETLİ is dated exactly 2025-03-10. The order is by date,
    // beginning with the line from 2024.
    QTest::newRow("end date") << QStringList(5) << int(P::Sort::Tarih) << QDate(2025, 3, 10)
                              << QStringList{"O'NUN DOLABI", "MASA", "NULL İŞARETLİ"};
}

void WriteOffListsTest::picker()
{
    QFETCH(QStringList, boxes);
    QFETCH(int, sort);
    QFETCH(QDate, to);
    QFETCH(QStringList, listed);
    TestDataFolder folder;
    pickerFixture();
    P::Filter f;
    // The boxes are taken by position, in the order noted at the column. QStringList(5) in the
    // data stands for five empty boxes.
    f.fisNo = boxes[0];
    f.kimeVerildigi = boxes[1];
    f.ozellik = boxes[2];
    f.unite = boxes[3];
    f.hesapKod = boxes[4];
    // The start lies before every fixture date, so only the end date can leave lines out.
    f.from = QDate(1900, 1, 1);
    f.to = to;
    f.sort = P::Sort(sort);
    // P::Ozellik is the position of a result column, while P::Sort::Ozellik is a sort choice; they
    // are not interchangeable.
    QCOMPARE(run(P::build(f), P::Ozellik), listed);
}

// The empty number box ("from 0 up") holds nearly every line: on a large file
// the picker still reads its first screen from the index of its sort column
// instead of sorting every line found by number.
void WriteOffListsTest::pickerFirstScreenFromItsSortIndex_data()
{
    QTest::addColumn<int>("sort");
    QTest::addColumn<QString>("index");
    QTest::newRow("description") << int(P::Sort::Ozellik) << "FIS_Ozellik_Liste";
    QTest::newRow("number") << int(P::Sort::FisNo) << "FIS_Anahtar";
}

void WriteOffListsTest::pickerFirstScreenFromItsSortIndex()
{
    QFETCH(int, sort);
    QFETCH(QString, index);
    TestDataFolder folder;
    pickerFixture();
    // This must come before the plan is read, since SQLite chooses between indexes by the table
    // statistics it has, and the fixture itself holds only eight lines.
    useLargeFileStatistics();
    P::Filter f;
    f.from = QDate(1900, 1, 1);
    f.to = QDate(2025, 12, 31);
    f.sort = P::Sort(sort);
    const ListSql::Query q = P::build(f);
    const QString plan = queryPlan(DbFile::Envarta, q.statement, q.values);
    QVERIFY2(plan.contains(index), qPrintable(plan));
    // The index name alone is not enough, because an index can serve the filter while the rows are
    // still sorted afterwards. SQLite reports a full sort with these words; a sort of only the
    // later ORDER BY terms is worded differently and passes.
    QVERIFY2(!plan.contains("TEMP B-TREE FOR ORDER BY"), qPrintable(plan));
}

void WriteOffListsTest::pickerCarriesKindAndRegistry()
{
    TestDataFolder folder;
    Line issue;
    issue.kind = "C";
    addLine(issue);
    P::Filter f;
    f.from = QDate(1900, 1, 1);
    f.to = QDate(2030, 1, 1);
    QSqlQuery r = Sql::exec(envarta(), P::build(f).statement, P::build(f).values);
    QVERIFY(r.next());
    QCOMPARE(r.value(P::FCins).toString(), QString("C"));
    QCOMPARE(r.value(P::SicilNo).toString(), QString("S-C-1-1"));
    // Kind, registry number and line number are read from the picker's own result, without another
    // query for the line.
    QCOMPARE(r.value(P::Satir).toInt(), 1);
    // Once written off, the line is no longer offered.
    WriteOffHeader h;
    h.fisNo = 1;
    h.tarih = QDate(2025, 5, 1);
    // The same filter found the line before the save, so the empty list afterwards is due to the
    // save alone. Writing off a quantity of 1 is enough to take the line out.
    QVERIFY(WriteOffStore().save(h, {row(issue, "1")}, 2025).ok());
    QVERIFY(run(P::build(f), P::Ozellik).isEmpty());
}

void WriteOffListsTest::reports_data()
{
    QTest::addColumn<QStringList>("boxes");  // FisNo, KomisyonBaskaniAdi, MalzAdi, Ozellik, Unite
    QTest::addColumn<int>("sort");
    QTest::addColumn<QStringList>("listed");  // number/year
    // Number 1 exists in two years; sorted by number, the later report comes first. Sorted by
    // date, the order is plainly ascending, with 1/2024 at the top.
    QTest::newRow("all, by number") << QStringList(5) << int(R::Sort::FisNo)
                                    << QStringList{"1/2025", "1/2024", "2/2025", "5/2025"};
    QTest::newRow("by date") << QStringList(5) << int(R::Sort::Tarih)
                             << QStringList{"1/2024", "1/2025", "2/2025", "5/2025"};
    QTest::newRow("number from") << QStringList{"2", "", "", "", ""} << int(R::Sort::FisNo)
                                 << QStringList{"2/2025", "5/2025"};
    QTest::newRow("chair, apostrophe") << QStringList{"", "o'", "", "", ""} << int(R::Sort::FisNo)
                                       << QStringList{"1/2025"};
    // Report 5 has unit 40 and class name Masa, which does not contain the typed letters. Applying
    // both boxes together would list nothing.
    QTest::newRow("unit wins over class name") << QStringList{"", "", "sı", "", "4"} << int(R::Sort::FisNo)
                                               << QStringList{"5/2025"};
    QTest::newRow("class name, Turkish case") << QStringList{"", "", "sı", "", ""} << int(R::Sort::FisNo)
                                              << QStringList{"1/2024", "2/2025"};
}

void WriteOffListsTest::reports()
{
    QFETCH(QStringList, boxes);
    QFETCH(int, sort);
    QFETCH(QStringList, listed);
    TestDataFolder folder;
    // The reports are inserted in neither of the expected orders, so a query without its sorting
    // would fail.
    const struct {
        int no;
        const char *tarih, *baskan, *malz, *unite;
    } reports[] = {{5, "2025-03-01", "Ali", "Masa", "40"},
                   {1, "2025-02-01", "O'Brien", "Dolap", "12"},
                   {2, "2025-02-15", "Veli", "SIRA", "13"},
                   {1, "2024-12-30", "Veli", "sıra", "12"}};
    for (const auto &r : reports)
        Sql::exec(envarta(), "INSERT INTO DUSUM_B (FisNo, Tarih, KomisyonBaskaniAdi, MalzAdi, Unite, FCins)"
                             " VALUES (?,?,?,?,?, '')",
                  {r.no, r.tarih, QString::fromUtf8(r.baskan), QString::fromUtf8(r.malz), r.unite});
    R::Filter f;
    f.fisNo = boxes[0];
    f.komisyonBaskaniAdi = boxes[1];
    f.malzAdi = boxes[2];
    f.ozellik = boxes[3];
    f.unite = boxes[4];
    f.from = QDate(1900, 1, 1);
    f.to = QDate(2025, 12, 31);
    f.sort = R::Sort(sort);
    const R::Filter ff = f;
    QStringList got;
    QSqlQuery q = Sql::exec(envarta(), R::build(ff).statement, R::build(ff).values);
    // The year is added to the number because number 1 alone would not tell the two reports apart.
    // It is the first four characters of the stored date.
    while (q.next())
        got << q.value(R::FisNo).toString() + "/" + q.value(R::Tarih).toString().left(4);
    QCOMPARE(got, listed);
}

// These tests only query the database, so they run without a GUI application or a display.
QTEST_GUILESS_MAIN(WriteOffListsTest)
#include "tst_writeofflists.moc"
