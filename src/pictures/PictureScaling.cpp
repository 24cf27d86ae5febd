/*
 * Works out the size a picture shrinks to within a bound, and stretches pixels to an exact size by
 * nearest-neighbour sampling. ShrinkPict asks shrinkSize for the new size and hands back its own
 * buffer when that size equals the picture's. Otherwise it calls the buffer form of
 * rescaleNearest, which makes a zeroed result and passes packed rows to the pointer form.
 */
#include "pictures/PictureScaling.h"

#include <algorithm>
#include <vector>

#include "pictures/PictureLimits.h"

namespace torvek {

std::optional<PictureSize> shrinkSize(int32_t width, int32_t height, int32_t maxWidth, int32_t maxHeight) {
  if (width <= 0 || height <= 0 || maxWidth <= 0 || maxHeight <= 0) return std::nullopt;
  if (width <= maxWidth && height <= maxHeight) return PictureSize{width, height};
  // Compare maxWidth / width with maxHeight / height without dividing; the
  // limiting side comes out exactly at its bound, the other in proportion.
  const int64_t w = width, h = height, mw = maxWidth, mh = maxHeight;
  // The products are taken in 64 bits so that no int32 product can overflow. For 400 x 300 into
  // 100 x 50, 100*300 = 30000 is more than 50*400 = 20000, so height is the limit and the width
  // becomes 400*50/300 = 66.
  if (mw * h <= mh * w) return PictureSize{maxWidth, static_cast<int32_t>(std::max<int64_t>(1, h * mw / w))};
  return PictureSize{static_cast<int32_t>(std::max<int64_t>(1, w * mh / h)), maxHeight};
}

void rescaleNearest(const uint32_t* source, ptrdiff_t sourceStride, int32_t sourceWidth, int32_t sourceHeight,
                    const PixelTarget& target, int32_t width, int32_t height) {
  // The source column depends only on x, so it is computed once for all rows. For example, 3
  // columns taken from 8 give 0, 2 and 5.
  std::vector<int32_t> columns(static_cast<size_t>(width));
  for (int32_t x = 0; x < width; ++x)
    columns[static_cast<size_t>(x)] = static_cast<int32_t>(int64_t{x} * sourceWidth / width);
  for (int32_t y = 0; y < height; ++y) {
    // y*sourceHeight/height stays below sourceHeight because y < height. The product is computed
    // in 64 bits.
    const uint32_t* from = source + (int64_t{y} * sourceHeight / height) * sourceStride;
    uint32_t* to = target.first + y * target.stride;
    // alpha is ORed over the source pixel, so any top-byte bits already in the source remain.
    for (int32_t x = 0; x < width; ++x) to[x] = target.alpha | from[columns[static_cast<size_t>(x)]];
  }
}

std::optional<PixelBuffer> rescaleNearest(const PixelBuffer& source, int32_t width, int32_t height) {
  if (!pictureSizeAllowed(width, height)) return std::nullopt;
  PixelBuffer result;
  result.width = width;
  result.height = height;
  result.format = source.format;
  result.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // A source without pixels leaves the result zero-filled, at the new size and in the source's
  // format.
  if (source.valid() && source.width > 0 && source.height > 0) {
    // Rows of a PixelBuffer are packed, so the stride is the source width. Alpha 0 keeps the
    // pixels 0x00RRGGBB.
    rescaleNearest(source.pixels.data(), source.width, source.width, source.height, {result.pixels.data(), width, 0},
                   width, height);
  }
  return result;
}

std::optional<PixelBuffer> ShrinkPict(PixelBuffer picture, int32_t maxWidth, int32_t maxHeight) {
  if (!picture.valid()) return std::nullopt;
  const auto size = shrinkSize(picture.width, picture.height, maxWidth, maxHeight);
  if (!size) return std::nullopt;
  // The buffer came in by value and goes back unchanged when no shrinking is needed.
  if (size->width == picture.width && size->height == picture.height) return picture;
  return rescaleNearest(picture, size->width, size->height);
}

}  // namespace torvek
