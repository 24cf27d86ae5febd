#pragma once
// The two ways pictures change size: shrinking to fit a bound (the map
// preview) and stretching to an exact size by nearest-neighbour sampling
// (the overview canvas).

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/PixelBuffer.h"
#include "pictures/RGBSurface.h"

namespace torvek {

struct PictureSize {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The size a width x height picture gets when it is shrunk into maxWidth x
// maxHeight: its own size when it fits (a picture is never enlarged);
// otherwise both sides scaled by the smaller of the two ratios, so that it
// fits on both sides, rounded down but never below 1 (400 x 300 into 100 x 50
// gives 66 x 50). Nothing when a side or a bound is 0 or less.
std::optional<PictureSize> shrinkSize(int32_t width, int32_t height, int32_t maxWidth, int32_t maxHeight);

// Nearest-neighbour stretch of a sourceWidth x sourceHeight picture (row y at
// source + y * sourceStride) to width x height: destination pixel (x, y)
// takes source pixel (x * sourceWidth / width, y * sourceHeight / height).
// Each axis scales on its own; no colours are mixed. Sizes must be positive.
void rescaleNearest(const uint32_t* source, ptrdiff_t sourceStride, int32_t sourceWidth, int32_t sourceHeight,
                    const PixelTarget& target, int32_t width, int32_t height);

// The overview's stretch on buffers (the format is kept). Nothing when the
// size is not a picture's; a source without pixels gives the new picture
// unpainted (zero).
std::optional<PixelBuffer> rescaleNearest(const PixelBuffer& source, int32_t width, int32_t height);

// The picture shrunk into the bound (nearest-neighbour): the same buffer
// when it fits, nothing when shrinkSize gives nothing.
std::optional<PixelBuffer> ShrinkPict(PixelBuffer picture, int32_t maxWidth, int32_t maxHeight);

}  // namespace torvek
