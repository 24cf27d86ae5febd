/*
 * Decodes blocks of 16-bit X1R5G5B5 pixels from a stream into 32-bit rows. readRGBsurface first
 * tests the length and the target. It then walks the block in chunks of rows, taking bytes the
 * stream holds in place or copying them into one reused buffer, and passes each chunk to
 * decodePixelRows. That function picks one of four instantiations by byte order and white rule;
 * each maps stored rows to destination rows and decodes them, eight pixels at a time when SSE2 is
 * available. The PixelBuffer wrappers and allocateInto aim targets at a buffer's own pixels and
 * mark it Rgb32.
 */
#include "pictures/RGBSurface.h"

#include <algorithm>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/RoutineMessage.h"

namespace torvek {
namespace {

template <bool kBigEndian, WhiteRule kRule>
void decodeRowScalar(const unsigned char* src, uint32_t* dst, int32_t width, uint32_t alpha) {
  for (int32_t x = 0; x < width; ++x) {
    const unsigned char* p = src + 2 * static_cast<ptrdiff_t>(x);
    // Big-endian data puts the high byte first, little-endian the low byte, so bytes 7F FF read as
    // 7FFFh in big-endian order.
    const auto v = static_cast<uint16_t>(kBigEndian ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8));
    dst[x] = alpha | decodePixel16(v, kRule);
  }
}

#if defined(__SSE2__)
// Whole pictures are decoded eight pixels at a time, in 16-bit lanes: one
// word of blue and green, one of red and alpha per pixel, then interleaved
// into 32-bit pixels (bytes B, G, R, A in memory). The same rule as
// decodePixel16, which a test checks for every 16-bit value.
template <bool kBigEndian, WhiteRule kRule>
void decodeRow(const unsigned char* src, uint32_t* dst, int32_t width, uint32_t alpha) {
  // The stored value is laid out with red in bits 14-10, green in 9-5 and blue in 4-0. The shifts
  // below move each 5-bit channel to bits 7-3 of its byte, which gives c * 8. channel and
  // greenHigh mask those bits, and alphaHigh carries the target's alpha byte into the upper half
  // of the red word.
  const __m128i channel = _mm_set1_epi16(0x00F8);
  const __m128i greenHigh = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i alphaHigh = _mm_set1_epi16(static_cast<short>((alpha >> 16) & 0xFF00));
  const __m128i redLow = _mm_set1_epi16(0x00FF);
  const __m128i white = _mm_set1_epi16(0x7FFF);
  const __m128i sixteen = _mm_set1_epi16(16);
  int32_t x = 0;
  for (; x + 8 <= width; x += 8) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * static_cast<ptrdiff_t>(x)));
    // Swaps the two bytes inside each 16-bit lane.
    if constexpr (kBigEndian) v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
    __m128i whiteMask = _mm_cmpeq_epi16(v, white);
    if constexpr (kRule == WhiteRule::BlackLikeWhite) {
      // A signed compare below 16 catches 0-15 and every value with bit 15 set. This matches
      // decodePixel16's int16 <= 15 test.
      whiteMask = _mm_or_si128(whiteMask, _mm_cmplt_epi16(v, sixteen));  // signed: bit 15 set counts too
    }
    // A white lane's mask is FFFFh, which sets both blue and green to FFh.
    const __m128i blueGreen =
        _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_slli_epi16(v, 3), channel),
                                  _mm_and_si128(_mm_slli_epi16(v, 6), greenHigh)),
                     whiteMask);
    // For white, only the red byte is forced to FFh, so the alpha byte in the high half remains.
    const __m128i redAlpha = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi16(v, 7), channel), alphaHigh),
                                          _mm_and_si128(whiteMask, redLow));
    // unpacklo and unpackhi pair each blue-green word with its red-alpha word. Each pair forms a
    // pixel with bytes B, G, R, A, i.e. 0xAARRGGBB.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_unpacklo_epi16(blueGreen, redAlpha));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x + 4), _mm_unpackhi_epi16(blueGreen, redAlpha));
  }
  // The last 0 to 7 pixels go through the scalar loop.
  decodeRowScalar<kBigEndian, kRule>(src + 2 * static_cast<ptrdiff_t>(x), dst + x, width - x, alpha);
}
#else
template <bool kBigEndian, WhiteRule kRule>
void decodeRow(const unsigned char* src, uint32_t* dst, int32_t width, uint32_t alpha) {
  decodeRowScalar<kBigEndian, kRule>(src, dst, width, alpha);
}
#endif

template <bool kBigEndian, WhiteRule kRule>
void decodeRows(const unsigned char* bytes, int32_t width, int32_t height, int32_t firstStoredRow, int32_t rowCount,
                bool topDown, const PixelTarget& target) {
  const auto rowBytes = static_cast<ptrdiff_t>(width) * 2;
  for (int32_t i = 0; i < rowCount; ++i) {
    const int32_t stored = firstStoredRow + i;
    // Bottom-up blocks are mirrored. With height 4, stored row 0 lands on y 3 and stored row 3 on
    // y 0.
    const int32_t y = topDown ? stored : height - 1 - stored;
    // bytes already points at firstStoredRow, so the offset uses i, not stored.
    decodeRow<kBigEndian, kRule>(bytes + i * rowBytes, target.first + y * target.stride, width, target.alpha);
  }
}

// Enough rows at a time to keep the buffer in the cache, at least one row.
constexpr uint64_t kChunkBytes = 256 * 1024;

}  // namespace

void decodePixelRows(const unsigned char* bytes, int32_t width, int32_t height, int32_t firstStoredRow,
                     int32_t rowCount, ByteOrder order, bool topDown, WhiteRule rule, const PixelTarget& target) {
  // Byte order and rule become template arguments, so the per-pixel loops carry no run-time tests.
  const bool big = order == ByteOrder::BigEndian;
  if (rule == WhiteRule::WhiteRespecting) {
    (big ? decodeRows<true, WhiteRule::WhiteRespecting> : decodeRows<false, WhiteRule::WhiteRespecting>)(
        bytes, width, height, firstStoredRow, rowCount, topDown, target);
  } else {
    (big ? decodeRows<true, WhiteRule::BlackLikeWhite> : decodeRows<false, WhiteRule::BlackLikeWhite>)(
        bytes, width, height, firstStoredRow, rowCount, topDown, target);
  }
}

std::string rgbSurfaceMessage(SurfaceResult result, WhiteRule rule) {
  const bool blw = rule == WhiteRule::BlackLikeWhite;
  switch (result) {
    case SurfaceResult::TooFewData:
      return blw ? "Error: ReadRGBSurfaceWhiteRespecting: too few pixel datas in file, no graphic was read."
                 : "Error: ReadRGBSurface: too few pixel datas in file, no graphic was read.";
    case SurfaceResult::NoSurface:
      return routineWarning(blw ? "ReadRGBSurfaceBlackLikeWhite" : "ReadRGBSurface",
                            "RGBSurface is NIL, no graphics processed.");
    case SurfaceResult::Ok:
      break;
  }
  // Ok yields the empty string.
  return {};
}

SurfaceResult readRGBsurface(BinaryReader& stream, int32_t width, int32_t height, bool topDown, WhiteRule rule,
                             const PixelTarget& target) {
  // Negative sides count as 0 in this test. The unsigned 64-bit product of two int32 sides and 2
  // cannot overflow.
  const uint64_t rowBytes = static_cast<uint64_t>(std::max(width, 0)) * 2;
  // The size guard comes before the surface test: a short stream is the more
  // useful thing to report.
  if (rowBytes * static_cast<uint64_t>(std::max(height, 0)) > stream.remaining()) return SurfaceResult::TooFewData;
  // Negative sizes pass the length test as 0 bytes and only then are reported as NoSurface.
  if (width < 0 || height < 0) return SurfaceResult::NoSurface;
  // An empty block reads nothing and leaves the position where it was.
  if (width == 0 || height == 0) return SurfaceResult::Ok;
  if (!target.first) return SurfaceResult::NoSurface;
  // Width 1000 gives 2000-byte rows and 262144/2000 = 131 rows a chunk. Rows longer than 256 KiB
  // give 0, which is raised to 1. Clamping to height keeps the copy buffer no larger than the
  // block.
  const auto rowsPerChunk = static_cast<int32_t>(std::clamp<uint64_t>(kChunkBytes / rowBytes, 1, height));
  // Decoded where the stream holds the bytes; copied only when it does not.
  std::unique_ptr<unsigned char[]> chunk;
  for (int32_t row = 0; row < height; row += rowsPerChunk) {
    // The last chunk may be shorter. Height 300 at 131 rows a chunk reads 131, 131 and then 38.
    const int32_t rows = std::min(rowsPerChunk, height - row);
    const uint64_t bytes = rowBytes * static_cast<uint64_t>(rows);
    const unsigned char* held = stream.readHeld(bytes);
    if (!held) {
      // The copy buffer is made at most once, at full chunk size, and reused for every later
      // chunk, including a shorter last one.
      if (!chunk) chunk.reset(new unsigned char[rowBytes * static_cast<uint64_t>(rowsPerChunk)]);
      // The length was tested above; a file that shrinks meanwhile reads zeros.
      stream.readInto(chunk.get(), bytes);
      held = chunk.get();
    }
    // row is passed in storage order, and height is the whole block's height, so bottom-up mapping
    // stays right across chunks.
    decodePixelRows(held, width, height, row, rows, stream.byteOrder(), topDown, rule, target);
  }
  return SurfaceResult::Ok;
}

namespace {

// A buffer's rows are packed, so the stride is its width. Alpha 0 gives 0x00RRGGBB.
PixelTarget targetOf(PixelBuffer& picture) { return {picture.pixels.data(), picture.width, 0}; }

SurfaceResult readInto(BinaryReader& stream, PixelBuffer& picture, bool topDown, WhiteRule rule) {
  // A buffer that does not hold its size has no surface; readRGBsurface
  // still tests the length first.
  const PixelTarget target = picture.valid() ? targetOf(picture) : PixelTarget{};
  const SurfaceResult result = readRGBsurface(stream, picture.width, picture.height, topDown, rule, target);
  // The format changes only after a successful read; on failure the buffer is left as it was.
  if (result == SurfaceResult::Ok) picture.format = PixelBuffer::Format::Rgb32;
  return result;
}

}  // namespace

PixelAllocator allocateInto(PixelBuffer& buffer) {
  // The allocator keeps a reference to buffer, so buffer must outlive every call to it.
  return [&buffer](int32_t width, int32_t height) -> std::optional<PixelTarget> {
    // A failed allocation is turned into nothing rather than an exception.
    if (width < 0 || height < 0) return std::nullopt;
    try {
      buffer.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
      return std::nullopt;
    }
    // The size and format are set only once the pixels have been assigned.
    buffer.width = width;
    buffer.height = height;
    buffer.format = PixelBuffer::Format::Rgb32;
    return targetOf(buffer);
  };
}

SurfaceResult ReadRGBsurface(BinaryReader& stream, PixelBuffer& picture, bool topDown) {
  return readInto(stream, picture, topDown, WhiteRule::WhiteRespecting);
}

SurfaceResult ReadRGBsurfaceBlackLikeWhite(BinaryReader& stream, PixelBuffer& picture, bool topDown) {
  return readInto(stream, picture, topDown, WhiteRule::BlackLikeWhite);
}

}  // namespace torvek
