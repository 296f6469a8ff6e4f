/*
 * Turns positions in twips into painter calls at the resolution of m_target, and notes each text,
 * line and image in a list before drawing it. The constructors decide what m_target and m_painter
 * are: without a painter the drawing methods stop after the record, and the measures come from a
 * one-pixel image at 1200 dpi. Font setters pass through applyFont(), which drops the cached
 * metrics that widths and heights are read from. The first failure stops further drawing while
 * records go on, and end() closes or gives back the painter and reports the result.
 */
#include "common/PageLayer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

namespace {

// Resolution used to measure text when the layer only records.
constexpr double RecordingDpi = 1200.0;

// A device at printer resolution to measure text on when there is no printer.
QPaintDevice *recordingDevice()
{
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_Mono);
        // Qt keeps an image's resolution in dots per metre: 1200 / 0.0254 is cut to 47244, which
        // reads back as 1200 dpi.
        i.setDotsPerMeterX(int(RecordingDpi / 0.0254));
        i.setDotsPerMeterY(int(RecordingDpi / 0.0254));
        return i;
    }();
    return &image;
}

QFont defaultFont()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(10);
    return f;
}

} // namespace

PageLayer::PageLayer(QPageLayout::Orientation orientation)
    : m_font(defaultFont())
{
    QPageLayout layout(QPageSize(QPageSize::A4), orientation, QMarginsF(5, 5, 5, 5),
                       QPageLayout::Millimeter);
    // Upright A4 less 5 mm on each side leaves about 200 by 287 mm, roughly 11,300 by 16,300
    // twips.
    const QRectF r = layout.paintRect(QPageLayout::Inch);
    m_pageWidth = r.width() * TwipsPerInch;
    m_pageHeight = r.height() * TwipsPerInch;
}

PageLayer::PageLayer(QPagedPaintDevice *device)
    : m_device(device), m_target(device), m_font(defaultFont())
{
    const QRectF r = device->pageLayout().paintRect(QPageLayout::Inch);
    m_pageWidth = r.width() * TwipsPerInch;
    m_pageHeight = r.height() * TwipsPerInch;
    m_ownPainter = std::make_unique<QPainter>();
    // When the device cannot be opened m_painter stays null, so later calls still measure and
    // record but draw nothing.
    if (!m_ownPainter->begin(device)) {
        m_ownPainter.reset();
        fail(QStringLiteral("Belge yazdırılamıyor.."));
        return;
    }
    m_painter = m_ownPainter.get();
    applyFont();
}

// The recording constructor runs first and sets the A4 page size, so even a layer that fails here
// can be measured and recorded on.
PageLayer::PageLayer(QPainter *painter, QPageLayout::Orientation orientation)
    : PageLayer(orientation)
{
    if (!painter || !painter->isActive() || !painter->device()) {
        fail(QStringLiteral("Belge çizilemiyor.."));
        return;
    }
    m_painter = painter;
    // Matched by restore() in end(), which takes the scale, the font and the page shifts off the
    // lent painter again.
    m_painter->save();
    // Measure and place at the recording resolution and let the painter scale
    // down: a screen's coarse font metrics would make texts wider than on paper.
    m_target = recordingDevice();
    const double deviceDpiX = painter->device()->logicalDpiX();
    const double deviceDpiY = painter->device()->logicalDpiY();
    // On a 96 dpi screen the scale is 96 / 1200 = 0.08 and the font factor 12.5: a 10 point font
    // is set at 125 points and comes out at 10.
    m_painter->scale(deviceDpiX / RecordingDpi, deviceDpiY / RecordingDpi);
    m_fontScale = RecordingDpi / deviceDpiY;
    applyFont();
}

PageLayer::~PageLayer()
{
    if (!m_ended)
        end();
}

// Needs m_target, which a recording layer lacks, so callers check m_painter first. At 1200 dpi 720
// twips become 600 device units.
double PageLayer::toDevX(double twips) const
{
    return twips * m_target->logicalDpiX() / TwipsPerInch;
}

double PageLayer::toDevY(double twips) const
{
    return twips * m_target->logicalDpiY() / TwipsPerInch;
}

// Must follow each change of m_font: it drops the metrics of the old font and hands the new one to
// the painter. Without the reset, widths would still be those of the former font.
void PageLayer::applyFont()
{
    m_metrics.reset();
    if (!m_painter)
        return;
    if (m_fontScale == 1) {
        m_painter->setFont(m_font);
        return;
    }
    QFont f = m_font;
    f.setPointSizeF(m_font.pointSizeF() * m_fontScale);
    m_painter->setFont(f);
}

void PageLayer::fail(const QString &why)
{
    // The first reason is kept, since later failures usually follow from it.
    if (!m_failed)
        m_error = why;
    m_failed = true;
}

void PageLayer::setFontFamily(const QString &family)
{
    m_font.setFamily(family);
    applyFont();
}

void PageLayer::setFontSize(double pointSize)
{
    // Qt takes point sizes above zero only; for others the former size stays.
    if (pointSize > 0)
        m_font.setPointSizeF(pointSize);
    applyFont();
}

void PageLayer::setBold(bool on)
{
    m_font.setBold(on);
    applyFont();
}

void PageLayer::setItalic(bool on)
{
    m_font.setItalic(on);
    applyFont();
}

void PageLayer::setUnderline(bool on)
{
    m_font.setUnderline(on);
    applyFont();
}

void PageLayer::setFont(const QFont &font)
{
    m_font = font;
    applyFont();
}

void PageLayer::textAt(double xTwips, double yTwips, const QString &text)
{
    // Recorded ahead of the painter check, so a layer without a device, or one that has failed,
    // still lists the text.
    m_texts.append({m_page, xTwips, yTwips, text, m_font.pointSizeF(), m_font.bold(),
                    m_font.underline(), textWidth(text), lineHeight(), false, m_font.family()});
    if (!m_painter || m_failed)
        return;
    // drawText() at a point takes y as the baseline; adding the ascent puts the top of the text at
    // yTwips.
    m_painter->drawText(QPointF(toDevX(xTwips), toDevY(yTwips) + metrics().ascent()), text);
}

void PageLayer::textAtMm(double xMm, double yMm, const QString &text)
{
    textAt(float(TwipsPerMm * xMm), float(TwipsPerMm * yMm), text);
}

void PageLayer::textInBox(double x, double y, double w, double h, const QString &text,
                          int alignment, bool wrap)
{
    // Record where the text really starts, so tests see aligned positions.
    double startX = x;
    const double width = textWidth(text);
    // The shift is for the record only, as the painter aligns by itself below. A text 400 wide in
    // a box of 1000 starts at x + 600 when right aligned and x + 300 when centred; one wider than
    // the box is recorded at x.
    if (!wrap && (alignment & Qt::AlignRight))
        startX = x + std::max(0.0, w - width);
    else if (!wrap && (alignment & Qt::AlignHCenter))
        startX = x + std::max(0.0, (w - width) / 2);
    double startY = y;
    if (alignment & Qt::AlignVCenter)
        startY = y + std::max(0.0, (h - lineHeight()) / 2);
    else if (alignment & Qt::AlignBottom)
        startY = y + std::max(0.0, h - lineHeight());
    // What the box does not hold is clipped away: recorded as cut.
    double height = lineHeight();
    // Half a twip of tolerance keeps rounding in the measures from marking a text that just fits
    // as cut.
    bool cut = width > w + 0.5;
    if (wrap) {
        const double dpi = m_target ? m_target->logicalDpiX() : RecordingDpi;
        const double scale = TwipsPerInch / dpi;
        // Metrics work in device units: at 1200 dpi a unit is 1.2 twips, so a box of 2400 twips
        // wraps at 2000. The height of 1e6 leaves room for all the lines, so the result shows what
        // the text needs, not what the box allows.
        const QRectF need = metrics().boundingRect(QRectF(0, 0, w / scale, 1e6),
                                                   Qt::TextWordWrap | Qt::AlignLeft, text);
        height = need.height() * scale;
        cut = need.width() * scale > w + 0.5 || height > h + 0.5;
    } else {
        cut = cut || height > h + 0.5;
    }
    m_texts.append({m_page, startX, startY, text, m_font.pointSizeF(), m_font.bold(),
                    m_font.underline(), std::min(width, w), std::min(height, h), cut, m_font.family()});
    if (!m_painter || m_failed)
        return;
    const QRectF box(toDevX(x), toDevY(y), toDevX(w), toDevY(h));
    m_painter->save();
    // The clip lies between save() and restore(), or it would also cut whatever is drawn after
    // this box.
    m_painter->setClipRect(box);
    QTextOption option{Qt::Alignment(alignment)};
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    m_painter->drawText(box, text, option);
    m_painter->restore();
}

void PageLayer::markLastCut()
{
    if (!m_texts.isEmpty())
        m_texts.last().cut = true;
}

const QFontMetricsF &PageLayer::metrics() const
{
    // Measured once for each font: a long list measures every text it prints.
    if (!m_metrics)
        m_metrics.emplace(m_font, m_target ? m_target : recordingDevice());
    return *m_metrics;
}

double PageLayer::textWidth(const QString &text) const
{
    const double dpi = m_target ? m_target->logicalDpiX() : RecordingDpi;
    // The advance is in device units: 600 at 1200 dpi gives 720 twips.
    return metrics().horizontalAdvance(text) * TwipsPerInch / dpi;
}

double PageLayer::lineHeight() const
{
    const double dpi = m_target ? m_target->logicalDpiY() : RecordingDpi;
    return metrics().height() * TwipsPerInch / dpi;
}

void PageLayer::line(double x1, double y1, double x2, double y2, double widthTwips)
{
    line(x1, y1, x2, y2, widthTwips, Qt::SolidLine);
}

void PageLayer::line(double x1, double y1, double x2, double y2, double widthTwips,
                     Qt::PenStyle style)
{
    m_lines.append({m_page, x1, y1, x2, y2});
    if (!m_painter || m_failed)
        return;
    QPen pen(Qt::black);
    pen.setStyle(style);
    // A width of zero or less means the default of 10 twips, about 8 units at 1200 dpi.
    pen.setWidthF(widthTwips > 0 ? toDevX(widthTwips) : toDevX(10));
    m_painter->setPen(pen);
    m_painter->drawLine(QPointF(toDevX(x1), toDevY(y1)), QPointF(toDevX(x2), toDevY(y2)));
}

void PageLayer::rect(double x, double y, double w, double h, double widthTwips)
{
    // Drawn as four lines, so a box appears in lines() as four entries and not as one.
    line(x, y, x + w, y, widthTwips);
    line(x + w, y, x + w, y + h, widthTwips);
    line(x + w, y + h, x, y + h, widthTwips);
    line(x, y + h, x, y, widthTwips);
}

void PageLayer::fillRect(double x, double y, double w, double h, const QColor &color)
{
    // Fills leave no record, and an opaque one covers what is already there, so fill before
    // drawing the text on top.
    if (!m_painter || m_failed)
        return;
    m_painter->fillRect(QRectF(toDevX(x), toDevY(y), toDevX(w), toDevY(h)), color);
}

void PageLayer::image(double x, double y, double w, double h, const QImage &image)
{
    // Only the pixel size is kept, not the picture itself.
    m_images.append({m_page, x, y, w, h, image.size()});
    if (!m_painter || m_failed)
        return;
    m_painter->drawImage(QRectF(toDevX(x), toDevY(y), toDevX(w), toDevY(h)), image);
}

void PageLayer::newPage()
{
    // The number rises even on a recording or failed layer, so pageCount() counts the breaks asked
    // for.
    ++m_page;
    if (m_painter && !m_failed) {
        if (!m_device) {
            // A picture of the pages on screen: the next page lies below this one
            // (the printable area plus its 5 mm margins above and below).
            m_painter->translate(0, toDevY(m_pageHeight + 10 * TwipsPerInch / 25.4));
        } else if (!m_device->newPage()) {
            fail(QStringLiteral("Belge yazdırılamıyor.."));
            return;
        } else {
            // The device has the pages before this one: their records go, so a
            // printout of thousands of pages keeps one page in memory.
            m_texts.clear();
            m_lines.clear();
            m_images.clear();
            applyFont();
        }
    }
    // Asked on recording layers too, but not for page 0, which begins without newPage(). The first
    // call therefore brings 1, and after a failure or a stop no more follow.
    if (m_pageStarted && !m_failed && !m_pageStarted(m_page)) {
        m_stopped = true;
        fail(QStringLiteral("Yazdırma durduruldu."));
    }
}

bool PageLayer::end()
{
    // A second call, such as the destructor's after an explicit end(), only repeats the result.
    if (m_ended)
        return !m_failed;
    m_ended = true;
    if (m_ownPainter) {
        // Closing the painter finishes the document, so a failure can still show up here after
        // every page was drawn.
        if (!m_ownPainter->end())
            fail(QStringLiteral("Belge yazdırılamıyor.."));
        m_ownPainter.reset();
    } else if (m_painter) {
        m_painter->restore();  // a lent painter stays open for its owner
    }
    m_painter = nullptr;
    return !m_failed;
}

void PageLayer::abort()
{
    // Set before end() so that it answers false. No reason is stored, so errorText() may be empty.
    m_failed = true;
    end();
}

QStringList PageLayer::textsOnPage(int page) const
{
    // On a printer or PDF layer, pages already left give an empty list, since newPage() cleared
    // their records.
    QStringList out;
    for (const TextItem &t : m_texts)
        if (t.page == page)
            out << t.text;
    return out;
}

bool PageLayer::renderPdf(const QString &path, const DrawFn &draw,
                          QPageLayout::Orientation orientation, QString *errorText,
                          const QString &title)
{
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Kormelis"));
    if (!title.isEmpty())
        writer.setTitle(title);
    // Page layout and resolution must be set before the layer is made: its constructor reads the
    // printable area and opens the painter at once.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                     QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    PageLayer layer(&writer);
    if (!layer.failed())
        draw(layer);
    // The result is read after end(), which may be the first to notice a failure. A draw that
    // called abort() leaves no text, so the message with the path stands in.
    const bool ok = layer.end();
    if (!ok && errorText)
        *errorText = layer.errorText().isEmpty()
                         ? QStringLiteral("PDF dosyası yazılamadı: %1").arg(path)
                         : layer.errorText();
    return ok;
}
