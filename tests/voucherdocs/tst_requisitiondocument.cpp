#include "DocumentFixture.h"

#include "common/Kayit.h"
#include "voucherdocs/RequisitionDocument.h"

#include <QtTest>

using namespace DocumentFixture;

namespace {

constexpr double X = FormCanvas::RequisitionXUnit;

double rowY(int row) { return 2100 + (row - 1) * 240; }

QString at(const PageLayer &layer, double x, double y) { return textAt(layer, x, y, X); }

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
    QTest::newRow("receipt with an issue of 4") << "G" << "4" << "GÇ-12";
    QTest::newRow("receipt with -3 only") << "G" << "-3" << "G-12";
    QTest::newRow("issue") << "C" << "2" << "Ç-12";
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
    QCOMPARE(doc.lines().size(), 2);
    QCOMPARE(at(layer, 180, rowY(2)), QString(" 2 "));
    QCOMPARE(at(layer, 730, rowY(2)), QString("150 01 01 002"));
    QCOMPARE(at(layer, 2400, rowY(2)), QString("KALEM"));
    QCOMPARE(at(layer, 6000, rowY(2)), QString("KUTU"));
    QCOMPARE(at(layer, 180, rowY(5)), QString(" 5 "));
    QCOMPARE(at(layer, 2400, rowY(5)), QString("MASA"));
    for (int empty : {1, 3, 4})
        QCOMPARE(at(layer, 180, rowY(empty)), QString());
    // both quantity columns show the issued quantity
    QCOMPARE(at(layer, 7200, rowY(5)), Kayit::tutarHizala(1.0, 9));
    QCOMPARE(at(layer, 8900, rowY(5)), Kayit::tutarHizala(1.0, 9));
}

void RequisitionDocumentTest::rowSelection_data()
{
    QTest::addColumn<QString>("issued");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("zero") << "0" << false << 0.0;
    QTest::newRow("zero with comma") << "0,00" << false << 0.0;
    QTest::newRow("text") << "yok" << false << 0.0;
    QTest::newRow("half") << "0,5" << true << 0.5;
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("whole") << "4" << true << 4.0;
}

void RequisitionDocumentTest::rowSelection()
{
    QFETCH(QString, issued);
    QFETCH(bool, printed);
    QFETCH(double, value);
    VoucherSnapshot s = voucher("G");
    setRow(s, 3, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "10", "5", issued));
    PageLayer layer;
    RequisitionDocument(s, settings()).draw(layer);
    QCOMPARE(at(layer, 180, rowY(3)), printed ? QString(" 3 ") : QString());
    QCOMPARE(at(layer, 7200, rowY(3)), printed ? Kayit::tutarHizala(value, 9) : QString());
    QCOMPARE(at(layer, 8900, rowY(3)), printed ? Kayit::tutarHizala(value, 9) : QString());
}

void RequisitionDocumentTest::quantityTotalIsTheSumOfThePrintedLines()
{
    VoucherSnapshot s = voucher("G");
    s.fields["Text2"] = "30";  // the voucher window's total of the incoming quantities
    setRow(s, 1, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "10", "5", "2,5"));
    setRow(s, 2, line("150 01 01 002", "Kalem", "KALEM", "KUTU", "20", "5", ""));
    setRow(s, 4, line("150 01 01 003", "Silgi", "SİLGİ", "ADET", "", "5", "0,25"));
    const RequisitionDocument doc(s, settings());
    QCOMPARE(doc.quantityTotal().generalForm(), QString("2,75"));
    PageLayer layer;
    doc.draw(layer);
    QCOMPARE(at(layer, 7950, 11310), Kayit::sagaYasla(QString("2,75"), 15));

    // no issued quantity: no line, the total still printed
    PageLayer none;
    RequisitionDocument(voucher("G"), settings()).draw(none);
    QCOMPARE(at(none, 7950, 11310), Kayit::sagaYasla(QString("0"), 15));
}

void RequisitionDocumentTest::unitAndDepo_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("printed");
    QTest::newRow("a unit") << "Fen Laboratuvarı" << "Fen Laboratuvarı";
    QTest::newRow("DEPO") << "DEPO" << "";
    QTest::newRow("Depo") << "Depo" << "Depo";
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
    QCOMPARE(at(layer, 730, rowY(1)), QString("150 01 01 001 AB"));
    QCOMPARE(at(layer, 2400, rowY(1)), QString(36, QChar(u'İ')));
    QCOMPARE(at(layer, 6000, rowY(1)), QString("KİLOGRA"));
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
