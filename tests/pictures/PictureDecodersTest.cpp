// What the editor makes of a run of either decoder program: the picture, a
// size over the limits, nothing when cancelled, or why there is none, in
// words that name the decoder.

#include "pictures/PictureDecoders.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/DecoderAnswers.h"

using namespace torvek;
using End = DecoderRun::End;

namespace {

// Makes a run that ended on its own with exit code code and the answer bytes test::decoderAnswer
// makes from answer; its end is left at DecoderRun's default.
DecoderRun exited(std::string answer, int code = 0) {
  DecoderRun run;
  run.code = code;
  run.answer = test::decoderAnswer(answer);
  return run;
}

// Makes a run that ended as end, with no answer, and with the detail the messages quote, such as
// the paths looked at or the system's error.
DecoderRun ended(End end, int code = 0, std::string detail = {}) {
  DecoderRun run;
  run.end = end;
  run.code = code;
  run.detail = std::move(detail);
  return run;
}

// Every message about a program's own failure names it in these words; the trailing space lets the
// reason follow directly.
const std::string kPict = "the PICT decoder torvek-pict-decoder ";
const std::string kPicture = "the picture decoder torvek-picture-decoder ";

}  // namespace

TEST(PictureDecoders, AnAnswerWithAPictureGivesItAndATooLargeOneItsSize) {
  // The same answers must mean the same from either program.
  for (const DecoderProgram* program : {&kPictDecoder, &kPictureDecoder}) {
    SCOPED_TRACE(program->name);
    // (The answer's rows are read where they lie: the run keeps them.)
    const DecoderRun run =
        exited(decoderReplyHead(DecoderStatus::Ok, PixelFormat::Rgb32, 1, 1) + std::string("\x56\x34\x12\0", 4));
    // The 1 x 1 Rgb32 pixel 56 34 12 00 is read little-endian as 0x00123456 and given opaque, as
    // 0xFF123456.
    const PictureDecoding picture = judgeDecoderRun(run, *program);
    ASSERT_TRUE(picture.picture);
    EXPECT_EQ(picture.picture->colourAt(0, 0), 0xFF123456u);
    EXPECT_TRUE(picture.why.empty());
    // TooLarge carries only the size the program found, 20000 x 5, so the editor can name it; it
    // is no failure, so why stays empty.
    const PictureDecoding tooLarge =
        judgeDecoderRun(exited(decoderReplyHead(DecoderStatus::TooLarge, PixelFormat::None, 20000, 5)), *program);
    EXPECT_FALSE(tooLarge.picture);
    ASSERT_TRUE(tooLarge.tooLarge);
    EXPECT_EQ(tooLarge.tooLarge->width, 20000);
    EXPECT_EQ(tooLarge.tooLarge->height, 5);
    EXPECT_TRUE(tooLarge.why.empty());
    // A cancelled run is neither a picture nor a failure, so no words are given.
    const PictureDecoding cancelled = judgeDecoderRun(ended(End::Cancelled), *program);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.why.empty());
    EXPECT_FALSE(cancelled.picture);
  }
}

// Each case gives the exact words. ImageMagick's own reason is quoted with every unprintable byte,
// newline or E9h alike, shown as ?. A status the program cannot give, an answer after a failed
// exit, or an end without an answer counts as an answer that cannot be read. Failures of the
// program itself name it through kPict or kPicture.
TEST(PictureDecoders, EveryOtherEndSaysWhy) {
  struct Case {
    const char* what;
    const DecoderProgram& program;
    DecoderRun run;
    std::string why;
  } cases[] = {
      {"refused", kPictDecoder, exited(decoderReplyHead(DecoderStatus::Refused, "unable to uncompress image")),
       "ImageMagick reports \"unable to uncompress image\""},
      {"refused, text not printable", kPictDecoder, exited(decoderReplyHead(DecoderStatus::Refused, "bad\nbyte \xE9")),
       "ImageMagick reports \"bad?byte ?\""},
      {"refused without a reason", kPictDecoder, exited(decoderReplyHead(DecoderStatus::Refused)),
       "ImageMagick could not decode all of it"},
      {"unavailable", kPictDecoder, exited(decoderReplyHead(DecoderStatus::Unavailable)),
       "ImageMagick cannot be held to reading PICT files alone on this system, so none is read"},
      {"no PICT file", kPictDecoder, exited(decoderReplyHead(DecoderStatus::NotPict)), "it is no PICT file"},
      {"too long a file", kPictDecoder, exited(decoderReplyHead(DecoderStatus::FileTooLong)),
       "the file is longer than 134217728 bytes"},
      {"cut short", kPictDecoder, exited(decoderReplyHead(DecoderStatus::CutShort)),
       "the file ends before its end-of-picture opcode"},
      {"damaged", kPictureDecoder, exited(decoderReplyHead(DecoderStatus::Damaged)), "the file is damaged"},
      {"unreadable", kPictureDecoder, exited(decoderReplyHead(DecoderStatus::Unreadable, "Input/output error")),
       "the file cannot be read (Input/output error)"},
      {"without its limits", kPictDecoder,
       exited(decoderReplyHead(DecoderStatus::Unlimited, "address space: Operation not permitted")),
       kPict + "could not hold itself to its limits (address space: Operation not permitted)"},
      {"without its limits, not printable", kPictureDecoder,
       exited(decoderReplyHead(DecoderStatus::Unlimited, "address space: Operation not\npermitted")),
       kPicture + "could not hold itself to its limits (address space: Operation not?permitted)"},
      // A status the program never answers with is no answer of it.
      {"damaged from the PICT decoder", kPictDecoder, exited(decoderReplyHead(DecoderStatus::Damaged)),
       kPict + "gave an answer that cannot be read"},
      {"no PICT file from the picture decoder", kPictureDecoder, exited(decoderReplyHead(DecoderStatus::NotPict)),
       kPicture + "gave an answer that cannot be read"},
      {"missing", kPictDecoder, ended(End::Missing, 0, "/a/torvek-pict-decoder, /b/torvek-pict-decoder"),
       kPict + "is missing (looked for /a/torvek-pict-decoder, /b/torvek-pict-decoder)"},
      {"not started", kPictureDecoder, ended(End::NotStarted, 0, "Permission denied"),
       kPicture + "could not be started (Permission denied)"},
      {"timed out", kPictDecoder, ended(End::TimedOut), kPict + "used more than 120 seconds of processor time"},
      {"killed", kPictureDecoder, ended(End::Killed, 9), kPicture + "stopped without an answer (signal 9)"},
      {"exit status without output", kPictDecoder, exited("", 2), kPict + "stopped without an answer (exit status 2)"},
      {"an answer not taken", kPictDecoder, ended(End::Exited), kPict + "gave an answer that cannot be read"},
      {"an answer but a failed exit", kPictDecoder, exited(decoderReplyHead(DecoderStatus::Refused, "x"), 1),
       kPict + "gave an answer that cannot be read"},
      {"nonsense", kPictureDecoder, exited("nonsense"), kPicture + "gave an answer that cannot be read"},
      {"no answer", kPictureDecoder, exited(""), kPicture + "gave an answer that cannot be read"},
      {"too long an answer", kPictDecoder, ended(End::TooLong), kPict + "gave an answer that cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // judgeDecoderRun is given the program as well as the run, since which statuses count as
    // answers depends on the program.
    const PictureDecoding d = judgeDecoderRun(c.run, c.program);
    // None of these ends gives a picture, a size or a cancel.
    EXPECT_FALSE(d.picture);
    EXPECT_FALSE(d.tooLarge);
    EXPECT_FALSE(d.cancelled);
    // why must match in full, including the program's name and any quoted detail.
    EXPECT_EQ(d.why, c.why);
    // damaged is expected only for the Damaged status from the picture decoder. That case is
    // picked out by its name, so the name must stay exactly "damaged".
    EXPECT_EQ(d.damaged, std::string(c.what) == "damaged");
  }
}
