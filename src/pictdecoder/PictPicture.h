#pragma once
// Reading old Macintosh PICT pictures. The decoding is ImageMagick's (the one
// PICT decoder on Linux), held on a short lead: ImageMagick reads only PICT
// here, never guessing the format from the bytes (so a file cannot reach its
// other coders, such as MVG, MSL, URL or EPHEMERAL), loads no other coder,
// runs no helper program, reads only from memory, and works within limits
// of size and memory set before its first read. Where ImageMagick cannot be
// held so, no PICT file is read at all.
//
// Only the colour is taken: QuickDraw drew PICT pictures opaque, and old
// programs left the unused fourth byte of a pixel at 0, which is no alpha.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/PixelBuffer.h"

namespace torvek {

// The largest PICT picture read: each side and the pixel count. They also
// bound ImageMagick's work buffers, which grow with the height alone.
constexpr int64_t kPictMaxSide = 8192;
constexpr int64_t kPictMaxPixels = int64_t{1} << 24;
// The memory ImageMagick may hold for the pixels, and the longest file.
constexpr uint64_t kPictMaxMemory = uint64_t{256} << 20;
constexpr uint64_t kPictMaxFileBytes = uint64_t{128} << 20;

// A name that says PICT: ".pct" or ".pict", in any case.
bool hasPictExtension(std::string_view path);

// The picture frame of a PICT file: after the 512-byte file header, the
// picture's length (2 bytes) and its frame (top, left, bottom, right as
// big-endian signed 16-bit values, none negative, bottom below top, right
// after left), then, past any zero bytes, the version opcode (11h, then 1,
// or 2 and FFh). Nothing when the bytes are no PICT file. The picture
// mostly has the frame's size; a clipping region may give it another.
struct PictFrame {
  int32_t width = 0;
  int32_t height = 0;
};
std::optional<PictFrame> readPictFrame(std::span<const unsigned char> bytes);

constexpr bool pictSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kPictMaxSide && height <= kPictMaxSide &&
         width * height <= kPictMaxPixels;
}

enum class PictStatus : uint8_t {
  Ok,
  NotPict,      // no PICT frame at the start
  TooLarge,     // the frame, or the file, is over the limits
  Refused,      // ImageMagick could not read it (damaged, or over its limits)
  Unavailable,  // ImageMagick could not be held as above, so it is not used
};

struct PictPicture {
  PictStatus status = PictStatus::NotPict;
  PixelBuffer picture;  // 0x00RRGGBB, top row first; empty unless Ok
  std::string detail;   // ImageMagick's reason for Refused, for diagnosis
};

// A whole PICT file held in memory. Safe to call from any thread.
PictPicture decodePictPicture(std::span<const unsigned char> bytes);

// The verdict that needs no decoding (NotPict, TooLarge, Unavailable), or Ok
// when ImageMagick must decode the file to tell. Sets ImageMagick up.
PictStatus pictVerdictBeforeDecoding(std::span<const unsigned char> bytes);

// How ImageMagick was set up for reading PICT, as ImageMagick reports it
// back: its limits (a system policy may have lowered them further) and
// whether it refuses what it must refuse.
struct PictReaderSafety {
  bool policyInstalled = false;
  uint64_t widthLimit = 0;
  uint64_t heightLimit = 0;
  uint64_t areaLimit = 0;
  uint64_t memoryLimit = 0;
  uint64_t mapLimit = 0;
  uint64_t diskLimit = 0;
  uint64_t threadLimit = 0;
  bool readsPict = false;
  bool refusesOtherCoders = false;     // reading and writing
  bool refusesOtherModules = false;
  bool refusesDelegates = false;       // helper programs
  bool refusesIndirectPaths = false;   // "@file" names
  bool usable() const;
};
const PictReaderSafety& pictReaderSafety();

}  // namespace torvek
