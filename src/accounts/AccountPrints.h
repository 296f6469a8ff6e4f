#pragma once

#include "accounts/CurrentAccountStore.h"
#include "common/GridPrint.h"
#include "common/PageLayer.h"
#include "data/Sql.h"

#include <QDate>
#include <QString>
#include <optional>

// The printouts of the current accounts, drawn on the page layer from plain
// grids, so the window and the tests print the same pages.
namespace AccountPrints {

// The movement grid of the statement: ".", "Tarih", "Tür", "Açıklama", "Borç",
// "Alacak" (the row number's column holds four digits); rows are added by the caller.
TablePrintGrid movementGrid();

// The account statement: a first line with the account name, the movements
// under the institution's title, then the debit and credit totals and balances.
void drawStatement(PageLayer &page, const QString &institutionTitle, const QString &accountName,
                   const PrintGrid &movements, const AccountBalance &totals,
                   const QDate &today = QDate::currentDate());

// The card window's account list ("Kod ", "CariHesap Adı", ...), as listed.
void drawCardList(PageLayer &page, const QString &institutionTitle, const PrintGrid &cards,
                  const QDate &today = QDate::currentDate());

// The account list with balances: two heading rows, then every account of the query.
TablePrintGrid balanceGrid(const ListSql::Query &query);
// The same for a window: a failed read comes back as its text, not thrown.
Sql::Value<std::optional<TablePrintGrid>> readBalanceGrid(const ListSql::Query &query);
void drawBalanceList(PageLayer &page, const QString &institutionTitle, const PrintGrid &accounts,
                     const QDate &today = QDate::currentDate());

// An amount as the account windows show it: plain, decimal comma, no grouping ("1250,5").
QString amountText(double value);

} // namespace AccountPrints
