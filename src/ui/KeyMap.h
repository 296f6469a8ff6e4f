#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

// The keys of one window: its table (F1 save, F2 print, Esc ...) sees each key
// pressed in any of the window's controls once, before the control itself,
// and sees no key of any other window.
//
//   KeyMap *keys = new KeyMap(this);
//   keys->on(Qt::Key_F1, [this](const KeyMap::Press &) { Kaydet(); return false; });
//   keys->on(Qt::Key_Escape, [this](const KeyMap::Press &) { close(); return true; });
//   keys->then([this](const KeyMap::Press &p) { return fieldKey(p); });
//
// An action returns true when it uses the key up: the control that has the
// focus then does not get it. A key's action runs first; when it leaves the
// key, the handlers added with then() follow in the order they were added
// (the focus order of a form, say), until one uses it up.
class KeyMap : public QObject {
public:
    struct Press {
        int key = 0;
        Qt::KeyboardModifiers modifiers;  // Shift, Ctrl, Alt and Meta; the keypad mark left out
        QWidget *control = nullptr;       // where the key was pressed
        QString text;                     // what the key types, if anything
        bool autoRepeat = false;

        // The key was pressed in w or in a control inside it.
        bool in(const QWidget *w) const;
        bool isEnter() const;
    };
    using Action = std::function<bool(const Press &)>;

    // Lives as long as the window and is a child of it.
    explicit KeyMap(QWidget *window);

    // The action of a key; a later call for the same key replaces it.
    void on(int key, Action action);
    void on(std::initializer_list<int> keys, const Action &action);
    void remove(int key);
    // Runs for the keys that the key's action did not use up, or that have none.
    void then(Action handler);
    // Keys pressed in this control (or inside it) are its own: the window does not see them.
    void leave(QWidget *control);
    // While this says true the window sees no key (a long build runs, it is closing).
    void pauseWhile(std::function<bool()> paused);

    QWidget *window() const { return m_window; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *w);
    void watchTree(QWidget *w);
    bool firstSight(QWidget *control, const QEvent *event);
    bool handle(QWidget *control, class QKeyEvent *event);
    bool act(QWidget *control, class QKeyEvent *event);
    void forget(const QEvent *event);
    void forgetAll();
    void queueForget();

    QWidget *m_window;
    QHash<int, Action> m_actions;
    QList<Action> m_after;
    QList<QPointer<QWidget>> m_left;
    std::function<bool()> m_paused;
    // The presses being handled: a control that leaves a key hands the same
    // press on to its parents, up to the window, which must not act on it
    // again. An action may open a question (a child of the window) and the
    // keys that answer it come and go before the press has gone up; a press
    // is done when it reaches the window, when a control takes it, and at
    // the next key release or turn of the event loop after the actions.
    struct InFlight {
        const QEvent *event = nullptr;
        QList<QPointer<QWidget>> parents;  // the controls the press goes on to
    };
    QList<InFlight> m_inFlight;
    int m_acting = 0;  // actions of this window running (a question they ask may be up)
    bool m_forgetQueued = false;
};
