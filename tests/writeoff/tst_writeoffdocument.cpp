/*
 * Fills a write-off sheet, draws it through WriteOffDocument onto a PageLayer, and checks the
 * recorded texts by page and position. Each test starts from a sheet of blank rows, fills some
 * with setLine(), and builds its document only then. Positions come from Row() and the document's
 * own constants, and textsAt() and textAt() look up what stands there. Two tests go further, to a
 * PDF read back with pdftotext, and are skipped where that program is missing. The tests share no
 * objects, so they can run alone or in any order.
 */
#include "PriceRows.h"
#include "TestSupport.h"

#include "common/PageLayer.h"
#include "writeoff/WriteOffDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// QtTest runs the private slots as tests. A slot ending in _data is no test itself: it supplies
// the rows for the slot of the same name, which runs once per row.
class WriteOffDocumentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesAtTheirRowsWithGaps();
    void figuresFromTheRows();
    void emptyReport();
    void continuationPage();
    void vatLines();
    void pdfReadBack();
    void pricesKeepTheirDecimals_data();
    void pricesKeepTheirDecimals();
};

namespace {

DocumentSettings settings()
{
    DocumentSettings s;
    s.ilAdi = "ÇANKAYA / ANKARA";
    s.ilKod = "06";
    // The surrounding spaces matter: linesAtTheirRowsWithGaps() expects this name printed without
    // them.
    s.KurumAdi = "  Atatürk İlköğretim Okulu ";
    s.KurumKod = "123456";
    s.MuhasebeBirimiAdi = "Çankaya Mal Müdürlüğü";
    s.MuhasebeBirimiKod = "06.01";
    // In these pairs the field ending in 2 holds the person's name and the one ending in 1 the
    // title.
    s.EnvartaMemuru2 = "Şükrü Güneş";
    s.EnvartaMemuru1 = "Taşınır Kayıt Yetkilisi";
    s.HarcamaYetkilisi2 = "İsmail Çelik";
    s.HarcamaYetkilisi1 = "Okul Müdürü";
    s.UstYonetici2 = "Gökhan Öz";
    s.UstYonetici1 = "İlçe Milli Eğitim Müdürü";
    return s;
}

WriteOffSheet sheet()
{
    WriteOffSheet s;
    s.fisNo = "12";
    s.tarih = QDate(2025, 5, 14);
    s.komisyonBaskaniAdi = "Ayşe Yılmaz";
    s.komisyonBaskaniUnvani = "Müdür Yardımcısı";
    s.uyeAdi = "Hasan Kaya";
    s.uyeUnvani = "Öğretmen";
    // Every row gets its full set of empty cells, because setLine() and the tests assign cells by
    // index, which is out of range on a shorter list. The 25 rows are four more than the form's
    // first page holds.
    for (int r = 0; r < 25; ++r)
        s.rows << QStringList(DusumCol::Count);
    return s;
}

// The row number counts from 1, as printed, and must lie within the 25 rows of sheet(). An omitted
// rate leaves the VAT cell empty.
void setLine(WriteOffSheet &s, int row, const QString &description, const QString &quantity,
             const QString &price, const QString &rate = QString())
{
    QStringList &c = s.rows[row - 1];
    c[DusumCol::HesapKod] = "255 01 02 003";
    c[DusumCol::Ozellik] = description;
    c[DusumCol::Birimi] = "ADET";
    c[DusumCol::Miktar] = quantity;
    c[DusumCol::BirimFiyat] = price;
    // The row number becomes the last digits, so registry numbers differ between rows: row 1 gives
    // 25501020032025031.
    c[DusumCol::SicilNo] = QString("2550102003202503%1").arg(row);
    c[DusumCol::KDV] = rate;
}

// Where line r of the item table stands (document units).
double Row(int r)
{
    return WriteOffDocument::FirstRowY + (r - 1) * WriteOffDocument::RowPitch;
}

// The texts drawn at a document height (twips from the form's top), by x.
QStringList textsAt(const PageLayer &layer, int page, double y)
{
    QList<QPair<double, QString>> items;
    for (const PageLayer::TextItem &t : layer.texts())
        if (t.page == page && qAbs(t.y - (FormCanvas::Offset + y)) < 1)
            items << qMakePair(t.x, t.text);
    std::sort(items.begin(), items.end(), [](auto &a, auto &b) { return a.first < b.first; });
    QStringList out;
    for (const auto &i : items)
        out << i.second.trimmed();
    return out;
}

QString textAt(const PageLayer &layer, int page, double x, double y)
{
    for (const PageLayer::TextItem &t : layer.texts())
        if (t.page == page && qAbs(t.y - (FormCanvas::Offset + y)) < 1 && qAbs(t.x - (FormCanvas::Offset + x)) < 1)
            return t.text;
    return "<none>";
}

} // namespace

void WriteOffDocumentTest::linesAtTheirRowsWithGaps()
{
    WriteOffSheet s = sheet();
    setLine(s, 1, "ÖĞRETMEN MASASI AHŞAP ÇEKMECELİ ÜÇ GÖZLÜ", "2", "1250,5");
    setLine(s, 2, "SANDALYE", "1", "300");
    setLine(s, 5, "DOLAP", "1", "900");
    // Index 2 is printed row 3. It has a description but no class code, so it must leave its place
    // blank while row 5 keeps its own number and height.
    s.rows[2][DusumCol::Ozellik] = "no class code: not printed";
    const WriteOffDocument doc(s, settings());
    PageLayer layer;
    doc.draw(layer);
    QCOMPARE(layer.pageCount(), 1);
    // From left to right: row number, registry number, description, unit. The description is
    // expected cut to its first 30 characters, which drops the last letter of its fourth word.
    QCOMPARE(textsAt(layer, 0, Row(1)).mid(0, 4),
             QStringList({"1", "25501020032025031", "ÖĞRETMEN MASASI AHŞAP ÇEKMECEL", "ADET"}));
    QCOMPARE(textsAt(layer, 0, Row(2)).value(0), QString("2"));
    QCOMPARE(textsAt(layer, 0, Row(5)).value(0), QString("5"));
    QVERIFY(textsAt(layer, 0, Row(3)).isEmpty());
    // The remaining cells are quantity, price and amount: 2 x 1250,5 = 2501, printed with two
    // decimals and a dot between thousands.
    QCOMPARE(textsAt(layer, 0, Row(1)).mid(4), QStringList({"2,00", "1.250,50", "2.501,00"}));
    // Three lines count, with 2 + 1 + 1 = 4 pieces. Row 3 adds to neither figure.
    QCOMPARE(textsAt(layer, 0, WriteOffDocument::CountY), (QStringList{"3", "4"}));
    QCOMPARE(textsAt(layer, 0, 8415), QStringList{"X"});
    QCOMPARE(textAt(layer, 0, 9400, 360), QString("12"));
    QCOMPARE(textAt(layer, 0, 2500, 1070), QString("Atatürk İlköğretim Okulu"));
    QCOMPARE(textAt(layer, 0, 660, 12810 + 210), QString("Müdür Yardımcısı"));
    QCOMPARE(textAt(layer, 0, 7500, 14670), QString("Gökhan Öz"));
    // Only texts that consist of the date alone are counted, so a date inside a longer text would
    // not add to the four.
    int dates = 0;
    for (const PageLayer::TextItem &t : layer.texts())
        dates += t.text == "14.05.2025";
    QCOMPARE(dates, 4);
}

void WriteOffDocumentTest::figuresFromTheRows()
{
    WriteOffSheet s = sheet();
    setLine(s, 1, "A", "2,5", "100");
    setLine(s, 2, "B", "1", "");    // a quantity without a price still counts
    setLine(s, 3, "C", "", "50");   // no quantity: an empty cell
    const WriteOffDocument doc(s, settings());
    QCOMPARE(doc.count(), 3);
    // 2,5 + 1 = 3,5, as the empty quantity of row 3 adds nothing. All three lines still count,
    // because each has a class code.
    QCOMPARE(doc.quantityTotal(), QString("3,5"));
    // Only row 1 has both factors: 2,5 x 100 = 250. A missing price or quantity makes the line's
    // amount nothing and does not spoil the total.
    QCOMPARE(doc.amountTotal().generalForm(), QString("250"));
    PageLayer layer;
    doc.draw(layer);
    // The total keeps its short form 3,5, while the line's own quantity below is padded to 2,50.
    QCOMPARE(textsAt(layer, 0, WriteOffDocument::CountY).value(1), QString("3,5"));
    QCOMPARE(textsAt(layer, 0, Row(1)).value(4), QString("2,50"));
    // no quantity: the line shows no figure in the quantity's column
    for (const PageLayer::TextItem &t : layer.texts())
        if (qAbs(t.y - (FormCanvas::Offset + Row(3))) < 1)
            QVERIFY2(t.x + t.width < FormCanvas::Offset + 405 * FormCanvas::TwipsPerPixel
                         || t.x > FormCanvas::Offset + 462 * FormCanvas::TwipsPerPixel || t.text.trimmed().isEmpty(),
                     qPrintable(t.text));
}

// A sheet without filled rows still gives one complete page, with a printed 0 for the count.
void WriteOffDocumentTest::emptyReport()
{
    const WriteOffDocument doc(sheet(), settings());
    PageLayer layer;
    doc.draw(layer);
    QCOMPARE(doc.count(), 0);
    QCOMPARE(textsAt(layer, 0, WriteOffDocument::CountY).value(0), QString("0"));
    QCOMPARE(layer.pageCount(), 1);
}

void WriteOffDocumentTest::continuationPage()
{
    WriteOffSheet s = sheet();
    for (int r = 1; r <= 25; ++r)
        setLine(s, r, QString("KALEM %1").arg(r), "1", "10");
    const WriteOffDocument doc(s, settings());
    PageLayer layer;
    doc.draw(layer);
    QCOMPARE(layer.pageCount(), 2);
    // 21 lines on the form, none below the item table's body.
    for (const PageLayer::TextItem &t : layer.texts())
        if (t.page == 0 && t.text.startsWith("KALEM"))
            QVERIFY2(t.y - FormCanvas::Offset < 7875 - 200, qPrintable(t.text));
    QCOMPARE(textsAt(layer, 0, Row(21)).value(0), QString("21"));
    QCOMPARE(textsAt(layer, 1, Row(1)).value(0), QString("22"));
    QCOMPARE(textsAt(layer, 1, Row(4)).value(0), QString("25"));
    // The count on the first page covers the whole report, including the four lines printed
    // overleaf.
    QCOMPARE(textsAt(layer, 0, WriteOffDocument::CountY).value(0), QString("25"));
    // The continuation page has the heading and the number, not the lower box.
    const QString page2 = layer.textsOnPage(1).join('|');
    for (const char *t : {"KAYITTAN DÜŞME TEKLİF VE ONAY TUTANAĞI", "Devam", "Tutanak Sıra No :", "12",
                          "HARCAMA BİRİMİNİN", "MİKTARI"})
        QVERIFY2(page2.contains(QString::fromUtf8(t)), t);
    QVERIFY(!page2.contains("KOMİSYON BAŞKANI"));
}

void WriteOffDocumentTest::vatLines()
{
    WriteOffSheet s = sheet();
    setLine(s, 1, "A", "2", "100", "18");
    setLine(s, 2, "B", "1", "50");
    WriteOffDocument doc(s, settings());
    PageLayer plain;
    doc.draw(plain);
    // VAT lines are off until setVatLines(true), so the first drawing must not contain them.
    QVERIFY(!plain.textsOnPage(0).join('|').contains("G.Toplam"));
    doc.setVatLines(true);
    PageLayer layer;
    doc.draw(layer);
    // The VAT lines follow the last filled row, here row 2, and not a fixed place on the form. The
    // grand total stands one line height below the VAT.
    const double y = Row(2) + FormCanvas::lineHeight(10);
    // VAT is 18% of 2 x 100, which is 36; row 2 has no rate and adds none. The grand total is 200
    // + 50 + 36 = 286. Padding between label and figure is collapsed before comparing.
    QCOMPARE(textAt(layer, 0, 6100, y + 420).simplified(), QString("KDV. ... : 36,00"));
    QCOMPARE(textAt(layer, 0, 6100, y + 420 + FormCanvas::lineHeight(10)).simplified(), QString("G.Toplam : 286,00"));
}

void WriteOffDocumentTest::pdfReadBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kayittan-dusme.pdf");
    WriteOffSheet s = sheet();
    setLine(s, 1, "ÖĞRETMEN MASASI AHŞAP", "2", "1250,5", "18");
    setLine(s, 2, "DİZÜSTÜ BİLGİSAYAR", "1", "18500");
    setLine(s, 5, "ÇALIŞMA SANDALYESİ", "4", "650");
    WriteOffDocument doc(s, settings());
    doc.setVatLines(true);
    QString error;
    QVERIFY2(PageLayer::renderPdf(path, [&](PageLayer &l) { doc.draw(l); }, QPageLayout::Portrait, &error,
                                  "Kayıttan Düşme Tutanağı"),
             qPrintable(error));
    const QString keepDir = qEnvironmentVariable("KORMELIS_SAMPLE_DIR");
    if (!keepDir.isEmpty()) {
        // QFile::copy() does not overwrite, so an earlier sample has to go first. The copy is made
        // before the pdftotext check and is therefore kept even when the test is skipped.
        QFile::remove(keepDir + "/kayittan-dusme.pdf");
        QFile::copy(path, keepDir + "/kayittan-dusme.pdf");
    }
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess p;
    // The "-" sends the text to standard output, and -layout keeps the figures of a printed line
    // together.
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *expected : {"KAYITTAN DÜŞME TEKLİF VE ONAY TUTANAĞI", "T.M.Y. Örnek No:10", "Tutanak Sıra No",
                                 "14.05.2025", "ÇANKAYA / ANKARA", "Atatürk İlköğretim Okulu", "ÖĞRETMEN MASASI AHŞAP",
                                 "25501020032025031", "1.250,50", "2.501,00", "18.500,00", "650,00", "2.600,00", "KOMİSYON BAŞKANI", "Ayşe Yılmaz",
                                 "Hasan Kaya", "Şükrü Güneş", "İsmail Çelik", "Gökhan Öz", "HARCAMA YETKİLİSİ",
                                 "ÜST YÖNETİCİ", "kalem ve", "adetten"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // No amount keeps a third decimal or a single one.
    static const QRegularExpression odd(QStringLiteral("\\d,\\d{3}\\b|\\d,\\d\\b"));
    // Thousands are separated by dots, so a comma always starts decimals here. The pattern finds
    // 1250,5 and 1250,500 but not 1.250,50.
    QVERIFY2(!text.contains(odd), qPrintable(text.section(QStringLiteral("TUTARI"), 1).left(600)));
    // VAT of the rated line only; the grand total adds it to the amounts.
    QVERIFY2(text.simplified().contains(QStringLiteral("KDV. ... : 450,18")), qPrintable(text));
    // The amounts are 2501 + 18500 + 2600 = 23601. VAT is 18% of 2501 = 450,18, which makes
    // 24051,18.
    QVERIFY(text.simplified().contains(QStringLiteral("G.Toplam : 24.051,18")));
}

// The figures a printed line shows, read back from the PDF (PriceRows.h).
void WriteOffDocumentTest::pricesKeepTheirDecimals_data()
{
    addPriceRows();
}

// The rows must supply the four columns fetched here, and a name or type that differs stops the
// test.
void WriteOffDocumentTest::pricesKeepTheirDecimals()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, printedPrice);
    QFETCH(QString, printedAmount);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    WriteOffSheet s = sheet();
    setLine(s, 1, "ÖĞRETMEN MASASI AHŞAP", quantity, price);
    const WriteOffDocument doc(s, settings());
    checkPrintedLine([&](PageLayer &l) { doc.draw(l); }, QStringLiteral("ÖĞRETMEN MASASI"), printedPrice, printedAmount);
    // the total adds what the lines print
    QCOMPARE(Amounts::TutarHizala(doc.amountTotal(), 0), printedAmount);
}

// Fonts and PDF painting need a GUI application object, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(WriteOffDocumentTest)
#include "tst_writeoffdocument.moc"
