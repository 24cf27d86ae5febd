/*
 * Encodes integers and assembles 16-bit test pictures from them: le16 and le32 write least
 * significant byte first, the big-endian forms reverse that output, and tgaBytes and
 * mapPictureBytes append header fields in file order followed by the caller's pixels.
 */
#include "support/PictureBytes.h"

#include <cstring>

namespace torvek::test {

std::string le16(uint16_t v) {
  std::string s(2, '\0');
  s[0] = static_cast<char>(v & 0xFF);
  s[1] = static_cast<char>(v >> 8);
  return s;
}

std::string le32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  std::string s(4, '\0');
  // The unsigned copy keeps a negative value's two's-complement bytes: -2 becomes FE FF FF FF.
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return s;
}

std::string be16(uint16_t v) {
  const std::string s = le16(v);
  return {s[1], s[0]};
}

std::string be32(int32_t v) {
  const std::string s = le32(v);
  return {s[3], s[2], s[1], s[0]};
}

std::string machine32(uint32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}

std::string pixelBytes(size_t count, uint16_t seed) {
  std::string s;
  s.reserve(count * 2);
  // Values wrap to 16 bits; with seed 1, pixels 0 and 1 hold 977 and 1008.
  for (size_t i = 0; i < count; ++i) s += le16(static_cast<uint16_t>(seed * 977 + i * 31 + (i >> 8)));
  return s;
}

std::string pixelValues(const std::vector<uint16_t>& values, bool bigEndian) {
  std::string s;
  s.reserve(values.size() * 2);
  for (uint16_t v : values) s += bigEndian ? be16(v) : le16(v);
  return s;
}

std::string tgaBytes(const TgaSpec& t) {
  std::string s;
  s += static_cast<char>(t.imageId.size());
  s += static_cast<char>(t.colorMapType);
  s += static_cast<char>(t.imageType);
  s += le16(0);
  s += le16(t.colorMapLength);
  s += static_cast<char>(t.colorMapEntrySize);
  s += le16(0) + le16(0);
  s += le16(t.width) + le16(t.height);
  s += static_cast<char>(t.bitsPerPixel);
  s += static_cast<char>(t.descriptor);
  s += t.imageId;
  if (t.colorMapType != 0) {
    // Entries of 9 to 16 bits take two bytes each, others their size in bits over 8; 256 entries
    // of 15 bits give 512 filler bytes.
    const int bits = (t.colorMapEntrySize >= 9 && t.colorMapEntrySize <= 16) ? 16 : t.colorMapEntrySize;
    s += std::string(size_t(t.colorMapLength) * bits / 8, '\x5A');
  }
  s += t.pixels;
  return s;
}

std::string reverseRows(const std::string& pixels, uint16_t width, uint16_t height) {
  std::string out;
  const size_t row = size_t(width) * 2;
  // r counts down from height - 1, and the post-decrement test stops after row 0 without wrapping
  // the unsigned counter.
  for (size_t r = height; r-- > 0;) out += pixels.substr(r * row, row);
  return out;
}

std::string mapPictureBytes(const MapSpec& m) {
  const bool big = m.mapType == 2;
  const uint16_t word1 = big && m.formatWord1 == 0 ? 1 : m.formatWord1;
  std::string s = m.magic + be16(word1) + be16(m.formatWord2);
  s += big ? be32(m.width) + be32(m.height) : le32(m.width) + le32(m.height);
  return s + pixelValues(m.pixels, big);
}

}  // namespace torvek::test
