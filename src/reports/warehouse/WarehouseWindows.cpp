/*
 * Registers both warehouse windows by name; each lambda creates its window only when called, so
 * registering alone opens nothing.
 */
#include "reports/warehouse/WarehouseWindows.h"

#include "ui/WindowRegistry.h"
#include "reports/warehouse/WarehouseWindow.h"

void registerWarehouseWindows()
{
    WindowRegistry::add(QStringLiteral("DepoTakip"),
                        [] { return new WarehouseWindow(WarehouseWindow::Tur::DepoTakip); });
    WindowRegistry::add(QStringLiteral("DevirTeslim"),
                        [] { return new WarehouseWindow(WarehouseWindow::Tur::DevirTeslim); });
}
