#pragma once
// Bytes of 16-bit pictures, put together field by field for the tests,
// independently of the code under test: pixel runs, TGA files and the map
// pictures (BGM, OVM, MMM).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace torvek::test {

// The bytes of s, for readers that take bytes in memory.
inline std::span<const unsigned char> byteSpan(const std::string& s) {
  return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

std::string le16(uint16_t v);
std::string le32(int32_t v);
std::string be16(uint16_t v);
std::string be32(int32_t v);
// v in four bytes in the machine's own order, as the machine holds a colour.
std::string machine32(uint32_t v);
// count 16-bit pixels, each value derived from seed and its position.
std::string pixelBytes(size_t count, uint16_t seed);
// The given values, each as two bytes in the given order.
std::string pixelValues(const std::vector<uint16_t>& values, bool bigEndian = false);

// A TGA file. Defaults give the file as the archive tools write it.
struct TgaSpec {
  uint16_t width = 0;
  uint16_t height = 0;
  std::string pixels;  // stored order
  uint8_t descriptor = 0x21;
  uint8_t bitsPerPixel = 16;
  uint8_t imageType = 2;
  std::string imageId;
  uint8_t colorMapType = 0;
  uint16_t colorMapLength = 0;
  uint8_t colorMapEntrySize = 0;
};
std::string tgaBytes(const TgaSpec& tga);
// The same image's rows in the other order.
std::string reverseRows(const std::string& pixels, uint16_t width, uint16_t height);

// A map picture: magic, the two big-endian format words, then width, height
// and pixels in the byte order of the type (big-endian for type 2, whose
// default format words are 1 and 0).
struct MapSpec {
  std::string magic = "MAPI";
  int mapType = 3;
  uint16_t formatWord1 = 0;  // type 2 writes 1 unless set
  uint16_t formatWord2 = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> pixels;  // top row first
};
std::string mapPictureBytes(const MapSpec& map);

}  // namespace torvek::test
