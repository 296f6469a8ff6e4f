#pragma once

#include "data/Database.h"

#include <QList>
#include <QWidget>

class QPushButton;
class WorkPanel;

// "Data Onarma": compacts one data file after a checked safety copy beside it.
// The compaction runs on a thread of its own under a progress bar with
// "İptal", which leaves the file (and its earlier safety copy) as it was.
class Onarma : public QWidget {
    Q_OBJECT
public:
    explicit Onarma(QWidget *parent = nullptr);
    ~Onarma() override;
    // Starts compacting the file; the user is told what really happened when it ends.
    void CompactDB(DbFile file, const QString &doneMessage);
    bool busy() const;
    // Tests: waits, the window painting, until the compaction has ended.
    bool waitUntilDone(int timeoutMs = 120000);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setBusy(bool busy);
    QList<QPushButton *> m_buttons;
    WorkPanel *m_work = nullptr;
};
