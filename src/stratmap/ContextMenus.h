#pragma once
// The contextual menus of the nine StratMap lists, as data the window
// renders. A menu has no commands of its own: each entry shows the caption of
// an item of the StratMap menu bar and runs that item's command through the
// dispatcher, by the item's name (CommandDispatcher.h), on the focused list.
// The menu is built afresh at every contextual click from the state of that
// moment: whether undo is available, whether the clicked list has selected
// rows, and the map list's drag-reorder mode and selection type.

#include <string>
#include <vector>

#include "stratmap/StratMapLists.h"

namespace torvek {

class MenuBarModel;
class StratMapDocument;

struct ContextMenuEntry {
  std::string caption;  // "-" for a separator
  std::string key;      // the menu item's name, the command key; "" for a separator

  bool isSeparator() const { return key.empty(); }
  friend bool operator==(const ContextMenuEntry&, const ContextMenuEntry&) = default;
};

// The entries of the clicked list's menu, in order, with the captions of bar
// (the StratMap menu bar unless a test passes its own).
std::vector<ContextMenuEntry> contextMenuEntries(const StratMapDocument& doc, SmList clicked);
std::vector<ContextMenuEntry> contextMenuEntries(const StratMapDocument& doc, SmList clicked,
                                                 MenuBarModel& bar);

}  // namespace torvek
