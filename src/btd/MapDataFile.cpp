#include "btd/MapDataFile.h"

#include "btd/BTDLines.h"
#include "core/BinaryStream.h"
#include "core/RegularFile.h"
#include "core/TextLines.h"
#include "core/TextNumbers.h"

namespace torvek {
namespace {

int32_t megaOfField(std::string_view line, char separator) {
  const std::string_view field = line.substr(0, line.find(separator));
  return textToInt32(field) / 3;
}

MapDataInfo readMapDataLines(BinaryReader& in, int32_t mode) {
  MapDataInfo info;
  if (!in.eof()) gmReadLine(in, mode);
  if (!in.eof()) info.mapName = gmReadLine(in, mode);
  if (!in.eof()) info.megaX = megaTilesOfSizeLine(gmReadLine(in, mode));
  if (!in.eof()) info.megaY = megaTilesOfSizeLine(gmReadLine(in, mode));
  return info;
}

}  // namespace

int32_t megaTilesOfSizeLine(std::string_view line) {
  const int32_t size = megaOfField(line, ' ');
  return size > 0 ? size : megaOfField(line, '\t');
}

std::optional<MapDataInfo> readMapDataFile(const std::string& path) {
  if (!readableRegularFile(path)) return std::nullopt;
  const int32_t mode = gmDetermineEOL_Delimiter(path);
  auto in = BinaryReader::openFile(path);
  if (!in) return std::nullopt;
  return readMapDataLines(*in, mode);
}

MapDataInfo readMapData(std::string_view bytes) {
  auto in = BinaryReader::fromBytes(std::string(bytes));
  return readMapDataLines(*in, determineEolMode(bytes));
}

}  // namespace torvek
