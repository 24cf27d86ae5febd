/*
 * Assembles the heads of PNG, GIF, BMP, DIB, icon and JPEG files by concatenating fixed fields in
 * file order with the encoders of PictureBytes. pngChunk checksums its type and data with the
 * local crc32Of, bmpHead and dibHead share infoHeader so they differ only by the 14-byte file
 * header, and jpegHead wraps each body in jpegSegment, which derives the length field from the
 * body.
 */
#include "support/PictureHeads.h"

#include "support/PictureBytes.h"

namespace torvek::test {
namespace {

uint32_t crc32Of(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (const unsigned char b : bytes) {
    crc ^= b;
    // Bitwise CRC-32 as PNG chunks carry it, starting from all ones and inverted at the end: 0u -
    // (crc & 1) is all ones when the low bit is set, so the constant is XORed in only then,
    // without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (const int v : values) out.push_back(static_cast<char>(v));
  return out;
}

std::string infoHeader(int32_t width, int32_t height, uint16_t bits, uint32_t infoSize, uint32_t compression) {
  std::string head = le32(int32_t(infoSize)) + le32(width) + le32(height) + le16(1) + le16(bits) +
                     le32(int32_t(compression)) + le32(0) + le32(2835) + le32(2835) + le32(0) + le32(0);
  // The ten fields written make exactly 40 bytes, so a 108 or 124 byte header gets a zero tail.
  head.resize(infoSize, '\0');
  return head;
}

}  // namespace

std::string pngChunk(const std::string& type, const std::string& data) {
  // The length counts only the data, while the checksum covers type and data.
  return be32(int32_t(data.size())) + type + data + be32(int32_t(crc32Of(type + data)));
}

std::string pngHeader(uint32_t width, uint32_t height, uint8_t depth, uint8_t colour, uint8_t interlace) {
  return be32(int32_t(width)) + be32(int32_t(height)) + bytes({depth, colour, 0, 0, interlace});
}

std::string pngHead(uint32_t width, uint32_t height) {
  return std::string(kPngSignature, 8) + pngChunk("IHDR", pngHeader(width, height));
}

std::string gifFile(uint16_t screenWidth, uint16_t screenHeight, uint16_t left, uint16_t top, uint16_t width,
                    uint16_t height, const std::string& extensions) {
  // Code size 2: a clear code (4) and the end (5) in 3 bits each.
  return "GIF89a" + le16(screenWidth) + le16(screenHeight) + bytes({0, 0, 0}) + extensions + "," + le16(left) +
         le16(top) + le16(width) + le16(height) + bytes({0, 2, 1, 0x2C, 0, ';'});
}

std::string bmpHead(int32_t width, int32_t height, uint16_t bits, uint32_t infoSize, uint32_t compression) {
  // No pixels follow, so file size and pixel offset are both the head's own length: 54 for a
  // 40-byte info header.
  const uint32_t offset = 14 + infoSize;
  return "BM" + le32(int32_t(offset)) + le32(0) + le32(int32_t(offset)) +
         infoHeader(width, height, bits, infoSize, compression);
}

std::string dibHead(int32_t width, int32_t height, uint16_t bits, uint32_t infoSize) {
  return infoHeader(width, height, bits, infoSize, 0);
}

std::string iconHead(uint8_t width, uint8_t height, uint16_t type, uint16_t bits) {
  // The entry's offset is 22, just past the 6-byte directory and its one 16-byte entry.
  return le16(0) + le16(type) + le16(1) + bytes({width, height, 0, 0}) + le16(1) + le16(bits) + le32(40 + 4) +
         le32(22);
}

std::string jpegSegment(int marker, const std::string& body) {
  return bytes({0xFF, marker}) + be16(uint16_t(body.size() + 2)) + body;
}

std::string jpegHead(uint16_t width, uint16_t height, const std::string& extra) {
  const std::string jfif = std::string("JFIF\0", 5) + bytes({1, 1, 0, 0, 1, 0, 1, 0, 0});
  const std::string table = std::string(1, '\0') + std::string(64, '\x01');
  const std::string frame =
      bytes({8}) + be16(height) + be16(width) + bytes({3, 1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0});
  // One code of one bit in each table: the value 0.
  const std::string huffman = bytes({0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) +
                              bytes({0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const std::string scan = bytes({3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0});
  // extra lands after the JFIF segment and before the quantisation table.
  return bytes({0xFF, 0xD8}) + jpegSegment(0xE0, jfif) + extra + jpegSegment(0xDB, table) +
         jpegSegment(0xC0, frame) + jpegSegment(0xC4, huffman) + jpegSegment(0xDA, scan);
}

}  // namespace torvek::test
