#pragma once
// A recent-files submenu as an item array: the list's paths newest first,
// then "-" and "clear this menu"; "none" alone for an empty list. Items are
// created as needed and never removed: surplus items are hidden and reused
// by later rebuilds.

#include <cstdint>
#include <string>

#include "core/RecentFiles.h"
#include "menus/MenuModel.h"

namespace torvek {

inline constexpr const char* kRecentNone = "none";
inline constexpr const char* kRecentClear = "clear this menu";

// Creates the next element of the item array `name` of bar (caption text,
// automatic enabling, no shortcut), visible, after its last element; nullptr
// when the bar has no such array.
MenuItem* createArrayElement(MenuBarModel& bar, const std::string& name, const std::string& text);

// Rebuilds the array from list. The list counts as empty when count is 0
// or its slot 0 is empty. menuItemsCount counts the array's items created
// so far (1 for the declared item 0) and grows with every item created here.
void populateRecentMenu(MenuBarModel& bar, const std::string& name, const RecentList& list, int32_t count,
                        int32_t& menuItemsCount);

// What choosing an entry of such an array asks for.
enum class RecentChoice { Nothing, Clear, Load };
RecentChoice recentChoice(const std::string& text);

}  // namespace torvek
