#pragma once

// Attaches the drop-down lists, their choices and the movement-history panel
// to every voucher window (FIS_K). Called once at start.
void installVoucherWindowExtensions();
