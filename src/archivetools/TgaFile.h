#pragma once
// The 16-bit TGA files the archive tools exchange: the 18-byte header they
// write in front of an image's pixels, and what the archive builders accept
// when they read such files back (an uncompressed true-colour image of 15 or
// 16 bits per pixel, with or without an image ID and a colour map, rows
// top-down or bottom-up).

#include <array>
#include <cstdint>
#include <string>

#include "core/BinaryStream.h"
#include "files/FileProblem.h"
#include "pictures/TgaHeader.h"

namespace torvek {

// The header the tools write: image type 2, 16 bits per pixel, descriptor
// 21h (top row first) or 01h (bottom row first).
std::array<unsigned char, kTgaHeaderSize> tgaHeaderAsWritten(uint16_t width, uint16_t height,
                                                             bool topRowFirst = true);

// What a builder found when it looked at one TGA file.
struct TgaScan {
  enum class Result { Ok, Unreadable, TooShort, Not16Bit };
  Result result = Result::Unreadable;
  FileProblem problem = FileProblem::Unreadable;  // why, when Unreadable
  TgaHeader header;
  uint64_t fileLength = 0;
};
// Looks at a TGA file's bytes from the start of in; fileLength is in's length.
TgaScan scanTga(BinaryReader& in);
// The same from the file's first kTgaHeaderSize bytes (header) and its
// length; header is not read when the file is shorter than that.
TgaScan scanTgaHeader(const unsigned char* header, uint64_t fileLength);
// The same for the file at path (Unreadable when it cannot be opened).
TgaScan scanTgaFile(const std::string& path);

}  // namespace torvek
