#pragma once

#include <QImage>
#include <QSize>

// Small pictures the program draws itself.
namespace Pictures {

// An open ledger with a calculator and a pen (about box, main window).
QImage ledger(const QSize &size);
// The program's mark: a stacked box with a tick (main window title panel).
QImage logo(const QSize &size);

} // namespace Pictures
