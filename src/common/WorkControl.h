#pragma once

#include <QString>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>

// How a long piece of work (an import, a backup, a compaction) and the window
// that waits for it talk while it runs, from any thread. The work says which
// step it is at and how far it has come; the user may ask it to stop
// ("İptal"), and the work then leaves everything as it was before it began.
class WorkControl {
public:
    // ---- from the work ----
    // A new step begins; its text is what the user reads under the bar.
    void step(const QString &text);
    // How far the whole work has come, 0 to 1; a negative value: unknown for now.
    void progress(double fraction);
    bool stopRequested() const { return m_stop.load(std::memory_order_relaxed); }
    // From here on a stop can no longer be honoured (the result is being made final).
    void setStoppable(bool stoppable) { m_stoppable.store(stoppable); }

    // ---- from the window ----
    void requestStop() { m_stop.store(true); }
    bool stoppable() const { return m_stoppable.load(); }
    double fraction() const { return m_fraction.load(); }
    QString stepText() const;

    // Tests: called on the work's thread when a step begins, with its text,
    // and when the work says how far it has come.
    std::function<void(const QString &)> onStep;
    std::function<void(double)> onProgress;

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_stoppable{true};
    std::atomic<double> m_fraction{0};
    mutable std::mutex m_mutex;
    QString m_step;
};
