/*
 * Keeps a report's rows as lists of text cells and serves them to a view as a flat table of text
 * and alignment. The columns decide how far rows are padded, both when rows are added and again
 * when the columns change. Changes are announced by reset, insert or dataChanged, so an attached
 * view follows the list.
 */
#include "reports/RaporListesi.h"

RaporListesi::RaporListesi(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// Padding only lengthens rows: with fewer columns than before, the surplus cells stay stored but
// fall outside columnCount().
void RaporListesi::setColumns(const QVector<RaporSutun> &columns)
{
    beginResetModel();
    m_columns = columns;
    for (QStringList &row : m_rows)
        row = padded(row);
    endResetModel();
}

QStringList RaporListesi::padded(QStringList cells) const
{
    while (cells.size() < m_columns.size())
        cells.append(QString());
    return cells;
}

void RaporListesi::clear()
{
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int RaporListesi::addRow(const QStringList &cells)
{
    // The size before the append is both the insert position announced to views and the index
    // returned.
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append(padded(cells));
    endInsertRows();
    return row;
}

void RaporListesi::setRows(const QVector<QStringList> &rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (const QStringList &r : rows)
        m_rows.append(padded(r));
    endResetModel();
}

// A short row grows to reach the column: writing column 5 of a 3-cell row leaves cells 3 and 4
// empty. A row or column outside the list is ignored.
void RaporListesi::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= m_rows.size() || column < 0)
        return;
    QStringList &r = m_rows[row];
    while (r.size() <= column)
        r.append(QString());
    r[column] = text;
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
}

QString RaporListesi::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).size())
        return QString();
    return m_rows.at(row).at(column);
}

int RaporListesi::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RaporListesi::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RaporListesi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && index.column() < m_columns.size())
        return int(m_columns.at(index.column()).align | Qt::AlignVCenter);
    return {};
}

QVariant RaporListesi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).header;
    if (role == Qt::TextAlignmentRole)
        return int(m_columns.at(section).align | Qt::AlignVCenter);
    return {};
}
