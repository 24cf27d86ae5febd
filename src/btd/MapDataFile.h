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

// How many bytes of a map data file are read at most. The four lines come
// first and take some tens of bytes in the games' files (a short name and
// two short numbers), so they lie well within; a hostile file, say one of
// gigabytes without a line end, costs no more than this.
inline constexpr uint64_t kMapDataHeadLimit = 4 * 1024;

// The size in mega tiles of a size line: the number of its first
// blank-separated field divided by 3, truncating toward zero; when that is 0
// or less, the same from its first TAB-separated field instead.
int32_t megaTilesOfSizeLine(std::string_view line);

// Reads lines 1 to 4 of the file at path, each only while data is left,
// from its first kMapDataHeadLimit bytes: in a longer file a line that does
// not end within them counts as missing, as do the lines after it.
// Nothing when the file is missing, unreadable or a folder; an empty file
// gives an empty name and the size 0 by 0.
std::optional<MapDataInfo> readMapDataFile(const std::string& path);
// The same on a file's bytes held in memory, all of them.
MapDataInfo readMapData(std::string_view bytes);

}  // namespace torvek
