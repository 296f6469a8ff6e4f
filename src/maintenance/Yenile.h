#pragma once

#include <QWidget>

// "Program Yenileme Adım Adım": how to install a new version. The program
// downloads, opens and runs nothing itself: there is no download page. One
// button tells how a new version is built and started from its folder, another
// ends the program the normal way.
class Yenile : public QWidget {
    Q_OBJECT
public:
    explicit Yenile(QWidget *parent = nullptr);

    // What the user is told about installing a new version.
    static QString howToInstall();
};
