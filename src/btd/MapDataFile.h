#pragma once
// The first lines of a map's data file (the map's name with ".TXT"): the
// identifier "10", the map's name, its width ("120 X Max") and its height
// ("90 Y Max") in elevation tiles. Read when a map's BTD is loaded, for the
// map's name and its size in mega tiles (three elevation tiles each way).
// The rest of the file, one line per elevation tile, is never read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvek {

struct MapDataInfo {
  std::string mapName;  // line 2 as its bytes; "" when the file has no line 2
  int32_t megaX = 0;    // 0 when the file has no line 3 or no number there
  int32_t megaY = 0;
};

// The size in mega tiles of a size line: the number of its first
// blank-separated field divided by 3, truncating toward zero; when that is 0
// or less, the same from its first TAB-separated field instead.
int32_t megaTilesOfSizeLine(std::string_view line);

// Reads lines 1 to 4 of the file at path, each only while data is left.
// Nothing when the file is missing, unreadable or a folder; an empty file
// gives an empty name and the size 0 by 0.
std::optional<MapDataInfo> readMapDataFile(const std::string& path);
// The same on a file's bytes held in memory.
MapDataInfo readMapData(std::string_view bytes);

}  // namespace torvek
