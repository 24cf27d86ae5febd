#pragma once
// The gadget preview's menu enabling as a plain table: from the owner's
// state, which items of the preview's bar are enabled and checked. The
// window applies the answer to the shared bar before a menu opens.

#include <cstdint>
#include <optional>
#include <vector>

#include "previewlogic/PreviewScene.h"

namespace torvek {

struct PreviewMenuInput {
  bool owner = false;              // the preview is linked to its StratMap window
  bool hasBackdrop = false;        // the owner has a backdrop picture
  bool focus = false;              // the owner has a focused list
  bool focusInForeground = false;  // which stands on the owner's shown page
  bool focusNotEmpty = false;      // and has rows
  bool focusMultiSelect = false;   // and allows several selected rows
  bool hasStratMapPath = false;    // the owner's StratMap.txt has a path
  bool gadgetFileLoaded = false;   // a ScrnGadg.gdg with at least one entry
  PreviewSwitches switches;
  // Element 0 of each recent submenu reads "none".
  bool recentCCImagesEmpty = true;
  bool recentScrnGadgEmpty = true;
  bool recentTargaEmpty = true;
  bool recentPictureEmpty = true;
  // A picture file is being read for the backdrop: no other import starts
  // meanwhile.
  bool backdropReading = false;
};

struct PreviewMenuState {
  const char* item;
  int32_t index = -1;  // element of an item array, or -1
  std::optional<bool> enabled;
  std::optional<bool> checked;
  friend bool operator==(const PreviewMenuState&, const PreviewMenuState&) = default;
};

// In the order they are applied. Without an owner the View items' checks
// and the gadget items' enabling are left as they were.
std::vector<PreviewMenuState> previewMenuStates(const PreviewMenuInput& in);

}  // namespace torvek
