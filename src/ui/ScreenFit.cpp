#include "ui/ScreenFit.h"

#include "ui/PartsRow.h"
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
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

namespace ScreenFit {

namespace {

// Set on a window whose form has gone into a scroll area.
constexpr const char *Scrolled = "screenFitScrolled";
// Set on a window from its fitting before it is shown until the window
// system has framed it, when its frame is brought inside the free area.
constexpr const char *Opening = "screenFitOpening";

QScreen *screenOf(const QWidget *window)
{
    if (QScreen *s = window->screen())
        return s;
    if (const QWidget *active = QApplication::activeWindow())
        return active->screen();
    return QGuiApplication::primaryScreen();
}

// Whether the window system has put its frame round the shown window yet
// (until then a window reports none).
bool framed(const QWidget *window)
{
    return window->isVisible() && window->windowHandle() && !window->windowHandle()->frameMargins().isNull();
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
        if ((event->type() == QEvent::Move || event->type() == QEvent::Show || event->type() == QEvent::Resize)
            && watched->isWidgetType()) {
            // Framed by the window system at last: its frame is brought inside the screen.
            auto *window = static_cast<QWidget *>(watched);
            if (window->property(Opening).toBool() && framed(window)) {
                window->setProperty(Opening, false);
                QMetaObject::invokeMethod(
                    this,
                    [w = QPointer<QWidget>(window)] {
                        if (w && w->isVisible() && !w->isMinimized() && !w->isMaximized() && !w->isFullScreen())
                            fit(w);
                    },
                    Qt::QueuedConnection);
            }
        }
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

// Brings the window's frame, title bar included, inside the free area.
void place(QWidget *window, const QSize &size, const QRect &free)
{
    if (window->isVisible() && !framed(window))
        return;  // the window system places it; it is looked at again once framed
    const QMargins frame = frameOf(window);
    const QRect area = free.marginsAdded(frame);
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        // Never shown: the place given is that of the frame's top left corner.
        const QRect now(window->pos(), size.grownBy(frame));
        const QPoint at = framePlace(area, now);
        if (at != now.topLeft())
            window->move(at);
        return;
    }
    // A window made already: its frame round where its client area is (a
    // title bar the window system does not count yet lies above that).
    const QPoint client = window->geometry().topLeft();
    const QRect now(client - QPoint(frame.left(), frame.top()), size.grownBy(frame));
    const QPoint at = framePlace(area, now);
    if (at != now.topLeft())
        window->move(window->pos() + (at - now.topLeft()));
}

} // namespace

QMargins frameOf(const QWidget *window)
{
    QMargins frame;
    if (framed(window)) {
        frame = window->windowHandle()->frameMargins();
    } else {
        for (QWidget *other : QApplication::topLevelWidgets())
            if (other != window && framed(other)) {
                const QMargins m = other->windowHandle()->frameMargins();
                if (m.top() + m.bottom() + m.left() + m.right() > frame.top() + frame.bottom() + frame.left() + frame.right())
                    frame = m;
            }
    }
    // A frame no thicker on top than below has no title bar counted in it.
    const Qt::WindowType type = window->windowType();
    if ((type == Qt::Window || type == Qt::Dialog || type == Qt::Tool) && !(window->windowFlags() & Qt::FramelessWindowHint)
        && frame.top() <= frame.bottom())
        frame.setTop(std::max(frame.top(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window)));
    return frame;
}

QPoint framePlace(const QRect &area, const QRect &frame)
{
    return {std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
            std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()))};
}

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
    // Parts side by side where the screen has the room for them.
    if (!window->isVisible())
        if (const int oneLine = PartsRow::oneLineWidth(window); oneLine > size.width())
            size.setWidth(std::min(oneLine, free.width()));
    const QSize largest = window->maximumSize();
    const QSize need = smallest(window, std::min(size.width(), free.width()));
    if ((need.width() > free.width() || need.height() > free.height()) && !window->property(Scrolled).toBool()
        && scrollForm(window)) {
        // A window of one fixed size keeps that size as its largest.
        window->setMinimumSize(0, 0);
        if (window->layout())
            window->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        // A form taller than the room is scrolled up and down: the window is
        // as much wider as the scroll bar beside it, where the screen allows.
        QSize scrolled = need;
        if (need.height() > free.height())
            scrolled.rwidth() += window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
        window->setMaximumSize(largest.width() < QWIDGETSIZE_MAX ? scrolled.width() : QWIDGETSIZE_MAX,
                               largest.height() < QWIDGETSIZE_MAX ? scrolled.height() : QWIDGETSIZE_MAX);
        size = size.expandedTo(scrolled);
    }
    // A form whose height follows its width (wrapped parts, wrapped text) is
    // given the height it needs at that width.
    size = size.expandedTo(need.boundedTo(free.size()));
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
    if (!window->isVisible())
        window->setProperty(Opening, true);
    // Its frame inside the free area.
    if (window->testAttribute(Qt::WA_Moved) || window->isVisible())
        place(window, fitted, free);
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
