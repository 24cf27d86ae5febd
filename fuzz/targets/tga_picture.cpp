// The picture reader of 16-bit TGA files: its verdict follows from the
// header and the file's length alone, an accepted picture has the header's
// size and every pixel decoded by the rule in the header's row order, a
// refused one leaves no picture and a message.

#include "pictures/PictureLimits.h"
#include "pictures/TgaPicture.h"
#include "support/FuzzSupport.h"
#include "support/PixelReference.h"

using namespace torvek;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::bytesOf(data, size);
  TgaPicture picture;
  {
    fuzz::AllocationMeter meter;
    picture = decodeTgaPicture(fuzz::spanOf(bytes));
    meter.check(size, {});
  }
  const TgaHeader& h = picture.header;
  FUZZ_CHECK(h == TgaHeader::parse(fuzz::spanOf(bytes)), "the header is misread");

  TgaStatus expected = TgaStatus::Ok;
  if (size == 0) {
    expected = TgaStatus::Empty;
  } else if (size < kTgaHeaderSize) {
    expected = TgaStatus::ShortHeader;
  } else if (!h.is16Bit()) {
    expected = TgaStatus::NotSixteenBit;
  } else if (!pictureSizeAllowed(h.width, h.height)) {
    expected = TgaStatus::BadSize;
  } else if (h.pixelStart() + h.pixelBytes() > size) {
    expected = TgaStatus::TooFewData;
  }
  FUZZ_CHECK(picture.status == expected, "verdict " + std::to_string(int(picture.status)) + ", expected " +
                                             std::to_string(int(expected)));
  FUZZ_CHECK(tgaPictureMessage(picture.status, "f.tga", h).empty() == (picture.status == TgaStatus::Ok),
             "a refusal without a message, or a message for a picture");
  if (picture.status != TgaStatus::Ok) {
    FUZZ_CHECK(picture.picture.pixels.empty() && picture.picture.width == 0, "a refused file left a picture");
    return 0;
  }
  FUZZ_CHECK(picture.picture.width == h.width && picture.picture.height == h.height && picture.picture.valid(),
             "the picture has another size than the header");
  const size_t w = h.width;
  for (size_t stored = 0; stored < h.height; ++stored) {
    const size_t y = h.topRowFirst() ? stored : h.height - 1 - stored;
    for (size_t x = 0; x < w; ++x) {
      const size_t at = h.pixelStart() + 2 * (stored * w + x);
      FUZZ_CHECK(picture.picture.pixels[y * w + x] == fuzz::referencePixel(bytes, at, false, WhiteRule::WhiteRespecting),
                 "pixel " + std::to_string(x) + "," + std::to_string(y) + " decoded otherwise");
    }
  }
  return 0;
}
