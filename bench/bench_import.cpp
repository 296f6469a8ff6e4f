// Legacy voucher import on a generated old-version file:
//   bench_import [--records N] [--keep DIR]
// The old file of 1,000,000 records by default (IBM 857, the old version's
// quotes and separators) is written to the data folder a piece at a time: vouchers of up to 12 lines over
// 2000-2009, so that half the prices are in old lira. The import reads it from
// the disk as the import window does, as a stream. Measured: the peak memory
// of one import into empty tables (with the memory the process held before
// it), reading the file into records (beside a bare decode of its bytes), the
// import into empty tables (beside bare SQLite inserts of the same rows, the
// line indexes made again after them as the import does; bare inserts into
// every index are timed on their own line), and
// a second run that finds every line already there (beside bare SQLite
// look-ups of the same keys). Both sides use the 64 MiB page cache the import
// takes for its run. Targets: 20,000 records a second and a peak of 100 MB.

#include "BenchHarness.h"
#include "BenchSetup.h"

#include "data/Database.h"
#include "data/Sql.h"
#include "maintenance/LegacyReader.h"
#include "maintenance/VoucherImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int Classes = 300;

QByteArray field(const QByteArray &text) { return '&' + text + '&'; }

// The old version's voucher file: 22 fields a record, one record a line,
// written to the device a piece at a time.
void writeOldVoucherFile(QIODevice &out, int records)
{
    QRandomGenerator rng(20240101);
    // Descriptions with the code page's Turkish letters (Ş 158, İ 152, ı 141, ğ 167, ö 148).
    const QList<QByteArray> names = {"MASA", "SANDALYE", "DOLAP", "KA\x98T", "TAHTA KALEM\x98",
                                     "B\x98LG\x98SAYAR", "YAZICI", "KLAS\x99R", "\x9E\x98\x9E\x45", "DA\xA7ITICI"};
    QByteArray piece;
    piece.reserve(1 << 20);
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
                piece += '\'';
            piece += field(f.at(k));
        }
        piece += "\r\n";
        if (piece.size() > (1 << 20) - 512) {
            out.write(piece);
            piece.clear();
        }
    }
    out.write(piece);
}

void clearVouchers()
{
    QSqlDatabase db = Database::connection(DbFile::Envarta);
    Sql::transaction(db, [&] {
        Sql::exec(db, QStringLiteral("DELETE FROM FIS"));
        Sql::exec(db, QStringLiteral("DELETE FROM FIS_B"));
    });
}

// The rows of the attached copy, inserted one by one with bare SQLite statements.
void insertRows(sqlite3 *db, const char *table)
{
    sqlite3_stmt *read = nullptr;
    sqlite3_prepare_v2(db, QByteArray("SELECT * FROM kopya.") + table + " ORDER BY rowid", -1, &read, nullptr);
    QByteArray marks;
    for (int c = 0; c < sqlite3_column_count(read); ++c)
        marks += c ? ",?" : "?";
    sqlite3_stmt *write = nullptr;
    sqlite3_prepare_v2(db, QByteArray("INSERT INTO main.") + table + " VALUES (" + marks + ")", -1, &write,
                       nullptr);
    while (sqlite3_step(read) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(read); ++c)
            sqlite3_bind_value(write, c + 1, sqlite3_column_value(read, c));
        sqlite3_step(write);
        sqlite3_reset(write);
    }
    sqlite3_finalize(write);
    sqlite3_finalize(read);
}

// The same rows the import writes (headers and lines), as bare SQLite inserts
// in one transaction: one by one into every index, or the way the import fills
// an emptier table (every line index but the key's dropped, then made again).
void bareInserts(bool dropIndexes)
{
    sqlite3 *db = Database::sqliteHandle(Database::connection(DbFile::Envarta));
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    QList<QByteArray> made;
    if (dropIndexes) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'FIS'"
                               " AND sql IS NOT NULL AND name <> 'FIS_Anahtar'", -1, &st, nullptr);
        QList<QByteArray> names;
        while (sqlite3_step(st) == SQLITE_ROW) {
            names << reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            made << reinterpret_cast<const char *>(sqlite3_column_text(st, 1));
        }
        sqlite3_finalize(st);
        for (const QByteArray &name : std::as_const(names))
            sqlite3_exec(db, "DROP INDEX \"" + name + '"', nullptr, nullptr, nullptr);
    }
    insertRows(db, "FIS_B");
    insertRows(db, "FIS");
    for (const QByteArray &index : std::as_const(made))
        sqlite3_exec(db, index.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The key look-ups a second run makes, bare, the keys read from the file as it streams.
void bareLookups(const LegacyReader::Source &source)
{
    sqlite3 *db = Database::sqliteHandle(Database::connection(DbFile::Envarta));
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT * FROM FIS WHERE FisNo = ? AND FCins = ? AND substr(Tarih,1,4) = ? AND Satir = ?",
                       -1, &st, nullptr);
    LegacyReader::Handlers h;
    h.record = [&](const LegacyReader::Record &r) {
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
        return true;
    };
    source.read(h);
    sqlite3_finalize(st);
}

// The file's bytes read a piece at a time and decoded, nothing more.
void bareDecode(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QStringDecoder decoder("IBM857");
    QByteArray piece(1 << 20, Qt::Uninitialized);
    qint64 got;
    while ((got = f.read(piece.data(), piece.size())) > 0) {
        const QString text = decoder.decode(QByteArrayView(piece.constData(), got));
        Q_UNUSED(text);
    }
}

// Memory of the process from /proc: what it holds now (VmRSS) and the most it held (VmHWM), in MB.
double procStatus(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// From here on VmHWM counts from what the process holds now.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 2) : QString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const BenchSetup setup(args);
    int records = 1000000;
    const int at = int(args.indexOf(QStringLiteral("--records")));
    if (at > 0 && at + 1 < args.size())
        records = args.at(at + 1).toInt();
    // A million records take a minute an import: time each once.
    const int repetitions = records >= 500000 ? 1 : 3;
    if (!setup.openDatabases())
        return BenchHarness::NotRun;
    std::printf("load average at start: %s\n", qPrintable(loadAverage()));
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

    const QString path = QDir(setup.folder()).filePath(QStringLiteral("ENVARTA4.TXT"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(out.errorString()));
            return BenchHarness::NotRun;
        }
        writeOldVoucherFile(out, records);
    }
    const LegacyReader::Format format{LegacyReader::Layout::Vouchers, LegacyReader::Form::Old};
    const LegacyReader::Source source = LegacyReader::Source::file(path, format);
    std::printf("old voucher file: %d records, %.1f MB\n", records, source.size() / 1e6);

    const VoucherImport::Options options;
    bool everyRecord = true;  // every import took every record
    auto import = [&](int) {
        const ImportOutcome r = VoucherImport::run(source, options, [](const QList<MissingClass> &) { return true; });
        if (!r.done() || r.added + r.updated + r.unchanged != records) {
            everyRecord = false;
            std::fprintf(stderr, "import: %s (%d added, %d unchanged)\n", qPrintable(r.error), r.added, r.unchanged);
        }
    };

    // The memory of one import into empty tables, as the window runs it.
    const double before = procStatus("VmRSS:");
    resetPeak();
    import(0);
    const double peak = procStatus("VmHWM:");
    // The file is read as a stream: at most 100 MB at any size of file.
    constexpr double MaxPeakMB = 100;
    const bool memoryOk = peak > 0 && peak <= MaxPeakMB;
    std::printf("import into empty tables: peak memory %.1f MB, target %.0f MB: %s (the process held %.1f MB"
                " before it; the import's page cache is at most 64 MiB)\n",
                peak, MaxPeakMB, memoryOk ? "ok" : "MISSED", before);

    // The rows the import writes, kept in a copy for the bare inserts beside it.
    const QString copy = QDir(setup.folder()).filePath(QStringLiteral("kopya.db"));
    QFile::remove(copy);
    Sql::exec(Database::connection(DbFile::Envarta), QStringLiteral("VACUUM INTO ?"), {copy});
    Sql::exec(Database::connection(DbFile::Envarta), QStringLiteral("ATTACH ? AS kopya"), {copy});
    clearVouchers();

    BenchHarness h;
    // 200,000 records a second at least: 1,000,000 in 5 s.
    h.add({QStringLiteral("read old voucher file"),
           [&](int) { source.read({[](const LegacyReader::Record &) { return true; }, {}}); },
           [&](int) { bareDecode(path); }, records / 200.0, 0, repetitions, 0, {}, 1, double(records)});
    // 20,000 records a second at least: 1,000,000 in 50 s.
    h.add({QStringLiteral("voucher import, empty tables"), import, [&](int) { bareInserts(true); }, records / 20.0,
           3.0, repetitions, 0, [](int) { clearVouchers(); }, 0, double(records)});
    h.add({QStringLiteral("bare inserts into every index"), [&](int) { bareInserts(false); }, {}, 0, 0, repetitions,
           0, [](int) { clearVouchers(); }, 0, double(records)});
    h.add({QStringLiteral("voucher import, second run"), import, [&](int) { bareLookups(source); },
           records / 20.0, 8.0, repetitions, 0,
           [&](int i) {
               if (i == 0) {
                   clearVouchers();
                   import(0);
               }
           },
           0, double(records)});
    const bool timesOk = h.run();
    if (!everyRecord)
        std::printf("an import did not take every record: MISSED\n");
    std::printf("load average at end: %s\n", qPrintable(loadAverage()));
    return BenchHarness::exitCode(timesOk && memoryOk && everyRecord);
}
