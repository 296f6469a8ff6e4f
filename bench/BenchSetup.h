#pragma once

#include "VoucherDataGenerator.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What every benchmark starts with: its command line (--lines N, --keep DIR)
// and the data folder its databases live in, a temporary one unless --keep
// names a folder to keep them in.
class BenchSetup {
public:
    explicit BenchSetup(const QStringList &args);

    VoucherDataGenerator::Options options;
    QString keep;  // empty: the temporary folder

    QString folder() const { return keep.isEmpty() ? m_tmp.path() : keep; }
    // Points the program at the folder and opens its databases; says why not and returns false.
    bool openDatabases() const;
    // Opens the databases and fills them with generated vouchers, or reuses the
    // vouchers of a kept folder that has them; prints what it did. False on failure.
    bool openWithVouchers() const;

private:
    QTemporaryDir m_tmp;
};
