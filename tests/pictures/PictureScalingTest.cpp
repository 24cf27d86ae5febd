/*
 * Checks three scalers against small pictures whose pixel values record where they came from.
 * shrinkSize only computes a fitting size, rescaleNearest copies nearest source pixels into a
 * given size, and ShrinkPict combines the two, leaving pictures that already fit unchanged. Sizes
 * or bounds that are not positive give no result.
 */
#include "pictures/PictureScaling.h"

#include <gtest/gtest.h>

using namespace torvek;

namespace {

// Pixel (x, y) holds y * 100 + x, so an output value names its source pixel.
PixelBuffer numbered(int32_t w, int32_t h) {
  PixelBuffer b;
  b.width = w;
  b.height = h;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.pixels.push_back(uint32_t(y * 100 + x));
  return b;
}

}  // namespace

// One scale serves both sides and results round down. For example, 400 x 300 into 100 x 50 scales
// by 50/300, and 400 * 50 / 300 = 66.7 gives 66. Pictures already inside the bounds keep their
// size.
TEST(ShrinkSize, FitsBothSidesAndNeverEnlarges) {
  struct Case {
    int32_t w, h, maxW, maxH;
    PictureSize expected;
  };
  const Case cases[] = {
      {256, 256, 180, 180, {180, 180}},
      {180, 180, 180, 180, {180, 180}},
      {100, 50, 180, 180, {100, 50}},
      {400, 300, 100, 50, {66, 50}},  // the height limits, not the larger excess
      {300, 400, 50, 100, {50, 66}},
      {400, 300, 100, 100, {100, 75}},
      {22, 10, 15, 100, {15, 6}},  // the limiting side comes out at its bound
      {1000, 1, 100, 100, {100, 1}},  // a side never rounds down to 0
      {1, 1000, 100, 100, {1, 100}},
      {16384, 16384, 1, 1, {1, 1}},
  };
  for (const auto& c : cases) {
    const auto size = shrinkSize(c.w, c.h, c.maxW, c.maxH);
    ASSERT_TRUE(size) << c.w << "x" << c.h;
    EXPECT_EQ(*size, c.expected) << c.w << "x" << c.h << " into " << c.maxW << "x" << c.maxH;
  }
  // A zero or negative side, in the picture or the bound, gives no size.
  for (const auto& [w, h, mw, mh] : {std::array{0, 5, 10, 10}, {5, -1, 10, 10}, {5, 5, 0, 10}, {5, 5, 10, -2}})
    EXPECT_FALSE(shrinkSize(w, h, mw, mh));
}

// Each output coordinate takes source index out * sourceSide / targetSide, rounded down. Going 10
// wide to 3 gives 0, 3.33 → 3 and 6.67 → 6; going 2 to 4 gives 0, 0, 1, 1.
TEST(RescaleNearest, RepeatsOrSkipsSourcePixels) {
  const auto up = rescaleNearest(numbered(2, 2), 4, 4);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->pixels, (std::vector<uint32_t>{0, 0, 1, 1, 0, 0, 1, 1, 100, 100, 101, 101, 100, 100, 101, 101}));

  const auto down = rescaleNearest(numbered(10, 1), 3, 1);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->pixels, (std::vector<uint32_t>{0, 3, 6}));

  // Each axis on its own.
  const auto squeezed = rescaleNearest(numbered(4, 4), 2, 4);
  ASSERT_TRUE(squeezed);
  EXPECT_EQ(squeezed->pixels, (std::vector<uint32_t>{0, 2, 100, 102, 200, 202, 300, 302}));
}

// An empty source still yields a target of the asked size filled with 0. A target with a side of
// 0, a negative side or a width of 20000 gives none.
TEST(RescaleNearest, NoSourceGivesAnUnpaintedPictureAndBadSizesNone) {
  const auto blank = rescaleNearest(PixelBuffer{}, 3, 2);
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->pixels, std::vector<uint32_t>(6, 0));
  EXPECT_FALSE(rescaleNearest(numbered(2, 2), 0, 4));
  EXPECT_FALSE(rescaleNearest(numbered(2, 2), 4, -1));
  EXPECT_FALSE(rescaleNearest(numbered(2, 2), 20000, 4));
}

// Unlike rescaleNearest, an empty source gives none here. A picture that fits keeps its exact
// pixels, and a larger one gets shrinkSize's size, here 66 x 50.
TEST(ShrinkPict, KeepsAFittingPictureAndShrinksALargerOne) {
  const auto same = ShrinkPict(numbered(100, 50), 180, 180);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->pixels, numbered(100, 50).pixels);

  const auto shrunk = ShrinkPict(numbered(400, 300), 100, 50);
  ASSERT_TRUE(shrunk);
  EXPECT_EQ(shrunk->width, 66);
  EXPECT_EQ(shrunk->height, 50);
  EXPECT_EQ(shrunk->pixels.size(), 66u * 50u);

  EXPECT_FALSE(ShrinkPict(numbered(4, 4), 0, 10));
  EXPECT_FALSE(ShrinkPict(PixelBuffer{}, 10, 10));
}
