#include "archivetools/TgaFile.h"

#include "core/BinaryStream.h"

namespace torvek {

std::array<unsigned char, kTgaHeaderSize> tgaHeaderAsWritten(uint16_t width, uint16_t height, bool topRowFirst) {
  std::array<unsigned char, kTgaHeaderSize> h{};
  h[2] = 2;  // uncompressed true-colour
  storeU16LE(&h[12], width);
  storeU16LE(&h[14], height);
  h[16] = 16;
  // Bit 5: the first stored row is the top row; bits 0-3: one attribute bit.
  h[17] = topRowFirst ? 0x21 : 0x01;
  return h;
}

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

uint64_t TgaHeader::pixelStart() const {
  uint64_t start = kTgaHeaderSize + idLength;
  if (colorMapType != 0) {
    // 15- and 16-bit colour-map entries take two bytes each.
    const uint64_t entryBits = (colorMapEntrySize >= 9 && colorMapEntrySize <= 16) ? 16 : colorMapEntrySize;
    start += uint64_t{colorMapLength} * entryBits / 8;
  }
  return start;
}

TgaScan scanTgaFile(const std::string& path) {
  TgaScan scan;
  auto in = BinaryReader::openFile(path);
  if (!in) return scan;
  scan.fileLength = in->length();
  if (scan.fileLength < kTgaHeaderSize) {
    scan.result = TgaScan::Result::TooShort;
    return scan;
  }
  unsigned char bytes[kTgaHeaderSize];
  if (!in->readInto(bytes, kTgaHeaderSize)) {
    scan.result = TgaScan::Result::Unreadable;
    return scan;
  }
  scan.header = TgaHeader::parse(bytes);
  if (!scan.header.is16Bit()) {
    scan.result = TgaScan::Result::Not16Bit;
  } else if (scan.header.pixelStart() + scan.header.pixelBytes() > scan.fileLength) {
    scan.result = TgaScan::Result::TooShort;
  } else {
    scan.result = TgaScan::Result::Ok;
  }
  return scan;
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

}  // namespace torvek
