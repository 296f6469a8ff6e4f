// Materials ledger timings on a decade of generated vouchers:
//   bench_ledgers [--lines N] [--keep DIR]
// One material's ledger (its lines read, the ledger built and turned into the
// list's text, the unit names read once) beside the bare query of its lines;
// a walk through every material of both ledgers, as a user answering Yes to
// every question, beside one bare grouped sum over the same lines, whose sums
// also check the ledger's totals.

#include "BenchHarness.h"
#include "BenchSetup.h"
#include "VoucherDataGenerator.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "reports/ledgers/Ledger.h"
#include "reports/ledgers/LedgerSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <cmath>
#include <cstdio>

namespace {

const QDate From(1900, 1, 1);
const QDate To(2100, 12, 31);

struct Totals {
    double giris = 0;
    double cikis = 0;
};

// One ledger page as the window makes it.
Ledger::Page page(const QString &kind, const QString &code, const QHash<QString, QString> &units,
                  QVector<QStringList> *text = nullptr)
{
    Ledger::Options options;
    options.kind = kind;
    const QVector<Ledger::Line> lines = LedgerSource::lines(code, From, To, RaporKisitlari());
    Ledger::Page p = Ledger::build(lines, options, units);
    if (text)
        *text = Ledger::format(p);
    return p;
}

// Every material of a kind, its ledger built (and turned into the list's text
// when withText); the totals by code.
QHash<QString, Totals> walk(const QString &kind, bool withText = false)
{
    QHash<QString, Totals> out;
    const QHash<QString, QString> units = LedgerSource::unitNames();
    for (const LedgerSource::Material &m : LedgerSource::materials(kind, RaporKisitlari())) {
        QVector<QStringList> text;
        const Ledger::Page p = page(kind, m.hesapKod, units, withText ? &text : nullptr);
        if (!p.rows.isEmpty())
            out.insert(m.hesapKod, {p.girisMiktar, p.cikisMiktar});
    }
    return out;
}

// The bare floor of the walk: one grouped sum over the same lines.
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

void bareLines(const QString &code)
{
    QVariantList extra;
    QSqlQuery q(Database::connection(DbFile::Envarta));
    q.setForwardOnly(true);
    q.prepare(LedgerSource::linesStatement(RaporKisitlari(), extra));
    q.addBindValue(code);
    q.addBindValue(QStringLiteral("1900-01-01"));
    q.addBindValue(QStringLiteral("2100-12-31"));
    q.exec();
    while (q.next())
        for (int c = 0; c < 11; ++c)
            q.value(c);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchSetup setup(app.arguments());
    if (!setup.openWithVouchers())
        return 1;

    // The busiest material of each kind: the longest ledger page.
    const auto busiest = [](const QString &kind) {
        return Sql::scalar(Database::connection(DbFile::Envarta),
                           QStringLiteral("SELECT HesapKod FROM FIS WHERE ") + TasinirTuru::kosul(kind)
                               + QStringLiteral(" GROUP BY HesapKod ORDER BY count(*) DESC LIMIT 1"))
            .toString();
    };
    const QString codeT = busiest(QStringLiteral("T"));
    const QString codeD = busiest(QStringLiteral("D"));
    const int linesT = Sql::scalar(Database::connection(DbFile::Envarta),
                                   QStringLiteral("SELECT count(*) FROM FIS WHERE HesapKod = ?"), {codeT}).toInt();
    std::printf("busiest materials: %s (%d lines), %s\n", qPrintable(codeT), linesT, qPrintable(codeD));

    // The walk's totals against the grouped sum.
    QHash<QString, Totals> ledger = walk(QStringLiteral("T"));
    ledger.insert(walk(QStringLiteral("D")));
    const QHash<QString, Totals> sums = groupedSum();
    int mismatches = 0;
    for (auto it = sums.constBegin(); it != sums.constEnd(); ++it) {
        const Totals l = ledger.value(it.key());
        if (std::fabs(l.giris - it->giris) > 1e-6 || std::fabs(l.cikis - it->cikis) > 1e-6)
            ++mismatches;
    }
    std::printf("totals: %lld classes with lines, %d differ from the grouped sum\n",
                qint64(sums.size()), mismatches);

    bool ok = false;
    {
        BenchHarness h;
        const auto add = [&h](const QString &name, std::function<void(int)> run,
                              std::function<void(int)> floor, double targetMs, double maxRatio,
                              int repetitions) {
            BenchHarness::Measure m;
            m.name = name;
            m.run = std::move(run);
            m.floor = std::move(floor);
            m.targetMs = targetMs;
            m.maxRatio = maxRatio;
            m.repetitions = repetitions;
            h.add(std::move(m));
        };
        // The ledger: lines read, ledger rows and totals built, unit names read once.
        for (const QString &kind : {QStringLiteral("T"), QStringLiteral("D")}) {
            const QString code = kind == u"T" ? codeT : codeD;
            add(QStringLiteral("one material's ledger (%1)").arg(kind),
                [kind, code](int) { page(kind, code, LedgerSource::unitNames()); },
                [code](int) { bareLines(code); }, 30.0, 2.0, 50);
            // The same, then turned into the list's text (shown for information).
            add(QStringLiteral("  the same with the list's text (%1)").arg(kind),
                [kind, code](int) {
                    QVector<QStringList> t;
                    page(kind, code, LedgerSource::unitNames(), &t);
                },
                [code](int) { bareLines(code); }, 30.0, 100.0, 50);
        }
        add(QStringLiteral("walk of every material, T and D"),
            [](int) { walk(QStringLiteral("T")); walk(QStringLiteral("D")); },
            [](int) { groupedSum(); }, 0.0, 3.0, 3);
        add(QStringLiteral("  the same with the list's text"),
            [](int) { walk(QStringLiteral("T"), true); walk(QStringLiteral("D"), true); },
            [](int) { groupedSum(); }, 0.0, 100.0, 3);
        ok = h.run();
    }
    Database::closeAll();
    return ok && mismatches == 0 ? 0 : 2;
}
