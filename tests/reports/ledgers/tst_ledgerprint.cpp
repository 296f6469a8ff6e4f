#include "PrintFit.h"
#include "TestSupport.h"
#include "common/PageLayer.h"
#include "reports/ledgers/LedgerPrint.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The printed ledger page, checked on the recorded drawing.
class LedgerPrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headerAndFirstRow();
    void writeOffNamed();
    void longFiguresKeepTheirLine_data();
    void longFiguresKeepTheirLine();
    void paging_data();
    void paging();
    void pdfReadsBack();
};

namespace {

QStringList entryRow(int i)
{
    QStringList cells(17);
    cells[1] = "02.01.2024";
    cells[2] = QString::number(i);
    cells[4] = "1,00";
    cells[5] = "2,50";
    cells[6] = "2,50";
    cells[15] = "ROW" + QString::number(i);
    return cells;
}

LedgerPrint::Input input(int rows)
{
    LedgerPrint::Input in;
    in.kind = "T";
    in.classCode = "150 01 01 001";
    in.className = "KALEM";
    in.unitOfMeasure = "ADET";
    in.from = QDate(2024, 1, 1);
    in.to = QDate(2024, 12, 31);
    in.firstPage = 7;
    in.settings.KurumAdi = " OKUL ";
    for (int i = 0; i < rows; ++i)
        in.rows << entryRow(i + 1);
    return in;
}

int rowsOn(const PageLayer &page, int p)
{
    int n = 0;
    for (const QString &t : page.textsOnPage(p))
        n += t.startsWith("ROW");
    return n;
}

} // namespace

void LedgerPrintTest::headerAndFirstRow()
{
    LedgerPrint::Input in = input(1);
    QStringList filler(17);        // a row of the shorter half: not printed
    in.rows << filler;
    QStringList totals(17);
    totals[1] = "SüreGelen";
    totals[4] = ",50";             // below one: still a quantity
    in.rows << totals;
    PageLayer page(QPageLayout::Landscape);
    const LedgerPrint::Result r = LedgerPrint::draw(page, in);
    QCOMPARE(r.lastPage, 7);
    QCOMPARE(r.lineCount, 10);
    const QStringList texts = page.textsOnPage(0);
    QCOMPARE(texts.first(), QString(" Tüketim Malzemeleri DEFTERİ            -   150 01 01 001  KALEM"));
    QVERIFY(texts.contains("Harcama Biriminin       Adı  : OKUL"));
    QVERIFY(texts.contains("Taşınır Kod  : 150 01 01 001"));
    QVERIFY(texts.contains(" Ölçü Birimi  : ADET"));
    QVERIFY(texts.contains("01.01.2024 -31.12.2024"));
    QVERIFY(texts.contains("7"));
    QVERIFY(texts.contains("SüreGelen"));
    // The incoming running number, the right-aligned voucher number and quantity.
    const int first = int(texts.indexOf("ROW1"));
    QVERIFY(first > 0);
    QVERIFY(texts.contains("1"));
    QVERIFY(texts.contains("     1"));  // width 5: one blank, four more, the value
    QVERIFY(texts.contains("      1,00"));
    int underlined = 0;
    for (const auto &t : page.texts())
        underlined += t.underline;
    QCOMPARE(underlined, 17);
}

// The durables ledger on paper names each outgoing entry as the list does:
// an issue "Tüketim", a write-off "Düşüm", on the entry's own line.
void LedgerPrintTest::writeOffNamed()
{
    LedgerPrint::Input in = input(2);
    in.kind = "D";
    for (int i = 0; i < 2; ++i) {
        in.rows[i][7] = QString::number(i + 1);
        in.rows[i][8] = "05.03.2025";
        in.rows[i][11] = "1,00";
        in.rows[i][16] = i == 0 ? "Tüketim" : "Düşüm";
    }
    PageLayer page(QPageLayout::Landscape);
    LedgerPrint::draw(page, in);
    QHash<QString, double> y;
    for (const PageLayer::TextItem &t : page.texts())
        y.insert(t.text.trimmed(), t.y);
    QVERIFY(y.contains("İşlem"));
    QVERIFY(y.contains("Düşüm") && y.contains("Tüketim"));
    QCOMPARE(y.value("Tüketim"), y.value("ROW1"));
    QCOMPARE(y.value("Düşüm"), y.value("ROW2"));
    for (const auto &t : page.texts())
        QVERIFY2(t.x + t.width <= page.pageWidth() + 1, qPrintable(t.text));
}

// Every figure of an entry at its longest (the largest amount the program
// keeps) prints smaller within its column: the entry keeps to one line, the
// next entry follows on the next, and nothing covers another text or leaves
// the paper. Ordinary figures keep the size of the line (the chosen one, made
// smaller on paper too narrow for the line's columns).
void LedgerPrintTest::longFiguresKeepTheirLine_data()
{
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("landscape 8") << 8.0 << true;
    QTest::newRow("landscape 10") << 10.0 << true;
    QTest::newRow("portrait 8") << 8.0 << false;
}

void LedgerPrintTest::longFiguresKeepTheirLine()
{
    QFETCH(double, fontSize);
    QFETCH(bool, landscape);
    LedgerPrint::Input in = input(3);
    in.kind = "D";
    in.fontSize = int(fontSize);
    const QString longest = "999.999.999.999,99";
    for (int i : {4, 5, 6, 11, 12, 13})
        in.rows[1][i] = longest;
    in.rows[1][7] = "2";
    in.rows[1][8] = "05.03.2025";
    in.rows[1][16] = "Tüketim";
    PageLayer page(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    LedgerPrint::draw(page, in);

    QHash<QString, PageLayer::TextItem> byText;
    QVector<PageLayer::TextItem> figures;
    for (const PageLayer::TextItem &t : page.texts()) {
        byText.insert(t.text.trimmed(), t);
        if (t.text.trimmed() == longest)
            figures << t;
    }
    QCOMPARE(figures.size(), 6);
    const PageLayer::TextItem line = byText.value("ROW2");
    double previousRight = 0;
    for (const PageLayer::TextItem &t : figures) {
        QVERIFY2(t.y >= line.y - 0.5 && t.y + t.height <= line.y + line.height + 0.5,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(t.x).arg(t.y).arg(t.pointSize).arg(line.y)));
        QVERIFY(t.x > previousRight);
        QVERIFY(t.pointSize < line.pointSize);
        previousRight = t.x + t.width;
    }
    QCOMPARE(byText.value("Tüketim").y, line.y);
    QCOMPARE(byText.value("ROW3").y - line.y, line.y - byText.value("ROW1").y);
    QCOMPARE(byText.value("2,50").pointSize, line.pointSize);
    QVERIFY(line.pointSize <= fontSize);
    const QStringList faults = PrintFit::check(page);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void LedgerPrintTest::paging_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("perPage");
    QTest::newRow("two pages") << 60 << QList<int>{46, 14};
    QTest::newRow("three pages") << 100 << QList<int>{46, 50, 4};
    // The last row fills the page: no page with only a heading follows.
    QTest::newRow("exactly full") << 96 << QList<int>{46, 50};
}

void LedgerPrintTest::paging()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, perPage);
    PageLayer page(QPageLayout::Landscape);
    const LedgerPrint::Result r = LedgerPrint::draw(page, input(rows));
    QCOMPARE(page.pageCount(), perPage.size());
    for (int p = 0; p < perPage.size(); ++p) {
        QCOMPARE(rowsOn(page, p), perPage[p]);
        // Each page carries its number in the page heading.
        QVERIFY(page.textsOnPage(p).contains(QString::number(7 + p)));
        QVERIFY(page.textsOnPage(p).contains("GİRİŞ"));
    }
    QCOMPARE(r.lastPage, 7 + int(perPage.size()) - 1);
    // Everything stays on the paper.
    for (const auto &t : page.texts())
        QVERIFY2(t.x < page.pageWidth(), qPrintable(t.text));
}

// The page through a real PDF; kept in KORMELIS_SAMPLE_DIR when asked (the
// picture of the form is made from it).
void LedgerPrintTest::pdfReadsBack()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath("defter-tmy-1.pdf");
    LedgerPrint::Input in = input(3);
    in.settings.ilAdi = "ÇANKAYA / ANKARA";
    in.settings.KurumAdi = "Atatürk İlköğretim Okulu";
    in.settings.MuhasebeBirimiAdi = "Çankaya Mal Müdürlüğü";
    in.rows[1][4].clear();
    in.rows[1][5].clear();
    in.rows[1][6].clear();
    in.rows[0][7] = "1";
    in.rows[0][8] = "05.01.2024";
    in.rows[0][9] = "4";
    in.rows[0][10] = "MUTFAK";
    in.rows[0][11] = "1,00";
    in.rows[0][12] = "2,50";
    in.rows[0][13] = "2,50";
    in.rows[0][14] = "Ayşe Öztürk";
    QStringList totals(17);
    totals[1] = totals[10] = "SüreGelen";
    totals[4] = "2,00";
    totals[6] = "5,00";
    totals[11] = "1,00";
    totals[13] = "2,50";
    in.rows << totals;
    QString error;
    QVERIFY2(PageLayer::renderPdf(path, [&](PageLayer &page) { LedgerPrint::draw(page, in); },
                                  QPageLayout::Landscape, &error),
             qPrintable(error));
    const QString text = pdfText(path);
    for (const char *expected : {"Tüketim Malzemeleri DEFTERİ", "150 01 01 001", "KALEM", "GİRİŞ",
                                 "ÇIKIŞ", "01.01.2024 -31.12.2024", "Atatürk İlköğretim Okulu",
                                 "MUTFAK", "Ayşe Öztürk", "SüreGelen", "Ölçü Birimi"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    const QString keep = qEnvironmentVariable("KORMELIS_SAMPLE_DIR");
    if (!keep.isEmpty()) {
        QFile::remove(keep + "/defter-tmy-1.pdf");
        QFile::copy(path, keep + "/defter-tmy-1.pdf");
    }
}

QTEST_MAIN(LedgerPrintTest)
#include "tst_ledgerprint.moc"
