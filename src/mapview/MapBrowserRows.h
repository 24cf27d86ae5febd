#pragma once
// The rows of the BTD window's installation list (ListBoxMainLeft) as the
// rest of the window reads them: installation rows (a game's Maps folder)
// and, below an expanded one, its map rows. The map browser fills the list;
// loading and saving a BTD take the selected map's folder and name from it,
// and the maps of its installation as the exits a VL can lead to. Pictures
// are named by path only; decoding them is the map browser's work.
//
//   column 0  cell tag "I" (installation) or "M" (map)
//   column 1  the map's (or installation's) name
//   column 2  cell tag: the map's index number, when its BTD gave one
//   column 3  cell tag: the absolute path of the folder holding the files
//   column 5  the index number formatted "000" (sorting)

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ListBoxData.h"

namespace torvek {

inline constexpr const char* kInstallationRowTag = "I";
inline constexpr const char* kMapRowTag = "M";
inline constexpr int32_t kMapsColumnKind = 0;
inline constexpr int32_t kMapsColumnName = 1;
inline constexpr int32_t kMapsColumnIndex = 2;
inline constexpr int32_t kMapsColumnFolder = 3;

inline constexpr const char* kMapDataExtension = ".TXT";
inline constexpr const char* kOverviewExtension = ".OVM";
inline constexpr const char* kPreviewExtension = ".MMM";
inline constexpr const char* kBTDExtension = ".BTD";

// True for a row of list whose column-0 tag is "M" (or "I").
bool ListBoxMainLeftRowIsMap(const ListBoxData& list, int32_t row);
bool ListBoxMainLeftRowIsInstallation(const ListBoxData& list, int32_t row);

// A map file: folder, one "/" (unless folder ends with one), map name and
// extension.
std::string mapFilePath(const std::string& folder, const std::string& mapName, const std::string& extension);

// One exit target of the exit pop-up: index number text, four blanks, name.
std::string exitTargetEntry(const std::string& indexText, const std::string& mapName);

// What loading a map needs of the selected row.
struct MapSelection {
  std::string folder;   // the folder of the map's files
  std::string mapName;  // the map's base name
  // The maps of the installation the row belongs to, in list order, as exit
  // targets; nothing when no installation row stands above the map.
  std::optional<std::vector<std::string>> installationMaps;
};

// The map of row; nothing when row is no map row.
std::optional<MapSelection> mapSelectionOfRow(const ListBoxData& list, int32_t row);

// What a Save As dialog proposes: the selected map row's folder and name
// (without extension); both empty when row is no map row.
struct SaveDialogPresets {
  std::string initialFolder;
  std::string suggestedName;
};
SaveDialogPresets saveDialogPresetsOfRow(const ListBoxData& list, int32_t row);

}  // namespace torvek
