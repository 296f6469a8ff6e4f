#include "reports/warehouse/WarehouseWindows.h"

#include "ui/WindowRegistry.h"
#include "reports/warehouse/DepoPenceresi.h"

void registerWarehouseWindows()
{
    WindowRegistry::add(QStringLiteral("DepoTakip"),
                        [] { return new DepoPenceresi(DepoPenceresi::Tur::DepoTakip); });
    WindowRegistry::add(QStringLiteral("DevirTeslim"),
                        [] { return new DepoPenceresi(DepoPenceresi::Tur::DevirTeslim); });
}
