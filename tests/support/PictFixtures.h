#pragma once
// The PICT fixtures (tests/fixtures/pict, made by ImageMagick from the PPM
// pictures beside them) and changed copies of them for the tests.

#include <cstdint>
#include <string>

#include "core/PixelBuffer.h"

namespace torvek::test {

// The bytes of fixtures/pict/<name>.
std::string pictFixture(const std::string& name);
// The pixels of a binary PPM fixture (fixtures/pict/<name>), as 0x00RRGGBB.
PixelBuffer ppmFixturePixels(const std::string& name);

// A copy of pict whose frame says width x height.
std::string withPictFrame(std::string pict, uint16_t width, uint16_t height);
// A copy of pict whose rectangles after the frame (clip region, pixel map
// bounds, source and destination) that equal the frame say width x height;
// the frame stays.
std::string withInnerRectangles(std::string pict, uint16_t width, uint16_t height);

// A copy of pict whose one true-colour pixel map (of more than 66 columns,
// so that two bytes count each packed row) holds rows packed rows of four
// bytes each, then the end opcode.
std::string withPackedRows(const std::string& pict, uint16_t rows);

// The same picture drawn in two bands: the one pixel map of a true-colour
// PICT file ImageMagick wrote (at most 66 columns, so one byte counts each
// packed row) split into an upper and a lower pixel map. bands.firstEnd is
// where the second band's opcode begins.
struct PictBands {
  std::string bytes;
  size_t firstEnd = 0;
};
PictBands inTwoBands(const std::string& pict);

// A version 1 PICT file of 8 x 2 pixels drawn by one bitmap opcode, ending
// with the one-byte end opcode.
std::string versionOnePict();

}  // namespace torvek::test
