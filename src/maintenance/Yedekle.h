#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;
class WorkPanel;

// "Yedekleme": copies every data file into a folder named by today's date
// under a folder the user picks, while the program runs. The copies are made
// on a thread of their own under a progress bar with "İptal"; the folder
// chosen is kept for the next backup.
class Yedekle : public QWidget {
    Q_OBJECT
public:
    explicit Yedekle(QWidget *parent = nullptr);
    ~Yedekle() override;
    // Starts the backup into the chosen folder; the user is told the result when it ends.
    void Copy();
    bool busy() const;
    // Tests: waits, the window painting, until the backup has ended.
    bool waitUntilDone(int timeoutMs = 120000);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void refreshDestination();
    void setBusy(bool busy);
    QLineEdit *m_filepath = nullptr;
    QLineEdit *m_surucu = nullptr;
    QLineEdit *m_destination = nullptr;
    QList<QPushButton *> m_buttons;
    WorkPanel *m_work = nullptr;
};
