#include "DocumentFixture.h"
#include "PrintFit.h"

#include "voucherdocs/AssignmentDocument.h"
#include "voucherdocs/RequisitionDocument.h"
#include "voucherdocs/VoucherDocument.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace DocumentFixture;

// Every value a form prints stays inside its cell: no rule of the form runs
// through it, it is on the page, and it covers no other text. Tried on a full
// voucher: 25 lines with the largest quantities and prices the columns are
// made for, the longest texts, and long names in the settings.
namespace {

// Rules the forms leave out below their table heads: the columns go on down to
// the next frame. Picture pixels: x, then the y range.
struct Column {
    double x, y1, y2;
};

double pagePx(double pixels) { return FormCanvas::Offset + pixels * FormCanvas::TwipsPerPixel; }

VoucherSnapshot fullVoucher(const QString &kind)
{
    VoucherSnapshot s = voucher(kind, QStringLiteral("99999"), QStringLiteral("31.12.2024"));
    s.fields["KabulTarih"] = "2024-12-30";
    s.fields["KabulSayi"] = "2024/99999";
    s.fields["BelgeSayi"] = "FTR-2024-0000099999";
    s.fields["TeslimAlan"] = "Mehmet Ali Büyükşahinoğlu";
    s.fields["IslemAd"] = "Devir/Bağışlama";
    s.fields["UniteAd2"] = "Müdür Yardımcılığı Odası Ve Arşiv";
    s.fields["NeredenGeldigi"] = "GÜNEŞ KIRTASİYE VE BÜRO MALZEMELERİ";
    for (int r = 1; r <= 25; ++r)
        setRow(s, r, {{1, "253 02 01 001"}, {2, "Çalışma Masası"},
                      {3, QString(40, QChar(u'Ğ'))}, {4, "KİLOGRAM"}, {5, "99999"},
                      {6, "99999,99"}, {7, "31.12.2024"}, {10, "99999"},
                      {11, "Mehmet Ali Büyükşahinoğlu"}});
    return s;
}

DocumentSettings longSettings()
{
    DocumentSettings s = settings();
    s.ilAdi = QStringLiteral("KAHRAMANMARAŞ / AFŞİN");
    s.KurumAdi = QStringLiteral("Şehit Öğretmen Ömer Üçüncüoğlu Mesleki ve Teknik Anadolu Lisesi");
    s.MuhasebeBirimiAdi = QStringLiteral("Afşin Malmüdürlüğü Muhasebe Birimi Şefliği");
    s.EnvartaMemuru2 = QStringLiteral("Şükrü Güneşoğlu Büyükçekmeceli");
    s.EnvartaMemuru1 = QStringLiteral("Taşınır Kayıt ve Kontrol Yetkilisi");
    s.AmbarMemurAd = QStringLiteral("İsmail Çelikkanat Üçyıldız");
    s.AmbarMemur = QStringLiteral("Taşınır Kayıt Yetkilisi");
    s.ilKod = QStringLiteral("46.05");
    s.KurumKod = QStringLiteral("99999999");
    s.MuhasebeBirimiKod = QStringLiteral("46.05.01");
    return s;
}

// Checks the values of a drawn form; the texts of the blank form (drawn first)
// are counted off by drawing the blank form alone.
void checkCells(const PageLayer::DrawFn &drawBlank, const PageLayer::DrawFn &drawDocument,
                const QVector<Column> &columns)
{
    PageLayer blank;
    drawBlank(blank);
    PageLayer page;
    drawDocument(page);
    PrintFit::Options options;
    options.firstText = blank.texts().size();
    QVERIFY(page.texts().size() > options.firstText);
    for (const Column &c : columns)
        options.columns.append({0, pagePx(c.x), pagePx(c.y1), pagePx(c.x), pagePx(c.y2)});
    int values = 0;
    for (qsizetype i = options.firstText; i < page.texts().size(); ++i)
        values += !page.texts().at(i).text.trimmed().isEmpty();
    const QStringList faults = PrintFit::check(page, options);
    for (const QString &f : faults)
        qWarning().noquote() << f;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY(values > 25);
}

} // namespace

class FormCellsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void voucherValuesInsideTheirCells_data();
    void voucherValuesInsideTheirCells();
    void requisitionValuesInsideTheirCells();
    void assignmentValuesInsideTheirCells_data();
    void assignmentValuesInsideTheirCells();
    void figuresEndAtTheRightRuleOfTheirColumn();
    void previewMeasuresTextAsThePrinterDoes();
};

void FormCellsTest::voucherValuesInsideTheirCells_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("vat");
    QTest::newRow("receipt") << "G" << false;
    QTest::newRow("receipt with VAT") << "G" << true;
    QTest::newRow("issue") << "C" << true;
}

void FormCellsTest::voucherValuesInsideTheirCells()
{
    QFETCH(QString, kind);
    QFETCH(bool, vat);
    VoucherDocument doc(fullVoucher(kind), longSettings());
    if (vat)
        doc.setVat(QStringLiteral("449.998.987.500,45"));
    // the line columns go on down to the signature block
    QVector<Column> columns;
    for (double x : {3, 20, 110, 248, 445, 489, 544, 628, 716})
        columns.append({x, 295, 758});
    checkCells([](PageLayer &l) { FormCanvas c(l, FormCanvas::VoucherXUnit); VoucherDocument::drawForm(c); },
               [&](PageLayer &l) { doc.draw(l); }, columns);
}

void FormCellsTest::requisitionValuesInsideTheirCells()
{
    const RequisitionDocument doc(fullVoucher("C"), longSettings());
    QVector<Column> columns;
    for (double x : {6, 43, 163, 394, 453, 544, 668})
        columns.append({x, 136, 794});
    checkCells([](PageLayer &l) { FormCanvas c(l, FormCanvas::RequisitionXUnit); RequisitionDocument::drawForm(c); },
               [&](PageLayer &l) { doc.draw(l); }, columns);
}

void FormCellsTest::assignmentValuesInsideTheirCells_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("receipt") << "G";
    QTest::newRow("issue") << "C";
}

void FormCellsTest::assignmentValuesInsideTheirCells()
{
    QFETCH(QString, kind);
    const AssignmentDocument doc(fullVoucher(kind), longSettings());
    QVector<Column> columns;
    for (double x : {7, 36, 206, 373, 554})
        columns.append({x, 206, 635});
    checkCells([](PageLayer &l) { FormCanvas c(l, FormCanvas::VoucherXUnit); AssignmentDocument::drawForm(c); },
               [&](PageLayer &l) { doc.draw(l); }, columns);
}

void FormCellsTest::figuresEndAtTheRightRuleOfTheirColumn()
{
    // amounts of different lengths end at one edge: the column is not ragged
    VoucherSnapshot s = voucher("G");
    setRow(s, 1, line("253 01 01 001", "Masa", "MASA", "ADET", "1", "313,50"));
    setRow(s, 2, line("253 01 01 001", "Masa", "MASA", "ADET", "100", "12500"));
    setRow(s, 3, line("150 01 01 001", "Kağıt", "KAĞIT", "PAKET", "2", "1"));
    const VoucherDocument doc(s, settings());
    PageLayer page;
    doc.draw(page);
    const QStringList amounts = {"313,50", "1.250.000,00", "2,00"};
    const double amountRight = pagePx(716) - FormCanvas::CellPad;
    int found = 0;
    for (const PageLayer::TextItem &t : page.texts()) {
        if (!amounts.contains(t.text))
            continue;
        if (t.x < pagePx(628))
            continue;  // the same figure as a price
        QVERIFY2(qAbs(t.x + t.width - amountRight) < 1, qPrintable(t.text));
        ++found;
    }
    QCOMPARE(found, 3);
}

void FormCellsTest::previewMeasuresTextAsThePrinterDoes()
{
    // The preview draws on a screen image; it places and measures every text as
    // the recording (printer, PDF) layer does, so nothing moves between them.
    const VoucherDocument doc(fullVoucher("G"), longSettings());
    PageLayer recorded;
    doc.draw(recorded);
    QImage image(800, 1130, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dots to the inch
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    PageLayer screen(&painter);
    doc.draw(screen);
    screen.end();
    QCOMPARE(screen.texts().size(), recorded.texts().size());
    for (qsizetype i = 0; i < recorded.texts().size(); ++i) {
        const auto &a = recorded.texts().at(i);
        const auto &b = screen.texts().at(i);
        QCOMPARE(b.text, a.text);
        QVERIFY2(qAbs(b.x - a.x) < 0.5 && qAbs(b.width - a.width) < 0.5, qPrintable(a.text));
    }
}

QTEST_MAIN(FormCellsTest)
#include "tst_formcells.moc"
