#pragma once

// Registers the write-off windows by name in the window registry.
void registerWriteOffWindows();
