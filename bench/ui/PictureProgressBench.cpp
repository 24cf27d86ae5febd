// When the progress window of a picture read shows: the wall time from the
// start of a read whose decoder never answers until the progress window's
// Show event, against the same time for the simple way to show a window
// after the same delay (a one-shot QTimer object of kPictureProgressDelayMs
// showing a bare widget), measured in the same run. Beside each, the
// processor time of the window's process meanwhile. Each side runs in a
// process of its own (SideProcesses.h), in turn; the medians of the rounds,
// the ratio to the baseline, and last the goal (the progress window shows
// no sooner than nine tenths of its delay, the timer's own slack, and no
// later than the baseline's window by more than a tenth of it), reported
// and never failed. Runs on the offscreen platform.
//
//   PictureProgressBench [folder]   (default: the system's temporary folder)

#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "SideProcesses.h"
#include "decoderprocess/ui/DecoderProcess.h"
#include "dialogs/WindowProgress.h"
#include "files/RegularFile.h"
#include "pictures/PictureDecoders.h"
#include "pictures/ui/PictureRead.h"
#include "support/PictFixtures.h"
#include "support/TempDir.h"

using namespace torvek;

namespace {

// Sees the first Show event of a top-level widget of the kind wanted.
class FirstShow : public QObject {
 public:
  explicit FirstShow(std::function<bool(QObject*)> wanted) : wanted_(std::move(wanted)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~FirstShow() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool shown = false;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && !shown && wanted_(object)) shown = true;
    return false;
  }

 private:
  std::function<bool(QObject*)> wanted_;
};

// A child: one side, reported.
int runChild(const std::string& side, const std::string& dir) {
  int argc = 1;
  char name[] = "PictureProgressBench";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  const bool baseline = side == "timer";
  if (!baseline && side != "progress") return 1;
  QLabel bare("Reading back.pct");
  FirstShow first([&](QObject* object) {
    return baseline ? object == &bare : qobject_cast<WindowProgress*>(object) != nullptr;
  });
  auto owner = std::make_unique<QObject>();
  const double window = bench::processSeconds();
  QElapsedTimer clock;
  clock.start();
  // A timer object of the default kind, as a window keeps one; the static
  // singleShot would pick a precise timer for a second.
  QTimer timer;
  if (baseline) {
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &bare, [&bare] { bare.show(); });
    timer.start(kPictureProgressDelayMs);
  } else {
    std::optional<RegularFile> file = RegularFile::open(dir + "/back.pct");
    if (!file || !PictureRead::start(std::move(*file), dir + "/back.pct", owner.get(), [](const PictureOutcome&) {})) {
      std::fprintf(stderr, "ERROR: the read did not start\n");
      return 1;
    }
  }
  while (!first.shown) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const double wall = double(clock.nsecsElapsed()) * 1e-9;
  const double cpu = bench::processSeconds() - window;
  owner.reset();  // ends the read and its decoder
  bench::reportFigure(side, bench::Times{wall, cpu, 0});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const bench::SideArgs args = bench::sideArgs(argc, argv);
  if (args.isChild()) {
    // A decoder that never answers: the read waits until it is ended.
    decoderOptions().programs[kPictDecoder.name] = args.rest.at(0) + "/decoder";
    return runChild(args.side, args.rest.at(0));
  }
  const std::optional<std::string> scratch = bench::makeScratchFolder(args, "picture-progress-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;
  test::writeFile(dir + "/back.pct", test::directColourPict(16, 16, [](int x, int y) { return uint32_t(x * y); }));
  test::writeFile(dir + "/decoder", "#!/bin/sh\nexec sleep 3600\n");
  ::chmod((dir + "/decoder").c_str(), 0755);

  const int rounds = 5;
  const char* const sides[] = {"timer", "progress"};
  bench::Figures figures;
  bool ok = true;
  for (int round = 0; round < rounds && ok; ++round)
    for (size_t i = 0; i < std::size(sides) && ok; ++i)
      ok = bench::runSide(sides[(i + size_t(round)) % std::size(sides)], {dir}, figures);
  std::filesystem::remove_all(dir);
  if (!ok) return 1;
  const bench::Times base = bench::median(figures.times["timer"]);
  const bench::Times progress = bench::median(figures.times["progress"]);
  std::printf("Every side in a process of its own; medians of %d rounds. The time is from the start of the\n"
              "read (of the baseline's timer) to the window's Show event; the delay set is %d ms.\n",
              rounds, kPictureProgressDelayMs);
  std::printf("  %-48s %9.1f ms  (processor %.1f ms)\n", "bare window by a one-shot QTimer (baseline)",
              base.wall * 1e3, base.cpu * 1e3);
  std::printf("  %-48s %9.1f ms  (processor %.1f ms)  %6.3f x baseline\n", "progress window of a picture read",
              progress.wall * 1e3, progress.cpu * 1e3, base.wall > 0 ? progress.wall / base.wall : 0.0);
  const double delay = kPictureProgressDelayMs / 1000.0;
  const bool met = progress.wall >= delay * 0.9 && progress.wall <= base.wall + delay * 0.1;
  std::printf("goal: the progress window shows no sooner than %.0f ms and within %.0f ms of the baseline (%s)\n",
              delay * 900, delay * 100, met ? "met" : "not met");
  return 0;
}
