#include "WindowTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QtTest>

namespace WindowTest {

namespace {

bool bringUp(QWidget *w)
{
    if (!w || !QTest::qWaitForWindowExposed(w))
        return false;
    QApplication::setActiveWindow(w);
    if (!QTest::qWaitForWindowActive(w))
        qWarning("window %s not active", qPrintable(w->objectName()));
    QCoreApplication::processEvents();
    return true;
}

} // namespace

QWidget *open(const QString &name, const ModeValues &values)
{
    QWidget *w = WindowRegistry::open(name, values);
    return bringUp(w) ? w : nullptr;
}

QWidget *shown(const QString &name)
{
    QWidget *w = WindowRegistry::find(name);
    return bringUp(w) ? w : nullptr;
}

void trigger(QWidget *window, const QString &control)
{
    if (auto *b = window->findChild<QAbstractButton *>(control)) {
        QVERIFY2(b->isEnabled(), qPrintable(control + " is disabled"));
        b->click();
        return;
    }
    // A menu fills and enables its items as it opens.
    for (QMenu *m : window->findChildren<QMenu *>())
        Q_EMIT m->aboutToShow();
    auto *a = window->findChild<QAction *>(control);
    QVERIFY2(a, qPrintable("no control " + control));
    QVERIFY2(a->isEnabled(), qPrintable(control + " is disabled"));
    a->trigger();
}

QWidget *keyTarget(QWidget *window)
{
    if (QWidget *f = QApplication::focusWidget(); f && f->window() == window->window())
        return f;
    return window->focusWidget() ? window->focusWidget() : window;
}

void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(keyTarget(window), key, modifiers);
}

void type(QWidget *window, const QString &text)
{
    // QTest::keyClicks drops the letters outside Latin-1 ("ş", "ı", "ğ").
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, keyTarget(window), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace WindowTest
