// The window's longest stall while a picture at the size limits is read:
// the longest gap between two ticks of a 10 ms repeating timer, from the
// moment the read starts until its outcome has arrived, for a JPEG of
// 16384 x 4096 pixels of noise, a progressive JPEG of 8192 x 8192 pixels
// whose many scans hold only runs of empty blocks, and a PICT of 2048 x 8192
// pixels of noise (the largest the PICT decoder takes). The baseline is the
// same timer's longest gap while nothing is read, for as long. Each load
// and each baseline runs in a process of its own (SideProcesses.h), in
// turn; the medians of the rounds and the largest stall seen, and last the
// goal (the window answers within 100 ms during any load), reported and
// never failed. Runs on the offscreen platform.
//
//   PictureLoadBench [folder] [scans]   (default: the system's temporary
//                                        folder; 300 scans)

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "SideProcesses.h"
#include "files/RegularFile.h"
#include "pictures/ui/DecoderProcess.h"
#include "pictures/ui/PictureRead.h"
#include "support/JpegBytes.h"
#include "support/PictFixtures.h"

using namespace torvek;

namespace {

struct Load {
  const char* side;
  const char* file;
  const char* what;
};
const Load kLoads[] = {
    {"jpeg", "limit.jpg", "JPEG 16384 x 4096, noise, baseline"},
    {"progressive", "scans.jpg", "JPEG 8192 x 8192, progressive, runs of empty blocks"},
    {"pict", "limit.pct", "PICT 2048 x 8192, noise"},
};

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The longest gap between ticks of a 10 ms timer (and from its start to the
// first tick, and from the last tick to the end) while the event loop runs
// until done() holds.
double longestGap(const std::function<void()>& begin, const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  qint64 longest = 0;
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  ticks.start(10);
  begin();
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  longest = std::max(longest, clock.elapsed() - last);
  return double(longest) / 1000.0;
}

// A child: one load (or, for "idle ...", the baseline as long as that
// load took in the parent's first round), reported.
int runChild(const std::string& side, const std::string& dir, double idleSeconds) {
  int argc = 1;
  char name[] = "PictureLoadBench";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  if (side.rfind("idle", 0) == 0) {
    QElapsedTimer clock;
    clock.start();
    const double gap = longestGap([] {}, [&] { return clock.elapsed() >= qint64(idleSeconds * 1000); });
    bench::reportValue(side + " stall", gap);
    bench::reportValue(side + " seconds", idleSeconds);
    return 0;
  }
  const Load* load = nullptr;
  for (const Load& l : kLoads)
    if (side == l.side) load = &l;
  if (!load) return 1;
  const std::string path = dir + "/" + load->file;
  QObject owner;
  bool ended = false;
  // Kept, as the window keeps its backdrop: what its memory costs when it
  // goes is no part of the load.
  platform::PicturePtr picture;
  std::string refusal;
  QElapsedTimer clock;
  clock.start();
  const double gap = longestGap(
      [&] {
        std::optional<RegularFile> file = RegularFile::open(path);
        if (!file) {
          ended = true;
          return;
        }
        PictureRead::start(std::move(*file), path, &owner, [&](const PictureOutcome& outcome) {
          ended = true;
          picture = outcome.picture;
          refusal = outcome.refusal;
        });
      },
      [&] { return ended; });
  if (!picture) {
    std::fprintf(stderr, "ERROR: %s gave no picture: %s\n", load->file, refusal.c_str());
    return 1;
  }
  bench::reportValue(side + " stall", gap);
  bench::reportValue(side + " seconds", double(clock.elapsed()) / 1000.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const bench::SideArgs args = bench::sideArgs(argc, argv);
  if (args.isChild()) {
    decoderOptions().pictProgram = TORVEK_PICT_DECODER_PATH;
    decoderOptions().pictureProgram = TORVEK_PICTURE_DECODER_PATH;
    return runChild(args.side, args.rest.at(0), args.rest.size() > 1 ? std::atof(args.rest[1].c_str()) : 0);
  }
  const int scans = args.rest.size() > 1 ? std::atoi(args.rest[1].c_str()) : 300;
  const std::optional<std::string> scratch = bench::makeScratchFolder(args, "picture-load-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;
  writeBytes(dir + "/limit.jpg", test::noiseJpeg(16384, 4096, 8));
  writeBytes(dir + "/scans.jpg", test::emptyBandScansJpeg(8192, 8192, scans));
  uint32_t x = 12345;
  writeBytes(dir + "/limit.pct", test::directColourPict(2048, 8192, [&x](int, int) {
               x = x * 1664525u + 1013904223u;
               return x >> 8;
             }));
  for (const Load& l : kLoads) bench::readWholeFile(dir + "/" + l.file);  // into the page cache

  const int rounds = 3;
  // Per load: its stalls and its baseline's, round by round.
  std::map<std::string, std::vector<double>> stalls, idleStalls, seconds;
  bench::Figures figures;
  bool ok = true;
  for (int round = 0; round < rounds && ok; ++round) {
    for (size_t i = 0; i < std::size(kLoads) && ok; ++i) {
      const std::string side = kLoads[(i + size_t(round)) % std::size(kLoads)].side;
      ok = bench::runSide(side, {dir}, figures);
      if (!ok) break;
      stalls[side].push_back(figures.values[side + " stall"]);
      seconds[side].push_back(figures.values[side + " seconds"]);
      // The baseline: the same timer, as long, with nothing read.
      ok = bench::runSide("idle " + side, {dir, std::to_string(seconds[side].back())}, figures);
      if (ok) idleStalls[side].push_back(figures.values["idle " + side + " stall"]);
    }
  }
  std::filesystem::remove_all(dir);
  if (!ok) return 1;
  std::printf("Every load and baseline in a process of its own; medians of %d rounds; the window's longest stall\n"
              "is a 10 ms timer's longest gap; the baseline, the same timer's with nothing read\n",
              rounds);
  double worst = 0;
  for (const Load& l : kLoads) {
    const std::string side = l.side;
    const double stall = bench::median(stalls[side]);
    const double idle = bench::median(idleStalls[side]);
    const double most = *std::max_element(stalls[side].begin(), stalls[side].end());
    worst = std::max(worst, most);
    std::printf("%s%s\n", l.what, side == "progressive" ? (", " + std::to_string(scans) + " scans").c_str() : "");
    std::printf("  %-40s %9.1f ms\n", "longest stall, idle (baseline)", idle * 1e3);
    std::printf("  %-40s %9.1f ms  %6.2f x baseline  (largest %.1f ms; load %.2f s)\n", "longest stall, loading",
                stall * 1e3, idle > 0 ? stall / idle : 0.0, most * 1e3, bench::median(seconds[side]));
  }
  std::printf("goal: the window answers within 100 ms during any load; largest stall measured %.1f ms (%s)\n",
              worst * 1e3, worst <= 0.100 ? "met" : "not met");
  return 0;
}
