#pragma once

#include <QHash>
#include <QMainWindow>

class QLabel;
class QLineEdit;
class QMenu;
class QAbstractButton;
struct Opener;

// The main window: the first window of the program and the one that stays
// open for the whole run. It reads the settings row at start, shows the
// working year and month (the officer may change them for this run), and its
// picture buttons and menus open every other window.
class Menu : public QMainWindow {
    Q_OBJECT
public:
    explicit Menu(QWidget *parent = nullptr);

    static QString titleFor(const QString &kurumAdi);

    // Enables each button and menu item whose window is registered.
    void updateOpeners();
    // Ends the program: every open window closes without a question.
    void cikis();

    // Draws a window at alpha/255 opacity: 0 when done, 1 when alpha lies
    // outside 0..255 (nothing changes), 2 when there is no window.
    static int MakeTransparent(QWidget *window, int alpha);

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void wireKeys();
    void buildButtons(QWidget *surface);
    void buildMenuBar();
    void buildRightPanel(QWidget *surface);
    void run(const Opener &opener);
    void showRunState();

    QHash<QString, QAbstractButton *> m_buttons;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_menus;
    QLineEdit *m_calisYil = nullptr;
    QLineEdit *m_calisAy = nullptr;
    QLabel *m_baslik = nullptr;
    QAbstractButton *m_exit = nullptr;
    bool m_writingState = false;
    bool m_exiting = false;
};
