#pragma once

#include <QDate>
#include <QObject>
#include <QString>

// The program's run-time state: the working year and month, the institution
// title and whether the filter panels of the list and report windows are
// collapsed. The main window fills it at start; every window reads it here and
// listens to changed() instead of looking into another window's boxes.
class RunState : public QObject {
    Q_OBJECT
public:
    static RunState &instance();

    int workingYear() const { return m_workingYear; }
    int workingMonth() const { return m_workingMonth; }
    QString title() const { return m_title; }
    bool panelHidden() const { return m_panelHidden; }

    // End of the default date range of the lists and reports: 31.12. of the
    // working year once that year is over, else today's day and month in the
    // working year (29 February of a year without one becomes the 28th).
    static QDate defaultEndDate(int workingYear, const QDate &today = QDate::currentDate());

    void setWorkingYear(int year);
    void setWorkingMonth(int month);
    void setTitle(const QString &title);
    void setPanelHidden(bool hidden);

    // Back to the state before the settings row was read (tests).
    void reset();

Q_SIGNALS:
    void changed();

private:
    RunState() = default;
    int m_workingYear = 0;
    int m_workingMonth = 0;
    QString m_title;
    bool m_panelHidden = false;
};
