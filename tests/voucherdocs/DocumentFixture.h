#pragma once

#include "data/DocumentSettings.h"
#include "common/FormCanvas.h"
#include "common/PageLayer.h"
#include "voucherdocs/VoucherPort.h"

#include <QtTest>

// Small vouchers and settings for the document tests.
namespace DocumentFixture {

// An empty voucher of a kind: 25 rows of 17 empty cells.
inline VoucherSnapshot voucher(const QString &kind, const QString &fisNo = QStringLiteral("12"),
                               const QString &date = QStringLiteral("15.03.2023"))
{
    VoucherSnapshot s;
    s.kind = kind;
    s.fields.insert(QStringLiteral("Hangi"), kind);
    s.fields.insert(QStringLiteral("FisNo"), fisNo);
    s.fields.insert(QStringLiteral("Tarih"), date);
    for (int r = 0; r < 25; ++r)
        s.rows.append(QStringList(17, QString()));
    return s;
}

// Sets cells of a grid row (1-based) from column -> text.
inline void setRow(VoucherSnapshot &s, int row, const QMap<int, QString> &cells)
{
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        s.rows[row - 1][it.key()] = it.value();
}

// A durable receipt line: code, class name, description, unit, quantity, price.
inline QMap<int, QString> line(const QString &code, const QString &name, const QString &description,
                               const QString &unit, const QString &quantity, const QString &price,
                               const QString &issued = QString())
{
    return {{1, code}, {2, name}, {3, description}, {4, unit}, {5, quantity}, {6, price}, {10, issued}};
}

inline DocumentSettings settings()
{
    DocumentSettings s;
    s.ilAdi = QStringLiteral("ÇANKAYA / ANKARA");
    s.ilKod = QStringLiteral("06.01");
    s.KurumAdi = QStringLiteral("Atatürk İlköğretim Okulu");
    s.KurumKod = QStringLiteral("123456");
    s.MuhasebeBirimiAdi = QStringLiteral("Çankaya Mal Müdürlüğü");
    s.MuhasebeBirimiKod = QStringLiteral("06.05");
    s.EnvartaMemuru1 = QStringLiteral("Öğretmen");
    s.EnvartaMemuru2 = QStringLiteral("Şükrü Güneş");
    s.AmbarMemur = QStringLiteral("Memur");
    s.AmbarMemurAd = QStringLiteral("İsmail Çelik");
    return s;
}

// The texts drawn at a document position (document units, with the form's x unit).
inline QStringList textsAt(const PageLayer &layer, double x, double y, double xUnit)
{
    QStringList out;
    const double px = FormCanvas::pageX(x, xUnit);
    const double py = FormCanvas::pageY(y);
    for (const PageLayer::TextItem &t : layer.texts())
        if (qAbs(t.x - px) < 0.5 && qAbs(t.y - py) < 0.5)
            out << t.text;
    return out;
}

inline QString textAt(const PageLayer &layer, double x, double y, double xUnit)
{
    const QStringList all = textsAt(layer, x, y, xUnit);
    return all.isEmpty() ? QString() : all.join(QLatin1Char('|'));
}

// The texts drawn on a document line (y in document units) that start inside the
// cell between two rules of the form (picture pixels), joined by "|".
inline QString cellText(const PageLayer &layer, double y, double leftPx, double rightPx)
{
    QStringList out;
    const double py = FormCanvas::pageY(y);
    const double left = FormCanvas::Offset + leftPx * FormCanvas::TwipsPerPixel;
    const double right = FormCanvas::Offset + rightPx * FormCanvas::TwipsPerPixel;
    for (const PageLayer::TextItem &t : layer.texts())
        if (qAbs(t.y - py) < 0.5 && t.x >= left && t.x < right)
            out << t.text;
    return out.join(QLatin1Char('|'));
}

} // namespace DocumentFixture
