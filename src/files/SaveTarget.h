#pragma once
// Where a save of a path writes, and what it replaces there. The safe save
// (SafeSave.h) replaces the file a symbolic link leads to, beside that file,
// and the check before a save (WriteRefusal.h) judges the same folder: both
// ask here. The file found is looked at once, through a descriptor of its
// own, so that what the save keeps of it (owner, mode, attributes) comes
// from the file judged, whatever is put at its name later.

#include <sys/stat.h>

#include <optional>
#include <string>

#include "files/FileDescriptor.h"

namespace torvek {

struct SaveTarget {
  // The path as the caller gave it.
  std::string asked;
  // The file the save replaces or makes: the end of a link that leads to a
  // file, else the path itself (a link that leads to no file is replaced by
  // a new file in its own place).
  std::string path;
  // Something is at path now, a link that leads to no file too.
  bool replaces = false;
  // What is at the end of the link (or at path): the file whose owner, mode
  // and attributes the new one keeps. Nothing for a new file.
  std::optional<struct stat> found;
  // That file, when it is a regular file: opened without waiting, for
  // reading, or only as a place in the file system when it may not be read
  // (placeOnly).
  FileDescriptor file;
  bool placeOnly = false;
  // Why what stands at path could not be looked at (an errno: too many open
  // files, no memory); 0 when it was, or when nothing stands there. Such a
  // target may be a file all the same: a save of it fails rather than take
  // it for a new one.
  int lookError = 0;
};

// Judges path: one opening of what stands there (never of a link itself,
// never waiting on a FIFO), and one look at what was opened. Only a missing
// name (or a folder on its way that is missing or no folder) counts as
// nothing there; any other failure of the look is kept in lookError.
SaveTarget saveTargetOf(const std::string& path);

// The folder the save of the file at path writes its files into, path being
// a resolved SaveTarget::path ("." for a bare name).
std::string saveFolderOf(const std::string& path);

}  // namespace torvek
