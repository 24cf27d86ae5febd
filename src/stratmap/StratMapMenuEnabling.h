#pragma once
// The enabling table of the StratMap window's menu bar: from the window's
// state (the focused list and its selection, the page shown, the document's
// path, change mark and undo, the loaded gadget file, the switches of the
// lists and of the preview) which items are enabled, checked and shown.
// Plain data, so the table is tested without a window; the window fills the
// state before a menu opens and applies the answer to the shared bar.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stratmap/StratMapLists.h"

namespace torvek {

struct StratMapMenuInputs {
  std::optional<SmList> focus;  // the list that last had the keyboard focus
  int32_t page = 0;             // the page the tab panel shows, 0 to 6
  // The focused list (ignored without one).
  int32_t focusRows = 0;
  int32_t focusSelCount = 0;
  int32_t focusListIndex = -1;
  bool focusMultiple = false;  // allows several selected rows
  // The map list's modes.
  bool smDragReorder = false;
  bool smMultiple = false;
  bool textFocus = false;  // a text field holds the keyboard focus
  // The document.
  bool undoAvailable = false;
  bool hasPath = false;
  bool changed = false;
  // The gadget file and the switches.
  bool gadgetFile = false;
  int32_t gadgetEntries = 0;
  bool showGadgetColumns = false;
  bool previewImages = false;
  bool previewRectangles = false;
  bool previewNames = false;
  bool blackLikeWhite = false;
  // The program.
  bool btdWindowVisible = false;
  int32_t openWindows = 0;
  // Entry 0 of the three recent-file arrays reads "none" (StratMap.txt,
  // CCImages.pix, ScrnGadg.gdg).
  bool recentStratmapNone = true;
  bool recentCCImagesNone = true;
  bool recentScrnGadgNone = true;
};

struct StratMapMenuItemState {
  std::string item;
  int32_t index = -1;  // element of an item array, -1 for a plain item
  std::optional<bool> enabled{};
  std::optional<bool> checked{};
  std::optional<bool> visible{};
  friend bool operator==(const StratMapMenuItemState&, const StratMapMenuItemState&) = default;
};

// The states to set, item by item in the table's order; an item the table
// does not name keeps what the automatic enabling gave it, and a state left
// empty is not touched.
std::vector<StratMapMenuItemState> stratMapMenuStates(const StratMapMenuInputs& in);

// The answer for one item (plain items: index -1), or nothing when the table
// does not name it.
std::optional<StratMapMenuItemState> stratMapMenuState(const StratMapMenuInputs& in, const std::string& item,
                                               int32_t index = -1);

}  // namespace torvek
