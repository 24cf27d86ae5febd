#include "btd/BTDFiles.h"

#include <unistd.h>

#include <filesystem>

#include "core/SafeSave.h"

namespace torvek {

namespace fs = std::filesystem;

std::optional<std::string> btdWriteRefusal(const std::string& path) {
  if (path.empty()) return "no file name is given";
  std::error_code ec;
  const auto st = fs::status(path, ec);
  if (fs::is_directory(st)) return "it is a folder";
  if (fs::exists(st) && ::access(path.c_str(), W_OK) != 0) return "the file is read-only";
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec)) return "its folder does not exist";
  // The file is replaced through a temporary file beside it, so the folder
  // must take new files in either case.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return "its folder is read-only";
  return std::nullopt;
}

bool btdWriteFile(const std::string& path, std::string_view bytes, std::string* error) {
  if (const auto refusal = btdWriteRefusal(path)) {
    if (error) *error = *refusal;
    return false;
  }
  return saveFileSafely(path, bytes, error);
}

}  // namespace torvek
