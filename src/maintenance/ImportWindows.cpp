/*
 * Files three names with factories, each call of which creates a new window.
 */
#include "maintenance/ImportWindows.h"

#include "ui/WindowRegistry.h"
#include "maintenance/BilgiAktar.h"
#include "maintenance/FisAKTAR.h"
#include "maintenance/HesAktar.h"

void registerImportWindows()
{
    // The lambdas capture nothing, so they can outlive this call.
    WindowRegistry::add(QStringLiteral("BilgiAktar"), [] { return new BilgiAktar; });
    WindowRegistry::add(QStringLiteral("HesAktar"), [] { return new HesAktar; });
    WindowRegistry::add(QStringLiteral("FisAKTAR"), [] { return new FisAKTAR; });
}
