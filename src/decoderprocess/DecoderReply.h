#pragma once
// A decoder program's answer on its standard output, one layout for both
// programs, and the editor's reader of it. The answer is outside input like
// any file: a decoder that failed half-way, or something else in its place,
// may write anything, and the reader checks every number before it trusts
// it.
//
// Layout, numbers little-endian:
//   0   4 bytes  "TDA1"
//   4   1 byte   status (DecoderStatus)
//   5   1 byte   the pixels' format (PixelFormat; Ok only, else 0)
//   6   2 bytes  0
//   8   4 bytes  width  (Ok: the picture's; TooLarge: the size over the limits; else 0)
//   12  4 bytes  height
//   16  4 bytes  length of the text (at most kDecoderReplyMaxText; 0 when Ok)
//   20  the text: why, in the decoder's words (ImageMagick's reason, the
//       system's, the limit it could not set)
//   then, when Ok: for Indexed8 a table of 256 colours, then height rows,
//   top row first, each of decoderRowBytes(format, width) bytes: the pixels
//   and up to 3 bytes to a 4-byte boundary; nothing after them. A colour,
//   and a pixel of 32 bits, is 0xAARRGGBB in this machine's byte order
//   (alpha FF in Rgb32), a grey pixel one byte, an indexed one its colour's
//   place in the table: the rows lie as a displayable picture of that format
//   holds them, so the editor shows them where they lie, and a picture of 8
//   bits a pixel stays a quarter of the size.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "decoderprocess/DecoderProgram.h"

namespace torvek {

enum class PixelFormat : uint8_t {
  None,      // no picture
  Rgb32,     // 0xFFRRGGBB
  Argb32,    // 0xAARRGGBB, not premultiplied
  Grey8,     // one byte of grey
  Indexed8,  // one byte: a colour of the table
};
inline constexpr PixelFormat kLastPixelFormat = PixelFormat::Indexed8;

constexpr size_t kDecoderReplyHeadBytes = 20;
constexpr size_t kDecoderReplyMaxText = 4096;
// The colour table of an Indexed8 picture: always all 256 colours, so that
// no pixel of the answer names a colour it lacks.
constexpr size_t kDecoderReplyColours = 256;

// The bytes of one row of width pixels, up to a 4-byte boundary; 0 for None.
uint64_t decoderRowBytes(PixelFormat format, uint64_t width);

// The longest answer of a program: its largest picture at 4 bytes a pixel,
// after the head and a colour table (or a text).
uint64_t decoderReplyMaxBytes(const DecoderProgram& program);

// The head of an answer: a picture's format and size (Ok, whose colour table
// and rows follow), a size over the limits (TooLarge), or another status and
// its text, which a longer one is cut to kDecoderReplyMaxText bytes (Ok keeps
// none, and every status but Ok and TooLarge gives no size).
std::string decoderReplyHead(DecoderStatus status, PixelFormat format, uint32_t width, uint32_t height,
                             std::string_view text = {});
std::string decoderReplyHead(DecoderStatus status, std::string_view text = {});

// An answer as read: the colours and rows stay where they lie in the
// answer's bytes.
struct DecoderReply {
  DecoderStatus status = DecoderStatus::Damaged;
  PixelFormat format = PixelFormat::None;
  int32_t width = 0;
  int32_t height = 0;
  std::string text;
  std::span<const unsigned char> colours;  // Indexed8: kDecoderReplyColours colours of 4 bytes
  std::span<const unsigned char> rows;     // height rows of rowBytes
  uint64_t rowBytes = 0;

  // The colour of the pixel at x, y as 0xAARRGGBB (alpha FF where the
  // format has none).
  uint32_t colourAt(int32_t x, int32_t y) const;
};

// Nothing when the bytes are no whole answer of program in the layout
// above: a wrong start, a status the program does not answer with, a format
// unknown or given without a picture, a picture's size outside the
// program's limits or a refusal's within them, a size given without a
// picture, a text too long or given with a picture, bytes missing or left
// over.
std::optional<DecoderReply> readDecoderReply(std::span<const unsigned char> bytes, const DecoderProgram& program);

}  // namespace torvek
