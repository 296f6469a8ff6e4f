#pragma once

#include "data/Database.h"

#include <QString>
#include <QVariantList>
#include <optional>

// One question of a data file, one value. The table and the column (or a
// column expression) come from constants in the code; the condition is SQL text
// written in the code (" WHERE HesapKod = ?", possibly with ORDER BY) whose
// values are bound from binds, never spliced in. Failures of the statement
// throw Sql::Error, as the caller decides what a failure means.
namespace OneValue {

// Sum of the column; 0 for no rows or only nulls.
double toplamAl(DbFile file, const QString &table, const QString &column,
                const QString &condition = QString(), const QVariantList &binds = {});
// Greatest value of the column read as a number ("12A" -> 12); 0 for none.
double enBuyukSayi(DbFile file, const QString &table, const QString &column,
                   const QString &condition = QString(), const QVariantList &binds = {});
// Greatest value as text, trimmed; "" for none.
QString enBuyukMetin(DbFile file, const QString &table, const QString &column,
                     const QString &condition = QString(), const QVariantList &binds = {});
// First column of the last row selected, trimmed text; "" for no row or null.
QString degerGetir(DbFile file, const QString &table, const QString &column,
                   const QString &condition = QString(), const QVariantList &binds = {});

// Next number for a code column: the greatest number the stored codes begin
// with, plus one, counted on their digits as the windows count their proposals
// (CodeNumber): "1".."10" stored -> 11; "12A" counts as 12, "4E21" as 4, "A7"
// and "-5" as 0; a stored 12,5 as 12. 1 when none. Nothing when the next
// number is beyond a 64-bit whole number (a code of 20 digits): the caller
// says that no next number can be proposed.
std::optional<qint64> nextNumber(DbFile file, const QString &table, const QString &column,
                                 const QString &condition = QString(), const QVariantList &binds = {});

} // namespace OneValue
