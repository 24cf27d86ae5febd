/*
 * Reads the fixed TGA header fields from raw bytes and works out where the pixel data begins. It
 * also names an image's encoding for messages. Bytes 3-4 and 8-11 are not read.
 */
#include "pictures/TgaHeader.h"

#include <algorithm>

#include "core/BinaryStream.h"

namespace torvek {

TgaHeader TgaHeader::parse(const unsigned char* b) {
  TgaHeader h;
  h.idLength = b[0];
  h.colorMapType = b[1];
  h.imageType = b[2];
  h.colorMapLength = loadU16LE(&b[5]);
  h.colorMapEntrySize = b[7];
  h.width = loadU16LE(&b[12]);
  h.height = loadU16LE(&b[14]);
  h.bitsPerPixel = b[16];
  h.descriptor = b[17];
  return h;
}

TgaHeader TgaHeader::parse(std::span<const unsigned char> bytes) {
  std::array<unsigned char, kTgaHeaderSize> b{};
  // At most 18 bytes are copied. A shorter file leaves the rest of the zero-initialised array as
  // zeros.
  std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), b.size()), b.begin());
  return parse(b.data());
}

uint64_t TgaHeader::pixelStart() const {
  uint64_t start = kTgaHeaderSize + idLength;
  if (colorMapType != 0) {
    // 15- and 16-bit colour-map entries take two bytes each.
    const uint64_t entryBits = (colorMapEntrySize >= 9 && colorMapEntrySize <= 16) ? 16 : colorMapEntrySize;
    // Computed in 64 bits: even 65535 entries of 255 bits cannot overflow.
    start += uint64_t{colorMapLength} * entryBits / 8;
  }
  return start;
}

std::string TargaImageTypeToText(int32_t imageType) {
  switch (imageType) {
    case 0: return "No Image Data Included";
    case 1: return "Uncompressed, Color-mapped Image";
    case 2: return "Uncompressed, True-color Image";
    case 3: return "Uncompressed, Black-and-white Image";
    case 9: return "RLE-compressed, Color-mapped Image";
    case 10: return "RLE-compressed, True-color Image";
    case 11: return "RLE-compressed, Black-and-white Image";
    default: return "unknown Image Type";
  }
}

std::string tgaEncodingText(const TgaHeader& header) {
  // bitsPerPixel 24 with image type 2 gives "24-bit Uncompressed, True-color Image".
  return std::to_string(header.bitsPerPixel) + "-bit " + TargaImageTypeToText(header.imageType);
}

}  // namespace torvek
