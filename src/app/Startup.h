#pragma once

class InstanceLock;
class QApplication;

// Program start: one copy per data folder, the data files opened and brought
// up to date, every window registered, then the main window.
namespace Startup {

// Registers the windows of every subsystem with the window registry.
void registerAllWindows();

// Takes the data folder (asking before it takes over a lock left by another
// computer) and opens the data files; false after telling the user why not.
bool openDataFolder(InstanceLock &lock);

int run(QApplication &app);

} // namespace Startup
