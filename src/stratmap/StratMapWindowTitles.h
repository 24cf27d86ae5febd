#pragma once
// The titles of the open StratMap windows. A window shows the name of the
// file it holds; when another open window holds a file of the same name
// (every installation's file is a StratMap.txt), both titles add the folder,
// so the windows and their entries in the Windows menu can be told apart.

#include <string>
#include <vector>

namespace torvek {

// One title per path, in the same order. An empty path (a new window)
// gives untitled. home, when not empty, is shown as "~" at the start of a
// folder.
std::vector<std::string> stratMapWindowTitles(const std::vector<std::string>& paths, const std::string& untitled,
                                              const std::string& home);

}  // namespace torvek
