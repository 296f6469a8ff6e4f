// Durable-goods list and count report timings on a decade of generated vouchers:
//   bench_durables [--lines N] [--keep DIR]
// The count report TMY-12 over every class (the classes, the lines summed per
// class in ranges of class codes side by side, the rows and their cells)
// beside its floor: the program's own grouped statement over the covering
// index of a class's lines, in one read (SQLite sums the same rows no
// cheaper); its parallel floor is the same statement over the same ranges
// side by side. It must stay under a second and within 1.5 times the one
// read. One unit's durable-goods list (and its consumption list) beside the
// program's own statement for the unit's lines stepped bare, and beside the
// same statement over the spans of voucher numbers the list reads side by
// side: under 50 ms.
// Each repetition lists the next unit, so the figures are not those of one
// unit; every unit is listed once before the timing, by the program and by
// its floor alike, so that the floor does not read pages the program's run
// has just brought in while the program reads them cold.

#include "BareRead.h"
#include "BenchHarness.h"
#include "BenchSetup.h"

#include "data/Database.h"
#include "reports/durables/DurablesBuild.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

QVector<ParallelRead::Range> codeRanges()
{
    return ParallelRead::ranges(DbFile::Envarta, QStringLiteral("FIS"), QStringLiteral("HesapKod"),
                                ParallelRead::Mode::Parallel);
}

void listUnit(const Durables::ListRequest &r)
{
    const Durables::ListResult result = Durables::buildList(r);
    if (!result.ok)
        std::fprintf(stderr, "list failed: %s\n", qPrintable(result.error));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchSetup setup(app.arguments());
    if (!setup.openWithVouchers())
        return BenchHarness::NotRun;
    const QDate from(1900, 1, 1);
    const QDate to(setup.options.firstYear + setup.options.years - 1, 12, 31);

    QStringList units;
    for (const Durables::Unit &u : Durables::units(QString()).value)
        units << u.code;
    if (units.isEmpty()) {
        std::fprintf(stderr, "no units in the generated data\n");
        return BenchHarness::NotRun;
    }

    bool ok = false;
    {
        BenchHarness h;
        BenchHarness::Measure sayim;
        sayim.name = QStringLiteral("TMY-12 count report, every class");
        sayim.run = [from, to](int) {
            Durables::CountRequest r;
            r.from = from;
            r.to = to;
            const Durables::CountResult result = Durables::buildCount(r);
            if (result.status != Durables::CountResult::Status::Ok)
                std::fprintf(stderr, "count report failed: %s\n", qPrintable(result.error));
        };
        Durables::CountRequest all;
        all.from = from;
        all.to = to;
        sayim.floor = [all](int) {
            QVariantList values;
            const QString statement = Durables::countStatement(all, ParallelRead::Range{}, &values);
            BareRead::step(DbFile::Envarta, statement, values);
        };
        sayim.parallelFloor = [all](int) {
            BareRead::stepInParts(DbFile::Envarta, codeRanges(),
                                  [all](const ParallelRead::Range &range, int, QVariantList *values) {
                                      return Durables::countStatement(all, range, values);
                                  });
        };
        sayim.note = QStringLiteral("floor: the program's own grouped statement, one read");
        sayim.targetMs = 1000.0;
        sayim.maxRatio = 1.5;
        sayim.repetitions = 10;
        sayim.warmups = 2;
        h.add(sayim);

        for (const QString &hangi : {QStringLiteral("D"), QStringLiteral("T")}) {
            BenchHarness::Measure liste;
            liste.name = hangi == QLatin1String("D") ? QStringLiteral("TMY-8 durable list, one unit")
                                                     : QStringLiteral("consumption list, one unit");
            // The i-th run's request: the units in turn.
            const auto request = [=](int i) {
                Durables::ListRequest r;
                r.variant = hangi;
                r.from = from;
                r.to = to;
                r.unitCode = units.at(i % units.size());
                return r;
            };
            liste.run = [=](int i) { listUnit(request(i)); };
            liste.floor = [=](int i) {
                const Durables::ListRequest r = request(i);
                BareRead::step(DbFile::Envarta, Durables::listStatement(r), Durables::listValues(r, {}));
            };
            liste.parallelFloor = [=](int i) {
                const Durables::ListRequest r = request(i);
                BareRead::stepInParts(DbFile::Envarta, Durables::listParts(r, ParallelRead::Mode::Parallel),
                                      [r](const ParallelRead::Range &range, int, QVariantList *values) {
                                          *values = Durables::listValues(r, range);
                                          return Durables::listStatement(r, range);
                                      });
            };
            liste.note = QStringLiteral("floor: the program's own statement for the unit's lines; par. floor: "
                                        "the same statement over the spans of voucher numbers the program "
                                        "reads side by side; all read every unit once before timing, so none "
                                        "finds the pages another brought in");
            liste.targetMs = 50.0;
            liste.repetitions = 40;
            liste.warmups = int(units.size());
            h.add(liste);
        }
        ok = h.run();
    }
    Database::closeAll();
    return BenchHarness::exitCode(ok);
}
