/*
 * Shows the result of an SQL query as a grid model and can replay the same rows for a forward-only
 * reader. A successful run() keeps the connection name, statement and values, and readRows()
 * executes them again on a separate query. Grid cells and replayed cells both go through shown(),
 * so window texts, looked-up names and column formats come out alike in the two. Cell texts last
 * until the next run(), while columns and the lookup stay in force across runs.
 */
#include "data/ListeModel.h"

#include "common/Amounts.h"
#include "common/TurkishText.h"
#include "data/DataMessage.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace {

quint64 cellKey(int row, int column)
{
    // The row fills the upper 32 bits and the column the lower: row 2, column 3 gives 2 * 2^32 + 3
    // = 8589934595. The quint32 casts keep a negative number from spreading its sign bits into the
    // other half.
    return (quint64(quint32(row)) << 32) | quint32(column);
}

} // namespace

ListeModel::ListeModel(QObject *parent)
    : QSqlQueryModel(parent)
{
}

void ListeModel::setColumns(const QVector<Column> &columns)
{
    m_columns = columns;
}

Sql::Result ListeModel::run(DbFile file, const ListSql::Query &query)
{
    // These texts are keyed by row number, so left in place they would appear on unrelated rows of
    // the new result.
    m_cellTexts.clear();
    const QSqlDatabase db = Database::connection(file);
    QSqlQuery q(db);
    bool ok = q.prepare(query.statement);
    if (ok) {
        for (const QVariant &v : query.values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok) {
        const QString why = DataMessage::text(q.lastError(), db);
        forgetQuery();
        clear();
        return Sql::Result::failure(why);
    }
    // The model reads the first rows only; the rest come as the grid scrolls.
    setQuery(std::move(q));
    if (lastError().isValid()) {
        forgetQuery();
        return Sql::Result::failure(DataMessage::text(lastError(), db));
    }
    // Stored only once the query has succeeded; after a failure the name is empty and readRows()
    // returns null.
    m_connection = db.connectionName();
    m_query = query;
    return Sql::Result::success();
}

void ListeModel::forgetQuery()
{
    m_connection.clear();
    m_query = {};
}

namespace {

// The statement and values of a list, run again on its connection; reads
// forward only, so no row is kept once the next one is read.
std::optional<QSqlQuery> runAgain(const QString &connection, const QString &statement,
                                  const QVariantList &values)
{
    if (connection.isEmpty() || !QSqlDatabase::contains(connection))
        return std::nullopt;
    // The false keeps the look-up from opening a closed connection.
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.setForwardOnly(true);
    if (!q.prepare(statement))
        return std::nullopt;
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return std::nullopt;
    return q;
}

} // namespace

// Holds a reference to the model, which must therefore outlive the cursor. Cell texts are matched
// by counting rows, so they land correctly only if the replay returns rows in the grid's order.
class ListeModel::QueryCursor : public StreamingRows::Cursor {
public:
    QueryCursor(const ListeModel &model, QSqlQuery query)
        : m_model(model), m_query(std::move(query))
    {
    }
    bool next() override
    {
        if (!m_query.next())
            return false;
        ++m_row;
        return true;
    }
    QVariant display(int column) const override
    {
        return m_model.shown(m_row, column, [this](int c) { return m_query.value(c); });
    }

private:
    const ListeModel &m_model;
    QSqlQuery m_query;
    int m_row = -1;
};

std::unique_ptr<StreamingRows::Cursor> ListeModel::readRows() const
{
    std::optional<QSqlQuery> q = runAgain(m_connection, m_query.statement, m_query.values);
    if (!q)
        return nullptr;
    return std::make_unique<QueryCursor>(*this, std::move(*q));
}

void ListeModel::setLookup(int column, int keyColumn, QHash<QString, QString> names)
{
    m_lookupColumn = column;
    m_lookupKey = keyColumn;
    m_lookupNames = std::move(names);
    // rowCount() covers only the rows fetched so far; later ones get their names when shown() is
    // asked for them.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

void ListeModel::setCellText(int row, int column, const QString &text)
{
    m_cellTexts.insert(cellKey(row, column), text);
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i, {Qt::DisplayRole});
}

QString ListeModel::text(int row, int column) const
{
    return data(index(row, column), Qt::DisplayRole).toString();
}

QVariant ListeModel::value(int row, int column) const
{
    // Calls the base class directly, passing by cell texts, lookup and formatting.
    return QSqlQueryModel::data(index(row, column), Qt::EditRole);
}

QString ListeModel::display(const QVariant &value, Format format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (format) {
    case Format::Number:
    case Format::Text:
        // A number in its general form (never an exponent), a text as kept.
        return Amounts::storedText(value);
    case Format::Date: {
        const QString text = value.toString();
        const QDate d = TurkishText::fromIsoDate(text);
        // The length test also guards at(4). "2024-03-05" is reformatted, while "20240305", with 8
        // characters, stays as stored.
        return d.isValid() && text.size() >= 10 && text.at(4) == u'-' ? TurkishText::formatDate(d)
                                                                       : text;
    }
    }
    return value.toString();
}

template <typename Raw>
QString ListeModel::shown(int row, int column, const Raw &raw) const
{
    auto it = m_cellTexts.constFind(cellKey(row, column));
    if (it != m_cellTexts.constEnd())
        return *it;
    // A key missing from the table gives an empty cell, not the query's value; with an empty table
    // the column shows its own value.
    if (column == m_lookupColumn && !m_lookupNames.isEmpty())
        return m_lookupNames.value(raw(m_lookupKey).toString().trimmed());
    const Format format = column < m_columns.size() ? m_columns.at(column).format : Format::Text;
    return display(raw(column), format);
}

QVariant ListeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return shown(index.row(), index.column(), [&](int c) {
            // The base version is named because this class's data() would call shown() again
            // without end.
            return QSqlQueryModel::data(this->index(index.row(), c), Qt::DisplayRole);
        });
    if (role == Qt::TextAlignmentRole && index.column() < m_columns.size()
        && m_columns.at(index.column()).format == Format::Number)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QSqlQueryModel::data(index, role);
}

QVariant ListeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).header;
    return QSqlQueryModel::headerData(section, orientation, role);
}
