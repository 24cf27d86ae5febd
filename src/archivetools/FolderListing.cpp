#include "archivetools/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The kind the listing tells.
std::optional<FileProblem> listedKind(const dirent& e) {
  switch (e.d_type) {
    case DT_REG: return FileProblem::None;
    case DT_DIR: return FileProblem::Folder;
    case DT_FIFO: return FileProblem::Fifo;
    case DT_CHR:
    case DT_BLK: return FileProblem::Device;
    case DT_SOCK: return FileProblem::NotRegular;
    default: return std::nullopt;
  }
}

// An item looked up through the folder's own descriptor, a link followed:
// one call, with no path to walk. found tells that the folder could be
// searched.
void lookUp(int folderFd, const char* name, std::string_view folderPath, FolderItem& item, bool& found) {
  struct stat st {};
  if (::fstatat(folderFd, name, &st, 0) == 0) {
    found = true;
    item.kind = fileProblemOfMode(st.st_mode);
    if (item.isFile()) item.length = static_cast<uint64_t>(st.st_size);
    return;
  }
  // Only a folder that can be searched tells that a name leads nowhere.
  if (errno == ENOENT || errno == ELOOP) found = true;
  item.kind = fileProblemOfError(errno, pathInFolder(folderPath, name));
}

// listFolder; searched tells whether some item could be looked up in it.
std::optional<std::vector<FolderItem>> listItems(const std::string& folderPath, FolderItemsToMeasure measure,
                                                 bool& searched) {
  // The system's own listing: the kind of each item comes with its name.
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
    // A link, or an item of a file system that does not tell, is looked up
    // too.
    const std::optional<FileProblem> kind = listedKind(*e);
    if (kind && !(measure && measure(name))) {
      item.kind = *kind;
    } else {
      lookUp(folderFd, e->d_name, folderPath, item, searched);
    }
    items.push_back(std::move(item));
  }
  std::sort(items.begin(), items.end(),
            [](const FolderItem& a, const FolderItem& b) { return nameLess(a.name, b.name); });
  return items;
}

}  // namespace

std::optional<std::vector<FolderItem>> listFolder(const std::string& folderPath, FolderItemsToMeasure measure) {
  bool searched = false;
  return listItems(folderPath, measure, searched);
}

std::optional<std::vector<FolderItem>> listChosenFolder(const std::string& folderPath, FileProblem& problem,
                                                        FolderItemsToMeasure measure) {
  bool searched = false;
  auto items = listItems(folderPath, measure, searched);
  problem = FileProblem::None;
  // A folder that may be listed but not searched (mode r--) names files none
  // of which can be opened: the folder's own reason is told, as for one that
  // cannot be listed, not a reason of its first file. An item looked up in it
  // has shown it searchable already: a rebuild lists hundreds of folders.
  if (items && (searched || ::faccessat(AT_FDCWD, folderPath.c_str(), X_OK, AT_EACCESS) == 0)) return items;
  // Asked only then: a rebuild lists hundreds of folders.
  problem = folderProblem(folderPath, FolderUse::Read);
  // The check finds nothing wrong: the folder changed meanwhile.
  if (problem == FileProblem::None) problem = FileProblem::Unreadable;
  return std::nullopt;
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
