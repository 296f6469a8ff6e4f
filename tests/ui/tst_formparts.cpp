#include "ui/FormParts.h"

#include <QLineEdit>
#include <QtTest>

// The form parts shared by the windows.
class FormPartsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeTextSelected_data();
    void wholeTextSelected();
};

// A cell editor that gets the focus selects its text: what is typed then
// replaces the whole text, never a part of it.
void FormPartsTest::wholeTextSelected_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::newRow("cursor inside") << "Kırtasiye 12,5" << 3;
    QTest::newRow("cursor at the end") << "İĞNE" << 4;
    QTest::newRow("empty") << "" << 0;
}

void FormPartsTest::wholeTextSelected()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QLineEdit box;
    box.setText(text);
    box.setCursorPosition(cursor);
    FormParts::TumunuSec(&box);
    QCOMPARE(box.selectedText(), text);
    QCOMPARE(box.selectionStart(), text.isEmpty() ? -1 : 0);
    QTest::keyClicks(&box, "7");
    QCOMPARE(box.text(), QString("7"));
}

QTEST_MAIN(FormPartsTest)
#include "tst_formparts.moc"
