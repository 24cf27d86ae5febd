// The 16-bit surface decoder behind every picture reader, in both byte
// orders, both row orders and both white rules: the length is tested before
// anything is read, and every pixel, through the eight-at-a-time path and
// the single-pixel tail alike, follows the plain rule. Decoding a block in
// two pieces gives what decoding it whole gives.
//
// The input's first bytes give width, height and the switches; the rest is
// the pixel data.

#include "pictures/RGBSurface.h"
#include "support/FuzzSupport.h"
#include "support/PixelReference.h"

using namespace torvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InputTaker take(data, size);
  const uint8_t switches = take.byte();
  const bool topDown = switches & 1;
  const bool bigEndian = switches & 2;
  const WhiteRule rule = (switches & 4) ? WhiteRule::BlackLikeWhite : WhiteRule::WhiteRespecting;
  const bool negative = switches & 8;     // a size no buffer can have
  const bool mismatched = switches & 16;  // a buffer that does not hold its size
  const int32_t width = negative ? static_cast<int8_t>(take.byte()) : take.byte();
  const int32_t height = take.byte() % 64;
  const std::string bytes = take.rest();

  PixelBuffer picture;
  picture.width = width;
  picture.height = height;
  if (width >= 0) picture.pixels.assign(size_t(width) * size_t(height) + (mismatched ? 1 : 0), 0xABCDEF);
  const std::vector<uint32_t> before = picture.pixels;
  auto in = BinaryReader::fromBytes(bytes);
  in->setByteOrder(bigEndian ? ByteOrder::BigEndian : ByteOrder::LittleEndian);
  SurfaceResult result;
  {
    fuzz::AllocationMeter meter;
    result = rule == WhiteRule::BlackLikeWhite ? ReadRGBsurfaceBlackLikeWhite(*in, picture, topDown)
                                               : ReadRGBsurface(*in, picture, topDown);
    meter.check(size, {});
  }

  const uint64_t needed = uint64_t(std::max(width, 0)) * uint64_t(height) * 2;
  if (needed > bytes.size()) {
    FUZZ_CHECK(result == SurfaceResult::TooFewData, "a short block read");
  } else if (width < 0 || (!picture.valid() && width > 0 && height > 0)) {
    // An empty block has nothing to write: the buffer is not looked at.
    FUZZ_CHECK(result == SurfaceResult::NoSurface, "decoded into a buffer that cannot hold the block");
  } else {
    FUZZ_CHECK(result == SurfaceResult::Ok, "a whole block refused");
  }
  FUZZ_CHECK(rgbSurfaceMessage(result, rule).empty() == (result == SurfaceResult::Ok), "message out of place");
  if (result != SurfaceResult::Ok) {
    FUZZ_CHECK(in->position() == 0, "a refused block moved the stream");
    FUZZ_CHECK(picture.pixels == before, "a refused block changed the picture");
    return 0;
  }
  FUZZ_CHECK(in->position() == needed, "the stream does not end just after the block");
  const auto w = size_t(width);
  for (size_t stored = 0; stored < size_t(height); ++stored) {
    const size_t y = topDown ? stored : size_t(height) - 1 - stored;
    for (size_t x = 0; x < w; ++x) {
      FUZZ_CHECK(picture.pixels[y * w + x] == fuzz::referencePixel(bytes, 2 * (stored * w + x), bigEndian, rule),
                 "pixel " + std::to_string(x) + "," + std::to_string(y) + " decoded otherwise");
    }
  }

  // The same block in two pieces, with opaque pixels.
  if (height > 0 && width > 0) {
    const int32_t split = int32_t(switches >> 5) % height;
    std::vector<uint32_t> pieces(w * size_t(height), 0);
    const PixelTarget target{pieces.data(), width, 0xFF000000u};
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    const ByteOrder order = bigEndian ? ByteOrder::BigEndian : ByteOrder::LittleEndian;
    decodePixelRows(raw, width, height, 0, split, order, topDown, rule, target);
    decodePixelRows(raw + 2 * w * size_t(split), width, height, split, height - split, order, topDown, rule, target);
    for (size_t p = 0; p < pieces.size(); ++p) {
      FUZZ_CHECK(pieces[p] == (picture.pixels[p] | 0xFF000000u), "decoding in pieces gives another pixel");
    }
  }
  return 0;
}
