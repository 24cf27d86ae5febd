#pragma once
// The ScrnGadg.gdg gadget archive ("GADG"): the 12-byte header, then one
// 44-byte index entry per gadget (32-byte name, type code, image count,
// absolute offset of its image table); each image table holds one 16-byte
// record per image (width, height, size of the pixel data, absolute pixel
// offset). Integers are little-endian Int32; pixels are 16-bit, top row first.

#include <cstdint>
#include <string>
#include <vector>

#include "core/BinaryStream.h"

namespace torvek {

constexpr uint64_t kGdgIndexEntrySize = 44;
constexpr uint64_t kGdgImageRecordSize = 16;
constexpr char kGdgMagic[] = "GADG";

struct GdgIndexEntry {
  std::string name;  // zero bytes dropped
  int32_t typeCode = 0;
  int32_t imageCount = 0;
  int32_t tableOffset = 0;

  bool operator==(const GdgIndexEntry&) const = default;
};

struct GdgImageRecord {
  int32_t width = 0;
  int32_t height = 0;
  int32_t size = 0;  // written as width x height x 2; the extraction does not use it
  int32_t pixelOffset = 0;
};

GdgIndexEntry decodeGdgIndexEntry(const unsigned char* bytes);  // kGdgIndexEntrySize bytes
std::string encodeGdgIndexEntry(const GdgIndexEntry& entry);    // name cut or filled to 32 bytes
GdgImageRecord decodeGdgImageRecord(const unsigned char* bytes);  // kGdgImageRecordSize bytes
std::string encodeGdgImageRecord(const GdgImageRecord& record);

constexpr uint64_t gdgIndexEnd(uint64_t count) { return 12 + kGdgIndexEntrySize * count; }

// An entry has images when its image count and its table offset are both at
// least 1; any other entry stands for an empty folder.
bool gdgHasImages(const GdgIndexEntry& entry);
// How many of the entry's image records lie whole in a file of fileLength
// bytes, from its table offset on: its image count when the table is intact.
uint64_t gdgRecordsInFile(const GdgIndexEntry& entry, uint64_t fileLength);
// Record j of the entry's table; j must be below gdgRecordsInFile.
GdgImageRecord readGdgImageRecord(BinaryReader& in, const GdgIndexEntry& entry, uint64_t j);
// The bytes of the entries' image tables that lie in the file, each table
// counted once however many entries share it (entries that differ only in
// type code may point at one table). More than the file's length means the
// tables overlap without being shared: the archive is damaged as a whole.
uint64_t gdgTableBytesInFile(const std::vector<GdgIndexEntry>& entries, uint64_t fileLength);

}  // namespace torvek
