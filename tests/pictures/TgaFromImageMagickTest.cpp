// TGA files written by another program, ImageMagick (installed by the test
// script): the forms the reader accepts are read pixel for pixel, the others
// are refused with their names. Skipped where ImageMagick is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "pictures/TgaPicture.h"
#include "support/ImageMagickProgram.h"
#include "support/PictureBytes.h"
#include "support/TempDir.h"

using namespace torvek;
using test::imageMagick;
using test::outputOf;

namespace {

// 3 x 2, top row red, green, blue; bottom row white, black, yellow: full
// channels only, so that 5 bits hold each exactly.
std::string sourcePpm() {
  const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 255, 0};
  return "P6\n3 2\n255\n" + std::string(reinterpret_cast<const char*>(rgb), sizeof rgb);
}
const std::vector<uint16_t> kTopRowFirst = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000, 0x7FE0};

class TgaFromImageMagick : public ::testing::Test {
 protected:
  void SetUp() override {
    convert = imageMagick();
    if (!convert) GTEST_SKIP() << "ImageMagick is not installed";
    test::writeFile(dir.file("in.ppm"), sourcePpm());
  }

  // The TGA that ImageMagick makes of the source with options.
  std::string made(const std::string& options) {
    const std::string out = dir.file("out.tga");
    std::filesystem::remove(out);
    const std::string command = *convert + " '" + dir.file("in.ppm") + "' " + options + " 'tga:" + out + "'";
    EXPECT_TRUE(outputOf(command).has_value()) << command;
    return test::readFile(out);
  }

  std::optional<std::string> convert;
  test::TempDir dir;
};

}  // namespace

TEST_F(TgaFromImageMagick, SixteenBitFilesOfEitherRowOrderAndWithAnImageIdAreRead) {
  std::vector<uint32_t> expected;
  for (uint16_t v : kTopRowFirst) expected.push_back(decodePixel16(v, WhiteRule::WhiteRespecting));
  // ImageMagick writes its rows as it holds them and tags the file with the
  // orientation it has; a picture it holds bottom row first (flipped and
  // tagged so) is written bottom up.
  const std::pair<const char*, uint8_t> cases[] = {
      {"-flip -orient BottomLeft -depth 5", 0x00},                // rows bottom up
      {"-orient TopLeft -depth 5", 0x20},                         // rows top down
      {"-orient TopLeft -depth 5 -set comment 'Hill 2'", 0x20},  // an image ID before the pixels
  };
  for (const auto& [options, descriptor] : cases) {
    const std::string file = made(options);
    ASSERT_GE(file.size(), 18u) << options;
    EXPECT_EQ(uint8_t(file[16]), 16) << options;
    EXPECT_EQ(uint8_t(file[17]) & 0x30, descriptor) << options;
    const TgaPicture read = decodeTgaPicture(test::byteSpan(file));
    ASSERT_EQ(read.status, TgaStatus::Ok) << options;
    EXPECT_EQ(read.picture.width, 3);
    EXPECT_EQ(read.picture.height, 2);
    EXPECT_EQ(read.picture.pixels, expected) << options;
  }
}

TEST_F(TgaFromImageMagick, OtherFormsAreRefusedWithTheirNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"-type TrueColor", "24-bit Uncompressed, True-color Image"},
      {"-type TrueColorAlpha", "32-bit Uncompressed, True-color Image"},
      {"-type TrueColor -compress RLE", "24-bit RLE-compressed, True-color Image"},
      {"-depth 5 -compress RLE", "16-bit RLE-compressed, True-color Image"},
      {"-type Palette", "8-bit Uncompressed, Color-mapped Image"},
  };
  for (const auto& [options, text] : cases) {
    const TgaPicture read = decodeTgaPicture(test::byteSpan(made(options)));
    EXPECT_EQ(read.status, TgaStatus::NotSixteenBit) << options;
    EXPECT_TRUE(read.picture.pixels.empty()) << options;
    EXPECT_EQ(tgaPictureMessage(read.status, "made.tga", read.header),
              std::string("TGA-to-Picture: image is not a 16-bit encoded: file made.tga is a ") + text +
                  ". Operation stopped.")
        << options;
  }
}
