// Store stock timings on a decade of generated vouchers:
//   bench_warehouse [--lines N] [--keep DIR]
// The stock report over every description (the grouped query, the rows and
// their cells) beside one bare grouped SQLite query over the same lines. The
// report may take 1.5 times that query and must stay under a second.

#include "BenchHarness.h"
#include "BenchSetup.h"

#include "data/Database.h"
#include "reports/warehouse/WarehouseReport.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

namespace {

void bareGrouped(const QDate &to)
{
    QSqlQuery q(Database::connection(DbFile::Envarta));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT Ozellik, total(Miktar), total(Cikan) FROM FIS"
                             " WHERE Tarih >= '1900-01-01' AND Tarih <= ? GROUP BY Ozellik"));
    q.addBindValue(to.toString(QStringLiteral("yyyy-MM-dd")));
    q.exec();
    while (q.next())
        q.value(0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchSetup setup(app.arguments());
    if (!setup.openWithVouchers())
        return 1;
    const QDate to(setup.options.firstYear + setup.options.years - 1, 12, 31);
    bool ok = false;
    {
        BenchHarness h;
        WarehouseReport::Filter f;
        f.to = to;
        BenchHarness::Measure stock{QStringLiteral("store stock, every description"),
                                    [f](int) { WarehouseReport::stockRows(WarehouseReport::build(f, false)); },
                                    [to](int) { bareGrouped(to); }, 1000.0, 1.5, 10};
        h.add(stock);
        BenchHarness::Measure handover{QStringLiteral("store handover, every description"),
                                       [f](int) { WarehouseReport::handoverRows(WarehouseReport::build(f, true)); },
                                       [to](int) { bareGrouped(to); }, 1000.0, 1.5, 10};
        h.add(handover);
        ok = h.run();
    }
    Database::closeAll();
    return ok ? 0 : 2;
}
