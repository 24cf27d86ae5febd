// The picture decoder's answer: what the decoder writes reads back as it
// was, its pixels where they lie; anything else is no answer; and what the
// editor makes of each answer and of a run that gave none.

#include "pictures/PictureReply.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/PictureBytes.h"

using namespace torvek;
using test::byteSpan;

namespace {

// Builds the 20-byte answer head by hand, so the tests check pictureReplyHead against a fixed
// layout: the start "TQR1", one status byte, one alpha byte, two zero spare bytes, then width,
// height and text length, each written by test::le32.
std::string head(uint8_t status, uint8_t alpha, uint32_t width, uint32_t height, uint32_t textLength) {
  return std::string("TQR1") + char(status) + char(alpha) + std::string(2, '\0') +
         test::le32(static_cast<int32_t>(width)) + test::le32(static_cast<int32_t>(height)) +
         test::le32(static_cast<int32_t>(textLength));
}

// Sets only the answer, so the run's end and code keep their defaults; every answer-based case
// below goes through this.
DecoderRun exited(std::string answer) {
  DecoderRun run;
  run.answer = DecoderAnswer::of(std::move(answer));
  return run;
}

}  // namespace

// Shows that an Ok head matches head(0, alpha, 3, 2, 0): the "dropped" text is not written and the
// length field stays 0, so status Ok is 0 on the wire.
TEST(PictureReply, APictureReadsBackWithItsAlphaAndItsPixelsWhereTheyLie) {
  const std::string pixels = test::pixelBytes(12, 5);  // 3 x 2 pixels of 4 bytes
  for (const bool alpha : {false, true}) {
    const std::string bytes = pictureReplyHead(PictureStatus::Ok, 3, 2, alpha, "dropped") + pixels;
    EXPECT_EQ(bytes.substr(0, 20), head(0, alpha, 3, 2, 0));
    const auto reply = readPictureReply(byteSpan(bytes));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, PictureStatus::Ok);
    EXPECT_EQ(reply->alpha, alpha);
    EXPECT_EQ(reply->width, 3);
    EXPECT_EQ(reply->height, 2);
    EXPECT_TRUE(reply->text.empty());
    // The pixels are a view into the given bytes at offset 20, not a copy, so the bytes must
    // outlive the reply; 3 x 2 pixels of 4 bytes make the 24.
    EXPECT_EQ(reply->pixels.data(), byteSpan(bytes).data() + 20);
    EXPECT_EQ(reply->pixels.size(), 24u);
  }
}

// Each case changes one thing in a whole 2 x 2 answer of 20 + 16 bytes. Byte counts must match
// exactly, alpha must be 0 or 1, the spare bytes must be 0, and the size must be within the limits
// with a 32-bit product that does not wrap. Only the refusal statuses may carry a text, capped at
// kPictureReplyMaxText. A refusal may carry neither alpha nor, when damaged, a size, and a
// too-large status needs a size over the limits.
TEST(PictureReply, AnythingButAWholeAnswerIsNone) {
  const std::string whole = pictureReplyHead(PictureStatus::Ok, 2, 2, false) + std::string(16, '\x7F');
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"head cut", whole.substr(0, 19)},
      {"pixels cut", whole.substr(0, whole.size() - 1)},
      {"a byte left over", whole + "x"},
      {"another start", "TPR1" + whole.substr(4)},
      {"unknown status", head(5, 0, 0, 0, 0)},
      {"alpha neither 0 nor 1", head(0, 2, 1, 1, 0) + std::string(4, '\0')},
      {"a refusal with alpha", head(1, 1, 0, 0, 0)},
      {"the spare bytes set", "TQR1" + std::string{0, 0, 1, 0} + whole.substr(8)},
      {"a picture of no size", head(0, 0, 0, 0, 0)},
      {"a side over the limits", head(0, 0, 16385, 1, 0) + std::string(16385 * 4, '\0')},
      {"more pixels than the limits", head(0, 0, 16384, 16384, 0)},
      {"a size the numbers wrap", head(0, 0, 0x80000000u, 2, 0)},
      {"a picture with a text", head(0, 0, 1, 1, 1) + "x" + std::string(4, '\0')},
      {"too large, yet within the limits", head(2, 0, 100, 100, 0)},
      {"damaged, with a size", head(1, 0, 1, 1, 0)},
      {"a text too long", head(3, 0, 0, 0, kPictureReplyMaxText + 1) + std::string(kPictureReplyMaxText + 1, 'x')},
      {"a text longer than the bytes", head(3, 0, 0, 0, 10) + "abc"},
  };
  // Any of these gives an empty result, not a partial reply.
  for (const Case& c : cases) EXPECT_FALSE(readPictureReply(byteSpan(c.bytes))) << c.what;
}

// Every failure gives no picture, no tooLarge and no cancel, only a why message. The decoder's
// name starts each message about the decoder itself. The text from the answer is put in
// parentheses with its newline shown as '?'. An empty answer reads the same as nonsense, and only
// the damaged case sets damaged.
TEST(PictureReply, EachAnswerAndEachRunWithoutOneIsJudged) {
  const std::string decoder = "the picture decoder torvek-picture-decoder ";
  // A run that ended without an answer; code carries the signal number for a killed run.
  const auto run = [](DecoderRun::End end, int code = 0) {
    DecoderRun r;
    r.end = end;
    r.code = code;
    return r;
  };
  struct Case {
    const char* what;
    DecoderRun run;
    std::string why;
  } cases[] = {
      {"damaged", exited(pictureReplyHead(PictureStatus::Damaged, 0, 0, false)), "the file is damaged"},
      {"unreadable", exited(pictureReplyHead(PictureStatus::Unreadable, 0, 0, false, "Input/output error")),
       "the file cannot be read (Input/output error)"},
      {"without its limits",
       exited(pictureReplyHead(PictureStatus::Unlimited, 0, 0, false, "address space: Operation not\npermitted")),
       decoder + "could not hold itself to its limits (address space: Operation not?permitted)"},
      {"nonsense", exited("nonsense"), decoder + "gave an answer that cannot be read"},
      {"no answer", exited(""), decoder + "gave an answer that cannot be read"},
      {"crashed", run(DecoderRun::End::Killed, 6), decoder + "stopped without an answer (signal 6)"},
      {"timed out", run(DecoderRun::End::TimedOut), decoder + "used more than 120 seconds of processor time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureDecoding d = judgePictureDecoderRun(c.run);
    EXPECT_FALSE(d.picture);
    EXPECT_FALSE(d.tooLarge);
    EXPECT_FALSE(d.cancelled);
    EXPECT_EQ(d.why, c.why);
    EXPECT_EQ(d.damaged, std::string(c.what) == "damaged");
  }
  // A too-large refusal passes on the asked size, here 20000 x 5, and leaves why empty.
  const PictureDecoding tooLarge =
      judgePictureDecoderRun(exited(pictureReplyHead(PictureStatus::TooLarge, 20000, 5, false)));
  ASSERT_TRUE(tooLarge.tooLarge);
  EXPECT_EQ(tooLarge.tooLarge->width, 20000);
  EXPECT_EQ(tooLarge.tooLarge->height, 5);
  EXPECT_TRUE(tooLarge.why.empty());
  const PictureDecoding picture =
      judgePictureDecoderRun(exited(pictureReplyHead(PictureStatus::Ok, 1, 1, true) + "abcd"));
  ASSERT_TRUE(picture.picture);
  EXPECT_TRUE(picture.picture->alpha);
  // A cancelled run is reported only through the cancelled flag.
  EXPECT_TRUE(judgePictureDecoderRun(run(DecoderRun::End::Cancelled)).cancelled);
}
