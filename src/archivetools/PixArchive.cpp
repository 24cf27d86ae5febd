/*
 * Converts one 48-byte CCImages index entry between its bytes and its fields; encoding writes the
 * name and the four Int32 values in the order and at the offsets that decoding reads them.
 */
#include "archivetools/PixArchive.h"

#include <string_view>

#include "archivetools/ArchiveHeader.h"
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
  return nameField32(e.name) + int32sLE({e.width, e.height, e.size, e.dataOffset});
}

}  // namespace torvek
