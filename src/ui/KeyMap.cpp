#include "ui/KeyMap.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

bool KeyMap::Press::in(const QWidget *w) const
{
    return w && control && (control == w || w->isAncestorOf(control));
}

bool KeyMap::Press::isEnter() const
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

KeyMap::KeyMap(QWidget *window) : QObject(window), m_window(window)
{
    watchTree(window);
}

void KeyMap::on(int key, Action action)
{
    m_actions.insert(key, std::move(action));
}

void KeyMap::on(std::initializer_list<int> keys, const Action &action)
{
    for (int key : keys)
        m_actions.insert(key, action);
}

void KeyMap::remove(int key)
{
    m_actions.remove(key);
}

void KeyMap::then(Action handler)
{
    m_after << std::move(handler);
}

void KeyMap::leave(QWidget *control)
{
    m_left << control;
}

void KeyMap::pauseWhile(std::function<bool()> paused)
{
    m_paused = std::move(paused);
}

void KeyMap::watch(QWidget *w)
{
    // Installed again, the filter comes before those the control put on itself
    // meanwhile (its own key handling runs after the window's).
    w->installEventFilter(this);
}

void KeyMap::watchTree(QWidget *w)
{
    watch(w);
    const QList<QWidget *> children = w->findChildren<QWidget *>();
    for (QWidget *child : children)
        watch(child);
}

bool KeyMap::firstSight(QWidget *control, const QEvent *event)
{
    if (event == m_lastPress && m_lastControl && control != m_lastControl && control->isAncestorOf(m_lastControl))
        return false;
    m_lastPress = event;
    m_lastControl = control;
    return true;
}

bool KeyMap::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            watchTree(static_cast<QWidget *>(child));
        break;
    }
    case QEvent::Show:
        // By now every control has put its own filters on: the window's go before them.
        if (watched == m_window) {
            const QList<QWidget *> children = m_window->findChildren<QWidget *>();
            for (QWidget *child : children)
                watch(child);
        }
        break;
    case QEvent::KeyRelease:
        m_lastPress = nullptr;
        break;
    case QEvent::KeyPress:
        if (watched->isWidgetType())
            return handle(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        break;
    default:
        break;
    }
    return false;
}

bool KeyMap::handle(QWidget *control, QKeyEvent *event)
{
    if (control->window() != m_window || !firstSight(control, event))
        return false;
    if (m_paused && m_paused())
        return false;
    Press press;
    press.key = event->key();
    press.modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    press.control = control;
    press.text = event->text();
    press.autoRepeat = event->isAutoRepeat();
    for (const QPointer<QWidget> &left : std::as_const(m_left))
        if (press.in(left))
            return false;
    // Copies, and a guard: an action may close the window and delete it with this map.
    const QPointer<KeyMap> alive(this);
    const Action action = m_actions.value(press.key);
    if (action && action(press))
        return true;
    const QList<Action> after = m_after;
    for (const Action &handler : after) {
        if (!alive)
            return false;
        if (handler(press))
            return true;
    }
    return false;
}
