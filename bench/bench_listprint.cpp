// Printing a whole list window on a decade of generated vouchers:
//   bench_listprint [--lines N] [--keep DIR]
// The material list with no filter (every line) is printed to a PDF file the
// way its print button prints it: the rows are read from the list's query
// while the pages are drawn, and no longer counted first, so the first page
// goes out at once whatever the list's length. The measure is the time to the
// first page, from the start of the print to the first page done (target
// 0,3 s); beside it the whole print, the growth of the process's peak memory
// and the count the print no longer waits for. The floor is the list's own
// statement, stepped bare: to its first page of rows for the first page, over
// every row for the whole print. For comparison, the last figure reads the
// window's model to its end, as printing did before the rows were streamed.
// The PDF goes to a temporary folder: a kept data folder is only read.

#include "BenchHarness.h"
#include "BenchSetup.h"

#include "ui/ListeFormu.h"
#include "common/RunState.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "voucherdocs/Malzeme_L.h"
#include "voucherdocs/MovementListQuery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// A figure of /proc/self/status in kB ("VmHWM" the peak, "VmRSS" the present).
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Starts the peak over from the present (Linux: "5" to clear_refs).
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double mb(long kb)
{
    return kb / 1024.0;
}

// A PDF that notes when its first page is done.
class TimedPdf : public QPdfWriter {
public:
    TimedPdf(const QString &path, const QElapsedTimer &clock) : QPdfWriter(path), m_clock(clock) {}
    bool newPage() override
    {
        if (firstPageMs < 0)
            firstPageMs = m_clock.nsecsElapsed() / 1e6;
        return QPdfWriter::newPage();
    }
    double firstPageMs = -1;

private:
    const QElapsedTimer &m_clock;
};

} // namespace

int main(int argc, char **argv)
{
    BenchSetup::quietWindows();
    QApplication app(argc, argv);
    const BenchSetup setup(app.arguments());
    if (!setup.prepareData(BenchSetup::Reuse::Allow))
        return BenchHarness::NotRun;
    const VoucherDataGenerator::Options &options = setup.options;
    RunState::instance().setWorkingYear(options.firstYear + options.years - 1);

    bool allMet = false;
    {
        auto *list = new Malzeme_L;
        list->MalzemeListele();
        const int fetched = list->model()->rowCount();

        // ---- the floor: the list's statement stepped bare, to its first page of rows, then over every row ----
        const ListSql::Query q = MovementListQuery::build(list->currentFilter());
        constexpr int pageRows = 52;  // the rows of a full upright page (a page turned sideways holds fewer)
        resetPeak();
        long before = statusKb("VmHWM");
        QElapsedTimer clock;
        clock.start();
        QSqlQuery bare(Database::connection(DbFile::Envarta));
        bare.setForwardOnly(true);
        bare.prepare(q.statement);
        for (const QVariant &v : q.values)
            bare.addBindValue(v);
        bare.exec();
        const int columns = bare.record().count();
        long rows = 0;
        double floorFirstPageMs = -1;
        while (bare.next()) {
            for (int c = 0; c < columns; ++c)
                bare.value(c);
            if (++rows == pageRows)
                floorFirstPageMs = clock.nsecsElapsed() / 1e6;
        }
        bare.finish();
        const double floorMs = clock.nsecsElapsed() / 1e6;
        if (floorFirstPageMs < 0)
            floorFirstPageMs = floorMs;
        const long floorPeak = statusKb("VmHWM") - before;
        std::printf("floor (the list's own statement, stepped bare): its first %d rows in %.1f ms; all %ld rows "
                    "in %.0f ms, peak memory +%.1f MB\n",
                    pageRows, floorFirstPageMs, rows, floorMs, mb(floorPeak));

        // ---- what the print no longer waits for: counting the rows first ----
        clock.restart();
        const long countedRows =
            Sql::scalar(Database::connection(DbFile::Envarta), ListSql::countOf(q.statement), q.values).toLongLong();
        const double countMs = clock.nsecsElapsed() / 1e6;

        // ---- the print, to a PDF file ----
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("liste.pdf"));
        resetPeak();
        before = statusKb("VmHWM");
        int knownBefore = 0, knownAfter = 0, drawn = 0;
        double firstPageMs = -1;
        clock.restart();
        {
            // The print starts: the printout of the list as it stands, then its pages.
            const ListeFormu::Printout printout(*list);
            TimedPdf pdf(path, clock);
            pdf.setResolution(1200);
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), printout.options().orientation,
                                          QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
            PageLayer page(&pdf);
            knownBefore = printout.options().pages(page);
            printout.draw(page);
            knownAfter = printout.options().pages(page);
            drawn = page.pageCount();
            page.end();
            firstPageMs = pdf.firstPageMs;
        }
        const double wholeMs = clock.nsecsElapsed() / 1e6;
        const long printPeak = statusKb("VmHWM") - before;
        constexpr double TargetFirstPageMs = 300;
        const bool firstPageMet = firstPageMs >= 0 && firstPageMs <= TargetFirstPageMs;
        const bool pagesMet = knownBefore < 0 && knownAfter == drawn;
        std::printf("whole-list print (%ld rows) to PDF, the rows read as the pages are drawn:\n", rows);
        std::printf("  time to the first page %.0f ms (target %.0f ms: %s); floor %.1f ms, ratio %.1f\n",
                    firstPageMs, TargetFirstPageMs, firstPageMet ? "met" : "MISSED", floorFirstPageMs,
                    firstPageMs / std::max(0.001, floorFirstPageMs));
        std::printf("  no count first: pages known before drawing %s, at the end %d, drawn %d%s\n",
                    knownBefore < 0 ? "none" : qPrintable(QString::number(knownBefore)), knownAfter, drawn,
                    pagesMet ? "" : " (WRONG)");
        std::printf("  (counting the %ld rows, which the print no longer waits for, takes %.0f ms)\n",
                    countedRows, countMs);
        std::printf("  whole print %.0f ms (%.2f ms a page), floor %.0f ms, ratio %.1f; PDF %.1f MB\n", wholeMs,
                    wholeMs / std::max(1, drawn), floorMs, wholeMs / std::max(0.001, floorMs),
                    mb(QFileInfo(path).size() / 1024));
        std::printf("  peak memory +%.1f MB (floor +%.1f MB); the window's model still holds %d rows "
                    "(%d before)\n",
                    mb(printPeak), mb(floorPeak), list->model()->rowCount(), fetched);
        std::printf("load average: %s\n", qPrintable(BenchHarness::loadAverage()));
        allMet = firstPageMet && pagesMet;
        QFile::remove(path);

        // ---- what printing did before: the window's model read to its end ----
        resetPeak();
        before = statusKb("VmHWM");
        clock.restart();
        while (list->model()->canFetchMore())
            list->model()->fetchMore();
        std::printf("before (for comparison): the window's model read to its end (%d rows) before the "
                    "first page: %.0f ms, peak memory +%.1f MB\n",
                    list->model()->rowCount(), clock.nsecsElapsed() / 1e6, mb(statusKb("VmHWM") - before));
        std::fflush(stdout);
        delete list;
    }
    Database::closeAll();
    return BenchHarness::exitCode(allMet);
}
