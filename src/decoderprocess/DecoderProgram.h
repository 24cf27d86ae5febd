#pragma once
// A decoder program as the editor knows it: its file name, what the
// messages call it, the largest picture it answers with, and the statuses
// its answer may carry (DecoderReply.h). The editor's two programs, the
// PICT decoder and the picture decoder of every other format, are
// pictures/PictureDecoders.h.

#include <cstdint>

namespace torvek {

// How a decoder's decoding ended, the same set for both programs; each
// program answers with the statuses its DecoderProgram names.
enum class DecoderStatus : uint8_t {
  Ok,
  NotPict,      // no PICT frame at the file's start
  FileTooLong,  // the file is longer than any the program reads
  TooLarge,     // the picture is over the size limits: the answer gives its size
  Refused,      // ImageMagick could not read it wholly (damaged, over its limits, content it does not decode)
  Unavailable,  // ImageMagick could not be held to reading PICT alone, so it is not used
  CutShort,     // the file ends before its end-of-picture opcode
  Damaged,      // of a format the program knows, but no whole picture could be read from it
  Unreadable,   // the file could not be read (the system's words in the text)
  Unlimited,    // the decoder could not hold itself to its limits, so it read nothing (which one, in the text)
};
inline constexpr DecoderStatus kLastDecoderStatus = DecoderStatus::Unlimited;

constexpr uint32_t decoderStatusBit(DecoderStatus status) { return uint32_t{1} << static_cast<unsigned>(status); }

// Whether a picture of that size is within the bounds: no side of 0 or less
// or over maxSide, and no more than maxPixels pixels in all.
constexpr bool sizeWithin(int64_t width, int64_t height, int64_t maxSide, int64_t maxPixels) {
  return width > 0 && height > 0 && width <= maxSide && height <= maxSide && width * height <= maxPixels;
}

struct DecoderProgram {
  const char* name;   // "torvek-pict-decoder"
  const char* title;  // "the PICT decoder"
  // The largest picture it answers with: each side, and the pixels in all.
  int64_t maxSide;
  int64_t maxPixels;
  // The statuses it answers with (decoderStatusBit of each).
  uint32_t statuses;

  constexpr bool sizeAllowed(int64_t width, int64_t height) const {
    return sizeWithin(width, height, maxSide, maxPixels);
  }
  constexpr bool answers(DecoderStatus status) const { return (statuses & decoderStatusBit(status)) != 0; }
};

}  // namespace torvek
