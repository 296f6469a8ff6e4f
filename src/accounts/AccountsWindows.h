#pragma once

// Registers the current-account windows by their form names.
void registerAccountsWindows();
