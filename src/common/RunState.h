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

    int calisYil() const { return m_calisYil; }
    int calisAy() const { return m_calisAy; }
    QString baslik() const { return m_baslik; }
    bool panelGizli() const { return m_panelGizli; }

    // End of the default date range of the lists and reports: 31.12. of the
    // working year once that year is over, else today's day and month in the
    // working year (29 February of a year without one becomes the 28th).
    static QDate varsayilanBitisTarihi(int calisYil, const QDate &today = QDate::currentDate());

    void setCalisYil(int year);
    void setCalisAy(int month);
    void setBaslik(const QString &title);
    void setPanelGizli(bool hidden);

    // Back to the state before the settings row was read (tests).
    void reset();

Q_SIGNALS:
    void changed();

private:
    RunState() = default;
    int m_calisYil = 0;
    int m_calisAy = 0;
    QString m_baslik;
    bool m_panelGizli = false;
};
