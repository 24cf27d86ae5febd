#pragma once
// The items of a folder as the archive tools walk them: by name, in the
// tools' one name order, so that a run does not depend on the order in
// which the file system happens to list a folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvek {

struct FolderItem {
  std::string name;
  bool isFolder = false;  // also a link to a folder
  bool isFile = false;    // a regular file (or a link to one); never a device or pipe
};

// Nothing when the folder cannot be read.
std::optional<std::vector<FolderItem>> listFolder(const std::string& folderPath);

// folder + "/" + name, without doubling a trailing "/".
std::string pathInFolder(std::string_view folderPath, std::string_view name);
// The last component of a path: a file's name as messages show it.
std::string fileNameOfPath(std::string_view path);
bool isFolderPath(const std::string& path);
bool isRegularFilePath(const std::string& path);

}  // namespace torvek
