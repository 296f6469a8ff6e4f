#include "ui/ViewPrintGrid.h"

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
    // The rows are not counted first: the pages start at once and read the
    // pass as they go.
    if (const auto *stream = dynamic_cast<const StreamingRows *>(view->model())) {
        m_cursor = stream->readRows();
        if (m_cursor)
            m_stream = stream;
    }
    if (!m_stream)
        fetchAll(m_view);
}

ViewPrintGrid::~ViewPrintGrid() = default;

int ViewPrintGrid::rows() const
{
    if (!m_view->model())
        return 1;
    if (m_stream) {
        // Read to the end; the pages then start a new pass from the first row.
        while (m_total < 0 && reach(m_cursorRow + 1)) {
        }
        if (m_total < 0)  // no pass could be read
            m_total = 0;
        return m_total + 1;
    }
    fetchAll(m_view);
    return m_view->model()->rowCount(m_view->rootIndex()) + 1;
}

bool ViewPrintGrid::hasRow(int row) const
{
    if (row <= 0)
        return row == 0;  // the header row is always there
    if (!m_stream)
        return row < rows();
    return reach(row - 1);
}

int ViewPrintGrid::knownRows() const
{
    if (m_stream)
        return m_total < 0 ? -1 : m_total + 1;
    return rows();
}

int ViewPrintGrid::cols() const
{
    if (!m_view->model())
        return 0;
    return m_view->model()->columnCount(m_view->rootIndex());
}

QString ViewPrintGrid::shownText(const QTableView *view, int col, const QVariant &value)
{
    // A Null prints as an empty cell, never as "0".
    if (!value.isValid() || value.isNull())
        return QString();
    QAbstractItemDelegate *delegate = view->itemDelegateForColumn(col);
    if (!delegate)
        delegate = view->itemDelegate();
    if (const auto *styled = qobject_cast<const QStyledItemDelegate *>(delegate))
        return styled->displayText(value, view->locale());
    return value.toString();
}

bool ViewPrintGrid::reach(int row) const
{
    // The pages ask for the rows in order; a step back starts a new pass.
    if (!m_cursor || row < m_cursorRow) {
        m_cursor = m_stream->readRows();
        m_cursorRow = -1;
        m_cursorAtEnd = !m_cursor;
        if (m_cursorAtEnd)
            m_total = 0;  // the rows cannot be read again: none more print
        m_current.clear();
    }
    while (m_cursorRow < row && !m_cursorAtEnd) {
        if (m_cursor->next()) {
            ++m_cursorRow;
            m_current.clear();
        } else {
            m_cursorAtEnd = true;
            m_total = m_cursorRow + 1;
        }
    }
    return m_cursorRow == row;
}

const QVariant &ViewPrintGrid::streamed(int row, int col) const
{
    static const QVariant none;
    // Past the last row (a grid asked beyond its end) a cell is empty.
    if (!reach(row))
        return none;
    if (m_current.isEmpty()) {
        const int columns = cols();
        m_current.reserve(columns);
        for (int c = 0; c < columns; ++c)
            m_current.append(m_cursor->display(c));
    }
    return col >= 0 && col < m_current.size() ? m_current.at(col) : none;
}

QString ViewPrintGrid::text(int row, int col) const
{
    const QAbstractItemModel *model = m_view->model();
    if (!model)
        return QString();
    if (row == 0)
        return model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    if (m_stream)
        return shownText(m_view, col, streamed(row - 1, col));
    const QModelIndex index = model->index(row - 1, col, m_view->rootIndex());
    return shownText(m_view, col, model->data(index, Qt::DisplayRole));
}

int ViewPrintGrid::colWidth(int col) const
{
    if (m_view->isColumnHidden(col))
        return 0;
    return m_view->columnWidth(col) * 15;
}
