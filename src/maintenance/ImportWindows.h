#pragma once

// Registers the windows of the legacy import with the window registry (called once at start).
void registerImportWindows();
