#pragma once
// The items of a folder as the archive tools walk them: by name, in the
// tools' one name order, so that a run does not depend on the order in
// which the file system happens to list a folder.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileProblem.h"

namespace torvek {

struct FolderItem {
  std::string name;
  // What the item is, a link taken as what it leads to: None for a regular
  // file, Folder for a folder; else Fifo, Device, NotRegular, DanglingLink,
  // LinkLoop, NoPermission or Unreadable. Whether a file may be read is not
  // asked here: opening it tells.
  FileProblem kind = FileProblem::None;
  // The length of a regular file the listing measured (see listFolder).
  uint64_t length = 0;
  bool isFile() const { return kind == FileProblem::None; }
  bool isFolder() const { return kind == FileProblem::Folder; }
};

// Which items a listing measures: those whose names it accepts.
using FolderItemsToMeasure = bool (*)(std::string_view name);

// Nothing when the folder cannot be read. An item that measure accepts is
// looked up in the folder itself, so its kind and a regular file's length
// come from the file (a link followed); the others' kinds come with their
// names where the file system tells them.
std::optional<std::vector<FolderItem>> listFolder(const std::string& folderPath,
                                                  FolderItemsToMeasure measure = nullptr);
// The same for a folder the user chose, or one inside it: nothing when it
// cannot be read, or its files cannot be reached (it may be listed but not
// searched), and problem then says why in the words of the one check of a
// folder to read.
std::optional<std::vector<FolderItem>> listChosenFolder(const std::string& folderPath, FileProblem& problem,
                                                        FolderItemsToMeasure measure = nullptr);

// folder + "/" + name, without doubling a trailing "/".
std::string pathInFolder(std::string_view folderPath, std::string_view name);
// The last component of a path: a file's name as messages show it.
std::string fileNameOfPath(std::string_view path);
bool isFolderPath(const std::string& path);
bool isRegularFilePath(const std::string& path);

}  // namespace torvek
