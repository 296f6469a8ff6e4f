#include "ui/FormParts.h"

#include "ui/Dialogs.h"

#include <QApplication>
#include <QDateEdit>
#include <limits>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace FormParts {

namespace {

// The date box's own section logic jumps to the month after two day digits,
// and the point typed next then skips the month: "05.03.2025" became
// 05.12.2026. Here the digits and points typed are followed as the officer
// types them, day.month.year: "05.03.2025", "5.3.2025", "05032025" and
// "1.1.2025" all give the date typed. A part not typed keeps what the box
// held (today's, when it held no date). An impossible date ("31.02.2025",
// "00.13.2025") is refused with a message and the box goes back to the date
// it held before the typing began.
class DateTyping : public QObject {
public:
    explicit DateTyping(QDateEdit *edit)
        : QObject(edit), m_edit(edit),
          m_text(edit->findChild<QLineEdit *>(QStringLiteral("qt_spinbox_lineedit"), Qt::FindDirectChildrenOnly))
    {
        setObjectName(QStringLiteral("DateTyping"));
        // A click into the box's text ends the typing as a click elsewhere does.
        if (m_text)
            m_text->installEventFilter(this);
        // A date set by the program (another cell, a loaded voucher) ends the typing.
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (!m_setting)
                m_parts.clear();
        });
    }

    // Takes the date typed; false when it was refused.
    bool finish(bool tell)
    {
        if (!typing())
            return true;
        const QDate d = typedDate();
        const QString shown = typedText();
        m_parts.clear();
        if (fits(d)) {
            setDate(d);
            return true;
        }
        setDate(m_held);
        if (!tell)
            return false;
        QString message;
        if (!d.isValid()) {
            message = QStringLiteral("\"%1\" geçerli bir tarih değil. Tarihi gün.ay.yıl olarak düzeltiniz.").arg(shown);
        } else {
            const bool noDate = !m_edit->specialValueText().isEmpty();
            const QDate first = noDate ? m_edit->minimumDate().addDays(1) : m_edit->minimumDate();
            message = QStringLiteral("\"%1\" bu kutuya yazılamaz: tarih %2 ile %3 arasında olmalı.")
                          .arg(shown, first.toString(QStringLiteral("dd.MM.yyyy")),
                               m_edit->maximumDate().toString(QStringLiteral("dd.MM.yyyy")));
        }
        // Said once the key or the move that ended the typing is done: an
        // editor of a list view is closed (and deleted) when the message takes
        // the focus, so nothing here may wait on the message.
        QPointer<QDateEdit> edit = m_edit;
        QPointer<QWidget> window = m_edit->window();
        QMetaObject::invokeMethod(
            qApp,
            [edit, window, message] {
                Dialogs::tell(window, message, Dialogs::ProgramTitle, Dialogs::Warning);
                // Ready to be typed again from the day.
                if (edit && edit->isVisible()) {
                    edit->setFocus();
                    edit->setSelectedSection(QDateTimeEdit::DaySection);
                }
            },
            Qt::QueuedConnection);
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit) {
            if (event->type() == QEvent::MouseButtonPress)
                finish(true);
            return false;
        }
        switch (event->type()) {
        case QEvent::KeyPress:
            return key(static_cast<QKeyEvent *>(event));
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            finish(true);
            return false;
        case QEvent::Hide:
            finish(false);
            return false;
        default:
            return false;
        }
    }

private:
    bool typing() const { return !m_parts.isEmpty(); }

    bool key(QKeyEvent *e)
    {
        if (m_edit->isReadOnly())
            return false;
        const QString t = e->text();
        const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const bool digit = plain && t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9';
        // The comma is the point of a Turkish keyboard's number pad; a slash
        // or a dash parts a date as well.
        const bool point = plain && t.size() == 1 && QStringLiteral(".,/-").contains(t.at(0));
        if (digit || point) {
            if (!typing()) {
                if (!digit)
                    return nextPart();  // a point alone moves on to the next part
                begin();
            }
            if (digit)
                addDigit(t);
            else if (m_parts.size() < 3 && !m_parts.last().isEmpty())
                m_parts << QString();  // (a point right after a whole day or month ends nothing more)
            if (m_parts.size() == 3 && m_parts.last().size() == 4)
                finish(true);  // the year is whole: the date is done
            else
                follow();
            return true;
        }
        if (!typing())
            return false;
        if (e->key() == Qt::Key_Backspace) {
            if (m_parts.last().isEmpty() && m_parts.size() > 1)
                m_parts.removeLast();
            m_parts.last().chop(1);
            if (m_parts.size() == 1 && m_parts.last().isEmpty())
                cancel();
            else
                follow();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            cancel();
            return false;
        }
        // Any other key (Enter, Tab, arrows, function keys) takes the date typed
        // first; a refused one keeps the key from moving on.
        return !finish(true);
    }

    // From the day to the month, from the month to the year.
    bool nextPart()
    {
        const QDateTimeEdit::Section now = m_edit->currentSection();
        if (now == QDateTimeEdit::DaySection)
            m_edit->setSelectedSection(QDateTimeEdit::MonthSection);
        else if (now == QDateTimeEdit::MonthSection)
            m_edit->setSelectedSection(QDateTimeEdit::YearSection);
        return true;
    }

    bool showsNoDate() const
    {
        return !m_edit->specialValueText().isEmpty() && m_edit->date() == m_edit->minimumDate();
    }

    // Where the parts not typed come from.
    QDate base() const
    {
        return m_heldNoDate ? QDate::currentDate() : m_held;
    }

    void begin()
    {
        m_held = m_edit->date();
        m_heldNoDate = showsNoDate();
        int part = 0;
        if (!m_heldNoDate) {
            // Typing begins at the part the cursor is on.
            if (m_edit->currentSection() == QDateTimeEdit::MonthSection)
                part = 1;
            else if (m_edit->currentSection() == QDateTimeEdit::YearSection)
                part = 2;
        }
        m_parts.clear();
        if (part > 0)
            m_parts << QString::number(m_held.day()).rightJustified(2, u'0');
        if (part > 1)
            m_parts << QString::number(m_held.month()).rightJustified(2, u'0');
        m_parts << QString();
    }

    void addDigit(const QString &d)
    {
        m_parts.last() += d;
        if (m_parts.size() < 3 && m_parts.last().size() == 2)
            m_parts << QString();  // a whole day or month: on to the next part
    }

    QString part(int i) const { return i < m_parts.size() ? m_parts.at(i) : QString(); }

    // The date the typing gives so far; invalid while the year is half typed.
    QDate typedDate() const
    {
        const QDate b = base();
        const QString y = part(2);
        if (!y.isEmpty() && y.size() < 4)
            return QDate();
        return QDate(y.isEmpty() ? b.year() : y.toInt(), part(1).isEmpty() ? b.month() : part(1).toInt(),
                     part(0).isEmpty() ? b.day() : part(0).toInt());
    }

    // The date as the message names it: the parts typed, the others from the box.
    QString typedText() const
    {
        const QDate b = base();
        auto two = [](const QString &p, int held) {
            return p.isEmpty() ? QString::number(held).rightJustified(2, u'0') : p.rightJustified(2, u'0');
        };
        return two(part(0), b.day()) + u'.' + two(part(1), b.month()) + u'.'
               + (part(2).isEmpty() ? QString::number(b.year()) : part(2));
    }

    bool fits(const QDate &d) const
    {
        if (!d.isValid() || d < m_edit->minimumDate() || d > m_edit->maximumDate())
            return false;
        // The lowest date of a box that may hold no date stands for "no date".
        return !(d == m_edit->minimumDate() && !m_edit->specialValueText().isEmpty());
    }

    void setDate(const QDate &d)
    {
        m_setting = true;
        m_edit->setDate(d);
        m_setting = false;
    }

    // While typing: the box shows what was typed, and (unless it waits for the
    // whole date) holds the date typed so far, or its old date while the
    // typing makes none.
    void follow()
    {
        if (m_edit->keyboardTracking()) {
            const QDate d = typedDate();
            setDate(fits(d) ? d : m_held);
        }
        if (m_text) {
            const QSignalBlocker quiet(m_text);
            m_text->setText(m_parts.join(u'.'));
            m_text->setCursorPosition(int(m_text->text().size()));
        }
    }

    void cancel()
    {
        m_parts.clear();
        setDate(m_held);
    }

    QDateEdit *m_edit;
    QLineEdit *m_text;    // the box's own text line
    QStringList m_parts;  // day, month, year as typed; empty while not typing
    QDate m_held;         // the date before the typing began
    bool m_heldNoDate = false;
    bool m_setting = false;
};

// The date box: Tab and Shift+Tab leave it as they leave every other box
// (the date's own box would move between its parts with them; the points
// typed and the arrow keys do that).
class DateBox : public QDateEdit {
public:
    explicit DateBox(QWidget *parent) : QDateEdit(parent) {}

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

    void keyPressEvent(QKeyEvent *e) override
    {
        // A Tab with nowhere to go goes up to the parents, never between the parts.
        if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            e->ignore();
            return;
        }
        QDateEdit::keyPressEvent(e);
    }
};

// Tells when a date the user changes is finished (see whenDateFinished).
class DateFinishing : public QObject {
public:
    DateFinishing(QDateEdit *edit, std::function<void()> done)
        : QObject(edit), m_edit(edit), m_done(std::move(done))
    {
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            m_pending = true;
            if (QApplication::activePopupWidget()) {
                // Picked from the calendar: finished once the calendar has closed.
                QMetaObject::invokeMethod(this, &DateFinishing::finish, Qt::QueuedConnection);
                return;
            }
            // Typed, stepped by the keys or the wheel: finished when the box is left or Enter
            if (!m_edit->hasFocus())
                finish();
        });
        // Enter in the box, or the box left; the calendar opening leaves it for a moment only.
        connect(edit, &QAbstractSpinBox::editingFinished, this, [this] {
            if (!QApplication::activePopupWidget())
                finish();
        });
    }

private:
    void finish()
    {
        if (!m_pending)
            return;
        m_pending = false;
        m_done();
    }

    QDateEdit *m_edit;
    std::function<void()> m_done;
    bool m_pending = false;
};

} // namespace

void refuseImpossibleDates(QDateEdit *edit)
{
    edit->installEventFilter(new DateTyping(edit));
}

bool takeTypedDate(QDateEdit *edit)
{
    auto *typing = edit->findChild<QObject *>(QStringLiteral("DateTyping"), Qt::FindDirectChildrenOnly);
    if (typing && !static_cast<DateTyping *>(typing)->finish(true))
        return false;
    edit->interpretText();
    return true;
}

void whenDateFinished(QDateEdit *edit, const std::function<void()> &done)
{
    new DateFinishing(edit, done);
}

QDateEdit *dateBox(const QString &name, QWidget *parent, QObject *windowFilter)
{
    auto *edit = new DateBox(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    // The filter installed last sees an event first.
    if (windowFilter)
        edit->installEventFilter(windowFilter);
    refuseImpossibleDates(edit);
    return edit;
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

void showStatus(QLabel *box, const QString &text)
{
    box->setText(text);
    box->show();
    box->raise();
}

void setStatus(QLabel *box, const std::optional<QString> &status)
{
    if (!status)
        return;
    if (status->isEmpty())
        box->hide();
    else
        showStatus(box, *status);
}

void TumunuSec(QLineEdit *box)
{
    box->setSelection(0, int(box->text().size()));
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
    if (delta > 0 && n > std::numeric_limits<int>::max() - delta)
        return false;  // past the largest number kept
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

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

namespace {

Dialogs::Icon dialogIcon(FlowMessage::Icon icon)
{
    switch (icon) {
    case FlowMessage::Icon::Warning: return Dialogs::Warning;
    case FlowMessage::Icon::Critical: return Dialogs::Critical;
    case FlowMessage::Icon::Question: return Dialogs::Question;
    case FlowMessage::Icon::Information: break;
    }
    return Dialogs::Information;
}

QString dialogTitle(const FlowMessage &message)
{
    return message.title.isEmpty() ? Dialogs::ProgramTitle : message.title;
}

} // namespace

void tell(QWidget *parent, const FlowMessage &message)
{
    Dialogs::tell(parent, message.text, dialogTitle(message), dialogIcon(message.icon));
}

bool ask(QWidget *parent, const FlowMessage &message)
{
    return Dialogs::ask(parent, message.text, dialogTitle(message), dialogIcon(message.icon));
}

const FlowStep *runSteps(QWidget *parent, const QList<FlowStep> &steps,
                         const std::function<void(const FlowStep &)> &ending)
{
    for (const FlowStep &step : steps) {
        if (step.kind == FlowStep::Kind::Refuse) {
            ending(step);
            tell(parent, step.message);
            return &step;
        }
        if (!ask(parent, step.message)) {
            ending(step);
            return &step;
        }
    }
    return nullptr;
}

FlowRunner::FlowRunner(QWidget *window, QLabel *statusBox, QWidget *numberBox)
    : FlowRunner(window, [statusBox](const std::optional<QString> &s) { setStatus(statusBox, s); }, numberBox)
{
}

FlowRunner::FlowRunner(QWidget *window, Status status, QWidget *numberBox)
    : m_window(window), m_status(std::move(status)), m_number(numberBox)
{
}

bool FlowRunner::steps(const QList<FlowStep> &steps) const
{
    return !runSteps(m_window, steps, [this](const FlowStep &step) {
        status(step.status);
        if (step.focusNumber)
            focusNumber();
    });
}

void FlowRunner::end(const std::optional<QString> &s, const FlowMessage &message, bool focus) const
{
    status(s);
    if (!message.isEmpty())
        tell(message);
    if (focus)
        focusNumber();
}

void FlowRunner::status(const std::optional<QString> &s) const
{
    if (m_status)
        m_status(s);
}

void FlowRunner::tell(const FlowMessage &message) const
{
    FormParts::tell(m_window, message);
}

void FlowRunner::focusNumber() const
{
    if (m_number)
        m_number->setFocus();
}

FlowRunner::Waiting::Waiting()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

FlowRunner::Waiting::~Waiting()
{
    QApplication::restoreOverrideCursor();
}

} // namespace FormParts
