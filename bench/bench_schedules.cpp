// Account schedule timings on a decade of generated vouchers:
//   bench_schedules [--lines N] [--keep DIR]
// Each schedule is built in full (chart of accounts, every voucher line of the
// range, the merged rows and their cells) beside one bare grouped SQLite query
// over the same lines. A build may take 1.5 times that query plus 100 ms.

#include "BenchHarness.h"
#include "BenchSetup.h"
#include "VoucherDataGenerator.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "reports/schedules/ScheduleEngine.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

namespace {

void buildSchedule(const Schedule::Request &r)
{
    const Schedule::Result result = Schedule::build(r);
    if (result.status != Schedule::Result::Status::Ok)
        std::fprintf(stderr, "schedule failed: %s\n", qPrintable(result.error));
    result.cells();
}

// The lines of the range summed per group, and nothing else.
void bareGrouped(const QString &group, const Schedule::Request &r)
{
    QSqlQuery q(Database::connection(DbFile::Envarta));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1, total(Miktar), total(Miktar * BirimFiyat), total(Cikan),"
                             " total(Cikan * BirimFiyat) FROM FIS WHERE Tarih >= ? AND Tarih <= ?"
                             " GROUP BY %1").arg(group));
    q.addBindValue(r.from.toString(QStringLiteral("yyyy-MM-dd")));
    q.addBindValue(r.to.toString(QStringLiteral("yyyy-MM-dd")));
    q.exec();
    while (q.next())
        q.value(0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchSetup setup(app.arguments());
    const VoucherDataGenerator::Options &options = setup.options;
    if (!setup.openWithVouchers())
        return 1;
    const int year = options.firstYear + options.years - 1;

    bool ok = false;
    {
        BenchHarness h;
        const auto add = [&h](const QString &name, const Schedule::Request &r, const QString &group) {
            BenchHarness::Measure m;
            m.name = name;
            m.run = [r](int) { buildSchedule(r); };
            m.floor = [r, group](int) { bareGrouped(group, r); };
            m.maxRatio = 1.5;
            m.repetitions = 10;
            m.slackMs = 100.0;
            m.warmups = 2;
            h.add(m);
        };
        Schedule::Request r;
        r.from = QDate(1900, 1, 1);
        r.to = QDate(year, 12, 31);
        r.workingYear = year;
        r.kind = Schedule::Kind::Sayim;
        add(QStringLiteral("TMY-13 count schedule"), r, QStringLiteral("substr(HesapKod, 1, 9)"));
        r.kind = Schedule::Kind::Hesap;
        add(QStringLiteral("TM-15 account schedule"), r, QStringLiteral("substr(HesapKod, 1, 9), Birimi"));
        r.kind = Schedule::Kind::KesinHesap;
        add(QStringLiteral("TMY-17 final-account summary"), r, QStringLiteral("substr(HesapKod, 1, 6)"));
        r.kind = Schedule::Kind::Sayim;
        r.firstLevel = QStringLiteral("150 01");
        add(QStringLiteral("TMY-13, one first-level account"), r, QStringLiteral("substr(HesapKod, 1, 9)"));
        ok = h.run();
    }
    Database::closeAll();
    return ok ? 0 : 2;
}
