// Store stock timings on a decade of generated vouchers:
//   bench_warehouse [--lines N] [--keep DIR]
// The stock and handover reports over every description (the lines read in
// ranges of class codes side by side, summed per description, the rows and
// their cells) beside their floor: the best single statement for the same
// figures, the covering index of a class's lines read once and grouped by
// description (a scan and a sort). Its parallel floor is the program's own
// statements for the lines over the same ranges side by side. A report must
// stay within 1.5 times the floor, under half a second on 500,000 lines and
// under a second on more; also at the year-end before the last, where the
// lines of later write-off reports count as they stood.

#include "BareRead.h"
#include "BenchHarness.h"
#include "BenchSetup.h"

#include "common/TurkishText.h"
#include "data/Database.h"
#include "reports/WriteOffDate.h"
#include "reports/warehouse/WarehouseReport.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void grouped(const QDate &to)
{
    // Each line as it stood at the end date, as the reports take it.
    BareRead::step(DbFile::Envarta,
                   QStringLiteral("SELECT Ozellik, max(rowid), HesapKod, Birimi, total(Miktar), total(%1),"
                                  " total(CASE WHEN %2 THEN Cikan END)"
                                  " FROM FIS INDEXED BY FIS_Malzeme WHERE Tarih >= ? AND Tarih <= ?"
                                  " AND Ozellik IS NOT NULL AND Ozellik <> '' GROUP BY Ozellik")
                       .arg(WriteOffDate::cikan(WriteOffDate::Kabul::InIndex),
                            WriteOffDate::writtenOff(WriteOffDate::Kabul::InIndex)),
                   {WriteOffDate::end(to), WriteOffDate::end(to), TurkishText::isoDate(WarehouseReport::FirstDay),
                    TurkishText::isoDate(to)});
}

void linesInParts(const WarehouseReport::Filter &f)
{
    BareRead::stepInParts(DbFile::Envarta,
                          ParallelRead::ranges(DbFile::Envarta, QStringLiteral("FIS"), QStringLiteral("HesapKod"),
                                               ParallelRead::Mode::Parallel),
                          [f](const ParallelRead::Range &range, int, QVariantList *values) {
                              return WarehouseReport::statement(f, range, values);
                          });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchSetup setup(app.arguments());
    if (!setup.openWithVouchers())
        return BenchHarness::NotRun;
    const QDate to(setup.options.firstYear + setup.options.years - 1, 12, 31);
    const double target = setup.lines() > 1000000 ? 1000.0 : 500.0;
    bool ok = false;
    {
        BenchHarness h;
        const auto add = [&h, target](const QString &name, const WarehouseReport::Filter &f, bool handover) {
            BenchHarness::Measure m;
            m.name = name;
            m.run = [f, handover](int) {
                if (handover)
                    WarehouseReport::handoverRows(WarehouseReport::build(f, true));
                else
                    WarehouseReport::stockRows(WarehouseReport::build(f, false));
            };
            m.floor = [f](int) { grouped(f.to); };
            m.parallelFloor = [f](int) { linesInParts(f); };
            m.note = QStringLiteral("floor: one grouped read of the covering index (scan and sort);"
                                    " parallel floor: the program's own statements");
            m.targetMs = target;
            m.maxRatio = 1.5;
            m.repetitions = 10;
            m.warmups = 2;
            h.add(m);
        };
        WarehouseReport::Filter f;
        f.to = to;
        add(QStringLiteral("store stock, every description"), f, false);
        add(QStringLiteral("store handover, every description"), f, true);
        // A year-end before the last: the lines of later write-off reports are read as they stood.
        f.to = QDate(to.year() - 1, 12, 31);
        add(QStringLiteral("store stock, the year-end before"), f, false);
        ok = h.run();
    }
    Database::closeAll();
    return BenchHarness::exitCode(ok);
}
