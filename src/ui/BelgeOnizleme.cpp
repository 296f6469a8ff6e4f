/*
 * Renders a document into an off-screen image at 96 pixels to the inch and gives the same drawing
 * to the printer. setDocument stores the drawing function, refresh runs it through renderPage into
 * m_image, and the page widget just copies that image to the screen. A dot made with the mouse
 * goes into m_marks in twips and also straight into the image as a pixel; pageDrawing joins
 * document and dots, so a redraw and a print both carry them. The drawing function runs twice for
 * each refresh, so it has to give the same pages both times.
 */
#include "ui/BelgeOnizleme.h"

#include "ui/KeyMap.h"
#include "ui/PrintService.h"
#include "ui/WindowEvents.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PageWidthMm = 210.0;
constexpr double PageHeightMm = 297.0;
constexpr double MarginMm = 5.0;  // the page layer's printable area starts here

// Adding 0.5 before the cut to int rounds to the nearest pixel: the 5 mm margin is 18.9 and
// becomes 19, and the page of 210 by 297 mm becomes 794 by 1123.
int toPixels(double mm) { return int(mm / MmPerInch * BelgeOnizleme::ScreenDpi + 0.5); }

} // namespace

// The page on screen: shows the rendered image and takes the user's dots.
class BelgeSayfa : public QWidget {
public:
    explicit BelgeSayfa(BelgeOnizleme *owner) : QWidget(owner), m_owner(owner)
    {
        setObjectName(QStringLiteral("P"));
        // Qt skips erasing the background. This holds because the widget is kept at exactly the
        // image's size, so drawing the image covers all of it.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setCursor(Qt::CrossCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_owner->m_image);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // only the left button alone draws
        if (event->buttons() != Qt::LeftButton)
            return;
        // Takes off the margin that renderPage adds, so the dot is stored from the corner of the
        // printable area: pixel 119 gives (119 - 19) * 15 = 1500 twips. A dot inside the margin
        // gets negative twips.
        const double margin = toPixels(MarginMm);
        const QPointF pos = event->position();
        m_owner->addMark(QPointF((pos.x() - margin) * BelgeOnizleme::TwipsPerPixel,
                                 (pos.y() - margin) * BelgeOnizleme::TwipsPerPixel));
    }

private:
    BelgeOnizleme *m_owner;
};

BelgeOnizleme::BelgeOnizleme(const QString &caption, QWidget *parent)
    : QWidget(parent), m_caption(caption)
{
    setWindowTitle(caption);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(pal);

    m_image = QImage(toPixels(PageWidthMm), toPixels(PageHeightMm), QImage::Format_RGB32);
    // 96 dots to the inch make 3780 to the metre. Fonts sized in points are scaled by this value,
    // so it has to agree with the scale of the page.
    m_image.setDotsPerMeterX(int(ScreenDpi / MmPerInch * 1000 + 0.5));
    m_image.setDotsPerMeterY(int(ScreenDpi / MmPerInch * 1000 + 0.5));
    // A new QImage holds uninitialised memory; the fill shows a blank page until a document is
    // set.
    m_image.fill(Qt::white);

    m_page = new BelgeSayfa(this);
    m_page->setFixedSize(m_image.size());
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("Sayfa"));
    m_scroll->setWidget(m_page);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->verticalScrollBar()->setObjectName(QStringLiteral("VS"));
    m_scroll->horizontalScrollBar()->setObjectName(QStringLiteral("HS"));
    m_scroll->verticalScrollBar()->setSingleStep(20);
    m_scroll->horizontalScrollBar()->setSingleStep(20);

    auto *panelBox = new QWidget(this);
    panelBox->setObjectName(QStringLiteral("Picture1"));
    panelBox->setMinimumWidth(150);
    m_panel = new QVBoxLayout(panelBox);
    // This stretch and the one after the buttons share the spare height and keep the controls
    // between them centred.
    m_panel->addStretch(1);

    QFont buttonFont(QStringLiteral("Liberation Sans"));
    buttonFont.setPointSizeF(11.25);
    m_print = new QPushButton(QStringLiteral("F2  Yaz"), panelBox);
    m_print->setObjectName(QStringLiteral("CmdYaz"));
    m_print->setToolTip(QStringLiteral("Fişi Kağıda Yazdırır. (A4 kağıdı)"));
    m_print->setFont(buttonFont);
    m_print->setMinimumSize(105, 57);
    m_close = new QPushButton(QStringLiteral("Esc_Çıkış"), panelBox);
    m_close->setObjectName(QStringLiteral("c8"));
    m_close->setToolTip(QStringLiteral("Çıkış"));
    m_close->setFont(buttonFont);
    m_close->setMinimumSize(105, 57);
    m_panel->addWidget(m_print, 0, Qt::AlignHCenter);
    m_panel->addWidget(m_close, 0, Qt::AlignHCenter);
    m_panel->addStretch(1);
    connect(m_print, &QPushButton::clicked, this, [this] { printPage(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(panelBox);

    resize(927, 714);
    move(10, 3);
    wireKeys();
}

void BelgeOnizleme::setDocument(PageLayer::DrawFn draw)
{
    m_draw = std::move(draw);
    refresh();
}

void BelgeOnizleme::refresh()
{
    renderPage();
    m_page->update();
}

PageLayer::DrawFn BelgeOnizleme::pageDrawing() const
{
    // The function and the dots are copied as they stand now: a dot added later shows up only in
    // the result of a later call. The dots are drawn after the document so that it cannot cover
    // them.
    return [draw = m_draw, marks = m_marks](PageLayer &layer) {
        if (draw)
            draw(layer);
        for (const QPointF &m : marks)
            layer.fillRect(m.x(), m.y(), TwipsPerPixel, TwipsPerPixel, Qt::black);
    };
}

void BelgeOnizleme::renderPage()
{
    // A document of several pages shows them one below the other.
    PageLayer counter;
    // The layer without a painter serves only to count pages. Two pages give 2 * 1123 = 2246
    // pixels, and max keeps one blank page when the count is zero.
    pageDrawing()(counter);
    const int height = toPixels(PageHeightMm) * std::max(1, counter.pageCount());
    if (m_image.height() != height) {
        QImage taller(m_image.width(), height, QImage::Format_RGB32);
        taller.setDotsPerMeterX(m_image.dotsPerMeterX());
        taller.setDotsPerMeterY(m_image.dotsPerMeterY());
        m_image = taller;
        // The widget has to follow the image, both for the scroll range and for the opaque
        // painting it promises.
        m_page->setFixedSize(m_image.size());
    }
    m_image.fill(Qt::white);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double margin = toPixels(MarginMm);
    painter.translate(margin, margin);
    PageLayer layer(&painter);
    pageDrawing()(layer);
    layer.end();
}

void BelgeOnizleme::addMark(const QPointF &twips)
{
    m_marks.append(twips);
    const double margin = toPixels(MarginMm);
    // The reverse of the conversion in mouseMoveEvent: 1500 / 15 + 19 is pixel 119 again. Setting
    // the one pixel spares a full render for each mouse move. The bounds test is needed because a
    // drag can run off the page while the button is held.
    const QPoint pixel(int(twips.x() / TwipsPerPixel + margin), int(twips.y() / TwipsPerPixel + margin));
    if (m_image.rect().contains(pixel))
        m_image.setPixel(pixel, qRgb(0, 0, 0));
    m_page->update(QRect(pixel, QSize(1, 1)));
}

bool BelgeOnizleme::printPage()
{
    // A second request that arrives while printDirect is still at work is refused with false.
    if (m_printing)
        return false;
    m_printing = true;
    PrintService::Options options;
    options.title = m_caption;
    const bool ok = PrintService::printDirect(this, pageDrawing(), options);
    m_printing = false;
    return ok;
}

void BelgeOnizleme::addPanelWidget(QWidget *widget)
{
    // above the buttons: the print button's place in the panel
    m_panel->insertWidget(m_panel->indexOf(m_print), widget, 0, Qt::AlignHCenter);
}

QPushButton *BelgeOnizleme::addButton(const QString &objectName, const QString &caption,
                                      const QString &toolTip)
{
    auto *button = new QPushButton(caption, m_print->parentWidget());
    button->setObjectName(objectName);
    button->setToolTip(toolTip);
    button->setFont(m_print->font());
    button->setMinimumSize(m_print->minimumSize());
    // Taking the close button's index puts each new button after those added earlier, so they
    // stand in the order of the calls.
    m_panel->insertWidget(m_panel->indexOf(m_close), button, 0, Qt::AlignHCenter);
    return button;
}

void addPreviewKeys(KeyMap *keys, QWidget *window, QWidget *printButton, const std::function<void()> &print)
{
    using Press = KeyMap::Press;
    keys->on(Qt::Key_Escape, [window](const Press &) {
        // Returning false leaves the key unused, so it goes on to the pop-up.
        if (popupOpen())
            return false;
        window->close();
        return true;
    });
    keys->on(Qt::Key_F2, [print](const Press &p) {
        // A repeat prints nothing but is still used up, so it does not reach the focused control.
        if (!p.autoRepeat)
            print();
        return true;
    });
    keys->on({Qt::Key_Return, Qt::Key_Enter}, [printButton, print](const Press &p) {
        // Enter on another control, such as one a member added, keeps its own meaning there.
        if (p.control != printButton)
            return false;
        print();
        return true;
    });
}

void BelgeOnizleme::wireKeys()
{
    addPreviewKeys(new KeyMap(this), this, m_print, [this] { printPage(); });
}
