// The reports over every voucher line read the lines in ranges of class codes
// side by side (ParallelRead). Each is built both ways on the same file, in one
// read and in parts, and every cell must agree; the ledger walk also agrees with
// reading each material on its own. The file is a few years of vouchers with
// what makes the reports differ from a plain sum: write-offs of the year, of
// later years and without a date, quantities kept as text with a decimal comma,
// lines after the end date, units that change within a class, lines without a
// unit or a description, descriptions that differ in letter case only, a class
// code stored twice, codes that no class has and lines without a code. How the
// ranges are cut is tried on tables of its own: one value holding most rows,
// fewer values than ranges, rows without a value.

#include "TestSupport.h"

#include "data/Database.h"
#include "data/ParallelRead.h"
#include "data/Sql.h"
#include "reports/durables/DurablesBuild.h"
#include "reports/ledgers/Ledger.h"
#include "reports/ledgers/LedgerSource.h"
#include "reports/schedules/ScheduleEngine.h"
#include "reports/warehouse/WarehouseReport.h"

#include <QtTest>

using ParallelRead::Mode;

class ReportReadsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void linesAreReadInParts();
    void rangesByRows_data();
    void rangesByRows();
    void schedules_data();
    void schedules();
    void countReport_data();
    void countReport();
    void storeReports_data();
    void storeReports();
    void ledgerWalk_data();
    void ledgerWalk();
    void ledgerWalkStopsEarly();

private:
    TestDataFolder *m_folder = nullptr;
};

namespace {

// A small generator of its own: the same file on every run.
class Numbers {
public:
    int next(int n)
    {
        m_state = m_state * 1103515245u + 12345u;
        return int((m_state >> 8) % unsigned(n));
    }

private:
    unsigned m_state = 20240517;
};

void fill()
{
    QSqlDatabase genel = Database::connection(DbFile::Genel);
    QSqlDatabase envarta = Database::connection(DbFile::Envarta);
    const QStringList accounts = {"150 01", "150 01 01", "150 01 02", "150 02", "150 02 01",
                                  "253 01", "253 01 01", "253 02", "253 02 04", "255 01", "255 01 03", "255 02",
                                  "255 02 01"};
    const QStringList units = {"ADET", "KUTU", "PAKET", "TAKIM", "KG"};
    QStringList codes;
    Sql::transaction(genel, [&] {
        for (const QString &a : accounts)
            Sql::exec(genel, "INSERT INTO HESAP_K (HesapKod, HesapAd) VALUES (?, ?)", {a, "Hesap " + a});
        for (const QString &a : accounts) {
            if (a.size() != 9)
                continue;
            for (int i = 1; i <= 4; ++i) {
                const QString code = a + QStringLiteral(" %1").arg(i, 3, 10, QLatin1Char('0'));
                codes << code;
                Sql::exec(genel, "INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi) VALUES (?, ?, ?)",
                          {code, "Malzeme " + code, units.at(i % units.size())});
            }
        }
        // A code stored twice.
        Sql::exec(genel, "INSERT INTO URUN_K (HesapKod, MalzAdi, Birimi) VALUES (?, ?, ?)",
                  {codes.at(5), "Aynı kod", "ADET"});
        for (int u = 1; u <= 6; ++u)
            Sql::exec(genel, "INSERT INTO Unite_K (UniteKod, UniteAd) VALUES (?, ?)",
                      {QString::number(u), QStringLiteral("Birim %1").arg(u)});
    });
    codes << "150 09 09 009" << "254 01 01 001";  // on lines only
    const QStringList descriptions = {"KALEM MAVİ", "kalem mavi", "DEFTER", "SIRA", "MASA", "DOLAP", "ÇAY",
                                      "ŞEKER", "SANDALYE", "", "İĞNE"};
    Numbers n;
    Sql::transaction(envarta, [&] {
        for (int year = 2021; year <= 2025; ++year) {
            int numbers[2] = {0, 0};
            for (int v = 0; v < 70; ++v) {
                const int k = n.next(10) < 6 ? 0 : 1;
                const int no = ++numbers[k];
                const QString date = QStringLiteral("%1-%2-%3")
                                         .arg(year)
                                         .arg(1 + v * 12 / 70, 2, 10, QLatin1Char('0'))
                                         .arg(1 + n.next(28), 2, 10, QLatin1Char('0'));
                const int lines = 1 + n.next(8);
                for (int s = 1; s <= lines; ++s) {
                    // Now and then a line without a code (an older file's).
                    const QVariant code = n.next(40) == 0 ? QVariant() : QVariant(codes.at(n.next(int(codes.size()))));
                    const QVariant quantity = n.next(15) == 0 ? QVariant(QStringLiteral("2,5"))
                                                              : QVariant(double(1 + n.next(30)));
                    const double price = (50 + n.next(90000)) / 100.0;
                    QVariant miktar = k == 0 ? quantity : QVariant();
                    QVariant cikan = k == 1 ? quantity : QVariant();
                    QString mark, kabulTarih = date;
                    if (k == 0 && !code.toString().startsWith(QLatin1String("150")) && n.next(8) == 0) {
                        mark = "D";
                        cikan = double(1 + n.next(3));
                        const int off = n.next(5);
                        kabulTarih = off == 0 ? QString() : QStringLiteral("%1-06-15").arg(year + off - 1);
                    }
                    const int u = n.next(12);
                    const QVariant birimi = u == 0 ? QVariant() : QVariant(u == 1 ? QString() : units.at(u % 5));
                    const QString desc = descriptions.at(n.next(int(descriptions.size())));
                    Sql::exec(envarta,
                              "INSERT INTO FIS (FisNo, FCins, Satir, Tarih, HesapKod, Birimi, Ozellik, Miktar,"
                              " Cikan, BirimFiyat, KDV, FCinss, KabulTarih, KabulSayi, Unite, IslemTur,"
                              " KimeVerildigi) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                              {no, k == 0 ? "G" : "C", s, date, code, birimi,
                               desc.isEmpty() && n.next(2) ? QVariant() : QVariant(desc), miktar, cikan,
                               price, n.next(2) ? 18 : 8, mark, kabulTarih.isEmpty() ? QVariant() : kabulTarih,
                               QString::number(1 + n.next(20)),
                               k == 1 ? QString::number(1 + n.next(6)) : QString(), 1 + n.next(19),
                               k == 1 ? QStringLiteral("KİŞİ %1").arg(n.next(4)) : QString()});
                }
            }
        }
        // A busy class, whose ledger is read in ranges of voucher numbers side
        // by side, with an older file's lines among them: one without a
        // voucher number, one whose number is a text.
        for (int i = 0; i < 5200; ++i)
            Sql::exec(envarta,
                      "INSERT INTO FIS (FisNo, FCins, Satir, Tarih, HesapKod, Miktar, Cikan, BirimFiyat, KDV, Unite)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 18, ?)",
                      {1000 + i / 8, i % 3 ? "C" : "G", 1 + i % 8,
                       QStringLiteral("%1-%2-10").arg(2021 + i % 4).arg(1 + i % 12, 2, 10, QLatin1Char('0')),
                       codes.at(1), i % 3 ? QVariant() : QVariant(5 + i % 7), i % 3 ? QVariant(1 + i % 4) : QVariant(),
                       (100 + i % 900) / 100.0, i % 3 ? QString::number(1 + i % 6) : QString()});
        for (const QVariant &no : {QVariant(), QVariant(QStringLiteral("x7"))})
            Sql::exec(envarta,
                      "INSERT INTO FIS (FisNo, FCins, Satir, Tarih, HesapKod, Miktar, BirimFiyat, KDV)"
                      " VALUES (?, 'G', 1, '2023-05-05', ?, 3, 12.5, 18)",
                      {no, codes.at(1)});
    });
}

QStringList cellsOf(const QVector<QStringList> &rows)
{
    QStringList out;
    for (const QStringList &r : rows)
        out << r.join(u'|');
    return out;
}

} // namespace

void ReportReadsTest::initTestCase()
{
    m_folder = new TestDataFolder;
    fill();
}

void ReportReadsTest::cleanupTestCase()
{
    delete m_folder;
}

// The file is cut into several ranges, each code in one of them.
void ReportReadsTest::linesAreReadInParts()
{
    const QVector<ParallelRead::Range> ranges =
        ParallelRead::ranges(DbFile::Envarta, "FIS", "HesapKod", Mode::Parallel);
    QVERIFY2(ranges.size() > 2, qPrintable(QString::number(ranges.size())));
    QVERIFY(!ranges.first().from.isValid());
    QVERIFY(!ranges.last().to.isValid());
    for (qsizetype i = 1; i < ranges.size(); ++i)
        QCOMPARE(ranges.at(i).from, ranges.at(i - 1).to);
    QCOMPARE(ParallelRead::ranges(DbFile::Envarta, "FIS", "HesapKod", Mode::Single).size(), 1);
    // Every line read once over all the ranges.
    const qint64 lines = Sql::scalar(Database::connection(DbFile::Envarta), "SELECT count(*) FROM FIS").toLongLong();
    const QVector<qint64> counts = ParallelRead::read<qint64>(
        DbFile::Envarta, ranges, [](const ParallelRead::Reader &reader, const ParallelRead::Range &range) {
            ParallelRead::Rows row =
                reader.rows("SELECT count(*) FROM FIS WHERE " + range.condition("HesapKod"), range.values());
            return row.next() ? row.integer(0) : qint64(-1);
        });
    qint64 sum = 0;
    for (qint64 c : counts)
        sum += c;
    QCOMPARE(sum, lines);
    QVERIFY(Sql::scalar(Database::connection(DbFile::Envarta), "SELECT count(*) FROM FIS WHERE HesapKod IS NULL")
                .toLongLong() > 0);
}

// Ranges cut from a table of values: each rows' value (and the rows without
// one) read by exactly one range, the ranges about equal in rows where the
// values allow it, and what each range holds near its estimated share.
void ReportReadsTest::rangesByRows_data()
{
    QTest::addColumn<QStringList>("values");  // "value*rows"; "-" is a row without a value
    QTest::addColumn<int>("minRanges");       // ranges with rows, at least (threads() permitting)
    QTest::addColumn<int>("maxRanges");       // ranges with rows, at most
    QStringList even, heavy, heavyLast;
    for (int i = 0; i < 60; ++i)
        even << QStringLiteral("K%1*50").arg(i, 3, 10, QLatin1Char('0'));
    heavy << "K000*20" << "K001*20" << "K500*6000";
    heavyLast = heavy;
    for (int i = 2; i < 40; ++i)
        heavy << QStringLiteral("K%1*20").arg(i, 3, 10, QLatin1Char('0'));
    heavyLast << "ZZZ*6000";
    QTest::newRow("even values") << even << 4 << 32;
    QTest::newRow("one value holds most rows") << heavy << 3 << 32;
    QTest::newRow("the last value holds most rows") << heavyLast << 2 << 4;
    QTest::newRow("fewer values than ranges") << QStringList{"A*900", "B*900", "C*900"} << 2 << 3;
    QTest::newRow("rows without a value") << QStringList{"-*500", "A*900", "B*900", "Ç*900", "ç*10"} << 3 << 5;
    QTest::newRow("one value") << QStringList{"A*3000"} << 1 << 1;
    QTest::newRow("one value and rows without") << QStringList{"-*30", "A*3000"} << 1 << 1;
    QTest::newRow("a few rows") << QStringList{"A*3", "B*4"} << 1 << 1;
    QTest::newRow("no rows") << QStringList{} << 0 << 1;
}

void ReportReadsTest::rangesByRows()
{
    QFETCH(QStringList, values);
    QFETCH(int, minRanges);
    QFETCH(int, maxRanges);
    QSqlDatabase envarta = Database::connection(DbFile::Envarta);
    QMap<QString, qint64> rows;  // "-" for the rows without a value
    qint64 total = 0;
    Sql::transaction(envarta, [&] {
        Sql::exec(envarta, "DROP TABLE IF EXISTS Kesit");
        Sql::exec(envarta, "CREATE TABLE Kesit (Kod TEXT)");
        Sql::exec(envarta, "CREATE INDEX Kesit_Kod ON Kesit (Kod)");
        // Spread over the table, as saves over the years spread a class's lines.
        QVector<QVariant> all;
        for (const QString &v : values) {
            const QString value = v.section(u'*', 0, 0);
            const int count = v.section(u'*', 1).toInt();
            rows[value] += count;
            total += count;
            for (int i = 0; i < count; ++i)
                all << (value == u"-" ? QVariant() : QVariant(value));
        }
        Numbers n;
        for (qsizetype i = all.size() - 1; i > 0; --i)
            std::swap(all[i], all[n.next(int(i + 1))]);
        for (const QVariant &v : all)
            Sql::exec(envarta, "INSERT INTO Kesit (Kod) VALUES (?)", {v});
    });
    const QVector<ParallelRead::Range> ranges = ParallelRead::ranges(DbFile::Envarta, "Kesit", "Kod", Mode::Parallel);
    QVERIFY(!ranges.isEmpty());
    // Each range's rows by value.
    const QVector<QMap<QString, qint64>> read = ParallelRead::read<QMap<QString, qint64>>(
        DbFile::Envarta, ranges, [](const ParallelRead::Reader &reader, const ParallelRead::Range &range) {
            QMap<QString, qint64> out;
            ParallelRead::Rows row = reader.rows(
                "SELECT Kod, count(*) FROM Kesit WHERE " + range.condition("Kod") + " GROUP BY Kod", range.values());
            while (row.next())
                out[row.isNull(0) ? QStringLiteral("-") : row.text(0)] += row.integer(1);
            return out;
        });
    QMap<QString, qint64> seen;
    QMap<QString, int> rangesOf;
    int withRows = 0;
    double shares = 0;
    for (qsizetype i = 0; i < read.size(); ++i) {
        qint64 inRange = 0;
        for (auto it = read.at(i).cbegin(); it != read.at(i).cend(); ++it) {
            seen[it.key()] += it.value();
            ++rangesOf[it.key()];
            inRange += it.value();
        }
        withRows += inRange > 0 ? 1 : 0;
        shares += ranges.at(i).share;
        // What a range holds is near what it was estimated to hold.
        if (ranges.size() > 1 && total > 0)
            QVERIFY2(std::abs(double(inRange) / double(total) - ranges.at(i).share) < 0.1,
                     qPrintable(QStringLiteral("range %1: %2 of %3 rows, share %4")
                                    .arg(i).arg(inRange).arg(total).arg(ranges.at(i).share)));
    }
    QCOMPARE(seen, rows);
    for (auto it = rangesOf.cbegin(); it != rangesOf.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(it.key()));
    QVERIFY(std::abs(shares - 1.0) < 1e-9 || ranges.size() == 1);
    const int possible = ParallelRead::threads() * 4;
    QVERIFY2(withRows >= std::min(minRanges, possible) && withRows <= maxRanges,
             qPrintable(QString::number(withRows)));
    // The busiest range holds little more than a share of the rows, unless one value fills more.
    if (withRows > 1 && values.size() >= 40) {
        qint64 biggestValue = 0, biggestRange = 0;
        for (qint64 r : rows)
            biggestValue = std::max(biggestValue, r);
        for (const QMap<QString, qint64> &part : read) {
            qint64 inRange = 0;
            for (qint64 r : part)
                inRange += r;
            biggestRange = std::max(biggestRange, inRange);
        }
        QVERIFY2(biggestRange <= std::max<qint64>(biggestValue + total / 20, total * 2 / possible),
                 qPrintable(QStringLiteral("%1 of %2").arg(biggestRange).arg(total)));
    }
    Sql::exec(envarta, "DROP TABLE Kesit");
}

void ReportReadsTest::schedules_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("firstLevel");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("mainAccount");
    using K = Schedule::Kind;
    for (int year : {2022, 2024}) {
        const QDate end(year, 12, 31);
        QTest::addRow("TMY-13 %d", year) << int(K::Sayim) << end << QString() << QString() << QString();
        QTest::addRow("TM-15 %d", year) << int(K::Hesap) << end << QString() << QString() << QString();
        QTest::addRow("TMY-17 %d", year) << int(K::KesinHesap) << end << QString() << QString() << QString();
    }
    QTest::newRow("TMY-13 mid-year") << int(K::Sayim) << QDate(2023, 6, 30) << QString() << QString() << QString();
    QTest::newRow("TMY-17 with later lines") << int(K::KesinHesap) << QDate(2025, 12, 31) << QString() << QString()
                                             << QString();
    QTest::newRow("TMY-13 one first-level account")
        << int(K::Sayim) << QDate(2024, 12, 31) << "150 01" << QString() << QString();
    QTest::newRow("TM-15 one first-level account")
        << int(K::Hesap) << QDate(2024, 12, 31) << "255 02" << QString() << QString();
    QTest::newRow("TMY-13 one unit") << int(K::Sayim) << QDate(2024, 12, 31) << QString() << "3" << QString();
    QTest::newRow("TMY-17 one main account")
        << int(K::KesinHesap) << QDate(2024, 12, 31) << QString() << QString() << "255";
}

void ReportReadsTest::schedules()
{
    QFETCH(int, kind);
    QFETCH(QDate, to);
    QFETCH(QString, firstLevel);
    QFETCH(QString, unit);
    QFETCH(QString, mainAccount);
    Schedule::Request r;
    r.kind = Schedule::Kind(kind);
    r.from = QDate(1900, 1, 1);
    r.to = to;
    r.workingYear = r.kind == Schedule::Kind::KesinHesap ? 2024 : to.year();
    if (!firstLevel.isEmpty())
        r.firstLevel = firstLevel;
    r.unitCode = unit;
    r.mainAccount = mainAccount;
    const Schedule::Result one = Schedule::build(r, Mode::Single);
    const Schedule::Result parts = Schedule::build(r, Mode::Parallel);
    QCOMPARE(one.status, Schedule::Result::Status::Ok);
    QVERIFY(one.rows.size() > 1);
    QCOMPARE(cellsOf(parts.cells()), cellsOf(one.cells()));
    QCOMPARE(parts.lastCode, one.lastCode);
    QCOMPARE(parts.lastName, one.lastName);
}

void ReportReadsTest::countReport_data()
{
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("range");
    QTest::newRow("every class") << QDate(2024, 12, 31) << false;
    QTest::newRow("earlier end") << QDate(2022, 3, 31) << false;
    QTest::newRow("a range of codes") << QDate(2025, 12, 31) << true;
}

void ReportReadsTest::countReport()
{
    QFETCH(QDate, to);
    QFETCH(bool, range);
    Durables::CountRequest r;
    r.from = QDate(1900, 1, 1);
    r.to = to;
    r.hasRange = range;
    r.rangeStart = "150 01 02";
    r.rangeEnd = "253 02 04 002";
    const Durables::CountResult one = Durables::buildCount(r, Mode::Single);
    const Durables::CountResult parts = Durables::buildCount(r, Mode::Parallel);
    QCOMPARE(one.status, Durables::CountResult::Status::Ok);
    QVERIFY(one.rows.size() > 3);
    QCOMPARE(cellsOf(parts.rows), cellsOf(one.rows));
    QCOMPARE(parts.total, one.total);
}

void ReportReadsTest::storeReports_data()
{
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("range");
    QTest::addColumn<bool>("bitenler");
    QTest::newRow("stock") << QDate(2024, 12, 31) << false << false;
    QTest::newRow("handover, finished ones too") << QDate(2025, 12, 31) << false << true;
    QTest::newRow("a range of codes") << QDate(2023, 12, 31) << true << true;
}

void ReportReadsTest::storeReports()
{
    QFETCH(QDate, to);
    QFETCH(bool, range);
    QFETCH(bool, bitenler);
    WarehouseReport::Filter f;
    f.to = to;
    if (range)
        f.code = ReportFilter::range("HesapKod", "150 02", "255 01 03 004");
    const QVector<WarehouseReport::Group> one = WarehouseReport::build(f, bitenler, Mode::Single);
    const QVector<WarehouseReport::Group> parts = WarehouseReport::build(f, bitenler, Mode::Parallel);
    QVERIFY(one.size() > 3);
    QCOMPARE(cellsOf(WarehouseReport::stockRows(parts)), cellsOf(WarehouseReport::stockRows(one)));
    QCOMPARE(cellsOf(WarehouseReport::handoverRows(parts)), cellsOf(WarehouseReport::handoverRows(one)));
    // Descriptions that differ in letter case only are two rows.
    QStringList names;
    for (const WarehouseReport::Group &g : one)
        names << g.description;
    QVERIFY(names.contains("KALEM MAVİ") && names.contains("kalem mavi"));
}

void ReportReadsTest::ledgerWalk_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("kdvEkle");
    QTest::newRow("T") << "T" << true;
    QTest::newRow("D") << "D" << false;
}

// The walk reads every material's lines once; each material's ledger is the
// one its own reading gives, in the same order, in parts or in one read.
void ReportReadsTest::ledgerWalk()
{
    QFETCH(QString, kind);
    QFETCH(bool, kdvEkle);
    const QVector<LedgerSource::Material> materials = LedgerSource::materials(kind, ReportFilters()).value;
    QVERIFY(materials.size() > 5);
    const QHash<QString, QString> units = LedgerSource::unitNames();
    LedgerWalk::Request request;
    request.materials = materials;
    request.from = QDate(1900, 1, 1);
    request.to = QDate(2024, 12, 31);
    request.options.kind = kind;
    request.options.addVat = kdvEkle;
    request.unitNames = units;
    QStringList walked[2];
    for (Mode mode : {Mode::Single, Mode::Parallel}) {
        request.mode = mode;
        LedgerWalk walk(request);
        LedgerWalk::Sheet sheet;
        while (walk.next(&sheet))
            walked[mode == Mode::Parallel] << sheet.material.code + u'#' + QString::number(sheet.lines) + u'#'
                                                  + sheet.firstDate + u'#'
                                                  + cellsOf(Ledger::format(sheet.page)).join(u'/');
    }
    QStringList each;
    for (const LedgerSource::Material &m : materials) {
        const QVector<Ledger::Line> lines =
            LedgerSource::lines(m.code, request.from, request.to, ReportFilters()).value;
        const QString first = lines.isEmpty() ? QString() : lines.first().date;
        each << m.code + u'#' + QString::number(lines.size()) + u'#' + first + u'#'
                    + (lines.isEmpty() ? QString()
                                       : cellsOf(Ledger::format(Ledger::build(lines, request.options, units))).join(u'/'));
    }
    QCOMPARE(walked[0].size(), materials.size());
    QCOMPARE(walked[0], each);
    QCOMPARE(walked[1], each);
    // One material alone (the window restricted to one code): its lines are
    // read in ranges of voucher numbers side by side, the same lines in the same order.
    for (int i = 0; i < materials.size(); ++i) {
        request.materials = {materials.at(i)};
        request.mode = Mode::Parallel;
        LedgerWalk walk(request);
        LedgerWalk::Sheet sheet;
        QVERIFY(walk.next(&sheet));
        QCOMPARE(sheet.material.code + u'#' + QString::number(sheet.lines) + u'#' + sheet.firstDate + u'#'
                     + cellsOf(Ledger::format(sheet.page)).join(u'/'),
                 each.at(i));
        QVERIFY(!walk.next(&sheet));
    }
}

// Ending a walk after its first material (the window's No) stops the reading.
void ReportReadsTest::ledgerWalkStopsEarly()
{
    LedgerWalk::Request request;
    request.materials = LedgerSource::materials("D", ReportFilters()).value;
    request.from = QDate(1900, 1, 1);
    request.to = QDate(2025, 12, 31);
    request.options.kind = "D";
    for (int round = 0; round < 20; ++round) {
        LedgerWalk walk(request);
        LedgerWalk::Sheet sheet;
        QVERIFY(walk.next(&sheet));
        QCOMPARE(sheet.material.code, request.materials.first().code);
    }
}

QTEST_GUILESS_MAIN(ReportReadsTest)
#include "tst_reportreads.moc"
