/*
 * Checks the printed voucher: the place of each text, the formats of its numbers, the sums, the
 * registry numbers and the VAT lines. A test fills a VoucherSnapshot, builds a VoucherDocument and
 * hands it to Drawn, which draws it at once and then answers questions about the resulting layer.
 * Line texts are read by grid row and column rules, and the total lines by their distance from the
 * last printed row. VAT is set on the document before it is drawn, because a Drawn shows the state
 * at its construction. The last test leaves the drawing aside and loads DocumentSettings from a
 * database.
 */
#include "DocumentFixture.h"
#include "TestSupport.h"

#include "common/Amounts.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "voucherdocs/VoucherDocument.h"

#include <QtTest>

using namespace DocumentFixture;

namespace {

constexpr double X = FormCanvas::VoucherXUnit;

// Row 1 is at 4460 and each further row 240 lower, so row 4 is at 4460 + 3 * 240 = 5180 and row 25
// at 10220.
double rowY(int row) { return 4460 + (row - 1) * 240; }
// The total line moves with the voucher: it hangs one 9-point line under the last printed row, so
// callers pass that row and not the number of printed lines. With rows 1 and 3 printed the
// argument is 3.
double totalY(int lastRow) { return rowY(lastRow) + FormCanvas::lineHeight(9); }

// The rules of the line columns (picture pixels).
enum Rule { Left = 3, Code = 20, Registry = 110, Description = 248, Unit = 445, Quantity = 489,
            Price = 544, Amount = 628, Right = 716 };

// A document drawn once, with the lookups the tests need. Only the layer is kept, so a temporary
// VoucherDocument may be passed in; a later change to a document needs a new Drawn to become
// visible.
struct Drawn {
    PageLayer layer;
    explicit Drawn(const VoucherDocument &doc) { doc.draw(layer); }
    QString at(double x, double y) const { return textAt(layer, x, y, X); }
    QString cell(double y, double leftPx, double rightPx) const { return cellText(layer, y, leftPx, rightPx); }
    // Counts texts wherever they stand, which shows that something is absent or was drawn once; a
    // lookup by position could miss a second copy elsewhere.
    int countStartingWith(const QString &prefix) const
    {
        int n = 0;
        for (const auto &t : layer.texts())
            n += t.text.startsWith(prefix);
        return n;
    }
};

} // namespace

class VoucherDocumentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberLine_data();
    void numberLine();
    void rowsStandAtTheirGridRows();
    void emptyVoucherPrintsCountZeroAndTotalBelowTheArea();
    void numberFormats_data();
    void numberFormats();
    void issueVoucherUsesIssuedQuantities();
    void totalsAreTheSumOfThePrintedLines();
    void registryNumbers_data();
    void registryNumbers();
    void truncation();
    void headerAndSettingsPositions();
    void vatLines_data();
    void vatLines();
    void vatRedrawnNeverOverprinted();
    void settingsReadFromTheSettingsRow();
};

void VoucherDocumentTest::numberLine_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("issued");
    QTest::addColumn<QString>("expected");
    QTest::newRow("receipt") << "G" << "" << "G-12";
    // Half a unit issued is enough for the Ç, since the quantity has to be above zero and not a
    // whole number. The -3 of the next row falls below that limit.
    QTest::newRow("receipt with an issue") << "G" << "0,5" << "GÇ-12";
    QTest::newRow("receipt, negative issue") << "G" << "-3" << "G-12";
    QTest::newRow("issue") << "C" << "3" << "Ç-12";
    // The letter comes from the kind, so a voucher without one prints the bare dash and number
    // even though 3 is issued.
    QTest::newRow("no kind") << "" << "3" << "-12";
}

void VoucherDocumentTest::numberLine()
{
    QFETCH(QString, kind);
    QFETCH(QString, issued);
    QFETCH(QString, expected);
    VoucherSnapshot s = voucher(kind);
    setRow(s, 2, line("253 01 01 001", "Masa", "MASA", "ADET", "1", "10", issued));
    Drawn d(VoucherDocument(s, settings()));
    QCOMPARE(d.at(8800, 320), expected);
}

void VoucherDocumentTest::rowsStandAtTheirGridRows()
{
    VoucherSnapshot s = voucher("G");
    setRow(s, 1, line("253 01 01 001", "Masa", "MASA", "ADET", "1", "10"));
    setRow(s, 2, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "2", "5"));
    setRow(s, 4, line("253 01 01 002", "Dolap", "DOLAP", "ADET", "1", "100"));
    // A row without a class code is left out even when other cells are filled. Were it counted,
    // the count below would be 5 instead of 4.
    setRow(s, 5, {{3, "ROW WITHOUT A CODE"}, {5, "7"}, {6, "7"}});
    const VoucherDocument doc(s, settings());
    Drawn d(doc);
    QCOMPARE(d.cell(rowY(1), Left, Code), QString("1"));
    QCOMPARE(d.cell(rowY(2), Left, Code), QString("2"));
    // The gap at row 3 stays empty; DOLAP is not moved up to fill it.
    QCOMPARE(d.cell(rowY(3), Left, Code), QString());
    QCOMPARE(d.cell(rowY(4), Left, Code), QString("4"));
    QCOMPARE(d.cell(rowY(4), Description, Unit), QString("DOLAP"));
    QCOMPARE(d.countStartingWith("ROW WITHOUT"), 0);
    // the count is the highest row with a class code
    QCOMPARE(doc.count(), 4);
    // This 4 is a row number, and the blanks around it belong to the printed text. The quantity
    // total further down is also 4, but as the sum 1 + 2 + 1.
    QCOMPARE(d.at(2140, 11410), QString(" 4 "));
    QCOMPARE(d.at(7150, 11410), QString(" 4 "));
    // the quantity total before "taşınırın" in both boxes
    QCOMPARE(d.cell(11410, 248, 293), QString("4"));
    QCOMPARE(d.cell(11410, 585, 630), QString("4"));
    // the total line one 9-point line under the last printed row
    QCOMPARE(d.cell(totalY(4), Unit, Amount), QString("Toplam :"));
    // 1 * 10 + 2 * 5 + 1 * 100 = 120, with row 5 adding nothing.
    QCOMPARE(d.cell(totalY(4), Amount, Right), QString("120,00"));
}

void VoucherDocumentTest::emptyVoucherPrintsCountZeroAndTotalBelowTheArea()
{
    const VoucherDocument doc(voucher("G"), settings());
    Drawn d(doc);
    QVERIFY(doc.lines().isEmpty());
    QCOMPARE(d.at(2140, 11410), QString(" 0 "));
    // With no printed row there is no row to hang the total on, so it is measured from the fixed
    // height 7930 instead of rowY().
    QCOMPARE(d.cell(7930 + FormCanvas::lineHeight(9), Unit, Amount), QString("Toplam :"));
    // A total of nothing is left blank rather than printed as 0,00; the label still stands.
    QCOMPARE(d.cell(7930 + FormCanvas::lineHeight(9), Amount, Right), QString());
}

void VoucherDocumentTest::numberFormats_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("shownQuantity");
    QTest::addColumn<QString>("shownPrice");
    QTest::addColumn<QString>("shownAmount");
    // whole quantities and amounts print with two decimals
    QTest::newRow("comma quantity") << "2,5" << "10" << "2,50" << "10,00" << "25,00";
    // A lone point is read as the decimal sign here, while the output uses a comma and groups
    // thousands with points: 3 * 1234,5 = 3703,5 prints as 3.703,50.
    QTest::newRow("point price") << "3" << "1234.5" << "3,00" << "1.234,50" << "3.703,50";
    // In binary floating point 3 * 0,1 is slightly more than 0,3; the expected text is the exact
    // decimal result.
    QTest::newRow("tenths exact") << "3" << "0,1" << "3,00" << "0,10" << "0,30";
    // the price keeps its third decimal, the amount is rounded half up
    QTest::newRow("half cent up") << "1" << "1,005" << "1,00" << "1,005" << "1,01";
    QTest::newRow("whole thousands") << "1" << "32500" << "1,00" << "32.500,00" << "32.500,00";
    QTest::newRow("no price") << "4" << "" << "4,00" << "" << "";
    QTest::newRow("zero price") << "4" << "0" << "4,00" << "" << "";
    // An empty, zero or unreadable price behaves alike: price and amount are blank, and the
    // quantity is still printed.
    QTest::newRow("text price") << "4" << "abc" << "4,00" << "" << "";
}

void VoucherDocumentTest::numberFormats()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, shownQuantity);
    QFETCH(QString, shownPrice);
    QFETCH(QString, shownAmount);
    VoucherSnapshot s = voucher("G");
    setRow(s, 1, line("253 01 01 001", "Masa", "MASA", "ADET", quantity, price));
    Drawn d(VoucherDocument(s, settings()));
    QCOMPARE(d.cell(rowY(1), Quantity, Price), shownQuantity);
    QCOMPARE(d.cell(rowY(1), Price, Amount), shownPrice);
    QCOMPARE(d.cell(rowY(1), Amount, Right), shownAmount);
    // The voucher has one line, so the total has to repeat its amount, blank included.
    QCOMPARE(d.cell(totalY(1), Amount, Right), shownAmount);
}

void VoucherDocumentTest::issueVoucherUsesIssuedQuantities()
{
    VoucherSnapshot s = voucher("C");
    s.fields["NeredenGeldigi"] = "MERKEZ DEPO";
    // The incoming 99 must not show up: on an issue the quantity is the issued 3, and the amount
    // is 3 * 10 = 30.
    setRow(s, 1, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "99", "10", "3"));
    Drawn d(VoucherDocument(s, settings()));
    QCOMPARE(d.cell(rowY(1), Quantity, Price), QString("3,00"));
    QCOMPARE(d.cell(rowY(1), Amount, Right), QString("30,00"));
    // The source from NeredenGeldigi is filled in above but is left off an issue voucher.
    QCOMPARE(d.at(2200, 2510), QString());
    QCOMPARE(d.cell(11410, 248, 293), QString("3"));

    // a voucher of no kind prints neither quantity nor amount
    s.kind = "";
    Drawn none(VoucherDocument(s, settings()));
    QCOMPARE(none.cell(rowY(1), Quantity, Price), QString());
    QCOMPARE(none.cell(rowY(1), Amount, Right), QString());
    // The kind selects which quantity is used, so without one the quantity and the amount go. The
    // price does not depend on the kind and stays.
    QCOMPARE(none.cell(rowY(1), Price, Amount), QString("10,00"));
}

void VoucherDocumentTest::totalsAreTheSumOfThePrintedLines()
{
    VoucherSnapshot s = voucher("G");
    s.fields["Text2"] = "999";      // stale boxes of the voucher window do not reach the paper
    s.fields["Text3"] = "123456";
    setRow(s, 1, line("253 01 01 001", "Masa", "MASA", "ADET", "3", "0,1"));
    setRow(s, 3, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "1", "1,005"));
    setRow(s, 4, {{5, "50"}, {6, "50"}});  // no class code: not printed, not counted
    const VoucherDocument doc(s, settings());
    // Row 1 gives 3 * 0,1 = 0,30 and row 3 gives 1,005, rounded to 1,01; together 1,31. The
    // quantities add up to 3 + 1 = 4.
    QCOMPARE(doc.amountTotal().generalForm(), QString("1,31"));
    QCOMPARE(doc.quantityTotal().generalForm(), QString("4"));
    Drawn d(doc);
    // Row 3 is the last printed one, so the total hangs under it; the uncoded row 4 does not push
    // it down.
    QCOMPARE(d.cell(totalY(3), Amount, Right), QString("1,31"));
    QCOMPARE(d.cell(11410, 248, 293), QString("4"));
}

// A registry number is the code without blanks, the year, the voucher number and the row, joined
// without separators. For the first row that is 2530101001, 2023, 12 and 3, giving
// 25301010012023123.
void VoucherDocumentTest::registryNumbers_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("fisNo");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("durable") << "253 01 01 001" << "15.03.2023" << "12" << 3 << "25301010012023123";
    // The number is used without its leading zeros: 007 contributes a single 7 before the row
    // number 3.
    QTest::newRow("leading zeros of the number") << "253 01 02 001" << "15.03.2024" << "007" << 3
                                                 << "2530102001202473";
    QTest::newRow("ISO date from the window") << "253 01 01 001" << "2023-03-15" << "12" << 1
                                              << "25301010012023121";
    // Code, year and number fill 10 + 4 + 7 = 21 characters here, and the row 25 still follows
    // them, which makes 23 in all.
    QTest::newRow("long number cut at 21") << "255 01 01 001" << "01.01.2024" << "1234567" << 25
                                           << "25501010012024123456725";
    // Codes beginning with 253 and 255 get a number in these rows; one beginning with 150 gets an
    // empty cell.
    QTest::newRow("consumable: none") << "150 01 01 001" << "15.03.2023" << "12" << 1 << "";
}

void VoucherDocumentTest::registryNumbers()
{
    QFETCH(QString, code);
    QFETCH(QString, date);
    QFETCH(QString, fisNo);
    QFETCH(int, row);
    QFETCH(QString, expected);
    VoucherSnapshot s = voucher("G", fisNo, date);
    setRow(s, row, line(code, "X", "X", "ADET", "1", "1"));
    Drawn d(VoucherDocument(s, settings()));
    QCOMPARE(d.cell(rowY(row), Registry, Description), expected);
}

void VoucherDocumentTest::truncation()
{
    VoucherSnapshot s = voucher("G");
    s.fields["NeredenGeldigi"] = QString(30, QChar(u'Ş'));
    setRow(s, 1, line("253 01 01 001 EXTRA", "X", QString(40, QChar(u'Ğ')), "KİLOGRAMLIK", "1", "1"));
    Drawn d(VoucherDocument(s, settings()));
    // The code column keeps the 13 characters of a full code, so EXTRA and the blank before it are
    // dropped.
    QCOMPARE(d.cell(rowY(1), Code, Registry), QString("253 01 01 001"));
    // the first 27 characters, and no more than the column holds
    const QString description = d.cell(rowY(1), Description, Unit);
    // How many wide letters fit depends on the font, so the test accepts a range below the fixed
    // limit of 27. The same goes for the source name, with a limit of 24.
    QVERIFY(description.size() >= 15 && description.size() <= 27);
    QCOMPARE(description, QString(description.size(), QChar(u'Ğ')));
    QCOMPARE(d.cell(rowY(1), Unit, Quantity), QString("KİLOGRA"));
    const QString from = d.at(2200, 2510);
    QVERIFY(from.size() >= 15 && from.size() <= 24);
    QCOMPARE(from, QString(from.size(), QChar(u'Ş')));
}

void VoucherDocumentTest::headerAndSettingsPositions()
{
    VoucherSnapshot s = voucher("G");
    s.fields["KabulTarih"] = "2023-03-14";
    s.fields["KabulSayi"] = "K-5";
    s.fields["BelgeSayi"] = "F 123";
    s.fields["TeslimAlan"] = "Ayşe Öztürk";
    s.fields["IslemAd"] = "SatınAlma";
    s.fields["UniteAd2"] = "DEPO";
    // Two header texts come from the first line and not from the header fields: cell 7 supplies
    // the document date and cell 11 the name at 5300.
    setRow(s, 1, {{1, "253 01 01 001"}, {7, "13.03.2023"}, {11, "Hüseyin Işık"}});
    Drawn d(VoucherDocument(s, settings()));
    const DocumentSettings st = settings();
    QCOMPARE(d.at(2200, 668), st.ilAdi);
    QCOMPARE(d.at(8000, 668), st.ilKod);
    QCOMPARE(d.at(2200, 940), st.KurumAdi);
    QCOMPARE(d.at(8000, 940), st.KurumKod);
    QCOMPARE(d.at(2200, 1470), st.MuhasebeBirimiAdi);
    QCOMPARE(d.at(8000, 1470), st.MuhasebeBirimiKod);
    // The upper line takes EnvartaMemuru2 and the lower one EnvartaMemuru1, so the order on paper
    // is the reverse of the numbering.
    QCOMPARE(d.at(1800, 12540), st.EnvartaMemuru2);
    QCOMPARE(d.at(1800, 12760), st.EnvartaMemuru1);
    QCOMPARE(d.at(7050, 12540), st.AmbarMemurAd);
    QCOMPARE(d.at(7050, 12760), st.AmbarMemur);
    // The same two storeroom texts stand in a second place lower on the page.
    QCOMPARE(d.at(1800, 13860), st.AmbarMemurAd);
    QCOMPARE(d.at(1800, 14080), st.AmbarMemur);
    QCOMPARE(d.at(7800, 14080), QString("Ayşe Öztürk"));
    QCOMPARE(d.at(6700, 370), QString("15.03.2023"));
    // The window's ISO dates are turned round for print: 2023-03-14 becomes 14.03.2023.
    QCOMPARE(d.at(5600, 1730), QString("14.03.2023"));
    QCOMPARE(d.at(8400, 1730), QString("K-5"));
    QCOMPARE(d.at(5600, 2000), QString("13.03.2023"));
    QCOMPARE(d.at(8400, 2000), QString("F 123"));
    QCOMPARE(d.at(150, 2510), QString("SatınAlma"));
    QCOMPARE(d.at(5300, 2510), QString("Hüseyin Işık"));
    QCOMPARE(d.at(8000, 2510), QString("DEPO"));  // only the requisition leaves "DEPO" out
    for (const auto &t : d.layer.texts())
        if (t.text == "G-12")
            QCOMPARE(t.pointSize, 14.0);
}

void VoucherDocumentTest::vatLines_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("vatLine");      // empty: no VAT line
    QTest::addColumn<QString>("grandTotal");
    // amount total of the fixture: 2 x 12,50 = 25
    QTest::newRow("plain") << "4,5" << "4,50" << "29,50";
    // VAT is rounded half to even, unlike the line amounts: 12,345 goes down to 12,34 and 12,355
    // up to 12,36. The grand total adds the rounded figure, 25 + 12,34 = 37,34.
    QTest::newRow("half to even down") << "12,345" << "12,34" << "37,34";
    QTest::newRow("half to even up") << "12,355" << "12,36" << "37,36";
    QTest::newRow("grouped") << "1.234,5" << "1.234,50" << "1.259,50";
    QTest::newRow("whole") << "5" << "5,00" << "30,00";
    QTest::newRow("empty box") << "" << "" << "25,00";
    QTest::newRow("not a number") << "abc" << "" << "25,00";
    // The whole text must be a number; a leading 12 is not picked out of 12abc.
    QTest::newRow("number then text") << "12abc" << "" << "25,00";
}

void VoucherDocumentTest::vatLines()
{
    QFETCH(QString, box);
    QFETCH(QString, vatLine);
    QFETCH(QString, grandTotal);
    VoucherSnapshot s = voucher("G");
    setRow(s, 1, line("253 01 01 001", "Masa", "MASA", "ADET", "2", "12,50"));
    VoucherDocument doc(s, settings());
    {
        Drawn before(doc);
        // The grand total belongs to the VAT step, so a document that has not been through
        // setVat() prints none.
        QCOMPARE(before.countStartingWith("G.Toplam"), 0);
    }
    // setVat() reports whether the text was taken as a number. A refused text still switches the
    // grand total on, which then equals the plain total of 25,00.
    QCOMPARE(doc.setVat(box), !vatLine.isEmpty());
    Drawn d(doc);
    const double y = totalY(1);
    QCOMPARE(d.cell(y + 270, Unit, Amount), vatLine.isEmpty() ? QString() : QString("KDV. ...  :"));
    QCOMPARE(d.cell(y + 270, Amount, Right), vatLine);
    // The grand total keeps its place 540 below the total line even when the VAT line between them
    // is missing.
    QCOMPARE(d.cell(y + 540, Unit, Amount), QString("G.Toplam :"));
    QCOMPARE(d.cell(y + 540, Amount, Right), grandTotal);
}

void VoucherDocumentTest::vatRedrawnNeverOverprinted()
{
    VoucherSnapshot s = voucher("G");
    setRow(s, 1, line("253 01 01 001", "Masa", "MASA", "ADET", "2", "12,50"));
    VoucherDocument doc(s, settings());
    doc.setVat("4,5");
    // The second call replaces the first. Adding both would give 25 + 4,5 + 9 = 38,50 instead of
    // the 34,00 checked below.
    doc.setVat("9");
    Drawn d(doc);
    QCOMPARE(d.countStartingWith("KDV."), 1);
    QCOMPARE(d.countStartingWith("G.Toplam"), 1);
    const double y = totalY(1);
    QCOMPARE(d.cell(y + 270, Amount, Right), QString("9,00"));
    QCOMPARE(d.cell(y + 540, Amount, Right), QString("34,00"));
}

void VoucherDocumentTest::settingsReadFromTheSettingsRow()
{
    TestDataFolder folder;
    // The data folder has to be ready before the connection is asked for, so a failure here ends
    // the test with its own message.
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    QSqlDatabase db = Database::connection(DbFile::Genel);
    Sql::exec(db, "CREATE TABLE IF NOT EXISTS Sabit (Anahtar INTEGER PRIMARY KEY, ilAdi TEXT, "
                  "ilKod TEXT, KurumAdi TEXT, KurumKod TEXT, MuhasebeBirimiAdi TEXT, "
                  "MuhasebeBirimiKod TEXT, EnvartaMemuru1 TEXT, EnvartaMemuru2 TEXT, "
                  "AmbarMemur TEXT, AmbarMemurAd TEXT)");
    // The table is emptied so that the first load meets an existing table without a row, a
    // different case from the missing table at the end.
    Sql::exec(db, "DELETE FROM Sabit");
    QCOMPARE(DocumentSettings::load().KurumAdi, QString());  // no row: empty texts

    // One column is NULL on purpose and several others are not named at all; a NULL must come back
    // as an empty text.
    Sql::exec(db, "INSERT INTO Sabit (Anahtar, ilAdi, KurumAdi, EnvartaMemuru2, AmbarMemurAd) "
                  "VALUES (1, ?, ?, ?, NULL)",
              {QString("ÇANKAYA"), QString("Atatürk İlköğretim Okulu"), QString("Şükrü Güneş")});
    DocumentSettings s = DocumentSettings::load();
    QCOMPARE(s.ilAdi, QString("ÇANKAYA"));
    QCOMPARE(s.KurumAdi, QString("Atatürk İlköğretim Okulu"));
    QCOMPARE(s.EnvartaMemuru2, QString("Şükrü Güneş"));
    QCOMPARE(s.AmbarMemurAd, QString());

    Sql::exec(db, "DROP TABLE Sabit");
    QCOMPARE(DocumentSettings::load().ilAdi, QString());  // no table: empty texts, no failure
}

QTEST_MAIN(VoucherDocumentTest)
#include "tst_voucherdocument.moc"
