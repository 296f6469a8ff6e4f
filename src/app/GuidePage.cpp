/*
 * Draws the two guide pages with QPainter at fixed pixel coordinates. The page function makes the
 * image, clips it to the picture's area and hands the painter to drawFis or drawDefter, which
 * build a mock window from small helpers and lay numbered callouts over it. The helpers share that
 * painter and leave their pen, brush and font behind, so drawing between two calls has to set its
 * own. Texts and captions are lists matched by position: the index of an explanation picks its
 * marker, and the captions from fisWindow are read by index.
 */
#include "app/GuidePage.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int TwipsPerPixel = 15;

// The position in the list gives the callout its number. Both places are in pixels of the guide
// picture, not relative to the drawn window.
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

// Sizes are in points while the layout is in fixed pixels, so a larger size can outgrow the
// rectangles the callers pass.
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

// The outline goes first because the bar is painted over its top 28 pixels. Content has to start
// below the bar: drawFis begins 34 pixels under the top edge, drawDefter 36.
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

// Label and box stand side by side, so the box ends at labelWidth + boxWidth. drawDefter uses 40 +
// 96 and 92 + 44, both 136, which lines up the right edges of its boxes. An empty value leaves the
// box blank.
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

// The 5-pixel dot is centred in the 13-pixel ring by an offset of (13 - 5) / 2 = 4, hence 9 = 5 +
// 4 downwards. The caption starts 18 pixels in; drawDefter sets two options 68 pixels apart, which
// leaves 50 pixels for the first caption.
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
                  int rowHeight, const QList<QStringList> &rows = {}, double points = 8)
{
    QList<QRect> cells;
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    int x = r.left();
    for (int i = 0; i < headers.size(); ++i) {
        // value() gives 0 for an index past the end, so a heading without a width becomes a cell
        // of no width instead of an invalid access.
        const QRect cell(x, r.top(), widths.value(i), rowHeight);
        cells << cell;
        p.fillRect(cell, QColor(210, 210, 225));
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.drawRect(cell);
        p.setPen(Ink);
        p.setFont(font(points, true));
        p.drawText(cell, Qt::AlignCenter, headers.at(i));
        p.setPen(QPen(QColor(200, 200, 200), 1));
        p.drawLine(x, r.top() + rowHeight, x, r.bottom());
        x += widths.value(i);
    }
    // The first line stands two row heights down, because the header cells already drew the one
    // under themselves. In the voucher grid (142 high, rows of 20) the lines fall at 40, 60 and so
    // on to 140, giving six entry lines.
    for (int y = r.top() + 2 * rowHeight; y < r.bottom(); y += rowHeight)
        p.drawLine(r.left(), y, r.right(), y);
    p.setFont(font(points));
    p.setPen(Ink);
    for (int row = 0; row < rows.size(); ++row) {
        // A row may be shorter than the header, leaving its last columns blank, and texts beyond
        // the last column are dropped. The number of rows is not held to the height of the grid,
        // so the caller must pass no more than fit.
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
    // Smooths the circles and rounded boxes; switched off again at the end, so the notes panel and
    // the page border drawn later keep hard edges.
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < list.size(); ++i) {
        const Callout &c = list.at(i);
        const QString number = QString::number(i + 1);
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(CalloutColor);
        // The marker is centred on the target with radius 10, so it hides what lies within 10
        // pixels. The number is written with the white pen that also outlines the circle, in a 20
        // by 20 square around the same centre.
        p.drawEllipse(QPointF(c.target), 10, 10);
        p.setFont(font(8, true));
        p.drawText(QRectF(c.target.x() - 10, c.target.y() - 10, 20, 20), Qt::AlignCenter, number);

        p.setPen(QPen(CalloutColor, 1.5));
        p.setBrush(QColor(255, 248, 240));
        p.drawRoundedRect(c.box, 6, 6);
        p.setBrush(CalloutColor);
        p.drawEllipse(QPointF(c.box.left() + 16, c.box.top() + 16), 10, 10);
        // The pen was changed to the callout colour for the box outline, so it must turn white
        // again or the number would vanish in its circle.
        p.setPen(Qt::white);
        p.drawText(QRectF(c.box.left() + 6, c.box.top() + 6, 20, 20), Qt::AlignCenter, number);
        p.setPen(Ink);
        p.setFont(font(8.5));
        // The number's circle ends 26 pixels into the box, so the text starts at 32. The box does
        // not grow with its text: a voucher box of 482 by 52 leaves 442 by 40 pixels for the
        // wrapped lines.
        p.drawText(c.box.adjusted(32, 6, -8, -6), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   c.text);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

// Lines start 34 pixels down and follow every 24, without wrapping. The panel of 96 pixels in
// drawDefter holds two: a third would run from 82 to 104, past its lower edge.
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

// The order is binding: drawFis pairs each text with the target of the same index, ten of each. A
// text added here needs a target at the same place there, or targets.at(i) goes out of range.
QStringList fisTexts()
{
    return {
        QStringLiteral("Fiş No: yeni fişte sıradaki numara kendiliğinden gelir. Kayıtlı bir "
                       "fişi getirmek için numarasını yazıp Enter'a basın ya da Getir'e "
                       "tıklayın; PageUp ve PageDown önceki ve sonraki fişi getirir."),
        QStringLiteral("Fiş Tarih: gg.aa.yyyy biçiminde yazılır; Yıl kutusundaki çalışma "
                       "yılı içinde olmalıdır."),
        QStringLiteral("Kabul Tarih ve KabulSayı: yalnız giriş fişinde doldurulur; Ambardan "
                       "Çıkış fişinde görünmez."),
        QStringLiteral("Teslim Alan, Belge Tür, BelgeSayı ve Nereden Geldiği: teslim alan, "
                       "alımın belgesi ve malzemenin geldiği yer. Okla önceki kayıtlar "
                       "çağrılır."),
        QStringLiteral("3.Detay Kod ve Malzeme Sınıfı: açılır listeden seçin ya da kodu "
                       "yazıp Enter'a basın. F10 malzeme listesini açar; F8 Malzeme Sınıf "
                       "yeni sınıf tanımlar."),
        QStringLiteral("Miktarı ve BirimFiyat: Kuruş için . (Nokta) kullanınız. Örnek "
                       "12.50; 1.250,75 gibi binlik ayraçlı yazım da olur."),
        QStringLiteral("Ünite ve İşlem: çıkış yapılacaksa üniteyi seçin, malzeme ambarda "
                       "kalacaksa boş bırakın. İşlem Tür Kod: 1-8 arası giriş, 9-19 çıkış."),
        QStringLiteral("KDV: satırın KDV oranı. BirimFiyat sütununda Ctrl+F6 KDV Ekle birim "
                       "fiyatı KDV'li hale getirir."),
        QStringLiteral("F1 Kayıt kaydeder, F2 Yaz yazdırır, F5 Sil fişi, F6 Satırı Sil "
                       "satırı siler; F3 yeni fiş açar. Yazılanlar F1'e basılmadan "
                       "kaydedilmez."),
        QStringLiteral("Miktar Toplam ve Tutar Toplam satırlar değiştikçe hesaplanır; F9 "
                       "Hesap Rapor satırdaki hesabın hareketlerini listeler."),
    };
}

// Paired by index with the six targets in drawDefter, under the same rule as the voucher texts.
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

// A caption over its box, as the voucher window lays out its header and totals.
QRect boxBelow(QPainter &p, const QPoint &at, int width, const QString &caption,
               const QString &value = QString(), bool arrow = false)
{
    // Caption (16) and box (22) take 38 pixels in height. The caption may run 40 pixels past the
    // box, so a narrow box can carry a longer heading if its neighbour leaves room.
    p.setFont(font(7.5));
    p.setPen(Ink);
    p.drawText(QRect(at.x(), at.y(), width + 40, 16), Qt::AlignLeft | Qt::AlignVCenter, caption);
    const QRect box(at.x(), at.y() + 16, width, 22);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawRect(box);
    if (arrow) {
        const QRect drop(box.right() - 16, box.top(), 16, box.height());
        p.drawLine(drop.topLeft(), drop.bottomLeft());
        p.setPen(Ink);
        p.setFont(font(6));
        p.drawText(drop, Qt::AlignCenter, QStringLiteral("▼"));
    }
    if (!value.isEmpty()) {
        p.setPen(Qt::red);
        p.setFont(font(8, true));
        // The right margin of 18 keeps the value clear of the 16-pixel arrow strip, and it applies
        // without an arrow too: the 56-pixel Fiş No box leaves 56 - 5 - 18 = 33 pixels for its
        // number.
        p.drawText(box.adjusted(5, 0, -18, 0), Qt::AlignLeft | Qt::AlignVCenter, value);
    }
    // The box alone is returned, without its caption; callers place neighbours and callout markers
    // from it.
    return box;
}

// Works from the top down, each block placed from the one before: the header rows start at y 84
// and 130, the grid at 178, the hints at 325 and the buttons at 413. The frame ends at 523 and the
// callouts begin at 534, so anything that makes a block higher uses up what is left in the frame.
void drawFis(QPainter &p)
{
    // Held in a local because the references taken below point into its lists and must not outlive
    // it.
    const GuidePage::WindowPicture picture = GuidePage::fisWindow();
    title(p, QRect(20, 8, 975, 34), QStringLiteral("Taşınır Fiş Hazırlama Klavuzu"));
    const QRect frame(20, 50, 975, 474);
    windowFrame(p, frame, QStringLiteral("Fiş Giriş-Düzeltme"));
    const int left = frame.left() + 10;

    // Header strip: two rows of captions over their boxes, the title in the middle.
    const QStringList &top = picture.fieldRows.at(0);     // Fiş No ... Yıl
    const QStringList &second = picture.fieldRows.at(1);  // Teslim Alan ... Nereden Geldiği
    const int row1 = frame.top() + 34, row2 = row1 + 46;
    // Both header rows use these four left edges (30, 190, 290 and 390), which keeps their boxes
    // in columns.
    const QList<int> columnX{left, left + 160, left + 260, left + 360};
    const QRect fisNo = boxBelow(p, QPoint(columnX.at(0), row1), 56, top.at(0), QStringLiteral("12"));
    // boxBelow left the red pen of its value behind. The two small boxes, 10 high with a gap of 2,
    // together match the 22 pixels of the box beside them.
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRect(fisNo.right() + 4, fisNo.top(), 12, 10));
    p.drawRect(QRect(fisNo.right() + 4, fisNo.top() + 12, 12, 10));
    const QStringList &headerButtons = picture.buttonRows.at(0);  // Getir, Liste
    // The number box ends at x 85, so the buttons start at 105 and 145 and the second stops just
    // past 180. The next column begins at 190, so a third button would cover it.
    for (int i = 0; i < headerButtons.size(); ++i)
        button(p, QRect(fisNo.right() + 20 + 40 * i, fisNo.top(), 36, 22), headerButtons.at(i));
    const QRect tarih = boxBelow(p, QPoint(columnX.at(1), row1), 92, top.at(1),
                                 QStringLiteral("05.03.2024"), true);
    boxBelow(p, QPoint(columnX.at(2), row1), 92, top.at(2), QStringLiteral("05.03.2024"), true);
    const QRect kabulSayi = boxBelow(p, QPoint(columnX.at(3), row1), 100, top.at(3));
    const QRect yil = boxBelow(p, QPoint(frame.right() - 70, row1), 60, top.at(4),
                               QStringLiteral("2024"));
    // Fills the space between KabulSayı and Yıl with 10 pixels free on either side: from 499, 924
    // - 489 - 20 = 415 wide. The two captions take the upper and lower half of its 40 pixels.
    const QRect middle(kabulSayi.right() + 10, row1, yil.left() - kabulSayi.right() - 20, 40);
    p.setPen(Ink);
    p.setFont(font(9, true));
    p.drawText(middle.adjusted(0, 0, 0, -20), Qt::AlignCenter, picture.labels.at(0));
    p.setFont(font(8.5));
    p.drawText(middle.adjusted(0, 20, 0, 0), Qt::AlignCenter, picture.labels.at(1));
    boxBelow(p, QPoint(columnX.at(0), row2), 150, second.at(0), QString(), true);
    boxBelow(p, QPoint(columnX.at(1), row2), 92, second.at(1), QStringLiteral("Fatura"), true);
    boxBelow(p, QPoint(columnX.at(2), row2), 92, second.at(2));
    const QRect nereden = boxBelow(p, QPoint(columnX.at(3), row2), 440, second.at(3), QString(), true);

    // The entry grid with its headings in the window's order and one typed line.
    const QRect gridRect(left, row2 + 48, frame.width() - 20, 22 + 6 * 20);
    // The 14 widths go with picture.columns by position and add up to 955, the grid's width (975 -
    // 20); widening one means narrowing another. The typed line has 13 texts, so 18 falls under
    // KDV and the last column stays blank. Empty strings hold the place of columns without a
    // value.
    const QList<QRect> cells =
        grid(p, gridRect, picture.columns, {84, 104, 153, 46, 50, 66, 72, 40, 40, 72, 96, 54, 34, 44}, 20,
             {{QStringLiteral("253 01 01 001"), QStringLiteral("MASA"), QStringLiteral("ÇALIŞMA MASASI"),
               QStringLiteral("ADET"), QStringLiteral("2"), QStringLiteral("1250.75"),
               QStringLiteral("05.03.2024"), QString(), QStringLiteral("1"), QString(), QString(),
               QString(), QStringLiteral("18")}},
             7);

    // Hint lines under the grid.
    int y = gridRect.bottom() + 6;
    p.setFont(font(7.5));
    p.setPen(QColor(0, 0, 160));
    p.drawText(QRect(left, y, gridRect.width(), 15), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral(" Birim Fiyatı Yazınız.(Bir Adetinin Fiyatını)"));
    y += 16;
    p.setPen(Ink);
    // Takes labels 2 to 5, the hint lines. The blue line above them is a literal of its own and
    // not part of the labels.
    const QStringList hints = picture.labels.mid(2, 4);
    for (const QString &h : hints) {
        p.drawText(QRect(left + 4, y, gridRect.width(), 15), Qt::AlignLeft | Qt::AlignVCenter, h);
        y += 16;
    }

    // Buttons at the lower left in two rows; totals at the lower right.
    const int buttonsTop = y + 8;
    // Starts as a null rectangle, which united() ignores, so the result encloses just the buttons
    // and not the picture's origin. The totals and the marker of the button callout are placed
    // from it.
    QRect panel;
    // Starts at 1 because row 0, Getir and Liste, is already drawn in the header.
    for (int r = 1; r < picture.buttonRows.size(); ++r) {
        const QStringList &row = picture.buttonRows.at(r);
        for (int i = 0; i < row.size(); ++i) {
            const QRect b(left + 102 * i, buttonsTop + 36 * (r - 1), 98, 30);
            button(p, b, row.at(i));
            panel = panel.united(b);
        }
    }
    const int totalsLeft = panel.right() + 24;
    // The sample figures are fixed text, not computed. They agree with the typed grid line:
    // quantity 2 at 1250.75 gives 2501.5, so a change to one has to be carried to the others.
    const QRect miktar = boxBelow(p, QPoint(totalsLeft, buttonsTop - 4), 130, picture.labels.at(6),
                                  QStringLiteral("2"));
    // Takes the width left over up to 10 pixels before the frame's right edge: 994 - 10 - 790 - 10
    // = 184.
    const QRect tutar = boxBelow(p, QPoint(miktar.right() + 10, buttonsTop - 4),
                                 frame.right() - 10 - miktar.right() - 10, picture.labels.at(7),
                                 QStringLiteral("2501.5"));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRect(totalsLeft, miktar.bottom() + 6, tutar.right() - totalsLeft, 22));
    // Placed from the lower right corner of the frame, not from the buttons, so these two boxes
    // stay put when the blocks above move. They still use the grey pen and white brush set for the
    // empty box before them.
    const QRect hangi(frame.right() - 36, frame.bottom() - 30, 26, 22);
    const QRect calisAy(hangi.left() - 34, hangi.top(), 30, 22);
    p.drawRect(hangi);
    p.drawRect(calisAy);
    p.setPen(Ink);
    p.setFont(font(7.5));
    p.drawText(QRect(calisAy.left() - 60, calisAy.top(), 56, 22), Qt::AlignRight | Qt::AlignVCenter,
               picture.labels.at(8));
    p.drawText(calisAy, Qt::AlignCenter, QStringLiteral("3"));
    p.drawText(hangi, Qt::AlignCenter, QStringLiteral("G"));

    // Column markers stand in an empty line of their column, under the heading.
    auto column = [&](int c) {
        // 70 pixels below the grid's top is the middle of the third entry line (60 to 80), clear
        // of the typed line at 20 to 40.
        return QPoint(cells.at(c).center().x(), gridRect.top() + 20 * 3 + 10);
    };
    const QStringList texts = fisTexts();
    // Same order as fisTexts. The offset (-6, -8) sets a marker in the middle of the 16-pixel
    // caption strip, near the right end, where it leaves the value in the box readable. The last
    // one goes 24 up, above the caption of the total.
    const QList<QPoint> targets{
        QPoint(fisNo.right() - 12, fisNo.center().y()),
        tarih.topRight() + QPoint(-6, -8),
        kabulSayi.topRight() + QPoint(-6, -8),
        nereden.topRight() + QPoint(-6, -8),
        column(0),
        column(5),
        column(8),
        column(12),
        panel.topLeft() + QPoint(8, -2),
        tutar.topRight() + QPoint(-6, -24),
    };
    QList<Callout> list;
    // Two columns filled row by row: i % 2 picks the column and i / 2 the row. Callout 7 (i = 6)
    // stands at x 20, y 534 + 56 * 3 = 702. The fifth row ends at 810, within the picture's height
    // of 819, so a sixth row would need a taller picture.
    for (int i = 0; i < texts.size(); ++i)
        list << Callout{targets.at(i), QRect(20 + 493 * (i % 2), 534 + 56 * (i / 2), 482, 52),
                        texts.at(i)};
    callouts(p, list);
}

// The window takes the left side up to x 454, the callouts stand in one column from 465, and the
// notes lie below both from y 478.
void drawDefter(QPainter &p)
{
    title(p, QRect(15, 6, 745, 30), QStringLiteral("Defter, Cetvel ve Rapor Kullanma Klavuzu"));
    const QPoint w(15, 46);
    windowFrame(p, QRect(w, QSize(440, 420)), QStringLiteral("Tüketim Malzemeleri Defteri"));
    // The widths add up to 262, the grid's width. Kalan carries the running remainder: 10 in
    // leaves 10, then 4 out leaves 6.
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
    // All six share the x of the panel's right-hand edge of boxes and buttons, px + 142. The
    // heights follow the controls: 122 and 198 are the middles of the option rows at 110 and 186,
    // while 72 lies where the two date boxes meet.
    const QList<QPoint> targets{
        QPoint(px + 142, w.y() + 72),  QPoint(px + 142, w.y() + 122),
        QPoint(px + 142, w.y() + 150), QPoint(px + 142, w.y() + 198),
        QPoint(px + 142, w.y() + 222), QPoint(px + 142, w.y() + 268),
    };
    QList<Callout> list;
    // Boxes of 64 pixels every 72; the sixth ends at 406 + 64 = 470, just above the notes panel.
    for (int i = 0; i < texts.size(); ++i)
        list << Callout{targets.at(i), QRect(465, 46 + 72 * i, 210, 64), texts.at(i)};
    callouts(p, list);
    notes(p, QRect(15, 478, 745, 96), QStringLiteral("Nasıl kullanılır"),
          {QStringLiteral("Tarih aralığını ve seçimleri yapın, Listele ile listeyi hazırlayın."),
           QStringLiteral("Liste ekrandakinin aynısı olarak F2 ile kağıda yazdırılır.")});
}

} // namespace

namespace GuidePage {

// These sizes are also what GuideViewer prints the page at, and the voucher height sets the range
// of its scroll bar, so changing them affects more than the image.
QSize boxTwips(Kind kind)
{
    return kind == Kind::Fis ? QSize(20760, 16140) : QSize(15240, 8820);
}

// Whole-number division: 20760 by 16140 twips become 1384 by 1076 pixels, 15240 by 8820 become
// 1016 by 588. Sizes that are not multiples of 15 would lose the remainder.
QSize boxPixels(Kind kind)
{
    const QSize t = boxTwips(kind);
    return QSize(t.width() / TwipsPerPixel, t.height() / TwipsPerPixel);
}

// Must stay within boxPixels and reach beyond the lowest thing drawn, because page clips to it:
// the voucher callouts end at y 810 of 819, the ledger notes at 574 of 581.
QSize pictureSize(Kind kind)
{
    return kind == Kind::Fis ? QSize(1015, 819) : QSize(772, 581);
}

WindowPicture fisWindow()
{
    WindowPicture w;
    w.fieldRows = {
        {QStringLiteral("Fiş No"), QStringLiteral("Fiş Tarih"), QStringLiteral("Kabul Tarih"),
         QStringLiteral("KabulSayı"), QStringLiteral("Yıl")},
        {QStringLiteral("Teslim Alan"), QStringLiteral("Belge Tür"), QStringLiteral("BelgeSayı"),
         QStringLiteral("Nereden Geldiği")},
    };
    // drawFis reads these by index: 0 and 1 are the title lines, 2 to 5 the hints, 6 and 7 the
    // totals, 8 the caption beside the small boxes at the lower right. An entry put in between
    // shifts those after it.
    w.labels = {
        QStringLiteral("Taşınır İşlem Fişi"),
        QStringLiteral("Giriş ve Birime Çıkış"),
        QStringLiteral("Kuruş için . (Nokta) kullanınız."),
        QStringLiteral("İşlem Tür Kod : 1-8 arası Giriş, 9-19 Çıkış Kodlarıdır."),
        QStringLiteral("Çıkış Yapılacak ise Üniteyi Belirtiniz . Malzeme Ambarda Kalacak ise "
                       "Ünite Belirtmeyiniz."),
        QStringLiteral("<İnsert> Aşağı Kopyala, <Enter> Sağa Gitme, <Oklar> İstenilen Yöne "
                       "gitme, <Ctrl>+<Oklar> Sağ-Sol Başa Gitme, <End>HücreSonu, "
                       "<Home>HücreBaşı"),
        QStringLiteral("Miktar Toplam"),
        QStringLiteral("Tutar Toplam"),
        QStringLiteral("ÇalışAy"),
    };
    // The order is tied to the widths and the typed line in drawFis, and to the column numbers 0,
    // 5, 8 and 12 that its callouts point to.
    w.columns = {QStringLiteral("3.Detay Kod"), QStringLiteral("Malzeme Sınıfı"),
                 QStringLiteral("Özellik-Marka"), QStringLiteral("Birimi"), QStringLiteral("Miktarı"),
                 QStringLiteral("BirimFiyat"), QStringLiteral("FaturaTarih"), QStringLiteral("Ünite"),
                 QStringLiteral("İşlem"), QStringLiteral("ÇıkanMiktar"),
                 QStringLiteral("Kime Verildiği"), QStringLiteral("AmbarNo"), QStringLiteral("KDV"),
                 QStringLiteral("Ö.Kod")};
    w.buttonRows = {
        {QStringLiteral("Getir"), QStringLiteral("Liste")},
        {QStringLiteral("F1 Kayıt"), QStringLiteral("F2  Yaz"), QStringLiteral("F10  Malzeme Liste"),
         QStringLiteral("F8 Malzeme Sınıf"), QStringLiteral("F6 Satırı Sil"),
         QStringLiteral("Ctrl+F6  KDV Ekle")},
        {QStringLiteral("Zimmet"), QStringLiteral("F5  Sil"), QStringLiteral("F9 Hesap Rapor"),
         QStringLiteral("F7_ İstek"), QStringLiteral("Hesap Planı"), QStringLiteral("Esc_Çıkış")},
    };
    return w;
}

// Returns the same lists the pages are drawn from, so the text of callout n is at index n - 1.
QStringList callouts(Kind kind)
{
    return kind == Kind::Fis ? fisTexts() : defterTexts();
}

// Text is drawn, so a QGuiApplication has to exist before this is called.
QImage page(Kind kind)
{
    QImage image(boxPixels(kind), QImage::Format_RGB32);
    // A new QImage holds undefined pixels; this also gives the white margin around the picture.
    image.fill(Qt::white);
    QPainter p(&image);
    const QRect picture(QPoint(0, 0), pictureSize(kind));
    // Keeps the background and the drawing inside the picture, so nothing spills into the white
    // margin.
    p.setClipRect(picture);
    p.fillRect(picture, QColor(250, 250, 246));
    if (kind == Kind::Fis)
        drawFis(p);
    else
        drawDefter(p);
    p.setClipping(false);
    p.setPen(QPen(QColor(180, 180, 180), 1));
    // Without this the border rectangle would be filled with the brush the drawing left behind,
    // covering the whole picture: the callout colour after drawFis, the notes panel's pale blue
    // after drawDefter.
    p.setBrush(Qt::NoBrush);
    // With a 1-pixel pen drawRect covers one pixel more than the given width and height, so both
    // are reduced by one to keep the border on the picture's last column and row.
    p.drawRect(picture.adjusted(0, 0, -1, -1));
    return image;
}

} // namespace GuidePage
