/*
 * Checks how 16-bit stored pixels become 32-bit colours under two rules, WhiteRespecting and
 * BlackLikeWhite, using decodePixel16 as the reference. The stream readers (ReadRGBsurface,
 * ReadRGBsurfaceBlackLikeWhite, readRGBsurface) and the row decoder decodePixelRows must all give
 * the same colours. Further tests cover top-down and bottom-up row order and reads in chunks. They
 * also check that short data leaves the reader and buffer untouched, that a buffer too small is
 * refused, the wording of each message, and targets with their own stride and alpha.
 */
#include "pictures/RGBSurface.h"

#include <gtest/gtest.h>

#include "support/PictureBytes.h"

using namespace torvek;
using test::pixelValues;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// The fill value 0xABCDEF and the format X1R5G5B5 let a test see whether a reader wrote pixels or
// changed the format.
PixelBuffer blank(int32_t w, int32_t h) {
  PixelBuffer b;
  b.width = w;
  b.height = h;
  b.format = PixelBuffer::Format::X1R5G5B5;
  b.pixels.assign(size_t(w) * size_t(h), 0xABCDEF);
  return b;
}

std::unique_ptr<BinaryReader> stream(const std::string& bytes, ByteOrder order = ByteOrder::LittleEndian) {
  auto in = BinaryReader::fromBytes(bytes);
  in->setByteOrder(order);
  return in;
}

}  // namespace

struct PixelCase {
  uint16_t stored;
  uint32_t whiteRespecting;
  uint32_t blackLikeWhite;
};

// Each 5-bit channel moves up 3 bits with zeros below, e.g. 0x5294 splits into 20, 20, 20 and
// gives 0xA0A0A0. Under WhiteRespecting, 0x7FFF alone becomes pure white and the top bit is
// ignored (0xFFFF gives 0xF8F8F8). In the rows shown, BlackLikeWhite instead turns 0xFFFF, 0x8000,
// 0x8010, 0x0000 and 0x000F white, while 0x0010 keeps its blue 0x80.
TEST(RGBSurface, EachValueDecodesUnderBothRules) {
  const PixelCase cases[] = {
      {0x7FFF, kWhite, kWhite},          {0x7FFE, 0xF8F8F0, 0xF8F8F0}, {0x7C00, 0xF80000, 0xF80000},
      {0x03E0, 0x00F800, 0x00F800},      {0x001F, 0x0000F8, 0x0000F8}, {0xFFFF, 0xF8F8F8, kWhite},
      {0x8000, 0x000000, kWhite},        {0x0000, 0x000000, kWhite},   {0x000F, 0x000078, kWhite},
      {0x0010, 0x000080, 0x000080},      {0x8010, 0x000080, kWhite},   {0x5294, 0xA0A0A0, 0xA0A0A0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(decodePixel16(c.stored, WhiteRule::WhiteRespecting), c.whiteRespecting);
    EXPECT_EQ(decodePixel16(c.stored, WhiteRule::BlackLikeWhite), c.blackLikeWhite);
    // The stream readers give the same colours as the single-pixel rule.
    auto le = stream(pixelValues({c.stored}));
    auto be = stream(pixelValues({c.stored}, true), ByteOrder::BigEndian);
    PixelBuffer a = blank(1, 1), b = blank(1, 1);
    // A successful read also switches the buffer's format to Rgb32.
    ASSERT_EQ(ReadRGBsurface(*le, a, true), SurfaceResult::Ok);
    ASSERT_EQ(ReadRGBsurfaceBlackLikeWhite(*be, b, true), SurfaceResult::Ok);
    EXPECT_EQ(a.pixels[0], c.whiteRespecting);
    EXPECT_EQ(b.pixels[0], c.blackLikeWhite);
    EXPECT_EQ(a.format, PixelBuffer::Format::Rgb32);
  }
}

// Width 13 gives a height of 65541 / 13 = 5041 rows, 65533 values in all. The target's third field
// is ORed into each pixel, as the expected alpha | decodePixel16 shows, so both a zero and a full
// alpha are tried.
TEST(RGBSurface, WholeRowsDecodeEveryValueAsTheSinglePixelRule) {
  // Every 16-bit value, in rows whose width leaves a tail after the blocks
  // that are decoded together.
  std::vector<uint16_t> values(65536 + 5);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint16_t>(i);
  const int32_t width = 13, height = static_cast<int32_t>(values.size() / width);
  values.resize(size_t(width) * height);
  for (const bool big : {false, true}) {
    for (const auto rule : {WhiteRule::WhiteRespecting, WhiteRule::BlackLikeWhite}) {
      for (const uint32_t alpha : {0u, 0xFF000000u}) {
        const std::string bytes = pixelValues(values, big);
        std::vector<uint32_t> out(values.size());
        decodePixelRows(reinterpret_cast<const unsigned char*>(bytes.data()), width, height, 0, height,
                        big ? ByteOrder::BigEndian : ByteOrder::LittleEndian, true, rule, {out.data(), width, alpha});
        for (size_t i = 0; i < values.size(); ++i) {
          ASSERT_EQ(out[i], alpha | decodePixel16(values[i], rule)) << std::hex << values[i] << " big " << big;
        }
      }
    }
  }
}

// Values 1 to 4 are blue 1 to 4, decoding to 8, 16, 24 and 32. With the flag false, the first
// stored row lands on the last picture row.
TEST(RGBSurface, RowsRunTopDownOrBottomUp) {
  const uint16_t a = 0x0001, b = 0x0002, c = 0x0003, d = 0x0004;
  auto in = stream(pixelValues({a, b, c, d}));
  PixelBuffer top = blank(2, 2);
  ASSERT_EQ(ReadRGBsurface(*in, top, true), SurfaceResult::Ok);
  EXPECT_EQ(top.pixels, (std::vector<uint32_t>{8, 16, 24, 32}));  // (0,0)=a (1,0)=b (0,1)=c (1,1)=d

  in = stream(pixelValues({a, b, c, d}));
  PixelBuffer bottom = blank(2, 2);
  ASSERT_EQ(ReadRGBsurface(*in, bottom, false), SurfaceResult::Ok);
  EXPECT_EQ(bottom.pixels, (std::vector<uint32_t>{24, 32, 8, 16}));  // (0,1)=a (1,1)=b (0,0)=c (1,0)=d
  EXPECT_TRUE(in->eof());
}

// The mask keeps bit 15 and bit 0 clear. Sampling every 37th stored row and every 101st column
// checks that row placement holds across chunk boundaries in both orders.
TEST(RGBSurface, LargeBlocksDecodeAcrossReadChunks) {
  // Rows of 3000 pixels: the reader takes a few dozen rows at a time.
  const int32_t w = 3000, h = 200;
  std::vector<uint16_t> values(size_t(w) * h);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<uint16_t>((i * 7 + i / w) & 0x7FFE);
  for (const bool topDown : {true, false}) {
    auto in = stream(pixelValues(values, true), ByteOrder::BigEndian);
    PixelBuffer pic = blank(w, h);
    ASSERT_EQ(ReadRGBsurface(*in, pic, topDown), SurfaceResult::Ok);
    for (int32_t stored = 0; stored < h; stored += 37) {
      const int32_t y = topDown ? stored : h - 1 - stored;
      for (int32_t x = 0; x < w; x += 101) {
        ASSERT_EQ(pic.pixels[size_t(y) * w + x], decodePixel16(values[size_t(stored) * w + x], WhiteRule::WhiteRespecting))
            << x << "," << stored;
      }
    }
  }
}

// The read starts at offset 2 and must end at the last byte. With one byte missing, nothing moves:
// the position stays at 2 and both the pixels and the format are left as they were.
TEST(RGBSurface, ExactlyEnoughDataDecodesAndOneByteLessReadsNothing) {
  const std::string bytes = "xx" + pixelValues({0x7C00, 0x03E0, 0x001F, 0x7FFF});
  auto in = stream(bytes);
  in->seek(2);
  PixelBuffer pic = blank(2, 2);
  EXPECT_EQ(ReadRGBsurface(*in, pic, true), SurfaceResult::Ok);
  EXPECT_EQ(in->position(), bytes.size());

  for (const auto rule : {WhiteRule::WhiteRespecting, WhiteRule::BlackLikeWhite}) {
    auto shorter = stream(bytes.substr(0, bytes.size() - 1));
    shorter->seek(2);
    PixelBuffer untouched = blank(2, 2);
    const SurfaceResult r = rule == WhiteRule::WhiteRespecting ? ReadRGBsurface(*shorter, untouched, true)
                                                               : ReadRGBsurfaceBlackLikeWhite(*shorter, untouched, true);
    EXPECT_EQ(r, SurfaceResult::TooFewData);
    EXPECT_EQ(shorter->position(), 2u);
    EXPECT_EQ(untouched.pixels, blank(2, 2).pixels);
    EXPECT_EQ(untouched.format, PixelBuffer::Format::X1R5G5B5);
  }
}

// The 2 x 2 buffer holds only 3 pixels. With 8 bytes available it is refused as NoSurface before
// the reader moves. With only 6 bytes the shortage is reported instead, so the data length is
// checked first.
TEST(RGBSurface, ABufferWithoutItsPixelsIsNoSurfaceButShortDataIsReportedFirst) {
  PixelBuffer lying = blank(2, 2);
  lying.pixels.resize(3);
  auto enough = stream(pixelValues({1, 2, 3, 4}));
  EXPECT_EQ(ReadRGBsurface(*enough, lying, true), SurfaceResult::NoSurface);
  EXPECT_EQ(enough->position(), 0u);
  auto tooFew = stream(pixelValues({1, 2, 3}));
  EXPECT_EQ(ReadRGBsurface(*tooFew, lying, true), SurfaceResult::TooFewData);
}

// Each rule has its own message text, and Ok gives an empty string.
TEST(RGBSurface, MessagesOfEachVariant) {
  EXPECT_EQ(rgbSurfaceMessage(SurfaceResult::TooFewData, WhiteRule::WhiteRespecting),
            "Error: ReadRGBSurface: too few pixel datas in file, no graphic was read.");
  EXPECT_EQ(rgbSurfaceMessage(SurfaceResult::NoSurface, WhiteRule::WhiteRespecting),
            "Warning (ReadRGBSurface): RGBSurface is NIL, no graphics processed.");
  EXPECT_EQ(rgbSurfaceMessage(SurfaceResult::TooFewData, WhiteRule::BlackLikeWhite),
            "Error: ReadRGBSurfaceWhiteRespecting: too few pixel datas in file, no graphic was read.");
  EXPECT_EQ(rgbSurfaceMessage(SurfaceResult::NoSurface, WhiteRule::BlackLikeWhite),
            "Warning (ReadRGBSurfaceBlackLikeWhite): RGBSurface is NIL, no graphics processed.");
  EXPECT_EQ(rgbSurfaceMessage(SurfaceResult::Ok, WhiteRule::BlackLikeWhite), "");
}

// A stride of 3 for a 2-wide picture leaves each row's third slot as it was. The alpha 0xFF000000
// is ORed into every written pixel, so stored black 0x0000 becomes 0xFF000000.
TEST(RGBSurface, DisplayTargetsGetTheirAlphaAndStride) {
  // A target wider than the picture (a padded image row) keeps its padding.
  std::vector<uint32_t> rows(2 * 3, 0x12345678);
  auto in = stream(pixelValues({0x7FFF, 0x0000, 0x7C00, 0x001F}));
  ASSERT_EQ(readRGBsurface(*in, 2, 2, true, WhiteRule::WhiteRespecting, {rows.data(), 3, 0xFF000000u}),
            SurfaceResult::Ok);
  EXPECT_EQ(rows, (std::vector<uint32_t>{0xFFFFFFFF, 0xFF000000, 0x12345678, 0xFFF80000, 0xFF0000F8, 0x12345678}));
}
