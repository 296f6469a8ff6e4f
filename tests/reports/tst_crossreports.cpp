// Every report built from one realistic store (CrossReportFixture.h) against
// the figures worked out by hand: per item description, per unit and per
// account. Where two reports measure the same thing they must agree, and no
// report shows a figure below zero.
#include "CrossReportFixture.h"
#include "TestSupport.h"

#include "common/Amounts.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "reports/durables/DurablesBuild.h"
#include "reports/ledgers/Ledger.h"
#include "reports/ledgers/LedgerSource.h"
#include "reports/schedules/ScheduleEngine.h"
#include "reports/warehouse/WarehouseReport.h"
#include "voucherdocs/VoucherDocument.h"
#include "vouchers/VoucherStore.h"
#include "vouchers/VoucherTotals.h"
#include "writeoff/WriteOffDocument.h"
#include "writeoff/WriteOffTotals.h"

#include <QRegularExpression>
#include <QtTest>

class CrossReportsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void scenarioAsEntered();
    void perDescription_data();
    void perDescription();
    void perUnit_data();
    void perUnit();
    void perAccount_data();
    void perAccount();
    void scheduleTotalsAgree();
    void ledgerEntriesOfWriteOffs();
    void consumedIssueIsNotWrittenOff_data();
    void consumedIssueIsNotWrittenOff();
    void amountsAgreeToTheKurus_data();
    void amountsAgreeToTheKurus();
    void noFigureBelowZero();
    void atYearEnds_data();
    void atYearEnds();
    void schedulesAgreeAtYearEnds_data();
    void schedulesAgreeAtYearEnds();
    void closedYearsStayWhenWrittenOffLater();
    void unitSpellings_data();
    void unitSpellings();
    void durablesLedgerByYear_data();
    void durablesLedgerByYear();
    void durablesLedgerClosesAsTheCountReports_data();
    void durablesLedgerClosesAsTheCountReports();
    void durablesLedgerOnAFileOfTheVersionBefore();

private:
    TestDataFolder *m_folder = nullptr;
    CrossReportFixture::Outcome m_outcome;
};

namespace {

const QDate First(1900, 1, 1);
const QDate End(2026, 12, 31);

double value(const QString &cell)
{
    return Amounts::regionalValue(cell.trimmed());
}

// The ledger of one class (TMY-1 or TMY-2) over every date, with the prices as stored.
Ledger::Page ledgerOf(const QString &code)
{
    const QString kind = code.startsWith(QLatin1String("150")) ? QStringLiteral("T") : QStringLiteral("D");
    const QVector<Ledger::Line> lines = LedgerSource::lines(code, First, End, ReportFilters()).value;
    return Ledger::build(lines, {kind, false}, LedgerSource::unitNames());
}

// The durables ledger (TMY-2) of one class between two dates, with the prices as stored.
Ledger::Page durablesLedger(const QString &code, const QDate &from, const QDate &to)
{
    const Sql::Value<QVector<Ledger::Line>> lines = LedgerSource::lines(code, from, to, ReportFilters());
    if (!lines)
        qWarning("%s", qPrintable(lines.error));
    return Ledger::build(lines.value, {QStringLiteral("D"), false}, LedgerSource::unitNames());
}

// The list of every unit in turn, of a variant, up to a date.
QVector<Durables::ListResult> unitLists(const QString &hangi, const QDate &to = End)
{
    QVector<Durables::ListResult> out;
    for (const CrossReportFixture::Unit &u : CrossReportFixture::Units)
        out << Durables::buildList({hangi, First, to, QString::fromUtf8(u.code)});
    return out;
}

// The count report of every class from the first day to a date.
Durables::CountResult sayimTo(const QDate &to)
{
    Durables::CountRequest r;
    r.from = First;
    r.to = to;
    return Durables::buildCount(r);
}

QStringList rowsOf(const Durables::ListResult &list)
{
    QStringList out;
    for (const QStringList &r : list.rows)
        if (!r.value(0).isEmpty())
            out << r.value(4) + u':' + r.value(5);
    return out;
}

Schedule::Result schedule(Schedule::Kind kind, int year = End.year())
{
    Schedule::Request r;
    r.kind = kind;
    r.from = First;
    r.to = QDate(year, 12, 31);
    r.workingYear = year;
    return Schedule::build(r);
}

} // namespace

void CrossReportsTest::init()
{
    m_folder = new TestDataFolder;
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    m_outcome = CrossReportFixture::build();
    QVERIFY2(m_outcome.failures.isEmpty(), qPrintable(m_outcome.failures.join('\n')));
}

void CrossReportsTest::cleanup()
{
    delete m_folder;
    m_folder = nullptr;
}

void CrossReportsTest::scenarioAsEntered()
{
    // The refused write-offs say why and write nothing.
    QCOMPARE(m_outcome.refusedFromStore.status, WriteOffStore::Status::BadRows);
    QVERIFY2(m_outcome.refusedFromStore.message.contains("1 (ambarda 2)"),
             qPrintable(m_outcome.refusedFromStore.message));
    QCOMPARE(m_outcome.refusedIssuePart.status, WriteOffStore::Status::BadRows);
    QVERIFY2(m_outcome.refusedIssuePart.message.contains("1 (verilen 3)"),
             qPrintable(m_outcome.refusedIssuePart.message));
    QVERIFY(!WriteOffStore().loadHeader(2, 2026));
    const WriteOffStore::Lines lines = WriteOffStore().lines(1, 2026);
    QCOMPARE(lines.stored, 3);
    // Loaded again, the report prints the VAT of its lines' own rates
    // (20 % on the computer and the printer, 10 % on the desks).
    WriteOffSheet sheet;
    sheet.fisNo = QStringLiteral("1");
    sheet.tarih = CrossReportFixture::WriteOffDate;
    for (const WriteOffRow &r : lines.rows)
        sheet.rows << r.cells;
    const WriteOffDocument doc(sheet, DocumentSettings());
    QCOMPARE(doc.amountTotal().generalForm(), QString("28431,23"));
    QCOMPARE(doc.vat().rounded(2, Decimal::Rounding::HalfEven).generalForm(), QString("5218,15"));
    // The issue line keeps its issued quantity under the mark.
    QCOMPARE(Sql::scalar(Database::connection(DbFile::Envarta),
                         "SELECT Cikan FROM FIS WHERE FCins = 'C' AND FCinss = 'D'")
                 .toDouble(),
             2.0);
}

// Per description: received, out (issued and written off), written off, in
// the store, in use (Depo Takip: received less written off), at the units
// (TMY-8 for durables, the unit consumption list for consumables) and on the
// books (TMY-12).
void CrossReportsTest::perDescription_data()
{
    QTest::addColumn<QString>("ozellik");
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("received");
    QTest::addColumn<double>("out");
    QTest::addColumn<double>("writtenOff");
    QTest::addColumn<double>("inStore");
    QTest::addColumn<double>("inUse");
    QTest::addColumn<double>("atUnits");
    QTest::addColumn<double>("onBooks");
    QTest::newRow("paper") << "A4 FOTOKOPİ KAĞIDI" << "150 01 01 001" << 40.0 << 15.0 << 0.0 << 25.0 << 40.0 << 15.0
                           << 25.0;
    QTest::newRow("toner") << "TONER" << "150 01 01 002" << 6.0 << 4.0 << 0.0 << 2.0 << 6.0 << 4.0 << 2.0;
    QTest::newRow("air conditioner")
        << "KLİMA 12000 BTU" << "253 02 01 001" << 2.0 << 1.0 << 0.0 << 1.0 << 2.0 << 1.0 << 2.0;
    QTest::newRow("computer, part of a receipt line written off")
        << "HP BİLGİSAYAR" << "255 01 02 001" << 7.0 << 5.0 << 1.0 << 2.0 << 6.0 << 4.0 << 6.0;
    QTest::newRow("printer, the store's last written off")
        << "CANON YAZICI" << "255 01 02 002" << 3.0 << 3.0 << 1.0 << 0.0 << 2.0 << 2.0 << 2.0;
    QTest::newRow("desk, a unit's issue line written off")
        << "MEŞE ÇALIŞMA MASASI" << "255 01 03 001" << 4.0 << 2.0 << 2.0 << 2.0 << 2.0 << 0.0 << 2.0;
    QTest::newRow("staples at half a kuruş")
        << "ZIMBA TELİ" << "150 01 01 003" << 3.0 << 1.0 << 0.0 << 2.0 << 3.0 << 1.0 << 2.0;
    QTest::newRow("glue, two and a half litres") << "SIVI YAPIŞTIRICI" << "150 01 01 004" << 2.5 << 0.0 << 0.0 << 2.5
                                                 << 2.5 << 0.0 << 2.5;
    QTest::newRow("cabinet at a four-decimal price, one written off")
        << "DOSYA DOLABI" << "255 01 03 002" << 3.0 << 1.0 << 1.0 << 2.0 << 2.0 << 0.0 << 2.0;
}

namespace {

// What Depo Takip, TMY-11, the unit lists (TMY-8 for durables, the unit
// consumption list for consumables) and TMY-12 say of a description at an end
// date, and that those that measure the same thing agree.
void checkDescription(const QDate &end, const QString &ozellik, const QString &code, double inStore, double inUse,
                      double atUnits, double onBooks)
{
    const bool durable = !code.startsWith(QLatin1String("150"));
    const QVector<WarehouseReport::Group> groups = WarehouseReport::build({end, {}, {}}, true);
    const auto g = std::find_if(groups.begin(), groups.end(),
                                [&](const WarehouseReport::Group &x) { return x.description == ozellik; });
    QVERIFY(g != groups.end());
    QCOMPARE(g->inStore(), inStore);
    QCOMPARE(g->inUse(), inUse);
    const QStringList stock = WarehouseReport::stockRows({*g}).value(0);
    QCOMPARE(value(stock.value(5)), inUse);
    QCOMPARE(value(stock.value(6)), inStore);

    // TMY-11 shows what the store holds, and nothing for a description it has none of.
    const QVector<QStringList> handover = WarehouseReport::handoverRows(WarehouseReport::build({end, {}, {}}, false));
    const auto h = std::find_if(handover.begin(), handover.end(), [&](const QStringList &r) { return r.value(3) == ozellik; });
    if (inStore == 0) {
        QVERIFY(h == handover.end());
    } else {
        QVERIFY(h != handover.end());
        QCOMPARE(value(h->value(5)), inStore);
        QCOMPARE(value(h->value(6)), inStore);
    }

    // At the units: the durable-goods list (D) or the unit consumption list (T).
    double listed = 0;
    for (const Durables::ListResult &l : unitLists(durable ? QStringLiteral("D") : QStringLiteral("T"), end)) {
        QVERIFY2(l.ok, qPrintable(l.error));
        for (const QStringList &r : l.rows)
            if (r.value(4) == ozellik)
                listed += value(r.value(5));
    }
    QCOMPARE(listed, atUnits);

    // On the books: the count report, the class's line.
    const Durables::CountResult sayim = sayimTo(end);
    const auto s = std::find_if(sayim.rows.begin(), sayim.rows.end(),
                                [&](const QStringList &r) { return r.value(1) == code; });
    QVERIFY(s != sayim.rows.end());
    for (int c = 4; c <= 7; ++c)
        QCOMPARE(value(s->value(c)), onBooks);

    if (durable)
        QCOMPARE(onBooks, inStore + atUnits);
    else
        QCOMPARE(onBooks, inStore);
}

} // namespace

void CrossReportsTest::perDescription()
{
    QFETCH(QString, ozellik);
    QFETCH(QString, code);
    QFETCH(double, received);
    QFETCH(double, out);
    QFETCH(double, writtenOff);
    QFETCH(double, inStore);
    QFETCH(double, inUse);
    QFETCH(double, atUnits);
    QFETCH(double, onBooks);
    const bool durable = !code.startsWith(QLatin1String("150"));
    checkDescription(End, ozellik, code, inStore, inUse, atUnits, onBooks);
    if (QTest::currentTestFailed())
        return;

    // Depo Takip, every description.
    const QVector<WarehouseReport::Group> groups = WarehouseReport::build({End, {}, {}}, true);
    const auto g = std::find_if(groups.begin(), groups.end(),
                                [&](const WarehouseReport::Group &x) { return x.description == ozellik; });
    QCOMPARE(g->classCode, code);
    QCOMPARE(g->received, received);
    QCOMPARE(g->issued, out);
    QCOMPARE(g->writtenOff, writtenOff);

    // The ledger of the class ends on the same balance.
    const Ledger::Page ledger = ledgerOf(code);
    QCOMPARE(ledger.incomingQuantity - ledger.outgoingQuantity, onBooks);

    // The figures that measure the same thing agree.
    QCOMPARE(received - out, inStore);
    if (durable)
        QCOMPARE(inUse, onBooks);
    else
        QCOMPARE(atUnits, out);
}

// Per unit: the durable-goods list (TMY-8) without the written-off items, the
// unit consumption list, and the one-unit report with every durable line the
// unit was ever given (written-off ones included), each with its total.
void CrossReportsTest::perUnit_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("durables");
    QTest::addColumn<QString>("durablesTotal");
    QTest::addColumn<QStringList>("consumables");
    QTest::addColumn<QString>("consumablesTotal");
    QTest::addColumn<QStringList>("oneUnit");
    QTest::addColumn<double>("oneUnitTotal");
    QTest::newRow("01 Müdürlük") << "01" << QStringList{"HP BİLGİSAYAR:1"} << "1,00"
                                 << QStringList{"A4 FOTOKOPİ KAĞIDI:15"} << "15,00"
                                 << QStringList{"MEŞE ÇALIŞMA MASASI:2", "HP BİLGİSAYAR:1"} << 3.0;
    QTest::newRow("02 Bilgisayar Sınıfı") << "02" << QStringList{"HP BİLGİSAYAR:3", "CANON YAZICI:2"} << "5,00"
                                          << QStringList{"TONER:4"} << "4,00"
                                          << QStringList{"HP BİLGİSAYAR:3", "CANON YAZICI:2"} << 5.0;
    QTest::newRow("03 Kütüphane") << "03" << QStringList{"KLİMA 12000 BTU:1"} << "1,00"
                                  << QStringList{"ZIMBA TELİ:1"} << "1,00" << QStringList{"KLİMA 12000 BTU:1"} << 1.0;
}

void CrossReportsTest::perUnit()
{
    QFETCH(QString, unit);
    QFETCH(QStringList, durables);
    QFETCH(QString, durablesTotal);
    QFETCH(QStringList, consumables);
    QFETCH(QString, consumablesTotal);
    QFETCH(QStringList, oneUnit);
    QFETCH(double, oneUnitTotal);

    // The totals row adds what the rows show.
    const struct {
        QString hangi;
        QStringList expected;
        QString total;
    } lists[] = {{QStringLiteral("D"), durables, durablesTotal}, {QStringLiteral("T"), consumables, consumablesTotal}};
    for (const auto &[hangi, expected, total] : lists) {
        const Durables::ListResult l = Durables::buildList({hangi, First, End, unit});
        QVERIFY(l.ok);
        QCOMPARE(rowsOf(l), expected);
        double shown = 0;
        for (const QStringList &r : l.rows)
            if (!r.value(0).isEmpty())
                shown += value(r.value(5));
        QCOMPARE(l.total, shown);
        QCOMPARE(total.isEmpty() ? QString() : l.rows.last().value(5), total);
    }

    const Durables::OneUnitResult one = Durables::buildOneUnit(unit);
    QVERIFY(one.ok);
    QStringList rows;
    double shown = 0;
    for (const Durables::OneUnitLine &s : one.rows) {
        rows << s.description + u':' + Amounts::generalForm(s.quantity);
        shown += s.quantity;
    }
    QCOMPARE(rows, oneUnit);
    QCOMPARE(one.total, oneUnitTotal);
    QCOMPARE(one.total, shown);
}

// Per second-level account, the count and inventory schedule (TMY-13) of
// 2026: carried forward from 2025, received in 2026, the sum, gone out in 2026
// (consumables issued, durables written off) and carried to 2027, each in
// quantity and value (without VAT).
void CrossReportsTest::perAccount_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("figures");
    // Each line's value is its amount to the kuruş: three staples at 0,005 are 0,03, glue 2,5 x 1,125 is 2,81.
    QTest::newRow("150 01 01") << "150 01 01"
                               << QStringList{"25,00", "2.186,25", "11,50", "7.507,34", "36,50", "9.693,59",
                                              "5,00", "5.003,01", "31,50", "4.690,58"};
    QTest::newRow("253 02 01") << "253 02 01"
                               << QStringList{"2,00", "31.999,98", "", "", "2,00", "31.999,98", "", "", "2,00",
                                              "31.999,98"};
    QTest::newRow("255 01 02") << "255 01 02"
                               << QStringList{"5,00", "93.751,65", "5,00", "53.999,90", "10,00", "147.751,55",
                                              "2,00", "23.750,23", "8,00", "124.001,32"};
    // Cabinets: 3 x 1.234,5675 is 3.703,70; the one written off 1.234,57.
    QTest::newRow("255 01 03") << "255 01 03"
                               << QStringList{"4,00", "9.362,00", "3,00", "3.703,70", "7,00", "13.065,70", "3,00",
                                              "5.915,57", "4,00", "7.150,13"};
}

void CrossReportsTest::perAccount()
{
    QFETCH(QString, account);
    QFETCH(QStringList, figures);
    const QVector<QStringList> sayim = schedule(Schedule::Kind::Sayim).cells();
    const auto row = std::find_if(sayim.begin(), sayim.end(), [&](const QStringList &r) { return r.value(1) == account; });
    QVERIFY(row != sayim.end());
    QCOMPARE(row->mid(4), figures);

    // TM-15: the account's rows, one per unit of measure, add up to it.
    double quantities[10] = {};
    for (const QStringList &r : schedule(Schedule::Kind::Hesap).cells())
        if (r.value(1) == account)
            for (int i = 0; i < 10; ++i)
                quantities[i] += value(r.value(4 + i));
    for (int i = 0; i < 10; ++i)
        QCOMPARE(Amounts::roundedBelowKurus(quantities[i]), value(figures.value(i)));

    // Carried to next year: what the count report has on the books for the account's classes.
    double books = 0;
    for (const QStringList &r : sayimTo(End).rows)
        if (r.value(1).startsWith(account + u' '))
            books += value(r.value(4));
    QCOMPARE(books, value(figures.value(8)));
}

void CrossReportsTest::scheduleTotalsAgree()
{
    const QStringList expected = {"36,00", "137.299,88", "19,50", "65.210,94", "55,50", "202.510,82",
                                  "10,00", "34.668,81",  "45,50", "167.842,01"};
    for (Schedule::Kind kind : {Schedule::Kind::Sayim, Schedule::Kind::Hesap, Schedule::Kind::KesinHesap}) {
        const QVector<QStringList> cells = schedule(kind).cells();
        QCOMPARE(cells.last().value(3), QString("GenelToplam"));
        QCOMPARE(cells.last().mid(4), expected);
    }
    // TMY-17: the first-level account of the computers and the desks.
    const QVector<QStringList> kesin = schedule(Schedule::Kind::KesinHesap).cells();
    const auto row = std::find_if(kesin.begin(), kesin.end(), [](const QStringList &r) { return r.value(1) == "255 01"; });
    QVERIFY(row != kesin.end());
    QCOMPARE(row->mid(4), (QStringList{"9,00", "103.113,65", "8,00", "57.703,60", "17,00", "160.817,25", "5,00",
                                       "29.665,80", "12,00", "131.151,45"}));
    // The count report's book quantities add up to what goes to next year.
    QCOMPARE(sayimTo(End).total, 45.5);
}

// TMY-2 gives an issue line an incoming and an outgoing entry (the balance
// stays); a written-off line keeps the entries it had before its mark, and
// its write-off is an outgoing "Düşüm" of its own, on the report's date under
// the report's number.
void CrossReportsTest::ledgerEntriesOfWriteOffs()
{
    const auto entries = [](const QString &code) {
        QStringList out;
        for (const QStringList &r : Ledger::format(ledgerOf(code)))
            out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                       .arg(r.value(2), r.value(4), r.value(8), r.value(9), r.value(11), r.value(16));
        return out;
    };
    // Air conditioner: received 2 (receipt 1), issued 1 (issue 1).
    QCOMPARE(entries("253 02 01 001"),
             (QStringList{"1|2,00|05.03.2025|1|1,00|Tüketim", "1|1,00||||", "|3,00|||1,00|"}));
    // Desk: received 4; its issue line of 2 to unit 01, written off whole by 1/2026.
    QCOMPARE(entries("255 01 03 001"),
             (QStringList{"1|4,00|05.03.2025|1|2,00|Tüketim", "1|2,00|10.03.2026|1|2,00|Düşüm", "|6,00|||4,00|"}));
    // Computer: 1 of the first receipt's 5 written off by 1/2026.
    QCOMPARE(entries("255 01 02 001"),
             (QStringList{"1|5,00|05.03.2025|1|3,00|Tüketim", "1|3,00|15.02.2026|1|1,00|Tüketim",
                          "1|2,00|10.03.2026|1|1,00|Düşüm", "1|1,00||||", "|11,00|||5,00|"}));
    // Cabinet: report 3/2026 takes 1 of 3: its number stands in the voucher column.
    QCOMPARE(entries("255 01 03 002"), (QStringList{"2|3,00|10.03.2026|3|1,00|Düşüm", "|3,00|||1,00|"}));
}

// A consumable given out to a unit is used up at the issue: a write-off of its
// issue line (picked, or typed into the grid without the voucher's kind) is
// refused and writes nothing. Consumables still in the store and durables at
// a unit are written off as before. After each, the consumables or durables
// ledger, the count report (TMY-12), the count and inventory schedule (TMY-13)
// and the store report take the item out once and agree.
void CrossReportsTest::consumedIssueIsNotWrittenOff_data()
{
    QTest::addColumn<int>("fisNo");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("satir");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("refusal");  // empty: saved
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("ozellik");
    QTest::addColumn<double>("inStore");
    QTest::addColumn<double>("inUse");
    QTest::addColumn<double>("atUnits");
    QTest::addColumn<double>("onBooks");
    QTest::addColumn<double>("ledgerOut");
    const QString soapIssue = "1 (Fiş No 3, Tarih 06.03.2026, Satır 2, Hesap Kod 150 01 01 005)";
    QTest::newRow("soap given to a unit, picked")
        << 3 << "C" << 2 << "14,25" << false << soapIssue << "150 01 01 005" << "SIVI SABUN" << 25.75 << 40.0
        << 14.25 << 25.75 << 14.25;
    QTest::newRow("soap given to a unit, typed into the grid")
        << 3 << "C" << 2 << "14,25" << true << soapIssue << "150 01 01 005" << "SIVI SABUN" << 25.75 << 40.0
        << 14.25 << 25.75 << 14.25;
    QTest::newRow("soap still in the store") << 3 << "G" << 1 << "5,75" << false << "" << "150 01 01 005"
                                             << "SIVI SABUN" << 20.0 << 34.25 << 14.25 << 20.0 << 20.0;
    QTest::newRow("printers given to a unit") << 1 << "C" << 1 << "2" << false << "" << "255 01 02 002"
                                              << "CANON YAZICI" << 0.0 << 0.0 << 0.0 << 0.0 << 5.0;
}

void CrossReportsTest::consumedIssueIsNotWrittenOff()
{
    QFETCH(int, fisNo);
    QFETCH(QString, kind);
    QFETCH(int, satir);
    QFETCH(QString, quantity);
    QFETCH(bool, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, code);
    QFETCH(QString, ozellik);
    QFETCH(double, inStore);
    QFETCH(double, inUse);
    QFETCH(double, atUnits);
    QFETCH(double, onBooks);
    QFETCH(double, ledgerOut);

    // Liquid soap: 40 litres received, 14,25 given to unit 01 (beside a toner to unit 02).
    Sql::exec(Database::connection(DbFile::Genel),
              "INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi) VALUES ('150 01 01 005', 'Sıvı Sabun', 'LİTRE')");
    QVERIFY(CrossReportFixture::voucher(3, "G", QDate(2026, 3, 4),
                                        {{"150 01 01 005", "SIVI SABUN", "LİTRE", "40", "45,90", "20", "", ""}})
                .ok());
    QVERIFY(CrossReportFixture::voucher(3, "C", QDate(2026, 3, 6),
                                        {{"150 01 01 002", "TONER", "ADET", "1", "1.250,75", "20", "02", "AHMET YILMAZ"},
                                         {"150 01 01 005", "SIVI SABUN", "LİTRE", "14,25", "45,90", "20", "01",
                                          "ZEYNEP AK"}})
                .ok());

    WriteOffRow row = CrossReportFixture::picked(fisNo, kind, 2026, satir, quantity);
    QVERIFY(!row.cells.value(DusumCol::HesapKod).isEmpty());
    if (typed)
        row.kind.clear();  // a row typed into the grid carries no voucher kind
    const QByteArray stored = dataFileBytes(DbFile::Envarta);
    const WriteOffStore::Result saved =
        WriteOffStore().save(CrossReportFixture::writeOffHeader(5), {row}, CrossReportFixture::WriteOffDate.year());
    if (refusal.isEmpty()) {
        QVERIFY2(saved.ok(), qPrintable(saved.message));
    } else {
        QCOMPARE(saved.status, WriteOffStore::Status::BadRows);
        QVERIFY2(saved.message.contains("birimlere verilmiş tüketim malzemesini düşüyor: " + refusal),
                 qPrintable(saved.message));
        QVERIFY(saved.message.endsWith("Tutanak kaydedilmedi."));
        QVERIFY(dataFileBytes(DbFile::Envarta) == stored);  // nothing written
    }

    // Store report, TMY-11, the unit lists and TMY-12 of the description.
    checkDescription(End, ozellik, code, inStore, inUse, atUnits, onBooks);
    if (QTest::currentTestFailed())
        return;
    // The ledger (TMY-1 or TMY-2) takes it out once and ends on the books' balance.
    const Ledger::Page ledger = ledgerOf(code);
    QCOMPARE(ledger.outgoingQuantity, ledgerOut);
    QCOMPARE(ledger.incomingQuantity - ledger.outgoingQuantity, onBooks);

    // TMY-13 carries to next year what the count report and the ledgers have of the account's classes.
    const QString account = code.left(9);
    const QVector<QStringList> sayim = schedule(Schedule::Kind::Sayim).cells();
    const auto accountRow =
        std::find_if(sayim.begin(), sayim.end(), [&](const QStringList &r) { return r.value(1) == account; });
    QVERIFY(accountRow != sayim.end());
    double books = 0;
    double ledgers = 0;
    for (const QStringList &r : sayimTo(End).rows) {
        if (!r.value(1).startsWith(account + u' '))
            continue;
        books += value(r.value(4));
        const Ledger::Page classLedger = ledgerOf(r.value(1));
        ledgers += classLedger.incomingQuantity - classLedger.outgoingQuantity;
    }
    QCOMPARE(Amounts::roundedBelowKurus(books), value(accountRow->value(4 + 8)));
    QCOMPARE(Amounts::roundedBelowKurus(ledgers), value(accountRow->value(4 + 8)));
}

// A line's amount is its quantity times its price rounded to the kuruş once,
// as the printed voucher shows it, and every amount total adds those amounts:
// what each report says of the same money, to the kuruş.
void CrossReportsTest::amountsAgreeToTheKurus_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("says");
    // Received in 2025 and 2026 (receipt vouchers as printed, and as the voucher window adds them up).
    QTest::newRow("printed receipts of 2025") << "printed receipts 2025" << "138.611,63";
    QTest::newRow("voucher windows of 2025") << "voucher windows 2025" << "138.611,63";
    QTest::newRow("TMY-13 of 2025, received") << "TMY-13 2025 received" << "138.611,63";
    QTest::newRow("printed receipts of 2026") << "printed receipts 2026" << "65.210,94";
    QTest::newRow("voucher windows of 2026") << "voucher windows 2026" << "65.210,94";
    QTest::newRow("TMY-13 of 2026, received") << "TMY-13 2026 received" << "65.210,94";
    QTest::newRow("TM-15 of 2026, received") << "TM-15 2026 received" << "65.210,94";
    QTest::newRow("TMY-17 of 2026, received") << "TMY-17 2026 received" << "65.210,94";
    // The receipt below a kuruş: 0,01 + 0,01 + 0,01 + 2,81 + 3.703,70, not 3.706,53 (its unrounded sum).
    QTest::newRow("printed receipt 2/2026") << "printed receipt 2/2026" << "3.706,54";
    QTest::newRow("voucher window 2/2026") << "voucher window 2/2026" << "3.706,54";
    QTest::newRow("printed issue 2/2026") << "printed issue 2/2026" << ",01";
    // Stationery (150 01 01) in 2026: the consumables ledger without VAT against TMY-13.
    QTest::newRow("TMY-1 of 2026, received") << "TMY-1 2026 received" << "7.507,34";
    QTest::newRow("TMY-13 150 01 01, received") << "TMY-13 150 01 01 received" << "7.507,34";
    QTest::newRow("TMY-1 of 2026, issued") << "TMY-1 2026 issued" << "5.003,01";
    QTest::newRow("TMY-13 150 01 01, gone out") << "TMY-13 150 01 01 out" << "5.003,01";
    // Furniture (255 01 03): the durables ledger without VAT against TMY-13.
    QTest::newRow("TMY-2, received") << "TMY-2 255 01 03 received" << "13.065,70";
    QTest::newRow("TMY-13 255 01 03, total") << "TMY-13 255 01 03 total" << "13.065,70";
    QTest::newRow("TMY-2, written off") << "TMY-2 255 01 03 written off" << "5.915,57";
    QTest::newRow("TMY-13 255 01 03, gone out") << "TMY-13 255 01 03 out" << "5.915,57";
    // Written off in 2026: the write-off window and the printed reports (TMY-10) against TMY-17.
    QTest::newRow("write-off window 3/2026") << "write-off window 3" << "1.234,57";
    QTest::newRow("printed write-off 3/2026") << "printed write-off 3" << "1.234,57";
    QTest::newRow("printed write-offs of 2026") << "printed write-offs 2026" << "29.665,80";
    QTest::newRow("write-off windows of 2026") << "write-off windows 2026" << "29.665,80";
    QTest::newRow("TMY-17 255 01, gone out") << "TMY-17 255 01 out" << "29.665,80";
}

namespace {

// A stored voucher as the voucher window shows it.
VoucherSnapshot shown(const LoadedVoucher &v)
{
    VoucherSnapshot s;
    s.kind = v.header.kind;
    s.fields.insert(QStringLiteral("FisNo"), QString::number(v.header.fisNo));
    s.fields.insert(QStringLiteral("Hangi"), v.header.kind);
    for (const VoucherGridRow &r : v.rows)
        s.rows << r.cells;
    return s;
}

QVector<QStringList> cellsOf(const LoadedVoucher &v)
{
    QVector<QStringList> rows;
    for (const VoucherGridRow &r : v.rows)
        rows << r.cells;
    return rows;
}

// The printed total and the voucher window's total of the vouchers of a kind and year.
Decimal printedTotal(const QString &kind, int year, int only = 0)
{
    Decimal total;
    for (const CrossReportFixture::VoucherKeyOf &k : CrossReportFixture::Vouchers) {
        if (QString::fromLatin1(k.kind) != kind || k.year != year || (only && k.no != only))
            continue;
        const auto v = VoucherStore().load({k.no, kind, k.year});
        total += VoucherDocument(shown(*v), DocumentSettings()).amountTotal();
    }
    return total;
}

Decimal windowTotal(const QString &kind, int year, int only = 0)
{
    Decimal total;
    for (const CrossReportFixture::VoucherKeyOf &k : CrossReportFixture::Vouchers) {
        if (QString::fromLatin1(k.kind) != kind || k.year != year || (only && k.no != only))
            continue;
        const auto v = VoucherStore().load({k.no, kind, k.year});
        total += Amounts::decimal(VoucherTotals::toplamHesapla(cellsOf(*v), kind).amount);
    }
    return total;
}

QVector<QStringList> writeOffRows(int no)
{
    QVector<QStringList> rows;
    for (const WriteOffRow &r : WriteOffStore().lines(no, 2026).rows)
        rows << r.cells;
    return rows;
}

Decimal printedWriteOff(int no)
{
    WriteOffSheet sheet;
    sheet.fisNo = QString::number(no);
    sheet.tarih = CrossReportFixture::WriteOffDate;
    sheet.rows = writeOffRows(no);
    return WriteOffDocument(sheet, DocumentSettings()).amountTotal();
}

Decimal writeOffWindow(int no)
{
    return Amounts::decimal(WriteOffTotals::toplamHesapla(writeOffRows(no)).amount);
}

// The amount of a ledger's outgoing entries of one kind ("Tüketim", "Düşüm").
double outgoingOf(const Ledger::Page &page, const QString &entry)
{
    double sum = 0;
    for (const Ledger::Row &r : page.rows)
        if (r.outgoing && r.outgoing->entry == entry)
            sum += r.outgoing->amount;
    return sum;
}

// A schedule cell of the row of an account ("" for the totals row).
QString scheduleCell(Schedule::Kind kind, int year, const QString &account, int cell)
{
    Schedule::Request r;
    r.kind = kind;
    r.from = First;
    r.to = QDate(year, 12, 31);
    r.workingYear = year;
    for (const QStringList &row : Schedule::build(r).cells())
        if (account.isEmpty() ? row.value(3) == QLatin1String("GenelToplam") : row.value(1) == account)
            return row.value(cell);
    return QStringLiteral("(no row)");
}

// The ledger without VAT of the classes of an account over a date range.
Ledger::Page ledgerOfAccount(const QString &account, const QDate &from, const QDate &to)
{
    Ledger::Page sum;
    const QString kind = account.startsWith(QLatin1String("150")) ? QStringLiteral("T") : QStringLiteral("D");
    for (const LedgerSource::Material &m : LedgerSource::materials(kind, ReportFilters()).value) {
        if (!m.code.startsWith(account))
            continue;
        const Ledger::Page p =
            Ledger::build(LedgerSource::lines(m.code, from, to, ReportFilters()).value, {kind, false},
                          LedgerSource::unitNames());
        sum.incomingAmount += p.incomingAmount;
        sum.rows += p.rows;
        for (const Ledger::Row &row : p.rows)
            if (row.outgoing && (kind == QLatin1String("T") || row.outgoing->entry == u"Düşüm"))
                sum.outgoingAmount += row.outgoing->amount;
    }
    return sum;
}

QString money(const Decimal &d)
{
    return Amounts::TutarYaz(d.toDouble());
}

} // namespace

void CrossReportsTest::amountsAgreeToTheKurus()
{
    QFETCH(QString, report);
    QFETCH(QString, says);
    const QDate y2026(2026, 1, 1);
    QString figure;
    if (report.startsWith("printed receipts "))
        figure = money(printedTotal("G", report.right(4).toInt()));
    else if (report.startsWith("voucher windows "))
        figure = money(windowTotal("G", report.right(4).toInt()));
    else if (report == "printed receipt 2/2026")
        figure = money(printedTotal("G", 2026, 2));
    else if (report == "voucher window 2/2026")
        figure = money(windowTotal("G", 2026, 2));
    else if (report == "printed issue 2/2026")
        figure = money(printedTotal("C", 2026, 2));
    else if (report == "TMY-13 2025 received")
        figure = scheduleCell(Schedule::Kind::Sayim, 2025, QString(), 7);
    else if (report == "TMY-13 2026 received")
        figure = scheduleCell(Schedule::Kind::Sayim, 2026, QString(), 7);
    else if (report == "TM-15 2026 received")
        figure = scheduleCell(Schedule::Kind::Hesap, 2026, QString(), 7);
    else if (report == "TMY-17 2026 received")
        figure = scheduleCell(Schedule::Kind::KesinHesap, 2026, QString(), 7);
    else if (report == "TMY-1 2026 received")
        figure = Amounts::TutarYaz(ledgerOfAccount("150 01 01", y2026, End).incomingAmount);
    else if (report == "TMY-1 2026 issued")
        figure = Amounts::TutarYaz(ledgerOfAccount("150 01 01", y2026, End).outgoingAmount);
    else if (report == "TMY-13 150 01 01 received")
        figure = scheduleCell(Schedule::Kind::Sayim, 2026, "150 01 01", 7);
    else if (report == "TMY-13 150 01 01 out")
        figure = scheduleCell(Schedule::Kind::Sayim, 2026, "150 01 01", 11);
    else if (report == "TMY-2 255 01 03 received")  // an issue comes in and goes out again
        figure = Amounts::TutarYaz(ledgerOfAccount("255 01 03", First, End).incomingAmount
                                   - outgoingOf(ledgerOfAccount("255 01 03", First, End), QStringLiteral("Tüketim")));
    else if (report == "TMY-2 255 01 03 written off")
        figure = Amounts::TutarYaz(ledgerOfAccount("255 01 03", First, End).outgoingAmount);
    else if (report == "TMY-13 255 01 03 total")
        figure = scheduleCell(Schedule::Kind::Sayim, 2026, "255 01 03", 9);
    else if (report == "TMY-13 255 01 03 out")
        figure = scheduleCell(Schedule::Kind::Sayim, 2026, "255 01 03", 11);
    else if (report == "write-off window 3")
        figure = money(writeOffWindow(3));
    else if (report == "printed write-off 3")
        figure = money(printedWriteOff(3));
    else if (report == "printed write-offs 2026")
        figure = money(printedWriteOff(1) + printedWriteOff(3));
    else if (report == "write-off windows 2026")
        figure = money(writeOffWindow(1) + writeOffWindow(3));
    else if (report == "TMY-17 255 01 out")
        figure = scheduleCell(Schedule::Kind::KesinHesap, 2026, "255 01", 11);
    else
        QFAIL(qPrintable("no such report: " + report));
    QCOMPARE(figure, says);
}

void CrossReportsTest::noFigureBelowZero()
{
    QStringList negative;
    const auto scan = [&negative](const QString &report, const QVector<QStringList> &rows) {
        for (const QStringList &r : rows)
            for (const QString &c : r)
                if (c.trimmed().startsWith(u'-') && c.trimmed().size() > 1 && c.trimmed().at(1).isDigit())
                    negative << report + QStringLiteral(": ") + r.join(u'|');
    };
    scan("Depo Takip", WarehouseReport::stockRows(WarehouseReport::build({End, {}, {}}, true)));
    scan("TMY-11", WarehouseReport::handoverRows(WarehouseReport::build({End, {}, {}}, true)));
    scan("TMY-12", sayimTo(End).rows);
    for (const QString &hangi : {QStringLiteral("D"), QStringLiteral("T")})
        for (const Durables::ListResult &l : unitLists(hangi))
            scan("TMY-8 " + hangi, l.rows);
    scan("TMY-13", schedule(Schedule::Kind::Sayim).cells());
    scan("TM-15", schedule(Schedule::Kind::Hesap).cells());
    scan("TMY-17", schedule(Schedule::Kind::KesinHesap).cells());
    for (const char *code : {"150 01 01 001", "150 01 01 002", "150 01 01 003", "150 01 01 004", "253 02 01 001",
                             "255 01 02 001", "255 01 02 002", "255 01 03 001", "255 01 03 002"}) {
        const Ledger::Page p = ledgerOf(code);
        scan(QStringLiteral("defter ") + code, Ledger::format(p));
        if (p.incomingQuantity - p.outgoingQuantity < 0)
            negative << QStringLiteral("defter bakiyesi ") + code;
    }
    QVERIFY2(negative.isEmpty(), qPrintable(negative.join('\n')));
}

namespace {

// Everything the reports say at a year-end, one line per row.
QStringList everyReportAt(int year)
{
    const QDate end(year, 12, 31);
    QStringList out;
    const auto add = [&out](const QString &report, const QVector<QStringList> &rows) {
        for (const QStringList &r : rows)
            out << report + QStringLiteral(": ") + r.join(u'|');
    };
    add("Depo Takip", WarehouseReport::stockRows(WarehouseReport::build({end, {}, {}}, true)));
    add("TMY-11", WarehouseReport::handoverRows(WarehouseReport::build({end, {}, {}}, false)));
    add("TMY-12", sayimTo(end).rows);
    for (const QString &hangi : {QStringLiteral("D"), QStringLiteral("T")})
        for (const Durables::ListResult &l : unitLists(hangi, end))
            add("TMY-8 " + hangi, l.rows);
    add("TMY-13", schedule(Schedule::Kind::Sayim, year).cells());
    add("TM-15", schedule(Schedule::Kind::Hesap, year).cells());
    add("TMY-17", schedule(Schedule::Kind::KesinHesap, year).cells());
    return out;
}

// The one-unit report of every unit: it has no dates.
QStringList oneUnitReports()
{
    QStringList out;
    for (const CrossReportFixture::Unit &u : CrossReportFixture::Units)
        for (const Durables::OneUnitLine &s : Durables::buildOneUnit(QString::fromUtf8(u.code)).rows)
            out << QStringList{s.date, s.voucherNo, s.description, Amounts::generalForm(s.quantity), s.registryNo}.join(u'|');
    return out;
}

} // namespace

// A write-off counts at its report's date in every report: at a year-end
// before it the lines it takes stand as they were, in the store or at their
// unit. Write-off 1/2026 (10.03.2026) takes a computer and a unit's desks of
// 2025, write-off 1/2027 (20.03.2027) a computer and a unit's printers of 2026.
// Per description: in the store (Depo Takip's "Ambar Kalan", TMY-11), in use
// (Depo Takip's "Kullanımda"), at the units (TMY-8, the unit consumption list)
// and on the books (TMY-12).
void CrossReportsTest::atYearEnds_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("ozellik");
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("inStore");
    QTest::addColumn<double>("inUse");
    QTest::addColumn<double>("atUnits");
    QTest::addColumn<double>("onBooks");
    QTest::newRow("2025 paper") << 2025 << "A4 FOTOKOPİ KAĞIDI" << "150 01 01 001" << 25.0 << 40.0 << 15.0 << 25.0;
    QTest::newRow("2025 computer, written off in 2026: still in the store")
        << 2025 << "HP BİLGİSAYAR" << "255 01 02 001" << 2.0 << 5.0 << 3.0 << 5.0;
    QTest::newRow("2025 desks, written off in 2026: still at unit 01")
        << 2025 << "MEŞE ÇALIŞMA MASASI" << "255 01 03 001" << 2.0 << 4.0 << 2.0 << 4.0;
    QTest::newRow("2026 computer") << 2026 << "HP BİLGİSAYAR" << "255 01 02 001" << 2.0 << 6.0 << 4.0 << 6.0;
    QTest::newRow("2026 desks") << 2026 << "MEŞE ÇALIŞMA MASASI" << "255 01 03 001" << 2.0 << 2.0 << 0.0 << 2.0;
    QTest::newRow("2026 printers, written off in 2027: still at unit 02")
        << 2026 << "CANON YAZICI" << "255 01 02 002" << 0.0 << 2.0 << 2.0 << 2.0;
    QTest::newRow("2026 cabinet") << 2026 << "DOSYA DOLABI" << "255 01 03 002" << 2.0 << 2.0 << 0.0 << 2.0;
    QTest::newRow("2027 computer") << 2027 << "HP BİLGİSAYAR" << "255 01 02 001" << 1.0 << 5.0 << 4.0 << 5.0;
    QTest::newRow("2027 printers") << 2027 << "CANON YAZICI" << "255 01 02 002" << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("2027 desks") << 2027 << "MEŞE ÇALIŞMA MASASI" << "255 01 03 001" << 2.0 << 2.0 << 0.0 << 2.0;
}

void CrossReportsTest::atYearEnds()
{
    QFETCH(int, year);
    QFETCH(QString, ozellik);
    QFETCH(QString, code);
    QFETCH(double, inStore);
    QFETCH(double, inUse);
    QFETCH(double, atUnits);
    QFETCH(double, onBooks);
    const WriteOffStore::Result later = CrossReportFixture::laterWriteOff();
    QVERIFY2(later.ok(), qPrintable(later.message));
    checkDescription(QDate(year, 12, 31), ozellik, code, inStore, inUse, atUnits, onBooks);
}

// At every year-end the count report's book quantities add up to what the
// three schedules carry to the next year, per account and in total.
void CrossReportsTest::schedulesAgreeAtYearEnds_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("laterEntered");
    QTest::addColumn<double>("onBooks");
    QTest::newRow("2025") << 2025 << true << 36.0;
    QTest::newRow("2026") << 2026 << true << 45.5;
    QTest::newRow("2027, before 1/2027 is entered") << 2027 << false << 45.5;
    QTest::newRow("2027") << 2027 << true << 42.5;
}

void CrossReportsTest::schedulesAgreeAtYearEnds()
{
    QFETCH(int, year);
    QFETCH(bool, laterEntered);
    QFETCH(double, onBooks);
    if (laterEntered) {
        const WriteOffStore::Result later = CrossReportFixture::laterWriteOff();
        QVERIFY2(later.ok(), qPrintable(later.message));
    }
    const Durables::CountResult sayim = sayimTo(QDate(year, 12, 31));
    QCOMPARE(sayim.total, onBooks);
    for (Schedule::Kind kind : {Schedule::Kind::Sayim, Schedule::Kind::Hesap, Schedule::Kind::KesinHesap}) {
        const QVector<QStringList> cells = schedule(kind, year).cells();
        QCOMPARE(cells.last().value(3), QString("GenelToplam"));
        QCOMPARE(value(cells.last().value(12)), onBooks);
    }
    for (const QStringList &row : schedule(Schedule::Kind::Sayim, year).cells()) {
        if (row.value(1).isEmpty())
            continue;
        double books = 0;
        for (const QStringList &r : sayim.rows)
            if (r.value(1).startsWith(row.value(1) + u' '))
                books += value(r.value(4));
        QVERIFY2(qFuzzyCompare(1 + books, 1 + value(row.value(12))), qPrintable(row.join(u'|')));
    }
}

// Entering a write-off changes no figure of a year that ended before its
// date, in any report; the one-unit report, which has no dates, lists the
// written-off lines with what they gave out, as before.
void CrossReportsTest::closedYearsStayWhenWrittenOffLater()
{
    const QStringList y2025 = everyReportAt(2025);
    const QStringList y2026 = everyReportAt(2026);
    const QStringList y2027 = everyReportAt(2027);
    const QStringList oneUnit = oneUnitReports();
    const WriteOffStore::Result later = CrossReportFixture::laterWriteOff();
    QVERIFY2(later.ok(), qPrintable(later.message));
    QCOMPARE(everyReportAt(2025), y2025);
    QCOMPARE(everyReportAt(2026), y2026);
    QCOMPARE(oneUnitReports(), oneUnit);
    QVERIFY(everyReportAt(2027) != y2027);
}

// A unit picked from the class list keeps the class's spelling ("Paket"), one
// typed into the grid is upper-cased ("PAKET"), and older files bring
// trailing blanks: every spelling of one unit (Turkish case: "i" is "İ", "ı"
// is "I") is one unit, shown in one spelling, in every report that shows a
// unit. Kağıt havlu of account 150 03 04: 40 received in 2025 at 87,45, 20 in
// 2026 at 90,00, 50 issued in 2026 at 87,45.
void CrossReportsTest::unitSpellings_data()
{
    QTest::addColumn<QStringList>("lines");      // receipt 2025, receipt 2026, issue 2026
    QTest::addColumn<QString>("classUnit");      // the unit of the class definition
    QTest::addColumn<QString>("shown");          // TMY-13 and TMY-17: the unit of the last line
    QTest::addColumn<QStringList>("tm15Units");  // TM-15's rows of the account
    QTest::addColumn<QString>("countShown");     // TMY-12: the class's unit
    QTest::newRow("picked and typed") << QStringList{"Paket", "Paket", "PAKET"} << "Paket" << "PAKET"
                                      << QStringList{"PAKET"} << "PAKET";
    QTest::newRow("typed and picked") << QStringList{"PAKET", "PAKET", "Paket"} << "Paket" << "PAKET"
                                      << QStringList{"PAKET"} << "PAKET";
    QTest::newRow("trailing blanks") << QStringList{"PAKET  ", "Paket ", "paket"} << "Paket " << "PAKET"
                                     << QStringList{"PAKET"} << "PAKET";
    QTest::newRow("dotted i") << QStringList{"Litre", "litre", "LİTRE"} << "Litre" << "LİTRE"
                              << QStringList{"LİTRE"} << "LİTRE";
    QTest::newRow("dotless ı") << QStringList{"Takım", "takım ", "TAKIM"} << "takım" << "TAKIM"
                               << QStringList{"TAKIM"} << "TAKIM";
    QTest::newRow("one spelling") << QStringList{"ADET", "ADET", "ADET"} << "ADET" << "ADET"
                                  << QStringList{"ADET"} << "ADET";
    // "I" is the capital of "ı": "LITRE" is another unit than "Litre".
    QTest::newRow("I is not İ") << QStringList{"Litre", "LİTRE", "LITRE"} << "Litre" << "LITRE"
                                << QStringList{"LITRE", "LİTRE"} << "LİTRE";
    QTest::newRow("two units") << QStringList{"Paket", "PAKET", "Kutu"} << "Paket" << "KUTU"
                               << QStringList{"KUTU", "PAKET"} << "PAKET";
}

void CrossReportsTest::unitSpellings()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, classUnit);
    QFETCH(QString, shown);
    QFETCH(QStringList, tm15Units);
    QFETCH(QString, countShown);

    QSqlDatabase genel = Database::connection(DbFile::Genel);
    Sql::exec(genel, "INSERT INTO HESAP_K (HesapKod, HesapAd) VALUES ('150 03', 'Temizlik Malzemeleri'),"
                     " ('150 03 04', 'Kağıt Ürünleri')");
    Sql::exec(genel, "INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi) VALUES ('150 03 04 001', 'Kağıt Havlu', ?)",
              {classUnit});
    const struct {
        const char *kind;
        QDate date;
        const char *quantity;
        const char *price;
        const char *unit;
    } vouchers[] = {{"G", QDate(2025, 2, 12), "40", "87,45", ""},
                    {"G", QDate(2026, 1, 14), "20", "90", ""},
                    {"C", QDate(2026, 3, 16), "50", "87,45", "01"}};
    for (int i = 0; i < 3; ++i) {
        const auto &v = vouchers[i];
        const VoucherStore::SaveResult saved = CrossReportFixture::voucher(
            7, v.kind, v.date,
            {{"150 03 04 001", "KAĞIT HAVLU", "ADET", v.quantity, v.price, "20", v.unit, ""}});
        QVERIFY2(saved.ok(), qPrintable(saved.message));
        // The unit as it stands in the data file, trailing blanks and all.
        Sql::exec(Database::connection(DbFile::Envarta),
                  "UPDATE FIS SET Birimi = ? WHERE FisNo = 7 AND FCins = ? AND substr(Tarih, 1, 4) = ?",
                  {lines.at(i), QString::fromLatin1(v.kind), QString::number(v.date.year())});
    }
    const QStringList figures = {"40,00", "3.498,00", "20,00", "1.800,00", "60,00",
                                 "5.298,00", "50,00", "4.372,50", "10,00", "925,50"};

    const auto rowOf = [](const QVector<QStringList> &rows, const QString &code) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QStringList &r) { return r.value(1) == code; });
        return row == rows.end() ? QStringList() : *row;
    };
    const QStringList sayim = rowOf(schedule(Schedule::Kind::Sayim).cells(), "150 03 04");
    QCOMPARE(sayim.value(3), shown);
    QCOMPARE(sayim.mid(4), figures);
    const QStringList kesin = rowOf(schedule(Schedule::Kind::KesinHesap).cells(), "150 03");
    QCOMPARE(kesin.value(3), shown);
    QCOMPARE(kesin.mid(4), figures);

    // TM-15: a row per unit, which together hold the account's lines; a
    // unit of one row carries forward exactly what its lines hold.
    QStringList units;
    double sums[10] = {};
    for (const QStringList &r : schedule(Schedule::Kind::Hesap).cells()) {
        if (r.value(1) != "150 03 04")
            continue;
        units << r.value(3);
        for (int i = 0; i < 10; ++i)
            sums[i] += value(r.value(4 + i));
        if (tm15Units.size() == 1)
            QCOMPARE(r.mid(4), figures);
    }
    QCOMPARE(units, tm15Units);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(Amounts::roundedBelowKurus(sums[i]), value(figures.at(i)));

    // TMY-12: the class's book quantity under its unit.
    const QStringList count = rowOf(sayimTo(End).rows, "150 03 04 001");
    QCOMPARE(count.value(3), countShown);
    QCOMPARE(count.value(4), QString("10"));
}

namespace {

// The durable classes of the scenario.
const QStringList DurableClasses = {"253 02 01 001", "255 01 02 001", "255 01 02 002", "255 01 03 001",
                                    "255 01 03 002"};

// Every durable class's ledger of each year and up to each year-end, as listed.
QStringList durablesLedgers()
{
    QStringList out;
    for (int year = 2025; year <= 2027; ++year)
        for (const QDate &from : {QDate(year, 1, 1), First})
            for (const QString &code : DurableClasses)
                for (const QStringList &r : Ledger::format(durablesLedger(code, from, QDate(year, 12, 31))))
                    out << QStringLiteral("%1 %2 %3: ").arg(code, from.toString(Qt::ISODate)).arg(year)
                               + r.join(u'|');
    return out;
}

} // namespace

// What the durables ledger says of a class for one year and up to its end,
// before and after write-off 1/2027 is entered: a write-off goes out on its
// report's date, in the year that holds it, and the years before keep their
// figures. Up to a year-end the ledger nets what is on the books then.
void CrossReportsTest::durablesLedgerByYear_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("upToYearEnd");
    QTest::addColumn<bool>("laterEntered");
    QTest::addColumn<double>("incoming");
    QTest::addColumn<double>("outgoing");
    const bool before = false, after = true;
    for (const bool later : {before, after}) {
        const char *const when = later ? "after 1/2027" : "before 1/2027";
        // Computers: 5 received and 3 issued in 2025; 2 received, 1 issued and
        // 1 of 2025's written off (10.03.2026) in 2026; 1 of 2026's written off (20.03.2027).
        QTest::addRow("computer 2025, %s", when) << "255 01 02 001" << 2025 << false << later << 8.0 << 3.0;
        QTest::addRow("computer to 2025, %s", when) << "255 01 02 001" << 2025 << true << later << 8.0 << 3.0;
        QTest::addRow("computer 2026, %s", when) << "255 01 02 001" << 2026 << false << later << 3.0 << 2.0;
        QTest::addRow("computer to 2026, %s", when) << "255 01 02 001" << 2026 << true << later << 11.0 << 5.0;
        QTest::addRow("computer 2027, %s", when) << "255 01 02 001" << 2027 << false << later << 0.0
                                                 << (later ? 1.0 : 0.0);
        QTest::addRow("computer to 2027, %s", when) << "255 01 02 001" << 2027 << true << later << 11.0
                                                    << (later ? 6.0 : 5.0);
        // Printers: 3 received, 2 issued to unit 02 and the store's last written off in 2026;
        // unit 02's two written off in 2027.
        QTest::addRow("printer 2026, %s", when) << "255 01 02 002" << 2026 << false << later << 5.0 << 3.0;
        QTest::addRow("printer 2027, %s", when) << "255 01 02 002" << 2027 << false << later << 0.0
                                                << (later ? 2.0 : 0.0);
        QTest::addRow("printer to 2027, %s", when) << "255 01 02 002" << 2027 << true << later << 5.0
                                                   << (later ? 5.0 : 3.0);
        // Desks: 4 received, 2 issued to unit 01 in 2025; those 2 written off in 2026.
        QTest::addRow("desk 2025, %s", when) << "255 01 03 001" << 2025 << false << later << 6.0 << 2.0;
        QTest::addRow("desk 2026, %s", when) << "255 01 03 001" << 2026 << false << later << 0.0 << 2.0;
        QTest::addRow("desk to 2026, %s", when) << "255 01 03 001" << 2026 << true << later << 6.0 << 4.0;
        // Cabinets: 3 received, 1 written off in 2026.
        QTest::addRow("cabinet 2026, %s", when) << "255 01 03 002" << 2026 << false << later << 3.0 << 1.0;
    }
}

void CrossReportsTest::durablesLedgerByYear()
{
    QFETCH(QString, code);
    QFETCH(int, year);
    QFETCH(bool, upToYearEnd);
    QFETCH(bool, laterEntered);
    QFETCH(double, incoming);
    QFETCH(double, outgoing);
    if (laterEntered) {
        const WriteOffStore::Result later = CrossReportFixture::laterWriteOff();
        QVERIFY2(later.ok(), qPrintable(later.message));
    }
    const QDate from = upToYearEnd ? First : QDate(year, 1, 1);
    const QDate to(year, 12, 31);
    const Ledger::Page page = durablesLedger(code, from, to);
    QCOMPARE(page.incomingQuantity, incoming);
    QCOMPARE(page.outgoingQuantity, outgoing);
    // Every entry is dated within the ledger's range, a write-off on its report's date.
    const QString first = from.toString(Qt::ISODate), last = to.toString(Qt::ISODate);
    for (const Ledger::Row &r : page.rows) {
        if (r.incoming)
            QVERIFY2(r.incoming->date >= first && r.incoming->date <= last, qPrintable(r.incoming->date));
        if (r.outgoing) {
            QVERIFY2(r.outgoing->date >= first && r.outgoing->date <= last, qPrintable(r.outgoing->date));
            if (r.outgoing->entry == u"Düşüm")
                QVERIFY(r.outgoing->date == CrossReportFixture::WriteOffDate.toString(Qt::ISODate)
                        || r.outgoing->date == CrossReportFixture::LaterWriteOffDate.toString(Qt::ISODate));
        }
    }
}

// Up to every year-end, before and after write-off 1/2027: each durable
// class's ledger closes (in quantity and in value without VAT) at what the
// count report (TMY-12) has on its books, each account's classes at what the
// count and inventory schedule (TMY-13) carries to the next year; a year's
// own ledger nets the change from the year before; and entering the later
// write-off changes no ledger of a year that ended before it.
void CrossReportsTest::durablesLedgerClosesAsTheCountReports_data()
{
    QTest::addColumn<bool>("laterEntered");
    QTest::newRow("before 1/2027") << false;
    QTest::newRow("after 1/2027") << true;
}

void CrossReportsTest::durablesLedgerClosesAsTheCountReports()
{
    QFETCH(bool, laterEntered);
    const QStringList closedBefore = durablesLedgers().filter(QRegularExpression(" 202[56]: "));
    if (laterEntered) {
        const WriteOffStore::Result later = CrossReportFixture::laterWriteOff();
        QVERIFY2(later.ok(), qPrintable(later.message));
        QCOMPARE(durablesLedgers().filter(QRegularExpression(" 202[56]: ")), closedBefore);
    }
    QHash<QString, double> closedAt;  // by class, at the year-end before
    for (int year = 2025; year <= 2027; ++year) {
        const QDate end(year, 12, 31);
        const Durables::CountResult sayim = sayimTo(end);
        QHash<QString, double> accountQuantity, accountValue;
        for (const QString &code : DurableClasses) {
            const Ledger::Page upTo = durablesLedger(code, First, end);
            const double closing = upTo.incomingQuantity - upTo.outgoingQuantity;
            const double worth = Amounts::roundedBelowKurus(upTo.incomingAmount - upTo.outgoingAmount);
            const auto s = std::find_if(sayim.rows.begin(), sayim.rows.end(),
                                        [&](const QStringList &r) { return r.value(1) == code; });
            const QString where = QStringLiteral("%1 at %2").arg(code).arg(year);
            // A class with nothing on the books has no line in the count report.
            const double books = s != sayim.rows.end() ? value(s->value(4)) : 0;
            QVERIFY2(books == closing, qPrintable(where + " TMY-12 " + QString::number(books) + " ledger "
                                                   + QString::number(closing)));
            const Ledger::Page own = durablesLedger(code, QDate(year, 1, 1), end);
            QVERIFY2(qFuzzyCompare(1 + own.incomingQuantity - own.outgoingQuantity, 1 + closing - closedAt.value(code)),
                     qPrintable(where + " year"));
            closedAt.insert(code, closing);
            const QString account = code.left(9);
            accountQuantity[account] += closing;
            accountValue[account] += worth;
        }
        for (const QStringList &row : schedule(Schedule::Kind::Sayim, year).cells()) {
            if (!accountQuantity.contains(row.value(1)))
                continue;
            const QString where = QStringLiteral("%1 at %2").arg(row.value(1)).arg(year);
            QVERIFY2(value(row.value(12)) == accountQuantity.value(row.value(1)), qPrintable(where + " TMY-13 " + row.join('|')));
            QVERIFY2(value(row.value(13)) == Amounts::roundedBelowKurus(accountValue.value(row.value(1))),
                     qPrintable(where + " TMY-13 value " + row.join('|') + " ledger "
                                + QString::number(accountValue.value(row.value(1)), 'f', 4)));
            accountQuantity.remove(row.value(1));
        }
        QVERIFY2(accountQuantity.isEmpty(), qPrintable(QStringList(accountQuantity.keys()).join(", ")));
    }
}

// A file written before the index of each class's written-off lines gets it
// when the program opens it, and its ledgers read the same as before.
void CrossReportsTest::durablesLedgerOnAFileOfTheVersionBefore()
{
    const WriteOffStore::Result later = CrossReportFixture::laterWriteOff();
    QVERIFY2(later.ok(), qPrintable(later.message));
    const QStringList before = durablesLedgers();
    QVERIFY(!before.filter(QStringLiteral("Düşüm")).isEmpty());
    QSqlDatabase envarta = Database::connection(DbFile::Envarta);
    Sql::exec(envarta, "DROP INDEX FIS_Dusum_Malzeme");
    Sql::exec(envarta, QStringLiteral("PRAGMA user_version = %1").arg(Schema::currentVersion() - 1));
    Database::closeAll();

    const Sql::Result opened = Database::initialize();
    QVERIFY2(opened.ok, qPrintable(opened.error));
    envarta = Database::connection(DbFile::Envarta);
    QCOMPARE(Sql::scalar(envarta, "PRAGMA user_version").toInt(), Schema::currentVersion());
    QCOMPARE(Sql::scalar(envarta, "SELECT count(*) FROM sqlite_master WHERE name = 'FIS_Dusum_Malzeme'").toInt(), 1);
    QCOMPARE(durablesLedgers(), before);
}

QTEST_MAIN(CrossReportsTest)
#include "tst_crossreports.moc"
