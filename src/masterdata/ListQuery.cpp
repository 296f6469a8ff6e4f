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
