// PICT files written by another program, ImageMagick (installed by the test
// script), in every kind it writes: true colour, with alpha, a palette, grey,
// two colours, rows packed with one- and two-byte counts and rows too short
// to pack. Each is read pixel for pixel. Skipped where ImageMagick is
// missing.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pictdecoder/PictPicture.h"
#include "support/ImageMagickProgram.h"
#include "support/PictureBytes.h"
#include "support/TempDir.h"

using namespace torvek;

namespace {

class PictFromImageMagick : public ::testing::Test {
 protected:
  void SetUp() override {
    convert = test::imageMagick();
    if (!convert) GTEST_SKIP() << "ImageMagick is not installed";
  }

  // A picture of width x height, the PICT file ImageMagick writes of it with
  // options, and the pixels (0x00RRGGBB) the options leave of it.
  struct Made {
    std::string pict;
    std::vector<uint32_t> pixels;
  };
  Made made(int width, int height, const std::string& options) {
    const std::string source = dir.file("in.ppm");
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    EXPECT_TRUE(test::outputOf(*convert + " -seed 7 -size " + size + " plasma:fractal -depth 8 '" + source + "'"));
    const std::string pict = dir.file("out.pct");
    EXPECT_TRUE(test::outputOf(*convert + " '" + source + "' " + options + " -depth 8 'pict:" + pict + "'"));
    const auto rgb = test::outputOf(*convert + " '" + source + "' " + options + " -depth 8 -alpha off rgb:-");
    Made out;
    out.pict = test::readFile(pict);
    for (size_t i = 0; rgb && i + 2 < rgb->size(); i += 3) {
      const auto byte = [&](size_t k) { return uint32_t(static_cast<unsigned char>((*rgb)[i + k])); };
      out.pixels.push_back((byte(0) << 16) | (byte(1) << 8) | byte(2));
    }
    return out;
  }

  std::optional<std::string> convert;
  test::TempDir dir;
};

}  // namespace

TEST_F(PictFromImageMagick, EveryKindItWritesIsReadPixelForPixel) {
  struct Case {
    int width;
    int height;
    const char* options;
  } cases[] = {
      {40, 30, "-type TrueColor"},  {40, 30, "-type TrueColorAlpha"}, {40, 30, "-type Palette"},
      {40, 30, "-colors 16"},       {40, 30, "-colors 2"},            {40, 30, "-monochrome"},
      {40, 30, "-colorspace Gray"}, {300, 20, "-type TrueColor"},     {300, 20, "-type Palette"},
      {3, 2, "-type TrueColor"},    {3, 2, "-colorspace Gray"},       {8, 3, "-type Palette"},
      {7, 5, "-colorspace Gray"},   {7, 5, "-type TrueColorAlpha"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.options);
    const Made m = made(c.width, c.height, c.options);
    ASSERT_EQ(m.pixels.size(), size_t(c.width) * size_t(c.height));
    const PictPicture read = decodePictPicture(test::byteSpan(m.pict));
    ASSERT_EQ(read.status, DecoderStatus::Ok) << read.detail;
    EXPECT_EQ(read.picture.width, c.width);
    EXPECT_EQ(read.picture.height, c.height);
    EXPECT_EQ(read.picture.pixels, m.pixels);
  }
}

TEST_F(PictFromImageMagick, NarrowPicturesAreReadPixelForPixelThoughItPacksTheirRows) {
  // Rows under 8 bytes, which the format stores unpacked, ImageMagick writes
  // packed (a 7 x 5 palette picture in 966 bytes) but reads as they stand:
  // the decoder gives it the rows unpacked.
  struct Case {
    int width;
    const char* options;
  } cases[] = {
      {1, "-type Palette"},    {2, "-type Palette"},   {3, "-type Palette"},        {4, "-type Palette"},
      {5, "-type Palette"},    {6, "-type Palette"},   {7, "-type Palette"},        {7, "-colors 2"},
      {1, "-type TrueColor"},  {2, "-type TrueColor"}, {1, "-type TrueColorAlpha"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " wide " + c.options);
    const Made m = made(c.width, 5, c.options);
    ASSERT_EQ(m.pixels.size(), size_t(c.width) * 5);
    const PictPicture read = decodePictPicture(test::byteSpan(m.pict));
    ASSERT_EQ(read.status, DecoderStatus::Ok) << read.detail;
    EXPECT_EQ(read.picture.width, c.width);
    EXPECT_EQ(read.picture.pixels, m.pixels);
  }
}
