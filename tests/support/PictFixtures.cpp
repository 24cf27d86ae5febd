#include "support/PictFixtures.h"

#include <sstream>
#include <vector>

#include "support/PictureBytes.h"
#include "support/TempDir.h"

namespace torvek::test {
namespace {

constexpr size_t kFrameAt = 512 + 2;

std::string rectangle(uint16_t width, uint16_t height) { return be16(0) + be16(0) + be16(height) + be16(width); }

}  // namespace

std::string pictFixture(const std::string& name) {
  return readFile(std::string(TORVEK_TEST_DATA_DIR) + "/pict/" + name);
}

PixelBuffer ppmFixturePixels(const std::string& name) {
  const std::string bytes = pictFixture(name);
  std::istringstream in(bytes);
  std::string magic;
  int width = 0;
  int height = 0;
  int maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  in.get();  // the one white-space byte before the pixels
  PixelBuffer out;
  if (magic != "P6" || maxValue != 255) return out;
  out.width = width;
  out.height = height;
  const size_t start = static_cast<size_t>(in.tellg());
  for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes.at(start + 3 * i + k))); };
    out.pixels.push_back((byte(0) << 16) | (byte(1) << 8) | byte(2));
  }
  return out;
}

std::string withPictFrame(std::string pict, uint16_t width, uint16_t height) {
  pict.replace(kFrameAt, 8, rectangle(width, height));
  return pict;
}

namespace {

// DirectBitsRect: opcode, base address, row bytes, bounds (at +8), the rest
// of the pixel map, source (at +52) and destination (at +60) rectangles,
// mode, then the packed rows.
constexpr size_t kDirectBitsHeadBytes = 70;

// Where the fixture's DirectBitsRect opcode stands, or npos.
size_t directBitsAt(const std::string& pict) {
  return pict.find(std::string("\x00\x9A\x00\x00\x00\xFF", 6), kFrameAt + 8);
}

}  // namespace

std::string withPackedRows(const std::string& pict, uint16_t rows) {
  const size_t op = directBitsAt(pict);
  if (op == std::string::npos) return {};
  std::string out = pict.substr(0, op + kDirectBitsHeadBytes);  // up to the packed rows
  for (uint16_t y = 0; y < rows; ++y) out += be16(2) + std::string("\xFE\x00", 2);
  return out + be16(0x00FF);
}

PictBands inTwoBands(const std::string& pict) {
  const size_t op = directBitsAt(pict);
  if (op == std::string::npos) return {};
  const auto word = [&pict](size_t at) {
    return static_cast<uint16_t>((static_cast<unsigned char>(pict[at]) << 8) | static_cast<unsigned char>(pict[at + 1]));
  };
  const uint16_t rows = word(op + 12) - word(op + 8);
  const uint16_t columns = word(op + 14) - word(op + 10);
  std::vector<size_t> rowStarts;
  size_t at = op + kDirectBitsHeadBytes;
  for (uint16_t y = 0; y < rows; ++y) {
    rowStarts.push_back(at);
    at += 1 + static_cast<unsigned char>(pict[at]);
  }
  const auto band = [&](uint16_t top, uint16_t bottom) {
    std::string head = pict.substr(op, kDirectBitsHeadBytes);
    const std::string bounds = be16(top) + be16(0) + be16(bottom) + be16(columns);
    for (const size_t rect : {size_t{8}, size_t{52}, size_t{60}}) head.replace(rect, 8, bounds);
    const size_t end = bottom < rows ? rowStarts[bottom] : at;
    return head + pict.substr(rowStarts[top], end - rowStarts[top]);
  };
  const uint16_t middle = rows / 2;
  PictBands out;
  out.bytes = pict.substr(0, op) + band(0, middle);
  if (out.bytes.size() % 2 != 0) out.bytes.push_back('\0');  // opcodes stand at even places
  out.firstEnd = out.bytes.size();
  out.bytes += band(middle, rows);
  if (out.bytes.size() % 2 != 0) out.bytes.push_back('\0');
  out.bytes += be16(0x00FF);
  return out;
}

std::string versionOnePict() {
  const std::string frame = be16(0) + be16(0) + be16(2) + be16(8);
  std::string pict = std::string(512, '\0') + be16(0) + frame + "\x11\x01";
  pict += std::string("\x90", 1) + be16(1) + frame + frame + frame + be16(0);  // BitsRect, 1 byte a row
  pict += std::string("\xF0\x0F\xFF", 3);  // the two rows, the end opcode
  return pict;
}

std::string withInnerRectangles(std::string pict, uint16_t width, uint16_t height) {
  const std::string frame = pict.substr(kFrameAt, 8);
  const std::string changed = rectangle(width, height);
  for (size_t at = pict.find(frame, kFrameAt + 8); at != std::string::npos; at = pict.find(frame, at + 8)) {
    pict.replace(at, 8, changed);
  }
  return pict;
}

}  // namespace torvek::test
