#pragma once
// The application bar's two growing item arrays and the items the
// application core looks up in that bar. The application's menu bar is
// always MenuBar1::instance(): start-up installs it and nothing replaces it,
// so these work on it directly.
//
//   ShowStratmap: one element per open StratMap window (Windows menu); the
//     element's tag holds the window, its caption the window's title.
//   MenuRecentInstallation: the recently selected CC-installations (File >
//     "Recently selected CC-installations"); captions are paths, "-",
//     "clear this menu", or "none" for the empty list.
//
// Elements are never removed: an element that is not needed is hidden and
// reused later, so an array only grows.

#include <cstdint>

#include "menus/MenuBar1.h"

namespace torvek {

// Creates the next ShowStratmap element (empty caption, no tag, no
// shortcut), installs it right after the array's last element with an index
// one above the highest, visible, and returns it. The bar owns it.
MenuItem* createShowStratmapElement(MenuBar1& bar = MenuBar1::instance());

// The same for MenuRecentInstallation; the new element reads "none".
MenuItem* createMenuRecentInstallationElement(MenuBar1& bar = MenuBar1::instance());

// The element of that index in the application's bar, or nullptr when the
// array has none (the normal end of a walk over the array).
MenuItem* ShowStratmap(int32_t index);
MenuItem* MenuRecentInstallation(int32_t index);

// The application bar's Close item; the bar always holds it.
MenuItem& FileClose();

}  // namespace torvek
