#include "reports/ChooserReads.h"

#include "data/Sql.h"
#include "reports/ReportFilter.h"

#include <QSqlQuery>

namespace ChooserReads {

QStringList values(DbFile file, const QString &statement, int col, bool *ok)
{
    QStringList out;
    try {
        QSqlQuery q = Sql::exec(Database::connection(file), statement);
        while (q.next())
            out << q.value(col).toString().trimmed();
    } catch (const Sql::Error &) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return out;
}

QStringList codes(const QString &statement, bool *ok)
{
    QStringList out;
    try {
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Genel), statement);
        QString last;
        while (q.next()) {
            const QString code = q.value(0).toString().trimmed();
            if (code.isEmpty() || code == last)
                continue;
            last = code;
            out << code + u' ' + q.value(1).toString();
        }
    } catch (const Sql::Error &) {
        if (ok)
            *ok = false;
        return {};
    }
    if (ok)
        *ok = true;
    return out;
}

UnitCode unitCode(const QString &name)
{
    UnitCode out;
    try {
        QSqlQuery q = Sql::exec(Database::connection(DbFile::Genel), ChooserStatements::unitCode(), {name});
        if (q.next())
            out.code = q.value(0).toString().trimmed();
    } catch (const Sql::Error &e) {
        out.ok = false;
        out.message = QStringLiteral("Ünite kodu okunamadı; liste yapılmadı.\n%1").arg(QString::fromUtf8(e.what()));
    }
    return out;
}

} // namespace ChooserReads
