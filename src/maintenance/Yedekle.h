#pragma once

#include <QWidget>

class QLineEdit;
class QProgressBar;

// "Yedekleme": copies every data file into a folder named by today's date
// under a folder the user picks, while the program runs.
class Yedekle : public QWidget {
    Q_OBJECT
public:
    explicit Yedekle(QWidget *parent = nullptr);
    // Runs the backup into the chosen folder and tells the user each file's result.
    void Copy();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refreshDestination();
    QLineEdit *m_filepath = nullptr;
    QLineEdit *m_surucu = nullptr;
    QLineEdit *m_destination = nullptr;
    QProgressBar *m_progress = nullptr;
};
