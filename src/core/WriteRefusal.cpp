#include "core/WriteRefusal.h"

#include <unistd.h>

#include <filesystem>

#include "core/SaveTarget.h"

namespace torvek {

namespace fs = std::filesystem;

bool isReadOnlyFile(const std::string& path) {
  std::error_code ec;
  const auto st = fs::status(path, ec);
  if (!fs::exists(st) || fs::is_directory(st)) return false;
  constexpr fs::perms kAnyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return ::access(path.c_str(), W_OK) != 0 || (st.permissions() & kAnyWrite) == fs::perms::none;
}

std::optional<std::string> fileWriteRefusal(const std::string& path) {
  if (path.empty()) return "no file name is given";
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "it is a folder";
  if (isReadOnlyFile(path)) return "the file is read-only";
  // The file is replaced through a temporary file beside it, so the folder
  // must take new files in either case: for a link, the folder of the file
  // it leads to, where the save writes.
  const SaveTarget target = saveTargetOf(path);
  const std::string folder = saveFolderOf(target.path);
  if (!fs::is_directory(folder, ec)) return "its folder does not exist";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    // The link's own folder is not the one at fault: it is named.
    if (target.path != path) return "the folder its link leads into, " + folder + ", is read-only";
    return "its folder is read-only";
  }
  return std::nullopt;
}

std::string cannotWriteMessage(const std::string& path, const std::string& why) {
  return "The file " + path + " cannot be written: " + why + ".";
}

std::string saveElsewhereQuestion(const std::string& path, const std::string& why) {
  return cannotWriteMessage(path, why) + " Save it under another name?";
}

}  // namespace torvek
