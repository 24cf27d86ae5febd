#include "archivetools/GdgArchive.h"

#include <string_view>

#include "archivetools/ArchiveNames.h"
#include "core/BinaryStream.h"

namespace torvek {
namespace {

std::string int32s(std::initializer_list<int32_t> values) {
  std::string out;
  for (int32_t v : values) {
    unsigned char b[4];
    storeU32LE(b, static_cast<uint32_t>(v));
    out.append(reinterpret_cast<const char*>(b), 4);
  }
  return out;
}

}  // namespace

GdgIndexEntry decodeGdgIndexEntry(const unsigned char* b) {
  GdgIndexEntry e;
  e.name = nameFromField(std::string_view(reinterpret_cast<const char*>(b), 32));
  e.typeCode = static_cast<int32_t>(loadU32LE(b + 32));
  e.imageCount = static_cast<int32_t>(loadU32LE(b + 36));
  e.tableOffset = static_cast<int32_t>(loadU32LE(b + 40));
  return e;
}

std::string encodeGdgIndexEntry(const GdgIndexEntry& e) {
  return nameField32(e.name) + int32s({e.typeCode, e.imageCount, e.tableOffset});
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
  return int32s({r.width, r.height, r.size, r.pixelOffset});
}

}  // namespace torvek
