// The map data file's first lines: the name holds no line break, the sizes
// are a third of what the file says, and written again they read back.

#include "btd/MapDataFile.h"
#include "core/TextLines.h"
#include "support/FuzzSupport.h"

using namespace torvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  MapDataInfo info;
  {
    fuzz::AllocationMeter meter;
    info = readMapData(bytes);
    meter.check(size, {});
  }
  FUZZ_CHECK(info.mapName.find_first_of("\r\n") == std::string::npos, "the map name holds a line break");
  FUZZ_CHECK(info.mapName.size() <= size, "the map name is longer than the file");
  constexpr int32_t kLargest = INT32_MAX / 3;
  FUZZ_CHECK(info.megaX >= -kLargest && info.megaX <= kLargest && info.megaY >= -kLargest && info.megaY <= kLargest,
             "a size is more than a third of an Int32");

  std::string written;
  gmWriteLine(written, kEolCRLF, "10");
  gmWriteLine(written, kEolCRLF, info.mapName);
  gmWriteLine(written, kEolCRLF, std::to_string(info.megaX * 3) + " X Max");
  gmWriteLine(written, kEolCRLF, std::to_string(info.megaY * 3) + " Y Max");
  const MapDataInfo back = readMapData(written);
  FUZZ_CHECK(back.mapName == info.mapName && back.megaX == info.megaX && back.megaY == info.megaY,
             "written again, the map data reads back otherwise");
  return 0;
}
