/*
 * Checks how the three schedules are printed by drawing them into a PageLayer and reading back the
 * texts, their places and their pages. The tests start from input(), which builds numbered account
 * rows with fixed institution and signature settings, change what their case needs and hand the
 * result to print(). The helpers pageOfRow, headingsOn and printed then search the drawn texts,
 * while the checks of exact place go over the text items themselves. One test goes on through a
 * real PDF and reads it back with pdftotext. The tests share no state: each builds its own
 * PrintInput and its own page or PDF.
 */
#include "TestSupport.h"
#include "common/Amounts.h"
#include "common/PageLayer.h"
#include "reports/ColumnWriter.h"
#include "reports/schedules/SchedulePrint.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Schedule;

// Lets the data tables carry a Kind, since addColumn and QFETCH handle values by their metatype.
// The macro has to stand at global scope, outside the Schedule namespace, hence the qualified
// name.
Q_DECLARE_METATYPE(Schedule::Kind)

class SchedulePrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest pairs a slot with its _data partner by name: the partner runs first and fills the
    // table, then the slot runs once per table row. Renaming one without the other breaks the
    // pair.
    void paging_data();
    void paging();
    void largestAmountsKeepTheirRow_data();
    void largestAmountsKeepTheirRow();
    void headingsAndSignatures_data();
    void headingsAndSignatures();
    void headingNamesOneAccountOnly_data();
    void headingNamesOneAccountOnly();
    void restrictedScheduleSaysSo();
    void totalsLabelWhole_data();
    void totalsLabelWhole();
    void pdfReadsBack_data();
    void pdfReadsBack();
};

namespace {

// A row has 14 cells: number, code, name and unit at 0 to 3, then ten figures at 4 to 13. The
// tests overwrite cells by these indexes (row[1], row[3], big[4 + i]), so a change of the order
// here has to be carried through all of them.
QStringList accountRow(int n, const QString &figure = QStringLiteral("1.234,50"))
{
    QStringList cells{QString::number(n), QStringLiteral("150 01 01"),
                      QStringLiteral("Kırtasiye Malzemeleri ve Büro Gereçleri Uzun Ad"), QStringLiteral("ADET")};
    for (int i = 0; i < 10; ++i)
        cells << figure;
    return cells;
}

// Rows are numbered from 1 to the count given, so that pageOfRow can look for any of them by its
// number. With 0 the list stays empty, for the tests that append rows of their own.
PrintInput input(Kind kind, int rows)
{
    PrintInput in;
    in.kind = kind;
    for (int i = 1; i <= rows; ++i)
        in.rows << accountRow(i);
    // A fixed day rather than the current one, because the TM-15 case expects it in print as
    // "31.12.2024".
    in.today = QDate(2024, 12, 31);
    in.settings.ilAdi = QStringLiteral("ANKARA ÇANKAYA");
    // The blanks around the name are deliberate: the headings are expected to read "Adı  : ATATÜRK
    // LİSESİ", so the printout has to trim the setting.
    in.settings.KurumAdi = QStringLiteral("  ATATÜRK LİSESİ  ");
    in.settings.KurumKod = QStringLiteral("123456");
    in.settings.EnvartaMemuru1 = QStringLiteral("Taşınır Kayıt Yetkilisi");
    in.settings.EnvartaMemuru2 = QStringLiteral("Ayşe YILMAZ");
    in.settings.SayimBaskan = QStringLiteral("Ali VELİ");
    in.settings.SayimUye1 = QStringLiteral("Can ÖZ");
    in.settings.SayimUyeUnvan2 = QStringLiteral("Öğretmen");
    return in;
}

// The page a row's number is printed on (-1 when it is not printed).
int pageOfRow(const PageLayer &page, int n)
{
    // Only texts near the left edge (x below 100) can be a row's number, so an equal number
    // printed further right is not mistaken for it. The whole text has to match: looking for 4
    // does not find row 40. The first match in the order of the page's texts decides.
    for (const PageLayer::TextItem &t : page.texts())
        if (t.x < 100 && t.text == QString::number(n))
            return t.page;
    return -1;
}

int headingsOn(const PageLayer &page, int p)
{
    // The column heading is recognised by its cell "Sıra". Whole texts are compared, so a longer
    // text with that word in it does not count as a heading.
    return int(page.textsOnPage(p).count(QStringLiteral("Sıra")));
}

bool printed(const PageLayer &page, const QString &text)
{
    // Matches a part of a drawn text, so it cannot show that a text ends where expected.
    // headingNamesOneAccountOnly needs that and compares whole texts instead.
    for (const PageLayer::TextItem &t : page.texts())
        if (t.text.contains(text))
            return true;
    return false;
}

} // namespace

// 39 rows fill the first page, 42 every later one; every page with rows has
// the column heading, and no page holds a heading alone.
void SchedulePrintTest::paging_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("lastRowPage");
    for (Kind k : {Kind::Sayim, Kind::Hesap, Kind::KesinHesap}) {
        // The kind's number goes before the row count in each tag, which keeps the twelve data
        // rows apart in the test log.
        const QByteArray name = QByteArray::number(int(k)) + " ";
        // Page indexes count from 0, and the cases sit on both sides of each break: row 39 is the
        // last on page 0 and row 40 the first on page 1, then 39 + 42 = 81 is the last on page 1
        // and row 82 the first on page 2.
        QTest::newRow(name + "39") << k << 39 << 0;
        QTest::newRow(name + "40") << k << 40 << 1;
        QTest::newRow(name + "81") << k << 81 << 1;
        QTest::newRow(name + "82") << k << 82 << 2;
    }
}

void SchedulePrintTest::paging()
{
    QFETCH(Kind, kind);
    QFETCH(int, rows);
    QFETCH(int, lastRowPage);
    PageLayer page(QPageLayout::Landscape);
    print(page, input(kind, rows));
    QCOMPARE(pageOfRow(page, 1), 0);
    QCOMPARE(pageOfRow(page, 39), 0);
    QCOMPARE(pageOfRow(page, rows), lastRowPage);
    // With 39 rows there is no second page to look at. The minimum picks the last row that page 1
    // can hold: row 40 of 40, 81 of 81, and still 81 when there are 82.
    if (rows >= 40) {
        QCOMPARE(pageOfRow(page, 40), 1);
        QCOMPARE(pageOfRow(page, std::min(rows, 81)), 1);
    }
    // Exactly one heading per page: 0 would mean rows without a heading, 2 a heading repeated
    // within the page.
    for (int p = 0; p <= lastRowPage; ++p)
        QCOMPARE(headingsOn(page, p), 1);
    // Every drawn text lies on its page.
    for (const PageLayer::TextItem &t : page.texts())
        QVERIFY2(t.y + 100 <= page.pageHeight(), qPrintable(t.text));
    // A closing block that does not fit below the rows goes to a page of its own, under the heading.
    for (int p = lastRowPage + 1; p < page.pageCount(); ++p)
        QCOMPARE(headingsOn(page, p), 1);
}

// A row of the largest amounts prints on one line, each figure inside its
// column and the table inside the paper, in either orientation: figures of
// the columns' width in the row's font, longer ones (up to the largest the
// program keeps) smaller within their columns.
void SchedulePrintTest::largestAmountsKeepTheirRow_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("value");
    // The amounts are negative so that the minus sign takes its share of the width too.
    QTest::newRow("landscape 8") << true << 8.0 << -9999999.99 << -999999999.99;
    QTest::newRow("landscape 12") << true << 12.0 << -9999999.99 << -999999999.99;
    QTest::newRow("portrait 8") << false << 8.0 << -9999999.99 << -999999999.99;
    // Quantity and value are equal here and give the same text. The test therefore collects the
    // figures by either text and tells them apart by their order alone.
    QTest::newRow("longest, landscape 8") << true << 8.0 << -999999999999.99 << -999999999999.99;
    QTest::newRow("longest, landscape 12") << true << 12.0 << -999999999999.99 << -999999999999.99;
    QTest::newRow("longest, portrait 8") << false << 8.0 << -999999999999.99 << -999999999999.99;
}

void SchedulePrintTest::largestAmountsKeepTheirRow()
{
    QFETCH(bool, landscape);
    QFETCH(double, fontSize);
    QFETCH(double, quantity);
    QFETCH(double, value);
    PageLayer page(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    PrintInput in = input(Kind::Sayim, 0);
    QStringList big = accountRow(1);
    const QString quantityText = Amounts::TutarYaz(quantity);
    const QString valueText = Amounts::TutarYaz(value);
    // Quantities and values alternate over the ten figures: cells 4, 6, 8, 10 and 12 take the
    // quantity, cells 5, 7, 9, 11 and 13 the value.
    for (int i = 0; i < 10; ++i)
        big[4 + i] = i % 2 == 0 ? quantityText : valueText;
    // The ordinary second row shows that the large one does not push what follows off the first
    // page. Its figures are "1.234,50", so they are not collected with the large ones below.
    in.rows << big << accountRow(2);
    in.fontSize = fontSize;
    print(page, in);

    QVector<PageLayer::TextItem> row;
    PageLayer::TextItem name;
    for (const PageLayer::TextItem &t : page.texts()) {
        if (t.text == quantityText || t.text == valueText)
            row << t;
        // The first text that begins with the account name is the name cell of the large row. The
        // heading shows the name as well, but behind its label "Taşınır Adi   : ", so it does not
        // match.
        if (name.text.isEmpty() && t.text.startsWith(QStringLiteral("Kırtasiye")))
            name = t;
    }
    // Ten hits mean that each figure was drawn once and whole; a shortened or split figure would
    // not equal its text.
    QCOMPARE(row.size(), 10);
    // All on the line of the row's name, the next row on the next line.
    const double lineTop = name.y;
    const double lineFoot = name.y + name.height;
    double previousRight = 0;
    // Goes from left to right, so the order of the page's texts has to be the order of the
    // columns. Each figure must begin right of the previous one's end, which rules out overlaps.
    // The half unit of tolerance above and below leaves room for figures drawn in a smaller font.
    for (const PageLayer::TextItem &t : row) {
        QVERIFY2(t.y >= lineTop - 0.5 && t.y + t.height <= lineFoot + 0.5, qPrintable(t.text));
        QVERIFY2(t.x > previousRight, qPrintable(t.text));
        previousRight = t.x + t.width;
    }
    // Measured after printing because the width follows the font that is set on the page when the
    // writer is made.
    const double column = ColumnWriter(page).columnWidth();  // in the table's font
    for (int i = 0; i < 10; ++i) {
        // Each figure ends inside its column.
        const double columnEnd = (figureTab(i) + figureWidth(i)) * column;
        QVERIFY2(row[i].x + row[i].width <= columnEnd + 1, qPrintable(QString::number(i)));
    }
    // previousRight now holds the right end of the last figure, so this one comparison covers the
    // width of the whole row.
    QVERIFY(previousRight <= page.pageWidth());
    QCOMPARE(pageOfRow(page, 2), 0);
}

void SchedulePrintTest::headingsAndSignatures_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("TMY-13") << Kind::Sayim << "2"
        << QStringList{" TAŞINIR SAYIM ve DÖKÜM CETVELİ     2", "Harcama Biriminin      Adı  : ATATÜRK LİSESİ",
                       "Taşınır Adi   : Kırtasiye Malzemeleri ve Büro Gereçleri Uzun Ad", "Taşınır Kod  : 150 01 01",
                       "TAŞINIR KAYIT VE KONTROL YETKİLİSİ", "Ayşe YILMAZ", "Ali VELİ", "Can ÖZ", "Öğretmen",
                       "TMY Örnek. 13"};
    // The title of TM-15 begins with the first level, followed by two blanks and the title proper,
    // and ends with the print number. The date is the one that input() sets.
    QTest::newRow("TM-15") << Kind::Hesap << "1"
        << QStringList{"150 01 Kırtasiye  TAŞINIR HESAP CETVELİ     1", "1.Düzey Kod  : 150 01 Kırtasiye",
                       "uyumludur.   31.12.2024", " Taşınır Konsolide Görevlisi ", "Taşınır Kayıt Yetkilisi"};
    QTest::newRow("TMY-17") << Kind::KesinHesap << ""
        << QStringList{" KESİN HESAP İCMAL CETVELİ     ", "İdarenin Adı  : ATATÜRK LİSESİ", " Kod : 123456",
                       "Taşınır Kod  : 150 01 01  Kırtasiye Malzemeleri ve Büro Gereçleri Uzun Ad", "1. Düzey"};
}

void SchedulePrintTest::headingsAndSignatures()
{
    QFETCH(Kind, kind);
    QFETCH(QString, number);
    QFETCH(QStringList, texts);
    PageLayer page(QPageLayout::Landscape);
    PrintInput in = input(kind, 3);
    // Number and first level are set for all three kinds, although the expected texts show the
    // first level for TM-15 alone.
    in.printNumber = number;
    in.firstLevel = QStringLiteral("150 01 Kırtasiye");
    print(page, in);
    for (const QString &text : texts)
        QVERIFY2(printed(page, text), qPrintable(text));
    // input() leaves the restrictions empty, and then the line about a restricted printout must be
    // absent. The form number in the next check belongs to TMY-13 and must not appear on the other
    // two.
    QCOMPARE(printed(page, QStringLiteral("Kısıtlı Döküm")), false);
    QCOMPARE(printed(page, QStringLiteral("TMY Örnek. 13")), kind == Kind::Sayim);
}

// The heading names the account of the rows when they are all of one
// account, and stays empty over a schedule of several (or of none).
void SchedulePrintTest::headingNamesOneAccountOnly_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("codes");  // one row per code, then the totals row
    QTest::addColumn<QStringList>("texts");
    const QString name = QStringLiteral("Kırtasiye Malzemeleri ve Büro Gereçleri Uzun Ad");
    QTest::newRow("TMY-13, one account") << Kind::Sayim << QStringList{"150 01 01"}
                                         << QStringList{"Taşınır Adi   : " + name, "Taşınır Kod  : 150 01 01"};
    // The expected texts stop right after the label. They are compared as whole texts, so a
    // heading that still named one of the accounts would fail.
    QTest::newRow("TMY-13, every account") << Kind::Sayim << QStringList{"150 01 01", "255 01 03"}
                                           << QStringList{"Taşınır Adi   : ", "Taşınır Kod  : "};
    QTest::newRow("TMY-13, nothing listed") << Kind::Sayim << QStringList{}
                                            << QStringList{"Taşınır Adi   : ", "Taşınır Kod  : "};
    QTest::newRow("TM-15, one account in two units") << Kind::Hesap << QStringList{"150 01 01", "150 01 01"}
                                                     << QStringList{"Taşınır Adi   : " + name};
    QTest::newRow("TM-15, two accounts") << Kind::Hesap << QStringList{"150 01 01", "150 01 02"}
                                         << QStringList{"Taşınır Adi   : "};
    QTest::newRow("TMY-17, one account") << Kind::KesinHesap << QStringList{"150 01"}
                                         << QStringList{"Taşınır Kod  : 150 01  " + name};
    QTest::newRow("TMY-17, every account") << Kind::KesinHesap << QStringList{"150 01", "255 01"}
                                           << QStringList{"Taşınır Kod  : "};
}

void SchedulePrintTest::headingNamesOneAccountOnly()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, texts);
    PrintInput in = input(kind, 0);
    for (int i = 0; i < codes.size(); ++i) {
        QStringList row = accountRow(i + 1);
        row[1] = codes.at(i);
        // The first row gets another unit than the later ones. In the case of one account in two
        // units the rows thus differ in unit and agree in code, and the heading must still name
        // the account.
        row[3] = i == 0 ? QStringLiteral("ADET") : QStringLiteral("KG");
        in.rows << row;
    }
    // The totals row has no number, code or name and carries its label in the unit's cell. Its
    // empty code must not count as a second account, or the cases of one account would lose their
    // heading.
    QStringList totals = accountRow(0);
    totals[0] = totals[1] = totals[2] = QString();
    totals[3] = QStringLiteral("GenelToplam");
    in.rows << totals;
    PageLayer page(QPageLayout::Landscape);
    print(page, in);
    QStringList all;
    for (const PageLayer::TextItem &t : page.texts())
        all << t.text;
    for (const QString &text : texts)
        QVERIFY2(all.contains(text), qPrintable(all.filter("Taşınır").join('\n')));
}

void SchedulePrintTest::restrictedScheduleSaysSo()
{
    PageLayer page(QPageLayout::Landscape);
    PrintInput in = input(Kind::Sayim, 3);
    in.restrictions = QStringLiteral("1.Düzey Kod 150 01 Kırtasiye, Ünite MÜDÜRLÜK");
    print(page, in);
    QVERIFY(printed(page, QStringLiteral("Kısıtlı Döküm : 1.Düzey Kod 150 01 Kırtasiye, Ünite MÜDÜRLÜK")));
}

// The totals row's label stands whole in the unit's place, clear of the
// first figure, while an account row's unit keeps its first six characters.
void SchedulePrintTest::totalsLabelWhole_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("TMY-13") << Kind::Sayim;
    QTest::newRow("TM-15") << Kind::Hesap;
    QTest::newRow("TMY-17") << Kind::KesinHesap;
}

void SchedulePrintTest::totalsLabelWhole()
{
    QFETCH(Kind, kind);
    PrintInput in = input(kind, 0);
    // "9.999.999,99" fills the figure columns of both rows, so the label is tested against a wide
    // neighbour. "KİLOGRAM" has eight characters and must come out as "KİLOGR".
    QStringList row = accountRow(1, QStringLiteral("9.999.999,99"));
    row[3] = QStringLiteral("KİLOGRAM");
    QStringList totals = accountRow(0, QStringLiteral("9.999.999,99"));
    totals[0] = totals[1] = totals[2] = QString();
    totals[3] = QStringLiteral("GenelToplam");
    in.rows << row << totals;
    PageLayer page(QPageLayout::Landscape);
    print(page, in);
    QVERIFY(printed(page, QStringLiteral("KİLOGR")));
    QVERIFY(!printed(page, QStringLiteral("KİLOGRAM")));
    const PageLayer::TextItem *label = nullptr;
    const PageLayer::TextItem *figure = nullptr;
    // The account row holds the same figure text ten times. Only a figure that comes after the
    // label is taken, which makes it the first figure of the totals row.
    for (const PageLayer::TextItem &t : page.texts()) {
        if (t.text == QStringLiteral("GenelToplam"))
            label = &t;
        else if (label && !figure && t.text == QStringLiteral("9.999.999,99"))
            figure = &t;
    }
    QVERIFY(label);
    QVERIFY(figure);
    // Compares the lower edges, not the tops, so the two count as one line even when their heights
    // differ.
    QVERIFY(qAbs(figure->y + figure->height - label->y - label->height) < 1);  // on one line
    QVERIFY(label->x + label->width < figure->x);
}

void SchedulePrintTest::pdfReadsBack_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("heading");
    QTest::newRow("TMY-13") << Kind::Sayim << "sayim-ve-dokum-cetveli.pdf" << "TAŞINIR SAYIM ve DÖKÜM CETVELİ";
    QTest::newRow("TM-15") << Kind::Hesap << "hesap-cetveli.pdf" << "TAŞINIR HESAP CETVELİ";
    QTest::newRow("TMY-17") << Kind::KesinHesap << "kesin-hesap-icmal-cetveli.pdf" << "KESİN HESAP İCMAL CETVELİ";
}

// The printout through a real PDF: the heading and a row of the largest
// amounts read back on one line. KORMELIS_SAMPLE_DIR keeps the PDFs (the
// pictures of the forms are made from them).
void SchedulePrintTest::pdfReadsBack()
{
    QFETCH(Kind, kind);
    QFETCH(QString, file);
    QFETCH(QString, heading);
    // The text is read back by an external tool, so the test is skipped, not failed, on a machine
    // without it.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    PrintInput in = input(kind, 12);
    in.firstLevel = QStringLiteral("150 01 Kırtasiye ve Temizlik");
    in.printNumber = QStringLiteral("1");
    // Row 13 follows the twelve ordinary rows. Its odd figure cells hold the larger amount, hence
    // the five times "999.999.999,99" expected on one line; "9.999.999,99" in the even cells does
    // not contain that text and adds nothing to the count.
    QStringList big = accountRow(13);
    for (int i = 0; i < 10; ++i)
        big[4 + i] = i % 2 == 0 ? Amounts::TutarYaz(9999999.99) : Amounts::TutarYaz(999999999.99);
    in.rows << big;
    QVERIFY(PageLayer::renderPdf(path, [&](PageLayer &l) { print(l, in); }, QPageLayout::Landscape));
    const QString text = pdfText(path);
    QVERIFY2(text.contains(heading), qPrintable(text.left(400)));
    bool oneLine = false;
    // A line counts only if it begins with the row number and holds all five large values, so a
    // row broken over two lines of text fails.
    for (const QString &line : text.split(u'\n'))
        oneLine = oneLine || (line.startsWith(QStringLiteral("13")) && line.count(QStringLiteral("999.999.999,99")) == 5);
    QVERIFY2(oneLine, qPrintable(text));
    const QString keep = qEnvironmentVariable("KORMELIS_SAMPLE_DIR");
    if (!keep.isEmpty()) {
        // QFile::copy does not overwrite, so a PDF kept from an earlier run has to go first. The
        // copy is needed because the temporary folder is deleted with its contents when dir goes
        // out of scope.
        QFile::remove(keep + "/" + file);
        QFile::copy(path, keep + "/" + file);
    }
}

// The moc output is included below because the Q_OBJECT class is declared in this .cpp and not in
// a header.
QTEST_MAIN(SchedulePrintTest)
#include "tst_scheduleprint.moc"
