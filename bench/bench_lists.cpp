// List window timings on a decade of generated vouchers:
//   bench_lists [--lines N] [--keep DIR]
// Each list is measured from its query to the first screen of rows (40 rows
// read through the list's model), beside the bare SQLite query for the same rows.

#include "BenchHarness.h"
#include "BenchSetup.h"
#include "VoucherDataGenerator.h"

#include "common/ListeFormu.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "voucherdocs/MovementListQuery.h"
#include "voucherdocs/VoucherListQuery.h"

#include <QApplication>
#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int ScreenRows = 40;
constexpr int ModelBatch = 256;

// What the grid does for its first screen: run the query, read 40 rows' texts.
void firstScreen(const ListSql::Query &q, int columns)
{
    ListeModel model;
    QString error;
    if (!model.run(Database::connection(DbFile::Envarta), q, &error)) {
        std::fprintf(stderr, "list failed: %s\n", qPrintable(error));
        return;
    }
    const int rows = std::min(ScreenRows, model.rowCount());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            model.text(r, c);
}

// The same rows straight from SQLite: the rows the model reads for its first
// screen (it fetches a batch of 256, of which the grid shows 40).
void bare(const ListSql::Query &q, int columns)
{
    QSqlQuery query(Database::connection(DbFile::Envarta));
    query.setForwardOnly(true);
    query.prepare(q.statement);
    for (const QVariant &v : q.values)
        query.addBindValue(v);
    query.exec();
    for (int r = 0; r < ModelBatch && query.next(); ++r)
        for (int c = 0; c < columns; ++c)
            query.value(c);
}

void addList(BenchHarness &h, const QString &name, const ListSql::Query &q, int columns)
{
    h.add({name, [q, columns](int) { firstScreen(q, columns); },
           [q, columns](int) { bare(q, columns); }, 100.0, 3.0, 30});
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const BenchSetup setup(app.arguments());
    const VoucherDataGenerator::Options &options = setup.options;
    if (!setup.openWithVouchers())
        return 1;
    const int year = options.firstYear + options.years - 1;

    bool ok = false;
    {
        BenchHarness h;

        VoucherListQuery::Filter v;
        v.kind = QStringLiteral("G");
        v.from = QDate(1900, 1, 1);
        v.to = QDate(year, 12, 31);
        v.year = year;
        addList(h, QStringLiteral("voucher list, no filter"), VoucherListQuery::build(v),
                VoucherListQuery::ColumnCount);
        v.ozellik = QStringLiteral("dosya");
        addList(h, QStringLiteral("voucher list, starts-with"), VoucherListQuery::build(v),
                VoucherListQuery::ColumnCount);
        v.ozellik.clear();
        v.year = 0;
        v.teslimAlan = QStringLiteral("ayşe");
        addList(h, QStringLiteral("voucher list, all years, person"), VoucherListQuery::build(v),
                VoucherListQuery::ColumnCount);

        MovementListQuery::Filter m;
        m.from = QDate(1900, 1, 1);
        m.to = QDate(year, 12, 31);
        addList(h, QStringLiteral("movement list, no filter"), MovementListQuery::build(m),
                MovementListQuery::ColumnCount);
        m.ozellik = QStringLiteral("dosya");
        addList(h, QStringLiteral("movement list, starts-with"), MovementListQuery::build(m),
                MovementListQuery::ColumnCount);
        m.ozellik = QStringLiteral("tebeşir");
        addList(h, QStringLiteral("movement list, starts-with late"), MovementListQuery::build(m),
                MovementListQuery::ColumnCount);
        m.ozellik.clear();
        m.hesapKod = QStringLiteral("253 03");
        m.movement = MovementListQuery::Movement::Gelen;
        addList(h, QStringLiteral("movement list, class code, Gelen"), MovementListQuery::build(m),
                MovementListQuery::ColumnCount);

        // A click on a line: totals of its description over every line.
        const QString desc = QStringLiteral("DOSYA MEB");
        const ListSql::Query totals = MovementListQuery::totals(desc);
        h.add({QStringLiteral("movement totals of a line"),
               [desc](int) { MovementListQuery::hareketToplam(desc); },
               [totals](int) { Sql::scalar(Database::connection(DbFile::Envarta), totals.statement, totals.values); },
               100.0, 3.0, 30});
        m.hesapKod.clear();
        m.movement = MovementListQuery::Movement::None;
        for (auto [sort, name] : {std::pair{MovementListQuery::Sort::Tarih, "date"},
                                  std::pair{MovementListQuery::Sort::FisNo, "number"},
                                  std::pair{MovementListQuery::Sort::HesapKod, "class code"},
                                  std::pair{MovementListQuery::Sort::BirimFiyat, "price"},
                                  std::pair{MovementListQuery::Sort::Unite, "unit"},
                                  std::pair{MovementListQuery::Sort::KimeVerildigi, "person"}}) {
            m.sort = sort;
            addList(h, QStringLiteral("movement list, by %1").arg(QLatin1String(name)),
                    MovementListQuery::build(m), MovementListQuery::ColumnCount);
        }
        ok = h.run();
    }
    Database::closeAll();
    return ok ? 0 : 2;
}
