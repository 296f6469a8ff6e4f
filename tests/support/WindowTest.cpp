/*
 * Drives real windows with Qt's test events: a window comes from the registry, is waited for until
 * exposed and made active, and then gets its keys where its focus is, looked up anew for each of
 * them. RealBoxes turns the test mode of Dialogs off for as long as it lives and looks for a modal
 * message box on a timer, because the code that asked is held in the box's own event loop. Each
 * box found is answered once.
 */
#include "WindowTest.h"

#include "ui/Dialogs.h"
#include "ui/FisIzgarasi.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

namespace WindowTest {

namespace {

// A null window, or one never exposed, gives false. One exposed but not active only warns, since
// keyTarget can fall back on the window's own focus widget.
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

// A button is looked for before the actions, so it wins over an action of the same name. A failed
// check leaves this function only: the caller's next step still runs.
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

bool openCellEditor(FisIzgarasi *grid, int row, int col)
{
    QTableWidget *t = grid->table();
    // Rows count from 1 here and from 0 in the model: row 1 is model row 0. The scroll comes
    // before visualRect, which is in viewport coordinates and would lie outside the viewport for a
    // cell out of sight.
    const QModelIndex index = t->model()->index(row - 1, col);
    t->scrollTo(index);
    const QPoint cell = t->visualRect(index).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell);
    return QApplication::focusWidget() == grid->textEditor();
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void clickDay(QDateEdit *box)
{
    auto *text = box->findChild<QLineEdit *>();
    QVERIFY(text);
    // Between the day's two digits.
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->fontMetrics().horizontalAdvance(u'0') + 3, text->height() / 2));
}

RealBoxes::RealBoxes(By by, bool yes) : m_by(by), m_yes(yes)
{
    Dialogs::setTestMode(false);
    connect(&m_look, &QTimer::timeout, this, [this] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            answer(box);
    });
    m_look.start(10);
}

RealBoxes::~RealBoxes()
{
    release();
    Dialogs::setTestMode(true);
}

void RealBoxes::pressAndHold(QWidget *control, Qt::Key key)
{
    m_held = control;
    m_heldKey = key;
    // Noted as held before it is pressed: the press may bring a box up within this call, and
    // answer() then lets the key go in the box and clears m_held, which leaves release() nothing
    // to do.
    QTest::keyPress(control, key);
    release();
}

void RealBoxes::release()
{
    if (m_held)
        QTest::keyRelease(m_held, m_heldKey);
    m_held = nullptr;
}

void RealBoxes::answer(QWidget *widget)
{
    auto *box = static_cast<QMessageBox *>(widget);
    // The same box on a later tick: 50 ticks of 10 ms give it about half a second to close. m_last
    // is a QPointer, so a new box at a deleted one's address is not taken for it.
    if (box == m_last) {
        // An answer that did not close the box fails the test instead of hanging it.
        if (++m_tries > 50) {
            QTest::qFail("a message box stays up after its answer", __FILE__, __LINE__);
            box->done(QMessageBox::Cancel);
        }
        return;
    }
    m_last = box;
    m_tries = 0;
    m_shown << box->text();
    QApplication::setActiveWindow(box);
    const auto keyboard = [box] {
        QWidget *f = QApplication::focusWidget();
        return f && f->window() == box ? f : box->focusWidget() ? box->focusWidget() : box;
    };
    if (m_held) {
        QTest::keyRelease(keyboard(), m_heldKey);
        m_held = nullptr;
    }
    QAbstractButton *wanted = nullptr;
    const QList<QAbstractButton *> buttons = box->buttons();
    for (QAbstractButton *b : buttons)
        if (b->text() == (m_yes ? QStringLiteral("Evet") : QStringLiteral("Hayır")))
            wanted = b;
    if (!wanted && buttons.size() == 1)
        wanted = buttons.first();  // a message: its one button
    if (!wanted)
        wanted = box->escapeButton() ? box->escapeButton() : buttons.value(0);
    switch (m_by) {
    case By::Mouse:
        QTest::mouseClick(wanted, Qt::LeftButton);
        return;
    case By::Escape:
        QTest::keyClick(keyboard(), Qt::Key_Escape);
        return;
    case By::Keyboard:
    case By::Space:
        // The focus is read again after each Tab. With two buttons at most four Tabs are sent, so
        // a button that never takes the focus cannot keep this going.
        for (int i = 0; i < 2 * int(buttons.size()) && keyboard() != wanted; ++i)
            QTest::keyClick(keyboard(), Qt::Key_Tab);
        QTest::keyClick(keyboard(), m_by == By::Space ? Qt::Key_Space : Qt::Key_Return);
        return;
    }
}

} // namespace WindowTest
