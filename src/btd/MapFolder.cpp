/*
 * Lists a game's Maps folder by name only, sorts the names with case folded, and indexes them by
 * their upper-case form. Map names and case-insensitive file lookups come from that index.
 * mapFilePathIgnoringCase tries the exact spelling on disk first and lists the folder only when
 * that is missing. installationDisplayName builds the "parent/folder" label from a path string
 * alone, without touching the disk.
 */
#include "btd/MapFolder.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/TextLines.h"

namespace torvek {

namespace fs = std::filesystem;

namespace {

// Only 'a' to 'z' are folded; bytes outside ASCII pass unchanged.
char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view withoutTrailingSlashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

std::string_view lastComponent(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upperChar(c);
  return out;
}

// "ab" sorts before "ABC" because the shorter name wins after an equal prefix. "HILL" and "hill"
// fold equal and have the same length, so byte order decides: "HILL" comes first.
bool mapNameLess(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(upperChar(a[i]));
    const auto cb = static_cast<unsigned char>(upperChar(b[i]));
    if (ca != cb) return ca < cb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

bool isMapDataFileName(std::string_view itemName) {
  if (itemName.size() < 4) return false;
  if (upperAscii(itemName.substr(itemName.size() - 4)) != kMapDataExt) return false;
  // substr(0, 8) also accepts names shorter than eight bytes. "STRATMAP.TXT" and "stratmap2.txt"
  // are excluded, and "hill.txt" is kept.
  return upperAscii(itemName.substr(0, 8)) != "STRATMAP";
}

std::string installationDisplayName(std::string_view folderPath) {
  const std::string_view path = withoutTrailingSlashes(folderPath);
  if (path == "/") return "/";
  const std::string_view name = lastComponent(path);
  const size_t slash = path.rfind('/');
  // A path without "/", such as "Maps", shows as itself.
  if (slash == std::string_view::npos) return std::string(name);
  const std::string_view parent = lastComponent(withoutTrailingSlashes(path.substr(0, slash)));
  // "/Maps" has an empty parent, so it shows as "Maps"; "/games/CC5/Maps/" shows as "CC5/Maps".
  if (parent.empty() || parent == "/") return std::string(name);
  return std::string(parent) + "/" + std::string(name);
}

std::optional<MapFolder> MapFolder::read(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  // Both read and search permission are required, so the folder can be both listed and entered.
  if (!fs::is_directory(path, ec) || ::access(path.c_str(), R_OK | X_OK) != 0) return std::nullopt;
  fs::directory_iterator it(path, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> names;
  // Names only: no item is opened or looked at here, so a folder of many
  // maps lists in one pass of the directory.
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return std::nullopt;
    names.push_back(it->path().filename().string());
  }
  if (ec) return std::nullopt;
  return MapFolder(path, std::move(names));
}

MapFolder::MapFolder(std::string path, std::vector<std::string> itemNames)
    : path_(withoutTrailingSlashes(path)), names_(std::move(itemNames)) {
  std::sort(names_.begin(), names_.end(), [](const std::string& a, const std::string& b) { return mapNameLess(a, b); });
  byUpperName_.reserve(names_.size());
  // Positions are pushed after sorting, so each upper-case name's list runs in name order, and
  // front() is the first in that order.
  for (size_t i = 0; i < names_.size(); ++i) byUpperName_[upperAscii(names_[i])].push_back(i);
}

std::vector<std::string> MapFolder::mapNames() const {
  std::vector<std::string> maps;
  for (const std::string& name : names_) {
    if (isMapDataFileName(name)) maps.push_back(name.substr(0, name.size() - 4));
  }
  return maps;
}

std::optional<std::string> MapFolder::findItem(std::string_view mapName, std::string_view extension) const {
  std::string wanted(mapName);
  wanted.append(extension);
  const auto found = byUpperName_.find(upperAscii(wanted));
  if (found == byUpperName_.end()) return std::nullopt;
  // The candidates are in name order; an exact spelling beats the first.
  for (size_t i : found->second) {
    // Asked for "Hill.BTD" when "HILL.BTD" and "Hill.BTD" both exist, the exact spelling is
    // returned.
    if (names_[i] == wanted) return names_[i];
  }
  return names_[found->second.front()];
}

std::optional<std::string> MapFolder::findPath(std::string_view mapName, std::string_view extension) const {
  auto item = findItem(mapName, extension);
  if (!item) return std::nullopt;
  return gmAddPathDelimiter(path_) + *item;
}

std::string mapFilePathIgnoringCase(const std::string& folderPath, const std::string& mapName,
                                    std::string_view extension) {
  std::string exact = gmAddPathDelimiter(folderPath) + mapName;
  exact.append(extension);
  std::error_code ec;
  // When the exact spelling exists, the folder is never listed; a missing folder also falls
  // through to returning the exact path.
  if (fs::exists(exact, ec)) return exact;
  if (auto folder = MapFolder::read(folderPath)) {
    if (auto path = folder->findPath(mapName, extension)) return *path;
  }
  return exact;
}

}  // namespace torvek
