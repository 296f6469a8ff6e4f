#include "common/RunState.h"

#include <algorithm>

RunState &RunState::instance()
{
    static RunState state;
    return state;
}

void RunState::setCalisYil(int year)
{
    if (year == m_calisYil)
        return;
    m_calisYil = year;
    Q_EMIT changed();
}

void RunState::setCalisAy(int month)
{
    if (month == m_calisAy)
        return;
    m_calisAy = month;
    Q_EMIT changed();
}

void RunState::setBaslik(const QString &title)
{
    if (title == m_baslik)
        return;
    m_baslik = title;
    Q_EMIT changed();
}

void RunState::setPanelGizli(bool hidden)
{
    if (hidden == m_panelGizli)
        return;
    m_panelGizli = hidden;
    Q_EMIT changed();
}

void RunState::reset()
{
    m_calisYil = 0;
    m_calisAy = 0;
    m_baslik.clear();
    m_panelGizli = false;
    Q_EMIT changed();
}

QDate RunState::varsayilanBitisTarihi(int calisYil, const QDate &today)
{
    if (calisYil <= 0)
        calisYil = today.year();
    if (today.year() > calisYil)
        return QDate(calisYil, 12, 31);
    const int day = std::min(today.day(), QDate(calisYil, today.month(), 1).daysInMonth());
    return QDate(calisYil, today.month(), day);
}
