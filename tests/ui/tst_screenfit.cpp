// Windows kept within the screen: where a frame goes in the free area, rows
// of parts that wrap instead of pushing the form past the screen's side, and
// a window fitted and shown on the screen (its title bar in the free area).

#include "ui/PartsRow.h"
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// A part of a form that takes between its smallest and its wanted width.
class Part : public QWidget {
public:
    Part(const QString &name, int smallest, int wanted, int height) : m_smallest(smallest, height), m_wanted(wanted, height)
    {
        setObjectName(name);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return m_wanted; }
    QSize minimumSizeHint() const override { return m_smallest; }

private:
    QSize m_smallest;
    QSize m_wanted;
};

QWidget *part(const QString &name, int smallest, int wanted, int height)
{
    return new Part(name, smallest, wanted, height);
}

// A form: a row of three parts over a box that grows.
std::unique_ptr<QWidget> form(int smallest, int wanted)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Form"));
    auto *root = new QVBoxLayout(window.get());
    auto *row = new PartsRow;
    for (const QString &name : {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")})
        row->addPart(part(name, smallest, wanted, 40));
    root->addLayout(row);
    auto *rest = new Part(QStringLiteral("rest"), 100, 100, 100);
    rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    root->addWidget(rest, 1);
    return window;
}

QList<int> tops(const QWidget *window)
{
    QList<int> out;
    for (const char *name : {"first", "second", "third"})
        out << window->findChild<QWidget *>(QString::fromLatin1(name))->mapTo(window, QPoint()).y();
    return out;
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void framePlace_data();
    void framePlace();
    void partsWrap_data();
    void partsWrap();
    void wideFormFitsWithoutSidewaysScroll();
    void rowOnOneLineWhereTheScreenHasRoom();
    void titleBarOpensInsideTheScreen_data();
    void titleBarOpensInsideTheScreen();
};

// The free area 0,0 1093 x 614 (a laptop at 125 %), a frame with a title bar of 30.
void ScreenFitTest::framePlace_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("placed");
    QTest::newRow("inside stays") << QRect(100, 50, 600, 400) << QPoint(100, 50);
    QTest::newRow("title bar above the screen") << QRect(15, -30, 600, 400) << QPoint(15, 0);
    QTest::newRow("past the bottom") << QRect(15, 400, 600, 400) << QPoint(15, 214);
    QTest::newRow("past the right and the left") << QRect(700, 10, 600, 400) << QPoint(493, 10);
    QTest::newRow("left of the screen") << QRect(-40, 10, 600, 400) << QPoint(0, 10);
    QTest::newRow("taller than the screen keeps its title bar") << QRect(20, -30, 600, 700) << QPoint(20, 0);
    QTest::newRow("larger than the screen keeps its corner") << QRect(-10, -30, 1200, 700) << QPoint(0, 0);
}

void ScreenFitTest::framePlace()
{
    QFETCH(QRect, frame);
    QFETCH(QPoint, placed);
    QCOMPARE(ScreenFit::framePlace(QRect(0, 0, 1093, 614), frame), placed);
}

// Three parts of 200 to 300 pixels with a gap of 10: side by side while they fit, the rest wrapped in order.
void ScreenFitTest::partsWrap_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("wide") << 1200 << QList<int>{3};
    QTest::newRow("three smallest just fit") << 620 << QList<int>{3};
    QTest::newRow("one pixel less") << 619 << QList<int>{2, 1};
    QTest::newRow("two") << 410 << QList<int>{2, 1};
    QTest::newRow("narrow") << 300 << QList<int>{1, 1, 1};
    QTest::newRow("narrower than a part") << 150 << QList<int>{1, 1, 1};
}

void ScreenFitTest::partsWrap()
{
    QFETCH(int, width);
    QFETCH(QList<int>, lines);
    QWidget window;
    auto *row = new PartsRow(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (const QString &name : {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")})
        row->addPart(part(name, 200, 300, 40));
    QCOMPARE(row->lines(width), lines);
    // Each line as high as its parts, with the gap between lines.
    QCOMPARE(row->heightForWidth(width), int(lines.size()) * 40 + (int(lines.size()) - 1) * 10);
    QCOMPARE(row->minimumSize().width(), 200);
    QCOMPARE(row->sizeHint().width(), 920);
    // Laid out: the parts in their order, left to right and line under line, none past the width.
    window.resize(width, row->heightForWidth(width));
    row->setGeometry(QRect(0, 0, width, row->heightForWidth(width)));
    const QStringList names{"first", "second", "third"};
    int index = 0;
    for (int line = 0; line < lines.size(); ++line) {
        int x = -1;
        for (int k = 0; k < lines.at(line); ++k, ++index) {
            const QRect g = window.findChild<QWidget *>(names.at(index))->geometry();
            QCOMPARE(g.top(), line * 50);
            QVERIFY2(g.left() > x, qPrintable(names.at(index)));
            QVERIFY2(g.right() < std::max(width, 200), qPrintable(names.at(index)));
            x = g.right();
        }
    }
}

// A form wider than the screen reflows: every part within the window, no sideways scroll.
void ScreenFitTest::wideFormFitsWithoutSidewaysScroll()
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const int partWidth = room.width() / 2;  // three of them never fit beside each other
    auto window = form(partWidth, partWidth);
    window->resize(3 * partWidth + 40, 300);
    ScreenFit::fit(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ScreenFit::fit(window.get());
    QCoreApplication::processEvents();
    QVERIFY(window->frameGeometry().width() <= room.width());
    if (auto *area = window->findChild<QScrollArea *>(QStringLiteral("ScreenFitArea")))
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
    const QList<int> y = tops(window.get());
    QVERIFY2(y.at(0) < y.at(1) && y.at(1) < y.at(2), qPrintable(QStringLiteral("%1 %2 %3").arg(y[0]).arg(y[1]).arg(y[2])));
    for (const char *name : {"first", "second", "third"}) {
        const QWidget *p = window->findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY2(p->mapTo(window.get(), QPoint(p->width(), 0)).x() <= window->width(), name);
    }
}

// A window opened narrower than its row of parts is widened to have them on one line.
void ScreenFitTest::rowOnOneLineWhereTheScreenHasRoom()
{
    auto window = form(150, 200);
    window->resize(300, 300);
    ScreenFit::fit(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window->width() >= 3 * 150);
    const QList<int> y = tops(window.get());
    QCOMPARE(y.at(1), y.at(0));
    QCOMPARE(y.at(2), y.at(0));
}

// A window asked to open at the top of the screen, or above it: its title bar
// (as a window system draws one, however the platform reports the frame) in the free area.
void ScreenFitTest::titleBarOpensInsideTheScreen_data()
{
    QTest::addColumn<QPoint>("asked");
    QTest::addColumn<QSize>("size");
    QTest::newRow("top left") << QPoint(0, 0) << QSize(400, 300);
    QTest::newRow("above the screen") << QPoint(30, -50) << QSize(400, 300);
    QTest::newRow("as tall as the screen") << QPoint(15, 37) << QSize(500, 5000);
}

void ScreenFitTest::titleBarOpensInsideTheScreen()
{
    QFETCH(QPoint, asked);
    QFETCH(QSize, size);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    for (int opening = 1; opening <= 2; ++opening) {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Liste"));
        window.resize(size);
        window.move(asked);
        if (opening == 2)
            window.winId();  // made before it is shown, as a window opened a second time is
        ScreenFit::fit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ScreenFit::fit(&window);
        QCoreApplication::processEvents();
        const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
        QRect frame = window.frameGeometry();
        frame.setTop(std::min(frame.top(), window.geometry().top() - title));
        QVERIFY2(free.contains(frame), qPrintable(QStringLiteral("opening %1: the frame at %2,%3 %4x%5")
                                                     .arg(opening)
                                                     .arg(frame.x())
                                                     .arg(frame.y())
                                                     .arg(frame.width())
                                                     .arg(frame.height())));
    }
}

QTEST_MAIN(ScreenFitTest)
#include "tst_screenfit.moc"
