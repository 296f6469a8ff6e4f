#pragma once

#include "VoucherDataGenerator.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What every benchmark starts with: its command line (--lines N, --keep DIR,
// --copy-of DIR) and the data folder its databases live in, a temporary one
// unless --keep names a folder to keep them in. --copy-of copies a kept
// folder's data files into the temporary folder and measures there, so that a
// benchmark that writes (the voucher saves) leaves the kept folder as it was;
// the copy goes when the benchmark ends.
class BenchSetup {
public:
    explicit BenchSetup(const QStringList &args);

    // For a benchmark that opens windows on the offscreen platform: its notes
    // at every window of what it cannot do are not printed (other messages are).
    static void quietWindows();

    VoucherDataGenerator::Options options;
    QString keep;             // empty: the temporary folder
    QString copyOf;           // a kept folder to measure on a private copy of
    bool linesGiven = false;  // --lines was on the command line

    QString folder() const { return keep.isEmpty() ? m_tmp.path() : keep; }
    // The voucher lines in the folder's file once the data is prepared.
    qint64 lines() const { return m_lines; }
    // Points the program at the folder and opens its databases; says why not and returns false.
    bool openDatabases() const;

    enum class Reuse { Refuse, Allow };
    // Fills the folder with generated data, or reuses the data a kept folder
    // already holds when the benchmark allows it (and --lines, if given,
    // matches); generating into a folder that holds lines would add a second
    // copy, so that is refused. The files are then closed and opened again as
    // the program closes and starts them, so that the figures are those of a
    // user's file: the statistics are those the program keeps at close, not
    // a full ANALYZE. Prints what it did; false (with the reason) when it
    // did not.
    // With --copy-of, the kept folder is copied first and its data used as it
    // is; generated then gets the sample and counts read back from it.
    bool prepareData(Reuse reuse, VoucherDataGenerator::Result *generated = nullptr) const;
    // The same, reusing a kept folder's vouchers.
    bool openWithVouchers() const;

private:
    bool copyKeptFolder() const;
    QTemporaryDir m_tmp;
    mutable qint64 m_lines = 0;
};
