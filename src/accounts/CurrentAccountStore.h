#pragma once

#include "common/Decimal.h"
#include "data/ListSql.h"
#include "data/Sql.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

// A current-account card (table CariHesap_Kart of OKUL.db). Every field is
// kept trimmed; the code is the key.
struct AccountCard {
    QString code;
    QString name;
    QString vergiKimlikNo;
    QString vergiDaire;
    QString aciklama;
    QString telefon;
    QString tcNo;
    QString adres;
    QString adres2;
};

// One dated debit or credit movement of an account (CariHesap_Hareket).
struct AccountMovement {
    QDate date;
    QString type;         // CariTur code
    QString description;
    double debit = 0;     // BORC
    double credit = 0;    // ALACAK
};

// Debit and credit totals of an account and its balance: only one side of the
// balance is set; equal totals give a credit balance of 0.
struct AccountBalance {
    double debit = 0;
    double credit = 0;
    std::optional<double> debitBalance;
    std::optional<double> creditBalance;

    // From the sums added on their decimal values, as the statement prints them.
    static AccountBalance of(const Decimal &debit, const Decimal &credit);
    static AccountBalance of(double debit, double credit);
};

// A movement type of Cari_T (SIRKET.db).
struct MovementType {
    QString code;
    QString name;
};

// Current-account cards and their movements, stored without widgets.
namespace CurrentAccountStore {

// One more than the greatest number the stored codes begin with ("1" with
// none; "15A" counts 15, a code that begins with no digit 0).
QString nextCode();

std::optional<AccountCard> load(const QString &code);
bool exists(const QString &code);
// The movements of an account, oldest first (equal dates in the order they were saved).
QVector<AccountMovement> movements(const QString &code);

// Saves the card (added when its code is new, otherwise its other fields
// rewritten) and replaces every movement of the account with the given ones,
// in one transaction. An empty code is refused.
Sql::Result save(const AccountCard &card, const QVector<AccountMovement> &movements);
// Removes the card and its movements in one transaction; removed says whether there was a card.
Sql::Result remove(const QString &code, bool *removed = nullptr);

// The movement types in code order, each name once.
QVector<MovementType> movementTypes();

// The cards listed by the card window: code equal to codeFilter when given,
// names from nameFrom on (Turkish order), by name or by code.
ListSql::Query cardListQuery(const QString &codeFilter, const QString &nameFrom, bool byName);

// The account list with totals and balances, one grouped statement: columns
// code, name, (empty), (empty), debit total, credit total, debit balance (or
// NULL), credit balance (or NULL). Codes from codeFrom and names from nameFrom
// on; ordered by name or by code.
ListSql::Query balanceListQuery(const QString &codeFrom, const QString &nameFrom, bool byName);

} // namespace CurrentAccountStore

