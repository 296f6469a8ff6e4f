/*
 * Refills an editable drop-down from a supplied function when the user enters it, and reports the
 * item picked. Focus entry and doldur() both end in fill(), whose argument decides whether an
 * empty result may show its message.
 */
#include "reports/RaporSecici.h"

#include "ui/Dialogs.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

RaporSecici::RaporSecici(const QString &name, QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    // activated comes from a user's pick, not from a change made by the program, so a refill does
    // not raise secildi.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            Q_EMIT secildi(itemText(index));
    });
}

void RaporSecici::setDoldurucu(Doldurucu fill, const QString &bosMesaj)
{
    m_fill = std::move(fill);
    m_bosMesaj = bosMesaj;
}

bool RaporSecici::doldur()
{
    return fill(true);
}

bool RaporSecici::fill(bool sayEmpty)
{
    if (!m_fill)
        return false;
    const QString remembered = currentText();
    const ChooserReads::Choices items = m_fill();
    {
        // Clearing and adding items changes the box's index and text; listeners must not take
        // these steps for input.
        const QSignalBlocker block(this);
        clear();
        QString last;
        for (const QString &item : *items) {
            // Only neighbouring duplicates are dropped: A, A, B gives A, B, but A, B, A keeps all
            // three, so the source must group equal values.
            if (item.isEmpty() || item == last)
                continue;
            addItem(item);
            last = item;
        }
        setEditText(remembered);
    }
    // Putting the remembered text back is a change of the box's text.
    Q_EMIT editTextChanged(remembered);
    if (count() == 0) {
        // Shown after the focus change has finished, so the box does not refill again.
        if (items.ok && sayEmpty && !m_bosMesaj.isEmpty())
            QTimer::singleShot(0, this, [this] { Dialogs::tell(this, m_bosMesaj); });
        return false;
    }
    Q_EMIT dolduruldu();
    return true;
}

void RaporSecici::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::OtherFocusReason)
        return;
    fill(reason != Qt::ActiveWindowFocusReason);
}
