/*
 * Keeps the program's one shared working state and tells listeners through changed(). Setters stay
 * silent when the value is the same, so a listener may set it again without a loop; reset() clears
 * everything first and then signals once, even if nothing differed.
 */
#include "common/RunState.h"

#include <algorithm>

RunState &RunState::instance()
{
    static RunState state;
    return state;
}

void RunState::setWorkingYear(int year)
{
    if (year == m_workingYear)
        return;
    m_workingYear = year;
    Q_EMIT changed();
}

void RunState::setWorkingMonth(int month)
{
    if (month == m_workingMonth)
        return;
    m_workingMonth = month;
    Q_EMIT changed();
}

void RunState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT changed();
}

void RunState::setPanelHidden(bool hidden)
{
    if (hidden == m_panelHidden)
        return;
    m_panelHidden = hidden;
    Q_EMIT changed();
}

void RunState::reset()
{
    m_workingYear = 0;
    m_workingMonth = 0;
    m_title.clear();
    m_panelHidden = false;
    Q_EMIT changed();
}

QDate RunState::defaultEndDate(int workingYear, const QDate &today)
{
    if (workingYear <= 0)
        workingYear = today.year();
    if (today.year() > workingYear)
        return QDate(workingYear, 12, 31);
    // Keeps the day within the month: 29 February 2024 with working year 2025 gives 28 February
    // 2025.
    const int day = std::min(today.day(), QDate(workingYear, today.month(), 1).daysInMonth());
    return QDate(workingYear, today.month(), day);
}
