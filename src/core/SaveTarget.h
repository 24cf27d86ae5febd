#pragma once
// Where a save of a path writes. The safe save (SafeSave.h) replaces the
// file a symbolic link leads to, beside that file, and the check before a
// save (WriteRefusal.h) judges the same folder: both ask here.

#include <sys/stat.h>

#include <optional>
#include <string>

namespace torvek {

struct SaveTarget {
  // The file the save replaces or makes: the end of a link that leads to a
  // file, else path itself (a link that leads to no file is replaced by a
  // new file in its own place).
  std::string path;
  // Something is at path now, a link that leads to no file too.
  bool replaces = false;
  // What is at the end of the link (or at path): the file whose owner, mode
  // and attributes the new one keeps. Nothing for a new file.
  std::optional<struct stat> found;
};

SaveTarget saveTargetOf(const std::string& path);

// The folder the save of the file at path writes its files into, path being
// a resolved SaveTarget::path ("." for a bare name).
std::string saveFolderOf(const std::string& path);

}  // namespace torvek
