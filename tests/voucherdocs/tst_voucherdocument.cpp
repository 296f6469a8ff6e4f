#include "DocumentFixture.h"
#include "TestSupport.h"

#include "common/Kayit.h"
#include "data/Database.h"
#include "data/Sql.h"
#include "voucherdocs/VoucherDocument.h"

#include <QtTest>

using namespace DocumentFixture;

namespace {

constexpr double X = FormCanvas::VoucherXUnit;

double rowY(int row) { return 4460 + (row - 1) * 240; }

struct Drawn {
    PageLayer layer;
    explicit Drawn(const VoucherDocument &doc) { doc.draw(layer); }
    QString at(double x, double y) const { return textAt(layer, x, y, X); }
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
    QTest::newRow("receipt with an issue") << "G" << "0,5" << "GÇ-12";
    QTest::newRow("receipt, negative issue") << "G" << "-3" << "G-12";
    QTest::newRow("issue") << "C" << "3" << "Ç-12";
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
    setRow(s, 5, {{3, "ROW WITHOUT A CODE"}, {5, "7"}, {6, "7"}});
    const VoucherDocument doc(s, settings());
    Drawn d(doc);
    QCOMPARE(d.at(1, rowY(1)), QString(" 1 "));
    QCOMPARE(d.at(1, rowY(2)), QString(" 2 "));
    QCOMPARE(d.at(1, rowY(3)), QString());
    QCOMPARE(d.at(1, rowY(4)), QString(" 4 "));
    QCOMPARE(d.at(3660, rowY(4)), QString("DOLAP"));
    QCOMPARE(d.countStartingWith("ROW WITHOUT"), 0);
    // the count is the highest row with a class code
    QCOMPARE(doc.count(), 4);
    QCOMPARE(d.at(2140, 11410), QString(" 4 "));
    QCOMPARE(d.at(7150, 11410), QString(" 4 "));
    QCOMPARE(d.at(2470, 11410), Kayit::sagaYasla(QString("4"), 15));
    QCOMPARE(d.at(7480, 11410), Kayit::sagaYasla(QString("4"), 15));
    // the total line one 9-point line under the last printed row
    QVERIFY(d.at(8650, rowY(4) + FormCanvas::lineHeight(9)).startsWith("    Toplam : "));
}

void VoucherDocumentTest::emptyVoucherPrintsCountZeroAndTotalBelowTheArea()
{
    const VoucherDocument doc(voucher("G"), settings());
    Drawn d(doc);
    QVERIFY(doc.lines().isEmpty());
    QCOMPARE(d.at(2140, 11410), QString(" 0 "));
    QCOMPARE(d.at(8650, 7930 + FormCanvas::lineHeight(9)), QString("    Toplam : "));
}

void VoucherDocumentTest::numberFormats_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("shownQuantity");
    QTest::addColumn<QString>("shownPrice");
    QTest::addColumn<QString>("shownAmount");
    // whole numbers keep one decimal: the shared mask "####,###,##0.#0" writes them so
    QTest::newRow("comma quantity") << "2,5" << "10" << "2,50" << "10,0" << "25,0";
    QTest::newRow("point price") << "3" << "1234.5" << "3,0" << "1.234,50" << "3.703,50";
    QTest::newRow("tenths exact") << "3" << "0,1" << "3,0" << "0,10" << "0,30";
    QTest::newRow("half cent up") << "1" << "1,005" << "1,0" << "1,01" << "1,01";
    QTest::newRow("no price") << "4" << "" << "4,0" << "" << "";
    QTest::newRow("zero price") << "4" << "0" << "4,0" << "" << "";
    QTest::newRow("text price") << "4" << "abc" << "4,0" << "" << "";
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
    QCOMPARE(d.at(7260, rowY(1)).trimmed(), shownQuantity);
    QCOMPARE(d.at(8540, rowY(1)).trimmed(), shownPrice);
    QCOMPARE(d.at(9250, rowY(1)).trimmed(), shownAmount);
    // right-aligned by the shared padder
    QCOMPARE(d.at(7260, rowY(1)), Kayit::tutarHizala(shownQuantity.isEmpty() ? QVariant() : QVariant(Kayit::regionalValue(shownQuantity)), 9));
    if (!shownAmount.isEmpty())
        QCOMPARE(d.at(9250, rowY(1)), Kayit::tutarHizala(Kayit::regionalValue(shownAmount), 15));
}

void VoucherDocumentTest::issueVoucherUsesIssuedQuantities()
{
    VoucherSnapshot s = voucher("C");
    s.fields["NeredenGeldigi"] = "MERKEZ DEPO";
    setRow(s, 1, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "99", "10", "3"));
    Drawn d(VoucherDocument(s, settings()));
    QCOMPARE(d.at(7260, rowY(1)), Kayit::tutarHizala(3.0, 9));
    QCOMPARE(d.at(9250, rowY(1)), Kayit::tutarHizala(30.0, 15));
    QCOMPARE(d.at(2200, 2510), QString());
    QCOMPARE(d.at(2470, 11410).trimmed(), QString("3"));

    // a voucher of no kind prints neither quantity nor amount
    s.kind = "";
    Drawn none(VoucherDocument(s, settings()));
    QCOMPARE(none.at(7260, rowY(1)), QString());
    QCOMPARE(none.at(9250, rowY(1)), QString());
    QCOMPARE(none.at(8540, rowY(1)), Kayit::tutarHizala(10.0, 9));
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
    QCOMPARE(doc.amountTotal().generalForm(), QString("1,31"));
    QCOMPARE(doc.quantityTotal().generalForm(), QString("4"));
    Drawn d(doc);
    QCOMPARE(d.at(8650, rowY(3) + FormCanvas::lineHeight(9)),
             "    Toplam : " + Kayit::tutarHizalaVirgul(1.31, 15));
    QCOMPARE(d.at(2470, 11410), Kayit::sagaYasla(QString("4"), 15));
}

void VoucherDocumentTest::registryNumbers_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("fisNo");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    QTest::newRow("durable") << "253 01 01 001" << "15.03.2023" << "12" << 3 << "25301010012023123";
    QTest::newRow("leading zeros of the number") << "253 01 02 001" << "15.03.2024" << "007" << 3
                                                 << "2530102001202473";
    QTest::newRow("ISO date from the window") << "253 01 01 001" << "2023-03-15" << "12" << 1
                                              << "25301010012023121";
    QTest::newRow("long number cut at 21") << "255 01 01 001" << "01.01.2024" << "1234567" << 25
                                           << "25501010012024123456725";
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
    QCOMPARE(d.at(1600, rowY(row)), expected);
}

void VoucherDocumentTest::truncation()
{
    VoucherSnapshot s = voucher("G");
    s.fields["NeredenGeldigi"] = QString(30, QChar(u'Ş'));
    setRow(s, 1, line("253 01 01 001 EXTRA", "X", QString(40, QChar(u'Ğ')), "KİLOGRAMLIK", "1", "1"));
    Drawn d(VoucherDocument(s, settings()));
    QCOMPARE(d.at(350, rowY(1)), QString("253 01 01 001 "));
    QCOMPARE(d.at(3660, rowY(1)), QString(27, QChar(u'Ğ')));
    QCOMPARE(d.at(6620, rowY(1)), QString("KİLOGRA"));
    QCOMPARE(d.at(2200, 2510), QString(24, QChar(u'Ş')));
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
    setRow(s, 1, {{1, "253 01 01 001"}, {7, "13.03.2023"}, {11, "Hüseyin Işık"}});
    Drawn d(VoucherDocument(s, settings()));
    const DocumentSettings st = settings();
    QCOMPARE(d.at(2200, 640), st.ilAdi);
    QCOMPARE(d.at(8000, 640), st.ilKod);
    QCOMPARE(d.at(2200, 940), st.KurumAdi);
    QCOMPARE(d.at(8000, 940), st.KurumKod);
    QCOMPARE(d.at(2200, 1470), st.MuhasebeBirimiAdi);
    QCOMPARE(d.at(8000, 1470), st.MuhasebeBirimiKod);
    QCOMPARE(d.at(1800, 12540), st.EnvartaMemuru2);
    QCOMPARE(d.at(1800, 12760), st.EnvartaMemuru1);
    QCOMPARE(d.at(7050, 12540), st.AmbarMemurAd);
    QCOMPARE(d.at(7050, 12760), st.AmbarMemur);
    QCOMPARE(d.at(1800, 13860), st.AmbarMemurAd);
    QCOMPARE(d.at(1800, 14080), st.AmbarMemur);
    QCOMPARE(d.at(7800, 14080), QString("Ayşe Öztürk"));
    QCOMPARE(d.at(6700, 370), QString("15.03.2023"));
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
    QTest::addColumn<double>("grandTotal");
    // amount total of the fixture: 2 x 12,50 = 25
    QTest::newRow("plain") << "4,5" << Kayit::tutarHizalaVirgul(4.5, 15) << 29.5;
    QTest::newRow("half to even down") << "12,345" << Kayit::tutarHizalaVirgul(12.34, 15) << 37.34;
    QTest::newRow("half to even up") << "12,355" << Kayit::tutarHizalaVirgul(12.36, 15) << 37.36;
    QTest::newRow("grouped") << "1.234,5" << Kayit::tutarHizalaVirgul(1234.5, 15) << 1259.5;
    QTest::newRow("empty box") << "" << "" << 25.0;
    QTest::newRow("not a number") << "abc" << "" << 25.0;
    QTest::newRow("number then text") << "12abc" << "" << 25.0;
}

void VoucherDocumentTest::vatLines()
{
    QFETCH(QString, box);
    QFETCH(QString, vatLine);
    QFETCH(double, grandTotal);
    VoucherSnapshot s = voucher("G");
    setRow(s, 1, line("253 01 01 001", "Masa", "MASA", "ADET", "2", "12,50"));
    VoucherDocument doc(s, settings());
    {
        Drawn before(doc);
        QCOMPARE(before.countStartingWith("G.Toplam"), 0);
    }
    QCOMPARE(doc.setVat(box), !vatLine.isEmpty());
    Drawn d(doc);
    const double y = rowY(1) + FormCanvas::lineHeight(9);
    QCOMPARE(d.at(8650, y + 270), vatLine.isEmpty() ? QString() : "    KDV. ...  : " + vatLine);
    QCOMPARE(d.at(8450, y + 540), "G.Toplam : " + Kayit::tutarHizalaVirgul(grandTotal, 15));
}

void VoucherDocumentTest::vatRedrawnNeverOverprinted()
{
    VoucherSnapshot s = voucher("G");
    setRow(s, 1, line("253 01 01 001", "Masa", "MASA", "ADET", "2", "12,50"));
    VoucherDocument doc(s, settings());
    doc.setVat("4,5");
    doc.setVat("9");
    Drawn d(doc);
    QCOMPARE(d.countStartingWith("    KDV."), 1);
    QCOMPARE(d.countStartingWith("G.Toplam"), 1);
    const double y = rowY(1) + FormCanvas::lineHeight(9);
    QCOMPARE(d.at(8650, y + 270), "    KDV. ...  : " + Kayit::tutarHizalaVirgul(9.0, 15));
    QCOMPARE(d.at(8450, y + 540), "G.Toplam : " + Kayit::tutarHizalaVirgul(34.0, 15));
}

void VoucherDocumentTest::settingsReadFromTheSettingsRow()
{
    TestDataFolder folder;
    QVERIFY2(folder.ok(), qPrintable(folder.error()));
    QSqlDatabase db = Database::connection(DbFile::Genel);
    Sql::exec(db, "CREATE TABLE IF NOT EXISTS Sabit (Anahtar INTEGER PRIMARY KEY, ilAdi TEXT, "
                  "ilKod TEXT, KurumAdi TEXT, KurumKod TEXT, MuhasebeBirimiAdi TEXT, "
                  "MuhasebeBirimiKod TEXT, EnvartaMemuru1 TEXT, EnvartaMemuru2 TEXT, "
                  "AmbarMemur TEXT, AmbarMemurAd TEXT)");
    Sql::exec(db, "DELETE FROM Sabit");
    QCOMPARE(DocumentSettings::load().KurumAdi, QString());  // no row: empty texts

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
