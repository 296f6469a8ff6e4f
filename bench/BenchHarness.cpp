/*
 * Times each added measure and its optional floors with the same repetitions, prepare step and
 * warm-ups, then prints one table row per measure and judges it. The judgement uses medians:
 * against the target in milliseconds, and against the floor's median times the allowed ratio plus
 * slack. The parallel floor is only printed and does not affect the result.
 */
#include "BenchHarness.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {

struct Stats {
    double median = 0;
    double mean = 0;
    double p95 = 0;
};

// Needs at least one repetition, since the median is read from the sorted times. Warm-ups count
// from 0 and so do the timed runs, so fn sees the low indexes twice.
Stats time(const std::function<void(int)> &fn, int reps, const std::function<void(int)> &prepare,
           int warmups)
{
    QVector<double> ms;
    ms.reserve(reps);
    if (warmups < 0)
        warmups = std::min(reps, 10);
    for (int i = 0; i < warmups; ++i) {  // warm the caches
        if (prepare)
            prepare(i);
        fn(i);
    }
    for (int i = 0; i < reps; ++i) {
        if (prepare)
            prepare(i);
        // Started after prepare, which keeps its cost out of the figure.
        QElapsedTimer t;
        t.start();
        fn(i);
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    Stats s;
    // With 200 repetitions this is index 100, the upper of the two middle values, and p95 is index
    // 190. The min keeps the index inside the list.
    s.median = ms.at(ms.size() / 2);
    s.p95 = ms.at(std::min<qsizetype>(ms.size() - 1, qsizetype(ms.size() * 0.95)));
    double sum = 0;
    for (double v : ms)
        sum += v;
    s.mean = sum / ms.size();
    return s;
}

} // namespace

QString BenchHarness::loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

bool BenchHarness::run() const
{
    bool allOk = true;
    std::printf("load average before: %s (%d cores)\n", qPrintable(loadAverage()), QThread::idealThreadCount());
    std::printf("%-36s %10s %10s %10s %7s %10s %7s %8s %6s  %s\n", "measure", "median ms", "p95 ms",
                "floor ms", "ratio", "par. floor", "ratio", "target", "max x", "result");
    for (const Measure &m : m_measures) {
        const Stats s = time(m.run, m.repetitions, m.prepare, m.warmups);
        Stats f, p;
        if (m.floor)
            f = time(m.floor, m.repetitions, m.prepare, m.warmups);
        if (m.parallelFloor)
            p = time(m.parallelFloor, m.repetitions, m.prepare, m.warmups);
        // A floor median of zero gives ratio 0 instead of a division by zero.
        const double ratio = f.median > 0 ? s.median / f.median : 0;
        const double parallelRatio = p.median > 0 ? s.median / p.median : 0;
        bool ok = true;
        if (m.targetMs > 0 && s.median > m.targetMs)
            ok = false;
        // With a floor of 2 ms, ratio 3 and slack 1, a median above 7 ms misses.
        if (m.floor && m.maxRatio > 0 && s.median > m.maxRatio * f.median + m.slackMs)
            ok = false;
        allOk = allOk && ok;
        const auto optional = [](bool shown, double v, const char *format) {
            return shown ? QString::asprintf(format, v) : QStringLiteral("-");
        };
        std::printf("%-36s %10.3f %10.3f %10s %7s %10s %7s %8s %6.1f  %s\n", qPrintable(m.name), s.median, s.p95,
                    qPrintable(optional(bool(m.floor), f.median, "%.3f")),
                    qPrintable(optional(bool(m.floor), ratio, "%.2f")),
                    qPrintable(optional(bool(m.parallelFloor), p.median, "%.3f")),
                    qPrintable(optional(bool(m.parallelFloor), parallelRatio, "%.2f")),
                    qPrintable(optional(m.targetMs > 0, m.targetMs, "%.1f")), m.maxRatio, ok ? "ok" : "MISSED");
        if (!m.note.isEmpty())
            std::printf("    %s\n", qPrintable(m.note));
        // 50000 items in a median of 20 ms print as 2500000 records/s.
        if (m.items > 0 && s.median > 0)
            std::printf("%-36s %10.0f records/s%s\n", "", m.items / (s.median / 1000.0),
                        m.floor && f.median > 0
                            ? qPrintable(QStringLiteral(" (floor %1 records/s)").arg(m.items / (f.median / 1000.0), 0, 'f', 0))
                            : "");
        std::fflush(stdout);
    }
    std::printf("load average after: %s\n", qPrintable(loadAverage()));
    return allOk;
}
