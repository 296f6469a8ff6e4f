#include "masterdata/ListQuery.h"

#include "data/Database.h"
#include "data/Sql.h"

#include <QSqlError>

QSqlQuery runForModel(const ListQuery &query, DbFile file)
{
    QSqlQuery q(Database::connection(file));
    if (!q.prepare(query.sql))
        throw Sql::Error(q.lastError().text().toStdString());
    for (int i = 0; i < query.binds.size(); ++i)
        q.bindValue(i, query.binds.at(i));
    if (!q.exec())
        throw Sql::Error(q.lastError().text().toStdString());
    return q;
}
