#include "ui/ScreenFit.h"

#include "ui/TextRoom.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

namespace ScreenFit {

namespace {

// Set on a window whose form has gone into a scroll area.
constexpr const char *Scrolled = "screenFitScrolled";

QScreen *screenOf(const QWidget *window)
{
    if (QScreen *s = window->screen())
        return s;
    if (const QWidget *active = QApplication::activeWindow())
        return active->screen();
    return QGuiApplication::primaryScreen();
}

// The frame the window system draws round a window: the window's own once
// it has been shown, else that of another window already on the screen.
QMargins frameOf(const QWidget *window)
{
    if (window->isVisible() && window->windowHandle())
        return window->windowHandle()->frameMargins();
    for (QWidget *other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && other->windowHandle())
            return other->windowHandle()->frameMargins();
    return {};
}

// The smallest the window's form can be at the width it may take: boxes of
// wrapped text ask for more height the narrower they are.
QSize smallest(const QWidget *window, int width)
{
    QSize need = window->minimumSize();
    if (const QLayout *form = window->layout()) {
        need = need.expandedTo(form->totalMinimumSize());
        if (form->hasHeightForWidth())
            need.setHeight(std::max(need.height(), form->totalMinimumHeightForWidth(std::max(width, need.width()))));
    }
    return need;
}

// Fits a window again when its form asks for more room than it had (a list
// built, a caption filled in), once the events of that change are done.
class Refit : public QObject {
public:
    static Refit &instance()
    {
        static Refit refit;
        return refit;
    }
    void watch(QWidget *window)
    {
        if (!window->property(Watched).toBool()) {
            window->setProperty(Watched, true);
            window->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->isVisible() && !window->property(Pending).toBool()) {
                window->setProperty(Pending, true);
                QMetaObject::invokeMethod(
                    this,
                    [w = QPointer<QWidget>(window)] {
                        if (!w)
                            return;
                        w->setProperty(Pending, false);
                        if (!w->isMinimized())
                            fit(w);
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    static constexpr const char *Watched = "screenFitWatched";
    static constexpr const char *Pending = "screenFitPending";
};

// The window's form, its layout with every control in it, moved onto a page
// that a scroll area shows; controls lying over the form (status boxes) stay
// on the window, over the scroll area.
bool scrollForm(QWidget *window)
{
    auto *main = qobject_cast<QMainWindow *>(window);
    if (main ? !main->centralWidget() : !window->layout())
        return false;  // a form placed by hand has nothing to move
    // Moving the controls loses the window's tab order: it is kept and put back.
    QList<QPointer<QWidget>> chain;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        chain << w;
    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("ScreenFitArea"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setBackgroundRole(window->backgroundRole());
    if (main) {
        area->setWidget(main->takeCentralWidget());
        main->setCentralWidget(area);
    } else {
        QLayout *form = window->layout();
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("ScreenFitPage"));
        page->setLayout(form);  // takes the layout and its controls from the window
        page->setAutoFillBackground(false);
        area->setWidget(page);
        area->viewport()->setAutoFillBackground(false);
        auto *outer = new QVBoxLayout(window);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(area);
        area->lower();
    }
    for (int i = 0; i + 1 < chain.size(); ++i)
        if (chain.at(i) && chain.at(i + 1))
            QWidget::setTabOrder(chain.at(i), chain.at(i + 1));
    window->setProperty(Scrolled, true);
    return true;
}

} // namespace

QRect room(const QWidget *window)
{
    const QScreen *screen = screenOf(window);
    if (!screen)
        return {};
    return screen->availableGeometry().marginsRemoved(frameOf(window));
}

void fit(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    const QRect free = room(window);
    if (free.isEmpty())
        return;
    window->ensurePolished();
    // Lists as wide as their columns, as far as the screen leaves room.
    for (QTableView *view : window->findChildren<QTableView *>())
        if (view->isVisibleTo(window) && !view->objectName().startsWith(QLatin1String("qt_")))
            TextRoom::showColumns(view);
    // The size the window would open with, before anything changes it.
    QSize size = window->testAttribute(Qt::WA_Resized) || window->isVisible() ? window->size() : window->sizeHint();
    if (size.isEmpty())
        size = window->sizeHint();
    const QSize largest = window->maximumSize();
    const QSize need = smallest(window, std::min(size.width(), free.width()));
    if ((need.width() > free.width() || need.height() > free.height()) && !window->property(Scrolled).toBool()
        && scrollForm(window)) {
        // A window of one fixed size keeps that size as its largest.
        window->setMinimumSize(0, 0);
        if (window->layout())
            window->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        window->setMaximumSize(largest.width() < QWIDGETSIZE_MAX ? need.width() : QWIDGETSIZE_MAX,
                               largest.height() < QWIDGETSIZE_MAX ? need.height() : QWIDGETSIZE_MAX);
        size = size.expandedTo(need);
    }
    // Nor may its smallest size be larger than the room.
    if (window->minimumWidth() > free.width() || window->minimumHeight() > free.height())
        window->setMinimumSize(window->minimumSize().boundedTo(free.size()));
    // A maximised window takes what the window system gives it; one its form
    // pushed past the screen is given it again.
    if (window->isMaximized() || window->isFullScreen()) {
        if (window->isVisible() && (window->width() > free.width() || window->height() > free.height())) {
            const Qt::WindowStates state = window->windowState();
            window->setWindowState(state & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            window->resize(window->size().boundedTo(free.size()));
            window->setWindowState(state);
        }
        Refit::instance().watch(window);
        return;
    }
    const QSize fitted = size.boundedTo(free.size()).boundedTo(window->maximumSize());
    if (fitted != window->size() || !window->testAttribute(Qt::WA_Resized))
        window->resize(fitted);
    // Its frame inside the free area.
    if (window->testAttribute(Qt::WA_Moved) || window->isVisible()) {
        QPoint at = window->pos();
        const QMargins frame = frameOf(window);
        const QRect screen = free.marginsAdded(frame);
        at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - fitted.width()
                                                                                - frame.left() - frame.right())));
        at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - fitted.height()
                                                                               - frame.top() - frame.bottom())));
        if (at != window->pos())
            window->move(at);
    }
    Refit::instance().watch(window);
}

void letTabReach(QWidget *window)
{
    // Buttons a view, a box or a calendar is made of are theirs, not the window's.
    const auto ownButton = [window](const QWidget *b) {
        for (const QWidget *p = b->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
                || qobject_cast<const QComboBox *>(p) || qobject_cast<const QCalendarWidget *>(p)
                || qobject_cast<const QAbstractButton *>(p)
                || (p->objectName().startsWith(QLatin1String("qt_"))
                    && p->objectName() != QLatin1String("qt_scrollarea_viewport")))  // a scrolled form's are the window's
                return false;
        return true;
    };
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->focusPolicy() == Qt::NoFocus && ownButton(b))
            b->setFocusPolicy(Qt::TabFocus);
    for (QAbstractItemView *v : window->findChildren<QAbstractItemView *>())
        v->setTabKeyNavigation(false);
}

void tabOrder(const QList<QWidget *> &controls)
{
    for (int i = 0; i + 1 < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i), controls.at(i + 1));
}

} // namespace ScreenFit
