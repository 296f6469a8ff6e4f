// Every report built from one realistic store (CrossReportFixture.h) against
// the figures worked out by hand: per item description, per unit and per
// account. Where two reports measure the same thing they must agree, and no
// report shows a figure below zero.
#include "CrossReportFixture.h"
#include "TestSupport.h"

#include "common/Amounts.h"
#include "reports/durables/DurablesBuild.h"
#include "reports/ledgers/Ledger.h"
#include "reports/ledgers/LedgerSource.h"
#include "reports/schedules/ScheduleEngine.h"
#include "reports/warehouse/WarehouseReport.h"
#include "writeoff/WriteOffDocument.h"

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
    void noFigureBelowZero();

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
    const QVector<Ledger::Line> lines = LedgerSource::lines(code, First, End, RaporKisitlari());
    return Ledger::build(lines, {kind, false}, LedgerSource::unitNames());
}

QVector<Durables::ListeSonuc> unitLists(const QString &hangi)
{
    QVector<Durables::ListeSonuc> out;
    for (const CrossReportFixture::Unit &u : CrossReportFixture::Units)
        out << Durables::buildListe({hangi, First, End, QString::fromUtf8(u.code)});
    return out;
}

QStringList rowsOf(const Durables::ListeSonuc &list)
{
    QStringList out;
    for (const QStringList &r : list.rows)
        if (!r.value(0).isEmpty())
            out << r.value(4) + u':' + r.value(5);
    return out;
}

Schedule::Result schedule(Schedule::Kind kind)
{
    Schedule::Request r;
    r.kind = kind;
    r.from = First;
    r.to = End;
    r.workingYear = End.year();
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
}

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

    // Depo Takip, every description.
    const QVector<WarehouseReport::Group> groups = WarehouseReport::build({End, {}, {}}, true);
    const auto g = std::find_if(groups.begin(), groups.end(),
                                [&](const WarehouseReport::Group &x) { return x.ozellik == ozellik; });
    QVERIFY(g != groups.end());
    QCOMPARE(g->hesapKod, code);
    QCOMPARE(g->giren, received);
    QCOMPARE(g->cikan, out);
    QCOMPARE(g->dusulen, writtenOff);
    QCOMPARE(g->kalan(), inStore);
    QCOMPARE(g->kullanimda(), inUse);
    const QStringList stock = WarehouseReport::stockRows({*g}).value(0);
    QCOMPARE(value(stock.value(6)), inStore);

    // TMY-11 shows what the store holds, and nothing for a description it has none of.
    const QVector<QStringList> handover = WarehouseReport::handoverRows(WarehouseReport::build({End, {}, {}}, false));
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
    for (const Durables::ListeSonuc &l : unitLists(durable ? QStringLiteral("D") : QStringLiteral("T")))
        for (const QStringList &r : l.rows)
            if (r.value(4) == ozellik)
                listed += value(r.value(5));
    QCOMPARE(listed, atUnits);

    // On the books: the count report, the class's line.
    const Durables::SayimSonuc sayim = Durables::buildSayim({First, End});
    const auto s = std::find_if(sayim.rows.begin(), sayim.rows.end(),
                                [&](const QStringList &r) { return r.value(1) == code; });
    QVERIFY(s != sayim.rows.end());
    for (int c = 4; c <= 7; ++c)
        QCOMPARE(value(s->value(c)), onBooks);

    // The ledger of the class ends on the same balance.
    const Ledger::Page ledger = ledgerOf(code);
    QCOMPARE(ledger.girisMiktar - ledger.cikisMiktar, onBooks);

    // The figures that measure the same thing agree.
    QCOMPARE(received - out, inStore);
    if (durable) {
        QCOMPARE(onBooks, inStore + atUnits);
        QCOMPARE(inUse, onBooks);
    } else {
        QCOMPARE(onBooks, inStore);
        QCOMPARE(atUnits, out);
    }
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
    QTest::newRow("03 Kütüphane") << "03" << QStringList{"KLİMA 12000 BTU:1"} << "1,00" << QStringList{} << ""
                                  << QStringList{"KLİMA 12000 BTU:1"} << 1.0;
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
        const Durables::ListeSonuc l = Durables::buildListe({hangi, First, End, unit});
        QVERIFY(l.ok);
        QCOMPARE(rowsOf(l), expected);
        double shown = 0;
        for (const QStringList &r : l.rows)
            if (!r.value(0).isEmpty())
                shown += value(r.value(5));
        QCOMPARE(l.total, shown);
        QCOMPARE(total.isEmpty() ? QString() : l.rows.last().value(5), total);
    }

    const Durables::TekUniteSonuc one = Durables::buildTekUnite(unit);
    QVERIFY(one.ok);
    QStringList rows;
    double shown = 0;
    for (const Durables::TekUniteSatir &s : one.rows) {
        rows << s.ozellik + u':' + Amounts::generalForm(s.miktar);
        shown += s.miktar;
    }
    QCOMPARE(rows, oneUnit);
    QCOMPARE(one.toplam, oneUnitTotal);
    QCOMPARE(one.toplam, shown);
}

// Per second-level account, the count and inventory schedule (TMY-13) of
// 2026: carried forward from 2025, received in 2026, the sum, gone out in 2026
// (consumables issued, durables written off) and carried to 2027, each in
// quantity and value (without VAT).
void CrossReportsTest::perAccount_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("150 01 01") << "150 01 01"
                               << QStringList{"25,00", "2.186,25", "6,00", "7.504,50", "31,00", "9.690,75",
                                              "4,00", "5.003,00", "27,00", "4.687,75"};
    QTest::newRow("253 02 01") << "253 02 01"
                               << QStringList{"2,00", "31.999,98", "", "", "2,00", "31.999,98", "", "", "2,00",
                                              "31.999,98"};
    QTest::newRow("255 01 02") << "255 01 02"
                               << QStringList{"5,00", "93.751,65", "5,00", "53.999,90", "10,00", "147.751,55",
                                              "2,00", "23.750,23", "8,00", "124.001,32"};
    QTest::newRow("255 01 03") << "255 01 03"
                               << QStringList{"4,00", "9.362,00", "", "", "4,00", "9.362,00", "2,00", "4.681,00",
                                              "2,00", "4.681,00"};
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
    for (const QStringList &r : Durables::buildSayim({First, End}).rows)
        if (r.value(1).startsWith(account + u' '))
            books += value(r.value(4));
    QCOMPARE(books, value(figures.value(8)));
}

void CrossReportsTest::scheduleTotalsAgree()
{
    const QStringList expected = {"36,00", "137.299,88", "11,00", "61.504,40", "47,00", "198.804,28",
                                  "8,00",  "33.434,23",  "39,00", "165.370,05"};
    for (Schedule::Kind kind : {Schedule::Kind::Sayim, Schedule::Kind::Hesap, Schedule::Kind::KesinHesap}) {
        const QVector<QStringList> cells = schedule(kind).cells();
        QCOMPARE(cells.last().value(3), QString("GenelToplam"));
        QCOMPARE(cells.last().mid(4), expected);
    }
    // TMY-17: the first-level account of the computers and the desks.
    const QVector<QStringList> kesin = schedule(Schedule::Kind::KesinHesap).cells();
    const auto row = std::find_if(kesin.begin(), kesin.end(), [](const QStringList &r) { return r.value(1) == "255 01"; });
    QVERIFY(row != kesin.end());
    QCOMPARE(row->mid(4), (QStringList{"9,00", "103.113,65", "5,00", "53.999,90", "14,00", "157.113,55", "4,00",
                                       "28.431,23", "10,00", "128.682,32"}));
    // The count report's book quantities add up to what goes to next year.
    QCOMPARE(Durables::buildSayim({First, End}).total, 39.0);
}

// TMY-2 gives an issue line an incoming and an outgoing entry (the balance
// stays), a written-off receipt keeps its incoming entry beside the write-off,
// and a written-off issue line is only the write-off.
void CrossReportsTest::ledgerEntriesOfWriteOffs()
{
    const auto entries = [](const QString &code) {
        QStringList out;
        for (const QStringList &r : Ledger::format(ledgerOf(code)))
            out << QStringLiteral("%1|%2|%3|%4").arg(r.value(2), r.value(4), r.value(11), r.value(16));
        return out;
    };
    // Air conditioner: received 2 (receipt 1), issued 1 (issue 1).
    QCOMPARE(entries("253 02 01 001"),
             (QStringList{"1|2,00|1,00|Tüketim", "1|1,00||", "|3,00|1,00|"}));
    // Desk: received 4; its issue line of 2 written off whole.
    QCOMPARE(entries("255 01 03 001"), (QStringList{"1|4,00|2,00|Düşüm", "|||", "|4,00|2,00|"}));
    // Computer: 1 of the first receipt's 5 written off.
    const QStringList hp = entries("255 01 02 001");
    QVERIFY2(hp.contains("1|5,00|1,00|Düşüm"), qPrintable(hp.join('\n')));
    QCOMPARE(hp.last(), QString("|11,00|5,00|"));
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
    scan("TMY-12", Durables::buildSayim({First, End}).rows);
    for (const QString &hangi : {QStringLiteral("D"), QStringLiteral("T")})
        for (const Durables::ListeSonuc &l : unitLists(hangi))
            scan("TMY-8 " + hangi, l.rows);
    scan("TMY-13", schedule(Schedule::Kind::Sayim).cells());
    scan("TM-15", schedule(Schedule::Kind::Hesap).cells());
    scan("TMY-17", schedule(Schedule::Kind::KesinHesap).cells());
    for (const char *code : {"150 01 01 001", "150 01 01 002", "253 02 01 001", "255 01 02 001", "255 01 02 002",
                             "255 01 03 001"}) {
        const Ledger::Page p = ledgerOf(code);
        scan(QStringLiteral("defter ") + code, Ledger::format(p));
        if (p.girisMiktar - p.cikisMiktar < 0)
            negative << QStringLiteral("defter bakiyesi ") + code;
    }
    QVERIFY2(negative.isEmpty(), qPrintable(negative.join('\n')));
}

QTEST_MAIN(CrossReportsTest)
#include "tst_crossreports.moc"
