#include "pictures/PictureLimits.h"

namespace torvek {
namespace {

struct FormatBound {
  std::string_view format;
  uint64_t bytesPerPixel;
  bool severalPictures;
  bool signed_ = false;  // its files begin with a mark of their own
};

// JPEG: at worst 16-bit Huffman codes and 11 extra bits for each of 64
// coefficients of a block of 64 pixels, for four components (CMYK), with
// room for progressive scans. PNG: 16 bits a channel with alpha, a filter
// byte a row and stored deflate blocks. PPM and its kin: samples written as
// text ("65535 " three times). XPM: up to a few characters a pixel, quoted.
// The marks: "BM", the PNG signature, FF D8, "GIF87a" or "GIF89a". These
// are the formats Qt reads here (with the plugins Debian installs with it),
// and the only ones the editor reads (PictureHead.h).
constexpr FormatBound kFormatBounds[] = {
    {"bmp", 4, false, true},   {"dib", 4, false},         {"png", 9, false, true},  {"jpeg", 16, false, true},
    {"jpg", 16, false, true},  {"ppm", 24, false},        {"pgm", 24, false},       {"pbm", 24, false},
    {"pnm", 24, false},        {"xbm", 2, false},         {"xpm", 32, false},       {"gif", 2, true, true},
    {"ico", 8, true},          {"cur", 8, true},
};
// A format not in the list above.
constexpr FormatBound kAnyFormat{"", 32, true};

}  // namespace

bool pictureFormatSigned(std::string_view format) {
  for (const FormatBound& known : kFormatBounds)
    if (known.format == format) return known.signed_;
  return false;
}

uint64_t pictureFileMaxBytes(std::string_view format, int64_t width, int64_t height) {
  FormatBound bound = kAnyFormat;
  for (const FormatBound& known : kFormatBounds)
    if (known.format == format) bound = known;
  const bool sizeKnown = pictureSizeAllowed(width, height) && !bound.severalPictures;
  const auto pixels = static_cast<uint64_t>(sizeKnown ? width * height : kMaxPicturePixels);
  return pixels * bound.bytesPerPixel + kPictureFileExtraBytes;
}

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
