#pragma once

#include <QString>
#include <QVector>

// Fills the data folder with realistic vouchers for benchmarks: a catalogue of
// about 600 material classes under the accounts 150, 253, 254 and 255 with the
// chart-of-accounts rows above them, and the units, in GENEL.db; voucher headers
// and lines in ENVARTA.db, spread over several years, some durable receipt lines
// written off (with their report headers when the file has the report table).
// Everything goes in one transaction per file.
class VoucherDataGenerator {
public:
    struct Options {
        int lines = 500000;   // voucher lines in all
        int firstYear = 2015;
        int years = 10;
        int maxLinesPerVoucher = 25;
        int writeOffPerMille = 30;  // durable receipt lines written off later, per thousand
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
        int accounts = 0;    // chart-of-accounts rows (main, first and second detail)
        int classes = 0;
        int units = 0;
        int writtenOff = 0;  // lines carrying a write-off mark
        int reports = 0;     // write-off report headers (0 without the report table)
        double seconds = 0;
        QVector<VoucherRef> sample;  // every 97th voucher, for lookups in benchmarks
    };

    // Runs against the current data folder (KORMELIS_DATA_DIR); the tables exist.
    static Result generate(const Options &options);

    // For data generated before (a kept folder): the voucher and line counts
    // and the same sample generate() gave.
    static Result readBack();

    // The class codes of the catalogue ("253 01 01 001", ...), the same on every run.
    static QStringList classCodes();
};
