#pragma once
// Decoding the games' 16-bit pixels (X1R5G5B5) into 0xRRGGBB colours. Each
// 5-bit channel c shows as c * 8 (0 to 248), so decoding never gives white:
// white comes only from a decoder's white rule, and white is the colour a
// picture with transparency on does not draw.
//
//   stored value     WhiteRespecting    BlackLikeWhite
//   0000h - 000Fh    decoded            white
//   0010h - 7FFEh    decoded            decoded
//   7FFFh            white              white
//   8000h - FFFFh    decoded (bit 15    white
//                    ignored)
//
// A pixel block is width * height values with nothing between them, each row
// left to right; top-down blocks store the top row first, bottom-up blocks
// the bottom row first.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/BinaryStream.h"
#include "core/PixelBuffer.h"

namespace torvek {

enum class WhiteRule : uint8_t {
  WhiteRespecting,  // 7FFFh alone is white (ReadRGBsurface)
  BlackLikeWhite,   // also near-black and bit-15 values (gadget images of map marks)
};

inline uint32_t decodePixel16(uint16_t stored, WhiteRule rule) {
  if (rule == WhiteRule::BlackLikeWhite && static_cast<int16_t>(stored) <= 15) return 0xFFFFFF;
  return rgbFromX1R5G5B5(stored);
}

// Where decoded rows go: row y (0 = top) starts at first + y * stride. alpha
// is put into the top byte of every pixel (0xFF000000 for a displayable
// 32-bit image, 0 for a PixelBuffer).
struct PixelTarget {
  uint32_t* first = nullptr;
  ptrdiff_t stride = 0;  // in pixels
  uint32_t alpha = 0;
};

// Gives the readers somewhere to decode a picture once its size is known and
// checked: the target of a new picture of that size, or nothing when it
// cannot be made.
using PixelAllocator = std::function<std::optional<PixelTarget>(int32_t width, int32_t height)>;
// Makes buffer a picture of the asked size (Format::Rgb32, 0x00RRGGBB).
PixelAllocator allocateInto(PixelBuffer& buffer);

// Decodes rowCount stored rows of width pixels from bytes (rowCount * width
// * 2 bytes) into target. firstStoredRow counts rows in storage order, so a
// block can be decoded in pieces; height is the whole block's height.
void decodePixelRows(const unsigned char* bytes, int32_t width, int32_t height, int32_t firstStoredRow,
                     int32_t rowCount, ByteOrder order, bool topDown, WhiteRule rule, const PixelTarget& target);

enum class SurfaceResult : uint8_t {
  Ok,
  TooFewData,  // fewer than width * height * 2 bytes from the position: nothing read
  NoSurface,   // nothing to write into: nothing read
};

// The message the user sees for a result; empty for Ok.
std::string rgbSurfaceMessage(SurfaceResult result, WhiteRule rule);

// Reads a width x height block from the stream's position, in the stream's
// byte order, into target (which holds height rows of width pixels). The
// length is tested first: with too few bytes nothing is read and the
// position stays. Otherwise the stream ends just after the block.
SurfaceResult readRGBsurface(BinaryReader& stream, int32_t width, int32_t height, bool topDown, WhiteRule rule,
                             const PixelTarget& target);

// The same into a picture buffer of the block's size, which then holds
// 0x00RRGGBB colours (Format::Rgb32). A buffer whose pixels do not match its
// size gives NoSurface.
SurfaceResult ReadRGBsurface(BinaryReader& stream, PixelBuffer& picture, bool topDown);
SurfaceResult ReadRGBsurfaceBlackLikeWhite(BinaryReader& stream, PixelBuffer& picture, bool topDown);

}  // namespace torvek
