/*
 * Lets the user change a rate in a small strip floating beside a grid cell and reports the result
 * by signal. open() fills the box and places the strip, takeFocus() starts the typing, and
 * dismiss() hides the strip together with the borrowed hint label. Enter, Esc and loss of focus
 * all end in dismiss(), with m_closing keeping it from running inside itself.
 */
#include "vouchers/VatRateEditor.h"

#include "ui/FormParts.h"
#include "ui/TextRoom.h"

#include <QFocusEvent>
#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using FormParts::px;

// The rate box: its own Enter and Esc, and closing when the focus leaves it.
class VatRateEditor::RateBox : public QLineEdit {
public:
    explicit RateBox(VatRateEditor *editor) : QLineEdit(editor), m_editor(editor) {}

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        if (FormParts::isEnter(e->key())) {
            // The editor is hidden before the signal goes out, so a receiver of applied() already
            // finds isOpen() false and can move the focus freely.
            const QString typed = text();
            m_editor->dismiss();
            Q_EMIT m_editor->applied(typed);
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            m_editor->dismiss();
            Q_EMIT m_editor->cancelled();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent *e) override
    {
        m_editor->m_hint->show();
        QLineEdit::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QLineEdit::focusOutEvent(e);
        // Hiding the box while it has the focus sends it a focus-out event too; the flag tells
        // that event from the user going elsewhere.
        if (!m_editor->m_closing)
            m_editor->dismiss();
    }

private:
    VatRateEditor *m_editor;
};

VatRateEditor::VatRateEditor(QWidget *window, QLabel *hint) : QWidget(window), m_hint(hint)
{
    setObjectName(QStringLiteral("VatRateEditor"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_caption = new QLineEdit(QStringLiteral(" KDV Oran :"), this);
    m_caption->setObjectName(QStringLiteral("lblMahsup"));
    m_caption->setReadOnly(true);
    m_caption->setFocusPolicy(Qt::NoFocus);
    m_caption->setMinimumWidth(px(1575));
    TextRoom::holdText(m_caption, m_caption->text());
    m_caption->setFixedWidth(m_caption->minimumWidth());
    m_rate = new RateBox(this);
    m_rate->setObjectName(QStringLiteral("KDVOran"));
    m_rate->setFont(QFont(QStringLiteral("DejaVu Sans")));
    m_rate->setMinimumWidth(px(1215));
    TextRoom::holdChars(m_rate, 5);
    // Fixed only after holdChars() has had its say on the minimum width. place() adds this width
    // to the caption's, which fits because the layout has no margins or spacing.
    m_rate->setFixedWidth(m_rate->minimumWidth());
    m_rate->setToolTip(QStringLiteral("KDV Oranını Değiştirebilirsiniz. Enter ile işlemi Bitiriniz."));
    layout->addWidget(m_caption);
    layout->addWidget(m_rate);
    layout->setAlignment(m_rate, Qt::AlignTop);
    hide();
}

void VatRateEditor::open(const QString &rate, const QRect &cell)
{
    m_rate->setText(rate);
    place(cell);
}

void VatRateEditor::place(const QRect &cell)
{
    // left of the price cell, with the same gap before it however wide its texts make it
    const int width = m_caption->width() + m_rate->width();
    // The left edge is worked back from the cell, so a wider caption or box grows to the left and
    // the gap stays.
    setGeometry(cell.left() - px(160) - width, cell.top(), width, cell.height());
    m_rate->setFixedHeight(std::max(cell.height() - px(100), 16));
    m_hint->show();
    show();
    raise();
}

void VatRateEditor::takeFocus()
{
    m_rate->setFocus();
    m_hint->show();
}

void VatRateEditor::dismiss()
{
    // Must be set before hide(), which can take the focus from the box, and reset last so that a
    // later focus loss closes the editor again.
    m_closing = true;
    hide();
    m_hint->hide();
    m_closing = false;
}
