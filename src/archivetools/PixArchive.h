#pragma once
// The CCImages.pix image archive ("PICS"): the 12-byte header, then one
// 48-byte index entry per image (32-byte name, width, height, size of the
// pixel data, absolute data offset), then the images' 16-bit pixels, top row
// first. Integers are little-endian Int32.

#include <cstdint>
#include <string>

namespace torvek {

constexpr uint64_t kPixIndexEntrySize = 48;
constexpr char kPixMagic[] = "PICS";

struct PixIndexEntry {
  std::string name;  // zero bytes dropped
  int32_t width = 0;
  int32_t height = 0;
  int32_t size = 0;  // written as width x height x 2; no reader uses it
  int32_t dataOffset = 0;

  bool operator==(const PixIndexEntry&) const = default;
};

PixIndexEntry decodePixIndexEntry(const unsigned char* bytes);  // kPixIndexEntrySize bytes
// The name is cut to 32 bytes or filled with zeros.
std::string encodePixIndexEntry(const PixIndexEntry& entry);

constexpr uint64_t pixIndexEnd(uint64_t count) { return 12 + kPixIndexEntrySize * count; }

}  // namespace torvek
