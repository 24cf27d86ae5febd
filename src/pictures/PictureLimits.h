#pragma once
// The largest picture a file may ask for. Sizes come from files and are not
// trusted: a side of 0 or less, a side over kMaxPictureSide or more than
// kMaxPicturePixels pixels (256 MB decoded) is refused before anything is
// allocated. The displayable picture has the same pixel bound.

#include <cstdint>
#include <string>

namespace torvek {

constexpr int64_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = int64_t{1} << 26;

constexpr bool pictureSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// Which limit a size from a file is over, for the message that refuses it:
// "the picture's size of 32768 x 32768 pixels is over the limit of 16384
// pixels a side", "... is over the limit of 67108864 pixels in all", or "the
// picture's size of 0 x 5 pixels is no picture's size"; empty for an
// allowed size.
std::string pictureSizeLimitText(int64_t width, int64_t height);

}  // namespace torvek
