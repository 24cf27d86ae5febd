// The message words for a picture size that a file asks for and no picture
// may have: each names the limit the size is over.
#include "pictures/PictureLimits.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace torvek;

TEST(PictureLimits, ASizeRefusedIsToldWithTheLimitItIsOver) {
  struct Case {
    int64_t width, height;
    const char* text;
  };
  const Case cases[] = {
      {16384, 4096, ""},
      {1, 1, ""},
      {16385, 1, "the picture's size of 16385 x 1 pixels is over the limit of 16384 pixels a side"},
      {1, 65535, "the picture's size of 1 x 65535 pixels is over the limit of 16384 pixels a side"},
      {16384, 4097, "the picture's size of 16384 x 4097 pixels is over the limit of 67108864 pixels in all"},
      {0, 0, "the picture's size of 0 x 0 pixels is no picture's size"},
      {-3, 70000, "the picture's size of -3 x 70000 pixels is no picture's size"},
  };
  for (const Case& c : cases) EXPECT_EQ(pictureSizeLimitText(c.width, c.height), c.text) << c.width << "x" << c.height;
}
