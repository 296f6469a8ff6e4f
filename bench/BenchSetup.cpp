#include "BenchSetup.h"

#include "data/Database.h"

#include <QDir>
#include <QFile>

#include <cstdio>

BenchSetup::BenchSetup(const QStringList &args)
{
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--lines") && i + 1 < args.size())
            options.lines = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--keep") && i + 1 < args.size())
            keep = args.at(++i);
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

bool BenchSetup::openWithVouchers() const
{
    const bool reuse =
        !keep.isEmpty() && QFile::exists(QDir(keep).filePath(QStringLiteral("ENVARTA.db")));
    if (!openDatabases())
        return false;
    if (reuse) {
        std::printf("data: reused %s\n", qPrintable(folder()));
        return true;
    }
    const VoucherDataGenerator::Result data = VoucherDataGenerator::generate(options);
    if (!data.ok) {
        std::fprintf(stderr, "generator: %s\n", qPrintable(data.error));
        return false;
    }
    std::printf("data: %d vouchers, %d lines, %d classes over %d years in %.1f s (%s)\n", data.vouchers,
                data.lines, data.classes, options.years, data.seconds, qPrintable(folder()));
    return true;
}
