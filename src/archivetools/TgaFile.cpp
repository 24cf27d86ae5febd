/*
 * Writes the fixed header that the tools put in front of 16-bit pixels, and judges a TGA file from
 * its header and its length. scanTga and scanTgaFile both end in scanTgaHeader. It checks in
 * order: too short for a header, not 16-bit, too short for its pixels, and otherwise Ok.
 */
#include "archivetools/TgaFile.h"

#include "core/BinaryStream.h"

namespace torvek {

std::array<unsigned char, kTgaHeaderSize> tgaHeaderAsWritten(uint16_t width, uint16_t height, bool topRowFirst) {
  std::array<unsigned char, kTgaHeaderSize> h{};
  h[2] = 2;  // uncompressed true-colour
  storeU16LE(&h[12], width);
  storeU16LE(&h[14], height);
  // Bits per pixel. Every byte not set here stays zero from the {} initialiser.
  h[16] = 16;
  // Bit 5: the first stored row is the top row; bits 0-3: one attribute bit.
  h[17] = topRowFirst ? 0x21 : 0x01;
  return h;
}

TgaScan scanTga(BinaryReader& in) {
  TgaScan scan;
  in.seek(0);
  scan.fileLength = in.length();
  if (scan.fileLength < kTgaHeaderSize) {
    scan.result = TgaScan::Result::TooShort;
    return scan;
  }
  unsigned char bytes[kTgaHeaderSize];
  if (!in.readInto(bytes, kTgaHeaderSize)) {
    scan.result = TgaScan::Result::Unreadable;
    return scan;
  }
  return scanTgaHeader(bytes, scan.fileLength);
}

TgaScan scanTgaHeader(const unsigned char* header, uint64_t fileLength) {
  TgaScan scan;
  scan.fileLength = fileLength;
  if (fileLength < kTgaHeaderSize) {
    scan.result = TgaScan::Result::TooShort;
    return scan;
  }
  scan.header = TgaHeader::parse(header);
  if (!scan.header.is16Bit()) {
    scan.result = TgaScan::Result::Not16Bit;
  } else if (scan.header.pixelStart() + scan.header.pixelBytes() > scan.fileLength) {
    scan.result = TgaScan::Result::TooShort;
  } else {
    scan.result = TgaScan::Result::Ok;
  }
  return scan;
}

TgaScan scanTgaFile(const std::string& path) {
  auto in = BinaryReader::openFile(path);
  // A default TgaScan already says Unreadable, so a file that cannot be opened gets that result
  // with a length of 0.
  if (!in) return TgaScan{};
  return scanTga(*in);
}

}  // namespace torvek
