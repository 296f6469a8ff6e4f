#include "vouchers/VouchersWindows.h"

#include "common/WindowRegistry.h"
#include "vouchers/FIS_K.h"
#include "vouchers/VoucherWindowExtensions.h"

void registerVouchersWindows()
{
    WindowRegistry::add(QStringLiteral("FIS_K"), [] { return new FIS_K; });
    // The lookups and the movement history attach to the voucher window once.
    static bool installed = false;
    if (!installed) {
        installed = true;
        installVoucherWindowExtensions();
    }
}
