#pragma once
// The 16-bit pixel rule written out plainly, apart from the decoders it
// checks: five bits a channel shown as c * 8, 7FFFh white, and under the
// black-like-white rule also 0000h-000Fh and every value with bit 15 set;
// and the header numbers in front of such pixels, read byte by byte.

#include <cstddef>
#include <cstdint>
#include <string>

#include "pictures/RGBSurface.h"

namespace torvek::fuzz {

// The four bytes at `at` as a signed number, low byte first unless bigEndian.
inline int32_t int32At(const std::string& bytes, size_t at, bool bigEndian = false) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    const auto b = static_cast<unsigned char>(bytes[at + size_t(i)]);
    v |= uint32_t(b) << (bigEndian ? 24 - 8 * i : 8 * i);
  }
  return static_cast<int32_t>(v);
}

inline uint32_t referencePixel(const std::string& bytes, size_t at, bool bigEndian, WhiteRule rule) {
  const auto b0 = static_cast<unsigned char>(bytes[at]);
  const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
  const unsigned v = bigEndian ? (b0 << 8) | b1 : b0 | (b1 << 8);
  if (v == 0x7FFF) return 0xFFFFFF;
  if (rule == WhiteRule::BlackLikeWhite && (v <= 0x000F || v >= 0x8000)) return 0xFFFFFF;
  const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
  return (r * 8) << 16 | (g * 8) << 8 | (b * 8);
}

}  // namespace torvek::fuzz
