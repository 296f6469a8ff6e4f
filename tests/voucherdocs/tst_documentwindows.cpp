/*
 * Opens the three print preview windows through WindowRegistry, works them with keys and mouse,
 * and checks what they would print. A fake voucher window supplies the snapshot, and a test sink
 * takes the place of the printer by storing the texts of the first page in printed(). The snapshot
 * has to be in place before a document window opens, because the page is drawn from it once, at
 * opening. A closed window is gone from the registry only after destroyClosed has run, so tests
 * call that before they look for it or open it anew.
 */
#include "DocumentFixture.h"
#include "TestSupport.h"

#include "ui/Dialogs.h"
#include "common/Amounts.h"
#include "ui/PrintService.h"
#include "ui/WindowRegistry.h"
#include "voucherdocs/FisYaz.h"
#include "voucherdocs/IstekYaz.h"
#include "voucherdocs/VoucherDocsWindows.h"
#include "voucherdocs/ZimmetYaz.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

using namespace DocumentFixture;

namespace {

// Stands in for the voucher window: the documents only ask it for its snapshot.
class FakeVoucherWindow : public QWidget, public VoucherPort {
public:
    // Static, so a test can swap the voucher without holding the window that the registry created.
    // The value outlives a test, which is why init sets it again.
    static VoucherSnapshot &current()
    {
        static VoucherSnapshot s;
        return s;
    }
    bool loadVoucher(int, const QString &, int) override { return false; }
    int currentRow() const override { return 1; }
    QString cellText(int, int) const override { return {}; }
    QString caption() const override { return {}; }
    void writeCurrentRow(const QMap<int, QString> &, int) override {}
    VoucherSnapshot snapshot() const override { return current(); }
};

VoucherSnapshot receipt(const QString &fisNo)
{
    // The number is the caller's choice, so a printed page tells which snapshot it was drawn from.
    VoucherSnapshot s = voucher("G", fisNo, "15.03.2024");
    s.fields["UniteAd2"] = "DEPO";
    setRow(s, 1, line("253 01 01 001", "Masa", "MASA", "ADET", "2", "12,50", "1"));
    // No issued quantity here, unlike row 1, so the requisition must leave this row out.
    setRow(s, 2, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "10", "5", ""));
    return s;
}

// Every page the windows print in test mode, as the texts drawn on it.
QList<QStringList> &printed()
{
    // Lives as long as the program; init empties it so that page counts start from zero in each
    // test.
    static QList<QStringList> pages;
    return pages;
}

void destroyClosed()
{
    // processEvents alone does not carry out deferred deletes, so they are sent by name first.
    // Without this a closed window would still exist when the test looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class DocumentWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void drawnOnceFromTheVoucherWindow();
    void keys_data();
    void keys();
    void vatPrintRedrawsTheVatLines();
    void dotsWithTheLeftButtonPrintWithThePage();
    void requisitionAndAssignmentWindows();
    void requisitionLetterFollowsTheHandedMode();

private:
    std::unique_ptr<TestDataFolder> m_folder;
};

void DocumentWindowsTest::init()
{
    // Qt Test runs init before every test function and every data row, so each starts with its own
    // data folder.
    m_folder = std::make_unique<TestDataFolder>();
    QVERIFY2(m_folder->ok(), qPrintable(m_folder->error()));
    registerVoucherDocsWindows();
    WindowRegistry::add("FIS_K", [] { return new FakeVoucherWindow; });
    // Asks for the fake at once, so that it exists before a document window wants its snapshot.
    WindowRegistry::instance("FIS_K");
    FakeVoucherWindow::current() = receipt("12");
    printed().clear();
    // Only page 0 is recorded; one entry in printed() therefore stands for one print job, and
    // later pages would go unseen.
    PrintService::setTestSink([](const PageLayer &layer) { printed().append(layer.textsOnPage(0)); });
}

void DocumentWindowsTest::cleanup()
{
    m_folder.reset();
}

void DocumentWindowsTest::drawnOnceFromTheVoucherWindow()
{
    // The parameter has the same name as the VAT box and fills it at opening.
    auto *fis = qobject_cast<FisYaz *>(WindowRegistry::open("FisYaz", {{"KDVTut", "4,5"}}));
    QVERIFY(fis);
    QCOMPARE(fis->windowTitle(), QString("Fiş Yazdırma Önİzleme"));
    QCOMPARE(fis->findChild<QLineEdit *>("KDVTut")->text(), QString("4,5"));
    QVERIFY(fis->findChild<QWidget *>("P"));
    const QString sampleDir = qEnvironmentVariable("KORMELIS_SAMPLE_DIR");
    if (!sampleDir.isEmpty())
        fis->grab().save(sampleDir + "/FisYaz-window.png");
    QVERIFY(fis->findChild<QPushButton *>("CmdKDV"));
    QCOMPARE(fis->findChild<QPushButton *>("c8")->text(), QString("Esc_Çıkış"));

    // asked again while open: the VAT box takes the new value, the drawing stays
    FakeVoucherWindow::current() = receipt("13");
    // The registry returns the window already open instead of a second one, and still hands it the
    // new parameters.
    QCOMPARE(WindowRegistry::open("FisYaz", {{"KDVTut", "9"}}), fis);
    QCOMPARE(fis->findChild<QLineEdit *>("KDVTut")->text(), QString("9"));
    QVERIFY(fis->printPage());
    QCOMPARE(printed().size(), 1);
    // Still 12 although the snapshot now says 13: asking for an open window again does not redraw
    // its page.
    QVERIFY(printed().last().contains("GÇ-12"));
    QVERIFY(printed().last().contains("TAŞINIR İŞLEM FİŞİ"));

    // closed and asked again: drawn anew from the voucher window as it is now
    fis->close();
    destroyClosed();
    QVERIFY(!WindowRegistry::find("FisYaz"));
    auto *again = qobject_cast<FisYaz *>(WindowRegistry::open("FisYaz", {{"KDVTut", "0"}}));
    QVERIFY(again->printPage());
    QVERIFY(printed().last().contains("GÇ-13"));
}

// focus is the object name of the widget that gets the key. F2 has to work from the page as well
// as from the button, Enter only on the button, and Esc even from within the VAT box.
void DocumentWindowsTest::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("closes");
    QTest::newRow("F2 on the page") << "P" << int(Qt::Key_F2) << 1 << false;
    QTest::newRow("F2 on the print button") << "CmdYaz" << int(Qt::Key_F2) << 1 << false;
    QTest::newRow("Enter on the print button") << "CmdYaz" << int(Qt::Key_Return) << 1 << false;
    QTest::newRow("Enter elsewhere") << "KDVTut" << int(Qt::Key_Return) << 0 << false;
    QTest::newRow("F3 does nothing") << "P" << int(Qt::Key_F3) << 0 << false;
    QTest::newRow("Esc closes") << "KDVTut" << int(Qt::Key_Escape) << 0 << true;
}

void DocumentWindowsTest::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, pages);
    QFETCH(bool, closes);
    QWidget *fis = WindowRegistry::open("FisYaz");
    QWidget *target = fis->findChild<QWidget *>(focus);
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key(key));
    destroyClosed();
    QCOMPARE(printed().size(), pages);
    // Compares both ways: the window must be gone after Esc and must still be there after the
    // other keys.
    QCOMPARE(WindowRegistry::find("FisYaz") == nullptr, closes);
}

void DocumentWindowsTest::vatPrintRedrawsTheVatLines()
{
    auto *fis = qobject_cast<FisYaz *>(WindowRegistry::open("FisYaz", {{"KDVTut", "4,5"}}));
    QTest::mouseClick(fis->findChild<QPushButton *>("CmdKDV"), Qt::LeftButton);
    QCOMPARE(printed().size(), 1);
    QVERIFY(printed().last().contains("KDV. ...  :"));
    QVERIFY(printed().last().contains("4,50"));

    auto *box = fis->findChild<QLineEdit *>("KDVTut");
    // keyClicks types into what is already there, so the old 4,5 has to go first.
    box->clear();
    QTest::keyClicks(box, "12,345");
    QTest::mouseClick(fis->findChild<QPushButton *>("CmdKDV"), Qt::LeftButton);
    QCOMPARE(printed().size(), 2);
    const QStringList page = printed().last();
    // One match means the second click replaced the earlier VAT line; drawing over it would leave
    // two.
    QCOMPARE(page.filter("KDV. ...").size(), 1);
    // 12,345 is printed as 12,34, so the half is not rounded up to 12,35.
    QVERIFY(page.contains("12,34"));
    QCOMPARE(page.filter("G.Toplam").size(), 1);
    // the plain print afterwards carries the VAT lines too
    QVERIFY(fis->printPage());
    QCOMPARE(printed().last().filter("KDV. ...").size(), 1);
}

void DocumentWindowsTest::dotsWithTheLeftButtonPrintWithThePage()
{
    auto *fis = qobject_cast<FisYaz *>(WindowRegistry::open("FisYaz"));
    QWidget *page = fis->findChild<QWidget *>("P");
    const QPointF at(300, 400);
    // In a move event the changed button is NoButton, and the held buttons come as the next
    // argument. With the right one held, no mark may appear.
    QMouseEvent right(QEvent::MouseMove, at, page->mapToGlobal(at), Qt::NoButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(page, &right);
    QCOMPARE(fis->marks().size(), 0);
    QMouseEvent left(QEvent::MouseMove, at, page->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(page, &left);
    QCOMPARE(fis->marks().size(), 1);

    // the dot is part of what goes to the printer: draw the page as printed and look
    QImage image(800, 1130, QImage::Format_RGB32);
    // 3780 dots per metre is 96 dots per inch (3780 * 0.0254 = 96.01), the scale at which a
    // preview pixel and an image pixel coincide.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // 5 mm at this scale is 0.005 * 3780 = 18.9 pixels, rounded to 19.
        painter.translate(19, 19);  // the printable area's corner, 5 mm in
        PageLayer layer(&painter);
        fis->pageDrawing()(layer);
        layer.end();
    }
    // The mouse was at (300, 400), so the dot must be found at that very pixel. The white pixel 5
    // above shows that it stays small.
    QCOMPARE(QColor(image.pixel(300, 400)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(300, 395)), QColor(Qt::white));
}

void DocumentWindowsTest::requisitionAndAssignmentWindows()
{
    auto *istek = qobject_cast<IstekYaz *>(WindowRegistry::open("IstekYaz", {{"Hangi", "G"}}));
    QVERIFY(istek);
    QCOMPARE(istek->windowTitle(), QString("Taşınır İstek Belgesi Ön İzleme"));
    QCOMPARE(istek->findChild<QLineEdit *>("Hangi")->text(), QString("G"));
    QCOMPARE(istek->findChild<QPushButton *>("CmdYaz")->toolTip(), QString("Fişi Kağıda Yazdırır."));
    QVERIFY(!istek->findChild<QPushButton *>("CmdKDV"));
    // Sent to the window itself, with no particular child chosen, and it must print all the same.
    QTest::keyClick(istek, Qt::Key_F2);
    QCOMPARE(printed().size(), 1);
    QVERIFY(printed().last().contains("TAŞINIR İSTEK BELGESİ"));
    QVERIFY(printed().last().contains("GÇ-12"));
    QVERIFY(printed().last().contains("MASA"));
    QVERIFY(!printed().last().contains("KAĞIT"));  // nothing issued on row 2

    // Opened while the requisition window is still there, to show at the end that closing one
    // leaves the other open.
    auto *zimmet = qobject_cast<ZimmetYaz *>(WindowRegistry::open("ZimmetYaz"));
    QVERIFY(zimmet);
    QCOMPARE(zimmet->windowTitle(), QString("Zimmet Yazma"));
    QTest::keyClick(zimmet->findChild<QWidget *>("CmdYaz"), Qt::Key_Return);
    QCOMPARE(printed().size(), 2);
    QVERIFY(printed().last().contains("ZİMMET FİŞİ"));
    // Two adjacent literals that join into one registry number: 2530101001, year 2024, voucher 12,
    // then grid row 1 set apart.
    QVERIFY(printed().last().contains("2530101001202412" "1"));
    QTest::keyClick(zimmet, Qt::Key_Escape);
    destroyClosed();
    QVERIFY(!WindowRegistry::find("ZimmetYaz"));
    QVERIFY(WindowRegistry::find("IstekYaz"));
}

void DocumentWindowsTest::requisitionLetterFollowsTheHandedMode()
{
    // a voucher window whose snapshot carries no mode: the opener's "Hangi" decides
    VoucherSnapshot s = receipt("12");
    // A voucher of kind C is normally marked with Ç alone, so GÇ-12 below shows that the handed G
    // took precedence.
    s.kind = "C";
    s.fields.remove("Hangi");
    FakeVoucherWindow::current() = s;
    QWidget *istek = WindowRegistry::open("IstekYaz", {{"Hangi", "G"}});
    QTest::keyClick(istek, Qt::Key_F2);
    QCOMPARE(printed().size(), 1);
    QVERIFY(printed().last().contains("GÇ-12"));
}

QTEST_MAIN(DocumentWindowsTest)
#include "tst_documentwindows.moc"
