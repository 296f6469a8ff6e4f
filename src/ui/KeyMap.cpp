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
    for (const InFlight &f : std::as_const(m_inFlight))
        if (f.event == event && f.parents.contains(control))
            return false;
    forget(event);  // a press gone long since, whose place a new one took
    InFlight f;
    f.event = event;
    for (QWidget *p = control; p != m_window && (p = p->parentWidget());)
        f.parents << p;
    m_inFlight << f;
    return true;
}

void KeyMap::forget(const QEvent *event)
{
    m_inFlight.removeIf([event](const InFlight &f) { return f.event == event; });
}

void KeyMap::forgetAll()
{
    m_inFlight.clear();
}

void KeyMap::queueForget()
{
    if (m_forgetQueued || m_inFlight.isEmpty())
        return;
    m_forgetQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_forgetQueued = false;
            // A question asked by an action is still up: its press is not done yet.
            if (m_acting == 0)
                forgetAll();
        },
        Qt::QueuedConnection);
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
        // Keys released while an action's question is up answer the question;
        // the press that asked it is still on its way up.
        if (m_acting == 0)
            forgetAll();
        break;
    case QEvent::KeyPress:
        if (watched->isWidgetType()) {
            const QPointer<KeyMap> alive(this);
            const bool used = handle(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
            // The window is the last a press goes to.
            if (alive && watched == m_window)
                forget(event);
            return used;
        }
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
    // An action may close the window and delete it with this map.
    const QPointer<KeyMap> alive(this);
    ++m_acting;
    const bool used = act(control, event);
    if (!alive)
        return used;
    --m_acting;
    if (used)
        forget(event);  // a press used up goes no further
    else if (m_acting == 0)
        queueForget();
    return used;
}

bool KeyMap::act(QWidget *control, QKeyEvent *event)
{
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
