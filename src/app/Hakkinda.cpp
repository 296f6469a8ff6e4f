#include "app/Hakkinda.h"

#include "common/KeyMap.h"
#include "app/Pictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <cmath>

namespace {

constexpr double TwipsPerPixel = 15.0;
int px(int twips) { return int(std::lround(twips / TwipsPerPixel)); }

QLabel *label(QWidget *parent, const QString &text, const QRect &twips, const QFont &font,
              const QString &style)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
    l->setFont(font);
    l->setStyleSheet(style);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

} // namespace

Hakkinda::Hakkinda(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Hakkinda"));
    setWindowTitle(QStringLiteral("Hakkında"));
    setFixedSize(px(8580), px(5385));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0));
    setPalette(back);

    // The picture sits inside the oval so that it stays whole.
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(QPixmap::fromImage(Pictures::ledger(QSize(151, 133))));
    picture->setGeometry(px(900), px(1500), 151, 133);

    QFont name(QStringLiteral("Liberation Serif"));
    name.setPointSizeF(14.25);
    name.setBold(true);
    label(this, QStringLiteral("Kormelis "), QRect(4080, 480, 1935, 375), name,
          QStringLiteral("color: #C0FFC0; background: #008080;"))
        ->setObjectName(QStringLiteral("Label1"));

    QFont plain(QStringLiteral("DejaVu Sans"));
    plain.setPointSizeF(7.5);
    label(this,
          QStringLiteral("Taşınır Mal Yönetmeliğine(18.1.2007 tarihli) Uygun Fiş, Defter, Cetvel "
                         "ve Liste Hazırlar."),
          QRect(3120, 1080, 3975, 495), plain, QStringLiteral("background: #80FF80;"))
        ->setObjectName(QStringLiteral("Label2"));

    QFont contact(QStringLiteral("DejaVu Sans"));
    contact.setPointSizeF(8.5);
    const QStringList lines = contactLines();
    for (int i = 0; i < lines.size(); ++i) {
        QLabel *l = label(this, lines.at(i), QRect(3000, 1680 + i * 480, 4300, 400), contact,
                          QStringLiteral("color: #005000;"));
        l->setObjectName(QStringLiteral("Label%1").arg(3 + i));
    }

    m_close = new QPushButton(QStringLiteral("Çıkış"), this);
    m_close->setObjectName(QStringLiteral("Command2"));
    m_close->setGeometry(px(3480), px(4560), px(1455), px(495));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    // Cut the outline to an ellipse over the whole window.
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
    m_close->setFocus();
}

