#pragma once
// The picture decoder program's answer (the decoder of every picture file
// Qt reads), and the editor's reader and judge of it. The answer is outside
// input like any file: a decoder that failed half-way, or something else in
// its place, may write anything, and the reader checks every number before
// it trusts it.
//
// Layout, numbers little-endian:
//   0   4 bytes  "TQR1"
//   4   1 byte   status (PictureStatus: 0 Ok, 1 Damaged, 2 TooLarge, 3 Unreadable, 4 Unlimited)
//   5   1 byte   1 when the pixels carry alpha (Ok only), else 0
//   6   2 bytes  0
//   8   4 bytes  width  (Ok: the picture's; TooLarge: the size over the limits; else 0)
//   12  4 bytes  height
//   16  4 bytes  length of the text (at most kPictureReplyMaxText; 0 when Ok)
//   20  the text: why, for Unreadable and Unlimited
//   then, when Ok, width * height pixels of 4 bytes, each 0xAARRGGBB in
//   this machine's byte order (alpha FF without alpha), top row first, as a
//   displayable picture holds them; nothing after them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "decoderprocess/DecoderRun.h"

namespace torvek {

enum class PictureStatus : uint8_t {
  Ok,
  Damaged,     // of a format Qt knows, but Qt could not read a picture from it
  TooLarge,    // the picture read is over the size limits
  Unreadable,  // the file could not be read
  Unlimited,   // the decoder could not hold itself to its limits, so it read nothing
};

constexpr size_t kPictureReplyHeadBytes = 20;
constexpr size_t kPictureReplyMaxText = 4096;

// The head of an answer (the pixels of an Ok answer follow it); a longer
// text is cut to kPictureReplyMaxText bytes, and Ok keeps none.
std::string pictureReplyHead(PictureStatus status, uint32_t width, uint32_t height, bool alpha,
                             const std::string& text = {});
// The longest answer: the largest picture's pixels after the head.
uint64_t pictureReplyMaxBytes();

struct PictureReply {
  PictureStatus status = PictureStatus::Damaged;
  bool alpha = false;
  int32_t width = 0;
  int32_t height = 0;
  std::string text;
  std::span<const unsigned char> pixels;  // width * height * 4 bytes, where they lie in the answer
};

// Nothing when the bytes are no whole answer of the layout above (a wrong
// start, an unknown status, alpha or a picture's size given without a
// picture, a picture's size over the limits or a refusal's within them, a
// text too long or given with a picture, bytes missing or left over).
std::optional<PictureReply> readPictureReply(std::span<const unsigned char> bytes);

struct PictureDecoding {
  std::optional<PictureReply> picture;  // an answer with a picture
  bool cancelled = false;
  // Otherwise: the size over the limits that the picture turned out to
  // have, or why there is no picture, to follow "cannot be read as a JPEG
  // picture: ".
  std::optional<PictureReply> tooLarge;
  std::string why;
  bool damaged = false;  // why is that Qt could not read a picture of the format
};

PictureDecoding judgePictureDecoderRun(const DecoderRun& run);

}  // namespace torvek
