#pragma once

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
