/*
 * Draws a printed form in twips on a PageLayer: rules and captions come in picture pixels through
 * px and py, values in document units through pageX and pageY, and both start from the same
 * Offset. The value font lives in m_pointSize and m_bold, and print draws with whatever font the
 * layer then holds. Routines that need another font set it on the layer, measure and draw with it,
 * then call restoreFont, so the next value is not printed in a caption's or a shrunken font.
 */
#include "common/FormCanvas.h"

#include <QFont>

#include <algorithm>

namespace {

const QString FormFont = QStringLiteral("Liberation Sans");

// From the top of a line of text to the top of its capitals, as a share of the size.
constexpr double CapitalDrop = 0.19;

double twipsPerPoint() { return 20.0; }

} // namespace

// Sets the layer's font at once, so a value printed before any setFontSize call already has the
// form's font at 8.25 points.
FormCanvas::FormCanvas(PageLayer &layer, double xUnit)
    : m_layer(layer), m_xUnit(xUnit)
{
    restoreFont();
}

void FormCanvas::restoreFont()
{
    QFont f(FormFont);
    f.setPointSizeF(m_pointSize);
    f.setBold(m_bold);
    m_layer.setFont(f);
}

// Leaves m_pointSize and m_bold alone, which is what lets restoreFont bring the value font back
// after a caption.
void FormCanvas::captionFont(double pointSize, bool bold)
{
    QFont f(FormFont);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    m_layer.setFont(f);
}

void FormCanvas::setFontSize(double pointSize)
{
    m_pointSize = pointSize;
    restoreFont();
}

void FormCanvas::setBold(bool on)
{
    m_bold = on;
    restoreFont();
}

void FormCanvas::print(double x, double y, const QString &text)
{
    if (text.isEmpty())
        return;
    m_layer.textAt(pageX(x, m_xUnit), pageY(y), text);
}

// Bold stays off and the size of the last value stays set afterwards; a caller that goes on
// printing must set its own.
void FormCanvas::printAll(const QVector<PlacedText> &values)
{
    setBold(false);
    for (const PlacedText &p : values) {
        setFontSize(p.size);
        if (p.rightPx > 0)
            printCutAt(p.x, p.rightPx, p.y, p.text);
        else
            print(p.x, p.y, p.text);
    }
}

// 42 prints as " 42 " and -7 as "-7 ", so the digits start after a sign's place either way.
void FormCanvas::printNumber(double x, double y, qint64 number)
{
    const QString sign = number < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    print(x, y, sign + QString::number(number < 0 ? -number : number) + QLatin1Char(' '));
}

// Shrinks from the value size in quarter points and leaves the layer at the size it reached, so
// the caller draws first and restores afterwards. The returned width can still exceed the room
// once the least size is reached.
double FormCanvas::fitFont(const QString &text, double width, double leastSize)
{
    const double LeastSize = leastSize;
    QFont f(FormFont);
    f.setBold(m_bold);
    double size = m_pointSize;
    for (;;) {
        f.setPointSizeF(size);
        m_layer.setFont(f);
        const double w = m_layer.textWidth(text);
        if (w <= width || size <= LeastSize)
            return w;
        // The max stops the last step at the least size when the sizes are not a whole number of
        // quarter points apart.
        size = std::max(LeastSize, size - 0.25);
    }
}

void FormCanvas::printFitted(double leftPx, double rightPx, double y, const QString &value,
                             Qt::Alignment alignment)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return;
    const double left = px(leftPx) + CellPad;
    // For rules at pixels 10 and 50 the text starts at 565 + 150 + 30 = 745 twips and has 1315 -
    // 30 - 745 = 540 twips of room.
    const double room = px(rightPx) - CellPad - left;
    const double width = fitFont(text, room);
    double x = left;
    if (alignment & Qt::AlignRight)
        x = left + room - width;
    else if (alignment & Qt::AlignHCenter)
        x = left + std::max(0.0, (room - width) / 2);
    m_layer.textAt(x, pageY(y), text);
    restoreFont();
}

void FormCanvas::printCut(double leftPx, double rightPx, double y, const QString &text)
{
    // Undoes pageX, which printCutAt applies again: a rule at pixel 10 gives 180 / xUnit here and
    // comes back as 745 twips.
    printCutAt((px(leftPx) + CellPad - Offset) / m_xUnit, rightPx, y, text);
}

void FormCanvas::printCutAt(double x, double rightPx, double y, const QString &value)
{
    QString text = value;
    // Blanks at the end would count as width and could shrink or cut a text whose visible part
    // fits.
    while (text.endsWith(u' '))
        text.chop(1);
    const double room = px(rightPx) - CellPad - pageX(x, m_xUnit);
    // smaller, so that the name stays whole; cut only past the least size
    fitFont(text, room, CutLeastSize);
    bool cut = false;
    // Measured in the size fitFont left on the layer; characters go from the end, and with no room
    // at all nothing is drawn.
    while (!text.isEmpty() && m_layer.textWidth(text) > room) {
        text.chop(1);
        cut = true;
    }
    if (!text.isEmpty()) {
        m_layer.textAt(pageX(x, m_xUnit), pageY(y), text);
        if (cut)
            m_layer.markLastCut();
    }
    restoreFont();
}

void FormCanvas::hline(double y, double x1, double x2)
{
    m_layer.line(px(x1), py(y), px(x2), py(y));
}

void FormCanvas::vline(double x, double y1, double y2)
{
    m_layer.line(px(x), py(y1), px(x), py(y2));
}

void FormCanvas::dottedH(double y, double x1, double x2)
{
    m_layer.line(px(x1), py(y), px(x2), py(y), 10, Qt::DotLine);
}

void FormCanvas::dottedV(double x, double y1, double y2)
{
    m_layer.line(px(x), py(y1), px(x), py(y2), 10, Qt::DotLine);
}

void FormCanvas::frame(double x1, double y1, double x2, double y2)
{
    // The layer takes a corner and a size, so the second corner is turned into width and height.
    m_layer.rect(px(x1), py(y1), px(x2) - px(x1), py(y2) - py(y1));
}

void FormCanvas::caption(double x, double y, const QString &text, double pointSize, bool bold)
{
    captionFont(pointSize, bold);
    // textAt places the top of the line, not of the capitals, so the line is raised by the gap
    // between them: at 10 points 0.19 × 10 × 20 = 38 twips.
    m_layer.textAt(px(x), py(y) - CapitalDrop * pointSize * twipsPerPoint(), text);
    restoreFont();
}

void FormCanvas::captionCentred(double x1, double x2, double y, const QString &text,
                                double pointSize, bool bold)
{
    captionFont(pointSize, bold);
    const double width = m_layer.textWidth(text);
    // A caption wider than its band starts at x1 instead of left of it.
    const double left = px(x1) + std::max(0.0, (px(x2) - px(x1) - width) / 2);
    m_layer.textAt(left, py(y) - CapitalDrop * pointSize * twipsPerPoint(), text);
    restoreFont();
}

void FormCanvas::captionSpread(double x1, double x2, double y, const QString &text,
                               double pointSize, bool bold, bool fillBand)
{
    // Letters are spaced apart a little, as on the printed forms, but not so far
    // that a PDF reader takes them for separate words; the rest of the band is
    // shared out on both sides.
    constexpr double MostSpacing = 112.0;
    QFont f(FormFont);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    m_layer.setFont(f);
    const double natural = m_layer.textWidth(text);
    const double band = px(x2) - px(x1);
    const double top = py(y) - CapitalDrop * pointSize * twipsPerPoint();
    // A single letter has no gap to share out, and a text wider than the band would get negative
    // gaps; both go on to the ordinary way below.
    if (fillBand && text.size() > 1 && natural < band) {
        // the letters one by one, with equal gaps between them from x1 to x2
        double letters = 0;
        for (const QChar ch : text)
            letters += m_layer.textWidth(QString(ch));
        // Three letters 600 twips wide together in a band of 3000 get two gaps of 1200, and the
        // last letter ends at x2.
        const double gap = (band - letters) / double(text.size() - 1);
        double x = px(x1);
        for (const QChar ch : text) {
            m_layer.textAt(x, top, QString(ch));
            x += m_layer.textWidth(QString(ch)) + gap;
        }
        restoreFont();
        return;
    }
    double width = natural;
    if (natural > 0 && natural < band) {
        // A text of 1000 twips in a band of 1050 is spaced at 105 per cent; one of 800 in 1000
        // would need 125 and stops at 112.
        const double spacing = std::min(MostSpacing, 100.0 * band / natural);
        f.setLetterSpacing(QFont::PercentageSpacing, spacing);
        m_layer.setFont(f);
        // Measured again because the spacing has widened the text, and the centring below needs
        // the width as drawn.
        width = m_layer.textWidth(text);
    }
    m_layer.textAt(px(x1) + std::max(0.0, (band - width) / 2), top, text);
    restoreFont();
}
