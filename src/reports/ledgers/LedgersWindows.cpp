/*
 * Puts the ledger window's factory into the window registry under its name.
 */
#include "reports/ledgers/LedgersWindows.h"

#include "ui/WindowRegistry.h"
#include "reports/ledgers/DefTuketim2.h"

void registerLedgersWindows()
{
    WindowRegistry::add(QStringLiteral("DefTuketim2"), [] { return new DefTuketim2; });
}
