#include "archivetools/GdgArchive.h"

#include <string_view>

#include "archivetools/ArchiveHeader.h"
#include "archivetools/ArchiveNames.h"
#include "core/BinaryStream.h"

namespace torvek {

GdgIndexEntry decodeGdgIndexEntry(const unsigned char* b) {
  GdgIndexEntry e;
  e.name = nameFromField(std::string_view(reinterpret_cast<const char*>(b), 32));
  e.typeCode = static_cast<int32_t>(loadU32LE(b + 32));
  e.imageCount = static_cast<int32_t>(loadU32LE(b + 36));
  e.tableOffset = static_cast<int32_t>(loadU32LE(b + 40));
  return e;
}

std::string encodeGdgIndexEntry(const GdgIndexEntry& e) {
  return nameField32(e.name) + int32sLE({e.typeCode, e.imageCount, e.tableOffset});
}

GdgImageRecord decodeGdgImageRecord(const unsigned char* b) {
  GdgImageRecord r;
  r.width = static_cast<int32_t>(loadU32LE(b));
  r.height = static_cast<int32_t>(loadU32LE(b + 4));
  r.size = static_cast<int32_t>(loadU32LE(b + 8));
  r.pixelOffset = static_cast<int32_t>(loadU32LE(b + 12));
  return r;
}

std::string encodeGdgImageRecord(const GdgImageRecord& r) {
  return int32sLE({r.width, r.height, r.size, r.pixelOffset});
}

}  // namespace torvek
