#include "reports/schedules/SchedulePrint.h"

#include "common/PageLayer.h"
#include "reports/ColumnWriter.h"

#include <cmath>

namespace Schedule {

namespace {

// Where the columns of a row start (tab columns) and how many characters the
// code, name and unit print.
constexpr int NumberTab = 0;
constexpr int CodeTab = 5;
constexpr int NameTab = 16;
constexpr int NameWidth = 32;
constexpr int UnitTab = 50;
constexpr int UnitWidth = 6;

// Quantities take 12 characters ("9.999.999,99"), values 14 ("999.999.999,99"),
// each after one blank.
constexpr int FigureTabs[10] = {57, 70, 85, 98, 113, 126, 141, 154, 169, 182};
constexpr int QuantityWidth = 12;
constexpr int ValueWidth = 14;

// Page length of the line counter: it starts at 8 on the first page, at 5
// after a break, and a row comes on a new page once it has passed 46.
constexpr int PageLength = 46;
constexpr int FirstPageLines = 8;
constexpr int HeadingLines = 5;

QString rule(ColumnWriter &w)
{
    return w.rule(tableColumns());
}

// A figure printed so that it ends at the right edge of its cell.
void figure(ColumnWriter &w, int i, const QString &text)
{
    w.writeRightFitted(figureTab(i), figureWidth(i), text);
    w.tab(figureTab(i) + figureWidth(i) + 1);
}

void columnHeading(ColumnWriter &w, bool firstLevel, const QString &lastGroup)
{
    const QString level = firstLevel ? QStringLiteral("1. Düzey") : QStringLiteral("2. Düzey");
    w.write(NumberTab, rule(w));
    w.endLine();
    w.write(NumberTab, QStringLiteral("Sıra"));
    w.write(CodeTab, level);
    w.write(NameTab, QStringLiteral(" Taşınır ") + level);
    w.write(UnitTab, QStringLiteral("Ölçü"));
    const QString groups[5] = {QStringLiteral("GeçenYılDevreden"), QStringLiteral("Yıl İçinde Giren"),
                               QStringLiteral("TOPLAM"), QStringLiteral("Yıl İçinde Çıkan"), lastGroup};
    for (int g = 0; g < 5; ++g)
        w.write(figureTab(2 * g) + 8, groups[g]);
    w.endLine();
    w.write(NumberTab, QStringLiteral("No "));
    w.write(CodeTab, QStringLiteral("Detay Kod "));
    w.write(NameTab, QStringLiteral(" Detay Adı        "));
    w.write(UnitTab, QStringLiteral("Birimi "));
    for (int i = 0; i < 10; ++i)
        figure(w, i, i % 2 == 0 ? QStringLiteral("Miktar") : QStringLiteral("Tutar"));
    w.endLine();
    w.write(NumberTab, rule(w));
    w.endLine();
}

void row(ColumnWriter &w, const QStringList &cells)
{
    w.write(NumberTab, cells.value(0));
    w.write(CodeTab, cells.value(1));
    w.write(NameTab, cells.value(2).left(NameWidth));
    // The totals row (no number, no code) carries its label in the unit's
    // place: printed whole, smaller, before the first figure.
    if (cells.value(0).trimmed().isEmpty() && cells.value(1).trimmed().isEmpty())
        w.writeShrunk(UnitTab, FigureTabs[0] - UnitTab, cells.value(3));
    else
        w.write(UnitTab, cells.value(3).left(UnitWidth));
    for (int i = 0; i < 10; ++i)
        figure(w, i, cells.value(4 + i));
    w.endLine();
}

void emptyLines(ColumnWriter &w, int count)
{
    for (int i = 0; i < count; ++i) {
        w.write(QString());
        w.endLine();
    }
}

// The store officer's signature block: the office over the two names.
void officerSignature(ColumnWriter &w, const DocumentSettings &s, const QString &office)
{
    w.write(75, office);
    w.endLine();
    emptyLines(w, 2);
    w.write(75, s.EnvartaMemuru2);
    w.endLine();
    w.write(75, s.EnvartaMemuru1);
    w.endLine();
}

// The rows with the page breaks of the line counter.
void rows(ColumnWriter &w, const PrintInput &in, const QString &lastGroup)
{
    const bool firstLevel = in.kind == Kind::KesinHesap;
    columnHeading(w, firstLevel, lastGroup);
    w.setPaging(PageLength, 1,
                [firstLevel, lastGroup](ColumnWriter &sw) { columnHeading(sw, firstLevel, lastGroup); },
                HeadingLines);
    w.setLineCount(FirstPageLines);
    for (const QStringList &cells : in.rows) {
        w.beforeRow();
        row(w, cells);
        w.afterRow();
    }
}

// The five lines between the heading blocks; the first names the filters of a
// restricted schedule, so that it never passes for a complete one.
void gap(ColumnWriter &w, const PrintInput &in)
{
    if (!in.restrictions.isEmpty()) {
        w.write(2, QStringLiteral("Kısıtlı Döküm : ") + in.restrictions);
        w.endLine();
        emptyLines(w, 4);
    } else {
        emptyLines(w, 5);
    }
}

// A closing block of the given number of lines starts a new page, under the
// column heading, when it would not fit below the last row.
void keepTogether(ColumnWriter &w, int lines)
{
    if (w.y() + lines * w.page().lineHeight() <= w.page().pageHeight())
        return;
    w.setLineCount(PageLength + 1);
    w.beforeRow();
}

// The institution block of TMY-13 and TM-15: on the right the account's name,
// the given label and value, and the unit label.
void institution(ColumnWriter &w, const PrintInput &in, const QString &label, const QString &value)
{
    InstitutionBlock block;
    block.leftLabels = {QStringLiteral("İl ve İlçenin                  Adı  : "),
                          QStringLiteral("Harcama Biriminin      Adı  : "),
                          QStringLiteral("Ambarın                       Adı  : "),
                          QStringLiteral("Muhasebe Biriminin     Adı  : ")};
    block.rightLabels = {QStringLiteral("Taşınır Adi   : "), label, QStringLiteral(" Ölçü Birimi  : ")};
    block.rightValues = {singleAccount(in.rows).name, value, QString()};
    block.write(w, in.settings);
}

QString title(const QString &text, const QString &number)
{
    return text + QStringLiteral("   ") + number;
}

void countSchedule(ColumnWriter &w, const PrintInput &in)
{
    const DocumentSettings &s = in.settings;
    w.page().setBold(true);
    w.write(NumberTab, title(QStringLiteral(" TAŞINIR SAYIM ve DÖKÜM CETVELİ  "), in.printNumber));
    w.page().setBold(false);
    w.endLine();
    institution(w, in, QStringLiteral("Taşınır Kod  : "), singleAccount(in.rows).code);
    gap(w, in);
    rows(w, in, QStringLiteral("Gelecek Yıla Devir"));

    keepTogether(w, 14);
    officerSignature(w, s, QStringLiteral("TAŞINIR KAYIT VE KONTROL YETKİLİSİ"));
    emptyLines(w, 1);
    w.write(15, QStringLiteral("S       A       Y       I       M                    "
                             "K       U       R       U       L       U"));
    w.endLine();
    emptyLines(w, 3);
    w.write(5, s.SayimBaskan);
    w.write(40, s.SayimUye1);
    w.write(70, s.SayimUye2);
    w.endLine();
    w.write(5, s.SayimBaskanUnvan);
    w.write(30, s.SayimUyeUnvan1);
    w.write(70, s.SayimUyeUnvan2);
    w.endLine();
    emptyLines(w, 1);
    w.write(NumberTab, QStringLiteral("TMY Örnek. 13"));
    w.endLine();
}

void accountSchedule(ColumnWriter &w, const PrintInput &in)
{
    institution(w, in, QStringLiteral("1.Düzey Kod  : "), in.firstLevel);
    gap(w, in);
    w.page().setBold(true);
    w.write(NumberTab, title(in.firstLevel + QStringLiteral("  TAŞINIR HESAP CETVELİ  "), in.printNumber));
    w.page().setBold(false);
    w.endLine();
    rows(w, in, QStringLiteral("Gelecek Yıla Devreden"));

    keepTogether(w, 8);
    emptyLines(w, 1);
    w.write(5, QStringLiteral("Yukarıdaki miktar ve tutarlar Harcama Birimi Taşınır Yönetim Hesabı "
                            "Cetvellerinde gösterilen miktar ve tutarlarla uyumludur.   ")
                 + in.today.toString(QStringLiteral("dd.MM.yyyy")));
    w.endLine();
    emptyLines(w, 1);
    officerSignature(w, in.settings, QStringLiteral(" Taşınır Konsolide Görevlisi "));
}

void finalAccountSummary(ColumnWriter &w, const PrintInput &in)
{
    const DocumentSettings &s = in.settings;
    w.page().setBold(true);
    w.write(NumberTab, title(QStringLiteral(" KESİN HESAP İCMAL CETVELİ  "), in.printNumber));
    w.page().setBold(false);
    w.endLine();
    w.write(2, QStringLiteral("İdarenin Adı  : ") + s.KurumAdi.trimmed());
    w.write(60, QStringLiteral(" Kod : ") + s.KurumKod);
    const SingleAccount one = singleAccount(in.rows);
    w.write(106, QStringLiteral("Taşınır Kod  : ") + one.code + (one.code.isEmpty() ? QString() : QStringLiteral("  ") + one.name));
    w.endLine();
    gap(w, in);
    rows(w, in, QStringLiteral("Gelecek Yıla Devir"));
}

} // namespace

int figureTab(int i)
{
    return FigureTabs[i];
}

int figureWidth(int i)
{
    return i % 2 == 0 ? QuantityWidth : ValueWidth;
}

int tableColumns()
{
    return figureTab(9) + figureWidth(9) + 1;
}

void print(PageLayer &page, const PrintInput &in)
{
    // The chosen size, made smaller until the table fits the paper's width.
    ColumnWriter w(page);
    w.fitFont(tableColumns(), in.fontSize);
    switch (in.kind) {
    case Kind::Sayim: countSchedule(w, in); break;
    case Kind::Hesap: accountSchedule(w, in); break;
    case Kind::KesinHesap: finalAccountSummary(w, in); break;
    }
}

} // namespace Schedule
