/*
 * Draws two small pictures with QPainter at whatever size the caller asks for. Both functions work
 * alike: they clear a fresh image to transparent, scale the painter to a fixed drawing grid, then
 * paint shapes from back to front, so later shapes cover earlier ones. They share no state, so one
 * call does not affect another.
 */
#include "app/Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace Pictures {

QImage ledger(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes are laid out on a 151 by 133 grid. At 302 by 133 x doubles and y stays, so
    // another aspect ratio stretches the picture.
    p.scale(size.width() / 151.0, size.height() / 133.0);
    // The open book.
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(255, 253, 240));
    QPainterPath left;
    left.moveTo(8, 30);
    left.quadTo(40, 20, 74, 34);
    left.lineTo(74, 112);
    left.quadTo(40, 98, 8, 108);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(74, 34);
    right.quadTo(108, 20, 140, 30);
    right.lineTo(140, 108);
    right.quadTo(108, 98, 74, 112);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(120, 140, 200), 1));
    // y runs 42, 50 and so on up to 98, eight lines a page; both pages drop 3 units towards the
    // fold at x 74.
    for (int y = 42; y < 100; y += 8) {
        p.drawLine(QPointF(16, y), QPointF(68, y + 3));
        p.drawLine(QPointF(80, y + 3), QPointF(132, y));
    }
    p.setPen(QPen(QColor(200, 60, 60), 1));
    p.drawLine(QPointF(30, 30), QPointF(30, 104));
    p.drawLine(QPointF(96, 32), QPointF(96, 106));
    // The calculator.
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(70, 80, 95));
    p.drawRoundedRect(QRectF(98, 62, 40, 56), 4, 4);
    p.setBrush(QColor(190, 220, 190));
    p.drawRect(QRectF(103, 67, 30, 11));
    p.setBrush(QColor(230, 230, 230));
    // Keys stand 10 apart across and 11 down. The last one ends at 131, 112, inside the body,
    // which ends at 138, 118.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRect(QRectF(104 + c * 10, 83 + r * 11, 7, 7));
    // The pen.
    p.setPen(QPen(QColor(20, 20, 90), 1));
    p.setBrush(QColor(30, 60, 160));
    QPainterPath pen;
    pen.moveTo(22, 122);
    pen.lineTo(72, 72);
    pen.lineTo(78, 78);
    pen.lineTo(28, 128);
    pen.closeSubpath();
    p.drawPath(pen);
    p.setBrush(QColor(220, 190, 80));
    QPainterPath tip;
    tip.moveTo(22, 122);
    tip.lineTo(28, 128);
    tip.lineTo(17, 131);
    tip.closeSubpath();
    p.drawPath(tip);
    return image;
}

QImage logo(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / 64.0, size.height() / 64.0);
    p.setPen(QPen(QColor(0, 0, 64), 2));
    p.setBrush(QColor(210, 170, 110));
    p.drawRect(QRectF(8, 26, 48, 32));
    p.setBrush(QColor(230, 195, 140));
    QPainterPath lid;
    lid.moveTo(8, 26);
    lid.lineTo(18, 12);
    lid.lineTo(66 - 10, 12);
    lid.lineTo(56, 26);
    lid.closeSubpath();
    p.drawPath(lid);
    // A polyline is not filled, so the lid's brush, still set, does not colour the tick.
    p.setPen(QPen(QColor(0, 120, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(20, 42), QPointF(29, 51), QPointF(46, 33)}));
    return image;
}

} // namespace Pictures
