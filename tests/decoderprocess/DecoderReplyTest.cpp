// A decoder's answer, one layout for both programs: what a decoder writes
// reads back as it was, its rows where they lie, in each format; anything
// else, or a status the program does not answer with, is no answer.

#include "decoderprocess/DecoderReply.h"

#include <gtest/gtest.h>

#include "support/PictureBytes.h"

using namespace torvek;
using test::byteSpan;
using test::machine32;

namespace {

// Shifting the last status's bit left once and subtracting one sets that bit and every bit below
// it (0x100 would become 0x1FF), so every status up to the last counts as answered.
constexpr uint32_t kEveryStatus = (decoderStatusBit(kLastDecoderStatus) << 1) - 1;
// Small limits, so that a case over them stays small.
constexpr DecoderProgram kProgram{"torvek-test-decoder", "the test decoder", 100, 5000, kEveryStatus};
// These are the same limits as kProgram, where the cases below treat 100 as the longest side and
// 5000 as the most pixels, but only Ok and Damaged are allowed.
constexpr DecoderProgram kOnlyPictures{"torvek-test-decoder", "the test decoder", 100, 5000,
                                       decoderStatusBit(DecoderStatus::Ok) | decoderStatusBit(DecoderStatus::Damaged)};

// Builds the 20-byte head by hand: four start bytes, status, format, two spare zero bytes, then
// width, height and text length through test::le32 (4 + 1 + 1 + 2 + 12 = 20). This lets cases
// write heads that decoderReplyHead would not.
std::string head(uint8_t status, uint8_t format, uint32_t width, uint32_t height, uint32_t textLength) {
  return std::string("TDA1") + char(status) + char(format) + std::string(2, '\0') + test::le32(int32_t(width)) +
         test::le32(int32_t(height)) + test::le32(int32_t(textLength));
}

}  // namespace

TEST(DecoderReply, APictureReadsBackInItsFormatWithItsRowsWhereTheyLie) {
  // 3 x 2 pixels: rows of 12 bytes at 32 bits, of 4 (3 and one to the
  // boundary) at 8 bits.
  std::string table;
  // Entry i repeats i in each colour byte under 0x80000000, so index 0x10 reads back as
  // 0x80101010.
  for (uint32_t i = 0; i < kDecoderReplyColours; ++i) table += machine32(0x80000000u | i * 0x010101u);
  const std::string wide = machine32(0x11223344) + machine32(0xFF000000) + machine32(0x00FFFFFF) + machine32(1) + machine32(2) + machine32(3);
  // Two rows of three one-byte pixels, each followed by one padding byte to reach four bytes.
  const std::string narrow = std::string("\x10\x20\x30\0\x40\x50\x60\0", 8);
  // Pixel 2,1 is the sixth 32-bit word, 3, or byte 4 + 2 of the 8-bit rows, 0x60. Rgb32 sets the
  // top byte to 0xFF (0x11223344 becomes 0xFF223344), while Argb32 keeps it.
  const struct Case {
    PixelFormat format;
    std::string colours;
    std::string rows;
    uint64_t rowBytes;
    uint32_t first;  // the colour of the pixel at 0, 0
    uint32_t last;   // at 2, 1
  } cases[] = {
      {PixelFormat::Rgb32, "", wide, 12, 0xFF223344, 0xFF000003},
      {PixelFormat::Argb32, "", wide, 12, 0x11223344, 0x00000003},
      {PixelFormat::Grey8, "", narrow, 4, 0xFF101010, 0xFF606060},
      {PixelFormat::Indexed8, table, narrow, 4, 0x80101010, 0x80606060},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.format));
    // An Ok picture drops the text given to decoderReplyHead, so its head must match one built
    // with text length 0.
    const std::string bytes = decoderReplyHead(DecoderStatus::Ok, c.format, 3, 2, "dropped") + c.colours + c.rows;
    EXPECT_EQ(bytes.substr(0, 20), head(0, uint8_t(c.format), 3, 2, 0));
    const auto reply = readDecoderReply(byteSpan(bytes), kProgram);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, DecoderStatus::Ok);
    EXPECT_EQ(reply->format, c.format);
    EXPECT_EQ(reply->width, 3);
    EXPECT_EQ(reply->height, 2);
    EXPECT_TRUE(reply->text.empty());
    EXPECT_EQ(reply->rowBytes, c.rowBytes);
    EXPECT_EQ(reply->colours.size(), c.colours.size());
    // The rows must point into the given bytes, just past the head and the colour table.
    EXPECT_EQ(reply->rows.data(), byteSpan(bytes).data() + 20 + c.colours.size());
    EXPECT_EQ(reply->rows.size(), c.rows.size());
    EXPECT_EQ(reply->colourAt(0, 0), c.first);
    EXPECT_EQ(reply->colourAt(2, 1), c.last);
  }
}

TEST(DecoderReply, ARefusalCarriesItsReasonOrItsSizeAndNoPicture) {
  auto reply = readDecoderReply(byteSpan(decoderReplyHead(DecoderStatus::Refused, "unable to uncompress image")),
                                kProgram);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, DecoderStatus::Refused);
  EXPECT_EQ(reply->text, "unable to uncompress image");
  EXPECT_EQ(reply->format, PixelFormat::None);
  EXPECT_TRUE(reply->rows.empty());
  // A reason too long is cut.
  reply = readDecoderReply(
      byteSpan(decoderReplyHead(DecoderStatus::Unreadable, std::string(kDecoderReplyMaxText + 10, 'x'))), kProgram);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->text.size(), kDecoderReplyMaxText);
  // A size over the limits is the size.
  reply = readDecoderReply(byteSpan(decoderReplyHead(DecoderStatus::TooLarge, PixelFormat::None, 101, 7)), kProgram);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->width, 101);
  EXPECT_EQ(reply->height, 7);
}

TEST(DecoderReply, AnythingButAWholeAnswerOfTheProgramIsNone) {
  const std::string whole = decoderReplyHead(DecoderStatus::Ok, PixelFormat::Rgb32, 2, 2) + std::string(16, '\x7F');
  const std::string table(kDecoderReplyColours * 4, '\0');
  // Each case breaks one rule. 3 x 2 grey rows need 4 * 2 = 8 bytes, not 6. table.substr(4) is one
  // colour short. 0x80000000 * 2 is 2^32, which wraps to 0 in 32 bits. 100 x 100 = 10000 pixels is
  // over 5000. A 10 x 10 size is within the limits, so it cannot be too large.
  struct Case {
    const char* what;
    std::string bytes;
    const DecoderProgram* program = &kProgram;
  } cases[] = {
      {"empty", ""},
      {"head cut", whole.substr(0, 19)},
      {"pixels cut", whole.substr(0, whole.size() - 1)},
      {"a byte left over", whole + "x"},
      {"another start", "TQR1" + whole.substr(4)},
      {"unknown status", head(10, 0, 0, 0, 0)},
      {"a status the program does not answer with", decoderReplyHead(DecoderStatus::NotPict), &kOnlyPictures},
      {"unknown format", head(0, 5, 1, 1, 0) + std::string(4, '\0')},
      {"a picture without a format", head(0, 0, 1, 1, 0) + std::string(4, '\0')},
      {"a refusal with a format", head(7, 1, 0, 0, 0)},
      {"the spare bytes set", "TDA1" + std::string{0, 1, 0, 1} + whole.substr(8)},
      {"a picture of no size", head(0, 1, 0, 0, 0)},
      {"a side over the limits", head(0, 1, 101, 1, 0) + std::string(101 * 4, '\0')},
      {"more pixels than the limits", head(0, 3, 100, 100, 0) + std::string(100 * 100, '\0')},
      {"a size the numbers wrap", head(0, 1, 0x80000000u, 2, 0)},
      {"a picture with a text", head(0, 1, 1, 1, 1) + "x" + std::string(4, '\0')},
      {"too large, yet within the limits", head(3, 0, 10, 10, 0)},
      {"damaged, with a size", head(7, 0, 1, 1, 0)},
      {"8-bit rows without their padding", head(0, 3, 3, 2, 0) + std::string(6, '\0')},
      {"an indexed picture without its table", head(0, 4, 4, 1, 0) + std::string(4, '\0')},
      {"an indexed picture with part of its table", head(0, 4, 4, 1, 0) + table.substr(4) + std::string(4, '\0')},
      {"a grey picture with a table", head(0, 3, 4, 1, 0) + table + std::string(4, '\0')},
      {"a text too long", head(8, 0, 0, 0, kDecoderReplyMaxText + 1) + std::string(kDecoderReplyMaxText + 1, 'x')},
      {"a text longer than the bytes", head(8, 0, 0, 0, 10) + "abc"},
  };
  for (const Case& c : cases) EXPECT_FALSE(readDecoderReply(byteSpan(c.bytes), *c.program)) << c.what;
  // (And the whole one is one.)
  EXPECT_TRUE(readDecoderReply(byteSpan(whole), kProgram));
  // A 4 x 1 indexed picture needs no padding, so its full table plus four index bytes is a whole
  // answer.
  EXPECT_TRUE(readDecoderReply(byteSpan(head(0, 4, 4, 1, 0) + table + std::string(4, '\0')), kProgram));
}

TEST(DecoderReply, TheLongestAnswerHoldsTheLargestPictureOfAnyFormat) {
  // At 8 bits a width of 99 pads to 100, so 99 x 50 takes 5000 row bytes, plus the table.
  const uint64_t most = decoderReplyMaxBytes(kProgram);
  // 100 x 50 pixels: the most at 32 bits; at 8 bits, 99 x 50 with its
  // padding and the table.
  EXPECT_GE(most, kDecoderReplyHeadBytes + 100 * 50 * 4);
  EXPECT_GE(most, kDecoderReplyHeadBytes + kDecoderReplyColours * 4 + 100 * 50);
  EXPECT_GE(most, kDecoderReplyHeadBytes + kDecoderReplyMaxText);
}
