#include "common/ViewPrintGrid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// A model that fetches lazily (a query model) is read to its end, so the
// printout holds every row and not only the ones fetched for the screen.
void fetchAll(const QTableView *view)
{
    QAbstractItemModel *model = view->model();
    if (!model)
        return;
    const QModelIndex root = view->rootIndex();
    // A model that says it can fetch more but brings no row (a query model whose
    // query never ran) would keep this loop going: stop when a fetch adds nothing.
    while (model->canFetchMore(root)) {
        const int before = model->rowCount(root);
        model->fetchMore(root);
        if (model->rowCount(root) == before)
            break;
    }
}

} // namespace

ViewPrintGrid::ViewPrintGrid(const QTableView *view)
    : m_view(view)
{
    fetchAll(m_view);
}

int ViewPrintGrid::rows() const
{
    if (!m_view->model())
        return 1;
    fetchAll(m_view);
    return m_view->model()->rowCount(m_view->rootIndex()) + 1;
}

int ViewPrintGrid::cols() const
{
    if (!m_view->model())
        return 0;
    return m_view->model()->columnCount(m_view->rootIndex());
}

QString ViewPrintGrid::text(int row, int col) const
{
    const QAbstractItemModel *model = m_view->model();
    if (!model)
        return QString();
    if (row == 0)
        return model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    const QModelIndex index = model->index(row - 1, col, m_view->rootIndex());
    const QVariant value = model->data(index, Qt::DisplayRole);
    // A Null prints as an empty cell, never as "0".
    if (!value.isValid() || value.isNull())
        return QString();
    // The text the view shows for the cell.
    if (const auto *delegate =
            qobject_cast<const QStyledItemDelegate *>(m_view->itemDelegateForIndex(index)))
        return delegate->displayText(value, m_view->locale());
    return value.toString();
}

int ViewPrintGrid::colWidth(int col) const
{
    if (m_view->isColumnHidden(col))
        return 0;
    return m_view->columnWidth(col) * 15;
}
