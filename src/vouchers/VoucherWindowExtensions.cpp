#include "vouchers/VoucherWindowExtensions.h"

#include "vouchers/FIS_K.h"
#include "vouchers/FisIzgarasi.h"
#include "vouchers/MovementHistoryPanel.h"
#include "vouchers/VoucherColumns.h"
#include "vouchers/VoucherLookups.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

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

// The class lists, built when the window loads. The code list is only filled
// while the current line has neither a code nor a name, as at load.
void urunler(FIS_K *fis)
{
    FisIzgarasi *grid = fis->grid();
    QComboBox *code = grid->comboEditor(Col::HesapKod);
    QComboBox *name = grid->comboEditor(Col::SinifAdi);
    if (!code || !name)
        return;
    const int r = grid->row();
    const bool lineEmpty = grid->text(r, Col::HesapKod).isEmpty() && grid->text(r, Col::SinifAdi).isEmpty();
    refill(code, lineEmpty ? classCodeList() : QStringList());
    refill(name, classNameList());
    const QSignalBlocker block(name);
    name->setEditText(QString());
}

// Enter on the class-code column: the typed code is looked up.
void SinifAdGetir(FIS_K *fis)
{
    FisIzgarasi *grid = fis->grid();
    if (QComboBox *code = grid->comboEditor(Col::HesapKod))
        writeLine(grid, typedCode(code->currentText()));
}

void UniteSec(FIS_K *fis, QComboBox *combo, int index)
{
    FisIzgarasi *grid = fis->grid();
    const int r = grid->row();
    const UnitChoice c = chooseUnit(combo->itemText(index));
    combo->setEditText(c.editorText);  // passes through the cell; the code below replaces it
    grid->info(r).unitName = c.unitName;
    if (auto *box = fis->findChild<QLineEdit *>(QStringLiteral("UniteAd2")))
        box->setText(c.unitName);
    if (auto *label = fis->findChild<QLabel *>(QStringLiteral("Label20")))
        label->setText(c.unitName);
    writeLine(grid, c.write);
}

// The header boxes list the earlier values of the same voucher kind each time they get the focus.
class HeaderListFeed : public QObject {
public:
    HeaderListFeed(FIS_K *fis, QComboBox *box, HeaderField field)
        : QObject(box), m_fis(fis), m_box(box), m_field(field)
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
            refill(m_box, headerList(m_field, m_fis->fcins()));
        return false;
    }

private:
    FIS_K *m_fis;
    QComboBox *m_box;
    HeaderField m_field;
};

MovementHistoryPanel::Line currentLine(FIS_K *fis)
{
    FisIzgarasi *grid = fis->grid();
    const int r = grid->row();
    return {grid->text(r, Col::Sira), grid->text(r, Col::HesapKod), grid->text(r, Col::SinifAdi),
            grid->text(r, Col::Ozellik), grid->col()};
}

void attachHistory(FIS_K *fis)
{
    auto *panel = new MovementHistoryPanel(fis);
    FisIzgarasi *grid = fis->grid();
    auto *showButton = fis->findChild<QPushButton *>(QStringLiteral("Command6"));
    auto *printButton = fis->findChild<QPushButton *>(QStringLiteral("Cmd9"));
    QObject::connect(panel, &MovementHistoryPanel::opened, fis, [showButton, printButton] {
        if (showButton)
            showButton->hide();
        if (printButton)
            printButton->show();
    });
    QObject::connect(panel, &MovementHistoryPanel::closed, fis, [showButton] {
        if (showButton) {
            showButton->show();
            showButton->raise();
        }
    });
    QObject::connect(panel, &MovementHistoryPanel::escaped, grid, &FisIzgarasi::focusGrid);

    // F9 and its button route by the current column; Ctrl+F9 and "Shift F4 HesapYaz" print.
    fis->hooks().history = [panel](FIS_K *w, bool print) {
        if (print) {
            const MovementHistoryPanel::Line line = currentLine(w);
            const auto *tarih = w->findChild<QDateEdit *>(QStringLiteral("Tarih"));
            panel->printList(line.lineNo, line.code, tarih ? tarih->date() : QDate());
            return;
        }
        panel->historyAction(currentLine(w));
    };
    // F9 released on the grid itself (when nothing else took the focus) asks
    // for the class-code history whatever the column.
    QObject::disconnect(grid, &FisIzgarasi::historyKeyReleased, fis, nullptr);
    QObject::connect(grid, &FisIzgarasi::historyKeyReleased, panel, [fis, panel] {
        const MovementHistoryPanel::Line line = currentLine(fis);
        panel->HesapHareket(line.code, line.className);
    });
}

void attach(FIS_K *fis)
{
    FisIzgarasi *grid = fis->grid();
    fis->hooks().urunler = urunler;
    fis->hooks().sinifAdGetir = SinifAdGetir;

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
    QObject::connect(grid, &FisIzgarasi::comboChosen, fis, [fis, grid](int col, int index) {
        QComboBox *combo = grid->comboEditor(col);
        if (!combo || index < 0)
            return;
        if (col == Col::HesapKod)
            writeLine(grid, chooseCode(combo->itemText(index)));
        else if (col == Col::SinifAdi)
            writeLine(grid, chooseName(combo->itemText(index)));
        else if (col == Col::Unite)
            UniteSec(fis, combo, index);
    });
    // Enter and Right in the kind editor leave the kind column current.
    grid->setComboKeyHook(Col::IslemTur, [grid](QComboBox *, int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Right)
            return false;
        grid->focusGrid();
        return true;
    });

    if (auto *box = fis->findChild<QComboBox *>(QStringLiteral("TeslimAlan")))
        new HeaderListFeed(fis, box, HeaderField::TeslimAlan);
    if (auto *box = fis->findChild<QComboBox *>(QStringLiteral("NeredenGeldigi")))
        new HeaderListFeed(fis, box, HeaderField::NeredenGeldigi);

    attachHistory(fis);
}

} // namespace

void installVoucherWindowExtensions()
{
    FIS_K::addExtension(attach);
}
