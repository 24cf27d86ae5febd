#pragma once
// A picture as plain pixels, for the file readers of the plain library: the
// windows turn it into a displayable picture. Rows run top-down.

#include <cstdint>
#include <vector>

namespace torvek {

struct PixelBuffer {
  enum class Format : uint8_t {
    Rgb32,     // 0x00RRGGBB per pixel
    X1R5G5B5,  // the games' 16-bit pixel in the low 16 bits
  };

  int32_t width = 0;
  int32_t height = 0;
  Format format = Format::Rgb32;
  std::vector<uint32_t> pixels;  // width * height values, row after row

  bool valid() const {
    return width >= 0 && height >= 0 &&
           pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
  }
};

// A 16-bit X1R5G5B5 value as 0x00RRGGBB: each 5-bit channel c shows as c * 8;
// 0x7FFF alone shows as white (the transparent colour of gadget images).
inline uint32_t rgbFromX1R5G5B5(uint16_t v) {
  if (v == 0x7FFF) return 0xFFFFFF;
  const uint32_t r = (v >> 10) & 0x1F;
  const uint32_t g = (v >> 5) & 0x1F;
  const uint32_t b = v & 0x1F;
  return (r << 19) | (g << 11) | (b << 3);
}

}  // namespace torvek
