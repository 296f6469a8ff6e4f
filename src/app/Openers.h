#pragma once

#include "ui/WindowRegistry.h"

#include <QList>
#include <QString>
#include <QStringList>

// What every picture button and menu item of the main window does: open a
// window by its name with the mode values that choose its variant, pop up one
// of the main window's menus, or end the program. The windows themselves are
// registered by their own folders; an entry whose window is not registered is
// shown disabled.
//
// Mode values handed over (each window reads the ones it knows):
//   "Hangi"      variant: "T" consumables, "D" durable goods; "G"/"C" for the voucher window
//   "FCins"      voucher kind, "G" receipt or "C" issue (an issue hides the receipt's header fields)
//   "ilk1"       "1": propose the next voucher number at the next activation
//   "IslemTur"   preset transaction kind ("10" consumption)
//   "Label2"     caption over the voucher header
struct Opener {
    enum Kind { Open, Popup, Exit };
    QString control;   // object name of the button or menu item
    QString caption;
    QString toolTip;   // buttons only
    Kind kind = Open;
    QString target;    // window name (Open) or menu name (Popup)
    ModeValues values;
};

// A list on the menu bar (items) or a command on the bar itself (no items).
struct MenuBarEntry {
    QString control;
    QString caption;
    QStringList items;  // control names of its items, in order
};

namespace Openers {

// The seventeen picture buttons, left to right, top to bottom, with their grid place.
const QList<Opener> &buttons();
int buttonRow(int index);
int buttonColumn(int index);

// Every menu item and bar command.
const QList<Opener> &menuItems();
const QList<MenuBarEntry> &menuBar();

// The entry by control name (buttons first, then menu items); nullptr when unknown.
const Opener *find(const QString &control);

// Open the target with its values, pop up nothing, end nothing: true when a window opened.
bool openTarget(const Opener &opener);

// Whether the entry can be used now: its window is registered (pop-ups and exit always).
bool available(const Opener &opener);

} // namespace Openers
