// Durable-goods list and count report timings on a decade of generated vouchers:
//   bench_durables [--lines N] [--keep DIR]
// The count report TMY-12 over every class (the classes, one grouped query
// over the lines, the rows and their cells) beside one bare grouped SQLite
// query over the same lines: it may take twice that query plus 100 ms. One
// unit's durable-goods list (and its consumption list) beside the bare
// select of the same lines in the same order: under 50 ms. Each repetition
// lists the next unit, so the figures are not those of one warm unit.

#include "BenchHarness.h"
#include "BenchSetup.h"

#include "data/Database.h"
#include "reports/durables/DurablesBuild.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

namespace {

QString iso(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The lines of the range summed per class, and nothing else.
void bareGrouped(const QDate &from, const QDate &to)
{
    QSqlQuery q(Database::connection(DbFile::Envarta));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT HesapKod, total(Miktar), total(Cikan) FROM FIS"
                             " WHERE Tarih >= ? AND Tarih <= ? GROUP BY HesapKod"));
    q.addBindValue(iso(from));
    q.addBindValue(iso(to));
    q.exec();
    while (q.next())
        q.value(0);
}

// One unit's lines of one kind, in list order, and nothing else.
void bareUnitLines(const QString &unit, const QString &hangi, const QDate &from, const QDate &to)
{
    QSqlQuery q(Database::connection(DbFile::Envarta));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT Tarih, FisNo, HesapKod, Ozellik, Miktar, Cikan, KimeVerildigi, SicilNo"
                             " FROM FIS WHERE Unite = ? AND Tarih >= ? AND Tarih <= ? AND %1"
                             " ORDER BY FisNo, Tarih, Satir")
                  .arg(hangi == QLatin1String("T")
                           ? QStringLiteral("substr(HesapKod, 1, 3) = '150'")
                           : QStringLiteral("substr(HesapKod, 1, 3) <> '150' AND coalesce(FCinss, '') <> 'D'")));
    q.addBindValue(unit);
    q.addBindValue(iso(from));
    q.addBindValue(iso(to));
    q.exec();
    while (q.next())
        q.value(0);
}

void listUnit(const Durables::ListeIstek &r)
{
    const Durables::ListeSonuc result = Durables::buildListe(r);
    if (!result.ok)
        std::fprintf(stderr, "list failed: %s\n", qPrintable(result.error));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchSetup setup(app.arguments());
    if (!setup.openWithVouchers())
        return 1;
    const QDate from(1900, 1, 1);
    const QDate to(setup.options.firstYear + setup.options.years - 1, 12, 31);

    QStringList units;
    for (const Durables::Unit &u : Durables::units(QString()))
        units << u.kod;
    if (units.isEmpty()) {
        std::fprintf(stderr, "no units in the generated data\n");
        return 1;
    }

    bool ok = false;
    {
        BenchHarness h;
        BenchHarness::Measure sayim;
        sayim.name = QStringLiteral("TMY-12 count report, every class");
        sayim.run = [from, to](int) {
            Durables::SayimIstek r;
            r.from = from;
            r.to = to;
            const Durables::SayimSonuc result = Durables::buildSayim(r);
            if (result.status != Durables::SayimSonuc::Status::Ok)
                std::fprintf(stderr, "count report failed: %s\n", qPrintable(result.error));
        };
        sayim.floor = [from, to](int) { bareGrouped(from, to); };
        sayim.maxRatio = 2.0;
        sayim.slackMs = 100.0;
        sayim.repetitions = 10;
        sayim.warmups = 2;
        h.add(sayim);

        for (const QString &hangi : {QStringLiteral("D"), QStringLiteral("T")}) {
            BenchHarness::Measure liste;
            liste.name = hangi == QLatin1String("D") ? QStringLiteral("TMY-8 durable list, one unit")
                                                     : QStringLiteral("consumption list, one unit");
            liste.run = [=](int i) {
                Durables::ListeIstek r;
                r.hangi = hangi;
                r.from = from;
                r.to = to;
                r.uniteKod = units.at(i % units.size());
                listUnit(r);
            };
            liste.floor = [=](int i) { bareUnitLines(units.at(i % units.size()), hangi, from, to); };
            liste.targetMs = 50.0;
            liste.repetitions = 40;
            h.add(liste);
        }
        ok = h.run();
    }
    Database::closeAll();
    return ok ? 0 : 2;
}
