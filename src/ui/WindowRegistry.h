#pragma once

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>

// Mode values an opener hands to a window ("Hangi", and for the voucher window
// "FCins", "ilk1", "IslemTur", ...).
using ModeValues = QVariantMap;

// A window that takes mode values implements this. The values arrive before the
// window is shown, so its activation work already sees them.
class ModeAware {
public:
    virtual ~ModeAware() = default;
    virtual void setModeValues(const ModeValues &values) = 0;
};

// Windows of the program by name ("FIS_K", "SinifTani", ...). Each subsystem
// registers a factory for its windows at start; anyone opens a window by name,
// so no window needs to know another window's class. A window is created once
// and reused while it is open; a closed window is created anew next time.
namespace WindowRegistry {

using Factory = std::function<QWidget *()>;

void add(const QString &name, Factory factory);
bool has(const QString &name);
QStringList names();

// Creates the window if needed, hands it the values, shows it (modeless), raises and activates it.
QWidget *open(const QString &name, const ModeValues &values = {});
// Creates the window if needed without showing it (a caller that reads from it).
QWidget *instance(const QString &name);
// The live window, or nullptr when it is not open.
QWidget *find(const QString &name);
template <typename T>
T *findAs(const QString &name) { return dynamic_cast<T *>(find(name)); }

// Closes every open window without asking and, with forget, drops the factories (tests).
void closeAll(bool forget = false);
// True while closeAll() runs: a closing window asks nothing then.
bool closingAll();
// Closes every open window as the program's end does, each asked through its
// own close: a window may refuse (unsaved work the user keeps). Stops at the
// first refusal and returns false; the windows closed before it stay closed.
bool closeAllAsking();

// How the program ends: the main window sets its "Çıkış" here (end says
// whether it took the request), so another window's exit button ends the
// program the same way and windows with unsaved work can still ask.
void setProgramEnd(std::function<bool()> end);
// Ends the program that way; with no main window, closes every window.
void endProgram();

} // namespace WindowRegistry
