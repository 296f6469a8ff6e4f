#include "vouchers/VouchersWindows.h"

#include "common/WindowRegistry.h"

void registerVouchersWindows()
{
}
