/*
 * Checks the guide windows, the about box and the picture of the voucher window by what a user
 * meets: pixels, captions, key presses, mouse moves and printed pages. Windows are opened by name
 * through WindowRegistry, and their parts are found by object name. Printing goes to a sink that
 * counts the layers and keeps their images, so a test can tell one print from two. The registry
 * and the sink are global, so they are set up before a test and cleared after it. The voucher test
 * holds the guide's own description of the window against the real window, so a change to only one
 * of them fails.
 */
#include "TestSupport.h"

#include "app/AppWindows.h"
#include "app/GuidePage.h"
#include "app/GuideViewer.h"
#include "app/Hakkinda.h"
#include "common/PageLayer.h"
#include "ui/PrintService.h"
#include "ui/WindowRegistry.h"
#include "vouchers/FIS_K.h"
#include "ui/FisIzgarasi.h"
#include "vouchers/VouchersWindows.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <optional>

namespace {

struct Printed {
    int count = 0;
    QVector<PageLayer::ImageItem> images;
};

// The sink keeps a reference to the caller's object, so that object must live for as long as
// something may print. Each layer raises the count, while its images replace those of the layer
// before.
void catchPrints(Printed &printed)
{
    PrintService::setTestSink([&printed](const PageLayer &layer) {
        ++printed.count;
        printed.images = layer.images();
    });
}

// The event goes straight to the page, so its effect is there on return and the real pointer plays
// no part. A move has no button of its own, hence Qt::NoButton; the buttons held down travel in
// the separate state argument, which is what the dot tests vary.
void moveOver(QWidget *page, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), page->mapToGlobal(QPointF(at)), Qt::NoButton,
                     buttons, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
}

} // namespace

class GuidesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { registerAppWindows(); }
    // QTest runs this after a failed test as well. The sink has to go because it refers to a local
    // variable of the test that has just ended.
    void cleanup()
    {
        PrintService::setTestSink({});
        WindowRegistry::closeAll(true);
    }
    void pagesAreDrawn_data();
    void pagesAreDrawn();
    void printsThePageBoxOncePerPress_data();
    void printsThePageBoxOncePerPress();
    void dotsOnlyWithTheLeftButtonAlone();
    void scrollBarMovesThePage();
    void reopenedGuideIsClean();
    void voucherGuideShowsTheVoucherWindow();
    void aboutBoxIsOvalAndClosesOnAnyKey_data();
    void aboutBoxIsOvalAndClosesOnAnyKey();
    void aboutBoxIgnoresClicksOnItsSurface();
};

void GuidesTest::pagesAreDrawn_data()
{
    // The kind travels as an int, which QTest can store without the enum being declared as a
    // metatype.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("box");
    QTest::newRow("voucher guide") << int(GuidePage::Kind::Fis) << QSize(1384, 1076);
    QTest::newRow("ledger guide") << int(GuidePage::Kind::Defter) << QSize(1016, 588);
}

void GuidesTest::pagesAreDrawn()
{
    QFETCH(int, kind);
    QFETCH(QSize, box);
    const auto k = GuidePage::Kind(kind);
    const QImage page = GuidePage::page(k);
    QCOMPARE(page.size(), box);
    const QSize picture = GuidePage::pictureSize(k);
    // White outside the picture, drawn inside it.
    QCOMPARE(page.pixel(box.width() - 2, box.height() - 2), qRgb(255, 255, 255));
    // Every seventh pixel in both directions is enough to tell a drawing from a blank or evenly
    // filled area, as more than ten different colours must turn up. The loops stay inside the
    // picture, so the white around it adds nothing to them.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
            colours.insert(page.pixel(x, y));
    QVERIFY(colours.size() > 10);
    QVERIFY(GuidePage::callouts(k).size() >= 5);
}

void GuidesTest::printsThePageBoxOncePerPress_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("twips");
    // The printed size is the page box in twips, 15 to the pixel: 1384 x 1076 pixels give 20760 x
    // 16140, and 1016 x 588 give 15240 x 8820. If a box changes, the sizes in pagesAreDrawn_data()
    // change with it.
    QTest::newRow("Klavuz") << "Klavuz" << "Taşınır Fiş Hazırlama Klavuzu" << QSize(20760, 16140);
    QTest::newRow("Klavuz2") << "Klavuz2" << "Defter, Cetvel ve Rapor Kullanma Klavuzu"
                             << QSize(15240, 8820);
}

void GuidesTest::printsThePageBoxOncePerPress()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QSize, twips);
    TestDataFolder folder;
    Printed printed;
    catchPrints(printed);
    auto *w = qobject_cast<GuideViewer *>(WindowRegistry::open(name));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), title);
    // No widget has the focus while the window is not active; the key then goes to the window
    // itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F2);
    QCOMPARE(printed.count, 1);
    QCOMPARE(printed.images.size(), 1);
    // This refers into printed.images, which the next print replaces, so it must not be read after
    // the second key press below.
    const PageLayer::ImageItem &image = printed.images.first();
    QCOMPARE(image.x, 565.0);
    QCOMPARE(image.y, 565.0);
    QCOMPARE(QSize(int(image.w), int(image.h)), twips);
    QCOMPARE(image.pixels, GuidePage::boxPixels(w->kind()));

    auto *print = w->findChild<QPushButton *>("CmdYaz");
    QCOMPARE(print->text(), QString("F2  Yaz"));
    // Return on the button and a plain click must each add exactly one print. A key acted on by
    // both the button and the window would show here as a count of 3.
    QTest::keyClick(print, Qt::Key_Return);
    QCOMPARE(printed.count, 2);
    print->click();
    QCOMPARE(printed.count, 3);
}

void GuidesTest::dotsOnlyWithTheLeftButtonAlone()
{
    TestDataFolder folder;
    auto *w = qobject_cast<GuideViewer *>(WindowRegistry::open("Klavuz2"));
    QWidget *page = w->findChild<QWidget *>("P");
    QVERIFY(page);
    const QPoint white(900, 560);  // outside the picture, inside the page box
    QCOMPARE(w->pageImage().pixel(white), qRgb(255, 255, 255));
    // The moves that must leave no mark come first: a dot stays in the page image, so after the
    // left-button move a wrong one could no longer be told apart.
    moveOver(page, white, Qt::LeftButton | Qt::RightButton);
    moveOver(page, white, Qt::NoButton);
    moveOver(page, white, Qt::RightButton);
    QCOMPARE(w->pageImage().pixel(white), qRgb(255, 255, 255));
    moveOver(page, white, Qt::LeftButton);
    QCOMPARE(w->pageImage().pixel(white), qRgb(0, 0, 0));
    // The neighbouring pixel stays white, so a dot does not spread to the right.
    QCOMPARE(w->pageImage().pixel(white + QPoint(1, 0)), qRgb(255, 255, 255));
}

void GuidesTest::scrollBarMovesThePage()
{
    TestDataFolder folder;
    auto *w = qobject_cast<GuideViewer *>(WindowRegistry::open("Klavuz"));
    auto *bar = w->findChild<QScrollBar *>("VS");
    QVERIFY(bar);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 161);
    // The focus may arrive only after the window is activated, so this waits for it instead of
    // asking once.
    QTRY_COMPARE(QApplication::focusWidget(), bar);
    QWidget *page = w->findChild<QWidget *>("P");
    QWidget *panel = w->findChild<QWidget *>("Picture1");
    const int barX = bar->x();
    const QPoint panelBefore = panel->mapTo(w, QPoint(0, 0));
    bar->setValue(161);
    // A bar step is 100 twips, at 15 twips to the pixel. At 161 the sum is -16099 / 15, which
    // integer division cuts to -1073, close to the full 1076 pixels of the page; at 0 it is 1 /
    // 15, which gives 0.
    QCOMPARE(page->y(), (1 - 161 * 100) / 15);
    QCOMPARE(bar->x(), barX);
    // The panel must travel with the page by the same distance, while the bar beside them keeps
    // its place.
    QCOMPARE(panel->mapTo(w, QPoint(0, 0)).y(), panelBefore.y() + page->y());
    bar->setValue(0);
    QCOMPARE(page->y(), 0);
    // Klavuz2 has no bar; its page box has the focus.
    auto *second = WindowRegistry::open("Klavuz2");
    QVERIFY(!second->findChild<QScrollBar *>("VS"));
}

void GuidesTest::reopenedGuideIsClean()
{
    TestDataFolder folder;
    auto *w = qobject_cast<GuideViewer *>(WindowRegistry::open("Klavuz2"));
    QWidget *page = w->findChild<QWidget *>("P");
    const QPoint at(900, 560);
    moveOver(page, at, Qt::LeftButton);
    QCOMPARE(w->pageImage().pixel(at), qRgb(0, 0, 0));
    QTest::keyClick(page, Qt::Key_Escape);
    // The window may leave the registry only in a later turn of the event loop. Opening the name
    // again before that could give back the old window with its dot, and the test would prove
    // nothing. The old pointers w and page are not used past this point.
    QTRY_VERIFY(!WindowRegistry::find("Klavuz2"));
    w = qobject_cast<GuideViewer *>(WindowRegistry::open("Klavuz2"));
    QCOMPARE(w->pageImage().pixel(at), qRgb(255, 255, 255));
}

// Every caption the voucher guide draws stands on the voucher window of a
// receipt, row by row in the same order, and the grid headings are the
// window's own from left to right.
void GuidesTest::voucherGuideShowsTheVoucherWindow()
{
    TestDataFolder folder;
    // init() registers only the application's windows, so the voucher windows are added here
    // before one is opened.
    registerVouchersWindows();
    auto *w = qobject_cast<FIS_K *>(
        WindowRegistry::open("FIS_K", {{"ilk1", "1"}, {"FCins", "G"}, {"Hangi", "G"}}));
    QVERIFY(w);
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    const QString sampleDir = qEnvironmentVariable("KORMELIS_SAMPLE_DIR");
    // Only with the variable set are the window and the guide's picture saved side by side for
    // comparing by eye; the test's result does not depend on it.
    if (!sampleDir.isEmpty()) {
        w->grab().save(sampleDir + "/FIS_K-window.png");
        GuidePage::page(GuidePage::Kind::Fis)
            .copy(QRect(QPoint(0, 0), GuidePage::pictureSize(GuidePage::Kind::Fis)))
            .save(sampleDir + "/Klavuz-page.png");
    }
    const GuidePage::WindowPicture picture = GuidePage::fisWindow();

    // Gives the top left corner, in window coordinates, of the first label or button whose trimmed
    // text equals the caption, or nothing if there is none. Captions must be given trimmed and not
    // empty, because a widget of the other kind counts as having empty text.
    auto place = [w](const QString &caption, bool button) -> std::optional<QPoint> {
        const QList<QWidget *> all = w->findChildren<QWidget *>();
        for (QWidget *c : all) {
            const auto *l = qobject_cast<QLabel *>(c);
            const auto *b = qobject_cast<QPushButton *>(c);
            const QString text = button ? (b ? b->text() : QString()) : (l ? l->text() : QString());
            if (text.trimmed() == caption)
                return c->mapTo(w, QPoint(0, 0));
        }
        return std::nullopt;
    };
    // Each caption must stand lower than the last one of the row before, less than 4 pixels off
    // its left neighbour in height, and to the right of it. Tops of 100 and 103 are one row; 100
    // and 104 are not. A failed QVERIFY2 returns only from this lambda, so the caller has to ask
    // currentTestFailed() after each call.
    auto sameRowsInOrder = [&](const QList<QStringList> &rows, bool buttons) {
        int lastTop = -1;
        for (const QStringList &row : rows) {
            std::optional<QPoint> previous;
            for (const QString &caption : row) {
                const std::optional<QPoint> at = place(caption, buttons);
                QVERIFY2(at, qPrintable("not on the window: " + caption));
                QVERIFY2(at->y() > lastTop, qPrintable("row out of order at " + caption));
                if (previous) {
                    QVERIFY2(qAbs(at->y() - previous->y()) < 4, qPrintable("not in its row: " + caption));
                    QVERIFY2(at->x() > previous->x(), qPrintable("out of order: " + caption));
                }
                previous = at;
            }
            // Needs at least one caption in the row, as previous is empty otherwise.
            lastTop = previous->y();
        }
    };
    sameRowsInOrder(picture.fieldRows, false);
    if (QTest::currentTestFailed())
        return;
    sameRowsInOrder(picture.buttonRows, true);
    if (QTest::currentTestFailed())
        return;
    for (const QString &caption : picture.labels)
        QVERIFY2(place(caption, false), qPrintable("not on the window: " + caption));

    QStringList headings;
    for (int c = 0; c < w->grid()->columnCount(); ++c) {
        const QString h = w->grid()->columnHeader(c).trimmed();
        // Columns without a heading or narrower than 15 twips, one pixel, are left out, because a
        // user cannot see them and the guide does not list them.
        if (!h.isEmpty() && w->grid()->columnWidthTwips(c) >= 15)
            headings << h;
    }
    QCOMPARE(picture.columns, headings);

    // Decimals: the guide says what the window's hint says, never a comma for kuruş.
    const QString kurus = QStringLiteral("Kuruş için . (Nokta) kullanınız.");
    QVERIFY(place(kurus, false));
    QVERIFY(picture.labels.contains(kurus));
    // No callout may mention the comma in upper or lower case, and at least one must carry the
    // window's sentence word for word.
    bool told = false;
    for (const QString &text : GuidePage::callouts(GuidePage::Kind::Fis)) {
        QVERIFY2(!text.contains(QStringLiteral("virgül"), Qt::CaseInsensitive), qPrintable(text));
        told = told || text.contains(kurus);
    }
    QVERIFY(told);
}

void GuidesTest::aboutBoxIsOvalAndClosesOnAnyKey_data()
{
    QTest::addColumn<int>("key");
    // A modifier pressed alone counts as a key too.
    QTest::newRow("shift") << int(Qt::Key_Shift);
    QTest::newRow("letter") << int(Qt::Key_A);
    QTest::newRow("F1") << int(Qt::Key_F1);
}

void GuidesTest::aboutBoxIsOvalAndClosesOnAnyKey()
{
    QFETCH(int, key);
    TestDataFolder folder;
    QWidget *w = WindowRegistry::open("Hakkinda");
    QVERIFY(w);
    // its own size, or larger where its texts need more room
    QVERIFY(w->width() >= 572 && w->height() >= 359);
    const QRegion mask = w->mask();
    // Qt gives an empty region for a widget without a mask, which would be a plain rectangle.
    QVERIFY(!mask.isEmpty());
    QVERIFY(!mask.contains(QPoint(2, 2)));                 // corners are cut away
    QVERIFY(mask.contains(w->rect().center()));            // the middle stays
    QVERIFY(w->findChild<QPushButton *>("Command2"));
    bool product = false;
    for (QLabel *l : w->findChildren<QLabel *>())
        product = product || l->text() == "Kormelis ";
    QVERIFY(product);
    QTest::keyClick(w, Qt::Key(key));
    QTRY_VERIFY(!WindowRegistry::find("Hakkinda"));
}

void GuidesTest::aboutBoxIgnoresClicksOnItsSurface()
{
    TestDataFolder folder;
    QWidget *w = WindowRegistry::open("Hakkinda");
    QLabel *label = w->findChild<QLabel *>("Label1");
    QVERIFY(label);
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(286, 180));
    // Lets the event loop run, so that a close wrongly started by the clicks would have taken
    // effect before the window is looked up.
    QTest::qWait(20);
    QVERIFY(WindowRegistry::find("Hakkinda"));
    w->findChild<QPushButton *>("Command2")->click();
    QTRY_VERIFY(!WindowRegistry::find("Hakkinda"));
}

QTEST_MAIN(GuidesTest)
#include "tst_guides.moc"
