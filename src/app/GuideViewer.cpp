#include "app/GuideViewer.h"
#include "ui/FormParts.h"

#include "ui/BelgeOnizleme.h"
#include "ui/KeyMap.h"
#include "ui/PrintService.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <cmath>

namespace {

constexpr int TwipsPerPixel = 15;
using FormParts::px;
// The page is printed 10 mm (565 twips) from the corner of the sheet.
constexpr double PrintMargin = 565;

QFont buttonFont()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(11.25);
    return f;
}

} // namespace

GuidePageBox::GuidePageBox(const QImage &page, QWidget *parent)
    : QWidget(parent), m_image(page)
{
    setObjectName(QStringLiteral("P"));
    setFocusPolicy(Qt::StrongFocus);
    resize(page.size());
}

void GuidePageBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}

void GuidePageBox::mouseMoveEvent(QMouseEvent *e)
{
    if (e->buttons() != Qt::LeftButton)
        return;
    const QPoint at = e->position().toPoint();
    if (!m_image.rect().contains(at))
        return;
    m_image.setPixel(at, qRgb(0, 0, 0));
    update(QRect(at, QSize(1, 1)));
}

GuideViewer::GuideViewer(GuidePage::Kind kind, QWidget *parent)
    : QWidget(parent, Qt::Window), m_kind(kind)
{
    const bool fis = kind == GuidePage::Kind::Fis;
    setObjectName(fis ? QStringLiteral("Klavuz") : QStringLiteral("Klavuz2"));
    setWindowTitle(fis ? QStringLiteral("Taşınır Fiş Hazırlama Klavuzu")
                       : QStringLiteral("Defter, Cetvel ve Rapor Kullanma Klavuzu"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // The page lies in an area beside the scroll bar, which moves it up and down
    // within the area; the bar never covers a part of it.
    m_pageArea = new QWidget(this);
    m_pageArea->setObjectName(QStringLiteral("PageArea"));
    m_page = new GuidePageBox(GuidePage::page(kind), m_pageArea);
    m_page->move(fis ? px(-120) : 0, 0);
    m_page->setProperty("scrolledPage", true);

    auto *panel = new QWidget(m_page);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setAutoFillBackground(true);
    QPalette panelColor = panel->palette();
    panelColor.setColor(QPalette::Window, QColor(0x97, 0xBD, 0xFD));
    panel->setPalette(panelColor);
    panel->setGeometry(fis ? QRect(px(15960), px(5580), px(2205), px(2175))
                           : QRect(px(10230), px(3390), px(1845), px(2175)));
    m_panel = panel;
    m_panelX = panel->x();
    const QSize buttonSize = fis ? QSize(px(1875), px(855)) : QSize(px(1575), px(855));
    const QString buttonStyle = QStringLiteral("QPushButton { background: #D7D0C6; }");

    m_print = new QPushButton(QStringLiteral("F2  Yaz"), panel);
    m_print->setObjectName(QStringLiteral("CmdYaz"));
    m_print->setToolTip(QStringLiteral("Klavuzu Kağıda Yazdırır."));
    m_print->setGeometry(QRect(QPoint(px(120), px(120)), buttonSize));
    m_print->setFont(buttonFont());
    m_print->setStyleSheet(buttonStyle);
    connect(m_print, &QPushButton::clicked, this, &GuideViewer::yaz);

    m_close = new QPushButton(QStringLiteral("Esc_Çıkış"), panel);
    m_close->setObjectName(QStringLiteral("c8"));
    m_close->setToolTip(QStringLiteral("Çıkış."));
    m_close->setGeometry(QRect(QPoint(px(120), px(1080)), buttonSize));
    m_close->setFont(buttonFont());
    m_close->setStyleSheet(buttonStyle);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    if (fis) {
        m_scroll = new QScrollBar(Qt::Vertical, this);
        m_scroll->setObjectName(QStringLiteral("VS"));
        m_scroll->setRange(0, int(std::lround(GuidePage::boxTwips(kind).height() / 100.0)));
        m_scroll->setSingleStep(1);
        m_scroll->setPageStep(1);
        m_scroll->setFocusPolicy(Qt::StrongFocus);
        connect(m_scroll, &QScrollBar::valueChanged, this, &GuideViewer::scrollTo);
        resize(px(18750), px(10575));
        setWindowState(Qt::WindowMaximized);
    } else {
        // The whole page in sight, where the screen allows.
        QSize size = QSize(px(12285), px(8790)).expandedTo(m_page->size());
        if (QScreen *screen = QGuiApplication::primaryScreen())
            size = size.boundedTo(screen->availableGeometry().size());
        resize(size);
    }
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    wireKeys();
}

QImage GuideViewer::pageImage() const
{
    return m_page->image();
}

void GuideViewer::yaz()
{
    const QImage page = m_page->image();
    const QSize box = GuidePage::boxTwips(m_kind);
    PrintService::Options options;
    options.title = windowTitle();
    // Printed at the page box's own size; what lies beyond the sheet is not printed.
    PrintService::printDirect(this, [page, box](PageLayer &layer) {
        layer.image(PrintMargin, PrintMargin, box.width(), box.height(), page);
    }, options);
}

void GuideViewer::scrollTo(int value)
{
    // The page moves up 100 twips per step; the bar stays in its place.
    m_page->move(m_page->x(), (1 - 100 * value) / TwipsPerPixel);
}

void GuideViewer::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (isMinimized())
        return;
    if (!m_scroll) {
        m_pageArea->setGeometry(rect());
        keepPanelInSight();
        return;
    }
    const int outer = frameGeometry().height() > 0 ? frameGeometry().height() : height();
    const int barHeight = outer - px(400);
    // The bar stands right of the page, or at the window's edge when the window is narrower.
    const int barX = std::min(width() - px(300), std::max(px(15300), m_page->x() + m_page->width()));
    if (barHeight > 0)
        m_scroll->setGeometry(barX, 0, px(300), barHeight);
    m_pageArea->setGeometry(0, 0, barX, height());
    keepPanelInSight();
}

// The page is wider than a laptop's screen and moves only up and down: its
// button panel comes left from its place until the whole of it is in sight.
void GuideViewer::keepPanelInSight()
{
    const int right = m_pageArea->width() - m_page->x() - px(60);
    m_panel->move(std::max(0, std::min(m_panelX, right - m_panel->width())), m_panel->y());
}

void GuideViewer::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_focusSet)
        return;
    m_focusSet = true;
    if (m_scroll)
        m_scroll->setFocus();
    else
        m_page->setFocus();
}

// As a document's preview; Enter on "Kapat" closes too.
void GuideViewer::wireKeys()
{
    auto *keys = new KeyMap(this);
    addPreviewKeys(keys, this, m_print, [this] { yaz(); });
    keys->then([this](const KeyMap::Press &p) {
        if (!p.isEnter() || p.control != m_close)
            return false;
        close();
        return true;
    });
}
