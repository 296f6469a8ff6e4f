#include "BenchSetup.h"

#include "data/Database.h"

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
