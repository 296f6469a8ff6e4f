#pragma once

#include <QString>
#include <QVector>

// Fills the data folder with realistic vouchers for benchmarks: material
// classes and units in GENEL.db, voucher headers and lines in ENVARTA.db,
// spread over several years. Everything goes in one transaction per file.
class VoucherDataGenerator {
public:
    struct Options {
        int lines = 500000;   // voucher lines in all
        int firstYear = 2015;
        int years = 10;
        int maxLinesPerVoucher = 25;
        unsigned seed = 20240101;
    };

    struct VoucherRef {
        int fisNo = 0;
        QString kind;
        int year = 0;
        int lines = 0;
    };

    struct Result {
        bool ok = false;
        QString error;
        int vouchers = 0;
        int lines = 0;
        int classes = 0;
        int units = 0;
        double seconds = 0;
        QVector<VoucherRef> sample;  // every 97th voucher, for lookups in benchmarks
    };

    // Runs against the current data folder (KORMELIS_DATA_DIR); the tables exist.
    static Result generate(const Options &options);

    // The class codes the generator uses ("253 01 01 001", ...).
    static QStringList classCodes();
};
