// A picture file is decoded by a decoder program while the event loop runs
// (a PICT file by the PICT decoder, a JPEG and the other formats Qt reads by
// the picture decoder): the wait cursor at once, the progress window with
// Cancel after about a second, and Cancel, the deadline or a decoder that
// fails stop only the decoder, with a message that says so. Stand-in
// scripts play the decoder that hangs, crashes or answers nonsense.

#include "pictures/ui/PictureRead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "core/Settings.h"
#include "dialogs/WindowProgress.h"
#include "pictures/PictureDecoders.h"
#include "decoderprocess/ui/DecoderProcess.h"
#include "platform/Controls.h"
#include "platform/Cursors.h"
#include "support/BytesRead.h"
#include "support/JpegBytes.h"
#include "support/PictureHeads.h"
#include "support/PictFixtures.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/ui/DecoderStandIns.h"
#include "support/ui/HeldDecoder.h"

using namespace torvek;
using test::ScopedDecoders;

namespace {

// While it lives, this process has no file descriptor to spare: the limit
// is lowered to just above those open, and every number below it taken.
class NoFreeDescriptors {
 public:
  NoFreeDescriptors() {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    const rlimit lowered{rlim_t(highest) + 1, saved_.rlim_max};
    ::setrlimit(RLIMIT_NOFILE, &lowered);
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken_.push_back(fd);
  }
  ~NoFreeDescriptors() {
    for (const int fd : taken_) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved_);
  }
  NoFreeDescriptors(const NoFreeDescriptors&) = delete;
  NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

 private:
  rlimit saved_{};
  std::vector<int> taken_;
};

// The most memory this process has held since resetPeakMemory (all of it
// when that failed), in bytes.
uint64_t peakMemoryBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    uint64_t kib = 0;
    if (key == "VmHWM:" && status >> kib) return kib << 10;
  }
  return 0;
}
// Whether the peak could be set back to the memory held now.
bool resetPeakMemory() { return bool(std::ofstream("/proc/self/clear_refs") << "5" << std::flush); }

// The timer that had just fired when the first progress window showed. The
// window is shown from within that timer's timeout, so the last timer event
// delivered before the window's Show event is the one that showed it.
class ProgressShownBy : public QObject {
 public:
  ProgressShownBy() { QCoreApplication::instance()->installEventFilter(this); }
  ~ProgressShownBy() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool shown = false;
  int intervalMs = -1;
  bool singleShot = false;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Timer) {
      lastFired_ = qobject_cast<QTimer*>(object);
    } else if (event->type() == QEvent::Show && !shown && qobject_cast<WindowProgress*>(object)) {
      shown = true;
      if (lastFired_) {
        intervalMs = lastFired_->interval();
        singleShot = lastFired_->isSingleShot();
      }
    }
    return false;
  }

 private:
  QPointer<QTimer> lastFired_;
};

// A PNG of one pixel with count zTXt chunks of about 8 KB, each inflating
// to 7.9 MB of text (just under libpng's bound on a chunk).
constexpr uint64_t kInflatedText = 7900000;
std::string pngWithTextBombs(int count) {
  const std::string text = qCompress(QByteArray(qsizetype(kInflatedText), ' '), 9).mid(4).toStdString();
  const std::string row = qCompress(QByteArray("\0\x10\x20\x30", 4)).mid(4).toStdString();
  std::string png = test::pngHead(1, 1);
  for (int i = 0; i < count; ++i) png += test::pngChunk("zTXt", std::string("Comment\0\0", 9) + text);
  return png + test::pngChunk("IDAT", row) + test::pngChunk("IEND", "");
}

class PictureReadTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (platform::Window* w : platform::Window::openWindows()) w->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::string pictFile(const std::string& fixture = "plasma.pct") {
    const std::string path = dir.file("back.pct");
    test::writeFile(path, test::pictFixture(fixture));
    return path;
  }
  static RegularFile opened(const std::string& path) {
    std::optional<RegularFile> file = RegularFile::open(path);
    EXPECT_TRUE(file) << path;
    return std::move(*file);
  }
  PictureRead* start(const std::string& path) {
    return PictureRead::start(opened(path), path, &owner, [this](const PictureOutcome& o) {
      ++calls;
      outcome = o;
    });
  }
  bool waitForOutcome(int ms = 30000) {
    return QTest::qWaitFor([this] { return calls > 0; }, ms);
  }
  static WindowProgress* progressWindow() { return platform::Window::findOpen<WindowProgress>(); }
  // The real picture decoder, through a script that writes its process id
  // to pidFile first.
  void pictureDecoderWritingItsId(const std::string& pidFile) {
    test::writeStandIn(dir.file("picture-decoder"),
                       "echo $$ >'" + pidFile + "'\nexec '" + ScopedDecoders::built(kPictureDecoder) + "' \"$@\"");
    decoder.use(kPictureDecoder, dir.file("picture-decoder"));
  }

  test::ScopedScriptedUi ui;
  test::TempDir dir;
  ScopedDecoders decoder;
  QObject owner;
  int calls = 0;
  PictureOutcome outcome;
};

}  // namespace

TEST_F(PictureReadTest, TheEventLoopRunsWhileAPictIsDecodedAndCancelStopsOnlyTheDecoder) {
  const std::string pid = dir.file("pid");
  test::writeStandIn(dir.file("decoder"), test::hangingStandInBody(pid));
  decoder.use(kPictDecoder, dir.file("decoder"));
  ProgressShownBy shownBy;
  // The command returns with the decoding under way, and the event loop
  // turns while the decoder runs and has answered nothing.
  ASSERT_NE(start(pictFile()), nullptr);
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Wait);  // at once
  EXPECT_EQ(progressWindow(), nullptr);                         // not yet
  EXPECT_TRUE(test::processStarts(pid));
  EXPECT_TRUE(test::eventLoopTurns());
  EXPECT_TRUE(test::processRuns(pid));
  EXPECT_EQ(calls, 0);

  // After about a second: the progress window, with its Cancel button,
  // shown when the read's one-shot timer of that delay fired. (How long it
  // took on this machine is PictureProgressBench's to tell.)
  ASSERT_TRUE(QTest::qWaitFor([] { return progressWindow() && progressWindow()->isVisible(); }, 30000));
  EXPECT_TRUE(shownBy.shown);
  EXPECT_EQ(shownBy.intervalMs, kPictureProgressDelayMs);
  EXPECT_TRUE(shownBy.singleShot);
  WindowProgress* progress = progressWindow();
  EXPECT_EQ(platform::control<QLabel>(progress, "StaticTextProgress")->text(), "Reading back.pct");
  auto* cancel = platform::control<QPushButton>(progress, "PushButtonCancel");
  ASSERT_TRUE(cancel->isVisible());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(test::processRuns(pid));

  QTest::mouseClick(cancel, Qt::LeftButton);
  ASSERT_TRUE(waitForOutcome());
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(outcome.picture, nullptr);
  EXPECT_TRUE(outcome.refusal.empty());
  EXPECT_TRUE(test::processGoes(pid));
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
  EXPECT_TRUE(QTest::qWaitFor([] { return progressWindow() == nullptr; }, 30000));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(calls, 1);
}

TEST_F(PictureReadTest, TheDeadlineStopsTheDecoderAndSaysSo) {
  const std::string pid = dir.file("pid");
  test::writeStandIn(dir.file("decoder"), test::hangingStandInBody(pid));
  decoder.use(kPictDecoder, dir.file("decoder"));
  decoder.deadline(300);
  ASSERT_NE(start(pictFile()), nullptr);
  ASSERT_TRUE(waitForOutcome());
  EXPECT_EQ(outcome.picture, nullptr);
  EXPECT_FALSE(outcome.cancelled);
  EXPECT_EQ(outcome.refusal,
            "ReadPicture: back.pct cannot be read as a PICT picture: the PICT decoder torvek-pict-decoder used no "
            "processor time for 0.3 seconds.");
  EXPECT_TRUE(test::processGoes(pid));
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
}

TEST_F(PictureReadTest, AMissingOrFailingDecoderIsToldAsSuch) {
  const std::string prefix = "ReadPicture: back.pct cannot be read as a PICT picture: the PICT decoder "
                             "torvek-pict-decoder ";
  struct Case {
    const char* what;
    std::string body;  // empty: no decoder at all; "mode 644": one that may not be run; "folder": a folder
    std::string refusal;
  } cases[] = {
      {"missing", "", prefix + "is missing (looked for " + dir.file("decoder") + ")."},
      {"not to be run", "mode 644",
       prefix + "could not be started (" + dir.file("decoder") + ": no permission to run the file)."},
      {"a folder", "folder", prefix + "could not be started (" + dir.file("decoder") + ": a folder, not a file)."},
      {"exits at once", "exit 3", prefix + "stopped without an answer (exit status 3)."},
      {"crashes", "kill -SEGV $$", prefix + "stopped without an answer (signal 11)."},
      {"answers nonsense", "cat >/dev/null; echo nonsense", prefix + "gave an answer that cannot be read."},
      {"answers half", "cat >/dev/null; printf 'TDA1\\000\\000\\000\\000\\050\\000\\000\\000'", prefix + "gave an answer that cannot be read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir.file("decoder"));
    if (c.body == "folder") {
      std::filesystem::create_directory(dir.file("decoder"));
    } else if (!c.body.empty()) {
      test::writeStandIn(dir.file("decoder"), c.body);
      if (c.body == "mode 644") ::chmod(dir.file("decoder").c_str(), 0644);
    }
    decoder.use(kPictDecoder, dir.file("decoder"));
    calls = 0;
    ASSERT_NE(start(pictFile()), nullptr);
    ASSERT_TRUE(waitForOutcome());
    EXPECT_EQ(outcome.picture, nullptr);
    EXPECT_EQ(outcome.refusal, c.refusal);
  }
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
}

TEST_F(PictureReadTest, ADecoderThatCannotBeStartedAtAllEndsLaterAndLeavesTheProgramStanding) {
  // Without a descriptor for its pipes the process fails before it forks,
  // while it is being started.
  decoder.use(kPictDecoder, ScopedDecoders::built(kPictDecoder));
  std::optional<DecoderRun> ended;
  DecoderProcess process(kPictDecoder, &owner, [&ended](DecoderRun run) { ended = std::move(run); });
  std::optional<RegularFile> input = RegularFile::open(pictFile());
  ASSERT_TRUE(input);
  // A build with the undefined-behaviour checker reads an object's type
  // through a pipe of its own the first time it meets the object's class as
  // the class of a call; met here first (the run's timers, which it stops as
  // it fails), it needs no descriptor while they are all taken.
  const auto met = std::make_unique<QTimer>();
  met->stop();
  {
    NoFreeDescriptors none;
    process.start(std::move(*input));
  }
  EXPECT_FALSE(ended.has_value());  // never from inside start
  ASSERT_TRUE(QTest::qWaitFor([&ended] { return ended.has_value(); }, 30000));
  EXPECT_EQ(ended->end, DecoderRun::End::NotStarted);
  EXPECT_FALSE(ended->detail.empty());
}

TEST_F(PictureReadTest, ADecoderThatStopsReadingEarlyLeavesTheProgramStanding) {
  // Far more than a pipe holds, so that writing meets the closed pipe.
  const std::string path = dir.file("long.pct");
  test::writeFile(path, test::pictFixture("plasma.pct") + std::string(size_t{8} << 20, '\0'));
  test::writeStandIn(dir.file("decoder"), "exit 4");
  decoder.use(kPictDecoder, dir.file("decoder"));
  ASSERT_NE(start(path), nullptr);
  ASSERT_TRUE(waitForOutcome(60000));
  EXPECT_EQ(outcome.refusal, "ReadPicture: long.pct cannot be read as a PICT picture: the PICT decoder "
                             "torvek-pict-decoder stopped without an answer (exit status 4).");
}

TEST_F(PictureReadTest, TheDecoderIsFreshSoAParentNearTwoGigabytesOfAddressSpaceDoesNotMatter) {
  // A copy of this process would start with the reservation and fail under
  // the decoder's cap of 2 GiB.
  const size_t reserved = size_t{2010} << 20;
  void* block = ::mmap(nullptr, reserved, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(block, MAP_FAILED);
  PictureRead* read = start(pictFile());
  const bool ended = waitForOutcome();
  ::munmap(block, reserved);
  ASSERT_NE(read, nullptr);
  ASSERT_TRUE(ended);
  ASSERT_NE(outcome.picture, nullptr) << outcome.refusal;
  const PixelBuffer expected = test::ppmFixturePixels("plasma.ppm");
  ASSERT_EQ(outcome.picture->width(), expected.width);
  ASSERT_EQ(outcome.picture->height(), expected.height);
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      ASSERT_EQ(outcome.picture->pixel(x, y), expected.pixels[size_t(y) * expected.width + x]) << x << "," << y;
}

TEST_F(PictureReadTest, TheOwnerGoingStopsTheDecoderWithoutAnOutcome) {
  const std::string pid = dir.file("pid");
  test::writeStandIn(dir.file("decoder"), test::hangingStandInBody(pid));
  decoder.use(kPictDecoder, dir.file("decoder"));
  QPointer<QObject> read;
  {
    QObject shortLived;
    const std::string path = pictFile();
    read = PictureRead::start(opened(path), path, &shortLived, [this](const PictureOutcome&) { ++calls; });
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(test::processStarts(pid));
  }
  EXPECT_TRUE(test::processGoes(pid));
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
  // The read went with its owner: nothing is left that could give an
  // outcome, however the event loop turns on.
  EXPECT_TRUE(read.isNull());
  EXPECT_TRUE(test::eventLoopTurns());
  EXPECT_EQ(calls, 0);
}

TEST_F(PictureReadTest, TheBuiltDecodersHaveTheNamesTheProgramLooksFor) {
  const std::filesystem::path folder = QCoreApplication::applicationDirPath().toStdString();
  for (const auto& [program, built] : {std::pair{kPictDecoder, ScopedDecoders::built(kPictDecoder)},
                                       std::pair{kPictureDecoder, ScopedDecoders::built(kPictureDecoder)}}) {
    EXPECT_EQ(std::filesystem::path(built).filename(), program.name);
    // Beside the program first, then where the installed program finds it
    // (the install test checks that the decoders are installed there).
    EXPECT_EQ(decoderPlacesOfProgram(program),
              (std::vector<std::string>{(folder / program.name).string(),
                                        (folder / TORVEK_DECODERS_FROM_PROGRAM / program.name)
                                            .lexically_normal()
                                            .string()}));
  }
}

TEST_F(PictureReadTest, TheDecoderReadsTheFileItselfAndKeepsNoOtherOfTheProgramsDescriptors) {
  // Open here without close-on-exec, as a library might leave a file.
  const int leaked = ::open(dir.file("decoder-list").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(leaked, 3);
  // The stand-in has its shell's descriptors listed, one of them the script
  // (find writes the list: the shell redirects nothing).
  test::writeStandIn(dir.file("decoder"),
                     "find /proc/$$/fd -mindepth 1 -fprintf '" + dir.file("listed") + "' '%f %l\\n'");
  decoder.use(kPictDecoder, dir.file("decoder"));
  const std::string path = pictFile();
  ASSERT_NE(start(path), nullptr);
  ASSERT_TRUE(waitForOutcome());
  ::close(leaked);
  std::istringstream listed(test::readFile(dir.file("listed")));
  const std::string script = std::filesystem::canonical(dir.file("decoder")).string();
  std::map<int, std::string> open;
  for (int fd; listed >> fd;) {
    std::string target;
    std::getline(listed >> std::ws, target);
    open[fd] = target;
  }
  // The shell's own: the script it reads.
  std::erase_if(open, [&script](const auto& entry) { return entry.first > 2 && entry.second == script; });
  EXPECT_EQ(open[0], std::filesystem::canonical(path).string());
  EXPECT_EQ(open.size(), 3u);
  for (const auto& [fd, target] : open) EXPECT_LE(fd, 2) << target;
}

TEST_F(PictureReadTest, TheProgramReadsOnlyTheHeadOfALargePict) {
  // 96 MiB: the head of a PICT file, then nothing (a sparse file).
  const std::string path = dir.file("large.pct");
  test::writeFile(path, test::pictFixture("plasma.pct"));
  std::filesystem::resize_file(path, uintmax_t{96} << 20);
  const std::string pid = dir.file("pid");
  test::writeStandIn(dir.file("decoder"), test::hangingStandInBody(pid));
  decoder.use(kPictDecoder, dir.file("decoder"));
  const uint64_t before = test::bytesReadSoFar();
  PictureRead* read = start(path);
  const uint64_t during = test::bytesReadSoFar() - before;
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Wait);
  EXPECT_LT(during, uint64_t{1} << 20);
  ASSERT_TRUE(test::processStarts(pid));
  read->cancel();
}

TEST_F(PictureReadTest, APictLargerThanAnyReadIsRefusedAsSuch) {
  const std::string path = dir.file("huge.pct");
  test::writeFile(path, test::pictFixture("plasma.pct"));
  std::filesystem::resize_file(path, kPictMaxFileBytes + 1);
  test::writeStandIn(dir.file("decoder"), "exit 3");
  decoder.use(kPictDecoder, dir.file("decoder"));
  EXPECT_EQ(start(path), nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(outcome.picture, nullptr);
  EXPECT_EQ(outcome.refusal, "ReadPicture: huge.pct cannot be read as a PICT picture: larger than any such file.");
}

// The window's longest stall meanwhile is measured by
// bench/ui/PictureLoadBench.
TEST_F(PictureReadTest, TheWindowAnswersWhileAJpegIsDecoded) {
  // At the size limits, and progressive with thousands of scans that cost a
  // pass over every block each.
  test::HeldDecoder held(dir.path(), ScopedDecoders::built(kPictureDecoder));
  decoder.use(kPictureDecoder, held.program());
  const struct Case {
    const char* name;
    std::string bytes;
    int width, height;
  } cases[] = {
      {"limit.jpg", test::noiseJpeg(16384, 4096, 8), 16384, 4096},
      {"scans.jpg", test::emptyBandScansJpeg(1024, 1024, 3000), 1024, 1024},
  };
  platform::PicturePtr atTheLimit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(c.name);
    test::writeFile(path, c.bytes);
    calls = 0;
    outcome = {};
    held.rearm();
    // The command returns, and the event loop turns, while the decoder has
    // the file and answers nothing.
    ASSERT_NE(start(path), nullptr);
    ASSERT_TRUE(held.holds());
    EXPECT_TRUE(test::eventLoopTurns());
    EXPECT_TRUE(held.holding());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(platform::applicationCursor(), CursorKind::Wait);
    held.release();
    ASSERT_TRUE(waitForOutcome(120000));
    ASSERT_NE(outcome.picture, nullptr) << outcome.refusal;
    EXPECT_EQ(outcome.picture->width(), c.width);
    EXPECT_EQ(outcome.picture->height(), c.height);
    EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
    if (!atTheLimit) atTheLimit = outcome.picture;
  }
  // The noise's first block, as Qt decodes it in this process too (past its
  // own bound on a picture's memory).
  const int bound = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(0);
  const QImage first = QImageReader(QString::fromStdString(dir.file("limit.jpg"))).read().copy(0, 0, 8, 8);
  QImageReader::setAllocationLimit(bound);
  ASSERT_FALSE(first.isNull());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(atTheLimit->pixel(x, y), first.pixel(x, y) & 0xFFFFFFu);
}

TEST_F(PictureReadTest, AJpegPastTheDeadlineIsStoppedWithAMessageNamingIt) {
  // Half a minute of work, stopped after 1.5 seconds of processor time.
  const std::string path = dir.file("scans.jpg");
  test::writeFile(path, test::emptyBandScansJpeg(8192, 8192, 5000));
  const std::string pid = dir.file("pid");
  pictureDecoderWritingItsId(pid);
  decoder.deadlines(1500, 20000);
  ASSERT_NE(start(path), nullptr);
  ASSERT_TRUE(waitForOutcome(120000));
  EXPECT_EQ(outcome.picture, nullptr);
  EXPECT_FALSE(outcome.cancelled);
  EXPECT_EQ(outcome.refusal, "ReadPicture: scans.jpg cannot be read as a JPEG picture: the picture decoder "
                             "torvek-picture-decoder used more than 1.5 seconds of processor time.");
  EXPECT_TRUE(test::processGoes(pid));
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
}

TEST_F(PictureReadTest, CancelStopsAJpegsDecoding) {
  const std::string path = dir.file("scans.jpg");
  test::writeFile(path, test::emptyBandScansJpeg(8192, 8192, 5000));
  const std::string pid = dir.file("pid");
  pictureDecoderWritingItsId(pid);
  ASSERT_NE(start(path), nullptr);
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Wait);
  ASSERT_TRUE(QTest::qWaitFor([] { return progressWindow() && progressWindow()->isVisible(); }, 30000));
  EXPECT_EQ(platform::control<QLabel>(progressWindow(), "StaticTextProgress")->text(), "Reading scans.jpg");
  EXPECT_TRUE(test::processRuns(pid));
  QTest::mouseClick(platform::control<QPushButton>(progressWindow(), "PushButtonCancel"), Qt::LeftButton);
  ASSERT_TRUE(waitForOutcome());
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(outcome.picture, nullptr);
  EXPECT_TRUE(outcome.refusal.empty());
  EXPECT_TRUE(test::processGoes(pid));
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
  EXPECT_TRUE(ui.messages.empty());
}

// The window's thread reads the header fields of a picture file only: a PNG
// of one pixel whose 20 text chunks inflate to 158 MB (all of which Qt's
// reader inflated to tell the picture's size) is handed to its decoder
// without that, and the program's memory does not grow by them.
TEST_F(PictureReadTest, APngWhoseTextInflatesToMuchIsHandedToItsDecoderUninflated) {
  constexpr int kChunks = 20;
  const std::string path = dir.file("text.png");
  test::writeFile(path, pngWithTextBombs(kChunks));
  ASSERT_LT(std::filesystem::file_size(path), uint64_t{256} << 10);
  test::HeldDecoder held(dir.path(), ScopedDecoders::built(kPictureDecoder));
  decoder.use(kPictureDecoder, held.program());
  const bool peakKnown = resetPeakMemory();
  const uint64_t before = peakMemoryBytes();
  // The read is under way: the decoder has the file, and answers nothing.
  ASSERT_NE(start(path), nullptr);
  ASSERT_TRUE(held.holds());
  EXPECT_TRUE(test::eventLoopTurns());
  EXPECT_TRUE(held.holding());
  EXPECT_EQ(calls, 0);
  if (peakKnown) {
    EXPECT_LT(peakMemoryBytes() - before, kChunks * kInflatedText / 8);
  }
  held.release();
  ASSERT_TRUE(waitForOutcome());
  ASSERT_NE(outcome.picture, nullptr) << outcome.refusal;
  EXPECT_EQ(outcome.picture->width(), 1);
  EXPECT_EQ(outcome.picture->pixel(0, 0), 0x102030u);
  if (!peakKnown) GTEST_SKIP() << "this system does not let the peak of memory be set back: the memory is not told";
}
