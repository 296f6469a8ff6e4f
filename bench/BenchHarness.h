#pragma once

#include <QString>
#include <QVector>
#include <functional>

// Times a set of measurements, each beside its bare SQLite floor, and prints
// one table. Benchmarks add their measurements and call run().
//
// The floor is the cheapest way SQLite itself gives the same rows: the best
// statement for them, stepped bare (no model, no QVariant a value). Where the
// floor is the program's own statement the measure's note says so, and the
// ratio is then what the program does with the rows. A report that reads in
// parts side by side also prints its parallel floor: the same bare statements
// over the same ranges, side by side.
class BenchHarness {
public:
    // Exit codes of every benchmark.
    static constexpr int AllMet = 0;
    static constexpr int NotRun = 1;        // no data, or the data could not be made
    static constexpr int TargetMissed = 2;  // a target or a ratio was missed

    // Given in order, as far as a measurement needs: every member has its default.
    struct Measure {
        QString name{};
        std::function<void(int)> run{};    // the program's operation, i-th repetition
        std::function<void(int)> floor{};  // the bare query for the same rows (may be empty)
        double targetMs = 0;             // upper bound for the median (0: none)
        double maxRatio = 3.0;           // upper bound for median / floor median
        int repetitions = 200;
        double slackMs = 0;              // the ratio bound allows this much more: maxRatio x floor + slack
        std::function<void(int)> prepare{};  // untimed, before each repetition of run and floor (may be empty)
        int warmups = -1;                  // untimed runs first; -1: min(repetitions, 10)
        double items = 0;                  // records one run handles: a rate line is printed (0: none)
        QString note{};                      // printed under the row (what the floor is)
        std::function<void(int)> parallelFloor{};  // the floor's statements over the ranges, side by side
    };

    void add(Measure m) { m_measures << std::move(m); }
    // Runs every measurement and prints the table with the machine's load
    // before and after; false when a target is missed.
    bool run() const;
    // The exit code for run()'s result.
    static int exitCode(bool allMet) { return allMet ? AllMet : TargetMissed; }
    // The load average of the machine ("1.20 0.90 0.75"), as /proc/loadavg has it.
    static QString loadAverage();

private:
    QVector<Measure> m_measures;
};
