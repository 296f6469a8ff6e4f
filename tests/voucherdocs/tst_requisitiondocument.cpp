/*
 * Checks where the printed requisition puts its texts and which voucher rows reach the paper. A
 * test fills a VoucherSnapshot, builds a RequisitionDocument from it and the fixture's settings,
 * draws that onto a PageLayer and reads the layer back by position. Header texts are looked up at
 * one point, line texts between two column rules at the height of their grid row. The row tests
 * rest on one rule: the issued quantity decides whether a line prints, whatever the incoming
 * quantity says.
 */
#include "DocumentFixture.h"

#include "common/Amounts.h"
#include "voucherdocs/RequisitionDocument.h"

#include <QtTest>

using namespace DocumentFixture;

namespace {

constexpr double X = FormCanvas::RequisitionXUnit;

// Rows count from 1 and stand 240 units apart: row 1 is at 2100 and row 5 at 2100 + 4 * 240 =
// 3060. An unprinted row keeps its place, so the height follows from the row number alone.
double rowY(int row) { return 2100 + (row - 1) * 240; }

QString at(const PageLayer &layer, double x, double y) { return textAt(layer, x, y, X); }
// The bounds are two rules from the enum below, for example Asked and Given for the strip from 453
// to 544.
QString cell(const PageLayer &layer, double y, double leftPx, double rightPx) { return cellText(layer, y, leftPx, rightPx); }

// The rules of the line columns (picture pixels).
enum Rule { Left = 6, Code = 43, Description = 163, Unit = 394, Asked = 453, Given = 544, Right = 668 };

} // namespace

class RequisitionDocumentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberLine_data();
    void numberLine();
    void rowsKeepTheirGridPositions();
    void rowSelection_data();
    void rowSelection();
    void quantityTotalIsTheSumOfThePrintedLines();
    void unitAndDepo_data();
    void unitAndDepo();
    void truncationAndNames();
};

void RequisitionDocumentTest::numberLine_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("issued");
    QTest::addColumn<QString>("expected");
    QTest::newRow("receipt") << "G" << "" << "G-12";
    // A positive issued quantity adds Ç to the G of a receipt, while the -3 of the next row adds
    // nothing.
    QTest::newRow("receipt with an issue of 4") << "G" << "4" << "GÇ-12";
    QTest::newRow("receipt with -3 only") << "G" << "-3" << "G-12";
    QTest::newRow("issue") << "C" << "2" << "Ç-12";
    // Without a mode the issued 2 adds no letter either; the dash and the number remain.
    QTest::newRow("no mode") << "" << "2" << "-12";
}

void RequisitionDocumentTest::numberLine()
{
    QFETCH(QString, mode);
    QFETCH(QString, issued);
    QFETCH(QString, expected);
    VoucherSnapshot s = voucher("G");  // the letter follows the window's mode, not the kind
    s.fields["Hangi"] = mode;
    setRow(s, 1, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "", "", issued));
    PageLayer layer;
    RequisitionDocument(s, settings()).draw(layer);
    QCOMPARE(at(layer, 8700, 280), expected);
}

// Row 1 has no issued quantity, row 3 has 0 and row 4 is left unfilled, so rows 2 and 5 print.
// They keep their own numbers and heights instead of closing up to 1 and 2.
void RequisitionDocumentTest::rowsKeepTheirGridPositions()
{
    VoucherSnapshot s = voucher("C");
    setRow(s, 1, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "", "5", ""));
    setRow(s, 2, line("150 01 01 002", "Kalem", "KALEM", "KUTU", "", "5", "3"));
    setRow(s, 3, line("150 01 01 003", "Silgi", "SİLGİ", "ADET", "", "5", "0"));
    setRow(s, 5, line("253 01 01 001", "Masa", "MASA", "ADET", "", "5", "1"));
    const RequisitionDocument doc(s, settings());
    PageLayer layer;
    doc.draw(layer);
    // lines() holds the printed rows without the gaps, so its size is 2 although the last line
    // stands in row 5.
    QCOMPARE(doc.lines().size(), 2);
    QCOMPARE(cell(layer, rowY(2), Left, Code), QString("2"));
    QCOMPARE(at(layer, 730, rowY(2)), QString("150 01 01 002"));
    QCOMPARE(cell(layer, rowY(2), Description, Unit), QString("KALEM"));
    QCOMPARE(cell(layer, rowY(2), Unit, Asked), QString("KUTU"));
    QCOMPARE(cell(layer, rowY(5), Left, Code), QString("5"));
    QCOMPARE(cell(layer, rowY(5), Description, Unit), QString("MASA"));
    for (int empty : {1, 3, 4})
        QCOMPARE(cell(layer, rowY(empty), Left, Code), QString());
    // both quantity columns show the issued quantity, with two decimals
    QCOMPARE(cell(layer, rowY(5), Asked, Given), QString("1,00"));
    QCOMPARE(cell(layer, rowY(5), Given, Right), QString("1,00"));
}

void RequisitionDocumentTest::rowSelection_data()
{
    QTest::addColumn<QString>("issued");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("zero") << "0" << false << "";
    QTest::newRow("zero with comma") << "0,00" << false << "";
    QTest::newRow("text") << "yok" << false << "";
    QTest::newRow("half") << "0,5" << true << "0,50";
    // The quantity has to be a number other than zero, not a positive one: -3 prints here,
    // although it adds no Ç to the number line.
    QTest::newRow("negative") << "-3" << true << "-3,00";
    QTest::newRow("whole") << "4" << true << "4,00";
}

void RequisitionDocumentTest::rowSelection()
{
    QFETCH(QString, issued);
    QFETCH(bool, printed);
    QFETCH(QString, shown);
    VoucherSnapshot s = voucher("G");
    // The incoming 10 and the price 5 are there to show that neither makes the row print nor turns
    // up in a quantity column.
    setRow(s, 3, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "10", "5", issued));
    PageLayer layer;
    RequisitionDocument(s, settings()).draw(layer);
    QCOMPARE(cell(layer, rowY(3), Left, Code), printed ? QString("3") : QString());
    QCOMPARE(cell(layer, rowY(3), Asked, Given), shown);
    QCOMPARE(cell(layer, rowY(3), Given, Right), shown);
}

void RequisitionDocumentTest::quantityTotalIsTheSumOfThePrintedLines()
{
    VoucherSnapshot s = voucher("G");
    s.fields["Text2"] = "30";  // the voucher window's total of the incoming quantities
    setRow(s, 1, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "10", "5", "2,5"));
    setRow(s, 2, line("150 01 01 002", "Kalem", "KALEM", "KUTU", "20", "5", ""));
    setRow(s, 4, line("150 01 01 003", "Silgi", "SİLGİ", "ADET", "", "5", "0,25"));
    const RequisitionDocument doc(s, settings());
    // Rows 1 and 4 give 2,5 + 0,25 = 2,75. Row 2 has nothing issued, and the 10 + 20 = 30 in Text2
    // is ignored.
    QCOMPARE(doc.quantityTotal().generalForm(), QString("2,75"));
    PageLayer layer;
    doc.draw(layer);
    QCOMPARE(cell(layer, 11310, Given, Right), QString("2,75"));

    // no issued quantity: no line, the total still printed
    PageLayer none;
    RequisitionDocument(voucher("G"), settings()).draw(none);
    // The total is in general form, without the two fixed decimals of the lines, so an empty
    // requisition shows 0 and not 0,00.
    QCOMPARE(cell(none, 11310, Given, Right), QString("0"));
}

void RequisitionDocumentTest::unitAndDepo_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("printed");
    QTest::newRow("a unit") << "Fen Laboratuvarı" << "Fen Laboratuvarı";
    QTest::newRow("DEPO") << "DEPO" << "";
    QTest::newRow("Depo") << "Depo" << "Depo";
    // The comparison with DEPO is exact: another case or a trailing blank makes it an ordinary
    // unit name, printed as it stands.
    QTest::newRow("DEPO with a blank") << "DEPO " << "DEPO ";
}

void RequisitionDocumentTest::unitAndDepo()
{
    QFETCH(QString, unit);
    QFETCH(QString, printed);
    VoucherSnapshot s = voucher("C");
    s.fields["UniteAd2"] = unit;
    PageLayer layer;
    RequisitionDocument(s, settings()).draw(layer);
    QCOMPARE(at(layer, 1650, 650), printed);
}

void RequisitionDocumentTest::truncationAndNames()
{
    VoucherSnapshot s = voucher("C", "3", "2024-03-20");
    s.fields["TeslimAlan"] = QString(30, QChar(u'Ç'));
    setRow(s, 1, line("150 01 01 001 ABCDEF", "X", QString(40, QChar(u'İ')), "KİLOGRAMLIK", "", "", "1"));
    PageLayer layer;
    RequisitionDocument(s, settings()).draw(layer);
    // Of the 20 characters 16 are kept: the 13 of the code, a blank and two letters.
    QCOMPARE(at(layer, 730, rowY(1)), QString("150 01 01 001 AB"));
    // the first 36 characters, and no more than the column holds
    const QString description = cell(layer, rowY(1), Description, Unit);
    // The column may cut the text before the 36th letter, depending on the font, so a range is
    // accepted. The next comparison shows that what is left is an unbroken run from the input.
    QVERIFY(description.size() >= 20 && description.size() <= 36);
    QCOMPARE(description, QString(description.size(), QChar(u'İ')));
    QCOMPARE(cell(layer, rowY(1), Unit, Asked), QString("KİLOGRA"));
    QCOMPARE(at(layer, 1050, 13636), QString(26, QChar(u'Ç')));
    QCOMPARE(at(layer, 7450, 13636), settings().EnvartaMemuru2);
    QCOMPARE(at(layer, 7450, 13848), settings().EnvartaMemuru1);
    QCOMPARE(at(layer, 8700, 670), QString("20.03.2024"));
    // no prices, amounts or class names on the requisition
    for (const auto &t : layer.texts())
        QVERIFY(t.text != "X");
}

QTEST_MAIN(RequisitionDocumentTest)
#include "tst_requisitiondocument.moc"
