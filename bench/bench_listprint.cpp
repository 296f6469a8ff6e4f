// Printing a whole list window on a decade of generated vouchers:
//   bench_listprint [--lines N] [--keep DIR]
// The material list with no filter (every line) is printed to a PDF file the
// way its print button prints it: the rows counted first, then read from the
// list's query while the pages are drawn. Figures: the count, the first page,
// the whole print, and the growth of the process's peak memory, beside the
// floor (the list's statement stepped bare over every row). For comparison,
// the last figure reads the window's model to its end, as printing did before.

#include "BenchHarness.h"
#include "BenchSetup.h"

#include "common/ListeFormu.h"
#include "common/RunState.h"
#include "data/Database.h"
#include "voucherdocs/Malzeme_L.h"
#include "voucherdocs/MovementListQuery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QSqlRecord>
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
    RunState::instance().setCalisYil(options.firstYear + options.years - 1);

    {
        auto *list = new Malzeme_L;
        list->MalzemeListele();
        const int fetched = list->model()->rowCount();

        // ---- the floor: the list's statement stepped bare over every row ----
        const ListSql::Query q = MovementListQuery::build(list->currentFilter());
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
        while (bare.next()) {
            for (int c = 0; c < columns; ++c)
                bare.value(c);
            ++rows;
        }
        bare.finish();
        const double floorMs = clock.nsecsElapsed() / 1e6;
        const long floorPeak = statusKb("VmHWM") - before;
        std::printf("floor: the list's statement stepped over %ld rows: %.0f ms, peak memory +%.1f MB\n",
                    rows, floorMs, mb(floorPeak));

        // ---- the print, to a PDF file ----
        const QString path = setup.folder() + QStringLiteral("/liste.pdf");
        resetPeak();
        before = statusKb("VmHWM");
        clock.restart();
        const ListeFormu::Printout printout(*list);
        const double countMs = clock.nsecsElapsed() / 1e6;
        int counted = 0, drawn = 0;
        double firstPageMs = -1;
        {
            TimedPdf pdf(path, clock);
            pdf.setResolution(1200);
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), printout.options().orientation,
                                          QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
            PageLayer page(&pdf);
            counted = printout.options().pages(page);
            printout.draw(page);
            drawn = page.pageCount();
            page.end();
            firstPageMs = pdf.firstPageMs;
        }
        const double wholeMs = clock.nsecsElapsed() / 1e6;
        const long printPeak = statusKb("VmHWM") - before;
        std::printf("whole-list print (%ld rows) to PDF: pages counted before drawing %d, drawn %d\n", rows,
                    counted, drawn);
        std::printf("  count %.0f ms, first page %.0f ms, whole print %.0f ms (%.2f ms a page), "
                    "PDF %.1f MB\n",
                    countMs, firstPageMs, wholeMs, wholeMs / std::max(1, drawn),
                    mb(QFileInfo(path).size() / 1024));
        std::printf("  peak memory +%.1f MB (floor +%.1f MB); the window's model still holds %d rows "
                    "(%d before)\n",
                    mb(printPeak), mb(floorPeak), list->model()->rowCount(), fetched);
        std::printf("  time to the first page / floor %.2f; whole print / floor %.1f\n",
                    firstPageMs / floorMs, wholeMs / floorMs);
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
    return 0;
}
