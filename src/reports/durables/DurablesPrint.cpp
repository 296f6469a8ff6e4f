#include "reports/durables/DurablesPrint.h"

#include "common/Kayit.h"
#include "common/PageLayer.h"
#include "reports/BantliRapor.h"
#include "reports/SutunYazici.h"

namespace Durables {

namespace {

// The line counter: 8 after the first page's heading, 5 after a break; a row
// comes on a new page once it has passed 46.
constexpr int SayfaBoyu = 46;
constexpr int IlkSayac = 8;
constexpr int BaslikSatirlari = 5;

QString date(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString rightAligned(const QString &value, int width)
{
    return Kayit::sagaYaslaSifirsiz(value, width);
}

void institution(SutunYazici &w, const DocumentSettings &settings, const QStringList &rightLabels,
                 const QStringList &rightValues)
{
    KurumBlogu block;
    block.solEtiketler = {QStringLiteral("İl ve İlçenin                  Adı  : "),
                          QStringLiteral("Harcama Biriminin      Adı  : "),
                          QStringLiteral("Ambarın                       Adı  : "),
                          QStringLiteral("Muhasebe Biriminin     Adı  : ")};
    block.sagEtiketler = rightLabels;
    block.sagDegerler = rightValues;
    block.yaz(w, settings);
}

void title(SutunYazici &w, const QString &text, double bodySize, int columns)
{
    w.page().setFontSize(14);
    w.yaz(0, text);
    w.satirSonu();
    w.yaziSigdir(columns, bodySize);
}

// The rows with the page breaks of the line counter; heading is printed
// before the first row and after every break.
void rowsWithBreaks(SutunYazici &w, const QVector<QStringList> &rows,
                    const SutunYazici::Baslik &heading,
                    const std::function<void(SutunYazici &, const QStringList &)> &row)
{
    heading(w);
    w.sayfalama(SayfaBoyu, 1, heading, BaslikSatirlari);
    w.setSayac(IlkSayac);
    for (const QStringList &cells : rows) {
        w.satirOncesi();
        row(w, cells);
        w.satirSonu();
        w.satirSonrasi();
    }
}

// ---- durable-goods list ----
constexpr int ListeSutunlari = 115;

void listeHeading(SutunYazici &w, bool tuketim)
{
    w.yaz(0, QString(106, u'-'));
    w.satirSonu();
    w.page().setUnderline(true);
    w.yaz(0, QStringLiteral("Sıra"));
    w.yaz(5, QStringLiteral("Tarih    "));
    w.yaz(15, QStringLiteral("FişNo"));
    w.yaz(22, QStringLiteral("Malzeme Adı   "));
    w.yaz(43, QStringLiteral("Ozellik "));
    w.yaz(63, QStringLiteral("Miktar"));
    w.yaz(73, tuketim ? QStringLiteral("        ") : QStringLiteral("Sicil No"));
    w.yaz(88, QStringLiteral("Kime Verildiği"));
    w.page().setUnderline(false);
    w.satirSonu();
}

// ---- count report ----
constexpr int SayimSutunlari = 172;

void sayimHeading(SutunYazici &w)
{
    // One rule across the whole table.
    const double dash = w.page().textWidth(QStringLiteral("-"));
    w.yaz(0, QString(dash > 0 ? int(SayimSutunlari * w.sutunGenisligi() / dash) : 0, u'-'));
    w.satirSonu();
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
        w.yaz(tabs[i], QString::fromUtf8(line1[i]));
    w.satirSonu();
    for (int i = 0; i < 11; ++i)
        w.yaz(tabs2[i], QString::fromUtf8(line2[i]));
    w.page().setUnderline(false);
    w.satirSonu();
}

} // namespace

void printListe(PageLayer &page, const ListeBaski &in)
{
    const bool tuketim = in.hangi == QLatin1String("T");
    SutunYazici w(page);
    title(w,
          (tuketim ? QStringLiteral(" Birim Tüketim Liste     ") : QStringLiteral(" Dayanıklı Taşınır Liste     "))
              + QStringLiteral("   -   ") + in.uniteKod + QStringLiteral("  ") + in.uniteAd
              + QStringLiteral("             ") + in.baskiNo,
          in.fontSize, ListeSutunlari);
    institution(w, in.settings,
                {QStringLiteral("Taşınır Adi   : "), QStringLiteral("Taşınır Kod  : "),
                 QStringLiteral("  Ölçü Birimi  : ")},
                {in.uniteAd, in.uniteKod, QString()});
    w.yaz(1, date(in.from) + QStringLiteral(" -") + date(in.to));
    w.satirSonu();
    int sira = 0;
    rowsWithBreaks(
        w, in.rows, [tuketim](SutunYazici &sw) { listeHeading(sw, tuketim); },
        [&sira, tuketim](SutunYazici &sw, const QStringList &c) {
            if (!c.value(5).isEmpty())
                sw.yaz(0, QString::number(++sira).left(4));
            sw.yaz(5, c.value(1));
            sw.yaz(16, rightAligned(c.value(2), 5));
            sw.yaz(22, c.value(3).left(20));
            sw.yaz(43, c.value(4).left(20));
            sw.yaz(63, rightAligned(c.value(5), 9));
            if (!tuketim)
                sw.yaz(73, rightAligned(c.value(7), 15));
            sw.yaz(88, c.value(6));
        });
}

void printSayim(PageLayer &page, const SayimBaski &in)
{
    const DocumentSettings &s = in.settings;
    SutunYazici w(page);
    title(w, QStringLiteral("   S  A Y  I  M      T  U  T  A  N  A  Ğ  I   ") + QStringLiteral("   ") + in.baskiNo,
          in.fontSize, SayimSutunlari);
    institution(w, s,
                {QStringLiteral("Taşınır Adi   : "), QStringLiteral("Taşınır Kod  : "),
                 QStringLiteral(" Ölçü Birimi  : ")},
                {in.hesapAdi, in.hesapKod, in.olcuBirimi});
    w.yaz(1, QStringLiteral("GİRİŞ"));
    w.yaz(130, date(in.from) + QStringLiteral(" -") + date(in.to));
    w.yaz(166, QStringLiteral("ÇIKIŞ"));
    w.satirSonu();
    rowsWithBreaks(w, in.rows, sayimHeading, [](SutunYazici &sw, const QStringList &c) {
        sw.yaz(0, c.value(1));
        sw.yaz(15, c.value(2).left(20));
        sw.yaz(36, c.value(3).left(7));
        sw.yaz(44, rightAligned(c.value(4), 9));
        sw.yaz(60, rightAligned(c.value(5), 10));
        sw.yaz(70, rightAligned(c.value(6), 11));
        sw.yaz(85, c.value(7));
        sw.yaz(99, c.value(8));
        sw.yaz(109, rightAligned(c.value(9), 5));
        sw.yaz(117, c.value(10).left(10));
        sw.yaz(127, c.value(11).left(12));
    });
    // The committee's block stays together: on a new page under the heading
    // when it would not fit below the last row.
    if (w.y() + 9 * page.lineHeight() > page.pageHeight()) {
        w.setSayac(SayfaBoyu + 1);
        w.satirOncesi();
    }
    w.satirSonu();
    w.yaz(15, QStringLiteral("S       A       Y       I       M                    "
                             "K       U       R       U       L       U"));
    w.satirSonu();
    for (int i = 0; i < 3; ++i)
        w.satirSonu();
    w.yaz(5, s.SayimBaskan);
    w.yaz(40, s.SayimUye1);
    w.yaz(70, s.SayimUye2);
    w.satirSonu();
    w.yaz(5, s.SayimBaskanUnvan);
    w.yaz(30, s.SayimUyeUnvan1);
    w.yaz(70, s.SayimUyeUnvan2);
    w.satirSonu();
    w.satirSonu();
    w.yaz(0, QStringLiteral("TMY Örnek. 12"));
    w.satirSonu();
}

} // namespace Durables

namespace Durables {

// The one-unit report: the sections at their twip places as the layout of the
// report sets them out, on an A4 portrait page.
void printTekUnite(PageLayer &page, const TekUniteBaski &in)
{
    const QString arial = QStringLiteral("Arial");
    const auto font = [&page](const QString &family, double size, bool bold) {
        page.setFontFamily(family);
        page.setFontSize(size);
        page.setBold(bold);
    };
    const auto box = [&page](double x, double y, double w, double h, const QString &text,
                             int align = Qt::AlignLeft | Qt::AlignVCenter) {
        page.textInBox(x, y, w, h, text, align);
    };
    BantliRapor r;
    r.setRaporBasi(420, [&](PageLayer &, double y) {
        font(QStringLiteral("Tahoma"), 12, true);
        box(165, y, 4005, 420, in.uniteAd);
        font(QStringLiteral("Verdana"), 12, true);
        box(4245, y, 5430, 420, QStringLiteral("Dayanıklık Taşınır Liste"));
        font(arial, 8.25, false);
        box(9600, y, 1440, 420, in.today.toString(QStringLiteral("dd.MM.yyyy")));
    });
    r.setSayfaBasi(315, [&](PageLayer &p, double y, int n, int pages) {
        font(QStringLiteral("MS Sans Serif"), 8.25, true);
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
    r.setDetay(315, int(in.rows.size()), [&](PageLayer &p, double y, int i) {
        const TekUniteBaski::Satir &s = in.rows.at(i);
        font(arial, 8.25, false);
        p.line(90, y, 90, y + 315);
        box(195, y, 870, 315, s.tarih);
        box(1230, y, 495, 315, s.fisNo);
        box(2070, y, 3768, 315, s.ozellik);
        box(6045, y, 1110, 315, s.miktar, Qt::AlignRight | Qt::AlignVCenter);
        box(7215, y, 2055, 315, s.sicilNo);
        p.line(9447, y, 9447, y + 315);
    });
    r.setSayfaSonu(30, [](PageLayer &p, double y) { p.line(120, y, 120 + 9357, y); });
    r.setRaporSonu(360, [&](PageLayer &p, double y) {
        p.line(120, y, 120 + 9357, y);
        font(arial, 8.25, true);
        box(6105 - 60, y + 30, 1185, 315, in.toplam, Qt::AlignRight | Qt::AlignVCenter);
    });
    r.ciz(page);
}

} // namespace Durables
