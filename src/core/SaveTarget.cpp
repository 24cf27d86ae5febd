#include "core/SaveTarget.h"

#include <filesystem>

namespace torvek {

SaveTarget saveTargetOf(const std::string& path) {
  SaveTarget target{path, false, std::nullopt};
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) != 0) return target;
  target.replaces = true;
  if (S_ISLNK(st.st_mode)) {
    // A link that leads nowhere, or round in a loop, has no file to keep.
    std::error_code ec;
    const auto real = std::filesystem::canonical(path, ec);
    if (ec || ::stat(real.c_str(), &st) != 0) return target;
    target.path = real.string();
  }
  target.found = st;
  return target;
}

std::string saveFolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

}  // namespace torvek
