#pragma once

#include "data/Database.h"
#include "data/Sql.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QVariantList>

// A list statement and its bound values, built by a store from the user's
// filters; the window runs it for its grid (lazily) and the printout reads the same rows.
struct ListQuery {
    QString sql;
    QVariantList binds;
};

// The statement run on a data file (GENEL.db unless said) for a grid's query
// model (which moves back and forth in it, so it is not forward-only). Throws
// Sql::Error on failure.
QSqlQuery runForModel(const ListQuery &query, DbFile file = DbFile::Genel);

// The same for a window: the ran statement, or why it did not run.
Sql::Value<QSqlQuery> readForModel(const ListQuery &query, DbFile file = DbFile::Genel);

// The rows of a window's grid over a list statement, fetched as the grid scrolls.
class ListQueryModel : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    // Runs the statement for the grid: ok, or why the data file refused it
    // (the rows shown are then left as they were).
    Sql::Result load(const ListQuery &query, DbFile file);
};

// Every row of the statement, the given columns as text (for a printout), or
// why they could not be read.
Sql::Value<QVector<QStringList>> readRows(const ListQuery &query, const QList<int> &columns,
                                          DbFile file = DbFile::Genel);
