/*
 * Holds a report's text rows, given either complete or as a count with a source that writes each
 * row when it is first needed. Readers and setCell() go through make(), which fetches a row still
 * flagged in m_unwritten. An empty flag list means that every row is written; otherwise it has one
 * flag per row, and m_unwrittenCount tells how many are still set.
 */
#include "reports/ReportListModel.h"

#include <algorithm>

ReportListModel::ReportListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ReportListModel::setColumns(const QVector<ReportColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    // Unwritten rows are skipped: make() pads them later to the columns then in force.
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_unwritten.empty() || !m_unwritten[size_t(i)])
            m_rows[i] = padded(m_rows.at(i));
    endResetModel();
}

// Const because reading triggers it, though it fills in the stored row. The source must stay
// usable until the last row is fetched or the rows are replaced.
void ReportListModel::make(int row) const
{
    if (m_unwritten.empty() || row < 0 || row >= m_rows.size() || !m_unwritten[size_t(row)])
        return;
    m_rows[row] = padded(m_source(row));
    m_unwritten[size_t(row)] = false;
    // With three unwritten rows the count goes 2, 1, 0; at 0 the flags are dropped and later calls
    // return at once.
    if (--m_unwrittenCount == 0)
        m_unwritten.clear();
}

const QVector<QStringList> &ReportListModel::rows() const
{
    // Writes whatever is still missing, so the caller gets complete rows at the cost of fetching
    // them all. The flags are tested each time round because make() may empty them.
    for (int i = 0; !m_unwritten.empty() && i < m_rows.size(); ++i)
        make(i);
    return m_rows;
}

QStringList ReportListModel::padded(QStringList cells) const
{
    while (cells.size() < m_columns.size())
        cells.append(QString());
    return cells;
}

void ReportListModel::clear()
{
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    m_unwritten.clear();
    m_unwrittenCount = 0;
    m_source = nullptr;
    endResetModel();
}

int ReportListModel::addRow(const QStringList &cells)
{
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append(padded(cells));
    // While flags exist they must keep pace with the rows; the new row is already written, so the
    // count stays.
    if (!m_unwritten.empty())
        m_unwritten.push_back(false);
    endInsertRows();
    return row;
}

void ReportListModel::setRows(const QVector<QStringList> &rows)
{
    beginResetModel();
    // The old source goes with its flags, or make() would write its rows over the new ones.
    m_unwritten.clear();
    m_unwrittenCount = 0;
    m_source = nullptr;
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const QStringList &r : rows)
        m_rows.append(padded(r));
    endResetModel();
}

void ReportListModel::setRows(int count, RowSource source)
{
    beginResetModel();
    m_rows.clear();
    // A negative count gives an empty list. Without a source the rows stay without cells, no flags
    // are set, and cell() reads them as empty text.
    m_rows.resize(std::max(count, 0));
    m_source = std::move(source);
    m_unwrittenCount = m_source ? m_rows.size() : 0;
    m_unwritten.assign(size_t(m_unwrittenCount), true);
    endResetModel();
}

void ReportListModel::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= m_rows.size() || column < 0)
        return;
    // The row is fetched before the edit; a later fetch would overwrite the new text.
    make(row);
    QStringList &r = m_rows[row];
    while (r.size() <= column)
        r.append(QString());
    r[column] = text;
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
}

QString ReportListModel::cell(int row, int column) const
{
    // make() checks the row number itself, so it can run before the bounds test, which needs the
    // fetched row's length.
    make(row);
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).size())
        return QString();
    return m_rows.at(row).at(column);
}

int ReportListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ReportListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ReportListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Asking for text fetches the row through cell(); row count and alignment are answered without
    // the source.
    if (role == Qt::DisplayRole)
        return cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && index.column() < m_columns.size())
        return int(m_columns.at(index.column()).align | Qt::AlignVCenter);
    return {};
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).header;
    if (role == Qt::TextAlignmentRole)
        return int(m_columns.at(section).align | Qt::AlignVCenter);
    return {};
}
