#include "pictures/PictureLimits.h"

namespace torvek {

std::string pictureSizeLimitText(int64_t width, int64_t height) {
  if (pictureSizeAllowed(width, height)) return {};
  const std::string size =
      "the picture's size of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width <= 0 || height <= 0) return size + " is no picture's size";
  if (width > kMaxPictureSide || height > kMaxPictureSide)
    return size + " is over the limit of " + std::to_string(kMaxPictureSide) + " pixels a side";
  return size + " is over the limit of " + std::to_string(kMaxPicturePixels) + " pixels in all";
}

}  // namespace torvek
