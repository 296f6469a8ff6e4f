// Materials ledger timings on a decade of generated vouchers:
//   bench_ledgers [--lines N] [--keep DIR]
// One material's ledger as the window shows it (the material restricted to
// its code, the unit names, its lines read (a busy class's in ranges of
// voucher numbers side by side) and its ledger built, the first screen of its
// list written) beside the program's own statement for its lines stepped bare
// on one connection: under 30 ms, and within three times that and a
// millisecond (the window's class and unit look-ups and its reading thread
// come on top of the statement; a class of a few thousand lines has a
// statement of a millisecond). The walk through every material of both
// ledgers, as a user answering Yes to every question (LedgerWalk: the lines
// read once in ranges of class codes side by side, each material's ledger
// built as its lines come), beside one ordered read of the same rows (the
// program's own statement over the materials of each kind, stepped bare on one
// connection) and the same statements over the same ranges side by side:
// under a second and within twice the one read. The walk's totals are checked
// against a grouped sum over the same lines.

#include "BareRead.h"
#include "BenchHarness.h"
#include "BenchSetup.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "reports/ledgers/Ledger.h"
#include "reports/ledgers/LedgerSource.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const QDate From(1900, 1, 1);
const QDate To(2100, 12, 31);
const QStringList Kinds = {QStringLiteral("T"), QStringLiteral("D")};

struct Totals {
    double giris = 0;
    double cikis = 0;
};

// The rows of a ledger's list a window of 1000 pixels shows at once.
constexpr int ScreenRows = 50;

// The text of the rows the window shows first.
void firstScreen(const Ledger::Page &page)
{
    Ledger::Formatter text(page);
    for (int i = 0; i < std::min(ScreenRows, text.rowCount()); ++i)
        text.row(i);
}

// One material's ledger as the window shows it, restricted to its code.
void window(const QString &kind, const QString &code)
{
    ReportFilters restrictions;
    restrictions.atBuildStart(QString(), code, code);
    LedgerWalk::Request r;
    r.materials = LedgerSource::materials(kind, restrictions).value;
    r.from = From;
    r.to = To;
    r.restrictions = restrictions;
    r.options.kind = kind;
    r.unitNames = LedgerSource::unitNames();
    LedgerWalk w(r);
    LedgerWalk::Sheet sheet;
    if (!w.next(&sheet) || sheet.material.code != code || sheet.page.rows.isEmpty())
        std::abort();
    firstScreen(sheet.page);
}

// Every material of both kinds walked; the totals by code.
QHash<QString, Totals> walk(bool withText = false, ParallelRead::Mode mode = ParallelRead::Mode::Parallel)
{
    QHash<QString, Totals> out;
    const QHash<QString, QString> units = LedgerSource::unitNames();
    for (const QString &kind : Kinds) {
        LedgerWalk::Request r;
        r.materials = LedgerSource::materials(kind, ReportFilters()).value;
        r.from = From;
        r.to = To;
        r.options.kind = kind;
        r.unitNames = units;
        r.mode = mode;
        LedgerWalk w(r);
        LedgerWalk::Sheet sheet;
        while (w.next(&sheet)) {
            if (withText)
                firstScreen(sheet.page);
            if (!sheet.page.rows.isEmpty())
                out.insert(sheet.material.code, {sheet.page.incomingQuantity, sheet.page.outgoingQuantity});
        }
    }
    return out;
}

// The grouped sum the walk's totals are checked against.
QHash<QString, Totals> groupedSum()
{
    QHash<QString, Totals> out;
    QSqlQuery q(Database::connection(DbFile::Envarta));
    q.setForwardOnly(true);
    q.exec(QStringLiteral(
        "SELECT HesapKod,"
        " sum(CASE WHEN substr(HesapKod,1,3) <> '150' AND ifnull(Miktar,0) = 0 THEN Cikan ELSE Miktar END),"
        " sum(Cikan) FROM FIS WHERE Tarih >= '1900-01-01' AND Tarih <= '2100-12-31'"
        " GROUP BY HesapKod"));
    while (q.next())
        out.insert(q.value(0).toString(), {q.value(1).toDouble(), q.value(2).toDouble()});
    return out;
}

// The walk's statement from the first to the last of some materials.
QString walkBetween(const QString &first, const QString &last, QVariantList *values)
{
    *values = {first, last, From.toString(Qt::ISODate), To.toString(Qt::ISODate)};
    return LedgerSource::walkStatement(ReportFilters(), *values);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchSetup setup(app.arguments());
    if (!setup.openWithVouchers())
        return BenchHarness::NotRun;

    // The busiest material of each kind: the longest ledger page.
    const auto busiest = [](const QString &kind) {
        return Sql::scalar(Database::connection(DbFile::Envarta),
                           QStringLiteral("SELECT HesapKod FROM FIS WHERE ") + GoodsKind::condition(kind)
                               + QStringLiteral(" GROUP BY HesapKod ORDER BY count(*) DESC LIMIT 1"))
            .toString();
    };
    const QString codeT = busiest(QStringLiteral("T"));
    const QString codeD = busiest(QStringLiteral("D"));
    const int linesT = Sql::scalar(Database::connection(DbFile::Envarta),
                                   QStringLiteral("SELECT count(*) FROM FIS WHERE HesapKod = ?"), {codeT}).toInt();
    std::printf("busiest materials: %s (%d lines), %s\n", qPrintable(codeT), linesT, qPrintable(codeD));

    // The walk's totals against the grouped sum.
    const QHash<QString, Totals> ledger = walk();
    const QHash<QString, Totals> sums = groupedSum();
    int mismatches = 0;
    for (auto it = sums.constBegin(); it != sums.constEnd(); ++it) {
        const Totals l = ledger.value(it.key());
        if (std::fabs(l.giris - it->giris) > 1e-6 || std::fabs(l.cikis - it->cikis) > 1e-6)
            ++mismatches;
    }
    std::printf("totals: %lld classes with lines, %d differ from the grouped sum\n",
                qint64(sums.size()), mismatches);

    // The materials of each kind, and for the parallel floor those of each range.
    QVector<QPair<QString, QString>> kindBounds;  // first and last material of a kind
    QVector<QPair<QString, QString>> rangeBounds; // first and last material of a range
    const QVector<ParallelRead::Range> ranges = ParallelRead::ranges(
        DbFile::Envarta, QStringLiteral("FIS"), QStringLiteral("HesapKod"), ParallelRead::Mode::Parallel);
    for (const QString &kind : Kinds) {
        const QVector<LedgerSource::Material> materials = LedgerSource::materials(kind, ReportFilters()).value;
        if (materials.isEmpty())
            continue;
        kindBounds.append({materials.first().code, materials.last().code});
        int range = 0;
        QString first, last;
        for (const LedgerSource::Material &m : materials) {
            int at = range;
            while (at + 1 < ranges.size() && m.code.toUtf8() >= ranges.at(at).to.toString().toUtf8())
                ++at;
            if (at != range && !first.isEmpty()) {
                rangeBounds.append({first, last});
                first.clear();
            }
            range = at;
            if (first.isEmpty())
                first = m.code;
            last = m.code;
        }
        rangeBounds.append({first, last});
    }

    bool ok = false;
    {
        BenchHarness h;
        // The ledger as the window shows it.
        for (const QString &kind : Kinds) {
            const QString code = kind == u"T" ? codeT : codeD;
            BenchHarness::Measure m;
            m.name = QStringLiteral("one material's ledger (%1)").arg(kind);
            m.run = [kind, code](int) { window(kind, code); };
            m.floor = [code](int) {
                QVariantList values{code, From.toString(Qt::ISODate), To.toString(Qt::ISODate)};
                const QString statement = LedgerSource::linesStatement(ReportFilters(), values);
                BareRead::step(DbFile::Envarta, statement, values);
            };
            m.note = QStringLiteral("floor: the program's own statement for the material's lines");
            m.targetMs = 30.0;
            m.maxRatio = 3.0;
            m.slackMs = 1.0;
            m.repetitions = 50;
            h.add(m);
        }
        BenchHarness::Measure w;
        w.name = QStringLiteral("walk of every material, T and D");
        w.run = [](int) { walk(); };
        w.floor = [kindBounds](int) {
            for (const auto &[first, last] : kindBounds) {
                QVariantList values;
                const QString statement = walkBetween(first, last, &values);
                BareRead::step(DbFile::Envarta, statement, values);
            }
        };
        // One part per range's materials: the bounds are their first and last codes.
        w.parallelFloor = [rangeBounds](int) {
            BareRead::stepInParts(DbFile::Envarta, QVector<ParallelRead::Range>(rangeBounds.size()),
                                  [&rangeBounds](const ParallelRead::Range &, int index, QVariantList *values) {
                                      return walkBetween(rangeBounds.at(index).first, rangeBounds.at(index).second,
                                                         values);
                                  });
        };
        w.note = QStringLiteral("floor: the program's own statement over each kind's materials, one read");
        w.targetMs = 1000.0;
        w.maxRatio = 2.0;
        w.repetitions = 5;
        w.warmups = 1;
        h.add(w);
        BenchHarness::Measure one = w;
        one.name = QStringLiteral("  the same in one read");
        one.run = [](int) { walk(false, ParallelRead::Mode::Single); };
        one.note.clear();
        one.targetMs = 0;
        one.maxRatio = 100.0;
        h.add(one);
        BenchHarness::Measure t = w;
        t.name = QStringLiteral("  the same with each list's first screen");
        t.run = [](int) { walk(true); };
        t.note.clear();
        t.targetMs = 0;
        t.maxRatio = 100.0;
        h.add(t);
        ok = h.run();
    }
    Database::closeAll();
    return mismatches == 0 ? BenchHarness::exitCode(ok) : BenchHarness::TargetMissed;
}
