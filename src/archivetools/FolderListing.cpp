#include "archivetools/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "archivetools/ArchiveNames.h"
#include "core/TextLines.h"

namespace torvek {

namespace fs = std::filesystem;

namespace {

// Closes the folder however the listing ends.
struct OpenFolder {
  DIR* dir;
  ~OpenFolder() {
    if (dir) ::closedir(dir);
  }
};

}  // namespace

std::optional<std::vector<FolderItem>> listFolder(const std::string& folderPath) {
  // The system's own listing: the kind of each item comes with its name, and
  // is looked up only for a link (followed) or where the file system does
  // not tell.
  OpenFolder folder{::opendir(folderPath.c_str())};
  if (!folder.dir) return std::nullopt;
  const int folderFd = ::dirfd(folder.dir);
  std::vector<FolderItem> items;
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(folder.dir);
    if (!e) {
      if (errno != 0) return std::nullopt;
      break;
    }
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    FolderItem item;
    item.name = name;
    unsigned char type = e->d_type;
    if (type == DT_LNK || type == DT_UNKNOWN) {
      struct stat st {};
      type = ::fstatat(folderFd, e->d_name, &st, 0) != 0 ? DT_UNKNOWN
             : S_ISDIR(st.st_mode)                       ? DT_DIR
             : S_ISREG(st.st_mode)                       ? DT_REG
                                                         : DT_UNKNOWN;
    }
    item.isFolder = type == DT_DIR;
    item.isFile = type == DT_REG;
    items.push_back(std::move(item));
  }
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
