/*
 * Sets widths from measured text, so that boxes, table columns and the windows round them have
 * room for what they show. The box functions turn a text or a count of characters into a minimum
 * width, which they raise but never lower. For tables, widenColumns first widens the columns and
 * then calls showColumns, which grows the view and its window together as far as ScreenFit::room
 * allows. ScreenFit::fit also calls showColumns directly, and forgetSizes clears cached layout
 * sizes before a panel measures itself again.
 */
#include "ui/TextRoom.h"

#include "ui/ScreenFit.h"

#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QStyle>
#include <QScrollBar>
#include <QStyleOption>
#include <QTableView>

namespace TextRoom {

namespace {

// What a box needs around its text: frame, Qt's margins and the cursor.
int boxWidthFor(const QLineEdit *box, int textWidth)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    const QMargins t = box->textMargins();
    const QMargins c = box->contentsMargins();
    // Qt keeps 2 pixels inside the frame on each side, and 2 for the cursor.
    const QSize contents(textWidth + t.left() + t.right() + c.left() + c.right() + 2 * 2 + 2,
                         box->fontMetrics().height());
    // With no margins, a text of 80 pixels asks for 86 here; the style then adds the frame.
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, contents, box).width();
}

constexpr int WidestColumnChars = 60;

} // namespace

void holdChars(QLineEdit *box, int chars)
{
    holdText(box, QString(chars, QLatin1Char('0')));
}

// Measures the letter n times the count, where holdChars measures a run of zeros.
void holdAverageChars(QLineEdit *box, int chars)
{
    box->ensurePolished();
    box->setMinimumWidth(
        std::max(box->minimumWidth(), boxWidthFor(box, box->fontMetrics().horizontalAdvance(QLatin1Char('n')) * chars)));
}

void holdText(QLineEdit *box, const QString &text)
{
    box->ensurePolished();
    box->setMinimumWidth(std::max(box->minimumWidth(), boxWidthFor(box, box->fontMetrics().horizontalAdvance(text))));
}

// Measures no more than the first given number of rows, so a long list stays quick; wider text
// further down is not seen.
void widenColumns(QTableView *view, int rows)
{
    const QAbstractItemModel *m = view->model();
    if (!m)
        return;
    view->ensurePolished();
    QHeaderView *header = view->horizontalHeader();
    const int grid = view->showGrid() ? 1 : 0;
    const int widest = view->fontMetrics().averageCharWidth() * WidestColumnChars;
    const int shownRows = std::min(m->rowCount(), rows);
    int rowHeight = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        // Hidden columns and those folded to 2 pixels or less stay as they are.
        if (view->isColumnHidden(c) || view->columnWidth(c) <= 2)
            continue;
        int need = header->isHidden() ? 0 : header->sectionSizeHint(c);
        for (int r = 0; r < shownRows; ++r) {
            const QModelIndex index = m->index(r, c);
            if (index.data(Qt::DisplayRole).toString().isEmpty())
                continue;
            const QSize hint = view->sizeHintForIndex(index);
            need = std::max(need, hint.width() + grid);
            rowHeight = std::max(rowHeight, hint.height() + grid);
        }
        // The cap limits growth only: a column already wider than 60 average characters keeps its
        // width.
        if (need > view->columnWidth(c))
            view->setColumnWidth(c, std::max(view->columnWidth(c), std::min(need, widest)));
    }
    QHeaderView *vertical = view->verticalHeader();
    // Only rows of fixed height are raised, to the tallest cell measured, and never lowered.
    if (vertical->count() > 0 && vertical->sectionResizeMode(0) == QHeaderView::Fixed
        && rowHeight > vertical->defaultSectionSize())
        vertical->setDefaultSectionSize(rowHeight);
    showColumns(view);
}

void showColumns(QTableView *view)
{
    QWidget *window = view->window();
    if (!window->isWindow() || window->isMaximized() || window->isFullScreen() || !view->model()
        || view->model()->rowCount() == 0)
        return;
    // A window not shown yet has not laid its form out at its size: it is done here.
    if (window->layout()) {
        window->layout()->activate();
        if (!window->isVisible())
            window->layout()->setGeometry(window->rect());
    }
    // The width that shows every column, a vertical scroll bar beside them.
    const QHeaderView *vertical = view->verticalHeader();
    const int need = view->horizontalHeader()->length() + 2 * view->frameWidth()
                     + (vertical->isHidden() ? 0 : vertical->width())
                     + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int has = std::max(view->width(), view->minimumWidth());
    const int room = ScreenFit::room(window).width() - window->width();
    // With 700 needed, 600 there and 60 free on the screen, both view and window grow by 60; the
    // view scrolls for the rest.
    const int grow = std::min(need - has, room);
    if (grow <= 0)
        return;
    // The window grows by what the list takes, so nothing beside it gets narrower.
    view->setMinimumWidth(has + grow);
    window->resize(window->width() + grow, window->height());
}

// Inner layouts are cleared before the one holding them. A layout inside a child widget is not
// reached, as its item is the widget.
void forgetSizes(QLayout *layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QLayout *inner = item->layout())
            forgetSizes(inner);
        else
            item->invalidate();
    }
    layout->invalidate();
}

} // namespace TextRoom
