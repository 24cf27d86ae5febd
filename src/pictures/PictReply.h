#pragma once
// The PICT decoder program's answer on its standard output, and the
// program's reader of it. The answer is outside input like any file: a
// decoder that failed half-way, or something else in its place, may write
// anything, and the reader checks every number before it trusts it.
//
// Layout, numbers little-endian:
//   0   4 bytes  "TPR2"
//   4   1 byte   status (PictStatus: 0 Ok, 1 NotPict, 2 TooLarge, 3 Refused, 4 Unavailable, 5 CutShort,
//                6 Unlimited)
//   5   3 bytes  0
//   8   4 bytes  width  (0 unless Ok)
//   12  4 bytes  height (0 unless Ok)
//   16  4 bytes  length of the text (at most kPictReplyMaxText; 0 when Ok)
//   20  the text: ImageMagick's reason for the status, or the limit not set
//   then, when Ok, width * height pixels of 4 bytes, 0xFFRRGGBB, top row
//   first; nothing after them. The pixels lie on a 4-byte boundary, opaque,
//   as a displayable picture holds them on a little-endian machine, so the
//   editor shows them where they lie.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "pictures/PictFrame.h"

namespace torvek {

constexpr size_t kPictReplyHeadBytes = 20;
constexpr size_t kPictReplyMaxText = 4096;
// The longest answer: the largest picture's pixels after the head.
constexpr uint64_t kPictReplyMaxBytes = kPictReplyHeadBytes + uint64_t(kPictMaxPixels) * 4;

// The answer for what decoding gave; a longer reason is cut to
// kPictReplyMaxText bytes, and a picture without a size the program reads
// is answered as Refused.
std::string pictReplyBytes(const PictPicture& read);

// An answer as read: the pixels stay where they are in the answer's bytes.
struct PictReply {
  PictStatus status = PictStatus::NotPict;
  int32_t width = 0;
  int32_t height = 0;
  std::string text;
  std::span<const unsigned char> pixels;  // width * height * 4 bytes

  // Pixel i (row after row) as 0x00RRGGBB.
  uint32_t pixel(size_t i) const {
    const unsigned char* p = pixels.data() + 4 * i;
    return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
  }
};

// Nothing when the bytes are no whole answer of the layout above (a wrong
// start, an unknown status, a size over the limits or given without a
// picture, a text too long or given with a picture, bytes missing or left
// over).
std::optional<PictReply> readPictReply(std::span<const unsigned char> bytes);

}  // namespace torvek
