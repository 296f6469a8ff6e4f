#pragma once

#include "data/Database.h"

#include <QSqlDatabase>
#include <QString>

// The tables of every data file, created when missing and upgraded in one
// place. PRAGMA user_version holds the version a file has been brought to.
namespace Schema {

int currentVersion();

// Creates the missing tables and indexes of the file and runs the upgrades it lacks.
bool ensure(DbFile file, QSqlDatabase &db, QString *error = nullptr);

} // namespace Schema
