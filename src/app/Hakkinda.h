#pragma once

#include <QWidget>

class QPushButton;

// The about box: an oval window with the program's name, what it does and
// where it comes from. Any key closes it.
class Hakkinda : public QWidget {
    Q_OBJECT
public:
    explicit Hakkinda(QWidget *parent = nullptr);

    static QStringList contactLines();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QPushButton *m_close = nullptr;
};
