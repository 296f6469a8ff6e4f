#pragma once

#include <QString>
#include <QVector>
#include <functional>

// Times a set of measurements, each beside its bare SQLite floor, and prints
// one table. Benchmarks add their measurements and call run().
class BenchHarness {
public:
    struct Measure {
        QString name;
        std::function<void(int)> run;    // the program's operation, i-th repetition
        std::function<void(int)> floor;  // the bare query for the same rows (may be empty)
        double targetMs = 0;             // upper bound for the median (0: none)
        double maxRatio = 3.0;           // upper bound for median / floor median
        int repetitions = 200;
        double slackMs = 0;              // the ratio bound allows this much more: maxRatio x floor + slack
        std::function<void(int)> prepare;  // untimed, before each repetition of run and floor (may be empty)
        int warmups = -1;                  // untimed runs first; -1: min(repetitions, 10)
        double items = 0;                  // records one run handles: a rate line is printed (0: none)
    };

    void add(Measure m) { m_measures << std::move(m); }
    // Runs every measurement and prints the table; false when a target is missed.
    bool run() const;

private:
    QVector<Measure> m_measures;
};
