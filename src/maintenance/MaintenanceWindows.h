#pragma once

// Registers the backup, compaction, update-guide and code-change windows.
void registerMaintenanceWindows();
