#pragma once
// The StratMap window's menu bindings as a table: one row per item of the
// StratMap menu bar that the window answers. A row without a handler hands
// its item's name to the window's command dispatcher; the others do their
// own work (the handlers of item arrays receive the chosen element's index).

#include <cstdint>
#include <vector>

namespace torvek {

class WindowStratMap;

struct StratMapBinding {
  const char* item;
  bool (*handler)(WindowStratMap& window);                        // nullptr: the dispatcher
  bool (*arrayHandler)(WindowStratMap& window, int32_t index);    // for item arrays
};

// The 61 bound items.
const std::vector<StratMapBinding>& stratMapMenuBindings();

}  // namespace torvek
