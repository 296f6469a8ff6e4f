// Legacy voucher import on a generated old-version file:
//   bench_import [--records N] [--keep DIR]
// The old file (IBM 857, the old version's quotes and separators) is built in
// memory: vouchers of up to 12 lines over 2000-2009, so that half the prices
// are in old lira. Measured: decoding and splitting it into records (beside a
// bare decode of the bytes), the import into empty tables (beside bare SQLite
// inserts of the same rows), and a second run that finds every line already
// there (beside bare SQLite look-ups of the same keys). Both sides use the
// 64 MiB page cache the import takes for its run.

#include "BenchHarness.h"
#include "BenchSetup.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "maintenance/LegacyReader.h"
#include "maintenance/VoucherImport.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QStringDecoder>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int Classes = 300;

QByteArray field(const QByteArray &text) { return '&' + text + '&'; }

// The old version's voucher file: 22 fields a record, one record a line.
QByteArray oldVoucherFile(int records)
{
    QRandomGenerator rng(20240101);
    // Descriptions with the code page's Turkish letters (Ş 158, İ 152, ı 141, ğ 167, ö 148).
    const QList<QByteArray> names = {"MASA", "SANDALYE", "DOLAP", "KA\x98T", "TAHTA KALEM\x98",
                                     "B\x98LG\x98SAYAR", "YAZICI", "KLAS\x99R", "\x9E\x98\x9E\x45", "DA\xA7ITICI"};
    QByteArray out;
    out.reserve(qsizetype(records) * 170);
    int fisNo = 0, line = 0, linesInVoucher = 0, year = 2000;
    QByteArray date;
    for (int i = 0; i < records; ++i) {
        if (line == linesInVoucher) {
            ++fisNo;
            line = 0;
            linesInVoucher = 1 + int(rng.bounded(12));
            year = 2000 + int(rng.bounded(10));
            date = QByteArray::number(1 + rng.bounded(28)).rightJustified(2, '0') + '.'
                   + QByteArray::number(1 + rng.bounded(12)).rightJustified(2, '0') + '.' + QByteArray::number(year);
        }
        ++line;
        const bool in = rng.bounded(3) != 0;
        const QByteArray price = year < 2005 ? QByteArray::number(100000 * (1 + rng.bounded(500)))
                                             : QByteArray::number(1 + rng.bounded(500)) + ",5";
        QList<QByteArray> f = {
            QByteArray::number(fisNo), in ? "G" : "C", "", QByteArray::number(line), date,
            "E" + QByteArray::number(rng.bounded(Classes)), "", "", names.at(int(rng.bounded(names.size()))),
            "K" + QByteArray::number(fisNo), "",
            in ? QByteArray::number(1 + rng.bounded(50)) : "", price, in ? "" : QByteArray::number(1 + rng.bounded(5)),
            "F\x99RMA LTD", "AL\x98 VEL\x98", QByteArray::number(10 + rng.bounded(40)), "",
            "FT-" + QByteArray::number(fisNo), "Adet", "", "KS" + QByteArray::number(fisNo)};
        for (int k = 0; k < f.size(); ++k) {
            if (k > 0)
                out += '\'';
            out += field(f.at(k));
        }
        out += "\r\n";
    }
    return out;
}

sqlite3 *rawHandle(const QSqlDatabase &db)
{
    const QVariant h = db.driver()->handle();
    return *static_cast<sqlite3 *const *>(h.constData());
}

void clearVouchers()
{
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    Sql::transaction(db, [&] {
        Sql::exec(db, QStringLiteral("DELETE FROM FIS"));
        Sql::exec(db, QStringLiteral("DELETE FROM FIS_B"));
    });
}

// A stored value, ready to bind.
struct Cell {
    int type = SQLITE_NULL;
    qint64 whole = 0;
    double real = 0;
    QByteArray text;
};
using Rows = std::vector<std::vector<Cell>>;

// The rows of a table as the import left them, in their order.
Rows rowsOf(const char *table)
{
    sqlite3 *db = rawHandle(Database::connection(DbFile::Envarta));
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, QByteArray("SELECT * FROM ") + table + " ORDER BY rowid", -1, &st, nullptr);
    Rows rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<Cell> row(sqlite3_column_count(st));
        for (int c = 0; c < int(row.size()); ++c) {
            Cell &cell = row[c];
            cell.type = sqlite3_column_type(st, c);
            if (cell.type == SQLITE_INTEGER)
                cell.whole = sqlite3_column_int64(st, c);
            else if (cell.type == SQLITE_FLOAT)
                cell.real = sqlite3_column_double(st, c);
            else if (cell.type == SQLITE_TEXT)
                cell.text = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                       sqlite3_column_bytes(st, c));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
}

void insertRows(sqlite3 *db, const char *table, const Rows &rows)
{
    if (rows.empty())
        return;
    QByteArray marks;
    for (size_t c = 0; c < rows.front().size(); ++c)
        marks += c ? ",?" : "?";
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, QByteArray("INSERT INTO ") + table + " VALUES (" + marks + ")", -1, &st, nullptr);
    for (const std::vector<Cell> &row : rows) {
        for (int c = 0; c < int(row.size()); ++c) {
            const Cell &cell = row[c];
            switch (cell.type) {
            case SQLITE_INTEGER: sqlite3_bind_int64(st, c + 1, cell.whole); break;
            case SQLITE_FLOAT: sqlite3_bind_double(st, c + 1, cell.real); break;
            case SQLITE_TEXT: sqlite3_bind_text(st, c + 1, cell.text.constData(), int(cell.text.size()), SQLITE_STATIC); break;
            default: sqlite3_bind_null(st, c + 1); break;
            }
        }
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// The same rows the import writes (headers and lines), as bare SQLite inserts in one transaction.
void bareInserts(const Rows &headers, const Rows &lines)
{
    sqlite3 *db = rawHandle(Database::connection(DbFile::Envarta));
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    insertRows(db, "FIS_B", headers);
    insertRows(db, "FIS", lines);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The key look-ups a second run makes, bare.
void bareLookups(const LegacyReader::Result &file)
{
    sqlite3 *db = rawHandle(Database::connection(DbFile::Envarta));
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT * FROM FIS WHERE FisNo = ? AND FCins = ? AND substr(Tarih,1,4) = ? AND Satir = ?",
                       -1, &st, nullptr);
    for (const LegacyReader::Record &r : file.records) {
        const QByteArray kind = r.fields.at(1).toUtf8();
        const QByteArray year = r.fields.at(4).mid(6, 4).toUtf8();
        sqlite3_bind_int(st, 1, r.fields.at(0).toInt());
        sqlite3_bind_text(st, 2, kind.constData(), int(kind.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, year.constData(), int(year.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 4, r.fields.at(3).toInt());
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                sqlite3_column_value(st, c);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const BenchSetup setup(args);
    int records = 100000;
    const int at = int(args.indexOf(QStringLiteral("--records")));
    if (at > 0 && at + 1 < args.size())
        records = args.at(at + 1).toInt();
    if (!setup.openDatabases())
        return BenchHarness::NotRun;
    // The import runs with a 64 MiB page cache; the bare SQLite side gets the same.
    Sql::exec(Database::connection(DbFile::Envarta), QStringLiteral("PRAGMA cache_size = -65536"));

    QSqlDatabase genel = Database::connection(DbFile::Genel);
    Sql::transaction(genel, [&] {
        Sql::exec(genel, QStringLiteral("DELETE FROM URUN_K"));
        for (int i = 0; i < Classes; ++i)
            Sql::exec(genel, QStringLiteral("INSERT INTO URUN_K (HesapKod, MalzAdi, EskiKod) VALUES (?, ?, ?)"),
                      {QStringLiteral("255 02 01 %1").arg(i + 1, 3, 10, QLatin1Char('0')),
                       QStringLiteral("SINIF %1").arg(i), QStringLiteral("E%1").arg(i)});
    });
    clearVouchers();

    const QByteArray bytes = oldVoucherFile(records);
    const LegacyReader::Format format{LegacyReader::Layout::Vouchers, LegacyReader::Form::Old};
    const LegacyReader::Result file = LegacyReader::parse(bytes, format);
    if (file.records.size() != records || !file.problems.isEmpty()) {
        std::fprintf(stderr, "generated file read as %lld records, %lld problems\n",
                     qlonglong(file.records.size()), qlonglong(file.problems.size()));
        return BenchHarness::NotRun;
    }
    std::printf("old voucher file: %d records, %.1f MB\n", records, bytes.size() / 1e6);

    const VoucherImport::Options options;
    auto import = [&](int) {
        const ImportOutcome r = VoucherImport::run(file, options, [](const QList<MissingClass> &) { return true; });
        if (!r.done() || r.added + r.updated + r.unchanged != records)
            std::fprintf(stderr, "import: %s (%d added, %d unchanged)\n", qPrintable(r.error), r.added, r.unchanged);
    };

    // The rows the import writes, for the bare inserts beside it.
    import(0);
    const Rows headers = rowsOf("FIS_B");
    const Rows lines = rowsOf("FIS");
    clearVouchers();

    BenchHarness h;
    // 200,000 records a second at least: 100,000 in 500 ms.
    h.add({QStringLiteral("tokenise old voucher file"), [&](int) { LegacyReader::parse(bytes, format); },
           [&](int) { QStringDecoder d("IBM857"); QString text = d.decode(bytes); },
           records / 200.0, 0, 5, 0, {}, 1, double(records)});
    // 20,000 records a second at least: 100,000 in 5 s.
    h.add({QStringLiteral("voucher import, empty tables"), import, [&](int) { bareInserts(headers, lines); },
           records / 20.0, 8.0, 3, 0, [](int) { clearVouchers(); }, 0, double(records)});
    h.add({QStringLiteral("voucher import, second run"), import, [&](int) { bareLookups(file); },
           records / 20.0, 8.0, 3, 0, [&](int i) { if (i == 0) { clearVouchers(); import(0); } }, 0, double(records)});
    return BenchHarness::exitCode(h.run());
}
