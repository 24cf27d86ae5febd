#pragma once
// A game's Maps folder as the map browser sees it: the names of its items in
// name order, which of them are maps, and where a map's files are.
//
// A map is an item whose name ends with ".TXT" in any letter case, unless the
// name begins with "STRATMAP" in any case (the strategic map's file and its
// copies); the map's name is the item's name less those four characters.
// Its other files are the map's name followed by ".BTD", ".OVM", ".MMM" (and
// ".TXT" for the data file itself). On Linux a folder may hold "hill.btd"
// beside "HILL.TXT", so a map's files are found ignoring letter case; when
// several names differ only in case, the one spelt exactly as asked wins,
// else the first in name order.
//
// Letter case is folded for ASCII letters only; other bytes compare as they
// are.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torvek {

inline constexpr const char* kMapDataExt = ".TXT";
inline constexpr const char* kMapBTDExt = ".BTD";
inline constexpr const char* kMapOverviewExt = ".OVM";
inline constexpr const char* kMapPreviewExt = ".MMM";

// ASCII upper case; other bytes unchanged.
std::string upperAscii(std::string_view text);

// The browser's name order: letter case ignored, then byte order, so the
// order is the same whatever order the file system lists a folder in.
bool mapNameLess(std::string_view a, std::string_view b);

// True for a map's data file name (see above).
bool isMapDataFileName(std::string_view itemName);

// "CC5/Maps" for /games/CC5/Maps: the parent folder's name, "/" and the
// folder's name; the folder's name alone when the parent has no name.
// Trailing "/" are ignored.
std::string installationDisplayName(std::string_view folderPath);

class MapFolder {
 public:
  // The items of the folder at path; nothing when it is no folder that may
  // be read and listed.
  static std::optional<MapFolder> read(const std::string& path);
  // A folder with the given item names (tests, and callers that listed it).
  MapFolder(std::string path, std::vector<std::string> itemNames);

  // The folder's path without trailing "/" (except the root "/").
  const std::string& path() const { return path_; }
  // Every item's name, in name order.
  const std::vector<std::string>& itemNames() const { return names_; }
  // The maps' names, in the name order of their data files.
  std::vector<std::string> mapNames() const;

  // The name of the item mapName + extension, letter case ignored; nothing
  // when the folder holds none.
  std::optional<std::string> findItem(std::string_view mapName, std::string_view extension) const;
  // Its path; nothing when there is none.
  std::optional<std::string> findPath(std::string_view mapName, std::string_view extension) const;

 private:
  std::string path_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::vector<size_t>> byUpperName_;
};

// Where a map's file is: the item of the folder whose name is mapName +
// extension in any letter case; the exact spelling folder/mapName+extension
// when the folder holds none or cannot be listed (so a caller can still say
// which file is missing).
std::string mapFilePathIgnoringCase(const std::string& folderPath, const std::string& mapName,
                                    std::string_view extension);

}  // namespace torvek
