/*
 * Checks the file name offered for a PDF and the way a question box answers to keys and mouse. The
 * PDF tests compare the suggested path, once straight from PrintService and once as Dialogs
 * recorded it during a cancelled save. The question test needs the real box, so it runs with test
 * mode off: a timer started before the question finds the box, plays the data row's steps on it,
 * and leaves its findings in locals that are compared once the question has returned.
 */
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
    // Runs after each test and each data row, passed or failed, so the test mode
    // savePdfOffersTheTitle turns on does not reach the next one.
    void cleanup() { Dialogs::setTestMode(false); }
    void pdfNameKeepsTurkishLetters_data();
    void pdfNameKeepsTurkishLetters();
    void savePdfOffersTheTitle();
    void keysAnswerTheFocusedButton_data();
    void keysAnswerTheFocusedButton();
};

void DialogsTest::pdfNameKeepsTurkishLetters_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");
    QTest::newRow("voucher preview") << "Fiş Yazdırma Önİzleme" << "Fiş Yazdırma Önİzleme.pdf";
    QTest::newRow("capitals") << "ÜNİTE ÇÖĞŞ Iı" << "ÜNİTE ÇÖĞŞ Iı.pdf";
    // The slash, the colon and the star each become a hyphen; with a slash kept, fileName() would
    // give only what follows it.
    QTest::newRow("no folder from the title") << "Liste 1/2: A*B" << "Liste 1-2- A-B.pdf";
    // A title of blanks alone counts as empty and gets the fixed name.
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
    // The drawing is empty because the cancelled choice ends the save with false; the name offered
    // is on record all the same.
    QVERIFY(!PrintService::savePdf(nullptr, [](PageLayer &) {}, options));
    QCOMPARE(QFileInfo(Dialogs::lastSuggestedFile()).fileName(),
             QStringLiteral("Fiş Yazdırma Önİzleme.pdf"));
}

// The question answered by the keys and the mouse, as on every desktop: it
// starts on "Hayır"; Tab and Shift+Tab move between the buttons, Enter and
// Space press the one that holds the focus, Esc answers "Hayır".
void DialogsTest::keysAnswerTheFocusedButton_data()
{
    QTest::addColumn<QString>("steps");  // keys, or "click Evet" / "click Hayır"
    QTest::addColumn<bool>("yes");
    QTest::newRow("Enter where it starts") << "Enter" << false;
    QTest::newRow("Tab, Enter") << "Tab Enter" << true;
    QTest::newRow("Tab, Shift+Tab back, Enter") << "Tab Backtab Enter" << false;
    // With two buttons the focus goes round: one step back from "Hayır" lands on "Evet", just as
    // one step forward does.
    QTest::newRow("Shift+Tab, Enter") << "Backtab Enter" << true;
    QTest::newRow("Tab twice, Enter") << "Tab Tab Enter" << false;
    QTest::newRow("keypad Enter after Tab") << "Tab KeypadEnter" << true;
    QTest::newRow("Space where it starts") << "Space" << false;
    QTest::newRow("Tab, Space") << "Tab Space" << true;
    QTest::newRow("Esc") << "Esc" << false;
    // Esc does not go by the focus: "Evet" holds it here and the answer is still no.
    QTest::newRow("Tab, Esc") << "Tab Esc" << false;
    QTest::newRow("click Evet") << "click Evet" << true;
    QTest::newRow("click Hayır") << "click Hayır" << false;
    QTest::newRow("Tab, click Hayır") << "Tab click Hayır" << false;
}

void DialogsTest::keysAnswerTheFocusedButton()
{
    QFETCH(QString, steps);
    QFETCH(bool, yes);
    Dialogs::setTestMode(false);
    QString startedOn;
    bool answered = false;
    QTimer timer;
    timer.setInterval(20);
    // The question blocks until its box closes, so the steps have to run from a timer, which goes
    // on firing in the box's event loop.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before the first step, so that the steps are played once.
        timer.stop();
        QApplication::setActiveWindow(box);
        startedOn = box->focusWidget() ? box->focusWidget()->property("text").toString() : QString();
        const auto button = [box](const QString &text) -> QAbstractButton * {
            for (QAbstractButton *b : box->buttons())
                if (b->text() == text)
                    return b;
            return nullptr;
        };
        const QStringList list = steps.split(' ');
        for (int i = 0; i < list.size(); ++i) {
            // Read again for each step, as a Tab in the step before has moved the focus.
            QWidget *keyboard = box->focusWidget() ? box->focusWidget() : box;
            const QString &step = list.at(i);
            if (step == "click") {
                // The button's text is the next word of the steps, so the index moves on past it:
                // "Tab click Hayır" is two steps in three words.
                QAbstractButton *b = button(list.value(++i));
                if (b)
                    QTest::mouseClick(b, Qt::LeftButton);
            } else if (step == "Tab") {
                QTest::keyClick(keyboard, Qt::Key_Tab);
            } else if (step == "Backtab") {
                QTest::keyClick(keyboard, Qt::Key_Backtab, Qt::ShiftModifier);
            } else if (step == "Enter") {
                QTest::keyClick(keyboard, Qt::Key_Return);
            } else if (step == "KeypadEnter") {
                QTest::keyClick(keyboard, Qt::Key_Enter, Qt::KeypadModifier);
            } else if (step == "Space") {
                QTest::keyClick(keyboard, Qt::Key_Space);
            } else if (step == "Esc") {
                QTest::keyClick(keyboard, Qt::Key_Escape);
            }
        }
        answered = !box->isVisible();
        // a box still open would hang the test: close it
        if (!answered)
            box->done(QMessageBox::Cancel);
    });
    timer.start();
    const bool said =
        Dialogs::ask(nullptr, QStringLiteral(" Bilgisayar Tarihi, Çalışılan Aydan Farklı. Kayda Devam edilecek mi ?. "));
    // Compared out here because a failed QCOMPARE inside the timer's lambda would leave the lambda
    // only. An empty startedOn means no box was found or nothing in it had the focus.
    QCOMPARE(startedOn, QString("Hayır"));
    QVERIFY2(answered, "the box stayed up after the answer");
    QCOMPARE(said, yes);
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
