#include "btd/MapDataFile.h"

#include <algorithm>

#include "btd/BTDLines.h"
#include "core/BinaryStream.h"
#include "core/TextLines.h"
#include "core/TextNumbers.h"
#include "files/RegularFile.h"

namespace torvek {
namespace {

int32_t megaOfField(std::string_view line, char separator) {
  const std::string_view field = line.substr(0, line.find(separator));
  // "120 X Max" gives 120 / 3 = 40; "121" also gives 40, since integer division truncates.
  return textToInt32(field) / 3;
}

MapDataInfo readMapDataLines(BinaryReader& in, int32_t mode) {
  MapDataInfo info;
  // Each line is read only while data remains, so a short file leaves the later fields at their
  // defaults.
  if (!in.eof()) gmReadLine(in, mode);
  if (!in.eof()) info.mapName = gmReadLine(in, mode);
  if (!in.eof()) info.megaX = megaTilesOfSizeLine(gmReadLine(in, mode));
  if (!in.eof()) info.megaY = megaTilesOfSizeLine(gmReadLine(in, mode));
  return info;
}

// The whole lines at the start of head, up to its last line end in the mode
// that head shows; nothing when it holds no line end.
std::string_view wholeLinesOf(std::string_view head) {
  const int32_t mode = determineEolMode(head);
  if (mode == kEolNone) return {};
  // In CR mode the last '\r' ends the kept part, otherwise the last '\n', so a CRLF file keeps its
  // final pair whole.
  return head.substr(0, head.rfind(mode == kEolCR ? '\r' : '\n') + 1);
}

}  // namespace

int32_t megaTilesOfSizeLine(std::string_view line) {
  const int32_t size = megaOfField(line, ' ');
  return size > 0 ? size : megaOfField(line, '\t');
}

std::optional<MapDataInfo> readMapDataFile(const std::string& path) {
  auto file = RegularFile::open(path);
  if (!file) return std::nullopt;
  std::string head(static_cast<size_t>(std::min(file->size(), kMapDataHeadLimit)), '\0');
  if (!file->readAt(0, head.data(), head.size())) return std::nullopt;
  // Only a file longer than the head is cut back to whole lines; a file that fits is read as it
  // is.
  const bool cut = file->size() > head.size();
  return readMapData(cut ? wholeLinesOf(head) : std::string_view(head));
}

MapDataInfo readMapData(std::string_view bytes) {
  auto in = BinaryReader::fromBytes(std::string(bytes));
  return readMapDataLines(*in, determineEolMode(bytes));
}

}  // namespace torvek
