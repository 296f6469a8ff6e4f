/*
 * Registers the voucher window's factory, so it can be opened by name.
 */
#include "vouchers/VouchersWindows.h"

#include "ui/WindowRegistry.h"
#include "vouchers/FIS_K.h"

void registerVouchersWindows()
{
    WindowRegistry::add(QStringLiteral("FIS_K"), [] { return new FIS_K; });
}
