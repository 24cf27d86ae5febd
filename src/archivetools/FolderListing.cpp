#include "archivetools/FolderListing.h"

#include <algorithm>
#include <filesystem>

#include "archivetools/ArchiveNames.h"
#include "core/TextLines.h"

namespace torvek {

namespace fs = std::filesystem;

std::optional<std::vector<FolderItem>> listFolder(const std::string& folderPath) {
  std::error_code ec;
  fs::directory_iterator it(folderPath, ec);
  if (ec) return std::nullopt;
  std::vector<FolderItem> items;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return std::nullopt;
    FolderItem item;
    item.name = it->path().filename().string();
    // The listing's own kind of each item, looked up only for a link.
    std::error_code kindEc;
    item.isFolder = it->is_directory(kindEc) && !kindEc;
    item.isFile = it->is_regular_file(kindEc) && !kindEc;
    items.push_back(std::move(item));
  }
  if (ec) return std::nullopt;
  std::sort(items.begin(), items.end(),
            [](const FolderItem& a, const FolderItem& b) { return nameLess(a.name, b.name); });
  return items;
}

std::string pathInFolder(std::string_view folderPath, std::string_view name) {
  return gmAddPathDelimiter(std::string(folderPath)).append(name);
}

std::string fileNameOfPath(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool isFolderPath(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool isRegularFilePath(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace torvek
