// What the editor makes of a run of the PICT decoder.

#include "pictures/PictDecoderRun.h"

#include <gtest/gtest.h>

#include <optional>

using namespace torvek;
using End = DecoderRun::End;

namespace {

// The reply is the serialized form of the given picture. The end and exit code keep their
// defaults, which count as a good exit.
DecoderRun exited(const PictPicture& read) {
  DecoderRun run;
  run.answer = DecoderAnswer::of(pictReplyBytes(read));
  return run;
}

PictPicture withStatus(PictStatus status, std::string detail = {}) {
  PictPicture p;
  p.status = status;
  p.detail = std::move(detail);
  return p;
}

}  // namespace

TEST(PictDecoderRun, AnAnswerWithAPictureGivesIt) {
  PictPicture read = withStatus(PictStatus::Ok);
  read.picture.width = 1;
  read.picture.height = 1;
  read.picture.pixels = {0x123456};
  const DecoderRun run = exited(read);
  const PictDecoding d = judgePictDecoderRun(run);
  ASSERT_TRUE(d.picture);
  EXPECT_EQ(d.picture->pixel(0), 0x123456u);
  EXPECT_TRUE(d.why.empty());
}

TEST(PictDecoderRun, EveryOtherEndSaysWhyOrNothingWhenCancelled) {
  const std::string decoder = "the PICT decoder torvek-pict-decoder ";
  // Builds a run with the given end, code and detail. A reply is attached only when an answer is
  // given.
  const auto run = [](End end, int code = 0, std::string detail = {}, std::optional<std::string> answer = {}) {
    DecoderRun r;
    r.end = end;
    r.code = code;
    r.detail = std::move(detail);
    if (answer) r.answer = DecoderAnswer::of(std::move(*answer));
    return r;
  };
  // A well-formed reply paired with exit code 1 is still treated as unreadable.
  DecoderRun okButFailed = exited(withStatus(PictStatus::Refused, "x"));
  okButFailed.code = 1;
  // Each case pairs a run with the exact text shown as the reason. An empty output with exit 2
  // reads as "stopped without an answer", while a clean exit with no reply reads as "cannot be
  // read".
  struct Case {
    const char* what;
    DecoderRun run;
    std::string why;
  } cases[] = {
      {"refused", exited(withStatus(PictStatus::Refused, "unable to uncompress image")),
       "ImageMagick reports \"unable to uncompress image\""},
      {"refused, text not printable", exited(withStatus(PictStatus::Refused, "bad\nbyte \xE9")),
       "ImageMagick reports \"bad?byte ?\""},
      {"refused without a reason", exited(withStatus(PictStatus::Refused)), "ImageMagick could not decode all of it"},
      {"unavailable", exited(withStatus(PictStatus::Unavailable)),
       "ImageMagick cannot be held to reading PICT files alone on this system, so none is read"},
      {"too long a file", exited(withStatus(PictStatus::TooLarge)), "the file is longer than 134217728 bytes"},
      {"cut short", exited(withStatus(PictStatus::CutShort)), "the file ends before its end-of-picture opcode"},
      {"without its limits", exited(withStatus(PictStatus::Unlimited, "address space: Operation not permitted")),
       decoder + "could not hold itself to its limits (address space: Operation not permitted)"},
      {"missing", run(End::Missing, 0, "/a/torvek-pict-decoder, /b/torvek-pict-decoder"),
       decoder + "is missing (looked for /a/torvek-pict-decoder, /b/torvek-pict-decoder)"},
      {"not started", run(End::NotStarted, 0, "Permission denied"),
       decoder + "could not be started (Permission denied)"},
      {"timed out", run(End::TimedOut), decoder + "used more than 120 seconds of processor time"},
      {"killed", run(End::Killed, 9), decoder + "stopped without an answer (signal 9)"},
      {"exit status without output", run(End::Exited, 2, {}, ""),
       decoder + "stopped without an answer (exit status 2)"},
      {"an answer not taken", run(End::Exited), decoder + "gave an answer that cannot be read"},
      {"an answer but a failed exit", okButFailed, decoder + "gave an answer that cannot be read"},
      {"nonsense", run(End::Exited, 0, {}, std::string("nonsense")), decoder + "gave an answer that cannot be read"},
      {"too long an answer", run(End::TooLong), decoder + "gave an answer that cannot be read"},
  };
  // Every end other than Cancelled gives no picture and clears the cancelled flag. Refusal text
  // has unprintable bytes, such as the newline and 0xE9, replaced by "?".
  for (const Case& c : cases) {
    const PictDecoding d = judgePictDecoderRun(c.run);
    EXPECT_FALSE(d.picture) << c.what;
    EXPECT_FALSE(d.cancelled) << c.what;
    EXPECT_EQ(d.why, c.why) << c.what;
  }
  // A cancelled run carries no reason, so nothing is reported to the user.
  const PictDecoding cancelled = judgePictDecoderRun(run(End::Cancelled));
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_TRUE(cancelled.why.empty());
  EXPECT_FALSE(cancelled.picture);
}

