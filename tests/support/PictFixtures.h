#pragma once
// The PICT fixtures (tests/fixtures/pict, made by ImageMagick from the PPM
// pictures beside them) and changed copies of them for the tests.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// A version 2 PICT file of width x height pixels in direct colour, drawn by
// one DirectBitsRect whose rows are packed by component as ImageMagick
// packs them, with the colour pixel(x, y) gives (0x00RRGGBB). Made in a
// fraction of the time ImageMagick's converter takes for large pictures.
std::string directColourPict(uint16_t width, uint16_t height, const std::function<uint32_t(int x, int y)>& pixel);

// Bytes packed with PackBits (runs of one byte, literals of up to 128).
std::string packBits(const std::string& row);

// A version 2 PICT file of width x height pixels drawn by one PackBitsRect
// with a colour table (bitsPerPixel 1, 2, 4 or 8): its rows of rowBytes
// bytes hold the indexes, most significant bits first. Stored as the format
// says for rows under 8 bytes (unpacked), or packed with a count byte each
// as ImageMagick's writer stores them all the same.
struct IndexedPict {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 8;
  std::vector<uint32_t> colours;   // 0x00RRGGBB, index by index
  std::vector<uint8_t> indexes;    // width x height, top row first
  bool packedNarrowRows = false;
};
std::string indexedPict(const IndexedPict& picture);
// Its row bytes: the indexes of a row, padded to a whole byte.
int rowBytesOf(const IndexedPict& picture);
// Its pixels, 0x00RRGGBB.
std::vector<uint32_t> pixelsOf(const IndexedPict& picture);
// "4 bits, 3 row bytes, packed".
std::string nameOf(const IndexedPict& picture);
// Pictures of every depth of a colour table (1, 2, 4 and 8 bits) whose rows
// are under 8 bytes, 1 to 7 of them, stored unpacked as the format stores
// them, and again packed as ImageMagick's writer packs them.
std::vector<IndexedPict> narrowIndexedPicts();

// A version 1 PICT file of 8 x 2 pixels drawn by one bitmap opcode, ending
// with the one-byte end opcode.
std::string versionOnePict();

}  // namespace torvek::test
