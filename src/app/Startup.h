#pragma once

class QApplication;

// Program start: one copy per data folder, the data files opened and brought
// up to date, every window registered, then the main window.
namespace Startup {

// Registers the windows of every subsystem with the window registry.
void registerAllWindows();

int run(QApplication &app);

} // namespace Startup
