#pragma once

#include "data/Database.h"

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

// The same for a window: a failure comes back as its text, not thrown.
struct ListRead {
    QSqlQuery query;
    QString error;  // empty when the statement ran
    bool ok() const { return error.isEmpty(); }
};
ListRead readForModel(const ListQuery &query, DbFile file = DbFile::Genel);

// The rows of a window's grid over a list statement, fetched as the grid scrolls.
class ListQueryModel : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    // Runs the statement for the grid; false with the error text when the data
    // file refuses it (the rows shown are then left as they were).
    bool load(const ListQuery &query, DbFile file, QString *error);
};

// Every row of the statement, the given columns as text (for a printout).
struct ListRows {
    QVector<QStringList> rows;
    QString error;  // empty when the statement ran
    bool ok() const { return error.isEmpty(); }
};
ListRows readRows(const ListQuery &query, const QList<int> &columns, DbFile file = DbFile::Genel);
