#include "BenchSetup.h"

#include "common/ProcessMemory.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QElapsedTimer>
#include <cstdio>

BenchSetup::BenchSetup(const QStringList &args)
{
    ProcessMemory::keepFreedMemory();  // as the program does
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--lines") && i + 1 < args.size()) {
            options.lines = args.at(++i).toInt();
            linesGiven = true;
        } else if (args.at(i) == QLatin1String("--keep") && i + 1 < args.size()) {
            keep = args.at(++i);
        }
    }
}

bool BenchSetup::openDatabases() const
{
    qputenv("KORMELIS_DATA_DIR", folder().toUtf8());
    QString error;
    if (!Database::initialize(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

bool BenchSetup::prepareData(Reuse reuse, VoucherDataGenerator::Result *generated) const
{
    if (!openDatabases())
        return false;
    const qint64 existing =
        Sql::scalar(Database::connection(DbFile::Envarta), QStringLiteral("SELECT count(*) FROM FIS")).toLongLong();
    if (existing > 0) {
        if (reuse == Reuse::Refuse) {
            std::fprintf(stderr,
                         "%s already holds %lld voucher lines; generating into it would add a second copy.\n"
                         "Give a new or empty folder to --keep.\n",
                         qPrintable(folder()), existing);
            return false;
        }
        if (linesGiven && existing != options.lines) {
            std::fprintf(stderr,
                         "%s holds %lld voucher lines, --lines asks for %d.\n"
                         "Leave --lines out to use the folder as it is, or give a new folder.\n",
                         qPrintable(folder()), existing, options.lines);
            return false;
        }
        std::printf("data: reused %s (%lld voucher lines)\n", qPrintable(folder()), existing);
    } else {
        const VoucherDataGenerator::Result data = VoucherDataGenerator::generate(options);
        if (!data.ok) {
            std::fprintf(stderr, "generator: %s\n", qPrintable(data.error));
            return false;
        }
        std::printf("data: %d vouchers, %d lines (%d written off, %d reports), %d classes, %d accounts,"
                    " %d units over %d years in %.1f s (%s)\n",
                    data.vouchers, data.lines, data.writtenOff, data.reports, data.classes, data.accounts,
                    data.units, options.years, data.seconds, qPrintable(folder()));
        if (generated)
            *generated = data;
    }
    // Closed and started again as the program does it.
    QElapsedTimer t;
    t.start();
    Database::closeAll();
    const double closeMs = t.nsecsElapsed() / 1e6;
    t.restart();
    if (!openDatabases())
        return false;
    std::printf("files closed (statistics kept) in %.0f ms, started again in %.0f ms\n", closeMs,
                t.nsecsElapsed() / 1e6);
    m_lines = Sql::scalar(Database::connection(DbFile::Envarta), QStringLiteral("SELECT count(*) FROM FIS")).toLongLong();
    std::fflush(stdout);
    return true;
}

bool BenchSetup::openWithVouchers() const
{
    return prepareData(Reuse::Allow);
}

void BenchSetup::quietWindows()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}
