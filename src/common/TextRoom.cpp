/*
 * Makes text boxes and table columns wide enough for their text in the font and style in use. The
 * hold functions take the larger of the present minimum width and the new need, so several calls
 * on one box leave the largest demand standing. widenColumns() measures headers and leading rows,
 * widens the columns and ends in showColumns(), which enlarges the window as far as the screen
 * allows.
 */
#include "common/TextRoom.h"

#include "common/ScreenFit.h"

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
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, contents, box).width();
}

// Limit for automatic widening, in average characters: at 7 pixels each, a column is widened to at
// most 420 pixels.
constexpr int WidestColumnChars = 60;

} // namespace

void holdChars(QLineEdit *box, int chars)
{
    holdText(box, QString(chars, QLatin1Char('0')));
}

void holdAverageChars(QLineEdit *box, int chars)
{
    // Polishing applies the style's font first; measured earlier, the text could get the metrics
    // of another font.
    box->ensurePolished();
    box->setMinimumWidth(
        std::max(box->minimumWidth(), boxWidthFor(box, box->fontMetrics().horizontalAdvance(QLatin1Char('n')) * chars)));
}

void holdText(QLineEdit *box, const QString &text)
{
    box->ensurePolished();
    box->setMinimumWidth(std::max(box->minimumWidth(), boxWidthFor(box, box->fontMetrics().horizontalAdvance(text))));
}

void widenColumns(QTableView *view, int rows)
{
    const QAbstractItemModel *m = view->model();
    if (!m)
        return;
    view->ensurePolished();
    QHeaderView *header = view->horizontalHeader();
    const int grid = view->showGrid() ? 1 : 0;
    const int widest = view->fontMetrics().averageCharWidth() * WidestColumnChars;
    // Only the leading rows are measured, so a long list costs no more than a short one; a longer
    // text further down is not seen.
    const int shownRows = std::min(m->rowCount(), rows);
    int rowHeight = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        // A column squeezed to 2 pixels or less is treated like a hidden one and stays as it is.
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
        // The outer max keeps a column that is already wider than the limit: with a limit of 420,
        // a width of 500 and a need of 600 it stays at 500 instead of shrinking.
        if (need > view->columnWidth(c))
            view->setColumnWidth(c, std::max(view->columnWidth(c), std::min(need, widest)));
    }
    QHeaderView *vertical = view->verticalHeader();
    // The count is tested first because section 0 must exist before its resize mode is asked for.
    if (vertical->count() > 0 && vertical->sectionResizeMode(0) == QHeaderView::Fixed
        && rowHeight > vertical->defaultSectionSize())
        vertical->setDefaultSectionSize(rowHeight);
    showColumns(view);
}

void showColumns(QTableView *view)
{
    QWidget *window = view->window();
    if (!window->isWindow() || window->isMaximized() || window->isFullScreen())
        return;
    // Before the first show the layout has not run yet; activating it gives the viewport the width
    // that is read below.
    if (!window->isVisible() && window->layout())
        window->layout()->activate();
    const QHeaderView *header = view->horizontalHeader();
    const int shown = view->viewport()->width();
    const int scrollBar = view->verticalScrollBar()->isVisible() || !window->isVisible()
                              ? view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view)
                              : 0;
    // A visible scroll bar is already taken off the viewport's width. Before the window is shown
    // its room is added, as the bar may still appear: columns of 500, a viewport of 400 and a bar
    // of 17 make 117 missing, and with 80 free on the screen the window grows by 80.
    const int missing = header->length() - shown + (view->verticalScrollBar()->isVisible() ? 0 : scrollBar);
    const int room = ScreenFit::room(window).width() - window->width();
    const int grow = std::min(missing, room);
    if (grow <= 0)
        return;
    // The window grows by what the list takes, so nothing beside it gets narrower.
    view->setMinimumWidth(std::max(view->minimumWidth(), view->width() + grow));
    window->resize(window->width() + grow, window->height());
}

// Drops the cached size hints from the innermost layouts outwards, so the next layout pass
// measures afresh. Layouts set on child widgets are not entered, only nested ones.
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
