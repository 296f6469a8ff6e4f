#include "DocumentFixture.h"

#include "common/Kayit.h"
#include "voucherdocs/AssignmentDocument.h"

#include <QtTest>

using namespace DocumentFixture;

namespace {

constexpr double X = FormCanvas::VoucherXUnit;

double rowY(int n) { return 3100 + (n - 1) * 240; }

QString at(const PageLayer &layer, double x, double y) { return textAt(layer, x, y, X); }

} // namespace

class AssignmentDocumentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void durableNamedRowsRenumbered();
    void rowSelection_data();
    void rowSelection();
    void quantityByKind_data();
    void quantityByKind();
    void headAndSignatures();
    void onlyConsumables();
};

void AssignmentDocumentTest::durableNamedRowsRenumbered()
{
    VoucherSnapshot s = voucher("G", "7", "15.03.2024");
    setRow(s, 1, line("253 01 02 001", "Masa", "MASA", "ADET", "1", "10"));
    setRow(s, 2, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "1", "10"));
    setRow(s, 3, line("150 01 01 002", "Kalem", "KALEM", "KUTU", "1", "10"));
    setRow(s, 4, line("255 01 01 001", "Bilgisayar", "BİLGİSAYAR", "ADET", "2", "10"));
    setRow(s, 6, line("253 01 02 002", "", "ADI OLMAYAN", "ADET", "1", "10"));
    setRow(s, 7, line("254 01 01 001", "Kitap", "KİTAP", "ADET", "3", "10"));
    const AssignmentDocument doc(s, settings());
    PageLayer layer;
    doc.draw(layer);
    QCOMPARE(doc.lines().size(), 3);
    QCOMPARE(at(layer, 80, rowY(1)), QString(" 1 "));
    QCOMPARE(at(layer, 750, rowY(1)), QString("2530102001202471"));
    QCOMPARE(at(layer, 3260, rowY(1)), QString("MASA"));
    QCOMPARE(at(layer, 80, rowY(2)), QString(" 2 "));
    QCOMPARE(at(layer, 750, rowY(2)), QString("2550101001202474"));  // ends in grid row 4
    QCOMPARE(at(layer, 3260, rowY(2)), QString("BİLGİSAYAR"));
    // a durable row without a class name is skipped; the next takes its place
    QCOMPARE(at(layer, 3260, rowY(3)), QString("KİTAP"));
    QCOMPARE(at(layer, 750, rowY(3)), QString("2540101001202477"));
    QCOMPARE(at(layer, 80, rowY(4)), QString());
}

void AssignmentDocumentTest::rowSelection_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("selected");
    QTest::newRow("durable") << "253 01 01 001" << "Masa" << true;
    QTest::newRow("consumable") << "150 01 01 001" << "Kağıt" << false;
    QTest::newRow("no name") << "253 01 01 001" << "" << false;
    QTest::newRow("short code with a name") << "25" << "Masa" << true;
    QTest::newRow("no code with a name") << "" << "Masa" << true;
}

void AssignmentDocumentTest::rowSelection()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(bool, selected);
    VoucherSnapshot s = voucher("G");
    setRow(s, 5, line(code, name, "TANIM", "ADET", "1", "1"));
    PageLayer layer;
    AssignmentDocument(s, settings()).draw(layer);
    QCOMPARE(at(layer, 3260, rowY(1)), selected ? QString("TANIM") : QString());
}

void AssignmentDocumentTest::quantityByKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("letter");
    QTest::newRow("receipt: incoming") << "G" << Kayit::tutarHizala(2.5, 9) << "G-12";
    QTest::newRow("issue: issued") << "C" << Kayit::tutarHizala(4.0, 9) << "Ç-12";
    QTest::newRow("no kind: none") << "" << "" << "-12";
}

void AssignmentDocumentTest::quantityByKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, quantity);
    QFETCH(QString, letter);
    VoucherSnapshot s = voucher(kind);
    setRow(s, 1, line("253 01 01 001", "Masa", "MASA", "ADET", "2,5", "1", "4"));
    if (kind == "G")
        setRow(s, 1, {{10, ""}});
    PageLayer layer;
    AssignmentDocument(s, settings()).draw(layer);
    QCOMPARE(at(layer, 6700, rowY(1)), quantity);
    QCOMPARE(at(layer, 7600, rowY(1)), QString("ADET"));
    QCOMPARE(at(layer, 1100, 600), letter);
}

void AssignmentDocumentTest::headAndSignatures()
{
    VoucherSnapshot s = voucher("G", "12", "2024-03-15");
    s.fields["TeslimAlan"] = QString(30, QChar(u'Ö'));
    s.fields["UniteAd2"] = "Müdür Yardımcılığı";
    setRow(s, 1, line("253 01 01 001", "Masa", QString(40, QChar(u'Ş')), "ADET", "1", "1", "1"));
    setRow(s, 1, {{11, "Hüseyin Işık"}});
    setRow(s, 2, {{11, "Başka Kişi"}});
    PageLayer layer;
    AssignmentDocument(s, settings()).draw(layer);
    const DocumentSettings st = settings();
    QCOMPARE(at(layer, 1100, 600), QString("GÇ-12"));
    QCOMPARE(at(layer, 6900, 600), QString("15.03.2024"));
    QCOMPARE(at(layer, 2100, 940), st.ilAdi);
    QCOMPARE(at(layer, 6500, 940), st.ilKod);
    QCOMPARE(at(layer, 2100, 1180), st.KurumAdi);
    QCOMPARE(at(layer, 6500, 1180), st.KurumKod);
    QCOMPARE(at(layer, 2100, 1490), QString("Hüseyin Işık"));  // line 1 only
    QCOMPARE(at(layer, 2100, 1770), QString("Müdür Yardımcılığı"));
    QCOMPARE(at(layer, 6900, 9800), QString("15.03.2024"));
    QCOMPARE(at(layer, 800, 10750), st.EnvartaMemuru2);
    QCOMPARE(at(layer, 800, 11000), st.EnvartaMemuru1);
    QCOMPARE(at(layer, 6250, 11000), QString(24, QChar(u'Ö')));
    QCOMPARE(at(layer, 7100, 11400), QString("15.03.2024"));
    QCOMPARE(at(layer, 4800, 12240), st.EnvartaMemuru2);
    QCOMPARE(at(layer, 4800, 12460), st.EnvartaMemuru1);
    QCOMPARE(at(layer, 3260, rowY(1)), QString(35, QChar(u'Ş')));
    // no prices or amounts
    for (const auto &t : layer.texts())
        QVERIFY(!t.text.contains("Toplam"));
}

void AssignmentDocumentTest::onlyConsumables()
{
    VoucherSnapshot s = voucher("G");
    s.fields["TeslimAlan"] = "Ayşe Öztürk";
    setRow(s, 1, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "1", "10"));
    const AssignmentDocument doc(s, settings());
    PageLayer layer;
    doc.draw(layer);
    QVERIFY(doc.lines().isEmpty());
    QCOMPARE(at(layer, 80, rowY(1)), QString());
    QCOMPARE(at(layer, 2100, 940), settings().ilAdi);
    QCOMPARE(at(layer, 6250, 11000), QString("Ayşe Öztürk"));
    QCOMPARE(at(layer, 6900, 9800), QString("15.03.2023"));
}

QTEST_MAIN(AssignmentDocumentTest)
#include "tst_assignmentdocument.moc"
