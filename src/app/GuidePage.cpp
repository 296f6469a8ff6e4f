#include "app/GuidePage.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int TwipsPerPixel = 15;

struct Callout {
    QPoint target;  // the point on the drawn window the callout explains
    QRect box;      // where its explanation stands
    QString text;
};

const QColor Ink(20, 20, 20);
const QColor CalloutColor(196, 30, 58);
const QColor WindowBack(236, 236, 236);
const QColor TitleBar(0, 0, 128);
const QColor BoxBack(255, 255, 192);

QFont font(double points, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void title(QPainter &p, const QRect &r, const QString &text)
{
    p.setFont(font(15, true));
    p.setPen(TitleBar);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
    p.setPen(QPen(TitleBar, 2));
    p.drawLine(r.bottomLeft(), r.bottomRight());
}

void windowFrame(QPainter &p, const QRect &r, const QString &caption)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(WindowBack);
    p.drawRect(r);
    const QRect bar(r.left(), r.top(), r.width(), 28);
    p.fillRect(bar, TitleBar);
    p.setPen(Qt::white);
    p.setFont(font(10, true));
    p.drawText(bar.adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
    p.drawText(bar.adjusted(0, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("✕"));
}

void field(QPainter &p, const QPoint &at, int labelWidth, int boxWidth, const QString &label,
           const QString &value = QString())
{
    p.setFont(font(8.5));
    p.setPen(Ink);
    p.drawText(QRect(at.x(), at.y(), labelWidth, 24), Qt::AlignLeft | Qt::AlignVCenter, label);
    const QRect box(at.x() + labelWidth, at.y(), boxWidth, 24);
    p.setBrush(BoxBack);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawRect(box);
    if (!value.isEmpty()) {
        p.setPen(Qt::red);
        p.setFont(font(8.5, true));
        p.drawText(box.adjusted(5, 0, -5, 0), Qt::AlignLeft | Qt::AlignVCenter, value);
    }
}

void button(QPainter &p, const QRect &r, const QString &caption)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 4, 4);
    p.setPen(Ink);
    p.setFont(font(8, true));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, caption);
}

void option(QPainter &p, const QPoint &at, const QString &caption, bool checked)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(at.x(), at.y() + 5, 13, 13));
    if (checked) {
        p.setBrush(Ink);
        p.drawEllipse(QRect(at.x() + 4, at.y() + 9, 5, 5));
    }
    p.setFont(font(8.5));
    p.drawText(QRect(at.x() + 18, at.y(), 90, 24), Qt::AlignLeft | Qt::AlignVCenter, caption);
}

// A grid with a header row and empty lines; returns the rectangles of the header cells.
QList<QRect> grid(QPainter &p, const QRect &r, const QStringList &headers, const QList<int> &widths,
                  int rowHeight, const QList<QStringList> &rows = {})
{
    QList<QRect> cells;
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    int x = r.left();
    for (int i = 0; i < headers.size(); ++i) {
        const QRect cell(x, r.top(), widths.value(i), rowHeight);
        cells << cell;
        p.fillRect(cell, QColor(210, 210, 225));
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.drawRect(cell);
        p.setPen(Ink);
        p.setFont(font(8, true));
        p.drawText(cell, Qt::AlignCenter, headers.at(i));
        p.setPen(QPen(QColor(200, 200, 200), 1));
        p.drawLine(x, r.top() + rowHeight, x, r.bottom());
        x += widths.value(i);
    }
    for (int y = r.top() + 2 * rowHeight; y < r.bottom(); y += rowHeight)
        p.drawLine(r.left(), y, r.right(), y);
    p.setFont(font(8));
    p.setPen(Ink);
    for (int row = 0; row < rows.size(); ++row) {
        for (int col = 0; col < rows.at(row).size() && col < cells.size(); ++col) {
            const QRect cell(cells.at(col).left() + 4, r.top() + (row + 1) * rowHeight,
                             cells.at(col).width() - 8, rowHeight);
            p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, rows.at(row).at(col));
        }
    }
    return cells;
}

// Numbered markers on the drawn window and, with the same numbers, the
// explanations beside it.
void callouts(QPainter &p, const QList<Callout> &list)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < list.size(); ++i) {
        const Callout &c = list.at(i);
        const QString number = QString::number(i + 1);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(CalloutColor);
        p.drawEllipse(QPointF(c.target), 10, 10);
        p.setFont(font(8, true));
        p.drawText(QRectF(c.target.x() - 10, c.target.y() - 10, 20, 20), Qt::AlignCenter, number);

        p.setPen(QPen(CalloutColor, 1.5));
        p.setBrush(QColor(255, 248, 240));
        p.drawRoundedRect(c.box, 6, 6);
        p.setBrush(CalloutColor);
        p.drawEllipse(QPointF(c.box.left() + 16, c.box.top() + 16), 10, 10);
        p.setPen(Qt::white);
        p.drawText(QRectF(c.box.left() + 6, c.box.top() + 6, 20, 20), Qt::AlignCenter, number);
        p.setPen(Ink);
        p.setFont(font(8.5));
        p.drawText(c.box.adjusted(32, 6, -8, -6), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   c.text);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

void notes(QPainter &p, const QRect &r, const QString &heading, const QStringList &lines)
{
    p.setPen(QPen(TitleBar, 1));
    p.setBrush(QColor(235, 242, 255));
    p.drawRoundedRect(r, 6, 6);
    p.setPen(TitleBar);
    p.setFont(font(10, true));
    p.drawText(r.adjusted(12, 8, -12, 0), Qt::AlignLeft | Qt::AlignTop, heading);
    p.setPen(Ink);
    p.setFont(font(9));
    int y = r.top() + 34;
    for (const QString &line : lines) {
        p.drawText(QRect(r.left() + 16, y, r.width() - 28, 22), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("•  ") + line);
        y += 24;
    }
}

QStringList fisTexts()
{
    return {
        QStringLiteral("Fiş No: yeni fişte sıradaki numara kendiliğinden gelir. Kayıtlı bir "
                       "fişi getirmek için numarasını yazıp Enter'a basın."),
        QStringLiteral("Tarih: gg.aa.yyyy biçiminde yazılır; fiş, tarihinin yılına kaydedilir."),
        QStringLiteral("Kabul Sayı ve Kabul Tarih: yalnız giriş fişinde doldurulur."),
        QStringLiteral("Nereden Geldiği: malzemenin alındığı yer ya da kurum."),
        QStringLiteral("Hesap Kodu: listeden seçin; F8 ile malzeme sınıf tanımına geçebilirsiniz."),
        QStringLiteral("Miktar ve Birim Fiyat: ondalık kısmı virgülle yazın (örnek 12,50)."),
        QStringLiteral("İşlem Türü: satın alma, tüketim, devir gibi hareketin türü."),
        QStringLiteral("F1 kaydeder, F2 fişi yazdırır, F3 yeni fiş açar, F5 siler, Esc "
                       "pencereyi kapatır."),
    };
}

QStringList defterTexts()
{
    return {
        QStringLiteral("Tarih aralığı: listeye girecek hareketlerin ilk ve son tarihi."),
        QStringLiteral("Giriş / Çıkış: yalnız girenleri ya da yalnız çıkanları gösterir."),
        QStringLiteral("Yazı Boyutu: kağıda yazılacak yazının büyüklüğü."),
        QStringLiteral("Dikey / Yatay: kağıdın yönü."),
        QStringLiteral("Sayfa Satır: bir sayfaya yazılacak satır sayısı."),
        QStringLiteral("Listele listeyi yeniden hazırlar, F2 kağıda yazdırır, Esc kapatır."),
    };
}

void drawFis(QPainter &p)
{
    title(p, QRect(20, 8, 975, 34), QStringLiteral("Taşınır Fiş Hazırlama Klavuzu"));
    const QPoint w(20, 56);
    windowFrame(p, QRect(w, QSize(640, 520)), QStringLiteral("Taşınır İşlem Fişi"));
    p.setPen(TitleBar);
    p.setFont(font(10, true));
    p.drawText(QRect(w.x() + 12, w.y() + 32, 400, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Giriş ve Birime Çıkış"));
    const QStringList left{QStringLiteral("Fiş No"), QStringLiteral("Tarih"),
                           QStringLiteral("Teslim Alan"), QStringLiteral("Belge Türü")};
    const QStringList leftValues{QStringLiteral("12"), QStringLiteral("05.03.2024"), QString(),
                                 QStringLiteral("Fatura")};
    const QStringList right{QStringLiteral("Kabul Sayı"), QStringLiteral("Kabul Tarih"),
                            QStringLiteral("Nereden Geldiği"), QStringLiteral("Belge No")};
    for (int i = 0; i < 4; ++i) {
        field(p, QPoint(w.x() + 12, w.y() + 64 + 32 * i), 98, 150, left.at(i), leftValues.at(i));
        field(p, QPoint(w.x() + 300, w.y() + 64 + 32 * i), 120, 190, right.at(i));
    }
    const QRect gridRect(w.x() + 12, w.y() + 200, 616, 232);
    const QList<QRect> cells =
        grid(p, gridRect,
             {QStringLiteral("Hesap Kodu"), QStringLiteral("Malzeme Adı"), QStringLiteral("Birim"),
              QStringLiteral("Miktar"), QStringLiteral("B.Fiyat"), QStringLiteral("Tutar"),
              QStringLiteral("İşlem")},
             {118, 170, 60, 62, 76, 80, 50}, 26,
             {{QStringLiteral("150 01 01 001"), QStringLiteral("A4 KAĞIT"), QStringLiteral("Paket"),
               QStringLiteral("10"), QStringLiteral("95,00"), QStringLiteral("950,00"),
               QStringLiteral("1")}});
    field(p, QPoint(w.x() + 300, w.y() + 440), 90, 110, QStringLiteral("Toplam"),
          QStringLiteral("950,00"));
    field(p, QPoint(w.x() + 12, w.y() + 440), 90, 110, QStringLiteral("KDV Toplam"),
          QStringLiteral("171,00"));
    const QStringList buttons{QStringLiteral("F1 Kayıt"), QStringLiteral("F2 Yaz"),
                              QStringLiteral("F3 Yeni"), QStringLiteral("F5 Sil"),
                              QStringLiteral("F8 Sınıf"), QStringLiteral("F9 Geçmiş"),
                              QStringLiteral("Esc Çıkış")};
    for (int i = 0; i < buttons.size(); ++i)
        button(p, QRect(w.x() + 12 + 88 * i, w.y() + 476, 84, 34), buttons.at(i));

    const QStringList texts = fisTexts();
    const QList<QPoint> targets{
        QPoint(w.x() + 260, w.y() + 64),
        QPoint(w.x() + 260, w.y() + 96),
        QPoint(w.x() + 610, w.y() + 64),
        QPoint(w.x() + 610, w.y() + 128),
        cells.at(0).topRight(),
        cells.at(3).topRight(),
        cells.at(6).topRight() - QPoint(4, 0),
        QPoint(w.x() + 96, w.y() + 476),
    };
    QList<Callout> list;
    for (int i = 0; i < texts.size(); ++i)
        list << Callout{targets.at(i), QRect(680, 56 + 94 * i, 320, 84), texts.at(i)};
    callouts(p, list);
    notes(p, QRect(20, 600, 640, 200), QStringLiteral("Kısayol tuşları"),
          {QStringLiteral("Enter ya da Aşağı ok: sonraki alana geçer."),
           QStringLiteral("Yukarı ok: önceki alana döner."),
           QStringLiteral("F10: satırın hesap kodunu listeden seçer."),
           QStringLiteral("Ctrl+F6: birim fiyata KDV ekler."),
           QStringLiteral("Yazılanlar F1'e basılmadan kaydedilmez.")});
}

void drawDefter(QPainter &p)
{
    title(p, QRect(15, 6, 745, 30), QStringLiteral("Defter, Cetvel ve Rapor Kullanma Klavuzu"));
    const QPoint w(15, 46);
    windowFrame(p, QRect(w, QSize(440, 420)), QStringLiteral("Tüketim Malzemeleri Defteri"));
    grid(p, QRect(w.x() + 8, w.y() + 36, 262, 376),
         {QStringLiteral("Tarih"), QStringLiteral("Fiş No"), QStringLiteral("Giren"),
          QStringLiteral("Çıkan"), QStringLiteral("Kalan")},
         {70, 48, 46, 46, 52}, 24,
         {{QStringLiteral("05.03.2024"), QStringLiteral("12"), QStringLiteral("10"), QString(),
           QStringLiteral("10")},
          {QStringLiteral("08.03.2024"), QStringLiteral("3"), QString(), QStringLiteral("4"),
           QStringLiteral("6")}});
    const int px = w.x() + 278;
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(QColor(220, 230, 245));
    p.drawRect(QRect(px, w.y() + 36, 154, 376));
    field(p, QPoint(px + 6, w.y() + 44), 40, 96, QStringLiteral("İlk"), QStringLiteral("01.01.2024"));
    field(p, QPoint(px + 6, w.y() + 72), 40, 96, QStringLiteral("Son"), QStringLiteral("31.12.2024"));
    option(p, QPoint(px + 8, w.y() + 110), QStringLiteral("Giriş"), true);
    option(p, QPoint(px + 76, w.y() + 110), QStringLiteral("Çıkış"), false);
    field(p, QPoint(px + 6, w.y() + 150), 92, 44, QStringLiteral("Yazı Boyutu"), QStringLiteral("9"));
    option(p, QPoint(px + 8, w.y() + 186), QStringLiteral("Dikey"), true);
    option(p, QPoint(px + 76, w.y() + 186), QStringLiteral("Yatay"), false);
    field(p, QPoint(px + 6, w.y() + 222), 92, 44, QStringLiteral("Sayfa Satır"), QStringLiteral("40"));
    button(p, QRect(px + 12, w.y() + 268, 130, 34), QStringLiteral("Listele"));
    button(p, QRect(px + 12, w.y() + 310, 130, 34), QStringLiteral("F2 Yaz"));
    button(p, QRect(px + 12, w.y() + 352, 130, 34), QStringLiteral("Esc Çıkış"));

    const QStringList texts = defterTexts();
    const QList<QPoint> targets{
        QPoint(px + 142, w.y() + 72),  QPoint(px + 142, w.y() + 122),
        QPoint(px + 142, w.y() + 150), QPoint(px + 142, w.y() + 198),
        QPoint(px + 142, w.y() + 222), QPoint(px + 142, w.y() + 268),
    };
    QList<Callout> list;
    for (int i = 0; i < texts.size(); ++i)
        list << Callout{targets.at(i), QRect(465, 46 + 72 * i, 210, 64), texts.at(i)};
    callouts(p, list);
    notes(p, QRect(15, 478, 745, 96), QStringLiteral("Nasıl kullanılır"),
          {QStringLiteral("Tarih aralığını ve seçimleri yapın, Listele ile listeyi hazırlayın."),
           QStringLiteral("Liste ekrandakinin aynısı olarak F2 ile kağıda yazdırılır.")});
}

} // namespace

namespace GuidePage {

QSize boxTwips(Kind kind)
{
    return kind == Kind::Fis ? QSize(20760, 16140) : QSize(15240, 8820);
}

QSize boxPixels(Kind kind)
{
    const QSize t = boxTwips(kind);
    return QSize(t.width() / TwipsPerPixel, t.height() / TwipsPerPixel);
}

QSize pictureSize(Kind kind)
{
    return kind == Kind::Fis ? QSize(1015, 819) : QSize(772, 581);
}

QStringList callouts(Kind kind)
{
    return kind == Kind::Fis ? fisTexts() : defterTexts();
}

QImage page(Kind kind)
{
    QImage image(boxPixels(kind), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QRect picture(QPoint(0, 0), pictureSize(kind));
    p.setClipRect(picture);
    p.fillRect(picture, QColor(250, 250, 246));
    if (kind == Kind::Fis)
        drawFis(p);
    else
        drawDefter(p);
    p.setClipping(false);
    p.setPen(QPen(QColor(180, 180, 180), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(picture.adjusted(0, 0, -1, -1));
    return image;
}

} // namespace GuidePage
