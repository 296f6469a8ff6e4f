#pragma once

// Registers the ledger window with the window registry.
void registerLedgersWindows();
