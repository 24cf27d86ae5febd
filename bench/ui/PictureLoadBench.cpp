// The window's longest stall while a picture at the size limits is read:
// the longest gap between two ticks of a 10 ms repeating timer, from the
// moment the read starts until its outcome has arrived and the first view
// of it (1024 x 768 pixels, as the preview shows a backdrop) is painted,
// for a JPEG of 16384 x 4096 pixels of noise, a progressive JPEG of 8192 x
// 8192 pixels whose many scans hold only runs of empty blocks, a PNG of
// 8192 x 8192 grey pixels and one of 8192 x 8192 pixels of 256 colours (the
// end of whose load is taking a large answer and painting it first), and a
// PICT of 2048 x 8192 pixels of noise (the largest the PICT decoder takes);
// beside it the processor time the load cost, the window process's own and
// the decoder's. The baseline of each JPEG and PNG is the simple way to read
// a picture without stalling a window: QImageReader on a thread of the
// window's process, the same timer running, and the same first paint; the
// floor of every load is the same timer's longest gap while nothing is read,
// for as long. Each load, baseline and floor
// runs in a process of its own (SideProcesses.h), in turn; the medians of
// the rounds and the largest stall seen, and last the goal (the window
// answers within 100 ms during any load), reported and never failed. Runs
// on the offscreen platform.
//
//   PictureLoadBench [folder] [scans]   (default: the system's temporary
//                                        folder; 300 scans)

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "SideProcesses.h"
#include "StallMeter.h"
#include "files/RegularFile.h"
#include "pictures/PictureLimits.h"
#include "decoderprocess/ui/DecoderProcess.h"
#include "pictures/PictureDecoders.h"
#include "pictures/ui/PictureRead.h"
#include "support/JpegBytes.h"
#include "support/PictFixtures.h"
#include "support/TempDir.h"

using namespace torvek;

namespace {

struct Load {
  const char* side;
  const char* file;
  const char* what;
  bool qtReads;  // a JPEG or PNG: QImageReader on a thread is its baseline
};
const Load kLoads[] = {
    {"jpeg", "limit.jpg", "JPEG 16384 x 4096, noise, baseline", true},
    {"progressive", "scans.jpg", "JPEG 8192 x 8192, progressive, runs of empty blocks", true},
    {"grey", "grey.png", "PNG 8192 x 8192, grey (8 bits a pixel)", true},
    {"indexed", "indexed.png", "PNG 8192 x 8192, 256 colours (8 bits a pixel)", true},
    {"pict", "limit.pct", "PICT 2048 x 8192, noise", false},
};

// The first view of a picture that came, painted as the preview paints its
// backdrop: the part in view, unscaled, onto the window's surface.
void paintFirstView(const QImage& picture) {
  QImage surface(1024, 768, QImage::Format_RGB32);
  QPainter painter(&surface);
  painter.drawImage(QPoint(0, 0), picture, QRect(0, 0, surface.width(), surface.height()));
}

// 8192 x 8192 pixels of 8 bits, in bands that compress well: grey, or
// indexes into a table of 256 colours.
QImage eightBitPicture(QImage::Format format) {
  QImage image(8192, 8192, format);
  if (format == QImage::Format_Indexed8) {
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i) colours.push_back(qRgb(i, 255 - i, (i * 7) & 0xFF));
    image.setColorTable(colours);
  }
  for (int y = 0; y < image.height(); ++y) {
    uchar* row = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x) row[x] = uchar((x / 32 + y / 32) & 0xFF);
  }
  return image;
}

// The longest stall while the event loop runs until done() holds, in
// seconds. The loop waits for events as a window's does (the timer's ticks
// come at least every 10 ms): with a time given, processEvents would not
// wait but spin, and the window's processor time would be that spin.
double longestGap(const std::function<void()>& begin, const std::function<bool()>& done) {
  return double(bench::longestStallMs(begin, [&] {
           while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
         })) /
         1000.0;
}

// What one child measured: the stall, and the load's wall time with the
// processor time of this process and of its decoder (reaped by the end).
void report(const std::string& name, double stall, double wall, double window, double decoder) {
  bench::reportValue(name + " stall", stall);
  bench::reportFigure(name + " window", bench::Times{wall, window, 0});
  bench::reportFigure(name + " decoder", bench::Times{wall, decoder, 0});
}

// A child: one load, its baseline ("reader ...") or its floor ("idle ...",
// as long as that load took in the parent's round), reported.
int runChild(const std::string& side, const std::string& dir, double idleSeconds) {
  int argc = 1;
  char name[] = "PictureLoadBench";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  QElapsedTimer clock;
  if (side.rfind("idle ", 0) == 0) {
    const double window = bench::processSeconds();
    clock.start();
    const double gap = longestGap([] {}, [&] { return clock.elapsed() >= qint64(idleSeconds * 1000); });
    report(side, gap, idleSeconds, bench::processSeconds() - window, 0);
    return 0;
  }
  const bool reader = side.rfind("reader ", 0) == 0;
  const Load* load = nullptr;
  for (const Load& l : kLoads)
    if (side == (reader ? std::string("reader ") : std::string()) + l.side) load = &l;
  if (!load) return 1;
  const std::string path = dir + "/" + load->file;
  const double window = bench::processSeconds();
  const double decoder = bench::processSeconds(RUSAGE_CHILDREN);
  // Kept, as the window keeps its backdrop: what its memory costs when it
  // goes is no part of the load.
  platform::PicturePtr picture;
  QImage image;
  std::string refusal;
  double gap = 0;
  clock.start();
  if (reader) {
    // Qt's default allocation limit is below a picture at the size limits;
    // the picture decoder raises it as far.
    QImageReader::setAllocationLimit(kPictureDecodeMaxMiB);
    std::atomic<bool> ended = false;
    std::thread reading;
    gap = longestGap(
        [&] {
          reading = std::thread([&] {
            image = QImageReader(QString::fromStdString(path)).read();
            ended = true;
          });
        },
        [&] {
          if (!ended.load()) return false;
          if (!image.isNull()) paintFirstView(image);
          return true;
        });
    reading.join();
    if (image.isNull()) refusal = "QImageReader read none";
  } else {
    QObject owner;
    bool ended = false;
    gap = longestGap(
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
            if (picture) paintFirstView(picture->image());
          });
        },
        [&] { return ended; });
    if (!picture && refusal.empty()) refusal = "no outcome";
  }
  const double wall = double(clock.elapsed()) / 1000.0;
  if (!refusal.empty()) {
    std::fprintf(stderr, "ERROR: %s gave no picture: %s\n", load->file, refusal.c_str());
    return 1;
  }
  report(side, gap, wall, bench::processSeconds() - window, bench::processSeconds(RUSAGE_CHILDREN) - decoder);
  return 0;
}

double largest(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const bench::SideArgs args = bench::sideArgs(argc, argv);
  if (args.isChild()) {
    for (const DecoderProgram& program : {kPictDecoder, kPictureDecoder})
      decoderOptions().programs[program.name] = std::string(TORVEK_BUILT_DECODERS_DIR) + "/" + program.name;
    return runChild(args.side, args.rest.at(0), args.rest.size() > 1 ? std::atof(args.rest[1].c_str()) : 0);
  }
  const int scans = args.rest.size() > 1 ? std::atoi(args.rest[1].c_str()) : 300;
  const std::optional<std::string> scratch = bench::makeScratchFolder(args, "picture-load-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;
  test::writeFile(dir + "/limit.jpg", test::noiseJpeg(16384, 4096, 8));
  test::writeFile(dir + "/scans.jpg", test::emptyBandScansJpeg(8192, 8192, scans));
  uint32_t x = 12345;
  test::writeFile(dir + "/limit.pct", test::directColourPict(2048, 8192, [&x](int, int) {
                    x = x * 1664525u + 1013904223u;
                    return x >> 8;
                  }));
  if (!eightBitPicture(QImage::Format_Grayscale8).save(QString::fromStdString(dir + "/grey.png"), "PNG") ||
      !eightBitPicture(QImage::Format_Indexed8).save(QString::fromStdString(dir + "/indexed.png"), "PNG")) {
    std::fprintf(stderr, "ERROR: cannot write the PNG files\n");
    return 1;
  }

  const int rounds = 3;
  // Per side: its stalls, round by round.
  std::map<std::string, std::vector<double>> stalls;
  bench::Figures figures;
  bool ok = true;
  const auto run = [&](const std::string& side, const std::vector<std::string>& rest) {
    ok = ok && bench::runSide(side, rest, figures);
    if (ok) stalls[side].push_back(figures.values[side + " stall"]);
  };
  for (int round = 0; round < rounds && ok; ++round) {
    for (size_t i = 0; i < std::size(kLoads) && ok; ++i) {
      const Load& load = kLoads[(i + size_t(round)) % std::size(kLoads)];
      const std::string side = load.side;
      // The baseline before the load in one round, after it in the next.
      const bool readerFirst = load.qtReads && round % 2 == 0;
      if (readerFirst) run("reader " + side, {dir});
      run(side, {dir});
      if (load.qtReads && !readerFirst) run("reader " + side, {dir});
      // The floor: the same timer, as long, with nothing read.
      if (ok) run("idle " + side, {dir, std::to_string(figures.times[side + " window"].back().wall)});
    }
  }
  std::filesystem::remove_all(dir);
  if (!ok) return 1;
  std::printf("Every load, baseline and floor in a process of its own; medians of %d rounds. The window's longest\n"
              "stall is a 10 ms timer's longest gap, up to the first paint; the baseline reads the JPEG or PNG with\n"
              "QImageReader on a thread of the window's process, the floor reads nothing. Processor time: the\n"
              "window process's own (all its threads) and its decoder's; ratios are of stall to stall and of\n"
              "processor time to processor time.\n",
              rounds);
  double worst = 0;
  for (const Load& l : kLoads) {
    const std::string side = l.side;
    const double stall = bench::median(stalls[side]);
    const double floor = bench::median(stalls["idle " + side]);
    const bench::Times window = bench::medianOf(figures, side + " window");
    const bench::Times decoder = bench::medianOf(figures, side + " decoder");
    worst = std::max(worst, largest(stalls[side]));
    std::printf("%s%s\n", l.what, side == "progressive" ? (", " + std::to_string(scans) + " scans").c_str() : "");
    std::printf("  %-52s %9.1f ms\n", "longest stall, idle (floor)", floor * 1e3);
    if (l.qtReads) {
      const std::string base = "reader " + side;
      const double baseStall = bench::median(stalls[base]);
      const bench::Times baseCpu = bench::medianOf(figures, base + " window");
      std::printf("  %-52s %9.1f ms  %6.2f x floor  (largest %.1f ms; load %.2f s)\n",
                  "longest stall, QImageReader on a thread (baseline)", baseStall * 1e3,
                  floor > 0 ? baseStall / floor : 0.0, largest(stalls[base]) * 1e3, baseCpu.wall);
      std::printf("  %-52s %9.1f ms  %6.2f x floor  %6.2f x baseline  (largest %.1f ms; load %.2f s)\n",
                  "longest stall, loading", stall * 1e3, floor > 0 ? stall / floor : 0.0,
                  baseStall > 0 ? stall / baseStall : 0.0, largest(stalls[side]) * 1e3, window.wall);
      std::printf("  %-52s %9.2f s\n", "processor time, QImageReader (baseline)", baseCpu.cpu);
      std::printf("  %-52s %9.2f s  (window %.2f s, decoder %.2f s)  %6.2f x baseline\n",
                  "processor time, loading", window.cpu + decoder.cpu, window.cpu, decoder.cpu,
                  baseCpu.cpu > 0 ? (window.cpu + decoder.cpu) / baseCpu.cpu : 0.0);
    } else {
      std::printf("  %-52s %9.1f ms  %6.2f x floor  (largest %.1f ms; load %.2f s)\n", "longest stall, loading",
                  stall * 1e3, floor > 0 ? stall / floor : 0.0, largest(stalls[side]) * 1e3, window.wall);
      std::printf("  %-52s %9.2f s  (window %.2f s, decoder %.2f s)\n", "processor time, loading",
                  window.cpu + decoder.cpu, window.cpu, decoder.cpu);
    }
  }
  std::printf("goal: the window answers within 100 ms during any load; largest stall measured %.1f ms (%s)\n",
              worst * 1e3, worst <= 0.100 ? "met" : "not met");
  return 0;
}
