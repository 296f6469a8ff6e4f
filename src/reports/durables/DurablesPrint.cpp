#include "reports/durables/DurablesPrint.h"

#include "common/Amounts.h"
#include "common/PageLayer.h"
#include "reports/BandedReport.h"
#include "reports/ColumnWriter.h"

#include <QFontDatabase>

#include <algorithm>

namespace Durables {

namespace {

// The line counter: 8 after the first page's heading, 5 after a break; a row
// comes on a new page once it has passed 46.
constexpr int PageLength = 46;
constexpr int FirstPageLines = 8;
constexpr int HeadingLines = 5;

QString date(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// A value right-aligned in its field after Tab n (nothing for an empty or
// zero value). The field's text (a blank, the padding, the value) fills its
// last column, where the next field may begin: a figure ends gap columns
// before that, so it never touches the next field or pushes it to a new line.
void rightAligned(ColumnWriter &w, int tab, const QString &value, int width, int gap = 1)
{
    w.writeRight(tab, width - gap, Amounts::SagaYaslaSifirsiz(value, width));
}

// The columns a printout needs: its table, and the report's own labels with
// their values at Tab 106 of the institution block.
int columnsFor(int table, const QStringList &rightValues)
{
    int columns = table;
    for (const QString &v : rightValues)
        columns = std::max(columns, 106 + 16 + int(v.size()));
    return columns;
}

void institution(ColumnWriter &w, const DocumentSettings &settings, const QStringList &rightLabels,
                 const QStringList &rightValues)
{
    InstitutionBlock block;
    block.leftLabels = {QStringLiteral("İl ve İlçenin                  Adı  : "),
                          QStringLiteral("Harcama Biriminin      Adı  : "),
                          QStringLiteral("Ambarın                       Adı  : "),
                          QStringLiteral("Muhasebe Biriminin     Adı  : ")};
    block.rightLabels = rightLabels;
    block.rightValues = rightValues;
    block.write(w, settings);
}

void title(ColumnWriter &w, const QString &text, double bodySize, int columns)
{
    w.page().setFontSize(14);
    w.write(0, text);
    w.endLine();
    w.fitFont(columns, bodySize);
}

// The rows with the page breaks of the line counter; heading is printed
// before the first row and after every break.
void rowsWithBreaks(ColumnWriter &w, const QVector<QStringList> &rows,
                    const ColumnWriter::Heading &heading,
                    const std::function<void(ColumnWriter &, const QStringList &)> &row)
{
    heading(w);
    w.setPaging(PageLength, 1, heading, HeadingLines);
    w.setLineCount(FirstPageLines);
    for (const QStringList &cells : rows) {
        w.beforeRow();
        row(w, cells);
        w.endLine();
        w.afterRow();
    }
}

// ---- durable-goods list ----
// A registry number takes up to 20 digits (class code, year, voucher number,
// line): its field ends two columns before the person's.
constexpr int RegistryTab = 73;
constexpr int RegistryWidth = 21;
constexpr int PersonTab = RegistryTab + RegistryWidth + 1;
constexpr int PersonWidth = 30;
constexpr int ListColumns = PersonTab + PersonWidth;

void listHeading(ColumnWriter &w, bool consumables)
{
    w.write(0, w.rule(106));
    w.endLine();
    w.page().setUnderline(true);
    w.write(0, QStringLiteral("Sıra"));
    w.write(5, QStringLiteral("Tarih    "));
    w.write(15, QStringLiteral("FişNo"));
    w.write(22, QStringLiteral("Malzeme Adı   "));
    w.write(43, QStringLiteral("Ozellik "));
    w.write(63, QStringLiteral("Miktar"));
    w.write(RegistryTab, consumables ? QStringLiteral("        ") : QStringLiteral("Sicil No"));
    w.write(PersonTab, QStringLiteral("Kime Verildiği"));
    w.page().setUnderline(false);
    w.endLine();
}

// ---- count report ----
constexpr int CountColumns = 172;

void countHeading(ColumnWriter &w)
{
    // One rule across the whole table.
    w.write(0, w.rule(CountColumns));
    w.endLine();
    w.page().setUnderline(true);
    const int tabs[11] = {0, 5, 36, 44, 60, 70, 85, 99, 109, 118, 127};
    const char *line1[11] = {"       ", "                              ", "      ", "KayıtlaraGöre",
                             "Ambardaki", "KayıtdakiOrtak", "OrtakKullanım", "Kişilere ", "Fazla ",
                             "Noksan", "Açıklama"};
    const int tabs2[11] = {0, 15, 36, 44, 60, 70, 85, 99, 109, 118, 127};
    const char *line2[11] = {"3.Detay Kod", "TaşınırAdı    ", "Birimi", "AmbardakiMiktar",
                             "Miktar       ", "KullanımMiktarı", "Miktarı", "Verilen ", "Miktar",
                             "Miktar", "Açıklama"};
    for (int i = 0; i < 11; ++i)
        w.write(tabs[i], QString::fromUtf8(line1[i]));
    w.endLine();
    for (int i = 0; i < 11; ++i)
        w.write(tabs2[i], QString::fromUtf8(line2[i]));
    w.page().setUnderline(false);
    w.endLine();
}

} // namespace

void printList(PageLayer &page, const ListPrint &in)
{
    const bool consumables = in.variant == QLatin1String("T");
    // The font fits the table and the unit's name at the head; every row
    // takes one line, its texts cut to their columns.
    const int columns = columnsFor(ListColumns, {in.unitName, in.unitCode});
    ColumnWriter w(page);
    const QString name = consumables ? QStringLiteral(" Birim Tüketim Liste     ")
                                     : QStringLiteral(" Dayanıklı Taşınır Liste     ");
    title(w,
          name + QStringLiteral("   -   ") + in.unitCode + QStringLiteral("  ") + in.unitName
              + QStringLiteral("             ") + in.printNumber,
          in.fontSize, columns);
    institution(w, in.settings,
                {QStringLiteral("Taşınır Adi   : "), QStringLiteral("Taşınır Kod  : "),
                 QStringLiteral("  Ölçü Birimi  : ")},
                {in.unitName, in.unitCode, QString()});
    w.write(1, date(in.from) + QStringLiteral(" -") + date(in.to));
    w.endLine();
    int rowNumber = 0;
    rowsWithBreaks(
        w, in.rows, [consumables](ColumnWriter &sw) { listHeading(sw, consumables); },
        [&rowNumber, consumables](ColumnWriter &sw, const QStringList &c) {
            if (!c.value(5).isEmpty())
                sw.write(0, QString::number(++rowNumber).left(4));
            sw.write(5, c.value(1));
            rightAligned(sw, 16, c.value(2), 5);
            sw.writeClipped(22, 20, c.value(3).left(20));
            sw.writeClipped(43, 19, c.value(4).left(20));
            rightAligned(sw, 63, c.value(5), 9);
            if (!consumables)
                rightAligned(sw, RegistryTab, c.value(7), RegistryWidth, 2);
            sw.writeClipped(PersonTab, PersonWidth, c.value(6));
        });
}

void printCount(PageLayer &page, const CountPrint &in)
{
    const DocumentSettings &s = in.settings;
    const SingleAccount one = singleAccount(in.rows);
    ColumnWriter w(page);
    title(w, QStringLiteral("   S  A Y  I  M      T  U  T  A  N  A  Ğ  I   ") + QStringLiteral("   ") + in.printNumber,
          in.fontSize, columnsFor(CountColumns, {one.name, one.code, one.unit}));
    institution(w, s,
                {QStringLiteral("Taşınır Adi   : "), QStringLiteral("Taşınır Kod  : "),
                 QStringLiteral(" Ölçü Birimi  : ")},
                {one.name, one.code, one.unit});
    w.write(1, QStringLiteral("GİRİŞ"));
    w.write(130, date(in.from) + QStringLiteral(" -") + date(in.to));
    w.write(166, QStringLiteral("ÇIKIŞ"));
    w.endLine();
    rowsWithBreaks(w, in.rows, countHeading, [](ColumnWriter &sw, const QStringList &c) {
        sw.write(0, c.value(1));
        sw.write(15, c.value(2).left(20));
        // The closing row (no code) carries its label in the unit's place:
        // printed whole, smaller, before the first figure.
        if (c.value(1).trimmed().isEmpty())
            sw.writeShrunk(36, 44 - 36, c.value(3));
        else
            sw.write(36, c.value(3).left(7));
        rightAligned(sw, 44, c.value(4), 9);
        rightAligned(sw, 60, c.value(5), 10);
        rightAligned(sw, 70, c.value(6), 11);
        sw.write(85, c.value(7));
        sw.write(99, c.value(8));
        rightAligned(sw, 109, c.value(9), 5);
        sw.write(117, c.value(10).left(10));
        sw.write(127, c.value(11).left(12));
    });
    // The committee's block stays together: on a new page under the heading
    // when it would not fit below the last row.
    if (w.y() + 9 * page.lineHeight() > page.pageHeight()) {
        w.setLineCount(PageLength + 1);
        w.beforeRow();
    }
    w.endLine();
    w.write(15, QStringLiteral("S       A       Y       I       M                    "
                             "K       U       R       U       L       U"));
    w.endLine();
    for (int i = 0; i < 3; ++i)
        w.endLine();
    w.write(5, s.SayimBaskan);
    w.write(40, s.SayimUye1);
    w.write(70, s.SayimUye2);
    w.endLine();
    // Each title under its member's name.
    w.write(5, s.SayimBaskanUnvan);
    w.write(40, s.SayimUyeUnvan1);
    w.write(70, s.SayimUyeUnvan2);
    w.endLine();
    w.endLine();
    w.write(0, QStringLiteral("TMY Örnek. 12"));
    w.endLine();
}

} // namespace Durables

namespace Durables {

namespace {

// A face of the report where the machine has it; else Arial's width, so the
// labels keep the room the layout gives them.
QString face(const QString &family)
{
    return QFontDatabase::hasFamily(family) ? family : QStringLiteral("Arial");
}

// The quantities and their sum end a little inside the Miktar column, clear
// of the registry number beside it.
constexpr double QuantityLeft = 6045;
constexpr double QuantityWidth = 1110 - 90;

} // namespace

// The one-unit report: the sections at their twip places as the layout of the
// report sets them out, on an A4 portrait page.
void printOneUnit(PageLayer &page, const OneUnitPrint &in)
{
    const QString arial = QStringLiteral("Arial");
    const QString tahoma = face(QStringLiteral("Tahoma"));
    const QString sansSerif = face(QStringLiteral("MS Sans Serif"));
    const auto font = [&page](const QString &family, double size, bool bold) {
        page.setFontFamily(family);
        page.setFontSize(size);
        page.setBold(bold);
    };
    const auto box = [&page](double x, double y, double w, double h, const QString &text,
                             int align = Qt::AlignLeft | Qt::AlignVCenter) {
        page.textInBox(x, y, w, h, text, align);
    };
    BandedReport r;
    r.setReportHeader(420, [&](PageLayer &, double y) {
        font(tahoma, 12, true);
        box(165, y, 4005, 420, in.unitName);
        font(QStringLiteral("Verdana"), 12, true);
        box(4245, y, 5430, 420, QStringLiteral("Dayanıklı Taşınır Liste"));
        font(arial, 8.25, false);
        box(9600, y, 1440, 420, in.today.toString(QStringLiteral("dd.MM.yyyy")));
    });
    r.setPageHeader(315, [&](PageLayer &p, double y, int n, int pages) {
        font(sansSerif, 8.25, true);
        box(120, y, 840, 315, QStringLiteral("Tarih"));
        box(1095, y, 555, 315, QStringLiteral("FişNo"));
        box(2055, y, 900, 315, QStringLiteral("Malzeme"));
        box(2910, y, 1860, 315, QStringLiteral("Özellik-Marka"));
        box(6000, y, 1050, 315, QStringLiteral("Miktar"));
        box(7200, y, 1440, 315, QStringLiteral("SicilNo"));
        font(arial, 8.25, false);
        box(9570, y, 915, 315, QStringLiteral("%1 / %2").arg(n).arg(pages));
        p.line(105, y + 315, 105 + 9345, y + 315);
    });
    r.setDetail(315, int(in.rows.size()), [&](PageLayer &p, double y, int i) {
        const OneUnitPrint::Line &s = in.rows.at(i);
        font(arial, 8.25, false);
        p.line(90, y, 90, y + 315);
        box(195, y, 870, 315, s.date);
        box(1230, y, 495, 315, s.voucherNo);
        box(2070, y, 3768, 315, s.description);
        box(QuantityLeft, y, QuantityWidth, 315, s.quantity, Qt::AlignRight | Qt::AlignVCenter);
        box(7215, y, 2055, 315, s.registryNo);
        p.line(9447, y, 9447, y + 315);
    });
    r.setPageFooter(30, [](PageLayer &p, double y) { p.line(120, y, 120 + 9357, y); });
    r.setReportFooter(360, [&](PageLayer &p, double y) {
        p.line(120, y, 120 + 9357, y);
        font(arial, 8.25, true);
        box(QuantityLeft, y + 30, QuantityWidth, 315, in.total, Qt::AlignRight | Qt::AlignVCenter);
    });
    r.draw(page);
}

} // namespace Durables
