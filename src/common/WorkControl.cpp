/*
 * Stores the work's step and progress for other threads to read, then calls the hooks.
 */
#include "common/WorkControl.h"

void WorkControl::step(const QString &text)
{
    {
        // Released before onStep runs, so the hook may call stepText().
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_step = text;
    }
    if (onStep)
        onStep(text);
}

void WorkControl::progress(double fraction)
{
    m_fraction.store(fraction < 0 ? -1.0 : std::min(fraction, 1.0));
    if (onProgress)
        onProgress(fraction);
}

QString WorkControl::stepText() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_step;
}
