#pragma once
// What a command could have changed in a folder tree, read without opening
// anything that could block or never end: for every item its kind and mode,
// for every item but a folder its size, modification time and link target,
// and the bytes of the regular files small enough to compare. FIFOs, devices and links are never opened,
// and folders the process may not read are left out, in both states alike.

#include <map>
#include <string>

namespace torvek::test {

// Relative path -> description of the item.
std::map<std::string, std::string> folderState(const std::string& root);

}  // namespace torvek::test
