#include "masterdata/MasterdataWindows.h"

#include "common/WindowRegistry.h"

void registerMasterdataWindows()
{
}
