#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

// "Program Yenileme Adım Adım": how to install a new version. The program
// downloads and runs nothing itself: one button opens the download page in
// the browser, another ends the program the normal way.
class Yenile : public QWidget {
    Q_OBJECT
public:
    explicit Yenile(QWidget *parent = nullptr);

    // Where new versions are published.
    static QUrl downloadPage();
    // Tests replace the browser call.
    static void setUrlOpener(std::function<bool(const QUrl &)> opener);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
