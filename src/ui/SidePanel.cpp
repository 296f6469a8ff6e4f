#include "ui/SidePanel.h"

#include "common/RunState.h"
#include "ui/FormParts.h"
#include "ui/ScreenFit.h"
#include "ui/TextRoom.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The panel's body, moved up and down by a scroll bar when the window is
// lower than the body (a laptop's screen): as wide as the body, and the bar
// beside it while it shows.
class BodyArea : public QScrollArea {
public:
    BodyArea(QWidget *body, QWidget *parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("PanelBodyArea"));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setWidget(body);
        body->setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
    }

    QSize sizeHint() const override { return withBar(widget()->sizeHint()).expandedTo(minimumSizeHint()); }
    QSize minimumSizeHint() const override
    {
        // Low enough for any screen; the bar shows the rest.
        return withBar(QSize(widget()->minimumSizeHint().width(), 3 * fontMetrics().height()));
    }

private:
    QSize withBar(QSize body) const
    {
        if (needsBar())
            body.rwidth() += verticalScrollBar()->sizeHint().width();
        return body;
    }

    // Known before the window is shown (the screen tells), so the window is
    // laid out once with the bar's room and never grows past its screen after.
    bool needsBar() const
    {
        if (verticalScrollBar()->isVisible())
            return true;
        const int above = 2 * fontMetrics().height() + 20;  // the panel's button line and margins
        return widget()->minimumSizeHint().height() > ScreenFit::room(window()).height() - above;
    }
};

} // namespace

SidePanel::SidePanel(const QString &buttonCaption, const Shape &shape, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FR(0)"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *panelLayout = new QVBoxLayout(this);
    panelLayout->setContentsMargins(shape.margins);
    panelLayout->setSpacing(3);

    m_caption = new QLabel(this);
    QFont captionFont(QStringLiteral("Liberation Sans"));
    captionFont.setPointSize(12);
    captionFont.setBold(true);
    m_caption->setFont(captionFont);
    // the panel is as wide as its caption, which is never cut
    m_caption->hide();
    panelLayout->addWidget(m_caption);

    m_boyut = new QPushButton(buttonCaption, this);
    m_boyut->setObjectName(QStringLiteral("Boyut"));
    m_boyut->setFocusPolicy(Qt::NoFocus);
    connect(m_boyut, &QPushButton::clicked, this, &SidePanel::toggle);
    m_topLine = new QHBoxLayout;
    m_topLine->setContentsMargins(0, 0, 0, 0);
    m_topLine->addWidget(m_boyut);
    if (!shape.wideButton)
        m_topLine->addStretch(1);
    panelLayout->addLayout(m_topLine);

    m_body = new QWidget;
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(3);
    m_bodyArea = new BodyArea(m_body, this);
    panelLayout->addWidget(m_bodyArea, 1);
    // The bar coming or going, or the body asking for more room (captions
    // set, a larger font), makes the panel as wide as the body needs.
    m_bodyArea->verticalScrollBar()->installEventFilter(this);
    m_body->installEventFilter(this);
    if (shape.topLineUp)
        panelLayout->addStretch(0);
}

void SidePanel::setWidths(int collapsedTwips, int openTwips)
{
    m_collapsedTwips = collapsedTwips;
    m_openTwips = openTwips;
}

void SidePanel::setLook(const QString &caption, const QColor &background)
{
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
    setBackground(background);
}

void SidePanel::setBackground(const QColor &background)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
}

void SidePanel::setButtonCaptions(const QString &open, const QString &collapsed)
{
    m_openCaption = open;
    m_collapsedCaption = collapsed;
}

void SidePanel::addBesideButton(QWidget *widget)
{
    widget->setParent(this);
    m_topLine->addWidget(widget);
    m_besideButton.append(widget);
}

void SidePanel::setCollapsible(bool on)
{
    m_collapsible = on;
    m_boyut->setVisible(on);
}

void SidePanel::applyFlag()
{
    const bool collapsed = RunState::instance().panelHidden();
    m_bodyArea->setVisible(!collapsed);
    for (QWidget *w : std::as_const(m_besideButton))
        w->setVisible(!collapsed);
    const QString &caption = collapsed ? m_collapsedCaption : m_openCaption;
    if (!caption.isEmpty())
        m_boyut->setText(caption);
    fit();
}

void SidePanel::toggle()
{
    RunState &state = RunState::instance();
    state.setPanelHidden(!state.panelHidden());
    applyFlag();
    emit toggled(state.panelHidden());
}

void SidePanel::fit()
{
    // As wide as the panel's own width, or wider where a caption in it needs
    // more room; folded, no wider than what it still shows needs.
    const bool collapsed = m_bodyArea->isHidden();
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    m_bodyArea->updateGeometry();  // the body's needs, which no layout passes on through its scroll area
    TextRoom::forgetSizes(layout());
    const int need = collapsed ? std::min(minimumSizeHint().width(), sizeHint().width()) : sizeHint().width();
    setFixedWidth(std::max(FormParts::px(collapsed ? m_collapsedTwips : m_openTwips), need));
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->activate();
}

bool SidePanel::eventFilter(QObject *watched, QEvent *event)
{
    const bool bar = watched == m_bodyArea->verticalScrollBar()
                     && (event->type() == QEvent::Show || event->type() == QEvent::Hide);
    const bool body = watched == m_body && event->type() == QEvent::LayoutRequest;
    if (bar || body)
        QTimer::singleShot(0, this, [this] {
            if (!m_bodyArea->isHidden() && m_bodyArea->width() != m_bodyArea->sizeHint().width())
                fit();
        });
    return QFrame::eventFilter(watched, event);
}

void SidePanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_collapsible) {
        QFrame::mouseDoubleClickEvent(event);
        return;
    }
    toggle();
    event->accept();
}
