// One run of a decoder program: its deadline is of processor time, and the
// clock stops only a decoder that has stopped using the processor, never one
// still working however slowly; its standard input is the picture file
// however the editor's own descriptors stand, read from its start with an
// offset of its own, its answer, taken from its memory file, is bounded (by
// the system's file-size limit too, which is then named), and its error
// channel is its own, read up to a bound and then closed. Stopping it waits
// for nothing, even a decoder that cannot end yet, and it is reaped once it
// ends. It goes with the editor, and still answers where the system refuses
// every change of a limit or the editor is pid 1 (of a container). Stand-in
// scripts play the decoder.

#include "decoderprocess/ui/DecoderProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "files/RegularFile.h"
#include "pictures/PictureDecoders.h"
#include "support/AddressSanitizer.h"
#include "support/BytesRead.h"
#include "support/FirstProcess.h"
#include "support/PictFixtures.h"
#include "support/RefusedLimits.h"
#include "support/StalledFile.h"
#include "support/TempDir.h"
#include "support/ui/DecoderStandIns.h"
#include "support/ui/HeldDecoder.h"

using namespace torvek;
using test::kAddressSanitizer;
using test::ScopedDecoders;

namespace {

class DecoderProcessTest : public ::testing::Test {
 protected:
  std::string pictFile() {
    const std::string path = dir.file("back.pct");
    if (!std::filesystem::exists(path)) test::writeFile(path, test::pictFixture("plasma.pct"));
    return path;
  }
  // Runs the decoder (program, or one of its name) on the picture file to
  // its end, after beforeStart (if any).
  void run(const DecoderProgram& program = kPictDecoder, const std::function<void()>& beforeStart = {}) {
    ended.reset();
    std::optional<RegularFile> input = RegularFile::open(pictFile());
    EXPECT_TRUE(input);
    if (!input) return;
    if (beforeStart) beforeStart();
    runOn(*input, program);
  }
  // The same on input, which stays open for the test.
  void runOn(const RegularFile& input, const DecoderProgram& program = kPictDecoder) {
    ended.reset();
    DecoderProcess process(program, &owner, [this](DecoderRun r) { ended = std::move(r); });
    process.start(input);
    EXPECT_TRUE(QTest::qWaitFor([this] { return ended.has_value(); }, 150000));
  }
  std::string why() const { return ended ? judgeDecoderRun(*ended, kPictDecoder).why : "(no end)"; }

  test::TempDir dir;
  ScopedDecoders decoder;
  QObject owner;
  std::optional<DecoderRun> ended;
};

const std::string kDecoder = "the PICT decoder torvek-pict-decoder ";

}  // namespace

TEST_F(DecoderProcessTest, ADecoderThatUsesNoProcessorIsStoppedByTheClock) {
  const std::string pid = dir.file("pid");
  test::writeStandIn(dir.file("decoder"), test::hangingStandInBody(pid));
  decoder.use(kPictDecoder, dir.file("decoder"));
  decoder.deadlines(300, 1500);
  // Not stopped early: a timer of two thirds of the deadline, started before
  // the decoder, fires before its end arrives. However late the event loop
  // turns, timers fire in the order they are due, all those due in one
  // pass, and the end is posted from one of them; so only an end that came
  // sooner than the timer was due can be first.
  QTimer twoThirds;
  twoThirds.setTimerType(Qt::PreciseTimer);
  twoThirds.setSingleShot(true);
  bool twoThirdsFired = false;
  bool endedBeforeTwoThirds = false;
  QObject::connect(&twoThirds, &QTimer::timeout, [&] {
    twoThirdsFired = true;
    endedBeforeTwoThirds = ended.has_value();
  });
  run(kPictDecoder, [&twoThirds] { twoThirds.start(1000); });
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->end, DecoderRun::End::TimedOut);
  EXPECT_EQ(why(), kDecoder + "used no processor time for 1.5 seconds");
  EXPECT_TRUE(twoThirdsFired);
  EXPECT_FALSE(endedBeforeTwoThirds);
  EXPECT_TRUE(test::processGoes(pid));
}

TEST_F(DecoderProcessTest, ADecoderStillWorkingHoweverSlowlyIsNotStoppedByTheClock) {
  // A little work, then a pause, 20 times: at least 4 seconds of pauses,
  // far longer than the clock allows a decoder that does nothing; it counts
  // its rounds, then becomes the real decoder. The editor sees processor
  // time in ticks of 10 ms: a round's work (some 30 ms in a quick shell, a
  // few times that in a slow one; the 20 rounds far below the processor
  // deadline) surely costs a tick or more.
  const std::string rounds = dir.file("rounds");
  test::writeStandIn(dir.file("decoder"), "n=0\n"
                                          "while [ $n -lt 20 ]; do\n"
                                          "  i=0; while [ $i -lt 20000 ]; do i=$((i + 1)); done; sleep 0.2\n"
                                          "  n=$((n + 1))\n"
                                          "done\n"
                                          "echo $n >'" + rounds + "'\n"
                                          "exec '" + ScopedDecoders::built(kPictDecoder) + "'");
  decoder.use(kPictDecoder, dir.file("decoder"));
  decoder.deadlines(30000, 1500);
  run();
  ASSERT_TRUE(ended);
  EXPECT_EQ(test::readFile(rounds), "20\n");
  EXPECT_EQ(ended->end, DecoderRun::End::Exited) << why();
  EXPECT_TRUE(judgeDecoderRun(*ended, kPictDecoder).picture) << why();
}

TEST_F(DecoderProcessTest, AnAnswerLongerThanAnyOfItsKindIsNoAnswer) {
  // The PICT decoder of a picture of 10 pixels at most, whose answer is a
  // few kilobytes at most: stopped by its limit on what it writes, or
  // (ignoring that) cut there.
  constexpr DecoderProgram kSmall{kPictDecoder.name, kPictDecoder.title, 10, 10, kPictDecoder.statuses};
  ASSERT_LT(decoderReplyMaxBytes(kSmall), 20000u);
  for (const std::string& body :
       {std::string("head -c 20000 /dev/zero"), std::string("trap '' XFSZ\nhead -c 20000 /dev/zero\nexit 0")}) {
    SCOPED_TRACE(body);
    test::writeStandIn(dir.file("decoder"), body);
    decoder.use(kPictDecoder, dir.file("decoder"));
    run(kSmall);
    ASSERT_TRUE(ended);
    // (With what the shell said of it.)
    EXPECT_TRUE(why().starts_with(kDecoder + "gave an answer that cannot be read")) << why();
    EXPECT_FALSE(judgeDecoderRun(*ended, kPictDecoder).picture);
  }
}

TEST_F(DecoderProcessTest, WhatOutlivesTheDecoderCannotShortenItsAnswerUnderTheEditor) {
  // Something the decoder started keeps its answer open, and tries to empty
  // it once the editor has taken the answer (the test says when): the
  // answer taken stays whole (a shortened one would take the pages of its
  // pixels away), and the attempt fails. Its status goes into a file whole.
  const std::string go = dir.file("go");
  const std::string emptied = dir.file("emptied");
  test::writeStandIn(dir.file("decoder"),
                     "(while [ ! -e '" + go + "' ]; do sleep 0.05; done\n"
                     " truncate -s 0 /dev/stdout 2>/dev/null; echo $? >'" + emptied + ".part'\n"
                     " mv '" + emptied + ".part' '" + emptied + "') &\n'" +
                         ScopedDecoders::built(kPictDecoder) + "'");
  decoder.use(kPictDecoder, dir.file("decoder"));
  run();
  ASSERT_TRUE(ended);
  const PictureDecoding decoding = judgeDecoderRun(*ended, kPictDecoder);
  ASSERT_TRUE(decoding.picture) << decoding.why;
  test::writeFile(go, "");
  ASSERT_TRUE(QTest::qWaitFor([&emptied] { return std::filesystem::exists(emptied); }, 60000));
  // truncate's status for a sealed file.
  EXPECT_EQ(test::readFile(emptied), "1\n");
  const PixelBuffer expected = test::ppmFixturePixels("plasma.ppm");
  ASSERT_EQ(decoding.picture->width, expected.width);
  ASSERT_EQ(decoding.picture->height, expected.height);
  for (int32_t y = 0, i = 0; y < expected.height; ++y) {
    for (int32_t x = 0; x < expected.width; ++x, ++i)
      ASSERT_EQ(decoding.picture->colourAt(x, y), 0xFF000000u | expected.pixels[size_t(i)]) << x << ", " << y;
  }
}

TEST_F(DecoderProcessTest, ADecoderBusyWithTheProcessorIsStoppedByItsProcessorTime) {
  const std::string pid = dir.file("pid");
  test::writeStandIn(dir.file("decoder"), "echo $$ >" + pid + "\nwhile :; do :; done");
  decoder.use(kPictDecoder, dir.file("decoder"));
  decoder.deadlines(300, 15000);
  run();
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->end, DecoderRun::End::TimedOut);
  EXPECT_EQ(why(), kDecoder + "used more than 0.3 seconds of processor time");
  EXPECT_TRUE(test::processGoes(pid));
}

TEST_F(DecoderProcessTest, ADecoderThatOutlastsItsProcessorTimeOnlyByTheClockAnswers) {
  // Waiting (as on a busy machine), then the real decoder: longer by the
  // clock than its processor time allows, well within the clock's deadline.
  const std::string slept = dir.file("slept");
  test::writeStandIn(dir.file("decoder"),
                     "sleep 1.3 && echo slept >'" + slept + "'\nexec '" + ScopedDecoders::built(kPictDecoder) + "'");
  decoder.use(kPictDecoder, dir.file("decoder"));
  decoder.deadlines(1000, 15000);
  run();
  ASSERT_TRUE(ended);
  EXPECT_EQ(test::readFile(slept), "slept\n");
  EXPECT_EQ(ended->end, DecoderRun::End::Exited) << why();
  const PictureDecoding decoding = judgeDecoderRun(*ended, kPictDecoder);
  ASSERT_TRUE(decoding.picture) << decoding.why;
  EXPECT_EQ(decoding.picture->width, test::ppmFixturePixels("plasma.ppm").width);
}

TEST_F(DecoderProcessTest, TheProcessorTimeLimitThatEndsTheDecoderIsToldAsTheDeadline) {
  // The limit the decoder is started with ends it with SIGXCPU before the
  // editor looks again.
  test::writeStandIn(dir.file("decoder"), "kill -XCPU $$");
  decoder.use(kPictDecoder, dir.file("decoder"));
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

TEST_F(DecoderProcessTest, TheFileIsInputAndTheAnswerOutputEvenWhenTheEditorStartedWithoutDescriptorZeroOrOne) {
  // The stand-in says what its standard input and output are.
  test::writeStandIn(dir.file("decoder"), "readlink /proc/$$/fd/0 >'" + dir.file("input") + "'\n"
                                          "output=$(readlink /proc/$$/fd/1)\n"
                                          "echo \"$output\" >'" + dir.file("output") + "'");
  decoder.use(kPictDecoder, dir.file("decoder"));
  const std::string path = std::filesystem::canonical(pictFile()).string();
  for (const std::vector<int>& closed : {std::vector<int>{0}, {1}, {0, 1}}) {
    SCOPED_TRACE(std::to_string(closed.size()) + " closed, the first " + std::to_string(closed[0]));
    std::filesystem::remove(dir.file("input"));
    std::filesystem::remove(dir.file("output"));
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
    EXPECT_TRUE(test::readFile(dir.file("output")).starts_with("/memfd:torvek-decoder-answer"))
        << test::readFile(dir.file("output"));
  }
}

TEST_F(DecoderProcessTest, TheDecoderReadsTheFileFromItsStartWithAnOffsetOfItsOwn) {
  // The real decoder reads the whole file; the editor's own descriptor of
  // it, whose offset stands at the start or anywhere else, stays as it was.
  decoder.use(kPictDecoder, ScopedDecoders::built(kPictDecoder));
  for (const off_t offset : {off_t{0}, off_t{7}}) {
    SCOPED_TRACE(offset);
    std::optional<RegularFile> input = RegularFile::open(pictFile());
    ASSERT_TRUE(input);
    ASSERT_EQ(::lseek(input->descriptor(), offset, SEEK_SET), offset);
    runOn(*input);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(judgeDecoderRun(*ended, kPictDecoder).picture) << why();
    EXPECT_EQ(::lseek(input->descriptor(), 0, SEEK_CUR), offset);
  }
}

TEST_F(DecoderProcessTest, TheLargestPictureAllowedIsDecodedWithinTheDecodersOwnLimits) {
  // As many pixels as allowed at the longest side (the square shape is read
  // by the decoding's own test), in one colour, as the decoder once refused
  // ("cache resources exhausted"), read by the real decoder in its capped
  // process.
  const int width = int(kPictMaxSide);
  const int height = int(kPictMaxPixels / kPictMaxSide);
  ASSERT_EQ(height, 2048);
  test::writeFile(pictFile(), test::directColourPict(uint16_t(width), uint16_t(height), [](int, int) { return 0xFF0000u; }));
  decoder.use(kPictDecoder, ScopedDecoders::built(kPictDecoder));
  run();
  ASSERT_TRUE(ended);
  const PictureDecoding decoding = judgeDecoderRun(*ended, kPictDecoder);
  ASSERT_TRUE(decoding.picture) << decoding.why;
  ASSERT_EQ(decoding.picture->width, width);
  ASSERT_EQ(decoding.picture->height, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (decoding.picture->colourAt(x, y) != 0xFFFF0000u) FAIL() << x << ", " << y;
    }
  }
}

namespace {

// The editor's standard error for a while: fd 2 is the given descriptor,
// then what it was.
class EditorErrors {
 public:
  explicit EditorErrors(int fd) : saved_(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)) {
    ::dup2(fd, STDERR_FILENO);
  }
  ~EditorErrors() {
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  EditorErrors(const EditorErrors&) = delete;
  EditorErrors& operator=(const EditorErrors&) = delete;

 private:
  int saved_;
};

}  // namespace

TEST_F(DecoderProcessTest, TheDecodersErrorChannelIsItsOwnWhateverTheEditorsIs) {
  // The decoder says something first, then decodes. The editor's standard
  // error is a log file already longer than any answer (where the answer's
  // file-size limit would end a write with SIGXFSZ), or a pipe whose reader
  // has gone (where a write would end it with SIGPIPE, which the editor
  // does not ignore here).
  const std::string said = dir.file("said");
  test::writeStandIn(dir.file("decoder"), "echo 'libpng warning: iCCP: known incorrect sRGB profile' >&2\n"
                                          "readlink /proc/$$/fd/2 >'" + said + "'\n"
                                          "exec '" + ScopedDecoders::built(kPictDecoder) + "'");
  decoder.use(kPictDecoder, dir.file("decoder"));
  const std::string log = dir.file("editor.log");
  const uint64_t logLength = decoderReplyMaxBytes(kPictDecoder) + (uint64_t{1} << 20);
  const int logFile = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  ASSERT_GE(logFile, 0);
  ASSERT_EQ(::ftruncate(logFile, off_t(logLength)), 0);  // (sparse)
  int broken[2];
  ASSERT_EQ(::pipe2(broken, O_CLOEXEC), 0);
  ::close(broken[0]);
  const auto pipeAction = std::signal(SIGPIPE, SIG_DFL);
  for (const auto& [what, fd] : {std::pair{"a log file over the answer's limit", logFile}, {"a broken pipe", broken[1]}}) {
    SCOPED_TRACE(what);
    std::filesystem::remove(said);
    {
      EditorErrors errors(fd);
      run();
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->end, DecoderRun::End::Exited) << why();
    EXPECT_TRUE(judgeDecoderRun(*ended, kPictDecoder).picture) << why();
    EXPECT_TRUE(test::readFile(said).starts_with("pipe:")) << test::readFile(said);
    EXPECT_EQ(ended->said, "libpng warning: iCCP: known incorrect sRGB profile\n");
  }
  std::signal(SIGPIPE, pipeAction);
  EXPECT_EQ(std::filesystem::file_size(log), logLength);
  ::close(logFile);
  ::close(broken[1]);
}

TEST_F(DecoderProcessTest, WhatADecoderSaysIsDrainedBoundedAndToldWhenItStopsWithoutAnAnswer) {
  // A megabyte on its error channel, far more than a pipe holds: the
  // decoder never waits on it; the editor keeps the first few kilobytes and
  // the message shows the first line, cut.
  const std::string line(300, 'x');
  const struct Case {
    const char* what;
    std::string body;
    std::string why;
  } cases[] = {
      {"an exit status", "echo 'libpng error: Read Error' >&2\nexit 3",
       "stopped without an answer (exit status 3; it said \"libpng error: Read Error\")"},
      {"a signal", "printf '\\n  \\n\\tCorrupt JPEG data\\001 \\n' >&2\nkill -ABRT $$",
       "stopped without an answer (signal 6; it said \"?Corrupt JPEG data?\")"},
      {"a megabyte", "yes '" + line + "' | head -c 1048576 >&2\nexit 3",
       "stopped without an answer (exit status 3; it said \"" + line.substr(0, 200) + "...\")"},
      {"nonsense", "echo 'which decoder?' >&2\necho nonsense",
       "gave an answer that cannot be read (it said \"which decoder?\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::writeStandIn(dir.file("decoder"), c.body);
    decoder.use(kPictDecoder, dir.file("decoder"));
    run();
    ASSERT_TRUE(ended);
    EXPECT_LE(ended->said.size(), kDecoderSaidBytes);
    EXPECT_EQ(why(), kDecoder + c.why);
  }
}

TEST_F(DecoderProcessTest, ADecoderThatNeverStopsTalkingIsReadNoFurtherThanItsFirstWords) {
  // 64 MiB on its error channel, then an answer or none: the editor reads
  // the first words it keeps and then closes the channel, so that what
  // the decoder writes after them fails (it ignores SIGPIPE) and it goes on
  // to its end, its first line told. Counted in bytes this process read,
  // where the window would otherwise read and drop all 64 MiB.
  std::string words;
  while (words.size() < kDecoderSaidBytes) words += "the first words\n";
  words.resize(kDecoderSaidBytes);
  const std::string talk = "yes 'the first words' | head -c 67108864 >&2\n";
  const struct Case {
    const char* what;
    std::string then;
    std::string why;  // none for a picture
  } cases[] = {
      {"then an answer", "exec '" + ScopedDecoders::built(kPictDecoder) + "'", ""},
      {"then none", "exit 3", kDecoder + "stopped without an answer (exit status 3; it said \"the first words\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::writeStandIn(dir.file("decoder"), talk + c.then);
    decoder.use(kPictDecoder, dir.file("decoder"));
    const uint64_t before = test::bytesReadSoFar();
    run();
    const uint64_t read = test::bytesReadSoFar() - before;
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->said, words);
    if (c.why.empty()) {
      EXPECT_EQ(ended->end, DecoderRun::End::Exited) << why();
      EXPECT_TRUE(judgeDecoderRun(*ended, kPictDecoder).picture) << why();
    } else {
      EXPECT_EQ(why(), c.why);
    }
    // (Besides the words, the window reads only the decoder's processor
    // time from /proc now and then.)
    EXPECT_LT(read, uint64_t{1} << 20);
  }
}

TEST_F(DecoderProcessTest, EachTurnOfTheEventLoopReadsABoundedPartOfWhatADecoderSays) {
  // The decoder fills its error channel while the event loop stands still,
  // says so, and waits: a turn of the loop then reads a part of it, not all
  // that is there, so that a decoder that never stops talking cannot keep
  // the window from its other events (and after the words kept, nothing).
  const std::string pidFile = dir.file("pid");
  const std::string written = dir.file("written");
  test::writeStandIn(dir.file("decoder"), "echo $$ >'" + pidFile + "'\n"
                                          "head -c 61440 /dev/zero | tr '\\0' x >&2\n"
                                          "touch '" + written + "'\nexec sleep 600");
  decoder.use(kPictDecoder, dir.file("decoder"));
  std::optional<RegularFile> input = RegularFile::open(pictFile());
  ASSERT_TRUE(input);
  auto* process = new DecoderProcess(kPictDecoder, &owner, [this](DecoderRun r) { ended = std::move(r); });
  process->start(*input);
  // (Waited for without turning the event loop; only a hang bounds it.)
  for (int i = 0; i < 6000 && !std::filesystem::exists(written); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(std::filesystem::exists(written));
  uint64_t read = 0;
  for (int turn = 0; turn < 1000 && read < 4096; ++turn) {
    const uint64_t before = test::bytesReadSoFar();
    QCoreApplication::processEvents();
    read = test::bytesReadSoFar() - before;
  }
  // (Less than half of the 60 KiB waiting.)
  EXPECT_GE(read, 4096u);
  EXPECT_LT(read, 30720u);
  // Its first words are kept when it is stopped.
  process->cancel();
  ASSERT_TRUE(QTest::qWaitFor([this] { return ended.has_value(); }, 30000));
  EXPECT_EQ(ended->end, DecoderRun::End::Cancelled);
  EXPECT_EQ(ended->said, std::string(kDecoderSaidBytes, 'x'));
  delete process;
  EXPECT_TRUE(test::processGoes(pidFile));
}

TEST_F(DecoderProcessTest, ADecoderThatIgnoresTerminationIsKilledAndReapedWithoutBeingWaitedFor) {
  const std::string pidFile = dir.file("pid");
  test::writeStandIn(dir.file("decoder"), "trap '' TERM\n" + test::hangingStandInBody(pidFile));
  decoder.use(kPictDecoder, dir.file("decoder"));
  std::optional<RegularFile> input = RegularFile::open(pictFile());
  ASSERT_TRUE(input);
  auto* process = new DecoderProcess(kPictDecoder, &owner, [](DecoderRun) { ADD_FAILURE() << "an end came"; });
  process->start(*input);
  ASSERT_TRUE(test::processStarts(pidFile));
  const int pid = std::stoi(test::readFile(pidFile));
  delete process;
  // The object is gone and the process not yet reaped: nothing waited for
  // it. Then, from the event loop, it is reaped: no zombie stays.
  EXPECT_TRUE(test::processExists(pid));
  EXPECT_TRUE(QTest::qWaitFor([pid] { return !test::processExists(pid); }, 60000));
}

TEST_F(DecoderProcessTest, CancelEndsTheRunAtOnceWhileTheDecoderCannotEndYet) {
  // The decoder opens a file whose opening does not return, and killed
  // there it sleeps uninterruptibly until the file is released, which the
  // test does only once the run has ended and the object has gone.
  test::StalledFile stalled(dir.path());
  if (!stalled.ready()) GTEST_SKIP() << "no FUSE file system can be mounted here (root only)";
  const std::string pidFile = dir.file("pid");
  test::writeStandIn(dir.file("decoder"), "echo $$ >'" + pidFile + "'\nexec cat '" + stalled.path() + "'");
  decoder.use(kPictDecoder, dir.file("decoder"));
  std::optional<RegularFile> input = RegularFile::open(pictFile());
  ASSERT_TRUE(input);
  auto* process = new DecoderProcess(kPictDecoder, &owner, [this](DecoderRun r) { ended = std::move(r); });
  process->start(*input);
  ASSERT_TRUE(QTest::qWaitFor([&stalled] { return stalled.stalled(); }, 60000));
  const int pid = std::stoi(test::readFile(pidFile));
  process->cancel();
  ASSERT_TRUE(QTest::qWaitFor([this] { return ended.has_value(); }, 60000));
  EXPECT_EQ(ended->end, DecoderRun::End::Cancelled);
  EXPECT_TRUE(judgeDecoderRun(*ended, kPictDecoder).cancelled);
  delete process;
  // The event loop turns, and the decoder is still there.
  ASSERT_TRUE(test::eventLoopTurns());
  EXPECT_TRUE(test::processRuns(pidFile));
  stalled.release();
  EXPECT_TRUE(QTest::qWaitFor([pid] { return !test::processExists(pid); }, 60000));
}

namespace {

// The editor's side of a test that changes its process for good (a filter
// of system calls, a namespace of pids) or ends it, run in a process of its
// own: the test binary started afresh, which runs the test again up to here
// and then the side. It passes when the side returns true; what the side
// writes to its error channel is shown when it does not.
void expectInAProcessOfItsOwn(const std::function<bool()>& side) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(side() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace

TEST_F(DecoderProcessTest, UnderALowerFileSizeLimitThePictureIsDecodedOrTheLimitIsNamed) {
  // An editor started under a file-size limit (a shell's `ulimit -f`, in a
  // process of its own) below a picture's answer of 64 KiB: a soft limit
  // the decoder raises to what its answer needs; a hard limit it cannot
  // raise, which is then named, also to a decoder that ignores SIGXFSZ and
  // so fails its write there.
  constexpr int kWidth = 256;
  constexpr int kHeight = 64;
  test::writeFile(pictFile(),
                  test::directColourPict(kWidth, kHeight, [](int x, int y) { return uint32_t(x << 8 | y); }));
  const uint64_t answer = kDecoderReplyHeadBytes + uint64_t{kWidth} * kHeight * 4;
  ASSERT_GT(answer, 32768u);
  ASSERT_LT(answer, 131072u);
  const std::string built = ScopedDecoders::built(kPictDecoder);
  const std::string ignoring = dir.file("ignoring");
  test::writeStandIn(ignoring, "trap '' XFSZ\nexec '" + built + "'");
  const std::string named =
      kDecoder + "could not write its answer, which is longer than the system's file-size limit (32768 bytes)";
  const struct Case {
    const char* what;
    rlim_t soft, hard;
    std::string program;
    std::string why;  // none for the picture
  } cases[] = {
      {"a lower soft limit", 32768, RLIM_INFINITY, built, ""},
      {"a lower hard limit above the answer", 131072, 131072, built, ""},
      {"a lower hard limit below the answer", 32768, 32768, built, named},
      {"the same, to a decoder that ignores SIGXFSZ", 32768, 32768, ignoring, named},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto editor = [&] {
      rlimit limit{};
      if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
      const rlimit lowered{c.soft, std::min(c.hard, limit.rlim_max)};
      if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0) return false;
      decoder.use(kPictDecoder, c.program);
      run();
      if (!ended) return false;
      const PictureDecoding decoding = judgeDecoderRun(*ended, kPictDecoder);
      std::fprintf(stderr, "told: %s\n", decoding.why.c_str());
      if (c.why.empty()) return decoding.picture && decoding.picture->width == kWidth;
      return decoding.why == c.why;
    };
    expectInAProcessOfItsOwn(editor);
  }
}

TEST_F(DecoderProcessTest, WhereTheSystemRefusesLimitsTheDecoderStillSaysSo) {
  // The editor's own setting of the decoder's limits is refused as well:
  // the decoder must still start and tell which limit it could not hold.
  if (!test::limitChangesCanBeRefused()) GTEST_SKIP() << "no filter for this machine";
  const auto editor = [this] {
    if (!test::refuseLimitChanges()) return false;
    // The sanitizer lowers the core file size itself as the decoder starts,
    // and ends it when it cannot: here it must not try.
    const std::string options = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    ::setenv("ASAN_OPTIONS", (options + (options.empty() ? "" : ":") + "disable_coredump=0").c_str(), 1);
    decoder.use(kPictDecoder, ScopedDecoders::built(kPictDecoder));
    run();
    const std::string expected = kDecoder + "could not hold itself to its limits (" +
                                 (kAddressSanitizer ? "processor time" : "address space") +
                                 ": Operation not permitted)";
    std::fprintf(stderr, "told: %s\nexpected: %s\n", why().c_str(), expected.c_str());
    return why() == expected;
  };
  expectInAProcessOfItsOwn(editor);
}

TEST_F(DecoderProcessTest, AnEditorThatIsTheFirstProcessOfItsContainerDecodes) {
  // pid 1 of a pid namespace of its own (root only), with its own /proc.
  if (!test::pidNamespacesCanBeMade()) GTEST_SKIP() << "no pid namespace can be made here (root only)";
  const auto editor = [this] {
    return test::runAsFirstProcess([this] {
      decoder.use(kPictDecoder, ScopedDecoders::built(kPictDecoder));
      run();
      std::fprintf(stderr, "pid %d told: %s\n", int(::getpid()), why().c_str());
      return ::getpid() == 1 && ended && judgeDecoderRun(*ended, kPictDecoder).picture;
    });
  };
  expectInAProcessOfItsOwn(editor);
}

TEST_F(DecoderProcessTest, ADecoderGoesWithTheEditorWhateverItRuns) {
  // A stand-in that waits, and sets nothing itself: the editor's side ends
  // at once without stopping it, and it must go as well. The editor's
  // process of its own runs this test again from its start: it writes the
  // stand-in's pid where this one looks, named in its environment.
  const char* given = std::getenv("TORVEK_TEST_STAND_IN_PID");
  const std::string pid = given ? given : dir.file("pid");
  ::setenv("TORVEK_TEST_STAND_IN_PID", pid.c_str(), 1);
  test::writeStandIn(dir.file("decoder"), test::hangingStandInBody(pid));
  const auto editor = [&] {
    decoder.use(kPictDecoder, dir.file("decoder"));
    DecoderProcess process(kPictDecoder, &owner, [](DecoderRun) {});
    std::optional<RegularFile> input = RegularFile::open(pictFile());
    if (!input) return false;
    process.start(std::move(*input));
    if (!test::processStarts(pid)) return false;
    // Gone at once: no destructor stops the stand-in.
    std::_Exit(0);
  };
  expectInAProcessOfItsOwn(editor);
  ::unsetenv("TORVEK_TEST_STAND_IN_PID");
  ASSERT_FALSE(test::readFile(pid).empty());
  const bool gone = test::processGoes(pid);
  EXPECT_TRUE(gone);
  if (!gone) ::kill(std::stoi(test::readFile(pid)), SIGKILL);
}
