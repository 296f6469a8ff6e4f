// List window timings on a decade of generated vouchers:
//   bench_lists [--lines N] [--keep DIR]
// Each list is measured from its query to the first screen of rows (40 rows
// read through the list's model), beside a floor: the cheapest statement,
// written here by hand with the best index, that gives the same rows. The list
// windows themselves are timed from their creation to their first painted rows.

#include "BenchHarness.h"
#include "BenchSetup.h"
#include "VoucherDataGenerator.h"

#include "ui/ListeFormu.h"
#include "common/RunState.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "voucherdocs/FIS_L.h"
#include "voucherdocs/Malzeme_L.h"
#include "voucherdocs/MovementListQuery.h"
#include "voucherdocs/VoucherListQuery.h"
#include "writeoff/WriteOffListQuery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <cstdio>
#include <functional>

namespace {

constexpr int ScreenRows = 40;
// The hand-written statements below spell this number out as LIMIT 256, so both must change
// together: a smaller LIMIT would give the floor fewer rows to read than the model, a larger one
// would let a plan that sorts keep more rows than are read.
constexpr int ModelBatch = 256;

// What the grid does for its first screen: run the query, read 40 rows' texts.
void firstScreen(const ListSql::Query &q, int columns)
{
    // A new model for each call, so that no run finds rows already fetched by the one before.
    ListeModel model;
    // A query that fails is named on stderr and the run ends there, so a very short time next to
    // that message is no measurement.
    if (const Sql::Result listed = model.run(DbFile::Envarta, q); !listed) {
        std::fprintf(stderr, "list failed: %s\n", qPrintable(listed.error));
        return;
    }
    // A list shorter than a screen is read to its end: with 12 rows found, 12 are read, and with
    // none the loop does nothing.
    const int rows = std::min(ScreenRows, model.rowCount());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            model.text(r, c);
}

// A hand-written statement run bare: the rows the model reads for its first
// screen (it fetches a batch of 256, of which the grid shows 40).
std::function<void(int)> floorOf(const QString &statement, const QVariantList &values = {})
{
    // The statement and values are captured by copy, because the function returned runs long after
    // the caller's temporaries are gone and after the filters they were made from have changed.
    return [statement, values](int) {
        QSqlQuery query(Database::connection(DbFile::Envarta));
        // Set before the query runs; it spares Qt from caching rows for scrolling back, which a
        // bare floor must not pay for.
        query.setForwardOnly(true);
        query.prepare(statement);
        // The values are bound by position, so their order must be that of the question marks in
        // the statement.
        for (const QVariant &v : values)
            query.addBindValue(v);
        // After a failure next() returns false at once, so the loop below reads nothing and the
        // message is the sign that this floor's time means nothing.
        if (!query.exec())
            std::fprintf(stderr, "floor failed: %s\n", qPrintable(statement));
        const int columns = query.record().count();
        // The row limit is tested before next(), so no 257th row is stepped even when a statement
        // has no LIMIT. Every column is fetched, as the cost of taking values out of the row
        // belongs to the floor.
        for (int r = 0; r < ModelBatch && query.next(); ++r)
            for (int c = 0; c < columns; ++c)
                query.value(c);
    };
}

// Of two hand-written plans for the same rows, the faster one on this file.
std::function<void(int)> fasterOf(std::function<void(int)> a, std::function<void(int)> b)
{
    // The best of five runs stands for a plan: the first may still read pages from disk and any
    // may be disturbed, while the smallest time is closest to the plan's own cost. The start
    // value, 1e18 nanoseconds, lies above any real run, so the first run replaces it.
    auto cost = [](const std::function<void(int)> &f) {
        double best = 1e18;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            f(i);
            best = std::min(best, double(t.nsecsElapsed()));
        }
        return best;
    };
    // Both plans have been run by now, while the measures are still being put together, so only
    // the winner is timed as the floor. On a tie the first one is taken.
    return cost(a) <= cost(b) ? a : b;
}

void addList(BenchHarness &h, const QString &name, const ListSql::Query &q, int columns,
             std::function<void(int)> floor)
{
    // The query and column count are copied into the measure. The caller builds the query from a
    // filter it goes on changing for the next list, and this copy keeps each measure on the filter
    // as it stood when it was added.
    h.add({name, [q, columns](int) { firstScreen(q, columns); }, std::move(floor), 100.0, 3.0, 30});
}

// The column lists and conditions here end in a space, so clauses can be appended to them
// directly; without it the table name would run into the next word.
const QString VoucherColumns = QStringLiteral(
    "SELECT FisNo, Tarih, Ozellik, TeslimAlan, BelgeTarih, BelgeSayi, NeredenGeldigi, FCins FROM FIS_B ");
const QString LineColumns = QStringLiteral(
    "SELECT Ozellik, HesapKod, BirimFiyat, Miktar, Birimi, Cikan, FisNo, Tarih, Unite, KimeVerildigi,"
    " BelgeTarih, KDV FROM FIS ");
// A line that was never marked may hold NULL or an empty text. Both tests are needed, since NULL
// compared with '' is neither true nor false and WHERE would drop the line.
const QString NotWrittenOff = QStringLiteral(" (FCinss IS NULL OR FCinss = '') ");

// Creates a list window, shows it and waits for its grid to paint rows.
class FirstPaint : public QObject {
public:
    bool painted = false;
    // Must be set before the filter is installed, because eventFilter follows it without a check.
    ListeFormu *window = nullptr;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The grid can paint while it is still empty, and such a paint does not count: only one
        // with rows in the model ends the wait. The filter sees the event before the grid does, so
        // returning false is what lets the rows be drawn.
        if (event->type() == QEvent::Paint && window->model()->rowCount() > 0)
            painted = true;
        return false;
    }
};

double openToFirstRows(const std::function<ListeFormu *()> &make)
{
    // The clock starts before make(), so building the window and whatever it queries in its
    // constructor are part of the time.
    QElapsedTimer t;
    t.start();
    FirstPaint watch;
    watch.window = make();
    // The filter goes on the viewport, since a table view draws its rows there and the paint
    // events of the outer widget would say nothing about them.
    watch.window->grid()->viewport()->installEventFilter(&watch);
    watch.window->show();
    watch.window->activateWindow();
    // Events are handled in slices of about 5 ms until the paint is seen. The drawing itself is
    // inside the time, because the flag is read only after processEvents has returned. A list
    // without rows would never set the flag, so the wait gives up after 20 seconds.
    while (!watch.painted && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Read before the clean-up below, so that closing the window is not counted.
    const double ms = t.nsecsElapsed() / 1e6;
    if (!watch.painted)
        std::fprintf(stderr, "the window painted no rows\n");
    // The filter is taken off first, so that no event sent during the window's destruction reaches
    // a filter that asks the window for its model.
    watch.window->grid()->viewport()->removeEventFilter(&watch);
    delete watch.window;
    // Events left over from closing are handled here, outside the timing of the next opening.
    QCoreApplication::processEvents();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    BenchSetup::quietWindows();
    QApplication app(argc, argv);
    const BenchSetup setup(app.arguments());
    const VoucherDataGenerator::Options &options = setup.options;
    if (!setup.prepareData(BenchSetup::Reuse::Allow))
        return BenchHarness::NotRun;
    // The last generated year: a first year of 2015 and 10 years give 2015 + 10 - 1 = 2024.
    const int year = options.firstYear + options.years - 1;
    RunState::instance().setWorkingYear(year);
    const QString yearText = QString::number(year);

    // Declared outside the block so the result outlives it; the harness and its measures are gone
    // before the connections are closed.
    bool ok = false;
    {
        BenchHarness h;

        // ---- the voucher list ----
        VoucherListQuery::Filter v;
        v.kind = QStringLiteral("G");
        v.from = QDate(1900, 1, 1);
        v.to = QDate(year, 12, 31);
        v.year = year;
        // INDEXED BY makes SQLite refuse the statement if it cannot use that index, so the floor
        // never slips to another plan unnoticed. The year is bound as text: substr gives text, and
        // SQLite finds the text '2024' unequal to the number 2024, so a bound integer would match
        // no row.
        const QString byYear = QStringLiteral("INDEXED BY FIS_B_Anahtar WHERE FCins = 'G' AND substr(Tarih,1,4) = ? ");
        addList(h, QStringLiteral("voucher list, working year"), VoucherListQuery::build(v),
                VoucherListQuery::ColumnCount,
                floorOf(VoucherColumns + byYear + QStringLiteral("ORDER BY FisNo LIMIT 256"), {yearText}));
        // One filter is reused for the whole group, so each case sets its own fields and clears
        // those of the case before. The floor holds the same prefix in capitals, as it is compared
        // with upper-cased text.
        v.ozellik = QStringLiteral("dosya");
        addList(h, QStringLiteral("voucher list, starts-with"), VoucherListQuery::build(v),
                VoucherListQuery::ColumnCount,
                floorOf(VoucherColumns + byYear
                            + QStringLiteral("AND trupper(Ozellik) LIKE 'DOSYA%' ORDER BY FisNo LIMIT 256"),
                        {yearText}));
        v.ozellik.clear();
        // Year 0 goes with a floor that has no year condition; the dates set above stay and span
        // every generated year.
        v.year = 0;
        v.teslimAlan = QStringLiteral("ayşe");
        addList(h, QStringLiteral("voucher list, all years, person"), VoucherListQuery::build(v),
                VoucherListQuery::ColumnCount,
                floorOf(VoucherColumns + QStringLiteral("INDEXED BY FIS_B_TurNo WHERE FCins = 'G'"
                                                        " AND trupper(TeslimAlan) LIKE 'AYŞE%'"
                                                        " ORDER BY FisNo LIMIT 256")));

        // ---- the material-movement list ----
        MovementListQuery::Filter m;
        m.from = QDate(1900, 1, 1);
        m.to = QDate(year, 12, 31);
        const QString byDescription =
            QStringLiteral("INDEXED BY FIS_Ozellik_Liste WHERE %1 %2 ORDER BY Ozellik COLLATE TR LIMIT 256");
        // The empty second argument leaves only the write-off condition. Ordering by the
        // description in the TR collation lets the index give the rows already sorted, so the walk
        // can stop at the 256th.
        addList(h, QStringLiteral("movement list, no filter"), MovementListQuery::build(m),
                MovementListQuery::ColumnCount, floorOf(LineColumns + byDescription.arg(NotWrittenOff, QString())));
        m.ozellik = QStringLiteral("dosya");
        // The prefix is written as a range, which an index can seek to directly: from 'DOSYA' up
        // to but without 'DOSYB', the last letter raised by one. 'DOSYA MEB' falls inside, 'DOSYB'
        // does not.
        addList(h, QStringLiteral("movement list, starts-with"), MovementListQuery::build(m),
                MovementListQuery::ColumnCount,
                floorOf(LineColumns + byDescription.arg(NotWrittenOff, QStringLiteral(
                                          "AND Ozellik COLLATE TR >= 'DOSYA' AND Ozellik COLLATE TR < 'DOSYB'"))));
        // A prefix near the end of the alphabet: a plan that walked the descriptions from the
        // start would pass most lines before its first hit. The upper bound follows the same rule,
        // R raised to S.
        m.ozellik = QStringLiteral("tebeşir");
        addList(h, QStringLiteral("movement list, starts-with late"), MovementListQuery::build(m),
                MovementListQuery::ColumnCount,
                floorOf(LineColumns + byDescription.arg(NotWrittenOff, QStringLiteral(
                                          "AND Ozellik COLLATE TR >= 'TEBEŞİR' AND Ozellik COLLATE TR < 'TEBEŞİS'"))));
        m.ozellik.clear();
        m.movement = MovementListQuery::Movement::Gelen;
        // A class code with "Gelen": an account (many lines of many classes),
        // walked in description order or sorted, whichever is faster here ...
        const QString gelen = QStringLiteral(" AND Miktar > coalesce(Cikan, 0)");
        m.hesapKod = QStringLiteral("253 03");
        // The range takes in every class below the account: '253 03 01 004' sorts after '253 03'
        // and before '253 04'. In the movement condition a missing Cikan counts as 0, so Miktar 5
        // with no Cikan is kept (5 > 0); compared with NULL, the line would be lost.
        const QString account = QStringLiteral("AND HesapKod >= '253 03' AND HesapKod < '253 04'") + gelen;
        addList(h, QStringLiteral("movement list, account, Gelen"), MovementListQuery::build(m),
                MovementListQuery::ColumnCount,
                fasterOf(floorOf(LineColumns + byDescription.arg(NotWrittenOff, account)),
                         floorOf(LineColumns + QStringLiteral("INDEXED BY FIS_HesapKod_Liste WHERE %1 %2"
                                                              " ORDER BY Ozellik COLLATE TR LIMIT 256")
                                                   .arg(NotWrittenOff, account))));
        // ... and one class (a whole code: the lines of a class in description order).
        for (const auto &[code, name] : {std::tuple{"253 03 01 004", "movement list, one class, Gelen"},
                                         std::tuple{"150 01 01 003", "movement list, busy class, Gelen"}}) {
            // The code is also copied into the floor's values below, so the next turn of the loop
            // and the clearing after it leave this measure alone.
            m.hesapKod = QString::fromLatin1(code);
            addList(h, QString::fromLatin1(name), MovementListQuery::build(m), MovementListQuery::ColumnCount,
                    floorOf(LineColumns + QStringLiteral("INDEXED BY FIS_HesapKod_Liste WHERE HesapKod = ? AND %1 %2"
                                                         " ORDER BY Ozellik COLLATE TR LIMIT 256")
                                              .arg(NotWrittenOff, gelen),
                            {m.hesapKod}));
        }
        m.hesapKod.clear();
        m.movement = MovementListQuery::Movement::None;
        m.writeOff = MovementListQuery::WriteOff::Dusulen;
        addList(h, QStringLiteral("movement list, written off"), MovementListQuery::build(m),
                MovementListQuery::ColumnCount,
                floorOf(LineColumns + QStringLiteral("INDEXED BY FIS_Dusulen_TR WHERE FCinss = 'D'"
                                                     " ORDER BY Ozellik COLLATE TR LIMIT 256")));
        // The sorted lists further down reuse this filter, and their floors carry the
        // not-written-off condition, so leaving it on written-off lines would compare different
        // rows.
        m.writeOff = MovementListQuery::WriteOff::NotWrittenOff;

        // A click on a line: totals of its description over every line.
        const QString desc = QStringLiteral("DOSYA MEB");
        // The collation stands on the column side of the floor's comparison, so the match follows
        // Turkish rules and the description index can serve it.
        h.add({QStringLiteral("movement totals of a line"),
               [desc](int) { MovementListQuery::hareketToplam(desc); },
               [desc](int) {
                   Sql::scalar(Database::connection(DbFile::Envarta),
                               QStringLiteral("SELECT sum(Miktar), sum(Cikan) FROM FIS INDEXED BY FIS_Ozellik_Liste"
                                              " WHERE Ozellik COLLATE TR = ?"), {desc});
               },
               100.0, 3.0, 30});
        // The one-item choice: every stored description, once, in Turkish order.
        h.add({QStringLiteral("single-item description list"),
               [](int) {
                   // Unlike the lists above, this one is read to its end, because the choice needs
                   // every description and not just a first screen.
                   const ListSql::Query q = MovementListQuery::descriptions();
                   QSqlQuery query = Sql::exec(Database::connection(DbFile::Envarta), q.statement, q.values);
                   QStringList items;
                   while (query.next())
                       items << query.value(0).toString();
               },
               // Floor: each description once from the Turkish-ordered index,
               // one step past the previous.
               [](int) {
                   // Each step seeks the smallest description above the previous one, so the cost
                   // grows with the distinct descriptions and not with the lines. For lines A, A,
                   // B the steps give A, B, then NULL as nothing follows; the inner condition
                   // stops there and the outer one drops the NULL, leaving A and B. An empty table
                   // starts with NULL and gives no rows.
                   QSqlQuery query = Sql::exec(Database::connection(DbFile::Envarta), QStringLiteral(
                       "WITH RECURSIVE d(o) AS (SELECT min(Ozellik COLLATE TR) FROM FIS INDEXED BY FIS_Ozellik_Liste"
                       " UNION ALL SELECT (SELECT Ozellik FROM FIS INDEXED BY FIS_Ozellik_Liste"
                       " WHERE Ozellik COLLATE TR > d.o ORDER BY Ozellik COLLATE TR LIMIT 1)"
                       " FROM d WHERE d.o IS NOT NULL)"
                       " SELECT o FROM d WHERE o IS NOT NULL"));
                   QStringList items;
                   while (query.next())
                       items << query.value(0).toString();
               },
               100.0, 3.0, 10});

        // Each entry pairs a sort of the list with the column and index of its floor. The index
        // has to deliver that very order, collation included, or SQLite would sort all the lines
        // before giving the first.
        for (auto [sort, name, order, index] :
             {std::tuple{MovementListQuery::Sort::Tarih, "date", "Tarih", "FIS_Tarih"},
              std::tuple{MovementListQuery::Sort::FisNo, "number", "FisNo", "FIS_Anahtar"},
              std::tuple{MovementListQuery::Sort::HesapKod, "class code", "HesapKod", "FIS_HesapKod_Liste"},
              std::tuple{MovementListQuery::Sort::BirimFiyat, "price", "BirimFiyat", "FIS_BirimFiyat"},
              std::tuple{MovementListQuery::Sort::Unite, "unit", "Unite", "FIS_Unite_Liste"},
              std::tuple{MovementListQuery::Sort::KimeVerildigi, "person", "KimeVerildigi COLLATE TR",
                         "FIS_KimeVerildigi_TR"}}) {
            m.sort = sort;
            addList(h, QStringLiteral("movement list, by %1").arg(QLatin1String(name)),
                    MovementListQuery::build(m), MovementListQuery::ColumnCount,
                    floorOf(LineColumns + QStringLiteral("INDEXED BY %1 WHERE %2 ORDER BY %3 LIMIT 256")
                                              .arg(QLatin1String(index), NotWrittenOff, QLatin1String(order))));
        }

        // ---- write-off picker and report list ----
        {
            namespace P = WriteOffListQuery::Picker;
            // The NULL test is needed because NULL <> 'D' is not true in SQL, and unmarked lines
            // would vanish. This condition is wider than the movement list's: a mark other than
            // 'D' is let through here.
            const QString pickerLines = QStringLiteral(
                "SELECT Unite, Ozellik, BelgeTarih, FisNo, Tarih, KimeVerildigi, BirimFiyat, Birimi, HesapKod, Satir,"
                " SicilNo, FCins FROM FIS INDEXED BY FIS_Ozellik_Liste WHERE substr(HesapKod,1,3) <> '150'"
                " AND (FCinss IS NULL OR FCinss <> 'D') %1 ORDER BY Ozellik COLLATE TR LIMIT 256");
            P::Filter p;
            p.from = QDate(1900, 1, 1);
            p.to = QDate(year, 12, 31);
            addList(h, QStringLiteral("write-off picker, no filter"), P::build(p), P::ColumnCount,
                    floorOf(pickerLines.arg(QString())));
            p.ozellik = QStringLiteral("buzdolabı");
            // In the Turkish alphabet ı comes directly before i, so raising the last letter of
            // BUZDOLABI gives BUZDOLABİ, where an ASCII step would give J.
            addList(h, QStringLiteral("write-off picker, starts-with"), P::build(p), P::ColumnCount,
                    floorOf(pickerLines.arg(QStringLiteral(
                        "AND Ozellik COLLATE TR >= 'BUZDOLABI' AND Ozellik COLLATE TR < 'BUZDOLABİ'"))));
            WriteOffListQuery::Reports::Filter r;
            r.from = QDate(1900, 1, 1);
            r.to = QDate(year, 12, 31);
            addList(h, QStringLiteral("write-off report list, no filter"), WriteOffListQuery::Reports::build(r),
                    WriteOffListQuery::Reports::ColumnCount,
                    floorOf(QStringLiteral("SELECT Unite, MalzAdi, Ozellik, FisNo, Tarih, BirimFiyat, KomisyonBaskaniAdi"
                                           " FROM DUSUM_B ORDER BY FisNo LIMIT 256")));
        }
        m.sort = MovementListQuery::Sort::Ozellik;

        // ---- the windows, from their creation to their first painted rows ----
        // (the floor: the bare first screen of the same list)
        auto voucherWindow = [] {
            // The mode value picks the same voucher kind, G, that the floor's statement asks for.
            auto *w = new FIS_L;
            w->setModeValues({{QStringLiteral("FCins1"), QStringLiteral("G")}});
            return static_cast<ListeFormu *>(w);
        };
        auto materialWindow = [] { return static_cast<ListeFormu *>(new Malzeme_L); };
        // A first opening happens once per process, so it is timed here by itself; the repeated
        // openings measured below come after it and cannot show its cost.
        std::printf("first opening in this session: voucher list window %.1f ms, material list window %.1f ms\n",
                    openToFirstRows(voucherWindow), openToFirstRows(materialWindow));
        // Pushes the line out before the long run that follows, as output to a pipe or file is
        // otherwise held back.
        std::fflush(stdout);
        // The window makers are captured by reference, so they must stay in scope until h.run()
        // has returned.
        h.add({QStringLiteral("voucher list window, first rows"), [&](int) { openToFirstRows(voucherWindow); },
               floorOf(VoucherColumns + byYear + QStringLiteral("ORDER BY FisNo LIMIT 256"), {yearText}), 100.0, 0,
               20});
        h.add({QStringLiteral("material list window, first rows"), [&](int) { openToFirstRows(materialWindow); },
               floorOf(LineColumns + byDescription.arg(NotWrittenOff, QString())), 100.0, 0, 20});
        ok = h.run();
    }
    // Comes after the block, when no window, model or query made in it still uses a connection.
    Database::closeAll();
    return BenchHarness::exitCode(ok);
}
