/*
 * Ties four window names to lambdas that each build a new widget when called, so registering
 * creates no window and a name must match what its callers ask for.
 */
#include "maintenance/MaintenanceWindows.h"

#include "ui/WindowRegistry.h"
#include "maintenance/HesapDeg2.h"
#include "maintenance/Onarma.h"
#include "maintenance/Yedekle.h"
#include "maintenance/Yenile.h"

void registerMaintenanceWindows()
{
    WindowRegistry::add(QStringLiteral("Yedekle"), [] { return new Yedekle; });
    WindowRegistry::add(QStringLiteral("Onarma"), [] { return new Onarma; });
    WindowRegistry::add(QStringLiteral("Yenile"), [] { return new Yenile; });
    WindowRegistry::add(QStringLiteral("HesapDeg2"), [] { return new HesapDeg2; });
}
