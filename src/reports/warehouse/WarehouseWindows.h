#pragma once

// Registers DepoTakip and DevirTeslim.
void registerWarehouseWindows();
