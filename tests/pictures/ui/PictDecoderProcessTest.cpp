// One run of the decoder program: its deadline is of processor time, with a
// longer one by the clock only for a decoder that stops using the processor,
// and its standard input is the picture file however the editor's own
// descriptors stand. Stand-in scripts play the decoder.

#include "pictures/ui/PictDecoderProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTest>
#include <filesystem>
#include <optional>

#include "core/RegularFile.h"
#include "pictures/PictDecoderRun.h"
#include "support/PictFixtures.h"
#include "support/TempDir.h"
#include "support/ui/PictDecoderStandIns.h"

using namespace torvek;
using test::ScopedPictDecoder;

namespace {

class PictDecoderProcessTest : public ::testing::Test {
 protected:
  std::string pictFile() {
    const std::string path = dir.file("back.pct");
    if (!std::filesystem::exists(path)) test::writeFile(path, test::pictFixture("plasma.pct"));
    return path;
  }
  // Runs the decoder on the picture file to its end; how long it took by the
  // clock in ms.
  int64_t run() {
    ended.reset();
    PictDecoderProcess process(&owner, [this](PictDecoderRun r) { ended = std::move(r); });
    std::optional<RegularFile> input = RegularFile::open(pictFile());
    EXPECT_TRUE(input);
    if (!input) return 0;
    QElapsedTimer clock;
    clock.start();
    process.start(std::move(*input));
    EXPECT_TRUE(QTest::qWaitFor([this] { return ended.has_value(); }, 150000));
    return clock.elapsed();
  }
  std::string why() const { return ended ? judgePictDecoderRun(*ended).why : "(no end)"; }

  test::TempDir dir;
  ScopedPictDecoder decoder;
  QObject owner;
  std::optional<PictDecoderRun> ended;
};

const std::string kDecoder = "the PICT decoder torvek-pict-decoder ";

}  // namespace

TEST_F(PictDecoderProcessTest, ADecoderThatUsesNoProcessorIsStoppedByTheClock) {
  const std::string pid = dir.file("pid");
  test::writeStandIn(dir.file("decoder"), test::hangingStandInBody(pid));
  decoder.use(dir.file("decoder"));
  decoder.deadlines(300, 1500);
  const int64_t took = run();
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->end, PictDecoderRun::End::TimedOut);
  EXPECT_EQ(why(), kDecoder + "took longer than 1.5 seconds");
  EXPECT_GE(took, 1400);
  EXPECT_FALSE(test::processRuns(pid));
}

TEST_F(PictDecoderProcessTest, ADecoderBusyWithTheProcessorIsStoppedByItsProcessorTime) {
  const std::string pid = dir.file("pid");
  test::writeStandIn(dir.file("decoder"), "echo $$ >" + pid + "\nwhile :; do :; done");
  decoder.use(dir.file("decoder"));
  decoder.deadlines(300, 15000);
  const int64_t took = run();
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->end, PictDecoderRun::End::TimedOut);
  EXPECT_EQ(why(), kDecoder + "used more than 0.3 seconds of processor time");
  EXPECT_LT(took, 10000);
  EXPECT_FALSE(test::processRuns(pid));
}

TEST_F(PictDecoderProcessTest, ADecoderThatOutlastsItsProcessorTimeOnlyByTheClockAnswers) {
  // Waiting (as on a busy machine), then the real decoder: longer by the
  // clock than its processor time allows, well within the clock's deadline.
  test::writeStandIn(dir.file("decoder"), "sleep 1.3\nexec '" + ScopedPictDecoder::built() + "'");
  decoder.use(dir.file("decoder"));
  decoder.deadlines(1000, 15000);
  const int64_t took = run();
  ASSERT_TRUE(ended);
  EXPECT_GE(took, 1300);
  EXPECT_EQ(ended->end, PictDecoderRun::End::Exited) << why();
  const PictDecoding decoding = judgePictDecoderRun(*ended);
  ASSERT_TRUE(decoding.picture) << decoding.why;
  EXPECT_EQ(decoding.picture->width, test::ppmFixturePixels("plasma.ppm").width);
}

TEST_F(PictDecoderProcessTest, TheProcessorTimeLimitThatEndsTheDecoderIsToldAsTheDeadline) {
  // The limit the decoder is started with ends it with SIGXCPU before the
  // editor looks again.
  test::writeStandIn(dir.file("decoder"), "kill -XCPU $$");
  decoder.use(dir.file("decoder"));
  decoder.deadlines(2000, 15000);
  run();
  ASSERT_TRUE(ended);
  EXPECT_EQ(why(), kDecoder + "used more than 2 seconds of processor time");
  // And the limit is the deadline, in whole seconds.
  test::writeStandIn(dir.file("decoder"), "ulimit -t >'" + dir.file("limit") + "'");
  decoder.deadlines(1500, 15000);
  run();
  EXPECT_EQ(test::readFile(dir.file("limit")), "2\n");
}

TEST_F(PictDecoderProcessTest, TheFileIsTheDecodersInputEvenWhenTheEditorStartedWithoutDescriptorZeroOrOne) {
  // The stand-in says what its standard input is.
  test::writeStandIn(dir.file("decoder"), "readlink /proc/$$/fd/0 >'" + dir.file("input") + "'");
  decoder.use(dir.file("decoder"));
  const std::string path = std::filesystem::canonical(pictFile()).string();
  for (const std::vector<int>& closed : {std::vector<int>{0}, {1}, {0, 1}}) {
    SCOPED_TRACE(std::to_string(closed.size()) + " closed, the first " + std::to_string(closed[0]));
    std::filesystem::remove(dir.file("input"));
    std::vector<int> saved;
    for (const int fd : closed) {
      saved.push_back(::fcntl(fd, F_DUPFD_CLOEXEC, 3));
      ::close(fd);
    }
    run();
    for (size_t i = 0; i < closed.size(); ++i) {
      ::dup2(saved[i], closed[i]);
      ::close(saved[i]);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(test::readFile(dir.file("input")), path + "\n");
  }
}

TEST_F(PictDecoderProcessTest, TheLargestPictureAllowedIsDecodedWithinTheDecodersOwnLimits) {
  // As many pixels as allowed at the longest side (the square shape is read
  // by the decoding's own test), in one colour, as the decoder once refused
  // ("cache resources exhausted"), read by the real decoder in its capped
  // process.
  const int width = int(kPictMaxSide);
  const int height = int(kPictMaxPixels / kPictMaxSide);
  ASSERT_EQ(height, 2048);
  test::writeFile(pictFile(), test::directColourPict(uint16_t(width), uint16_t(height), [](int, int) { return 0xFF0000u; }));
  decoder.use(ScopedPictDecoder::built());
  run();
  ASSERT_TRUE(ended);
  const PictDecoding decoding = judgePictDecoderRun(*ended);
  ASSERT_TRUE(decoding.picture) << decoding.why;
  ASSERT_EQ(decoding.picture->width, width);
  ASSERT_EQ(decoding.picture->height, height);
  for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
    if (decoding.picture->pixel(i) != 0xFF0000u) FAIL() << i;
  }
}
