#pragma once
// The 16-bit TGA files the archive tools exchange: the 18-byte header they
// write in front of an image's pixels, and what the archive builders accept
// when they read such files back (an uncompressed true-colour image of 15 or
// 16 bits per pixel, with or without an image ID and a colour map, rows
// top-down or bottom-up).

#include <array>
#include <cstdint>
#include <string>

namespace torvek {

constexpr uint64_t kTgaHeaderSize = 18;

// The header the tools write: image type 2, 16 bits per pixel, descriptor
// 21h (top row first) or 01h (bottom row first).
std::array<unsigned char, kTgaHeaderSize> tgaHeaderAsWritten(uint16_t width, uint16_t height,
                                                             bool topRowFirst = true);

// The fields a builder reads. Width and height are unsigned: a header cannot
// hold a negative size.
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
  // Uncompressed true-colour, 15 or 16 bits per pixel.
  bool is16Bit() const { return imageType == 2 && (bitsPerPixel == 15 || bitsPerPixel == 16); }
  bool topRowFirst() const { return (descriptor & 0x20) != 0; }
  // Where the pixels begin: after the header, the image ID and the colour map.
  uint64_t pixelStart() const;
  uint64_t rowBytes() const { return uint64_t{width} * 2; }
  uint64_t pixelBytes() const { return rowBytes() * height; }
  bool operator==(const TgaHeader&) const = default;
};

// What a builder found when it looked at one TGA file.
struct TgaScan {
  enum class Result { Ok, Unreadable, TooShort, Not16Bit };
  Result result = Result::Unreadable;
  TgaHeader header;
  uint64_t fileLength = 0;
};
TgaScan scanTgaFile(const std::string& path);

// The name of a TGA image type for messages.
std::string TargaImageTypeToText(int32_t imageType);

}  // namespace torvek
