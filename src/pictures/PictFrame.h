#pragma once
// What the program knows of old Macintosh PICT files without decoding them:
// the name, the picture frame at the start, the limits of what is read, and
// how a read ends. Decoding is left to the PICT decoder program
// (pictdecoder/), which alone loads ImageMagick.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/PixelBuffer.h"
#include "decoderprocess/DecoderProgram.h"

namespace torvek {

// The largest PICT picture read: each side and the pixel count. They also
// bound ImageMagick's work buffers, which grow with the height alone.
constexpr int64_t kPictMaxSide = 8192;
constexpr int64_t kPictMaxPixels = int64_t{1} << 24;
// The memory ImageMagick may hold for the pixels, from the pixel limit: its
// pixel cache takes 8 bytes a pixel (red, green, blue and alpha at 16 bits),
// 10 with a colour index, for the picture and for the pixel map being drawn
// into it. A pixel map of more than kPictBandPixels pixels is given to it in
// bands of rows (pictures/PictOpcodes.h): a second picture would not fit
// the 256 MiB a system's policy commonly allows (Debian's does), which
// ImageMagick keeps to whatever it is asked for.
constexpr int64_t kPictBandPixels = int64_t{1} << 21;
constexpr uint64_t kPictCacheBytesPerPixel = 8 + 2;
constexpr uint64_t kPictMaxMemory = kPictCacheBytesPerPixel * uint64_t(kPictMaxPixels + kPictBandPixels);
// ImageMagick takes an area only below its limit.
constexpr uint64_t kPictImageMagickArea = uint64_t(kPictMaxPixels) + 1;
// The longest file.
constexpr uint64_t kPictMaxFileBytes = uint64_t{128} << 20;
// The address space the decoder program holds itself to, and what it needs
// at most within it: the file and the copy of it ImageMagick reads (narrow
// rows unpacked, at most 7 bytes for every 3, and a few bands' heads),
// ImageMagick's pixel cache,
// its buffer of a pixel map's rows (each 4 bytes a column plus 32 KiB), the
// picture taken from it and the answer holding it, and 256 MiB for the
// program, its libraries and ImageMagick's smaller tables.
constexpr uint64_t kPictDecoderAddressSpace = uint64_t{2} << 30;
constexpr uint64_t kPictDecoderMostMemory =
    kPictMaxFileBytes + kPictMaxFileBytes * 7 / 3 + kPictMaxMemory + (4 * uint64_t(kPictMaxPixels) + 0x8000 * uint64_t(kPictMaxSide)) +
    2 * 4 * uint64_t(kPictMaxPixels) + (uint64_t{256} << 20);
static_assert(kPictDecoderMostMemory <= kPictDecoderAddressSpace, "the decoder's limits do not fit its address space");
constexpr size_t kPictHeadBytes = 64 << 10;

// A name that says PICT: ".pct" or ".pict", in any case.
bool hasPictExtension(std::string_view path);

// The picture frame of a PICT file: after the 512-byte file header, the
// picture's length (2 bytes) and its frame (top, left, bottom, right as
// big-endian signed 16-bit values, none negative, bottom below top, right
// after left), then, past any zero bytes, the version opcode (11h, then 1,
// or 2 and FFh). Nothing when the bytes are no PICT file. The picture
// mostly has the frame's size; a clipping region may give it another. The
// editor looks for the frame in the first kPictHeadBytes bytes of a file.
struct PictFrame {
  int32_t width = 0;
  int32_t height = 0;
};
std::optional<PictFrame> readPictFrame(std::span<const unsigned char> bytes);
// Whether the bytes end before the frame and version opcode could be told,
// with nothing in them yet that is not a PICT file's: a whole file that is
// too short for a PICT file.
bool pictFrameCutShort(std::span<const unsigned char> bytes);

constexpr bool pictSizeAllowed(int64_t width, int64_t height) {
  return sizeWithin(width, height, kPictMaxSide, kPictMaxPixels);
}

// How a PICT file's decoding ended: Ok, NotPict, FileTooLong, TooLarge (the
// frame over the limits), Refused (ImageMagick could not read it wholly:
// damaged, over its limits, or content it does not decode), Unavailable,
// CutShort (the file ends before its end-of-picture opcode,
// pictures/PictOpcodes.h) or Unlimited (the decoder could not hold itself to
// its limits, so it read nothing).
struct PictPicture {
  DecoderStatus status = DecoderStatus::NotPict;
  PixelBuffer picture;  // 0x00RRGGBB, top row first; empty unless Ok
  PictFrame frame;      // TooLarge: the frame over the limits
  std::string detail;   // ImageMagick's reason for Refused or Unavailable; the limit not set for Unlimited
};

// The verdict that needs no decoding: NotPict, FileTooLong, TooLarge, or Ok
// when the file must be decoded to tell.
DecoderStatus pictVerdictFromFrame(std::span<const unsigned char> bytes);

}  // namespace torvek
