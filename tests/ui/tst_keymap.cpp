#include "ui/KeyMap.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

// A window's key map: what it sees of the keys pressed in its own controls,
// and that it sees nothing of another window's.
class KeyMapTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void seenOnceBeforeTheControl_data();
    void seenOnceBeforeTheControl();
    void usedUpKeyStaysFromTheControl();
    void anotherWindowsKeysAreNotSeen();
    void laterControlsAndTheirOwnFilters();
    void leftControlAndPause();
    void questionAskedByAnAction_data();
    void questionAskedByAnAction();

private:
    struct Window {
        QWidget *window = nullptr;
        QLineEdit *box = nullptr;
        QWidget *inner = nullptr;  // a control that takes the focus and ignores every key
        KeyMap *keys = nullptr;
        QStringList seen;          // "<key name>@<control>" as the map saw them
    };
    Window *open(const QString &name);
    QList<Window *> m_windows;
};

namespace {

QString keyName(int key)
{
    return QKeySequence(key).toString();
}

void press(QWidget *w, Qt::Key key)
{
    QTest::keyClick(w, key);
}

} // namespace

KeyMapTest::Window *KeyMapTest::open(const QString &name)
{
    auto *w = new Window;
    w->window = new QWidget;
    w->window->setObjectName(name);
    auto *layout = new QVBoxLayout(w->window);
    w->box = new QLineEdit(w->window);
    w->box->setObjectName(name + "Box");
    layout->addWidget(w->box);
    auto *frame = new QWidget(w->window);
    frame->setObjectName(name + "Frame");
    layout->addWidget(frame);
    auto *frameLayout = new QVBoxLayout(frame);
    w->inner = new QWidget(frame);
    w->inner->setObjectName(name + "Inner");
    w->inner->setFocusPolicy(Qt::StrongFocus);
    w->inner->setMinimumSize(20, 20);
    frameLayout->addWidget(w->inner);
    w->keys = new KeyMap(w->window);
    w->keys->then([w](const KeyMap::Press &p) {
        w->seen << keyName(p.key) + "@" + p.control->objectName();
        return false;
    });
    w->window->show();
    QApplication::setActiveWindow(w->window);
    if (!QTest::qWaitForWindowActive(w->window))
        qWarning("window %s not active", qPrintable(name));
    m_windows << w;
    return w;
}

void KeyMapTest::cleanup()
{
    for (Window *w : std::as_const(m_windows)) {
        delete w->window;
        delete w;
    }
    m_windows.clear();
}

void KeyMapTest::seenOnceBeforeTheControl_data()
{
    QTest::addColumn<QString>("control");  // "box", "inner", "window"
    QTest::addColumn<int>("key");
    QTest::newRow("a letter in the box") << "box" << int(Qt::Key_A);
    QTest::newRow("Enter in the box") << "box" << int(Qt::Key_Return);
    // Ignored by the control, the press goes on to its frame and the window:
    // still one sight of it.
    QTest::newRow("F5 in a control that ignores it") << "inner" << int(Qt::Key_F5);
    QTest::newRow("Esc on the window itself") << "window" << int(Qt::Key_Escape);
}

void KeyMapTest::seenOnceBeforeTheControl()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    Window *w = open("A");
    QWidget *target = control == "box" ? w->box : control == "inner" ? w->inner : w->window;
    target->setFocus();
    QString boxWhenSeen = "?";
    w->keys->on(key, [&](const KeyMap::Press &) {
        boxWhenSeen = w->box->text();
        return false;
    });
    if (key == Qt::Key_A)
        QTest::keyClick(target, 'a');
    else
        QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(w->seen, QStringList{keyName(key) + "@" + target->objectName()});
    // The map saw the letter before the box took it; the box still got it.
    QCOMPARE(boxWhenSeen, QString());
    QCOMPARE(w->box->text(), QString(key == Qt::Key_A && control == "box" ? "a" : ""));

    // The next press, on a control that holds the last one, is a press of its own.
    w->seen.clear();
    press(target, Qt::Key_F5);
    press(target->parentWidget() ? target->parentWidget() : target, Qt::Key_F5);
    QCOMPARE(w->seen.size(), 2);
}

void KeyMapTest::usedUpKeyStaysFromTheControl()
{
    Window *w = open("A");
    w->box->setFocus();
    w->keys->on(Qt::Key_B, [](const KeyMap::Press &) { return true; });
    QTest::keyClicks(w->box, "abc");
    QCOMPARE(w->box->text(), QString("ac"));
    // then() handlers see what the key's action left.
    QCOMPARE(w->seen, (QStringList{"A@ABox", "C@ABox"}));
}

// Two windows open at once: a key in one never reaches the other's map.
void KeyMapTest::anotherWindowsKeysAreNotSeen()
{
    Window *a = open("A");
    Window *b = open("B");
    // A window of its own inside A's tree (a dialog, a pop-up) is not A's either.
    auto *child = new QLineEdit;
    child->setObjectName("ChildWindowBox");
    auto *childWindow = new QWidget(a->window, Qt::Window);
    (new QVBoxLayout(childWindow))->addWidget(child);
    childWindow->show();
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_Escape, Qt::Key_Return}) {
        press(b->box, key);
        press(child, key);
    }
    QCOMPARE(a->seen, QStringList());
    QCOMPARE(b->seen.size(), 4);
    press(a->box, Qt::Key_F1);
    QCOMPARE(a->seen, QStringList{"F1@ABox"});
    QCOMPARE(b->seen.size(), 4);
}

// Controls built after the map, and a control whose own key filter was put on
// after the map's: the window still sees their keys first.
void KeyMapTest::laterControlsAndTheirOwnFilters()
{
    Window *w = open("A");
    auto *late = new QWidget;
    late->setObjectName("Late");
    auto *lateBox = new QLineEdit(late);
    lateBox->setObjectName("LateBox");
    w->window->layout()->addWidget(late);
    auto *grandchild = new QLineEdit(lateBox->parentWidget());
    grandchild->setObjectName("Grandchild");

    // The box's own handling uses F9 up.
    struct OwnKeys : QObject {
        bool eventFilter(QObject *, QEvent *e) override
        {
            return e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F9;
        }
    } own;
    lateBox->installEventFilter(&own);
    w->window->hide();
    w->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w->window));

    press(lateBox, Qt::Key_F9);
    press(grandchild, Qt::Key_F4);
    QCOMPARE(w->seen, (QStringList{"F9@LateBox", "F4@Grandchild"}));
}

void KeyMapTest::leftControlAndPause()
{
    Window *w = open("A");
    w->keys->leave(w->inner->parentWidget());
    bool paused = false;
    w->keys->pauseWhile([&paused] { return paused; });
    press(w->inner, Qt::Key_F1);
    QCOMPARE(w->seen, QStringList());
    paused = true;
    press(w->box, Qt::Key_F1);
    QCOMPARE(w->seen, QStringList());
    paused = false;
    press(w->box, Qt::Key_F1);
    QCOMPARE(w->seen, QStringList{"F1@ABox"});
}

void KeyMapTest::questionAskedByAnAction_data()
{
    QTest::addColumn<QString>("control");  // where the key is pressed: "box", "inner", "window"
    QTest::addColumn<QString>("answer");   // "Enter", "Space", "Esc", "click"
    for (const char *control : {"box", "inner", "window"})
        for (const char *answer : {"Enter", "Space", "Esc", "click"})
            QTest::newRow(qPrintable(QStringLiteral("%1, answered by %2").arg(control, answer))) << control << answer;
}

// An action that leaves its key asks a question in a box of the window's own
// (a child of it); the key is let go while the box is up, and the box is
// answered by a key or by the mouse. The press, which then goes on up to the
// frame and the window, is still one press: one question, one action.
void KeyMapTest::questionAskedByAnAction()
{
    QFETCH(QString, control);
    QFETCH(QString, answer);
    Window *w = open("A");
    QWidget *target = control == "box" ? w->box : control == "inner" ? w->inner : w->window;
    target->setFocus();
    int asked = 0;
    QStringList answers;
    w->keys->on(Qt::Key_F1, [&](const KeyMap::Press &) {
        ++asked;
        QMessageBox box(QMessageBox::Question, "A", "Kayda devam edilecek mi?", QMessageBox::NoButton, w->window);
        QPushButton *yes = box.addButton("Evet", QMessageBox::YesRole);
        QPushButton *no = box.addButton("Hayır", QMessageBox::NoRole);
        box.setDefaultButton(no);
        box.setEscapeButton(no);
        // Never left hanging, whatever the keys did.
        QTimer::singleShot(5000, &box, [&box] { box.done(QMessageBox::Cancel); });
        QTimer::singleShot(0, &box, [&] {
            // The box has the keyboard; the finger leaves F1 there.
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QApplication::setActiveWindow(&box);
            const auto keyboard = [&box]() -> QWidget * {
                QWidget *f = QApplication::focusWidget();
                return f && f->window() == &box ? f : box.focusWidget() ? box.focusWidget() : &box;
            };
            QWidget *focus = keyboard();
            QTest::keyRelease(focus, Qt::Key_F1);
            if (answer == "click") {
                QTest::mouseClick(yes, Qt::LeftButton);
                return;
            }
            if (answer == "Space") {
                yes->setFocus();
                QTest::keyClick(yes, Qt::Key_Space);
                return;
            }
            QTest::keyClick(keyboard(), answer == "Esc" ? Qt::Key_Escape : Qt::Key_Return);
        });
        box.exec();
        answers << (box.clickedButton() == yes ? "Evet" : "Hayır");
        return false;
    });
    QTest::keyPress(target, Qt::Key_F1);
    QCOMPARE(asked, 1);
    QCOMPARE(answers, QStringList{answer == "click" || answer == "Space" ? "Evet" : "Hayır"});
    // The handlers after the action saw the press once too.
    QCOMPARE(w->seen, QStringList{"F1@" + target->objectName()});

    // The next press is a press of its own, wherever it is made.
    answers.clear();
    QTest::keyPress(target, Qt::Key_F1);
    QCOMPARE(asked, 2);
    QTest::keyPress(target->parentWidget() ? target->parentWidget() : target, Qt::Key_F1);
    QCOMPARE(asked, 3);
}

QTEST_MAIN(KeyMapTest)
#include "tst_keymap.moc"
