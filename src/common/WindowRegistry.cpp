/*
 * Keeps at most one living window per name, built by its registered factory when first asked for.
 * The entries hold guarded pointers, so a window deleted on closing reads as null and the next
 * instance() builds a new one. open() passes the mode values on before it shows the window, while
 * find() never builds one.
 */
#include "common/WindowRegistry.h"

#include <QHash>

namespace {

struct Entry {
    WindowRegistry::Factory factory;
    QPointer<QWidget> window;
};

QHash<QString, Entry> &entries()
{
    static QHash<QString, Entry> map;
    return map;
}

} // namespace

namespace WindowRegistry {

void add(const QString &name, Factory factory)
{
    // Registering a name again swaps the factory only; a window already built stays in use.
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
    if (auto *aware = dynamic_cast<ModeAware *>(w))
        aware->setModeValues(values);
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    w->raise();
    w->activateWindow();
    return w;
}

QWidget *find(const QString &name)
{
    auto it = entries().constFind(name);
    return it == entries().constEnd() ? nullptr : it->window.data();
}

void closeAll(bool forget)
{
    for (auto it = entries().begin(); it != entries().end(); ++it) {
        if (it->window) {
            QWidget *w = it->window;
            // The window is deleted right below even if it refuses to close, so close() must not
            // arrange a deletion of its own.
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            w->close();
            delete w;
        }
    }
    if (forget)
        entries().clear();
}

} // namespace WindowRegistry
