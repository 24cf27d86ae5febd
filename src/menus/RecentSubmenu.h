#pragma once
// A recent-file submenu: an item array of a menu bar brought in line with a
// recent-file list. With k paths (1 to 10) elements 0 to k-1 show the paths,
// element k is a separator "-" and element k+1 "clear this menu"; every
// further element is hidden. An empty list (count 0 or slot 0 empty) shows
// element 0 "none" alone. Missing elements are created at the end of the
// array (each adds 1 to elementCount); none is ever removed, so a later
// build shows hidden ones again.

#include <cstdint>
#include <string>

#include "core/RecentFiles.h"
#include "menus/MenuModel.h"

namespace torvek {

inline constexpr const char* kRecentNone = "none";
inline constexpr const char* kRecentClear = "clear this menu";

void populateRecentSubmenu(MenuBarModel& bar, const std::string& arrayName, const RecentList& list,
                           int32_t listCount, int32_t& elementCount);

// Whether the text of a recent element names a file (not "none", "-",
// "clear this menu" or the empty text).
bool recentElementIsPath(const std::string& text);

}  // namespace torvek
