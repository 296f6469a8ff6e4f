#pragma once

#include "data/Database.h"
#include "data/Sql.h"

#include <QSqlDatabase>
#include <QString>

// The tables of every data file, created when missing and upgraded in one
// place. PRAGMA user_version holds the version a file has been brought to.
namespace Schema {

int currentVersion();

// Creates the missing tables and indexes of the file and runs the upgrades it
// lacks; a failure says why, with the file named.
Sql::Result ensure(DbFile file, QSqlDatabase &db);

} // namespace Schema
