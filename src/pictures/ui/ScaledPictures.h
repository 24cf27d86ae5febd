#pragma once
// Shrinking and stretching displayable pictures, with the sizes and sampling
// rules of pictures/PictureScaling.h.

#include <cstdint>

#include "platform/Picture.h"

namespace torvek {

// picture itself when it fits within maxWidth x maxHeight; otherwise a new
// picture (smoothly scaled) of shrinkSize's size; nullptr for no picture or
// a bound of 0 or less.
platform::PicturePtr ShrinkPict(const platform::PicturePtr& picture, int32_t maxWidth, int32_t maxHeight);

// A new width x height picture holding source stretched by nearest-neighbour
// sampling; unpainted (white) when there is no source; nullptr when the size
// is not a picture's.
platform::PicturePtr CreateOVMfromPicture(const platform::PicturePtr& source, int32_t width, int32_t height);

}  // namespace torvek
