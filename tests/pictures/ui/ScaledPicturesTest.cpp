/*
 * Tests the picture scaling and RGB surface reading: CreateOVMfromPicture stretches by repeating
 * source pixels, and gives white for no source or null for a zero size. ShrinkPict returns a
 * fitting picture itself and otherwise shrinks it to the tighter bound. The surface readers report
 * a short stream without writing the picture.
 */
#include "pictures/ui/ScaledPictures.h"

#include <gtest/gtest.h>

#include "core/BinaryStream.h"
#include "pictures/ui/PictureDecoding.h"
#include "support/PictureBytes.h"
#include "support/ScriptedUi.h"

using namespace torvek;
using platform::Picture;

namespace {

// Each pixel has its own colour, so any scaled pixel shows which source pixel it came from.
platform::PicturePtr quarters() {
  auto p = Picture::create(2, 2);
  p->setPixel(0, 0, 0x110000);
  p->setPixel(1, 0, 0x002200);
  p->setPixel(0, 1, 0x000033);
  p->setPixel(1, 1, 0x444444);
  return p;
}

}  // namespace

TEST(ScaledPictures, TheOverviewStretchRepeatsSourcePixels) {
  // Stretching 2 by 2 to 4 by 4 doubles each pixel: (1,1) comes from source (0,0), (2,1) from
  // (1,0), and (3,3) from (1,1).
  const auto big = CreateOVMfromPicture(quarters(), 4, 4);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->pixel(1, 1), 0x110000u);
  EXPECT_EQ(big->pixel(2, 1), 0x002200u);
  EXPECT_EQ(big->pixel(1, 2), 0x000033u);
  EXPECT_EQ(big->pixel(3, 3), 0x444444u);

  const auto blank = CreateOVMfromPicture(nullptr, 3, 2);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->width(), 3);
  EXPECT_EQ(blank->pixel(2, 1), 0xFFFFFFu);
  EXPECT_EQ(CreateOVMfromPicture(quarters(), 0, 5), nullptr);
}

TEST(ScaledPictures, ShrinkingKeepsAFittingPictureItself) {
  const auto p = quarters();
  EXPECT_EQ(ShrinkPict(p, 180, 180), p);
  EXPECT_EQ(ShrinkPict(nullptr, 10, 10), nullptr);
  EXPECT_EQ(ShrinkPict(p, 0, 10), nullptr);
  auto wide = Picture::create(400, 300);
  // Height is the tighter bound (50/300 against 100/400), so height is 50 and width 400*50/300 =
  // 66.67, kept as 66.
  const auto shrunk = ShrinkPict(wide, 100, 50);
  ASSERT_NE(shrunk, nullptr);
  EXPECT_EQ(shrunk->width(), 66);
  EXPECT_EQ(shrunk->height(), 50);
}

TEST(PictureDecoding, GadgetStyleDecodingTellsAShortStream) {
  test::ScopedScriptedUi ui;
  // Three values for a 2 by 2 picture that needs four.
  auto in = BinaryReader::fromBytes(test::pixelValues({0x0000, 0x7FFF, 0x1234}));
  auto picture = Picture::create(2, 2);
  EXPECT_EQ(ReadRGBsurfaceBlackLikeWhite(in.get(), picture.get(), true), SurfaceResult::TooFewData);
  EXPECT_EQ(picture->pixel(0, 0), 0xFFFFFFu);  // untouched
  EXPECT_EQ(ReadRGBsurface(nullptr, picture.get(), true), SurfaceResult::NoSurface);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{
                             "Error: ReadRGBSurfaceWhiteRespecting: too few pixel datas in file, no graphic was read."}));

  in = BinaryReader::fromBytes(test::pixelValues({0x0000, 0x7FFF, 0x1234, 0x8000}));
  ASSERT_EQ(ReadRGBsurfaceBlackLikeWhite(in.get(), picture.get(), false), SurfaceResult::Ok);
  EXPECT_EQ(picture->pixel(0, 1), 0xFFFFFFu);
  EXPECT_EQ(picture->pixel(0, 0), 0x2088A0u);
  EXPECT_EQ(picture->pixel(1, 0), 0xFFFFFFu);

  in = BinaryReader::fromBytes(test::pixelValues({0x0000, 0x7C00}));
  SurfaceResult result = SurfaceResult::Ok;
  const auto made = pictureFromRGBsurface(*in, 2, 1, true, WhiteRule::WhiteRespecting, result);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(result, SurfaceResult::Ok);
  EXPECT_EQ(made->pixel(0, 0), 0x000000u);
  // 0x7C00 sets bits 10 to 14, a five-bit red of 31, and 31 shifted left by 3 is 0xF8.
  EXPECT_EQ(made->pixel(1, 0), 0xF80000u);
  // The first call used both values, so this one finds the reader empty.
  EXPECT_EQ(pictureFromRGBsurface(*in, 2, 1, true, WhiteRule::WhiteRespecting, result), nullptr);
  EXPECT_EQ(result, SurfaceResult::TooFewData);
}
