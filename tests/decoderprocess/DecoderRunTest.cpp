// Where the editor looks for its decoder programs, which one it runs, and
// what it says of a run that gave no answer.

#include "decoderprocess/DecoderRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pictures/PictureDecoders.h"
#include "support/TempDir.h"

using namespace torvek;
using End = DecoderRun::End;

TEST(DecoderRun, TheDecoderIsLookedForBesideTheProgramThenWhereItIsInstalled) {
  // A relative install folder is resolved from the program's folder, so ../libexec/torvek from
  // /opt/t/bin becomes /opt/t/libexec/torvek. An empty one adds no second place.
  EXPECT_EQ(decoderPlaces("/opt/t/bin", "../libexec/torvek", kPictDecoder),
            (std::vector<std::string>{"/opt/t/bin/torvek-pict-decoder", "/opt/t/libexec/torvek/torvek-pict-decoder"}));
  EXPECT_EQ(decoderPlaces("/opt/t/bin", "", kPictureDecoder),
            (std::vector<std::string>{"/opt/t/bin/torvek-picture-decoder"}));
}

TEST(DecoderRun, TheDeadlineToldIsTheOneGivenAndNamesTheDecoder) {
  DecoderRun run;
  run.end = End::TimedOut;
  // Milliseconds are told as seconds without trailing zeros: 300 is 0.3, 2500 is 2.5, 1250 is 1.25
  // and 20000 is 20.
  for (const auto& [ms, seconds] : {std::pair{300, "0.3"}, {20000, "20"}, {2500, "2.5"}, {1250, "1.25"}}) {
    run.deadlineMs = ms;
    // A decoder that stopped using the processor...
    run.processorTime = false;
    EXPECT_EQ(decoderRunTrouble(run, kPictDecoder),
              std::string("the PICT decoder torvek-pict-decoder used no processor time for ") + seconds + " seconds");
    // ... and one that used all it may.
    run.processorTime = true;
    EXPECT_EQ(decoderRunTrouble(run, kPictureDecoder),
              std::string("the picture decoder torvek-picture-decoder used more than ") + seconds +
                  " seconds of processor time");
  }
}

TEST(DecoderRun, ADecoderThatIsThereButCannotRunIsToldWhy) {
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
  // The first place that can run is taken, skipping earlier ones that cannot. When none can run,
  // the result is Missing, listing every place, if none exists. Otherwise it is NotStarted, with
  // the reason for the first place that exists.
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
    const FoundDecoder found = findDecoder(c.places);
    // A found program has end Exited and an empty detail.
    EXPECT_EQ(found.program, c.program);
    EXPECT_EQ(found.run.end, c.end);
    EXPECT_EQ(found.run.detail, c.detail);
  }
  DecoderRun notStarted;
  notStarted.end = End::NotStarted;
  notStarted.detail = folder + ": a folder, not a file";
  // The reason found is given in parentheses after the decoder's name.
  EXPECT_EQ(decoderRunTrouble(notStarted, kPictDecoder),
            "the PICT decoder torvek-pict-decoder could not be started (" + folder + ": a folder, not a file)");
}

TEST(DecoderRun, AnAnswerStoppedByTheSystemsFileSizeLimitNamesThatLimit) {
  DecoderRun run;
  run.end = End::FileSizeLimit;
  run.fileSizeLimit = 32768;
  // The limit stored in the run, in bytes, is quoted in the message.
  EXPECT_EQ(decoderRunTrouble(run, kPictureDecoder),
            "the picture decoder torvek-picture-decoder could not write its answer, which is longer than the "
            "system's file-size limit (32768 bytes)");
}
