#include "ui/Dialogs.h"
#include "ui/PrintService.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Dialogs::setTestMode(false); }
    void pdfNameKeepsTurkishLetters_data();
    void pdfNameKeepsTurkishLetters();
    void savePdfOffersTheTitle();
    void enterAnswersNo_data();
    void enterAnswersNo();
};

void DialogsTest::pdfNameKeepsTurkishLetters_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");
    QTest::newRow("voucher preview") << "Fiş Yazdırma Önİzleme" << "Fiş Yazdırma Önİzleme.pdf";
    QTest::newRow("capitals") << "ÜNİTE ÇÖĞŞ Iı" << "ÜNİTE ÇÖĞŞ Iı.pdf";
    QTest::newRow("no folder from the title") << "Liste 1/2: A*B" << "Liste 1-2- A-B.pdf";
    QTest::newRow("empty title") << "  " << "Kormelis.pdf";
}

void DialogsTest::pdfNameKeepsTurkishLetters()
{
    QFETCH(QString, title);
    QFETCH(QString, file);
    const QFileInfo suggested(PrintService::suggestedPdfPath(title));
    QVERIFY(suggested.isAbsolute());
    QCOMPARE(suggested.fileName(), file);
}

void DialogsTest::savePdfOffersTheTitle()
{
    Dialogs::setTestMode(true);
    Dialogs::answerNextText(QString());  // the user cancels the file choice
    PrintService::Options options;
    options.title = QStringLiteral("Fiş Yazdırma Önİzleme");
    QVERIFY(!PrintService::savePdf(nullptr, [](PageLayer &) {}, options));
    QCOMPARE(QFileInfo(Dialogs::lastSuggestedFile()).fileName(),
             QStringLiteral("Fiş Yazdırma Önİzleme.pdf"));
}

void DialogsTest::enterAnswersNo_data()
{
    QTest::addColumn<QString>("focused");
    QTest::newRow("focus on Hayır") << "Hayır";
    // a window manager may put the focus on the first button
    QTest::newRow("focus on Evet") << "Evet";
}

void DialogsTest::enterAnswersNo()
{
    QFETCH(QString, focused);
    Dialogs::setTestMode(false);
    bool pressed = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer.stop();
        QAbstractButton *target = nullptr;
        for (QAbstractButton *b : box->buttons())
            if (b->text() == focused)
                target = b;
        if (target) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            pressed = true;
        }
        // a box still open would hang the test: close it
        QTimer::singleShot(50, box, [box] { box->done(QMessageBox::Cancel); });
    });
    timer.start();
    const bool yes = Dialogs::ask(nullptr, QStringLiteral("Belge yazdırılamıyor..\nBelge PDF "
                                                          "dosyası olarak kaydedilsin mi?"));
    QVERIFY(pressed);
    QVERIFY(!yes);
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
