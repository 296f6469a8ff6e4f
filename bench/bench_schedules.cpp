// Account schedule timings on a decade of generated vouchers:
//   bench_schedules [--lines N] [--keep DIR]
// Each schedule is built in full (chart of accounts, every voucher line of the
// range read in ranges of class codes side by side, summed per class and
// unit, the rows and their cells) beside its floor: the program's own
// statement for the lines, stepped bare on one connection. That is one read
// of the same rows from the covering index of a class's lines; SQLite gives
// them no cheaper, and a grouped statement reads the same rows. Its parallel
// floor is the same statements over the same ranges side by side. A schedule
// must stay under a second and within 1.5 times the one read.

#include "BareRead.h"
#include "BenchHarness.h"
#include "BenchSetup.h"
#include "VoucherDataGenerator.h"

#include "data/Database.h"
#include "reports/schedules/ScheduleEngine.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void buildSchedule(const Schedule::Request &r)
{
    const Schedule::Result result = Schedule::build(r);
    if (result.status != Schedule::Result::Status::Ok)
        std::fprintf(stderr, "schedule failed: %s\n", qPrintable(result.error));
    result.cells();
}

QVector<ParallelRead::Range> codeRanges()
{
    return ParallelRead::ranges(DbFile::Envarta, QStringLiteral("FIS"), QStringLiteral("HesapKod"),
                                ParallelRead::Mode::Parallel);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchSetup setup(app.arguments());
    const VoucherDataGenerator::Options &options = setup.options;
    if (!setup.openWithVouchers())
        return BenchHarness::NotRun;
    const int year = options.firstYear + options.years - 1;

    bool ok = false;
    {
        BenchHarness h;
        const auto add = [&h](const QString &name, const Schedule::Request &r) {
            BenchHarness::Measure m;
            m.name = name;
            m.run = [r](int) { buildSchedule(r); };
            m.floor = [r](int) {
                QVariantList values;
                const QString statement = Schedule::linesStatement(r, ParallelRead::Range{}, &values);
                BareRead::step(DbFile::Envarta, statement, values);
            };
            m.parallelFloor = [r](int) {
                BareRead::stepInParts(DbFile::Envarta, codeRanges(),
                                      [r](const ParallelRead::Range &range, int, QVariantList *values) {
                                          return Schedule::linesStatement(r, range, values);
                                      });
            };
            m.note = QStringLiteral("floor: the program's own statement for the lines, one read");
            m.targetMs = 1000.0;
            m.maxRatio = 1.5;
            m.repetitions = 10;
            m.warmups = 2;
            h.add(m);
        };
        Schedule::Request r;
        r.from = QDate(1900, 1, 1);
        r.to = QDate(year, 12, 31);
        r.workingYear = year;
        r.kind = Schedule::Kind::Sayim;
        add(QStringLiteral("TMY-13 count schedule"), r);
        r.kind = Schedule::Kind::Hesap;
        add(QStringLiteral("TM-15 account schedule"), r);
        r.kind = Schedule::Kind::KesinHesap;
        add(QStringLiteral("TMY-17 final-account summary"), r);
        r.kind = Schedule::Kind::Sayim;
        r.firstLevel = QStringLiteral("150 01");
        add(QStringLiteral("TMY-13, one first-level account"), r);
        ok = h.run();
    }
    Database::closeAll();
    return BenchHarness::exitCode(ok);
}
