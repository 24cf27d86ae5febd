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

}  // namespace torvek::test
