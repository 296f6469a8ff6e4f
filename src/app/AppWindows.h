#pragma once

// Registers the windows of this folder with the window registry (called once at start).
void registerAppWindows();
