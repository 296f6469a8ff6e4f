#pragma once

#include "data/CodeNameStore.h"

// The code-and-name tables of the master data.
namespace CodeNameTables {

// Units and departments that receive goods (Unite_K): codes up to 15,
// names up to 40 characters, stored as typed.
const CodeNameStore &units();
// The chart of accounts (HESAP_K): names up to 50 characters, trimmed.
const CodeNameStore &accounts();

} // namespace CodeNameTables
