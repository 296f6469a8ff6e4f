/*
 * Checks the schedule engine without any window: a test writes accounts and voucher lines into its
 * own TestDataFolder, passes a Request to build() and compares the Result. The folder must be
 * created before the first fixture call, because the fixtures write through the database
 * connections. The helpers turn rows and totals into short strings, so that a whole schedule is
 * compared at once and a failure shows all its figures. Values are held in kuruş and divided by
 * 100 only for these strings; tests that read a value directly expect kuruş. Together the tests
 * cover how lines are divided over years, grouped, filtered, rounded and reported as missing or
 * unreadable.
 */
#include "ScheduleFixture.h"
#include "TestSupport.h"

#include "common/Amounts.h"
#include "reports/schedules/ScheduleEngine.h"

#include <QtTest>

using namespace Schedule;

// Needed for the Kind columns and for fetching them. The macro must stand at global scope, hence
// the full name despite the using directive.
Q_DECLARE_METATYPE(Schedule::Kind)

class ScheduleEngineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workedExample_data();
    void workedExample();
    void lineClassification_data();
    void lineClassification();
    void emptyResults_data();
    void emptyResults();
    void cellsAreTheListRows();
    void accountStoredTwiceIsListedOnce();
    void unitFilterUsesTheUnitCode();
    void firstLevelFilter_data();
    void firstLevelFilter();
    void mainAccountFilter();
    void unitOfTheLastLineInVoucherOrder();
    void readFailureIsNoEmptyList();
    void valuesAgreeToTheKurus();
};

namespace {

// Fifteen significant digits hide the binary remainder of sums: 0.1 + 0.2 is written as 0.3 and
// not as 0.30000000000000004. Trailing zeros are dropped too, so 60.0 becomes "60".
QString n(double v)
{
    return QString::number(v, 'g', 15);
}

// "code|unit|ten figures" of a row; values in lira.
QString describe(const QString &code, const QString &unit, const Figures &f)
{
    // Quantity and value alternate through five pairs: carried in, received, total, issued,
    // carried on. In the 2024 totals 63 + 22 = 85 and 85 - 6 = 79, and the values go the same way:
    // 4650 + 3855 = 8505, less 1863.75 is 6641.25.
    const QStringList figures{n(f.carriedQuantity), n(f.carriedValue / 100.0),
                              n(f.receivedQuantity),    n(f.receivedValue / 100.0),
                              n(f.totalQuantity()), n(f.totalValue() / 100.0),
                              n(f.issuedQuantity),    n(f.issuedValue / 100.0),
                              n(f.nextYearQuantity()), n(f.nextYearValue() / 100.0)};
    return code + u'|' + unit + u'|' + figures.join(u' ');
}

// The totals line is added even when there are no rows, so an expected list always ends with a
// TOPLAM line, whose unit is empty.
QStringList describe(const Result &r)
{
    QStringList out;
    for (const Row &row : r.rows)
        out << describe(row.code, row.unit, row.figures);
    out << describe(QStringLiteral("TOPLAM"), QString(), r.totals);
    return out;
}

// Starting in 1900 brings in every earlier line, which the engine needs for the carried-forward
// columns. A working year of 0 means the year of the end date; a caller passes another year when
// lines after the working year should be read too.
Request request(Kind kind, const QDate &to, int workingYear = 0)
{
    Request r;
    r.kind = kind;
    r.from = QDate(1900, 1, 1);
    r.to = to;
    r.workingYear = workingYear ? workingYear : to.year();
    return r;
}

} // namespace

// The six lines of the fixture, as all three schedules show them. Each year's
// carried-to-next-year column is the next year's carried-forward column, and
// the three schedules have the same totals.
void ScheduleEngineTest::workedExample_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("workingYear");
    QTest::addColumn<bool>("laterWriteOff");
    QTest::addColumn<QStringList>("rows");

    // The sums of the rows, whatever their units: 60 + 3 carried, 20 + 2 received, 5 + 1 issued.
    // In lira the issues are 5 x 12.75 + 1800 = 1863.75.
    const QString total2024 = "TOPLAM||63 4650 22 3855 85 8505 6 1863.75 79 6641.25";
    // Ends with 63 and 4650, the very figures total2024 begins with.
    const QString total2023 = "TOPLAM||100 250 3 4500 103 4750 40 100 63 4650";
    const QDate end2024(2024, 12, 31), end2023(2023, 12, 31);

    // One row per account. The 100 pencils less the 40 issued in 2023 come in as 60, worth 150. In
    // 255 01 03 the 3 ADET of 2023 and the 2 TAKIM of 2024 share a row, which shows the unit of
    // the higher voucher number, TAKIM.
    QTest::newRow("TMY-13 2024") << Kind::Sayim << end2024 << 0 << false << QStringList{
        "150 01 01|ADET|60 150 0 0 60 150 0 0 60 150",
        "150 01 02|KUTU|0 0 20 255 20 255 5 63.75 15 191.25",
        "255 01 03|TAKIM|3 4500 2 3600 5 8100 1 1800 4 6300", total2024};
    // This schedule keeps units apart: 255 01 03 has a row for ADET with 3 carried in and one for
    // TAKIM with 2 received and 1 issued. Added up, they give the single TMY-13 row.
    QTest::newRow("TM-15 2024") << Kind::Hesap << end2024 << 0 << false << QStringList{
        "150 01 01|ADET|60 150 0 0 60 150 0 0 60 150",
        "150 01 02|KUTU|0 0 20 255 20 255 5 63.75 15 191.25",
        "255 01 03|ADET|3 4500 0 0 3 4500 0 0 3 4500",
        "255 01 03|TAKIM|0 0 2 3600 2 3600 1 1800 1 1800", total2024};
    // Grouped one level higher: 150 01 joins the 60 pencils with the 20 boxes to 80, worth 150 +
    // 255 = 405, and takes its unit from voucher 4, the last one under it.
    QTest::newRow("TMY-17 2024") << Kind::KesinHesap << end2024 << 2024 << false << QStringList{
        "150 01|KUTU|60 150 20 255 80 405 5 63.75 75 341.25",
        "255 01|TAKIM|3 4500 2 3600 5 8100 1 1800 4 6300", total2024};

    // The end date in the previous year: that year is the schedule year.
    QTest::newRow("TMY-13 2023") << Kind::Sayim << end2023 << 0 << false << QStringList{
        "150 01 01|ADET|100 250 0 0 100 250 40 100 60 150",
        "255 01 03|ADET|0 0 3 4500 3 4500 0 0 3 4500", total2023};
    // Before 2024 no account has lines in two units, so splitting by unit gives the same rows as
    // TMY-13.
    QTest::newRow("TM-15 2023") << Kind::Hesap << end2023 << 0 << false << QStringList{
        "150 01 01|ADET|100 250 0 0 100 250 40 100 60 150",
        "255 01 03|ADET|0 0 3 4500 3 4500 0 0 3 4500", total2023};
    QTest::newRow("TMY-17 2023") << Kind::KesinHesap << end2023 << 2023 << false << QStringList{
        "150 01|ADET|100 250 0 0 100 250 40 100 60 150",
        "255 01|ADET|0 0 3 4500 3 4500 0 0 3 4500", total2023};

    // One of the 2023 desks written off in 2025: the closed years stay as they
    // were, and 2025 carries 2024's stock forward and issues the desk.
    QTest::newRow("TMY-13 2024, written off 2025") << Kind::Sayim << end2024 << 0 << true << QStringList{
        "150 01 01|ADET|60 150 0 0 60 150 0 0 60 150",
        "150 01 02|KUTU|0 0 20 255 20 255 5 63.75 15 191.25",
        "255 01 03|TAKIM|3 4500 2 3600 5 8100 1 1800 4 6300", total2024};
    // The line now carries the mark and a quantity out, but its report is dated after the end of
    // 2023, so nothing is issued and the totals equal those without the write-off.
    QTest::newRow("TMY-17 2023, written off 2025") << Kind::KesinHesap << end2023 << 2023 << true
        << QStringList{"150 01|ADET|100 250 0 0 100 250 40 100 60 150",
                       "255 01|ADET|0 0 3 4500 3 4500 0 0 3 4500", total2023};
    // Nothing was received in 2025. Of the 3 desks carried in at 1500 each one is issued, leaving
    // 2 worth 3000, and the total goes from 79 to 78 and from 6641.25 to 5141.25.
    QTest::newRow("TM-15 2025, written off 2025") << Kind::Hesap << QDate(2025, 12, 31) << 0 << true
        << QStringList{"150 01 01|ADET|60 150 0 0 60 150 0 0 60 150",
                       "150 01 02|KUTU|15 191.25 0 0 15 191.25 0 0 15 191.25",
                       "255 01 03|ADET|3 4500 0 0 3 4500 1 1500 2 3000",
                       "255 01 03|TAKIM|1 1800 0 0 1 1800 0 0 1 1800",
                       "TOPLAM||79 6641.25 0 0 79 6641.25 1 1500 78 5141.25"};
}

void ScheduleEngineTest::workedExample()
{
    QFETCH(Kind, kind);
    QFETCH(QDate, to);
    QFETCH(int, workingYear);
    QFETCH(bool, laterWriteOff);
    QFETCH(QStringList, rows);
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    ScheduleFixture::workedExample();
    // Voucher 5 keeps its date in 2023 and its quantity of 3; just the write-off data are added.
    // This has to happen before build(), which reads the tables.
    if (laterWriteOff)
        Sql::exec(Database::connection(DbFile::Envarta),
                  "UPDATE FIS SET FCinss = 'D', Cikan = 1, KabulSayi = '1', KabulTarih = '2025-02-01'"
                  " WHERE FisNo = 5");

    const Result r = build(request(kind, to, workingYear));
    // Checked before the rows, so that a failed read is reported with its own text and not as a
    // list that differs.
    QVERIFY2(r.status == Result::Status::Ok, qPrintable(r.error));
    QCOMPARE(describe(r), rows);
}

// One line (10 in, 4 out, at 2,50) of each kind, seen from 2024 in the
// final-account summary, whose end date (2025) lets a later line be read.
void ScheduleEngineTest::lineClassification_data()
{
    QTest::addColumn<QString>("tarih");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("kabulTarih");
    QTest::addColumn<QString>("row");  // "" for no row

    struct Case { const char *name, *tarih, *code, *mark, *kabul, *row; };
    // The figures are carried, received and issued, as quantity and value. 10 in is 25 lira, 4 out
    // is 10, and what remains is 6 worth 15. An issue on a 150 line counts without a mark; on a
    // 255 line it counts only with one, so an unmarked earlier 255 line still carries 10. A report
    // date puts the issue in its own year: for a 2023 line reported in 2024, 10 are carried in and
    // 4 issued. Without that date the line's own year counts. Later lines give a row of zeros,
    // undated ones no row.
    const Case cases[] = {
        {"earlier 150",          "2023-05-01", "150", "",  "",           "6 15 0 0 0 0"},
        {"earlier 150 marked",   "2023-05-01", "150", "D", "2023-08-01", "6 15 0 0 0 0"},
        {"earlier 255",          "2023-05-01", "255", "",  "",           "10 25 0 0 0 0"},
        {"earlier 255 marked",   "2023-05-01", "255", "D", "2023-08-01", "6 15 0 0 0 0"},
        {"same 150",             "2024-05-01", "150", "",  "",           "0 0 10 25 4 10"},
        {"same 150 marked",      "2024-05-01", "150", "D", "2024-08-01", "0 0 10 25 4 10"},
        {"same 255",             "2024-05-01", "255", "",  "",           "0 0 10 25 0 0"},
        {"same 255 marked",      "2024-05-01", "255", "D", "2024-08-01", "0 0 10 25 4 10"},
        {"later 150",            "2025-05-01", "150", "",  "",           "0 0 0 0 0 0"},
        {"later 150 marked",     "2025-05-01", "150", "D", "2025-08-01", "0 0 0 0 0 0"},
        {"later 255",            "2025-05-01", "255", "",  "",           "0 0 0 0 0 0"},
        {"later 255 marked",     "2025-05-01", "255", "D", "2025-08-01", "0 0 0 0 0 0"},
        {"no date 150",          "",           "150", "",  "",           ""},
        {"no date 255 marked",   "",           "255", "D", "2024-08-01", ""},
        // A write-off leaves the stock in the year of its report.
        {"earlier 255 written off this year", "2023-05-01", "255", "D", "2024-03-01", "10 25 0 0 4 10"},
        {"this year's 255 written off later", "2024-05-01", "255", "D", "2025-03-01", "0 0 10 25 0 0"},
        {"earlier 150 written off this year", "2023-05-01", "150", "D", "2024-03-01", "10 25 0 0 4 10"},
        {"marked without a report date",      "2023-05-01", "255", "D", "",           "6 15 0 0 0 0"},
    };
    for (const Case &c : cases)
        QTest::newRow(c.name) << c.tarih << c.code << c.mark << c.kabul << c.row;
}

void ScheduleEngineTest::lineClassification()
{
    QFETCH(QString, tarih);
    QFETCH(QString, code);
    QFETCH(QString, mark);
    QFETCH(QString, kabulTarih);
    QFETCH(QString, row);
    TestDataFolder folder;
    QVERIFY(folder.ok());
    // The account sits at the first level, where this schedule takes its rows from, while the line
    // is booked two levels below it.
    ScheduleFixture::account(code + " 01", "Hesap");
    ScheduleFixture::line(1, tarih, code + " 01 01 001", "ADET", 10, 4, 2.5, mark, kabulTarih);

    // The end date lies one year after the working year; with both in 2024, the later lines would
    // not be read and could not be told from lines that are not there.
    Request req = request(Kind::KesinHesap, QDate(2025, 12, 31), 2024);
    const Result r = build(req);
    QCOMPARE(int(r.status), int(Result::Status::Ok));
    // Returns early because there is no first row to look at. A line that is read but counts for
    // nothing is a different case and expects zeros.
    if (row.isEmpty()) {
        QVERIFY(r.rows.isEmpty());
        return;
    }
    QCOMPARE(r.rows.size(), 1);
    const Figures &f = r.rows.first().figures;
    // Leaves out the total and next-year pairs, which follow from these six figures.
    const QString got = QStringList{n(f.carriedQuantity), n(f.carriedValue / 100.0), n(f.receivedQuantity),
                                    n(f.receivedValue / 100.0), n(f.issuedQuantity), n(f.issuedValue / 100.0)}
                            .join(u' ');
    QCOMPARE(got, row);
}

void ScheduleEngineTest::emptyResults_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("withAccounts");
    // The status is passed as a number, since only Kind is declared as a type for table columns.
    QTest::addColumn<int>("status");
    for (Kind k : {Kind::Sayim, Kind::Hesap, Kind::KesinHesap}) {
        const QByteArray name = QByteArray::number(int(k));
        QTest::newRow(name + " no accounts") << k << false << int(Result::Status::NoAccounts);
        QTest::newRow(name + " no lines") << k << true << int(Result::Status::Ok);
    }
}

// No account: no list at all. Accounts without lines in the range: only the
// totals row, with every figure empty.
void ScheduleEngineTest::emptyResults()
{
    QFETCH(Kind, kind);
    QFETCH(bool, withAccounts);
    QFETCH(int, status);
    TestDataFolder folder;
    QVERIFY(folder.ok());
    if (withAccounts) {
        ScheduleFixture::accounts();
        // Dated after the end of the schedule, so the table is not empty but nothing falls in the
        // range.
        ScheduleFixture::line(1, "2026-01-05", "150 01 01 001", "ADET", 5, {}, 1);
    }
    const Result r = build(request(kind, QDate(2024, 12, 31)));
    QCOMPARE(int(r.status), status);
    QVERIFY(r.rows.isEmpty());
    const QVector<QStringList> cells = r.cells();
    if (!withAccounts) {
        QVERIFY(cells.isEmpty());
        return;
    }
    QCOMPARE(cells.size(), 1);
    // Fourteen empty cells with the label in the unit column: a figure of zero is shown as an
    // empty cell, not as "0".
    QStringList expected(14);
    expected[3] = QStringLiteral("GenelToplam");
    QCOMPARE(cells.first(), expected);
    // Filled although there are no rows, so the last code comes from the accounts and not from the
    // rows listed.
    QVERIFY(!r.lastCode.isEmpty());
}

void ScheduleEngineTest::cellsAreTheListRows()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    ScheduleFixture::workedExample();
    const Result r = build(request(Kind::Sayim, QDate(2024, 12, 31)));
    const QVector<QStringList> cells = r.cells();
    // Three accounts and the totals row.
    QCOMPARE(cells.size(), 4);
    const auto t = [](double v) { return Amounts::TutarYaz(v); };
    // Running number, code, name and unit, then the ten figures. Nothing of this account was
    // carried in from 2023, so the first two figures are empty.
    QCOMPARE(cells.at(1), (QStringList{"2", "150 01 02", "Temizlik Malzemeleri", "KUTU", "", "", t(20),
                                       t(255), t(20), t(255), t(5), t(63.75), t(15), t(191.25)}));
    // The totals row has no number, code or name; its label stands in the unit column.
    QCOMPARE(cells.at(3), (QStringList{"", "", "", "GenelToplam", t(63), t(4650), t(22), t(3855), t(85),
                                       t(8505), t(6), t(1863.75), t(79), t(6641.25)}));
    QCOMPARE(r.lastCode, QStringLiteral("255 01 03"));
    QCOMPARE(r.lastName, QStringLiteral("Büro Mobilyaları"));
    QCOMPARE(headers(Kind::KesinHesap).at(1), QStringLiteral("1.Düzey Detay Kodu"));
    // As many headers as a row has cells; the two must change together.
    QCOMPARE(headers(Kind::Sayim).size(), 14);
}

void ScheduleEngineTest::accountStoredTwiceIsListedOnce()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    // The second account of each pair differs by a trailing space alone and must count as the same
    // code. Both levels are doubled because the schedules take their rows from different ones.
    ScheduleFixture::account("150 01 01", "Kırtasiye");
    ScheduleFixture::account("150 01 01 ", "Kırtasiye (eski)");
    ScheduleFixture::account("150 01", "İlk");
    ScheduleFixture::account("150 01 ", "İlk (eski)");
    ScheduleFixture::line(1, "2024-01-05", "150 01 01 001", "ADET", 5, {}, 2);
    for (Kind k : {Kind::Sayim, Kind::Hesap, Kind::KesinHesap}) {
        const Result r = build(request(k, QDate(2024, 12, 31)));
        QCOMPARE(r.rows.size(), 1);
        QCOMPARE(r.totals.receivedQuantity, 5.0);
        // 5 x 2 lira is 1000 kuruş. Were the line counted for both copies of the account, it would
        // be 10 pieces and 2000.
        QCOMPARE(r.totals.receivedValue, 1000);
    }
}

// The unit restriction compares the line's receiving unit with the unit's own
// code, whatever position the unit has in a list.
void ScheduleEngineTest::unitFilterUsesTheUnitCode()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    ScheduleFixture::accounts();
    ScheduleFixture::line(1, "2024-01-05", "150 01 01 001", "ADET", 5, {}, 2, "", "", "7");
    ScheduleFixture::line(2, "2024-01-06", "150 01 01 001", "ADET", 3, {}, 2, "", "", "3");
    ScheduleFixture::line(3, "2024-01-07", "150 01 02 001", "ADET", 1, {}, 2, "", "", "3");
    Request req = request(Kind::Sayim, QDate(2024, 12, 31));
    req.unitCode = QStringLiteral("7");
    const Result r = build(req);
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.rows.first().code, QStringLiteral("150 01 01"));
    QCOMPARE(r.totals.receivedQuantity, 5.0);
    QVERIFY(req.restricted());
    // A code that no line carries gives no rows.
    req.unitCode = QStringLiteral("9");
    QVERIFY(build(req).rows.isEmpty());
}

void ScheduleEngineTest::firstLevelFilter_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("TMY-13 150 01") << Kind::Sayim << "150 01" << int(Result::Status::Ok)
                                   << QStringList{"150 01 01", "150 01 02"};
    // The code appears twice because this schedule has one row for ADET and one for TAKIM.
    QTest::newRow("TM-15 255 01") << Kind::Hesap << "255 01" << int(Result::Status::Ok)
                                  << QStringList{"255 01 03", "255 01 03"};
    // A filter that matches no account is reported as NoAccounts, not as a schedule without rows.
    QTest::newRow("no such account") << Kind::Hesap << "253 01" << int(Result::Status::NoAccounts)
                                     << QStringList{};
    // The apostrophe is plain text to the filter: the result is "no such account" and not a failed
    // read.
    QTest::newRow("apostrophe") << Kind::Sayim << "150'01" << int(Result::Status::NoAccounts)
                                << QStringList{};
    QTest::newRow("set but empty") << Kind::Sayim << "" << int(Result::Status::NoAccounts)
                                   << QStringList{};
}

void ScheduleEngineTest::firstLevelFilter()
{
    QFETCH(Kind, kind);
    QFETCH(QString, value);
    QFETCH(int, status);
    QFETCH(QStringList, codes);
    TestDataFolder folder;
    QVERIFY(folder.ok());
    ScheduleFixture::workedExample();
    Request req = request(kind, QDate(2024, 12, 31));
    req.firstLevel = value;
    const Result r = build(req);
    QCOMPARE(int(r.status), status);
    QStringList got;
    for (const Row &row : r.rows)
        got << row.code;
    QCOMPARE(got, codes);
    QVERIFY(req.restricted());
}

void ScheduleEngineTest::mainAccountFilter()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    ScheduleFixture::workedExample();
    Request req = request(Kind::KesinHesap, QDate(2024, 12, 31), 2024);
    req.mainAccount = QStringLiteral("255");
    Result r = build(req);
    QCOMPARE(r.rows.size(), 1);
    QCOMPARE(r.rows.first().code, QStringLiteral("255 01"));
    // In kuruş: 4500 carried in, 3600 received and 1800 issued leave 6300 lira.
    QCOMPARE(r.totals.nextYearValue(), 630000);
    req.mainAccount = QStringLiteral("253");
    QCOMPARE(int(build(req).status), int(Result::Status::NoAccounts));
}

// The unit shown on a TMY-13 or TMY-17 row is the one of the account's last
// line by voucher number, date and line, whatever the years.
void ScheduleEngineTest::unitOfTheLastLineInVoucherOrder()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    ScheduleFixture::accounts();
    // The oldest date but the highest voucher number, so this line decides the unit as long as its
    // number is 9.
    ScheduleFixture::line(9, "2022-01-05", "150 01 01 001", "KUTU", 5, {}, 2);
    ScheduleFixture::line(3, "2024-03-05", "150 01 01 001", "ADET", 5, {}, 2, "", "", "", 1);
    ScheduleFixture::line(3, "2024-03-05", "150 01 01 002", "PAKET", 5, {}, 2, "", "", "", 2);
    QCOMPARE(build(request(Kind::Sayim, QDate(2024, 12, 31))).rows.first().unit, QStringLiteral("KUTU"));
    // Renumbered to 1, it comes first and voucher 3 last. The two lines of voucher 3 have the same
    // date, so the line number decides and the second one, PAKET, gives the unit.
    Sql::exec(Database::connection(DbFile::Envarta), "UPDATE FIS SET FisNo = 1 WHERE FisNo = 9");
    QCOMPARE(build(request(Kind::KesinHesap, QDate(2024, 12, 31))).rows.first().unit,
             QStringLiteral("PAKET"));
}

void ScheduleEngineTest::readFailureIsNoEmptyList()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    ScheduleFixture::workedExample();
    // Only the voucher table becomes unreadable; the accounts are in the other database and can
    // still be read.
    Sql::exec(Database::connection(DbFile::Envarta), "ALTER TABLE FIS RENAME TO FIS_eski");
    const Result r = build(request(Kind::Sayim, QDate(2024, 12, 31)));
    QCOMPARE(int(r.status), int(Result::Status::ReadFailed));
    QVERIFY(!r.error.isEmpty());
    // Not even a totals row, unlike a schedule without lines, so a failure cannot pass for an
    // empty stock.
    QVERIFY(r.cells().isEmpty());
}

// Values are rounded to the kuruş on their decimal value, and the three
// schedules, put together from the same sums, have the same totals.
void ScheduleEngineTest::valuesAgreeToTheKurus()
{
    TestDataFolder folder;
    QVERIFY(folder.ok());
    ScheduleFixture::accounts();
    // In binary 2.675 is stored as slightly less, and rounding that number to two places would
    // give 2.67. The value must be rounded as the decimal it was entered as, to 268 kuruş.
    ScheduleFixture::line(1, "2024-01-05", "150 01 01 001", "ADET", 1, {}, 2.675);
    QCOMPARE(build(request(Kind::Sayim, QDate(2024, 12, 31))).totals.receivedValue, 268);
    // From here on the lines mix units within one account and fall in two years, so the three
    // schedules divide the same amounts into different rows.
    ScheduleFixture::line(2, "2023-01-06", "150 01 01 001", "KUTU", 3, {}, 0.335);
    ScheduleFixture::line(3, "2024-01-07", "150 01 02 001", "ADET", 0.1, {}, 0.1);
    ScheduleFixture::line(4, "2024-01-08", "150 01 02 001", "PAKET", 0.2, {}, 0.1);
    ScheduleFixture::line(5, "2024-01-09", "150 01 02 001", "ADET", {}, 0.3, 0.1);
    ScheduleFixture::line(6, "2023-01-09", "150 01 01 001", "KUTU", {}, 1, 0.335);
    QStringList totals;
    for (Kind k : {Kind::Sayim, Kind::Hesap, Kind::KesinHesap})
        totals << describe("", "", build(request(k, QDate(2024, 12, 31))).totals);
    // Carried in: 3 - 1 = 2 at 0.335, which is 0.67. Received: 1 + 0.1 + 0.2 = 1.3, worth 2.675 +
    // 0.01 + 0.02 = 2.705, rounded to 2.71. Together 3.38, less 0.03 issued, leaves 3.35. The
    // leading bars come from the empty code and unit.
    QCOMPARE(totals.at(0), QStringLiteral("||2 0.67 1.3 2.71 3.3 3.38 0.3 0.03 3 3.35"));
    QCOMPARE(totals.at(1), totals.at(0));
    QCOMPARE(totals.at(2), totals.at(0));
}

// No widgets are used, so an application object without a GUI is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(ScheduleEngineTest)
#include "tst_scheduleengine.moc"
