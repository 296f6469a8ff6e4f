#include "vouchers/VouchersWindows.h"

#include "common/WindowRegistry.h"
#include "vouchers/FIS_K.h"

// The lookups and the movement history attach to the voucher window from
// their own file, when it is there.
#if __has_include("vouchers/VoucherWindowExtensions.h")
#include "vouchers/VoucherWindowExtensions.h"
#define KORMELIS_VOUCHER_EXTENSIONS 1
#endif

void registerVouchersWindows()
{
    WindowRegistry::add(QStringLiteral("FIS_K"), [] { return new FIS_K; });
#ifdef KORMELIS_VOUCHER_EXTENSIONS
    static bool installed = false;
    if (!installed) {
        installed = true;
        installVoucherWindowExtensions();
    }
#endif
}
