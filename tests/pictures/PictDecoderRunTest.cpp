// What the editor makes of a run of the PICT decoder, and where it looks
// for the decoder.

#include "pictures/PictDecoderRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TempDir.h"

using namespace torvek;
using End = PictDecoderRun::End;

namespace {

PictDecoderRun exited(const PictPicture& read) {
  PictDecoderRun run;
  run.output = pictReplyBytes(read);
  return run;
}

PictPicture withStatus(PictStatus status, std::string detail = {}) {
  PictPicture p;
  p.status = status;
  p.detail = std::move(detail);
  return p;
}

}  // namespace

TEST(PictDecoderRun, TheDecoderIsLookedForBesideTheProgramThenWhereItIsInstalled) {
  EXPECT_EQ(pictDecoderPlaces("/opt/t/bin", "../libexec/torvek"),
            (std::vector<std::string>{"/opt/t/bin/torvek-pict-decoder", "/opt/t/libexec/torvek/torvek-pict-decoder"}));
  EXPECT_EQ(pictDecoderPlaces("/opt/t/bin", ""), (std::vector<std::string>{"/opt/t/bin/torvek-pict-decoder"}));
}

TEST(PictDecoderRun, AnAnswerWithAPictureGivesIt) {
  PictPicture read = withStatus(PictStatus::Ok);
  read.picture.width = 1;
  read.picture.height = 1;
  read.picture.pixels = {0x123456};
  const PictDecoderRun run = exited(read);
  const PictDecoding d = judgePictDecoderRun(run);
  ASSERT_TRUE(d.picture);
  EXPECT_EQ(d.picture->pixel(0), 0x123456u);
  EXPECT_TRUE(d.why.empty());
}

TEST(PictDecoderRun, EveryOtherEndSaysWhyOrNothingWhenCancelled) {
  const std::string decoder = "the PICT decoder torvek-pict-decoder ";
  const auto run = [](End end, int code = 0, std::string detail = {}, std::string output = {}) {
    PictDecoderRun r;
    r.end = end;
    r.code = code;
    r.detail = std::move(detail);
    r.output = std::move(output);
    return r;
  };
  PictDecoderRun okButFailed = exited(withStatus(PictStatus::Refused, "x"));
  okButFailed.code = 1;
  struct Case {
    const char* what;
    PictDecoderRun run;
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
      {"missing", run(End::Missing, 0, "/a/torvek-pict-decoder, /b/torvek-pict-decoder"),
       decoder + "is missing (looked for /a/torvek-pict-decoder, /b/torvek-pict-decoder)"},
      {"not started", run(End::NotStarted, 0, "Permission denied"), decoder + "could not be started (Permission denied)"},
      {"timed out", run(End::TimedOut), decoder + "took longer than 20 seconds"},
      {"killed", run(End::Killed, 9), decoder + "stopped without an answer (signal 9)"},
      {"exit status without output", run(End::Exited, 2), decoder + "stopped without an answer (exit status 2)"},
      {"an answer but a failed exit", okButFailed, decoder + "gave an answer that cannot be read"},
      {"nonsense", run(End::Exited, 0, {}, "nonsense"), decoder + "gave an answer that cannot be read"},
      {"too long an answer", run(End::TooLong), decoder + "gave an answer that cannot be read"},
  };
  for (const Case& c : cases) {
    const PictDecoding d = judgePictDecoderRun(c.run);
    EXPECT_FALSE(d.picture) << c.what;
    EXPECT_FALSE(d.cancelled) << c.what;
    EXPECT_EQ(d.why, c.why) << c.what;
  }
  const PictDecoding cancelled = judgePictDecoderRun(run(End::Cancelled));
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_TRUE(cancelled.why.empty());
  EXPECT_FALSE(cancelled.picture);
}

TEST(PictDecoderRun, TheDeadlineToldIsTheOneGiven) {
  PictDecoderRun run;
  run.end = End::TimedOut;
  for (const auto& [ms, seconds] : {std::pair{300, "0.3"}, {20000, "20"}, {2500, "2.5"}, {1250, "1.25"}}) {
    run.deadlineMs = ms;
    run.processorTime = false;
    EXPECT_EQ(judgePictDecoderRun(run).why,
              std::string("the PICT decoder torvek-pict-decoder took longer than ") + seconds + " seconds");
    // The deadline of processor time says so.
    run.processorTime = true;
    EXPECT_EQ(judgePictDecoderRun(run).why, std::string("the PICT decoder torvek-pict-decoder used more than ") +
                                                seconds + " seconds of processor time");
  }
}

TEST(PictDecoderRun, ADecoderThatIsThereButCannotRunIsToldWhy) {
  test::TempDir dir;
  const std::string runnable = dir.file("runnable");
  test::writeFile(runnable, "#!/bin/sh\n");
  ::chmod(runnable.c_str(), 0755);
  const std::string plain = dir.file("plain");
  test::writeFile(plain, "#!/bin/sh\n");
  ::chmod(plain.c_str(), 0644);
  const std::string folder = dir.file("folder");
  ::mkdir(folder.c_str(), 0755);
  const std::string dangling = dir.file("dangling");
  ASSERT_EQ(::symlink(dir.file("nowhere").c_str(), dangling.c_str()), 0);
  const std::string gone = dir.file("gone");
  struct Case {
    std::vector<std::string> places;
    std::string program;
    End end;
    std::string detail;
  } cases[] = {
      {{gone, runnable}, runnable, End::Exited, ""},
      {{plain, runnable}, runnable, End::Exited, ""},
      {{gone, dir.file("gone2")}, "", End::Missing, gone + ", " + dir.file("gone2")},
      {{gone, plain}, "", End::NotStarted, plain + ": no permission to run the file"},
      {{folder, plain}, "", End::NotStarted, folder + ": a folder, not a file"},
      {{dangling}, "", End::NotStarted, dangling + ": a link that points nowhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    const FoundPictDecoder found = findPictDecoder(c.places);
    EXPECT_EQ(found.program, c.program);
    EXPECT_EQ(found.run.end, c.end);
    EXPECT_EQ(found.run.detail, c.detail);
  }
  PictDecoderRun notStarted;
  notStarted.end = End::NotStarted;
  notStarted.detail = folder + ": a folder, not a file";
  EXPECT_EQ(judgePictDecoderRun(notStarted).why,
            "the PICT decoder torvek-pict-decoder could not be started (" + folder + ": a folder, not a file)");
}
