#include "voucherdocs/VoucherDocsWindows.h"

#include "common/WindowRegistry.h"
#include "voucherdocs/FisYaz.h"
#include "voucherdocs/IstekYaz.h"
#include "voucherdocs/ZimmetYaz.h"

void registerVoucherDocsWindows()
{
    WindowRegistry::add(QStringLiteral("FisYaz"), [] { return new FisYaz; });
    WindowRegistry::add(QStringLiteral("IstekYaz"), [] { return new IstekYaz; });
    WindowRegistry::add(QStringLiteral("ZimmetYaz"), [] { return new ZimmetYaz; });
}
