/*
 * Builds small vouchers in memory, draws an AssignmentDocument from them into a PageLayer and
 * reads the texts back by position. A test fills grid rows with setRow and line, draws with the
 * fixture's settings, then asks at or cell what stands at a given spot. Together the tests pin
 * down which grid rows reach the form, how they are renumbered, which quantity is printed, and how
 * head and signature texts are filled or cut. Grid row and printed line are two different numbers:
 * skipped rows close up on paper, but the registry number keeps the grid row.
 */
#include "DocumentFixture.h"

#include "common/Amounts.h"
#include "voucherdocs/AssignmentDocument.h"

#include <QtTest>

using namespace DocumentFixture;

namespace {

constexpr double X = FormCanvas::VoucherXUnit;

double rowY(int n) { return 3100 + (n - 1) * 240; }

QString at(const PageLayer &layer, double x, double y) { return textAt(layer, x, y, X); }
// Searches between two rules instead of at a starting point, so a test need not know where inside
// the cell the value begins.
QString cell(const PageLayer &layer, double y, double leftPx, double rightPx) { return cellText(layer, y, leftPx, rightPx); }

// The rules of the line columns (picture pixels); the unit stands in the right
// part of the properties column.
enum Rule { Left = 7, Registry = 36, Name = 206, Properties = 373, UnitStart = 500, Right = 554 };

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
    // Number 7 and the year 2024 both become part of the registry numbers expected below.
    VoucherSnapshot s = voucher("G", "7", "15.03.2024");
    setRow(s, 1, line("253 01 02 001", "Masa", "MASA", "ADET", "1", "10"));
    setRow(s, 2, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "1", "10"));
    setRow(s, 3, line("150 01 01 002", "Kalem", "KALEM", "KUTU", "1", "10"));
    setRow(s, 4, line("255 01 01 001", "Bilgisayar", "BİLGİSAYAR", "ADET", "2", "10"));
    // Row 5 stays unset and row 6 has a description but no class name, so two kinds of gap come
    // before row 7.
    setRow(s, 6, line("253 01 02 002", "", "ADI OLMAYAN", "ADET", "1", "10"));
    setRow(s, 7, line("254 01 01 001", "Kitap", "KİTAP", "ADET", "3", "10"));
    const AssignmentDocument doc(s, settings());
    PageLayer layer;
    doc.draw(layer);
    QCOMPARE(doc.lines().size(), 3);
    QCOMPARE(cell(layer, rowY(1), Left, Registry), QString("1"));
    // The code without its blanks, then year, voucher number and grid row: 2530102001 + 2024 + 7 +
    // 1.
    QCOMPARE(cell(layer, rowY(1), Registry, Name), QString("2530102001202471"));
    QCOMPARE(at(layer, 3260, rowY(1)), QString("MASA"));
    QCOMPARE(cell(layer, rowY(2), Left, Registry), QString("2"));
    QCOMPARE(cell(layer, rowY(2), Registry, Name), QString("2550101001202474"));  // ends in grid row 4
    QCOMPARE(at(layer, 3260, rowY(2)), QString("BİLGİSAYAR"));
    // a durable row without a class name is skipped; the next takes its place
    QCOMPARE(at(layer, 3260, rowY(3)), QString("KİTAP"));
    QCOMPARE(cell(layer, rowY(3), Registry, Name), QString("2540101001202477"));
    // Three rows qualify, so the fourth printed line must stay empty.
    QCOMPARE(cell(layer, rowY(4), Left, Registry), QString());
}

// The class name decides first: without one even a durable code is dropped. With a name, the 150
// code is the one refused here, while a short or empty code still passes.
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
    QTest::newRow("receipt: incoming") << "G" << "2,50" << "G-12";
    QTest::newRow("issue: issued") << "C" << "4,00" << "Ç-12";
    QTest::newRow("no kind: none") << "" << "" << "-12";
}

void AssignmentDocumentTest::quantityByKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, quantity);
    QFETCH(QString, letter);
    VoucherSnapshot s = voucher(kind);
    // Incoming 2,5 and issued 4 differ, so the printed figure shows which of the two was taken.
    setRow(s, 1, line("253 01 01 001", "Masa", "MASA", "ADET", "2,5", "1", "4"));
    // Blanks the issued quantity and leaves the other cells alone. A receipt that also has an
    // issued quantity prints GÇ, as headAndSignatures expects, so plain G-12 needs this cell
    // empty.
    if (kind == "G")
        setRow(s, 1, {{10, ""}});
    PageLayer layer;
    AssignmentDocument(s, settings()).draw(layer);
    QCOMPARE(cell(layer, rowY(1), Properties, UnitStart), quantity);
    QCOMPARE(cell(layer, rowY(1), UnitStart, Right), QString("ADET"));
    QCOMPARE(at(layer, 1100, 600), letter);
}

void AssignmentDocumentTest::headAndSignatures()
{
    // The date goes in as 2024-03-15 and must come out as 15.03.2024 in the head and at both lower
    // dates.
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
    QCOMPARE(at(layer, 2100, 1223), st.KurumAdi);  // below the dotted rule of its row
    QCOMPARE(at(layer, 6500, 1223), st.KurumKod);
    QCOMPARE(at(layer, 2100, 1490), QString("Hüseyin Işık"));  // line 1 only
    QCOMPARE(at(layer, 2100, 1770), QString("Müdür Yardımcılığı"));
    QCOMPARE(at(layer, 6900, 9800), QString("15.03.2024"));
    QCOMPARE(at(layer, 800, 10750), st.EnvartaMemuru2);
    QCOMPARE(at(layer, 800, 11000), st.EnvartaMemuru1);
    // the first 24 characters, and no more than the signature box holds
    const QString receiver = at(layer, 6250, 11000);
    // How many letters fit depends on the font's widths, so a range is checked. The lower bound
    // catches a text cut far too short.
    QVERIFY(receiver.size() >= 12 && receiver.size() <= 24);
    // Comparing with a string of the same length proves that the cut adds nothing, such as dots,
    // at the end.
    QCOMPARE(receiver, QString(receiver.size(), QChar(u'Ö')));
    QCOMPARE(at(layer, 7100, 11400), QString("15.03.2024"));
    QCOMPARE(at(layer, 4800, 12230), st.EnvartaMemuru2);
    QCOMPARE(at(layer, 4800, 12440), st.EnvartaMemuru1);
    // the first 35 characters, and no more than the column holds
    const QString description = at(layer, 3260, rowY(1));
    QVERIFY(description.size() >= 15 && description.size() <= 35);
    QCOMPARE(description, QString(description.size(), QChar(u'Ş')));
    // no prices or amounts
    for (const auto &t : layer.texts())
        QVERIFY(!t.text.contains("Toplam"));
}

void AssignmentDocumentTest::onlyConsumables()
{
    // With no line to print, the head, the receiver and the date must still be drawn. The date
    // expected below is the fixture's default, as none is passed here.
    VoucherSnapshot s = voucher("G");
    s.fields["TeslimAlan"] = "Ayşe Öztürk";
    setRow(s, 1, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "1", "10"));
    const AssignmentDocument doc(s, settings());
    PageLayer layer;
    doc.draw(layer);
    QVERIFY(doc.lines().isEmpty());
    QCOMPARE(cell(layer, rowY(1), Left, Registry), QString());
    QCOMPARE(at(layer, 2100, 940), settings().ilAdi);
    QCOMPARE(at(layer, 6250, 11000), QString("Ayşe Öztürk"));
    QCOMPARE(at(layer, 6900, 9800), QString("15.03.2023"));
}

QTEST_MAIN(AssignmentDocumentTest)
#include "tst_assignmentdocument.moc"
