#include "BenchHarness.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

struct Stats {
    double median = 0;
    double mean = 0;
    double p95 = 0;
};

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
        QElapsedTimer t;
        t.start();
        fn(i);
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    Stats s;
    s.median = ms.at(ms.size() / 2);
    s.p95 = ms.at(std::min<qsizetype>(ms.size() - 1, qsizetype(ms.size() * 0.95)));
    double sum = 0;
    for (double v : ms)
        sum += v;
    s.mean = sum / ms.size();
    return s;
}

} // namespace

bool BenchHarness::run() const
{
    bool allOk = true;
    std::printf("%-34s %10s %10s %10s %10s %8s %8s  %s\n", "measure", "median ms", "p95 ms",
                "floor ms", "ratio", "target", "max x", "result");
    for (const Measure &m : m_measures) {
        const Stats s = time(m.run, m.repetitions, m.prepare, m.warmups);
        Stats f;
        if (m.floor)
            f = time(m.floor, m.repetitions, m.prepare, m.warmups);
        const double ratio = f.median > 0 ? s.median / f.median : 0;
        bool ok = true;
        if (m.targetMs > 0 && s.median > m.targetMs)
            ok = false;
        if (m.floor && m.maxRatio > 0 && s.median > m.maxRatio * f.median + m.slackMs)
            ok = false;
        allOk = allOk && ok;
        std::printf("%-34s %10.3f %10.3f %10.3f %10.2f %8.1f %8.1f  %s\n", qPrintable(m.name), s.median,
                    s.p95, f.median, ratio, m.targetMs, m.maxRatio, ok ? "ok" : "MISSED");
        if (m.items > 0 && s.median > 0)
            std::printf("%-34s %10.0f records/s%s\n", "", m.items / (s.median / 1000.0),
                        m.floor && f.median > 0
                            ? qPrintable(QStringLiteral(" (floor %1 records/s)").arg(m.items / (f.median / 1000.0), 0, 'f', 0))
                            : "");
        std::fflush(stdout);
    }
    return allOk;
}
