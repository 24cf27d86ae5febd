#pragma once
// The 18-byte header of a TGA file, as every reader of TGA files in the
// program sees it: the picture reader, which shows 16-bit TGA files, and the
// archive builders, which pack them. Multi-byte fields are little-endian.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace torvek {

constexpr uint64_t kTgaHeaderSize = 18;
// The furthest the pixels can begin: after the longest image ID and colour
// map a header can give (65535 entries of at most 255 bits).
constexpr uint64_t kTgaMaxPixelStart = kTgaHeaderSize + 255 + uint64_t{65535} * 255 / 8;

// Width and height are unsigned: a stored 8000h or more is simply too large
// for every reader, so no reader needs a negative size.
struct TgaHeader {
  uint8_t idLength = 0;
  uint8_t colorMapType = 0;
  uint8_t imageType = 0;
  uint16_t colorMapLength = 0;
  uint8_t colorMapEntrySize = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t bitsPerPixel = 0;
  uint8_t descriptor = 0;

  static TgaHeader parse(const unsigned char* bytes);  // kTgaHeaderSize bytes
  // From the first bytes of a file; a file shorter than the header reads as
  // if it went on with zero bytes.
  static TgaHeader parse(std::span<const unsigned char> bytes);

  // Uncompressed true-colour, 15 or 16 bits per pixel (15-bit pixels take two
  // bytes as well).
  bool is16Bit() const { return imageType == 2 && (bitsPerPixel == 15 || bitsPerPixel == 16); }
  // Descriptor bit 5; the other bits (right-to-left among them) are ignored.
  bool topRowFirst() const { return (descriptor & 0x20) != 0; }
  // Where the pixels begin: after the header, the image ID and the colour map.
  uint64_t pixelStart() const;
  uint64_t rowBytes() const { return uint64_t{width} * 2; }
  uint64_t pixelBytes() const { return rowBytes() * height; }
  bool operator==(const TgaHeader&) const = default;
};

// The name of a TGA image type for messages ("unknown Image Type" for codes
// without one).
std::string TargaImageTypeToText(int32_t imageType);

// "24-bit Uncompressed, True-color Image": what the refusal messages call a
// file that is not 16-bit encoded.
std::string tgaEncodingText(const TgaHeader& header);

}  // namespace torvek
