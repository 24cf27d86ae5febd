#pragma once
// The ScrnGadg.gdg gadget archive ("GADG"): the 12-byte header, then one
// 44-byte index entry per gadget (32-byte name, type code, image count,
// absolute offset of its image table); each image table holds one 16-byte
// record per image (width, height, size of the pixel data, absolute pixel
// offset). Integers are little-endian Int32; pixels are 16-bit, top row first.

#include <cstdint>
#include <string>

namespace torvek {

constexpr uint64_t kGdgIndexEntrySize = 44;
constexpr uint64_t kGdgImageRecordSize = 16;
constexpr char kGdgMagic[] = "GADG";

struct GdgIndexEntry {
  std::string name;  // zero bytes dropped
  int32_t typeCode = 0;
  int32_t imageCount = 0;
  int32_t tableOffset = 0;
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

}  // namespace torvek
