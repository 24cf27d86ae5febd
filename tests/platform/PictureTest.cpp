/*
 * Checks Picture, read and written as 0xRRGGBB values, and Graphics, which draws onto a Picture.
 * Each Graphics is closed in its own block before pixels are read. Pictures start white, ignore
 * writes outside their bounds and read 0 there, and refuse bad sizes and buffers shorter than
 * their size. They also turn 16-bit X1R5G5B5 buffers into colours. The Graphics tests pin the
 * exact pixels of rectangles, lines and scaled pictures, text measuring and wrapping, and white
 * transparency; the last test shows 8-bit images kept as given until changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QPainter>

#include "core/PixelBuffer.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

using namespace torvek;
using platform::Graphics;
using platform::Picture;

TEST(Picture, PixelsReadAndWriteAndStayInside) {
  auto pic = Picture::create(4, 3);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->pixel(0, 0), 0xFFFFFFu);  // new pictures are white
  pic->setPixel(3, 2, 0x123456);
  EXPECT_EQ(pic->pixel(3, 2), 0x123456u);
  pic->setPixel(4, 0, 0x000000);  // outside: ignored
  pic->setPixel(-1, 0, 0x000000);
  // Reads outside the picture give 0, not an error.
  EXPECT_EQ(pic->pixel(4, 0), 0u);
  EXPECT_EQ(pic->pixel(0, -1), 0u);
}

TEST(Picture, RefusesEmptyAndHostileSizes) {
  // A zero, negative or overly large side gives null instead of a picture.
  EXPECT_EQ(Picture::create(0, 5), nullptr);
  EXPECT_EQ(Picture::create(5, -1), nullptr);
  EXPECT_EQ(Picture::create(100000, 1), nullptr);
  EXPECT_EQ(Picture::create(30000, 30000), nullptr);
  PixelBuffer lying;
  lying.width = 4;
  lying.height = 4;
  lying.pixels.resize(3);  // fewer pixels than the size says
  // The buffer holds 3 pixels where 4 x 4 needs 16, so the result is null.
  EXPECT_EQ(Picture::fromPixelBuffer(lying), nullptr);
}

TEST(Picture, SixteenBitBuffersShowAsTheGamesShowThem) {
  PixelBuffer buffer;
  buffer.width = 4;
  buffer.height = 1;
  buffer.format = PixelBuffer::Format::X1R5G5B5;
  // 0x7C00 sets the five red bits to 31 and reads 0xF80000, which is 31 shifted left by three;
  // 0x001F does the same for blue. 0x7FFE has blue 30, which reads 0xF0. All-ones 0x7FFF, though,
  // reads full white 0xFFFFFF rather than 0xF8F8F8.
  buffer.pixels = {0x7FFF, 0x7C00, 0x001F, 0x7FFE};
  auto pic = Picture::fromPixelBuffer(buffer);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(pic->pixel(1, 0), 0xF80000u);
  EXPECT_EQ(pic->pixel(2, 0), 0x0000F8u);
  EXPECT_EQ(pic->pixel(3, 0), 0xF8F8F0u);
}

TEST(Picture, WhiteIsTransparentWhenDrawnWithTheFlag) {
  auto sprite = Picture::create(2, 1);
  sprite->setPixel(1, 0, 0x0000FF);  // pixel 0 stays white
  auto target = Picture::create(2, 1);
  target->setPixel(0, 0, 0xFF0000);
  target->setPixel(1, 0, 0xFF0000);
  // With the flag set, the sprite's white pixels are skipped when it is drawn.
  sprite->setTransparent(1);
  {
    Graphics g(*target);
    g.drawPicture(*sprite, 0, 0);
  }
  EXPECT_EQ(target->pixel(0, 0), 0xFF0000u);  // white let the red through
  EXPECT_EQ(target->pixel(1, 0), 0x0000FFu);
  // With the flag off, white is drawn like any other colour and covers the red.
  sprite->setTransparent(0);
  {
    Graphics g(*target);
    g.drawPicture(*sprite, 0, 0);
  }
  EXPECT_EQ(target->pixel(0, 0), 0xFFFFFFu);
}

TEST(Graphics, RectanglesCoverExactlyTheirPixels) {
  auto pic = Picture::create(6, 6);
  {
    Graphics g(*pic);
    g.setForeColor(0x000000);
    // The outline covers x and y from 1 to 4, so a width of 4 spans 4 pixels, not 5; the fill at
    // 2,2 of size 2 covers 2 to 3.
    g.drawRect(1, 1, 4, 4);
    g.setForeColor(0x00FF00);
    g.fillRect(2, 2, 2, 2);
  }
  EXPECT_EQ(pic->pixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(pic->pixel(1, 1), 0x000000u);
  EXPECT_EQ(pic->pixel(4, 4), 0x000000u);
  EXPECT_EQ(pic->pixel(5, 5), 0xFFFFFFu);
  EXPECT_EQ(pic->pixel(2, 2), 0x00FF00u);
  EXPECT_EQ(pic->pixel(3, 3), 0x00FF00u);
  EXPECT_EQ(pic->pixel(4, 1), 0x000000u);
}

TEST(Graphics, LinesCoverTheirPixelsWithThePenBelowAndRight) {
  // The picture as rows of '#' (black) and '.' (white).
  auto rows = [](const Picture& p) {
    std::vector<std::string> out;
    for (int y = 0; y < p.height(); ++y) {
      std::string row;
      for (int x = 0; x < p.width(); ++x) row += p.pixel(x, y) == 0 ? '#' : '.';
      out.push_back(row);
    }
    return out;
  };
  auto pic = Picture::create(7, 5);
  {
    Graphics g(*pic);
    g.setForeColor(0x000000);
    // From (0,0) to (4,2), one pixel per step: x 0 on row 0, x 1 to 2 on row 1, x 3 to 4 on row 2.
    // The vertical line covers both ends, rows 2 to 4.
    g.drawLine(0, 0, 4, 2);  // diagonal, one pixel per step
    g.drawLine(6, 4, 6, 2);  // vertical, drawn bottom up
    g.setPenWidth(2);
    // The 2-wide pen covers x 0 to 3, one column past the end, and the row below lies outside the
    // picture.
    g.drawLine(0, 4, 2, 4);  // the pen hangs to the right
  }
  EXPECT_EQ(rows(*pic), (std::vector<std::string>{"#......",  //
                                                  ".##....",  //
                                                  "...##.#",  //
                                                  "......#",  //
                                                  "####..#"}));
}

TEST(Graphics, TextIsMeasuredAndWraps) {
  auto pic = Picture::create(200, 100);
  Graphics g(*pic);
  g.setTextSize(12);
  const int narrow = g.stringWidth("ii");
  const int wide = g.stringWidth("WWWW WWWW");
  EXPECT_GT(wide, narrow);
  EXPECT_GT(g.textHeight(), 0);
  g.setBold(true);
  EXPECT_GE(g.stringWidth("WWWW WWWW"), wide);
  // Width 0 means no wrapping, so one short word is as tall as with a 500 limit.
  EXPECT_EQ(g.stringHeight("one", 0), g.stringHeight("one", 500));
  // A limit just over one "WWWW" makes three words wrap onto more lines.
  EXPECT_GT(g.stringHeight("WWWW WWWW WWWW", g.stringWidth("WWWW") + 2), g.stringHeight("WWWW", 0));
}

TEST(Graphics, ScaledPictureFillsTheDestination) {
  auto src = Picture::create(2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) src->setPixel(x, y, 0x102030);
  auto dst = Picture::create(8, 8);
  {
    Graphics g(*dst);
    // Source 0,0 of size 2x2 is scaled into a 4x4 area at 2,2, covering 2 to 5, so 6,6 stays
    // white.
    g.drawPicture(*src, 2, 2, 4, 4, 0, 0, 2, 2);
  }
  EXPECT_EQ(dst->pixel(2, 2), 0x102030u);
  EXPECT_EQ(dst->pixel(5, 5), 0x102030u);
  EXPECT_EQ(dst->pixel(6, 6), 0xFFFFFFu);
}

TEST(Picture, AnEightBitPictureStaysAsItCameUntilItIsChanged) {
  // Grey, and 256 colours (a decoder's pictures of 8 bits a pixel, painted
  // as they are): kept, read as colours, and made 32-bit by a change.
  QImage grey(3, 2, QImage::Format_Grayscale8);
  grey.fill(0x40);
  QImage indexed(3, 2, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(1, 2, 3), qRgb(200, 100, 50)});
  indexed.fill(1);
  // Grey 0x40 reads as 0x404040, and indexed entry 1, qRgb(200,100,50), reads as 0xC86432.
  for (const auto& [image, colour] : {std::pair{grey, 0x404040u}, {indexed, 0xC86432u}}) {
    SCOPED_TRACE(image.format());
    Picture picture(image);
    EXPECT_EQ(picture.image().format(), image.format());
    EXPECT_EQ(picture.image().constBits(), image.constBits());  // not copied
    EXPECT_EQ(picture.pixel(2, 1), colour);
    // A write turns the image into RGB32, and the other pixels keep their colours.
    picture.setPixel(0, 0, 0x123456);
    EXPECT_EQ(picture.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(picture.pixel(0, 0), 0x123456u);
    EXPECT_EQ(picture.pixel(2, 1), colour);
    Picture painted(image);
    // Asking for mutableImage also converts, even before any pixel is written.
    EXPECT_EQ(painted.mutableImage().format(), QImage::Format_RGB32);
  }
}
