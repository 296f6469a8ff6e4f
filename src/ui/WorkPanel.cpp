/*
 * Runs one work at a time on its own thread and shows how far it has come. start() makes the
 * thread and a WorkControl that both sides share; a timer on the window's thread reads that
 * control to refresh the bar and the text. When the thread finishes, a queued call to ended()
 * clears it away, runs the done callback and emits finished(). ask() goes the other way: the
 * work's thread waits while the window's thread answers.
 */
#include "ui/WorkPanel.h"

#include "ui/Dialogs.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

WorkPanel::WorkPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IslemPaneli"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_step = new QLabel(this);
    m_step->setObjectName(QStringLiteral("IslemAdimi"));
    layout->addWidget(m_step);
    auto *row = new QHBoxLayout;
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("IslemCubugu"));
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(true);
    row->addWidget(m_bar, 1);
    m_stop = new QPushButton(QStringLiteral("İptal"), this);
    m_stop->setObjectName(QStringLiteral("Iptal"));
    m_stop->setToolTip(QStringLiteral("İşlemi durdurur; hiçbir şey değişmeden kalır."));
    row->addWidget(m_stop);
    layout->addLayout(row);
    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &WorkPanel::showProgress);
    connect(m_stop, &QPushButton::clicked, this, &WorkPanel::stop);
    // Its place stays taken while it is hidden: the window does not jump or squeeze when a work begins.
    QSizePolicy keep = sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    setSizePolicy(keep);
    hide();
}

WorkPanel::~WorkPanel()
{
    // The thread object has no parent, so it is deleted here. wait() blocks the window's thread,
    // so a question still queued cannot run; ask() leaves its loop by looking at the stop request.
    // The done callback is not run.
    if (m_thread) {
        m_control->requestStop();
        m_thread->wait();
        delete m_thread;
    }
}

bool WorkPanel::start(std::function<void(WorkControl &)> work, std::function<void()> done)
{
    if (m_thread)
        return false;
    m_control = std::make_shared<WorkControl>();
    m_done = std::move(done);
    // The thread keeps its own reference, so the control lives as long as the work uses it.
    std::shared_ptr<WorkControl> control = m_control;
    m_thread = QThread::create([work = std::move(work), control] {
        work(*control);
        // The connections this thread opened end with it.
        Database::closeThreadConnections();
    });
    connect(m_thread, &QThread::finished, this, &WorkPanel::ended, Qt::QueuedConnection);
    // The work before may have left the bar in its range of 0 to 0.
    m_bar->setRange(0, 1000);
    m_bar->setValue(0);
    m_step->clear();
    m_stop->setEnabled(true);
    show();
    m_timer->start();
    m_thread->start();
    Q_EMIT started();
    return true;
}

void WorkPanel::stop()
{
    if (!m_thread || !m_control->stoppable())
        return;
    m_control->requestStop();
    m_stop->setEnabled(false);
    m_step->setText(QStringLiteral("Durduruluyor..."));
}

void WorkPanel::showProgress()
{
    if (!m_control)
        return;
    const double f = m_control->fraction();
    if (f < 0) {
        m_bar->setRange(0, 0);  // how far is unknown for now: the bar only moves
    } else {
        m_bar->setRange(0, 1000);
        // The bar counts in thousandths: a fraction of 0.25 shows as 250.
        m_bar->setValue(int(f * 1000));
    }
    // Once a stop is requested, the text set by stop() is left standing.
    if (!m_control->stopRequested())
        m_step->setText(m_control->stepText());
    m_stop->setEnabled(m_control->stoppable() && !m_control->stopRequested());
}

void WorkPanel::ended()
{
    if (!m_thread)
        return;
    // The signal is emitted shortly before the thread has really ended, and a running QThread must
    // not be deleted.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_timer->stop();
    hide();
    // Taken out of the member before the call, with m_thread already null, so done may start the
    // next work.
    std::function<void()> done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done();
    Q_EMIT finished();
}

bool WorkPanel::waitUntilDone(int timeoutMs)
{
    // A timeout of -1 never expires.
    QDeadlineTimer deadline(timeoutMs);
    while (m_thread && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return !m_thread;
}

bool WorkPanel::ask(const std::function<bool()> &question)
{
    // Shared with the queued call: after a stop this function may return before the question has
    // run, and the late answer still needs a place to go.
    auto q = std::make_shared<Question>();
    QMetaObject::invokeMethod(
        this,
        [q, question] {
            // Asked before the lock is taken, so the waiting thread can still wake and look for a
            // stop.
            const bool answer = question();
            const std::lock_guard<std::mutex> lock(q->mutex);
            q->answer = answer;
            q->hasAnswer = true;
            q->answered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(q->mutex);
    std::shared_ptr<WorkControl> control = m_control;
    // The stop is looked at now and then: a window that goes away stops its work.
    while (!q->hasAnswer && !(control && control->stopRequested()))
        q->answered.wait_for(lock, std::chrono::milliseconds(100));
    return q->hasAnswer && q->answer && !(control && control->stopRequested());
}

bool WorkPanel::mayClose()
{
    if (!m_thread)
        return true;
    if (!WindowRegistry::closingAll()
        && !Dialogs::ask(window(), QStringLiteral("İşlem sürüyor. Durdurulsun mu?\n"
                                                  "Durdurulursa hiçbir şey değişmeden kalır.")))
        return false;
    // The work may have ended while the question was open; m_control is kept after that, and the
    // wait then returns at once.
    m_control->requestStop();
    waitUntilDone(-1);
    return true;
}
