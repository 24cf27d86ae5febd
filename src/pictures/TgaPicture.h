#pragma once
// Reading a 16-bit TGA file for display: only uncompressed true-colour
// images of 15 or 16 bits per pixel are accepted; an image ID and a colour
// map before the pixels are skipped (the colour map is never used), and the
// rows come in the order the header's descriptor gives. Pixels decode with
// the white-respecting rule.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/BinaryStream.h"
#include "core/PixelBuffer.h"
#include "pictures/PictureLimits.h"
#include "pictures/RGBSurface.h"
#include "pictures/TgaHeader.h"

namespace torvek {

// The longest file that can hold a 16-bit TGA picture within the size
// limits: its pixels at the furthest start, then the extension area and
// footer a TGA 2.0 file adds. A longer file is refused before it is read.
constexpr uint64_t kTgaPictureMaxFileBytes = kTgaMaxPixelStart + uint64_t{kMaxPicturePixels} * 2 + 495 + 26;

enum class TgaStatus : uint8_t {
  Ok,
  Empty,          // the file holds no byte
  ShortHeader,    // the file ends inside the 18-byte header
  NotSixteenBit,  // another image type or pixel size
  BadSize,        // a side of 0, or larger than a picture may be
  TooFewData,     // the file ends before the last pixel
  CannotCreate,   // no memory for the picture
};

// The header's verdict, before any pixel memory is taken.
TgaStatus checkTgaPicture(const TgaHeader& header, uint64_t fileLength);

struct TgaRead {
  TgaStatus status = TgaStatus::NotSixteenBit;
  TgaHeader header;
};

// Reads the header at the start of the stream (a file shorter than the
// header reads as if it went on with zeros, and is refused), checks it and
// the file's length, then has allocate make the picture and decodes the
// pixels into it. allocate is called only for an accepted file.
TgaRead readTgaPicture(BinaryReader& in, const PixelAllocator& allocate);

struct TgaPicture {
  TgaStatus status = TgaStatus::NotSixteenBit;
  TgaHeader header;
  PixelBuffer picture;  // 0x00RRGGBB, top row first; empty unless Ok
};

// A whole TGA file held in memory.
TgaPicture decodeTgaPicture(std::span<const unsigned char> bytes);

// What the user is told about a file named fileName (empty for Ok):
// "TGA-to-Picture: back.tga: empty file." (the file check's words, see
// PictureFileMessages.h), "TGA-to-Picture: unexpected end of file in header
// of TGA file back.tga", "TGA-to-Picture: image is not a 16-bit encoded:
// file back.tga is a 24-bit Uncompressed, True-color Image. Operation
// stopped.", for a size over the limits "TGA-to-Picture:
// image size out of bounds: file back.tga is 65535 x 65535 pixels; a picture
// may have 1 to 16384 pixels a side and 67108864 pixels in all. Operation
// stopped.", "TGA-to-Picture: out of memory." (no memory for a picture
// within them) or "TGA-to-Picture: TGA file back.tga: " before the
// decoder's too-few-data text.
std::string tgaPictureMessage(TgaStatus status, std::string_view fileName, const TgaHeader& header);

}  // namespace torvek
