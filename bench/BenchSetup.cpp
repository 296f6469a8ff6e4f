/*
 * Parses a benchmark's options, settles which folder its databases live in, and brings that folder
 * to a known state before anything is measured. prepareData leads the way: it copies a kept folder
 * if asked, opens the databases, then either reuses the voucher lines found or generates new ones,
 * and finally closes and reopens the files. A private copy lives in the temporary folder, and
 * signal handlers remove it when the process is stopped before its destructors run. Failures are
 * printed to stderr and returned as false.
 */
#include "BenchSetup.h"

#include "common/ProcessMemory.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// The data of a folder: each database with the -wal file beside it, where
// there is one. The -shm file is left out: it is an index of the -wal that
// SQLite makes again from it, and readers of the kept folder write into it.
QList<QFileInfo> dataFiles(const QDir &folder)
{
    // The order is fixed, each database before its -wal, so that copyKeptFolder can compare two
    // listings index by index.
    QList<QFileInfo> files;
    for (DbFile file : {DbFile::Genel, DbFile::Envarta, DbFile::Okul, DbFile::Sirket})
        for (const char *suffix : {"", "-wal"}) {
            const QFileInfo info(folder.filePath(Database::fileName(file) + QLatin1String(suffix)));
            if (info.isFile())
                files << info;
        }
    return files;
}

// The copy's files and folder, removed should the benchmark be stopped (Ctrl+C,
// a closed pipe): a copy of a large folder left behind would fill the disk.
// Plain paths, for a signal handler that may only unlink and remove.
constexpr int CopyPaths = 32;
// Filled before the handlers are installed and only read by them. One folder and four databases
// with four suffixes each take 17 of the 32 places.
char copyPaths[CopyPaths][4096];
int copyPathCount = 0;

// Goes backwards so that the files are gone before the folder in place 0, which rmdir can only
// remove when empty. unlink fails on the folder, and rmdir then takes it; for a path that does not
// exist both fail without effect. Raising the signal again under its default action lets the
// process end as stopped by that signal.
void removeCopyAndStop(int sig)
{
    for (int i = copyPathCount - 1; i >= 0; --i)
        if (::unlink(copyPaths[i]) != 0)
            ::rmdir(copyPaths[i]);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void removeCopyWhenStopped(const QString &folder)
{
    const auto keep = [](const QString &path) {
        const QByteArray p = path.toLocal8Bit();
        // A path that does not fit is left out rather than cut, since a cut path would name
        // something else. The extra byte is the terminating zero that QByteArray keeps behind its
        // data.
        if (copyPathCount < CopyPaths && p.size() < 4096)
            std::memcpy(copyPaths[copyPathCount++], p.constData(), size_t(p.size()) + 1);
    };
    keep(folder);  // removed last, once empty
    for (DbFile file : {DbFile::Genel, DbFile::Envarta, DbFile::Okul, DbFile::Sirket})
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            keep(QDir(folder).filePath(Database::fileName(file) + QLatin1String(suffix)));
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        std::signal(sig, removeCopyAndStop);
}

} // namespace

// Starts at 1 because the first argument is the program's name. An option that stands last without
// its value is passed over, as are unknown arguments, and the last of a repeated option wins.
BenchSetup::BenchSetup(const QStringList &args)
{
    ProcessMemory::keepFreedMemory();  // as the program does
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--lines") && i + 1 < args.size()) {
            options.lines = args.at(++i).toInt();
            linesGiven = true;
        } else if (args.at(i) == QLatin1String("--keep") && i + 1 < args.size()) {
            keep = args.at(++i);
        } else if (args.at(i) == QLatin1String("--copy-of") && i + 1 < args.size()) {
            copyOf = args.at(++i);
        }
    }
}

bool BenchSetup::openDatabases() const
{
    // Set before initialize() so that the databases are opened in this folder.
    qputenv("KORMELIS_DATA_DIR", folder().toUtf8());
    if (const Sql::Result opened = Database::initialize(); !opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error));
        return false;
    }
    return true;
}

bool BenchSetup::copyKeptFolder() const
{
    const QDir from(copyOf);
    // Only this database must be there, as it holds the voucher lines; the others are copied where
    // they exist.
    if (!QFileInfo(from.filePath(Database::fileName(DbFile::Envarta))).isFile()) {
        std::fprintf(stderr, "%s holds no %s: there is nothing to copy.\n", qPrintable(copyOf),
                     qPrintable(Database::fileName(DbFile::Envarta)));
        return false;
    }
    if (!m_tmp.isValid()) {
        std::fprintf(stderr, "No temporary folder for the copy: %s\n", qPrintable(m_tmp.errorString()));
        return false;
    }
    // This listing serves three times: for the size, for the copying and for the comparison
    // afterwards.
    const QList<QFileInfo> files = dataFiles(from);
    qint64 bytes = 0;
    for (const QFileInfo &f : files)
        bytes += f.size();
    // Room for the copy, and for what the benchmark writes into it on top.
    const qint64 margin = qint64(512) << 20;
    // The margin is 512 MiB, so 2.00 GB of data asks for 2.54 GB free.
    const QStorageInfo room(m_tmp.path());
    if (room.bytesAvailable() < bytes + margin) {
        std::fprintf(stderr,
                     "The copy of %s needs %.2f GB and some room to write in; %s has %.2f GB free.\n"
                     "Free some room there, or point TMPDIR at a disk that has it.\n",
                     qPrintable(copyOf), (bytes + margin) / 1e9, qPrintable(QDir::tempPath()),
                     room.bytesAvailable() / 1e9);
        return false;
    }
    // Before the first file is copied, so that a stop halfway also removes what is already there.
    removeCopyWhenStopped(m_tmp.path());
    std::printf("copying %s (%.2f GB) to %s ...\n", qPrintable(copyOf), bytes / 1e9, qPrintable(m_tmp.path()));
    std::fflush(stdout);
    QElapsedTimer t;
    t.start();
    const QDir to(m_tmp.path());
    for (const QFileInfo &f : files) {
        QFile source(f.absoluteFilePath());
        if (!source.copy(to.filePath(f.fileName()))) {
            std::fprintf(stderr, "%s could not be copied: %s\n", qPrintable(f.absoluteFilePath()),
                         qPrintable(source.errorString()));
            return false;
        }
    }
    // A folder written while it was copied gives a copy of no one moment.
    const QList<QFileInfo> after = dataFiles(from);
    // A -wal that appeared or went away changes the number of files. Testing that first also keeps
    // the loop from reading past the end of the second listing.
    bool same = after.size() == files.size();
    for (int i = 0; same && i < files.size(); ++i)
        same = after.at(i).fileName() == files.at(i).fileName() && after.at(i).size() == files.at(i).size()
               && after.at(i).lastModified() == files.at(i).lastModified();
    if (!same) {
        std::fprintf(stderr, "%s changed while it was copied: is a program or a benchmark using it?\n",
                     qPrintable(copyOf));
        return false;
    }
    std::printf("data: copied in %.1f s; the copy is removed when the benchmark ends\n", t.elapsed() / 1000.0);
    std::fflush(stdout);
    return true;
}

bool BenchSetup::prepareData(Reuse reuse, VoucherDataGenerator::Result *generated) const
{
    if (!copyOf.isEmpty()) {
        if (!keep.isEmpty()) {
            std::fprintf(stderr, "Give --copy-of or --keep, not both: the copy is removed at the end.\n");
            return false;
        }
        // Has to come before the databases are opened: QFile::copy refuses to write over a file
        // that already exists.
        if (!copyKeptFolder())
            return false;
    }
    if (!openDatabases())
        return false;
    const qint64 existing =
        Sql::scalar(Database::connection(DbFile::Envarta), QStringLiteral("SELECT count(*) FROM FIS")).toLongLong();
    // An empty copy is an error; otherwise it would fall through to the generator and the figures
    // would not be those of the folder asked for.
    if (existing == 0 && !copyOf.isEmpty()) {
        std::fprintf(stderr, "%s holds no voucher lines.\n", qPrintable(copyOf));
        return false;
    }
    if (existing > 0) {
        // Refuse concerns a kept folder only. A copy is used even then, since the benchmark's
        // writes go into the temporary folder.
        if (reuse == Reuse::Refuse && copyOf.isEmpty()) {
            std::fprintf(stderr,
                         "%s already holds %lld voucher lines; generating into it would add a second copy.\n"
                         "Give a new or empty folder to --keep, or measure on a copy of it with --copy-of.\n",
                         qPrintable(folder()), existing);
            return false;
        }
        // Without --lines any number of existing lines is accepted.
        if (linesGiven && existing != options.lines) {
            std::fprintf(stderr,
                         "%s holds %lld voucher lines, --lines asks for %d.\n"
                         "Leave --lines out to use the folder as it is, or give a new folder.\n",
                         qPrintable(folder()), existing, options.lines);
            return false;
        }
        if (copyOf.isEmpty())
            std::printf("data: reused %s (%lld voucher lines)\n", qPrintable(folder()), existing);
        else
            std::printf("data: the copy of %s (%lld voucher lines)\n", qPrintable(copyOf), existing);
        if (generated)
            *generated = VoucherDataGenerator::readBack();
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
    // Closing and starting are timed apart, with the timer restarted between them.
    Database::closeAll();
    const double closeMs = t.nsecsElapsed() / 1e6;
    t.restart();
    if (!openDatabases())
        return false;
    std::printf("files closed (statistics kept) in %.0f ms, started again in %.0f ms\n", closeMs,
                t.nsecsElapsed() / 1e6);
    // Asks for the connection again, because closeAll() ended the earlier one, and counts what the
    // reopened file holds. m_lines is mutable so that this const method can keep the count for
    // lines().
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
    // Replaces Qt's message handler for the whole process, so call it before the windows are
    // opened. Messages are matched by how their text begins, and the others go to stderr as bare
    // text.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}
