/*
 * Runs a ListQuery's SQL, with its values bound by position, on the connection of the chosen data
 * file. runForModel returns the live query for a model to walk, readForModel turns its Sql::Error
 * into text, and ListQueryModel::load hands the query to the grid once it has run. readRows copies
 * the wanted columns into text at once.
 */
#include "masterdata/ListQuery.h"

#include "data/Database.h"
#include "data/Sql.h"

#include <QSqlError>

QSqlQuery runForModel(const ListQuery &query, DbFile file)
{
    const QSqlDatabase db = Database::connection(file);
    QSqlQuery q(db);
    if (!q.prepare(query.sql))
        throw Sql::Error(q.lastError(), db, query.sql);
    for (int i = 0; i < query.binds.size(); ++i)
        q.bindValue(i, query.binds.at(i));
    if (!q.exec())
        throw Sql::Error(q.lastError(), db, query.sql);
    return q;
}

ListRead readForModel(const ListQuery &query, DbFile file)
{
    try {
        return {runForModel(query, file), QString()};
    } catch (const Sql::Error &e) {
        return {QSqlQuery(), QString::fromUtf8(e.what())};
    }
}

bool ListQueryModel::load(const ListQuery &query, DbFile file, QString *error)
{
    ListRead read = readForModel(query, file);
    if (!read.ok()) {
        if (error)
            *error = read.error;
        return false;
    }
    setQuery(std::move(read.query));
    return true;
}

ListRows readRows(const ListQuery &query, const QList<int> &columns, DbFile file)
{
    ListRows out;
    try {
        QSqlQuery q = Sql::exec(Database::connection(file), query.sql, query.binds);
        while (q.next()) {
            QStringList row;
            for (int c : columns)
                row << q.value(c).toString();
            out.rows << row;
        }
    } catch (const Sql::Error &e) {
        // Rows gathered before the failure are dropped, so a partial list is not returned with the
        // error.
        out.rows.clear();
        out.error = QString::fromUtf8(e.what());
    }
    return out;
}
