#pragma once
// The standard Edit commands of a focused text field (Undo, Cut, Copy,
// Paste, Clear, Select all), answered before any window or application
// handler, so typing in a field behaves as everywhere else on the desktop.

#include <string>

class QWidget;

namespace torvek::platform {

// Whether focus is a text field that answers the Edit item name; enabled
// receives whether the command would do something now.
bool textEditHandles(QWidget* focus, const std::string& itemName, bool* enabled = nullptr);
// Runs the command; false when focus does not answer it.
bool textEditRun(QWidget* focus, const std::string& itemName);

}  // namespace torvek::platform
