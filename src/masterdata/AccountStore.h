#pragma once

#include "data/FieldWidths.h"
#include "data/Sql.h"
#include "data/ListQuery.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The chart of accounts (table HESAP_K of GENEL.db): main, first-detail and
// second-detail accounts with their names. Codes and names are kept trimmed;
// a name is at most 50 characters. Lookups and writes throw Sql::Error on a
// failed statement unless they return a Sql::Result.
struct Account {
    QString code;
    QString name;
};

class AccountStore {
public:
    static constexpr int NameWidth = FieldWidths::HESAP_K::HesapAd;

    enum class Order { ByCode, ByName };

    // Starts-with filters; the name filter wins when both are filled.
    static ListQuery listQuery(const QString &codeFilter, const QString &nameFilter, Order order);

    static std::optional<Account> load(const QString &code);
    // Updates the name of a stored code or adds the account; an empty code is refused.
    static Sql::Result save(const QString &code, const QString &name);
    static Sql::Result remove(const QString &code, bool *removed = nullptr);

    // First-detail accounts of a main account, and second-detail accounts of a
    // first-detail account, in the table's own order; a code repeated on the
    // next row is listed once.
    static QList<Account> firstDetailsOf(const QString &mainAccount);
    static QList<Account> secondDetailsOf(const QString &firstDetail);
};

// Accounts read for a window: the accounts, or why they could not be read.
Sql::Value<QList<Account>> readChart(const std::function<QList<Account>()> &read);
