#include "common/FormParts.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace FormParts {

int px(int twips)
{
    return qRound(twips / 15.0);
}

QLabel *label(const QString &text, const char *name)
{
    auto *l = new QLabel(text);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit *box(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QPushButton *button(const char *name, const QString &caption, const QString &toolTip)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(toolTip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QWidget *upDown(QToolButton **up, QToolButton **down)
{
    auto *bt = new QWidget;
    bt->setObjectName(QStringLiteral("BT"));
    auto *layout = new QVBoxLayout(bt);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto arrow = [layout](const char *name, Qt::ArrowType type) {
        auto *b = new QToolButton;
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(type);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        return b;
    };
    *up = arrow("BTUp", Qt::UpArrow);
    *down = arrow("BTDown", Qt::DownArrow);
    return bt;
}

QLabel *statusBox(QWidget *parent)
{
    auto *box = new QLabel(parent);
    box->setObjectName(QStringLiteral("Picture3"));
    box->setStyleSheet(QStringLiteral("background: #ffa500; color: #800000; font-weight: bold;"));
    box->setGeometry(px(5160), px(3960), px(4815), px(1095));
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->hide();
    return box;
}

bool stepNumber(QLineEdit *box, int delta)
{
    const QString t = box->text().trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return false;  // no successor of a text that is not a whole number
    if (delta < 0 && n <= 1)
        return false;
    box->setText(QString::number(n + delta));
    return true;
}

void setTodayInYear(QDateEdit *edit, int year)
{
    const QDate today = QDate::currentDate();
    const QDate d(year, today.month(), today.day());
    if (d.isValid())
        edit->setDate(d);
}

QWidget *previewedKeyTarget(QWidget *window, QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return nullptr;
    auto *receiver = static_cast<QWidget *>(watched);
    if (receiver->window() != window)
        return nullptr;
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    return receiver == target ? receiver : nullptr;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace FormParts
