/*
 * Maps two form names to lambdas that each create a new account window for the registry.
 */
#include "accounts/AccountsWindows.h"

#include "accounts/CariHesap.h"
#include "accounts/CariHesap_L.h"
#include "ui/WindowRegistry.h"

void registerAccountsWindows()
{
    WindowRegistry::add(QStringLiteral("CariHesap"), [] { return new CariHesap; });
    WindowRegistry::add(QStringLiteral("CariHesap_L"), [] { return new CariHesap_L; });
}
