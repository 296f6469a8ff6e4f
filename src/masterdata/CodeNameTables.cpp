/*
 * Hands out one shared CodeNameStore for each of two master data tables, built on the first call
 * and kept until the program ends, so callers may hold on to the reference.
 */
#include "masterdata/CodeNameTables.h"

#include "masterdata/AccountStore.h"
#include "masterdata/UnitStore.h"

namespace CodeNameTables {

const CodeNameStore &units()
{
    static const CodeNameStore store({QStringLiteral("Unite_K"), QStringLiteral("UniteKod"),
                                      QStringLiteral("UniteAd"), UnitStore::CodeWidth, UnitStore::NameWidth, false, QStringLiteral("Ünite kodu")});
    return store;
}

const CodeNameStore &accounts()
{
    static const CodeNameStore store({QStringLiteral("HESAP_K"), QStringLiteral("HesapKod"),
                                      QStringLiteral("HesapAd"), 0, AccountStore::NameWidth, true, QStringLiteral("Hesap kodu")});
    return store;
}

} // namespace CodeNameTables
