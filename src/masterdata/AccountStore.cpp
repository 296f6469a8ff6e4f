/*
 * Reads and writes the chart of accounts in table HESAP_K. Loading, saving and removing one
 * account is handed to the shared code-and-name table, while the pickers run their own queries and
 * pass the rows through pickerRows(). listQuery() only builds SQL text with its bound values;
 * running it is left to the caller. The picker reads can throw, and readChart() is the wrapper
 * that turns such a throw into a returned error.
 */
#include "masterdata/AccountStore.h"

#include "data/Database.h"
#include "masterdata/AccountCode.h"
#include "masterdata/CodeNameTables.h"

#include <QSqlQuery>

namespace {

QSqlDatabase genel() { return Database::connection(DbFile::Genel); }

// Drops rows with an empty code and a code equal to that of the row just before. Only neighbours
// are compared, so the rows' order decides what counts as a repeat: 150 01, 150 01, 150 02 gives
// two entries, but 150 01, 150 02, 150 01 gives three.
QList<Account> pickerRows(QSqlQuery &q)
{
    QList<Account> rows;
    QString previous;
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        if (code.isEmpty() || code == previous) {
            previous = code;
            continue;
        }
        previous = code;
        rows.append({code, q.value(1).toString().trimmed()});
    }
    return rows;
}

} // namespace

ListQuery AccountStore::listQuery(const QString &codeFilter, const QString &nameFilter, Order order)
{
    ListQuery q;
    q.sql = QStringLiteral("SELECT HesapKod, HesapAd FROM HESAP_K");
    // At most one filter is applied, so the SQL has one placeholder and one bound value, or none
    // of either. Both sides of the name comparison go through trupper, which makes it ignore case;
    // codes are compared as they are.
    if (!nameFilter.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" WHERE trupper(HesapAd) LIKE trupper(?) ESCAPE '\\'");
        q.binds << Sql::likePrefix(nameFilter.trimmed());
    } else if (!codeFilter.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" WHERE HesapKod LIKE ? ESCAPE '\\'");
        q.binds << Sql::likePrefix(codeFilter.trimmed());
    }
    // The code as second key gives accounts of the same name a fixed order.
    q.sql += order == Order::ByName ? QStringLiteral(" ORDER BY HesapAd COLLATE TR, HesapKod")
                                    : QStringLiteral(" ORDER BY HesapKod");
    return q;
}

std::optional<Account> AccountStore::load(const QString &code)
{
    const auto found = CodeNameTables::accounts().load(code);
    if (!found)
        return std::nullopt;
    return Account{found->code, found->name};
}

Sql::Result AccountStore::save(const QString &code, const QString &name)
{
    return CodeNameTables::accounts().save(code, name);
}

Sql::Result AccountStore::remove(const QString &code, bool *removed)
{
    return CodeNameTables::accounts().remove(code, removed);
}

// The bound value is compared with exactly three characters, so a longer or shorter account finds
// nothing. For "150" the position test keeps "150 01" and leaves out "150" itself and "150 01 04".
QList<Account> AccountStore::firstDetailsOf(const QString &mainAccount)
{
    QSqlQuery q = Sql::exec(genel(),
                            QStringLiteral("SELECT HesapKod, HesapAd FROM HESAP_K "
                                           "WHERE substr(HesapKod,1,3) = ? AND ")
                                + AccountCode::sqlFirstDetailTest(QStringLiteral("HesapKod"))
                                + QStringLiteral(" ORDER BY rowid"),
                            {mainAccount.trimmed()});
    return pickerRows(q);
}

// Same scheme one level down: the parent has to be six characters, such as "150 01", and only
// codes with a 9th but no 11th character are listed.
QList<Account> AccountStore::secondDetailsOf(const QString &firstDetail)
{
    QSqlQuery q = Sql::exec(genel(),
                            QStringLiteral("SELECT HesapKod, HesapAd FROM HESAP_K "
                                           "WHERE substr(HesapKod,1,6) = ? AND ")
                                + AccountCode::sqlSecondDetailTest(QStringLiteral("HesapKod"))
                                + QStringLiteral(" ORDER BY rowid"),
                            {firstDetail.trimmed()});
    return pickerRows(q);
}

// Pass the read as a callable, for example a lambda around firstDetailsOf(), so that it runs
// inside Sql::read and its failure comes back as a value.
Sql::Value<QList<Account>> readChart(const std::function<QList<Account>()> &read)
{
    return Sql::read(read);
}
