// Every window of the program, opened as the officer opens it, at the size it
// opens with, over data with long values: it lies within the screen, nothing
// in it is cut or hidden and Tab reaches every control (FitCheck). Run on the
// screens officers have (1600 x 1000, a 1366 x 768 laptop at 100 % and at
// 125 %, 1920 x 1080 at 150 %, see CMakeLists.txt), at the desktop's font and
// again with the application font one point larger, as a desktop set to
// larger text gives. A form scrolled sideways to reach its right side fails,
// and so does a window whose frame lies off the screen when opened again.

#include "FitCheck.h"
#include "ProgramWindows.h"
#include "TestSupport.h"

#include "app/Menu.h"
#include "app/Openers.h"
#include "app/Startup.h"
#include "ui/Dialogs.h"
#include "ui/ListeFormu.h"
#include "ui/PrintService.h"
#include "common/RunState.h"
#include "ui/WindowRegistry.h"
#include "data/Database.h"
#include "data/Sql.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

using ProgramWindows::Case;
using ProgramWindows::cases;
using ProgramWindows::fillData;


class WindowFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void windowFits_data();
    void windowFits();
    void tabGoesOn_data();
    void tabGoesOn();

private:
    std::unique_ptr<TestDataFolder> m_folder;
    std::unique_ptr<Menu> m_menu;
    QFont m_desktopFont;
};

void WindowFitTest::initTestCase()
{
    m_folder = std::make_unique<TestDataFolder>();
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    m_desktopFont = QApplication::font();
    // The screen the run was set up for (KORMELIS_FIT_SCREEN, in logical pixels).
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QString wanted = qEnvironmentVariable("KORMELIS_FIT_SCREEN", QStringLiteral("1600x1000"));
    QCOMPARE(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()), wanted);
    fillData(QDate::currentDate().year());
    // Names as long as their boxes take: a unit, a class and a current account.
    Sql::exec(Database::connection(DbFile::Genel), QStringLiteral("UPDATE Unite_K SET UniteAd = ? WHERE UniteKod = '1111'"),
              {QStringLiteral("Müdür Yardımcılığı Odası ve Arşiv Birimi")});
    Sql::exec(Database::connection(DbFile::Genel), QStringLiteral("UPDATE URUN_K SET MalzAdi = ? WHERE HesapKod = ?"),
              {QStringLiteral("Öğretmen Çalışma Masası ve Sandalyesi Takımı Büyük"), QStringLiteral("253 02 01 901")});
    Sql::exec(Database::connection(DbFile::Okul),
              QStringLiteral("UPDATE CariHesap_Kart SET CariHesapAd = ? WHERE CariHesapKod = '111'"),
              {QStringLiteral("Mehmet Ali Büyükşahinoğlu İnşaat Ltd Şti")});
    RunState::instance().reset();
    PrintService::setTestSink([](const PageLayer &) {});
    Startup::registerAllWindows();
}

void WindowFitTest::cleanupTestCase()
{
    WindowRegistry::closeAll(false);
    m_menu.reset();
    QApplication::setFont(m_desktopFont);
    PrintService::setTestSink({});
    m_folder.reset();
}

void WindowFitTest::cleanup()
{
    WindowRegistry::closeAll(false);
    m_menu.reset();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QApplication::setFont(m_desktopFont);
    RunState::instance().setPanelHidden(false);
}

void WindowFitTest::windowFits_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("larger");
    const QList<Case> all = cases();
    for (int larger : {0, 1})
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i].name + (larger ? QStringLiteral(", larger font") : QString())))
                << i << larger;
}

void WindowFitTest::windowFits()
{
    QFETCH(int, index);
    QFETCH(int, larger);
    if (larger) {
        QFont f = m_desktopFont;
        f.setPointSizeF(f.pointSizeF() + larger);
        QApplication::setFont(f);
    }
    const Case c = cases().at(index);
    m_menu = std::make_unique<Menu>();
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
    QWidget *w = c.open ? c.open() : m_menu.get();
    QVERIFY2(w && w->isVisible(), qPrintable(c.name + QStringLiteral(" did not open")));
    const QStringList found = FitCheck::window(w);
    if (!qEnvironmentVariableIsEmpty("KORMELIS_FIT_SHOTS")) {
        QDir().mkpath(qEnvironmentVariable("KORMELIS_FIT_SHOTS"));
        w->grab().save(qEnvironmentVariable("KORMELIS_FIT_SHOTS") + u'/'
                       + QString(QTest::currentDataTag()).replace(u' ', u'_').replace(u'/', u'_') + ".png");
    }
    for (const QString &f : found)
        qInfo().noquote() << f;
    // A list's grid takes the whole width left of its side panel (on the
    // window, or on the page of a window too large for the screen).
    if (auto *list = qobject_cast<ListeFormu *>(w)) {
        QWidget *holder = list->grid()->parentWidget();
        const QRect g = list->grid()->geometry();
        int next = holder->width();
        for (QWidget *child : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && child != list->grid() && child->x() > g.right())
                next = std::min(next, child->x());
        QVERIFY2(next - g.right() <= 8, qPrintable(QStringLiteral("the grid ends at %1, the next control starts at %2")
                                                        .arg(g.right()).arg(next)));
    }
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 controls do not fit (listed above)").arg(found.size())));
    // Tab goes round every box, button and list the window shows.
    const QStringList unreached = FitCheck::unreachable(w);
    for (const QString &f : unreached)
        qInfo().noquote() << f;
    QVERIFY2(unreached.isEmpty(), qPrintable(QStringLiteral("%1 controls Tab never reaches (listed above)").arg(unreached.size())));
    // Closed and opened again: again inside the screen, title bar included.
    if (c.open && !larger) {
        w->close();
        QCoreApplication::processEvents();
        QWidget *again = c.open();
        QVERIFY2(again && again->isVisible(), qPrintable(c.name + QStringLiteral(" did not open again")));
        QCoreApplication::processEvents();
        const QStringList placed = FitCheck::onScreen(again);
        QVERIFY2(placed.isEmpty(), qPrintable(QStringLiteral("opened again: ") + placed.join(u'\n')));
    }
}

// Tab from a control goes on to the next ones of the form, and leaves a list.
void WindowFitTest::tabGoesOn_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("next");
    QTest::newRow("new current-account card, down the card")
        << "Command10" << "CariHesapAd"
        << QStringList{"VergiKimlikNo", "VergiDaire", "Aciklama", "Telefon", "TCNo", "Adres", "Adres2"};
    QTest::newRow("settings, the save button in its place")
        << "Command14" << "HarcamaYetkilisi2" << QStringList{"cmdKayit", "CalisAy"};
    QTest::newRow("unit list left by Tab") << "Command3" << "T" << QStringList{};
    QTest::newRow("current-account list left by Tab") << "Command10" << "TT" << QStringList{};
}

void WindowFitTest::tabGoesOn()
{
    QFETCH(QString, opener);
    QFETCH(QString, start);
    QFETCH(QStringList, next);
    m_menu = std::make_unique<Menu>();
    m_menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
    const Opener *o = Openers::find(opener);
    QVERIFY(o);
    QVERIFY(Openers::openTarget(*o));
    QWidget *w = WindowRegistry::find(o->target);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto *first = w->findChild<QWidget *>(start);
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), first);
    QStringList visited;
    for (int i = 0; i < std::max<qsizetype>(1, next.size()); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    if (next.isEmpty())
        QVERIFY2(QApplication::focusWidget() != first && QApplication::focusWidget()->window() == w,
                 qPrintable(visited.join(u',')));
    else
        QCOMPARE(visited, next);
}

QTEST_MAIN(WindowFitTest)
#include "tst_windowfit.moc"
