#pragma once
// The largest picture a file may ask for. Sizes come from files and are not
// trusted: a side of 0 or less, a side over kMaxPictureSide or more than
// kMaxPicturePixels pixels (256 MB decoded) is refused before anything is
// allocated. The displayable picture has the same pixel bound.

#include <cstdint>

namespace torvek {

constexpr int64_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = int64_t{1} << 26;

constexpr bool pictureSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

}  // namespace torvek
