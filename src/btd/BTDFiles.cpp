#include "btd/BTDFiles.h"

#include <unistd.h>

#include <filesystem>

#include "core/SafeSave.h"

namespace torvek {

namespace fs = std::filesystem;

bool btdIsWritableTarget(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const auto st = fs::status(path, ec);
  if (fs::is_directory(st)) return false;
  if (fs::exists(st)) {
    if (::access(path.c_str(), W_OK) != 0) return false;
  }
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  // The file is replaced through a temporary file beside it, so the folder
  // must take new files in either case.
  return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool btdWriteFile(const std::string& path, std::string_view bytes, std::string* error) {
  if (!btdIsWritableTarget(path)) {
    if (error) *error = "the file cannot be written";
    return false;
  }
  return saveFileSafely(path, bytes, error);
}

}  // namespace torvek
