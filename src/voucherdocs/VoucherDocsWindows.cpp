/*
 * Registers the voucher document windows by name, each with a function that creates a new
 * parentless window when called. Registration itself builds no window, and must run before a
 * window is requested by name.
 */
#include "voucherdocs/VoucherDocsWindows.h"

#include "ui/WindowRegistry.h"
#include "voucherdocs/FIS_L.h"
#include "voucherdocs/FisYaz.h"
#include "voucherdocs/IstekYaz.h"
#include "voucherdocs/Malzeme_L.h"
#include "voucherdocs/ZimmetYaz.h"

void registerVoucherDocsWindows()
{
    WindowRegistry::add(QStringLiteral("FIS_L"), [] { return new FIS_L; });
    WindowRegistry::add(QStringLiteral("Malzeme_L"), [] { return new Malzeme_L; });
    WindowRegistry::add(QStringLiteral("FisYaz"), [] { return new FisYaz; });
    WindowRegistry::add(QStringLiteral("IstekYaz"), [] { return new IstekYaz; });
    WindowRegistry::add(QStringLiteral("ZimmetYaz"), [] { return new ZimmetYaz; });
}
