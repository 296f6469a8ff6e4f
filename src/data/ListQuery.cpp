/*
 * Runs list statements in two ways: as a live query that a grid's model takes over and steps
 * through, or as a complete copy of chosen columns in memory.
 */
#include "data/ListQuery.h"

#include "data/Database.h"
#include "data/Sql.h"

#include <QSqlError>

QSqlQuery runForModel(const ListQuery &query, DbFile file)
{
    const QSqlDatabase db = Database::connection(file);
    QSqlQuery q(db);
    if (!q.prepare(query.sql))
        throw Sql::Error(q.lastError(), db, query.sql);
    // Binds by position from 0, so the values must stand in the order of the statement's "?"
    // marks.
    for (int i = 0; i < query.binds.size(); ++i)
        q.bindValue(i, query.binds.at(i));
    if (!q.exec())
        throw Sql::Error(q.lastError(), db, query.sql);
    return q;
}

Sql::Value<QSqlQuery> readForModel(const ListQuery &query, DbFile file)
{
    return Sql::read([&] { return runForModel(query, file); });
}

Sql::Result ListQueryModel::load(const ListQuery &query, DbFile file)
{
    Sql::Value<QSqlQuery> read = readForModel(query, file);
    // Leaving before setQuery keeps the model on its earlier query.
    if (!read)
        return Sql::Result::failure(read.error);
    setQuery(std::move(*read));
    return Sql::Result::success();
}

Sql::Value<QVector<QStringList>> readRows(const ListQuery &query, const QList<int> &columns, DbFile file)
{
    return Sql::read([&] {
        QVector<QStringList> rows;
        QSqlQuery q = Sql::exec(Database::connection(file), query.sql, query.binds);
        while (q.next()) {
            QStringList row;
            // Columns are counted from 0 and kept in the order given: {2, 0} puts the third column
            // before the first.
            for (int c : columns)
                row << q.value(c).toString();
            rows << row;
        }
        return rows;
    });
}
