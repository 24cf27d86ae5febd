#include "support/PictFixtures.h"

#include <sstream>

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

std::string withInnerRectangles(std::string pict, uint16_t width, uint16_t height) {
  const std::string frame = pict.substr(kFrameAt, 8);
  const std::string changed = rectangle(width, height);
  for (size_t at = pict.find(frame, kFrameAt + 8); at != std::string::npos; at = pict.find(frame, at + 8)) {
    pict.replace(at, 8, changed);
  }
  return pict;
}

}  // namespace torvek::test
