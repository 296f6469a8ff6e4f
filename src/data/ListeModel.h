#pragma once

#include "data/Database.h"
#include "data/ListSql.h"
#include "data/Sql.h"
#include "data/StreamingRows.h"

#include <QHash>
#include <QSqlQueryModel>
#include <QString>
#include <QVector>

// The rows of a list window: a query model that fetches as the grid scrolls
// (never counting every row first), shows numbers with the decimal comma and
// ISO dates as dd.MM.yyyy, keeps the member's own header texts, and can hold a
// text the window puts into a cell (a looked-up name). A printout reads the
// rows again from the same statement, one at a time (StreamingRows).
class ListeModel : public QSqlQueryModel, public StreamingRows {
    Q_OBJECT
public:
    enum class Format { Text, Number, Date };
    struct Column {
        QString header;
        int widthTwips = 1000;
        Format format = Format::Text;
    };

    explicit ListeModel(QObject *parent = nullptr);
    void setColumns(const QVector<Column> &columns);
    const QVector<Column> &columns() const { return m_columns; }

    // Runs the query on the data file; a failure says why when the file
    // refuses it (the list is then empty).
    Sql::Result run(DbFile file, const ListSql::Query &query);
    // A text shown in a cell in place of the query's value, until the next run.
    void setCellText(int row, int column, const QString &text);
    // Fills a column from a table of names by the text in another column of the
    // same row (a class name by its class code), for every row, printout included.
    void setLookup(int column, int keyColumn, QHash<QString, QString> names);
    // The cell as the grid shows it, and as the query gave it.
    QString text(int row, int column) const;
    QVariant value(int row, int column) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static QString display(const QVariant &value, Format format);

    // StreamingRows: a pass over the rows of the statement of the last run
    // that shows each cell as data() does.
    std::unique_ptr<Cursor> readRows() const override;

private:
    class QueryCursor;
    // A cell shown: the window's own text, a looked-up name or the query's
    // value in the column's format; raw(c) gives the query's value in column c.
    template <typename Raw>
    QString shown(int row, int column, const Raw &raw) const;
    void forgetQuery();

    QString m_connection;     // of the last run that succeeded
    ListSql::Query m_query;
    QVector<Column> m_columns;
    QHash<quint64, QString> m_cellTexts;
    int m_lookupColumn = -1;
    int m_lookupKey = -1;
    QHash<QString, QString> m_lookupNames;
};
