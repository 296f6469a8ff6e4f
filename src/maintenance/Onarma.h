#pragma once

#include "data/Database.h"

#include <QWidget>

// "Data Onarma": compacts one data file after a checked safety copy beside it.
class Onarma : public QWidget {
    Q_OBJECT
public:
    explicit Onarma(QWidget *parent = nullptr);
    // Compacts the file and tells the user what really happened.
    void CompactDB(DbFile file, const QString &doneMessage);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
