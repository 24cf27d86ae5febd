/*
 * Converts the fixed-size GADG index entries and image records between their little-endian bytes
 * and structs, and measures how much of each entry's image table lies inside the file.
 * gdgRecordsInFile caps an entry's image count by the whole records that fit; readGdgImageRecord
 * relies on that cap when it seeks to record j. gdgTableBytesInFile adds up each distinct table
 * once, so a total above the file length shows tables that overlap without being shared.
 */
#include "archivetools/GdgArchive.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "archivetools/ArchiveHeader.h"
#include "archivetools/ArchiveNames.h"
#include "core/BinaryStream.h"

namespace torvek {

GdgIndexEntry decodeGdgIndexEntry(const unsigned char* b) {
  GdgIndexEntry e;
  // Bytes 0-31 hold the name, and the three integers follow at 32, 36 and 40, giving the 44-byte
  // entry.
  e.name = nameFromField(std::string_view(reinterpret_cast<const char*>(b), 32));
  e.typeCode = static_cast<int32_t>(loadU32LE(b + 32));
  e.imageCount = static_cast<int32_t>(loadU32LE(b + 36));
  e.tableOffset = static_cast<int32_t>(loadU32LE(b + 40));
  return e;
}

std::string encodeGdgIndexEntry(const GdgIndexEntry& e) {
  // 32 name bytes plus three 4-byte integers: 44 bytes, the size decodeGdgIndexEntry reads.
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

bool gdgHasImages(const GdgIndexEntry& e) { return e.imageCount >= 1 && e.tableOffset >= 1; }

uint64_t gdgRecordsInFile(const GdgIndexEntry& e, uint64_t fileLength) {
  // An offset at or past the end gives 0; this also keeps the unsigned subtraction below from
  // wrapping.
  if (!gdgHasImages(e) || uint64_t(e.tableOffset) >= fileLength) return 0;
  // Example: offset 100, file length 148, image count 5 gives (148 - 100) / 16 = 3 whole records,
  // so 3.
  return std::min<uint64_t>(uint64_t(e.imageCount), (fileLength - uint64_t(e.tableOffset)) / kGdgImageRecordSize);
}

GdgImageRecord readGdgImageRecord(BinaryReader& in, const GdgIndexEntry& e, uint64_t j) {
  unsigned char bytes[kGdgImageRecordSize];
  // The table offset is absolute, so record j starts 16 * j bytes after it.
  in.seek(uint64_t(e.tableOffset) + kGdgImageRecordSize * j);
  in.readInto(bytes, sizeof bytes);
  return decodeGdgImageRecord(bytes);
}

uint64_t gdgTableBytesInFile(const std::vector<GdgIndexEntry>& entries, uint64_t fileLength) {
  // A table is known by its offset; of entries sharing one, the longest
  // counts.
  std::map<int32_t, uint64_t> tables;
  for (const auto& e : entries) {
    const uint64_t records = gdgRecordsInFile(e, fileLength);
    if (records == 0) continue;
    // operator[] starts a new offset at 0, so the first entry's bytes are kept and later sharers
    // can only raise them.
    uint64_t& bytes = tables[e.tableOffset];
    bytes = std::max(bytes, records * kGdgImageRecordSize);
  }
  uint64_t total = 0;
  for (const auto& [offset, bytes] : tables) total += bytes;
  return total;
}

}  // namespace torvek
