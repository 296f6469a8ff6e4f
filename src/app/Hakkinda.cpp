/*
 * Builds the whole about box in the constructor: picture on the left, texts and the close button
 * stacked on the right, then an oval cut round them. The oval is measured from the finished
 * layout, so everything visible has to be added before that step. The texts below the purpose line
 * come from contactLines(), and a longer list there makes the window grow by itself. Both the
 * button and the key handler end in close().
 */
#include "app/Hakkinda.h"
#include "ui/FormParts.h"

#include "ui/KeyMap.h"
#include "app/Pictures.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace {

using FormParts::px;

QLabel *label(QWidget *parent, const QString &text, const QFont &font, const QString &style)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    l->setStyleSheet(style);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// The window has no frame and so no close box of its own, which leaves the Command2 button and the
// keys as the ways offered here to close it.
Hakkinda::Hakkinda(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Hakkinda"));
    setWindowTitle(QStringLiteral("Hakkında"));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0));
    setPalette(back);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QPixmap::fromImage(Pictures::ledger(QSize(151, 133))));

    QFont name(QStringLiteral("Liberation Serif"));
    name.setPointSizeF(14.25);
    name.setBold(true);
    QLabel *title = label(this, QStringLiteral("Kormelis "), name, QStringLiteral("color: #C0FFC0; background: #008080;"));
    title->setObjectName(QStringLiteral("Label1"));

    QFont plain(QStringLiteral("DejaVu Sans"));
    plain.setPointSizeF(7.5);
    QLabel *purpose = label(this,
                            QStringLiteral("Taşınır Mal Yönetmeliğine(18.1.2007 tarihli) Uygun Fiş, Defter, Cetvel "
                                           "ve Liste Hazırlar."),
                            plain, QStringLiteral("background: #80FF80;"));
    purpose->setObjectName(QStringLiteral("Label2"));
    purpose->setWordWrap(true);
    // A wrapping label has no natural width; the minimum keeps the sentence from folding into a
    // tall, narrow column.
    purpose->setMinimumWidth(px(3975));

    m_close = new QPushButton(QStringLiteral("Çıkış"), this);
    m_close->setObjectName(QStringLiteral("Command2"));
    m_close->setMinimumSize(px(1455), px(495));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto *texts = new QVBoxLayout;
    texts->addWidget(title, 0, Qt::AlignHCenter);
    texts->addWidget(purpose);
    QFont contact(QStringLiteral("DejaVu Sans"));
    contact.setPointSizeF(8.5);
    const QStringList lines = contactLines();
    // Names go on from Label1 and Label2 above: the five lines become Label3 to Label7.
    for (int i = 0; i < lines.size(); ++i) {
        QLabel *l = label(this, lines.at(i), contact, QStringLiteral("color: #005000;"));
        l->setObjectName(QStringLiteral("Label%1").arg(3 + i));
        texts->addWidget(l);
    }
    texts->addWidget(m_close, 0, Qt::AlignHCenter);
    auto *root = new QHBoxLayout(this);
    root->addWidget(picture, 0, Qt::AlignVCenter);
    root->addLayout(texts);

    // The window is an oval round its contents: an ellipse holds a rectangle
    // whole when its axes are the rectangle's sides times the square root of two.
    const QSize content = root->sizeHint();
    // Rounded up so the corners stay inside. Contents of 600 x 300 give 849 x 425; small contents
    // get the fixed least size instead.
    const QSize oval = QSize(int(std::ceil(content.width() * M_SQRT2)), int(std::ceil(content.height() * M_SQRT2)))
                           .expandedTo(QSize(px(8580), px(5385)));
    // Half of the spare room goes on each side: 849 - 600 leaves 249, so dx is 124.
    const int dx = (oval.width() - content.width()) / 2;
    const int dy = (oval.height() - content.height()) / 2;
    root->setContentsMargins(dx, dy, dx, dy);
    setFixedSize(oval);
    // The mask is made from rect(), so the size must be fixed before it.
    setMask(QRegion(rect(), QRegion::Ellipse));
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Any key closes the box.
    auto *keys = new KeyMap(this);
    keys->then([this](const KeyMap::Press &) {
        close();
        return true;
    });
}

QStringList Hakkinda::contactLines()
{
    return {
        QStringLiteral("Kormelis — Taşınır Mal Yönetimi"),
        QStringLiteral("Sürüm 5.1"),
        QStringLiteral("Okullar ve kamu kurumları için taşınır kayıtları"),
        QStringLiteral("Veriler bu bilgisayarda, programın veri klasöründe tutulur."),
        QStringLiteral("Kormelis geliştiricileri"),
    };
}

void Hakkinda::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Done at each showing, so a box that is shown again starts with the focus on its button.
    m_close->setFocus();
}

