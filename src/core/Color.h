#pragma once
// A colour setting: 24-bit RGB, the form in which the settings and the
// preferences file keep every colour. The windows turn it into their
// toolkit's colour where they paint.

#include <cstdint>

namespace torvek {

struct Color {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

  constexpr Color() = default;
  constexpr Color(uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b) {}

  // 0xRRGGBB; bits above the lowest 24 are ignored.
  static constexpr Color fromRgb(uint32_t rgb) {
    return Color(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                 static_cast<uint8_t>(rgb));
  }
  constexpr uint32_t rgb() const {
    return (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) | blue;
  }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace torvek
