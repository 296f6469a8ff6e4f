#pragma once

#include "common/WorkControl.h"

#include <QWidget>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;

// A progress bar with the step's text and an "İptal" button, for work that
// runs on a thread of its own (an import, a backup, a compaction) while its
// window keeps painting. The work gets a WorkControl: it reports its steps and
// how far it has come, and stops when the user presses "İptal". The panel is
// shown while the work runs.
class WorkPanel : public QWidget {
    Q_OBJECT
public:
    explicit WorkPanel(QWidget *parent = nullptr);
    // A work still running is asked to stop and waited for.
    ~WorkPanel() override;

    // Runs work on its own thread; done runs on the window's thread once it has
    // ended. False (and nothing started) while another work runs.
    bool start(std::function<void(WorkControl &)> work, std::function<void()> done);
    bool running() const { return m_thread != nullptr; }
    QProgressBar *bar() const { return m_bar; }
    // As "İptal": the work stops at its next chance and leaves everything as it was.
    void stop();
    // Tests: waits (painting the windows) until the work has ended and done has run.
    bool waitUntilDone(int timeoutMs = 120000);

    // From the work's thread: runs question on the window's thread and waits
    // for its answer; false when the work was stopped meanwhile.
    bool ask(const std::function<bool()> &question);

    // For a window's close while the work runs: true when the window may close
    // (nothing runs, or the user agreed to stop it and it has stopped).
    bool mayClose();

Q_SIGNALS:
    void started();
    void finished();

private:
    void showProgress();
    void ended();

    QProgressBar *m_bar = nullptr;
    QLabel *m_step = nullptr;
    QPushButton *m_stop = nullptr;
    QTimer *m_timer = nullptr;
    QThread *m_thread = nullptr;
    std::shared_ptr<WorkControl> m_control;
    std::function<void()> m_done;

    // A question put from the work's thread.
    struct Question {
        std::mutex mutex;
        std::condition_variable answered;
        bool hasAnswer = false;
        bool answer = false;
    };
};
