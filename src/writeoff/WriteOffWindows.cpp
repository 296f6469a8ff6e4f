#include "writeoff/WriteOffWindows.h"

#include "common/WindowRegistry.h"
#include "writeoff/Dusum.h"

void registerWriteOffWindows()
{
    WindowRegistry::add(QStringLiteral("Dusum"), [] { return new Dusum; });
}
