// The decoder's answer: what the decoder writes reads back as it was, and
// anything else is no answer.

#include "pictures/PictReply.h"

#include <gtest/gtest.h>

#include "support/PictureBytes.h"

using namespace torvek;
using test::byteSpan;

namespace {

// Builds an Ok picture whose pixel i is 0x010203 times (i + 1). For 3 x 2 the six pixels run from
// 0x010203 and 0x020406 up to 0x060C12, all distinct and within 24 bits, so a pixel read from the
// wrong place or with its bytes turned round shows.
PictPicture picture(int32_t width, int32_t height) {
  PictPicture p;
  p.status = PictStatus::Ok;
  p.picture.width = width;
  p.picture.height = height;
  for (int32_t i = 0; i < width * height; ++i) p.picture.pixels.push_back(0x010203u * static_cast<uint32_t>(i + 1));
  return p;
}

// Builds the 20-byte head the reader expects: the four bytes TPR2, the status byte, three spare
// zero bytes, then width, height and text length as little-endian 32-bit numbers. The unsigned
// sides pass through int32_t only to reach le32, so 0x80000000 keeps its four bytes.
std::string head(uint8_t status, uint32_t width, uint32_t height, uint32_t textLength) {
  return std::string("TPR2") + static_cast<char>(status) + std::string(3, '\0') +
         test::le32(static_cast<int32_t>(width)) +
         test::le32(static_cast<int32_t>(height)) + test::le32(static_cast<int32_t>(textLength));
}

}  // namespace

TEST(PictReply, APictureReadsBackPixelForPixel) {
  const std::string bytes = pictReplyBytes(picture(3, 2));
  EXPECT_EQ(bytes.substr(0, 20), head(0, 3, 2, 0));
  // The first pixel, 0x010203, follows the head at byte 20 with FFh added as its top byte.
  EXPECT_EQ(bytes.substr(20, 4), std::string("\x03\x02\x01\xFF", 4));  // 0xFFRRGGBB, little-endian
  const auto reply = readPictReply(byteSpan(bytes));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, PictStatus::Ok);
  EXPECT_EQ(reply->width, 3);
  EXPECT_EQ(reply->height, 2);
  // pixel(i) gives back each colour as it was put in, without the FFh written above it.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(reply->pixel(i), 0x010203u * (i + 1));
}

TEST(PictReply, ARefusalCarriesItsReasonAndNoPicture) {
  PictPicture refused;
  refused.status = PictStatus::Refused;
  refused.detail = "unable to uncompress image";
  auto reply = readPictReply(byteSpan(pictReplyBytes(refused)));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, PictStatus::Refused);
  EXPECT_EQ(reply->text, "unable to uncompress image");
  EXPECT_TRUE(reply->pixels.empty());
  // A reason too long is cut; a picture over the limits becomes a refusal.
  refused.detail = std::string(kPictReplyMaxText + 10, 'x');
  // Reading refuses a text over kPictReplyMaxText, so a longer reason must be cut by the writer
  // for the reply to read at all.
  reply = readPictReply(byteSpan(pictReplyBytes(refused)));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->text.size(), kPictReplyMaxText);
  PictPicture tooWide = picture(1, 1);
  // The reader would refuse a side one past kPictMaxSide, so the writer answers with a refusal
  // instead of the picture.
  tooWide.picture.width = kPictMaxSide + 1;
  reply = readPictReply(byteSpan(pictReplyBytes(tooWide)));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, PictStatus::Refused);
}

TEST(PictReply, AnythingButAWholeAnswerIsNone) {
  // The cases are either this 2 x 2 answer spoiled in one place, such as byte 6 (one of the spare
  // bytes) set to 1, or a head written by hand.
  const std::string whole = pictReplyBytes(picture(2, 2));
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"head cut", whole.substr(0, 19)},
      {"the spare bytes set", whole.substr(0, 6) + "\x01" + whole.substr(7)},
      {"pixels cut", whole.substr(0, whole.size() - 1)},
      {"a byte left over", whole + "x"},
      {"another start", "TPR1" + whole.substr(4)},
      {"unknown status", head(7, 0, 0, 0)},
      {"a picture of no size", head(0, 0, 0, 0)},
      {"a side over the limits", head(0, kPictMaxSide + 1, 1, 0) + std::string((kPictMaxSide + 1) * 4, '\0')},
      {"more pixels than the limits", head(0, 8192, 8192, 0)},
      {"a size the numbers wrap", head(0, 0x80000000u, 2, 0)},
      {"a picture with a text", head(0, 1, 1, 1) + "x" + std::string(4, '\0')},
      {"a refusal with a size", head(3, 1, 1, 0) + std::string(4, '\0')},
      {"a text too long", head(3, 0, 0, kPictReplyMaxText + 1) + std::string(kPictReplyMaxText + 1, 'x')},
      {"a text longer than the bytes", head(3, 0, 0, 10) + "abc"},
  };
  for (const Case& c : cases) {
    // No case may give a reply, not even one that carries a status.
    EXPECT_FALSE(readPictReply(byteSpan(c.bytes))) << c.what;
  }
}
