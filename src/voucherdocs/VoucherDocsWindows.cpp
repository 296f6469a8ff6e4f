#include "voucherdocs/VoucherDocsWindows.h"

#include "common/WindowRegistry.h"

void registerVoucherDocsWindows()
{
}
