/*
 * Renders the voucher, requisition and assignment documents to real PDF files and reads their text
 * back with pdftotext. One sample receipt feeds both the voucher and the assignment form, and one
 * sample issue feeds the requisition, so a change to a sample can alter the expectations of more
 * than one test. The three form tests check rendering first and skip only the text checks when the
 * tool is missing, while the price test needs the tool from the start. Files live in a temporary
 * directory that goes away with the test, unless keep has copied them out.
 */
#include "DocumentFixture.h"
#include "PriceRows.h"
#include "TestSupport.h"

#include "voucherdocs/AssignmentDocument.h"
#include "voucherdocs/RequisitionDocument.h"
#include "voucherdocs/VoucherDocument.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace DocumentFixture;

namespace {

// A receipt voucher as a school's store officer would type it.
VoucherSnapshot sampleReceipt()
{
    VoucherSnapshot s = voucher("G", "7", "15.03.2024");
    s.fields["KabulTarih"] = "14.03.2024";
    s.fields["KabulSayi"] = "2024/11";
    s.fields["BelgeSayi"] = "A-004512";
    s.fields["TeslimAlan"] = "Ayşe Öztürk";
    s.fields["NeredenGeldigi"] = "Güneş Kırtasiye Ltd. Şti.";
    s.fields["IslemAd"] = "SatınAlma";
    s.fields["UniteAd2"] = "Müdür Yardımcılığı";
    // This price is written with a decimal point and the next one with a comma; both notations
    // have to be read. Here 2 * 1250.50 gives the 2.501,00 expected in voucherPdf.
    setRow(s, 1, line("253 02 01 001", "Masa", "ÖĞRETMEN MASASI AHŞAP", "ADET", "2", "1250.50"));
    setRow(s, 1, {{7, "12.03.2024"}, {11, "Hüseyin Işık"}});
    setRow(s, 2, line("150 01 01 001", "Kağıt", "A4 FOTOKOPİ KAĞIDI 80 GR", "PAKET", "20", "87,45"));
    setRow(s, 3, line("255 01 01 002", "Bilgisayar", "DİZÜSTÜ BİLGİSAYAR İ5 16 GB", "ADET", "1", "18500"));
    // Grid row 4 is left empty, so this chair is the third durable item but keeps 5 as the end of
    // its registry number.
    setRow(s, 5, line("253 02 03 004", "Sandalye", "ÇALIŞMA SANDALYESİ DÖNER", "ADET", "4", "650"));
    // The last argument is an issued quantity. A receipt that has one is marked GÇ, hence the GÇ-7
    // in the tests.
    setRow(s, 6, line("150 01 03 002", "Toner", "YAZICI TONERİ SİYAH", "ADET", "3", "1249,90", "1"));
    return s;
}

// An issue voucher with issued quantities in rows 1, 2 and 4.
VoucherSnapshot sampleIssue()
{
    VoucherSnapshot s = voucher("C", "3", "20.03.2024");
    s.fields["TeslimAlan"] = "Mehmet Çağlar";
    s.fields["UniteAd2"] = "Fen Bilimleri Laboratuvarı";
    // On an issue the incoming quantity stays blank and the last argument counts. Row 3 has
    // neither, which makes it the row the requisition must leave out.
    setRow(s, 1, line("150 01 01 001", "Kağıt", "A4 FOTOKOPİ KAĞIDI 80 GR", "PAKET", "", "87,45", "5"));
    setRow(s, 2, line("253 02 03 004", "Sandalye", "ÇALIŞMA SANDALYESİ DÖNER", "ADET", "", "650", "2"));
    setRow(s, 3, line("150 01 02 004", "Kalem", "KURŞUN KALEM", "KUTU", "", "45", ""));
    setRow(s, 4, line("150 01 03 002", "Toner", "YAZICI TONERİ SİYAH", "ADET", "", "1249,9", "0,5"));
    return s;
}

// findExecutable searches the PATH and returns an empty string when it finds nothing.
bool havePdfToText() { return !QStandardPaths::findExecutable("pdftotext").isEmpty(); }

// Keeps the sample PDFs when asked (the pictures of the forms are made from them).
void keep(const QString &pdf)
{
    const QString dir = qEnvironmentVariable("KORMELIS_SAMPLE_DIR");
    if (!dir.isEmpty()) {
        const QString target = dir + "/" + QFileInfo(pdf).fileName();
        // QFile::copy refuses to overwrite, so without this an old sample from an earlier run
        // would stay.
        QFile::remove(target);
        QFile::copy(pdf, target);
    }
}

} // namespace

class DocumentPdfTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void voucherPdf();
    void pricesKeepTheirDecimals_data();
    void pricesKeepTheirDecimals();
    void requisitionPdf();
    void assignmentPdf();
};

void DocumentPdfTest::voucherPdf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("fis.pdf");
    VoucherDocument doc(sampleReceipt(), settings());
    // Must come before rendering: the drawing function refers to this same object and prints the
    // VAT it holds at that moment.
    doc.setVat("4.318,55");
    QString error;
    QVERIFY2(PageLayer::renderPdf(path, [&](PageLayer &l) { doc.draw(l); },
                                  QPageLayout::Portrait, &error, "Taşınır İşlem Fişi"),
             qPrintable(error));
    // Done before the skip below, so the samples are also kept on a machine without pdftotext.
    keep(path);
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    const QString text = pdfText(path);
    // The registry number is 2530201001 + 2024 + 7 + 1, that is code, year, voucher number and
    // grid row.
    for (const char *expected : {"TAŞINIR İŞLEM FİŞİ", "T.M.Y. Örnek No:5", "GÇ-7", "15.03.2024",
                                 "ÇANKAYA / ANKARA", "Atatürk İlköğretim Okulu", "Çankaya Mal Müdürlüğü",
                                 "ÖĞRETMEN MASASI AHŞAP", "2530201001202471", "1.250,50",
                                 "2.501,00", "Güneş Kırtasiye Ltd. Şti", "Şükrü Güneş", "İsmail Çelik",
                                 "Ayşe Öztürk", "Toplam :", "KDV. ...", "4.318,55", "G.Toplam",
                                 "GİRİŞ KAYDI YAPILMIŞTIR", "ÇIKIŞ KAYDI YAPILMIŞTIR", "Ölçü"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // consumables carry no registry number
    QVERIFY(!text.contains("1500101001"));
}

// The figures a printed line shows, read back from the PDF (PriceRows.h).
void DocumentPdfTest::pricesKeepTheirDecimals_data()
{
    addPriceRows();
}

void DocumentPdfTest::pricesKeepTheirDecimals()
{
    // The four names must match the columns that addPriceRows declares, since QFETCH looks them up
    // by name.
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, printedPrice);
    QFETCH(QString, printedAmount);
    // Every figure checked here is read from the PDF, so nothing is left to test without the tool.
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    VoucherSnapshot s = voucher("G", "7", "15.03.2024");
    setRow(s, 1, line("253 02 01 001", "Masa", "ÖĞRETMEN MASASI AHŞAP", "ADET", quantity, price));
    const VoucherDocument doc(s, settings());
    // The text handed over is the beginning of the description set above; change the two together.
    checkPrintedLine([&](PageLayer &l) { doc.draw(l); }, QStringLiteral("ÖĞRETMEN MASASI"), printedPrice, printedAmount);
}

void DocumentPdfTest::requisitionPdf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("istek.pdf");
    const RequisitionDocument doc(sampleIssue(), settings());
    QVERIFY(PageLayer::renderPdf(path, [&](PageLayer &l) { doc.draw(l); }));
    keep(path);
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    const QString text = pdfText(path);
    // 0,50 is the 0,5 issued on row 4 with two decimals, and 7,5 is the sum of the issued
    // quantities: 5 + 2 + 0,5.
    for (const char *expected : {"TAŞINIR İSTEK BELGESİ", "T.M.Y. Örnek No:7", "Ç-3", "20.03.2024",
                                 "Fen Bilimleri Laboratuvarı", "ÇALIŞMA SANDALYESİ DÖNER",
                                 "KARŞILANAN", "İstek Yapan Birim Yöneticisi", "Mehmet Çağlar",
                                 "Şükrü Güneş", "0,50", "7,5"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(!text.contains(QString::fromUtf8("KURŞUN KALEM")));  // nothing issued on row 3
}

void DocumentPdfTest::assignmentPdf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("zimmet.pdf");
    const AssignmentDocument doc(sampleReceipt(), settings());
    QVERIFY(PageLayer::renderPdf(path, [&](PageLayer &l) { doc.draw(l); }));
    keep(path);
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    const QString text = pdfText(path);
    // The registry numbers end in 1, 3 and 5, the grid rows of the durable items, although these
    // are the first three lines on the form.
    for (const char *expected : {"ZİMMET FİŞİ", "(Demirbaş, Makine ve Cihaz İçin)", "T.M.Y. Örnek No: 6/A",
                                 "GÇ-7", "Hüseyin Işık", "Müdür Yardımcılığı", "2530201001202471",
                                 "2550101002202473", "2530203004202475", "DİZÜSTÜ BİLGİSAYAR İ5 16 GB",
                                 "Teslim Alanın", "Şükrü Güneş", "zimmetten düşülmüştür"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(!text.contains(QString::fromUtf8("FOTOKOPİ")));  // consumables are not assigned
}

QTEST_MAIN(DocumentPdfTest)
#include "tst_documentpdf.moc"
