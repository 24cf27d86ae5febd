#include "archivetools/PixArchive.h"

#include <string_view>

#include "archivetools/ArchiveNames.h"
#include "core/BinaryStream.h"

namespace torvek {

PixIndexEntry decodePixIndexEntry(const unsigned char* b) {
  PixIndexEntry e;
  e.name = nameFromField(std::string_view(reinterpret_cast<const char*>(b), 32));
  e.width = static_cast<int32_t>(loadU32LE(b + 32));
  e.height = static_cast<int32_t>(loadU32LE(b + 36));
  e.size = static_cast<int32_t>(loadU32LE(b + 40));
  e.dataOffset = static_cast<int32_t>(loadU32LE(b + 44));
  return e;
}

std::string encodePixIndexEntry(const PixIndexEntry& e) {
  std::string out = nameField32(e.name);
  unsigned char ints[16];
  storeU32LE(ints, static_cast<uint32_t>(e.width));
  storeU32LE(ints + 4, static_cast<uint32_t>(e.height));
  storeU32LE(ints + 8, static_cast<uint32_t>(e.size));
  storeU32LE(ints + 12, static_cast<uint32_t>(e.dataOffset));
  out.append(reinterpret_cast<const char*>(ints), 16);
  return out;
}

}  // namespace torvek
