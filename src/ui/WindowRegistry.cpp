/*
 * Keeps one table from window name to its factory and to the window that factory last made. open()
 * gets its window through instance(), which runs the factory when no live window is there. The
 * table holds windows through QPointer, so a window deleted on close empties its own entry and the
 * next request makes a new one. The closing functions walk a copied list instead of the table.
 */
#include "ui/WindowRegistry.h"

#include "ui/ScreenFit.h"

#include <QApplication>
#include <QHash>

namespace {

struct Entry {
    WindowRegistry::Factory factory;
    QPointer<QWidget> window;
};

QHash<QString, Entry> &entries()
{
    // Built at the first call, so a registration made during static initialisation finds the table
    // ready.
    static QHash<QString, Entry> map;
    return map;
}

} // namespace

namespace WindowRegistry {

void add(const QString &name, Factory factory)
{
    // Adding a name again replaces the factory but leaves a window already open in place.
    entries()[name].factory = std::move(factory);
}

bool has(const QString &name)
{
    auto it = entries().constFind(name);
    return it != entries().constEnd() && it->factory;
}

QStringList names()
{
    return entries().keys();
}

QWidget *instance(const QString &name)
{
    auto it = entries().find(name);
    if (it == entries().end() || !it->factory)
        return nullptr;
    if (!it->window) {
        QWidget *w = it->factory();
        if (!w)
            return nullptr;
        w->setAttribute(Qt::WA_DeleteOnClose, true);
        if (w->objectName().isEmpty())
            w->setObjectName(name);
        it->window = w;
    }
    return it->window;
}

QWidget *open(const QString &name, const ModeValues &values)
{
    QWidget *w = instance(name);
    if (!w)
        return nullptr;
    // A reused window gets the new values too, not just a fresh one.
    if (auto *aware = dynamic_cast<ModeAware *>(w))
        aware->setModeValues(values);
    ScreenFit::letTabReach(w);
    ScreenFit::fit(w);
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    // Once shown, the window's own frame is known.
    ScreenFit::fit(w);
    w->raise();
    w->activateWindow();
    return w;
}

QWidget *find(const QString &name)
{
    auto it = entries().constFind(name);
    return it == entries().constEnd() ? nullptr : it->window.data();
}

namespace {

bool &forcing()
{
    static bool on = false;
    return on;
}

// Collected first: a closing window may look up or open others, which
// changes the table under a running loop.
QList<QPointer<QWidget>> openWindows()
{
    QList<QPointer<QWidget>> open;
    for (const Entry &e : std::as_const(entries()))
        if (e.window)
            open << e.window;
    return open;
}

} // namespace

void closeAll(bool forget)
{
    // Set before the first close, so close handlers that look at closingAll() skip their
    // questions.
    forcing() = true;
    for (const QPointer<QWidget> &w : openWindows()) {
        if (!w)
            continue;  // deleted by an earlier window's closing
        // The delete below then frees the window at once, even if its close was refused.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->close();
        delete w.data();
    }
    forcing() = false;
    if (forget)
        entries().clear();
}

bool closingAll()
{
    return forcing();
}

bool closeAllAsking()
{
    for (const QPointer<QWidget> &w : openWindows()) {
        if (!w)
            continue;
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        if (!w->close()) {
            // The refusing window stays in use, so it must again delete itself on a later close.
            w->setAttribute(Qt::WA_DeleteOnClose, true);
            return false;
        }
        delete w.data();
    }
    return true;
}

namespace {
std::function<bool()> &programEnd()
{
    static std::function<bool()> end;
    return end;
}
} // namespace

void setProgramEnd(std::function<bool()> end)
{
    programEnd() = std::move(end);
}

void endProgram()
{
    if (programEnd() && programEnd()())
        return;
    QApplication::closeAllWindows();
}

} // namespace WindowRegistry
