/*
 * Reads and writes code and name pairs in the table described by the Table given to the
 * constructor. Its table and column names become part of the SQL text, so they must come from the
 * program and not from typed input; codes and names are bound as values. Codes are trimmed before
 * they are looked up or written, so " 12 " and "12" mean the same record.
 */
#include "data/CodeNameStore.h"

#include "common/CodeNumber.h"
#include "data/Database.h"

#include <QSqlQuery>

namespace {

QSqlDatabase genel() { return Database::connection(DbFile::Genel); }

} // namespace

CodeNameStore::CodeNameStore(Table table) : m_table(std::move(table)) {}

std::optional<CodeName> CodeNameStore::load(const QString &code) const
{
    QSqlQuery q = Sql::exec(genel(),
                            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = ?")
                                .arg(m_table.codeColumn, m_table.nameColumn, m_table.table),
                            {code.trimmed()});
    if (!q.next())
        return std::nullopt;
    return CodeName{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
}

bool CodeNameStore::exists(const QString &code) const
{
    // Selecting the constant 1 makes the answer depend on the row alone, even when its name is
    // Null.
    return Sql::scalar(genel(), QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_table.table, m_table.codeColumn),
                       {code.trimmed()})
        .isValid();
}

Sql::Result CodeNameStore::save(const QString &code, const QString &name) const
{
    const QString key = code.trimmed();
    if (key.isEmpty())
        return Sql::Result::failure(m_table.codeName + QStringLiteral(" boş."));
    // A cut key would land on another record.
    if (m_table.codeWidth > 0 && key.size() > m_table.codeWidth)
        return Sql::Result::failure(QStringLiteral("%1 en çok %2 hane olabilir; \"%3\" kaydedilmedi.")
                                        .arg(m_table.codeName)
                                        .arg(m_table.codeWidth)
                                        .arg(key));
    // Unlike the code, a long name is cut without a message. A nameWidth of 0 does not mean
    // unlimited, as it does for codeWidth: it would leave an empty name.
    const QString text = (m_table.trimName ? name.trimmed() : name).left(m_table.nameWidth);
    QSqlDatabase db = genel();
    return Sql::transaction(db, [&] {
        // One statement both adds and renames: an existing code gets the new name and its other
        // columns stay untouched. ON CONFLICT needs a unique index or primary key on the code
        // column.
        Sql::exec(db,
                  QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?) "
                                 "ON CONFLICT(%2) DO UPDATE SET %3 = excluded.%3")
                      .arg(m_table.table, m_table.codeColumn, m_table.nameColumn),
                  {key, text});
    });
}

Sql::Result CodeNameStore::remove(const QString &code, bool *removed) const
{
    QSqlDatabase db = genel();
    int count = 0;
    const Sql::Result r = Sql::transaction(db, [&] {
        QSqlQuery q = Sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table.table, m_table.codeColumn),
                                {code.trimmed()});
        count = q.numRowsAffected();
    });
    // Deleting a code that is not there still succeeds; only removed tells the caller that no row
    // went.
    if (removed)
        *removed = r.ok && count > 0;
    return r;
}

QString CodeNameStore::nextCode() const
{
    // A code counts by the digits it begins with ("15A" is 15, "4E21" is 4);
    // a next code that would not fit the key is not proposed.
    QStringList codes;
    // The codes are handed over untrimmed and in no set order; CodeNumber::next() picks the
    // number.
    QSqlQuery q = Sql::exec(genel(), QStringLiteral("SELECT %1 FROM %2").arg(m_table.codeColumn, m_table.table));
    while (q.next())
        codes << q.value(0).toString();
    return CodeNumber::next(codes, m_table.codeWidth);
}
