/*
 * Gives the window registry one factory for each write-off window; the text beside it is the name
 * it is registered under, and each factory run makes a new window.
 */
#include "writeoff/WriteOffWindows.h"

#include "ui/WindowRegistry.h"
#include "writeoff/Dusulen_L.h"
#include "writeoff/Dusum.h"
#include "writeoff/DusumYaz.h"
#include "writeoff/Dusum_L1.h"

void registerWriteOffWindows()
{
    WindowRegistry::add(QStringLiteral("Dusum"), [] { return new Dusum; });
    WindowRegistry::add(QStringLiteral("Dusum_L1"), [] { return new Dusum_L1; });
    WindowRegistry::add(QStringLiteral("Dusulen_L"), [] { return new Dusulen_L; });
    WindowRegistry::add(QStringLiteral("DusumYaz"), [] { return new DusumYaz; });
}
