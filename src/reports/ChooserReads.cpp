/*
 * Runs each query and its row loop inside Sql::read, so a failure comes back as an error in the
 * returned value and not as an empty list.
 */
#include "reports/ChooserReads.h"

#include "data/Sql.h"
#include "reports/ReportFilter.h"

#include <QSqlQuery>

namespace ChooserReads {

Choices values(DbFile file, const QString &statement, int col)
{
    return Sql::read([&] {
        QStringList out;
        QSqlQuery q = Sql::exec(Database::connection(file), statement);
        while (q.next())
            out << q.value(col).toString().trimmed();
        return out;
    });
}

Choices codes(const QString &statement)
{
    return Sql::read([&] {
        QStringList out;
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Genel), statement);
        QString last;
        while (q.next()) {
            const QString code = q.value(0).toString().trimmed();
            // Only the code just before is compared, so the statement must bring equal codes
            // together: A, A, B gives A, B, but A, B, A would give A twice.
            if (code.isEmpty() || code == last)
                continue;
            last = code;
            out << code + u' ' + q.value(1).toString();
        }
        return out;
    });
}

Sql::Value<QString> unitCode(const QString &name)
{
    Sql::Value<QString> found = Sql::read([&] {
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Genel), ChooserStatements::unitCode(), {name});
        // No row is a successful read with empty text; only a failed read enters the branch below.
        return q.next() ? q.value(0).toString().trimmed() : QString();
    });
    if (!found)
        found.error = QStringLiteral("Ünite kodu okunamadı; liste yapılmadı.\n%1").arg(found.error);
    return found;
}

} // namespace ChooserReads
