#include "vouchers/VoucherWindowLookups.h"

#include "ui/FisIzgarasi.h"
#include "vouchers/VoucherColumns.h"
#include "vouchers/VoucherHeaderStrip.h"
#include "vouchers/VoucherLookups.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

using namespace VoucherLookups;

// Writes what a lookup found into the current line.
void writeLine(FisIzgarasi *grid, const LineWrite &w)
{
    const int r = grid->row();
    for (auto it = w.cells.cbegin(); it != w.cells.cend(); ++it)
        grid->setText(r, it.key(), it.value());
    if (w.nextColumn >= 0)
        grid->setCurrent(r, w.nextColumn);
    if (w.gridFocus)
        grid->focusGrid();
}

// Rebuilds a combo's list while the text the user sees stays. No change
// signal runs: the program filling a list is neither a choice nor typing.
void refill(QComboBox *combo, const QStringList &items)
{
    const QString kept = combo->currentText();
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(kept);
}

// The header boxes list the earlier values of the same voucher kind each time they get the focus.
class HeaderListFeed : public QObject {
public:
    HeaderListFeed(QComboBox *box, HeaderField field, std::function<QString()> kind)
        : QObject(box), m_box(box), m_field(field), m_kind(std::move(kind))
    {
        box->installEventFilter(this);
        if (box->lineEdit())
            box->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Not when the focus comes back from the box's own list: the pick would be lost.
        if (event->type() == QEvent::FocusIn
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            refill(m_box, headerList(m_field, m_kind()));
        return false;
    }

private:
    QComboBox *m_box;
    HeaderField m_field;
    std::function<QString()> m_kind;
};

} // namespace

VoucherWindowLookups::VoucherWindowLookups(FisIzgarasi *grid, VoucherHeaderStrip *header,
                                           std::function<QString()> kind, QObject *parent)
    : QObject(parent), m_grid(grid)
{
    // Typed text stays as typed and is never taken for a choice: no completion
    // from the list, and leaving the box or Enter does not pick the item that
    // happens to match the text. A typed code brings only code and name; a
    // typed unit or kind goes into its cell as it is.
    for (int col : {int(Col::HesapKod), int(Col::SinifAdi), int(Col::Unite), int(Col::IslemTur)}) {
        QComboBox *combo = grid->comboEditor(col);
        if (!combo || !combo->lineEdit())
            continue;
        combo->setCompleter(nullptr);
        QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
        QObject::disconnect(combo->lineEdit(), &QLineEdit::returnPressed, combo, nullptr);
    }

    grid->setComboFeed(Col::Unite, [](QComboBox *combo) {
        combo->clear();
        combo->addItems(unitList());
    });
    connect(grid, &FisIzgarasi::comboChosen, this, [this](int col, int index) {
        QComboBox *combo = m_grid->comboEditor(col);
        if (!combo || index < 0)
            return;
        if (col == Col::HesapKod) {
            writeLine(m_grid, chooseCode(combo->itemText(index)));
        } else if (col == Col::SinifAdi) {
            writeLine(m_grid, chooseName(combo->itemText(index)));
        } else if (col == Col::Unite) {
            const UnitChoice c = chooseUnit(combo->itemText(index));
            combo->setEditText(c.editorText);  // passes through the cell; the code below replaces it
            m_grid->info(m_grid->row()).unitName = c.unitName;
            Q_EMIT unitChosen(c.unitName);
            writeLine(m_grid, c.write);
        }
    });
    // Enter and Right in the kind editor leave the kind column current.
    grid->setComboKeyHook(Col::IslemTur, [grid](QComboBox *, int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Right)
            return false;
        grid->focusGrid();
        return true;
    });

    new HeaderListFeed(header->teslimAlan(), HeaderField::TeslimAlan, kind);
    new HeaderListFeed(header->neredenGeldigi(), HeaderField::NeredenGeldigi, kind);
}

void VoucherWindowLookups::fillClassLists()
{
    QComboBox *code = m_grid->comboEditor(Col::HesapKod);
    QComboBox *name = m_grid->comboEditor(Col::SinifAdi);
    if (!code || !name)
        return;
    const int r = m_grid->row();
    const bool lineEmpty = m_grid->text(r, Col::HesapKod).isEmpty() && m_grid->text(r, Col::SinifAdi).isEmpty();
    refill(code, lineEmpty ? classCodeList() : QStringList());
    refill(name, classNameList());
    const QSignalBlocker block(name);
    name->setEditText(QString());
}

void VoucherWindowLookups::lookUpTypedCode()
{
    if (QComboBox *code = m_grid->comboEditor(Col::HesapKod))
        writeLine(m_grid, typedCode(code->currentText()));
}
