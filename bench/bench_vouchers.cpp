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
#include <sqlite3.h>
#include <QSqlQuery>
#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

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

// The bare writes of a save of one voucher whose header is unchanged: its
// lines, as the store left them (every column, every value and type, read
// once after the first save), deleted and inserted again in one transaction
// with statements prepared once, straight on the connection's SQLite handle.
// They go into the same table and so into the same indexes as the save's.
class BareSave {
public:
    BareSave(const QSqlDatabase &db, int fisNo, const QString &kind, int year)
        : m_db(Database::sqliteHandle(db)), m_fisNo(fisNo), m_kind(kind.toUtf8()),
          m_year(QByteArray::number(year))
    {
    }
    ~BareSave()
    {
        for (sqlite3_value *v : m_values)
            sqlite3_value_free(v);
        sqlite3_finalize(m_delete);
        sqlite3_finalize(m_insert);
    }
    BareSave(const BareSave &) = delete;
    BareSave &operator=(const BareSave &) = delete;

    void run()
    {
        if (!m_delete && !prepare())
            return;
        check(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        sqlite3_step(m_delete);
        check(sqlite3_reset(m_delete));
        for (int r = 0; r < m_rows; ++r) {
            for (int c = 0; c < m_columns; ++c)
                sqlite3_bind_value(m_insert, c + 1, m_values.at(size_t(r * m_columns + c)));
            sqlite3_step(m_insert);
            check(sqlite3_reset(m_insert));
        }
        check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr));
    }

private:
    void check(int rc) const
    {
        if (rc != SQLITE_OK)
            std::fprintf(stderr, "bare save: %s\n", sqlite3_errmsg(m_db));
    }
    bool bindKey(sqlite3_stmt *s) const
    {
        return sqlite3_bind_int(s, 1, m_fisNo) == SQLITE_OK
               && sqlite3_bind_text(s, 2, m_kind.constData(), int(m_kind.size()), SQLITE_STATIC) == SQLITE_OK
               && sqlite3_bind_text(s, 3, m_year.constData(), int(m_year.size()), SQLITE_STATIC) == SQLITE_OK;
    }
    bool prepare()
    {
        const char *key = " WHERE FisNo = ? AND FCins = ? AND substr(Tarih,1,4) = ?";
        sqlite3_stmt *read = nullptr;
        bool ok = sqlite3_prepare_v2(m_db, (QByteArray("SELECT * FROM FIS") + key + " ORDER BY Satir").constData(),
                                     -1, &read, nullptr) == SQLITE_OK
                  && bindKey(read);
        while (ok && sqlite3_step(read) == SQLITE_ROW) {
            m_columns = sqlite3_column_count(read);
            for (int c = 0; c < m_columns; ++c)
                m_values.push_back(sqlite3_value_dup(sqlite3_column_value(read, c)));
            ++m_rows;
        }
        sqlite3_finalize(read);
        QByteArray marks("?");
        for (int c = 1; c < m_columns; ++c)
            marks += ",?";
        ok = ok && m_rows > 0
             && sqlite3_prepare_v2(m_db, ("INSERT INTO FIS VALUES (" + marks + ")").constData(), -1, &m_insert,
                                   nullptr) == SQLITE_OK
             && sqlite3_prepare_v2(m_db, (QByteArray("DELETE FROM FIS") + key).constData(), -1, &m_delete,
                                   nullptr) == SQLITE_OK
             && bindKey(m_delete);
        if (!ok) {
            std::fprintf(stderr, "bare save: the saved voucher could not be read: %s\n", sqlite3_errmsg(m_db));
            sqlite3_finalize(m_delete);
            m_delete = nullptr;
        }
        return ok;
    }

    sqlite3 *m_db;
    int m_fisNo;
    QByteArray m_kind, m_year;
    sqlite3_stmt *m_delete = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    std::vector<sqlite3_value *> m_values;
    int m_rows = 0;
    int m_columns = 0;
};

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
           [bare = std::make_shared<BareSave>(db, 999999, QStringLiteral("G"), year)](int) { bare->run(); },
           5.0, 1.5, 200, 0, {}, -1, 0,
           QStringLiteral("floor: the lines the save stores, deleted and inserted again bare (the header is"
                          " unchanged)")});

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
