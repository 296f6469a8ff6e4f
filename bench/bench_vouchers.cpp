// Voucher store timings on a decade of generated vouchers:
//   bench_vouchers [--lines N] [--keep DIR | --copy-of DIR]
// Prints each operation beside the bare SQLite statements for the same rows.

#include "BenchHarness.h"
#include "BenchSetup.h"
#include "VoucherDataGenerator.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "vouchers/MovementHistory.h"
#include "vouchers/VoucherLookups.h"
#include "vouchers/VoucherStore.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>
#include <memory>
#include <tuple>

namespace {

std::unique_ptr<VoucherStore> storePtr;

VoucherGridRow benchRow(int i)
{
    const QStringList codes = VoucherDataGenerator::classCodes();
    VoucherGridRow r;
    r.cells = QStringList(Col::Count);
    r.cells[Col::HesapKod] = codes.at(i % codes.size());
    r.cells[Col::Ozellik] = QStringLiteral("DENEME MALZEME %1").arg(i);
    r.cells[Col::Birimi] = QStringLiteral("ADET");
    r.cells[Col::Miktar] = QString::number(1 + i);
    r.cells[Col::BirimFiyat] = QStringLiteral("%1,50").arg(10 * i + 3);
    r.cells[Col::BelgeTarih] = QStringLiteral("02.03.2024");
    r.cells[Col::IslemTur] = QStringLiteral("1");
    r.cells[Col::KDV] = QStringLiteral("18");
    return r;
}

// The voucher store's own measurements; other benchmarks add theirs beside.
void addVoucherStoreMeasures(BenchHarness &h, const VoucherDataGenerator::Result &data, int year)
{
    storePtr = std::make_unique<VoucherStore>();
    VoucherStore &store = *storePtr;
    QSqlDatabase db = Database::connection(DbFile::Envarta);

    // Save: a 25-line receipt voucher saved over itself, as F1 does again and again.
    static VoucherHeader header;
    header.fisNo = 999999;
    header.kind = QStringLiteral("G");
    header.tarih = QDate(year, 3, 2);
    header.kabulTarih = header.tarih;
    header.kabulSayi = QStringLiteral("12");
    header.teslimAlan = QStringLiteral("AHMET YILMAZ");
    static QVector<VoucherGridRow> rows;
    rows.clear();
    for (int i = 0; i < 25; ++i)
        rows << benchRow(i);
    h.add({QStringLiteral("save 25-line voucher"),
           [&store, year](int) {
               if (!store.save(header, QStringLiteral("G"), rows, year).ok())
                   std::fprintf(stderr, "save failed\n");
           },
           [db, year](int) {
               // The bare writes of the same rows: header update, lines replaced.
               Sql::transaction(db, [&] {
                   const QString y = QString::number(year);
                   Sql::exec(db, QStringLiteral("UPDATE FIS_B SET TeslimAlan = ? WHERE FisNo = ? AND FCins = 'G'"
                                                " AND substr(Tarih,1,4) = ?"),
                             {QStringLiteral("AHMET YILMAZ"), 999999, y});
                   Sql::exec(db, QStringLiteral("DELETE FROM FIS WHERE FisNo = ? AND FCins = 'G' AND substr(Tarih,1,4) = ?"),
                             {999999, y});
                   QSqlQuery ins(db);
                   ins.prepare(QStringLiteral(
                       "INSERT INTO FIS (FCinss, Satir, Tarih, FisNo, HesapKod, Ozellik, Birimi, Miktar, FCins,"
                       " BirimFiyat, BelgeTarih, BelgeSayi, Unite, IslemTur, SicilNo, KDV, Cikan, KimeVerildigi,"
                       " AmbarNo, OzelKod, KabulTarih, KabulSayi) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
                   for (int s = 1; s <= 25; ++s) {
                       const QVariantList v = {QString(""), s, y + "-03-02", 999999, rows[s - 1].cells[1],
                                               rows[s - 1].cells[3], QString("ADET"), s, QString("G"), 10.5,
                                               y + "-03-02", QString(""), QString(""), 1, QString("x"), 18,
                                               QVariant(), QString(""), 0, QString(""), y + "-03-02", QString("12")};
                       for (int i = 0; i < v.size(); ++i)
                           ins.bindValue(i, v.at(i));
                       ins.exec();
                   }
               });
           },
           5.0, 3.0, 200});

    // Load: stored vouchers of every size, with their class and unit names.
    const QVector<VoucherDataGenerator::VoucherRef> sample = data.sample;
    h.add({QStringLiteral("load voucher (names included)"),
           [&store, sample](int i) {
               const auto &v = sample.at(i % sample.size());
               if (!store.load({v.fisNo, v.kind, v.year}))
                   std::fprintf(stderr, "load found nothing\n");
           },
           [db, sample](int i) {
               const auto &v = sample.at(i % sample.size());
               const QVariantList key = {v.fisNo, v.kind, QString::number(v.year)};
               QSqlQuery a = Sql::exec(db, QStringLiteral("SELECT * FROM FIS_B WHERE FisNo = ? AND FCins = ?"
                                                          " AND substr(Tarih,1,4) = ?"), key);
               while (a.next()) {}
               QSqlQuery b = Sql::exec(db, QStringLiteral("SELECT * FROM FIS WHERE FisNo = ? AND FCins = ?"
                                                          " AND substr(Tarih,1,4) = ? ORDER BY Satir"), key);
               while (b.next()) {}
           },
           2.0, 3.0, 500});

    // Next-number proposal of each kind and year.
    h.add({QStringLiteral("next-number proposal"),
           [&store, &data](int i) {
               const int y = data.sample.at(i % data.sample.size()).year;
               store.nextNumber(i % 2 ? QStringLiteral("C") : QStringLiteral("G"), y);
           },
           [db, &data](int i) {
               const int y = data.sample.at(i % data.sample.size()).year;
               Sql::scalar(db, QStringLiteral("SELECT max(FisNo) FROM FIS_B WHERE FCins = ? AND substr(Tarih,1,4) = ?"),
                           {i % 2 ? QStringLiteral("C") : QStringLiteral("G"), QString::number(y)});
           },
           2.0, 3.0, 1000});
}

// The voucher window's lookups and movement history on the same data.
void addLookupAndHistoryMeasures(BenchHarness &h)
{
    QSqlDatabase envarta = Database::connection(DbFile::Envarta);
    QSqlDatabase genel = Database::connection(DbFile::Genel);
    const QStringList codes = VoucherDataGenerator::classCodes();
    // Descriptions as they are stored, one per class and brand.
    static QStringList descriptions;
    descriptions.clear();
    QSqlQuery d = Sql::exec(envarta, QStringLiteral("SELECT DISTINCT Ozellik FROM FIS LIMIT 200"));
    while (d.next())
        descriptions << d.value(0).toString();
    if (descriptions.isEmpty())
        descriptions << QString();

    // Opening the history panel: the list's first screenful (the model
    // fetches the rest lazily) and the incoming/outgoing totals.
    auto history = [](MovementHistory::By by, const QString &key) {
        MovementHistory::Model model;
        model.load(by, key);
        MovementHistory::totals(by, key);
    };
    // The floor: the same lines and totals by hand, the description on the
    // Turkish-ordered description index, the class code on the index of a
    // class's lines, the first screen and the totals.
    auto bare = [envarta](MovementHistory::By by, const QString &key) {
        const QString where = by == MovementHistory::By::Ozellik
            ? QStringLiteral(" FROM FIS INDEXED BY FIS_Ozellik_Liste WHERE Ozellik COLLATE TR = ?")
            : QStringLiteral(" FROM FIS INDEXED BY FIS_Malzeme WHERE HesapKod = ?"
                             " AND (FCinss IS NULL OR FCinss = '')");
        QSqlQuery q = Sql::exec(envarta, QStringLiteral("SELECT Ozellik, BirimFiyat, FisNo, Miktar, Cikan, Tarih,"
                                                        " Unite, KimeVerildigi") + where
                                             + QStringLiteral(" ORDER BY FisNo, Tarih LIMIT 256"), {key});
        while (q.next())
            for (int c = 0; c < 8; ++c)
                q.value(c);
        QSqlQuery t = Sql::exec(envarta, QStringLiteral("SELECT total(Miktar), total(Cikan)") + where, {key});
        t.next();
    };
    h.add({QStringLiteral("history by class code"),
           [history, codes](int i) { history(MovementHistory::By::HesapKod, codes.at(i % codes.size())); },
           [bare, codes](int i) { bare(MovementHistory::By::HesapKod, codes.at(i % codes.size())); },
           20.0, 3.0, 100});
    h.add({QStringLiteral("history by description"),
           [history](int i) { history(MovementHistory::By::Ozellik, descriptions.at(i % descriptions.size())); },
           [bare](int i) { bare(MovementHistory::By::Ozellik, descriptions.at(i % descriptions.size())); },
           20.0, 3.0, 200});
    // The whole class-code history, as the print reads it.
    h.add({QStringLiteral("history by class code, every row"),
           [codes](int i) {
               MovementHistory::Model model;
               model.load(MovementHistory::By::HesapKod, codes.at(i % codes.size()));
               model.fetchAll();
           },
           [envarta, codes](int i) {
               QSqlQuery q = Sql::exec(envarta, QStringLiteral(
                   "SELECT Ozellik, BirimFiyat, FisNo, Miktar, Cikan, Tarih, Unite, KimeVerildigi"
                   " FROM FIS INDEXED BY FIS_Malzeme WHERE HesapKod = ?"
                   " AND (FCinss IS NULL OR FCinss = '') ORDER BY FisNo, Tarih"), {codes.at(i % codes.size())});
               while (q.next())
                   for (int c = 0; c < 8; ++c)
                       q.value(c);
           },
           100.0, 3.0, 20});

    // The voucher window's person and source lists, built each time the box gets the focus.
    for (const auto &[field, column, name] :
         {std::tuple{VoucherLookups::HeaderField::TeslimAlan, "TeslimAlan", "header list (person)"},
          std::tuple{VoucherLookups::HeaderField::NeredenGeldigi, "NeredenGeldigi", "header list (source)"}}) {
        const QString c = QString::fromLatin1(column);
        h.add({QString::fromLatin1(name),
               [field](int i) { VoucherLookups::headerList(field, i % 2 ? QStringLiteral("C") : QStringLiteral("G")); },
               [envarta, c](int i) {
                   // Each value once by hand, one index step past the last, without the Turkish order.
                   const QString kind = i % 2 ? QStringLiteral("C") : QStringLiteral("G");
                   QSqlQuery q = Sql::exec(envarta, QStringLiteral(
                       "WITH RECURSIVE d(v) AS (SELECT min(%1) FROM FIS_B WHERE FCins = ?"
                       " UNION ALL SELECT (SELECT min(%1) FROM FIS_B WHERE FCins = ? AND %1 > d.v) FROM d"
                       " WHERE d.v IS NOT NULL) SELECT v FROM d WHERE v IS NOT NULL").arg(c), {kind, kind});
                   while (q.next())
                       q.value(0);
               },
               100.0, 3.0, 200});
    }

    // A typed class code looked up, and the class lists the window builds at load.
    h.add({QStringLiteral("class lookup (typed code)"),
           [codes](int i) { VoucherLookups::typedCode(codes.at(i % codes.size())); },
           [genel, codes](int i) {
               Sql::scalar(genel, QStringLiteral("SELECT MalzAdi FROM URUN_K WHERE HesapKod = ?"),
                           {codes.at(i % codes.size())});
           },
           20.0, 3.0, 1000});
    h.add({QStringLiteral("class lists (code and name)"),
           [](int) {
               VoucherLookups::classCodeList();
               VoucherLookups::classNameList();
           },
           [genel](int) {
               QSqlQuery a = Sql::exec(genel, QStringLiteral("SELECT HesapKod, MalzAdi FROM URUN_K ORDER BY MalzAdi COLLATE TR"));
               while (a.next()) {}
               QSqlQuery b = Sql::exec(genel, QStringLiteral("SELECT MalzAdi FROM URUN_K ORDER BY MalzAdi COLLATE TR"));
               while (b.next()) {}
           },
           20.0, 3.0, 200});
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const BenchSetup setup(app.arguments());
    const VoucherDataGenerator::Options &options = setup.options;
    static VoucherDataGenerator::Result data;
    if (!setup.prepareData(BenchSetup::Reuse::Refuse, &data))
        return BenchHarness::NotRun;

    bool ok = false;
    {
        BenchHarness harness;
        addVoucherStoreMeasures(harness, data, options.firstYear + options.years - 1);
        addLookupAndHistoryMeasures(harness);
        ok = harness.run();
    }
    storePtr.reset();
    Database::closeAll();
    return BenchHarness::exitCode(ok);
}
