// The window's longest stall when a small PNG whose text inflates to much is
// chosen: a PNG of one pixel with 20 zTXt chunks of about 8 KB, each
// inflating to 7.9 MB of text (libpng's most for a chunk). The stall is the
// longest gap between two ticks of a 10 ms repeating timer from the moment
// the read starts until its outcome has arrived (the picture decoder
// decodes it meanwhile). The baseline is the simple way to read the same
// PNG without stalling a window: QImageReader on a thread of the window's
// process, the same timer running; the floor is the window's own read of a
// plain PNG of one pixel. Beside each stall, the wall and processor time the
// start of the read took on the window's thread (where the window judges
// the file's head), the processor time of the process and of the decoder it
// ran, and the process's peak memory growth. Each load runs in a process of
// its own (SideProcesses.h), in turn; the medians of the rounds, the ratios
// to the baseline, and last the goal (the PNG of much text stalls the window
// no longer than twice the plain one), reported and never failed. Runs on
// the offscreen platform.
//
//   PictureProbeBench [folder] [chunks]   (default: the system's temporary
//                                          folder; 20 chunks)

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "ChildProcesses.h"
#include "SideProcesses.h"
#include "StallMeter.h"
#include "decoderprocess/ui/DecoderProcess.h"
#include "files/RegularFile.h"
#include "pictures/PictureDecoders.h"
#include "pictures/ui/PictureRead.h"
#include "support/PictureHeads.h"
#include "support/TempDir.h"

using namespace torvek;

namespace {

constexpr qsizetype kInflatedText = 7900000;

// A PNG of one pixel with chunks zTXt chunks of kInflatedText spaces each.
std::string textPng(int chunks) {
  const std::string text = qCompress(QByteArray(kInflatedText, ' '), 9).mid(4).toStdString();
  const std::string row = qCompress(QByteArray("\0\x10\x20\x30", 4)).mid(4).toStdString();
  std::string png = test::pngHead(1, 1);
  for (int i = 0; i < chunks; ++i) png += test::pngChunk("zTXt", std::string("Comment\0\0", 9) + text);
  return png + test::pngChunk("IDAT", row) + test::pngChunk("IEND", "");
}

struct Load {
  const char* side;
  const char* file;
  const char* what;
};
const Load kLoads[] = {
    {"reader", "text.png", "PNG of one pixel and much text, QImageReader on a thread (baseline)"},
    {"text", "text.png", "PNG of one pixel and much text, the window's read"},
    {"plain", "plain.png", "PNG of one pixel, the window's read (floor)"},
};

// The most memory this process has held, in bytes.
double peakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    double kib = 0;
    if (key == "VmHWM:" && status >> kib) return kib * 1024;
  }
  return 0;
}

// A child: one load, reported.
int runChild(const std::string& side, const std::string& dir) {
  int argc = 1;
  char name[] = "PictureProbeBench";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  const Load* load = nullptr;
  for (const Load& l : kLoads)
    if (side == l.side) load = &l;
  if (!load) return 1;
  const std::string path = dir + "/" + load->file;
  const bool reader = side == "reader";
  QObject owner;
  std::atomic<bool> ended = false;
  platform::PicturePtr picture;
  QImage image;
  std::thread reading;
  std::string refusal;
  bench::Times start;
  const double memory = peakMemory();
  const double window = bench::processSeconds();
  const double decoder = bench::processSeconds(RUSAGE_CHILDREN);
  QElapsedTimer clock;
  clock.start();
  const int64_t stall = bench::longestStallMs(
      [&] {
        if (reader) {
          start = bench::measure([&] {
            reading = std::thread([&] {
              image = QImageReader(QString::fromStdString(path)).read();
              ended = true;
            });
          });
          return;
        }
        std::optional<RegularFile> file = RegularFile::open(path);
        if (!file) {
          ended = true;
          return;
        }
        start = bench::measure([&] {
          PictureRead::start(std::move(*file), path, &owner, [&](const PictureOutcome& outcome) {
            ended = true;
            picture = outcome.picture;
            refusal = outcome.refusal;
          });
        });
      },
      [&] {
        while (!ended.load()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      });
  const double wall = double(clock.elapsed()) / 1000.0;
  if (reading.joinable()) reading.join();
  if (reader && image.isNull()) refusal = "QImageReader read none";
  if (!reader && !picture && refusal.empty()) refusal = "no outcome";
  if (!refusal.empty()) {
    std::fprintf(stderr, "ERROR: %s gave no picture: %s\n", load->file, refusal.c_str());
    return 1;
  }
  const double windowCpu = bench::processSeconds() - window;
  // The decoder's processor time counts once it has been reaped; a second
  // is more than it takes to end once it has answered.
  QElapsedTimer reaping;
  reaping.start();
  while (bench::childProcessesLeft() > 0 && reaping.elapsed() < 1000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  bench::reportValue(side + " stall", double(stall) / 1000.0);
  bench::reportValue(side + " memory", peakMemory() - memory);
  bench::reportValue(side + " unreaped", double(bench::childProcessesLeft()));
  bench::reportFigure(side + " start", start);
  bench::reportFigure(side + " window", bench::Times{wall, windowCpu, 0});
  bench::reportFigure(side + " decoder", bench::Times{wall, bench::processSeconds(RUSAGE_CHILDREN) - decoder, 0});
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const bench::SideArgs args = bench::sideArgs(argc, argv);
  if (args.isChild()) {
    decoderOptions().programs[kPictureDecoder.name] = TORVEK_PICTURE_DECODER_PATH;
    return runChild(args.side, args.rest.at(0));
  }
  const int chunks = args.rest.size() > 1 ? std::atoi(args.rest[1].c_str()) : 20;
  const std::optional<std::string> scratch = bench::makeScratchFolder(args, "picture-probe-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;
  test::writeFile(dir + "/text.png", textPng(chunks));
  test::writeFile(dir + "/plain.png", textPng(0));

  const int rounds = 5;
  std::map<std::string, std::vector<double>> stalls, memory;
  bench::Figures figures;
  bool ok = true;
  double unreaped = 0;
  for (int round = 0; round < rounds && ok; ++round) {
    for (size_t i = 0; i < std::size(kLoads) && ok; ++i) {
      const std::string side = kLoads[(i + size_t(round)) % std::size(kLoads)].side;
      ok = bench::runSide(side, {dir}, figures);
      if (!ok) break;
      stalls[side].push_back(figures.values[side + " stall"]);
      memory[side].push_back(figures.values[side + " memory"]);
      unreaped = std::max(unreaped, figures.values[side + " unreaped"]);
    }
  }
  const auto fileBytes = std::filesystem::file_size(dir + "/text.png");
  std::filesystem::remove_all(dir);
  if (!ok) return 1;
  std::printf("Every load in a process of its own, in turn; medians of %d rounds. The stall is a 10 ms timer's\n"
              "longest gap from the start of the read until its outcome; the start is the time the window's\n"
              "thread took to start the read (for the window's read: to judge the file's head and start the\n"
              "decoder), in wall time and in that thread's processor time. The PNG of much text is %d zTXt\n"
              "chunks, %.0f KB in all, inflating to %.0f MB. Ratios are to the baseline, figure by figure.\n",
              rounds, chunks, double(fileBytes) / 1e3, double(chunks) * kInflatedText / 1e6);
  const std::string base = kLoads[0].side;
  const double baseStall = bench::median(stalls[base]);
  const bench::Times baseStart = bench::medianOf(figures, base + " start");
  const double baseCpu =
      bench::medianOf(figures, base + " window").cpu + bench::medianOf(figures, base + " decoder").cpu;
  const auto ratio = [](double value, double baseline) { return baseline > 0 ? value / baseline : 0.0; };
  for (const Load& l : kLoads) {
    const std::string side = l.side;
    const double stall = bench::median(stalls[side]);
    const bench::Times start = bench::medianOf(figures, side + " start");
    const bench::Times window = bench::medianOf(figures, side + " window");
    const bench::Times decoder = bench::medianOf(figures, side + " decoder");
    std::printf("%s\n", l.what);
    std::printf("  %-44s %9.1f ms  %8.2f x baseline\n", "longest stall", stall * 1e3, ratio(stall, baseStall));
    std::printf("  %-44s %9.3f ms  %8.2f x baseline\n", "start of the read, wall", start.wall * 1e3,
                ratio(start.wall, baseStart.wall));
    std::printf("  %-44s %9.3f ms  %8.2f x baseline\n", "start of the read, thread's processor time",
                start.cpu * 1e3, ratio(start.cpu, baseStart.cpu));
    std::printf("  %-44s %9.2f s   %8.2f x baseline  (process %.2f s, decoder %.2f s; load %.2f s)\n",
                "processor time", window.cpu + decoder.cpu, ratio(window.cpu + decoder.cpu, baseCpu), window.cpu,
                decoder.cpu, window.wall);
    std::printf("  %-44s %9.1f MB\n", "process's peak memory growth", bench::median(memory[side]) / 1e6);
  }
  if (unreaped > 0) std::printf("note: a decoder was not reaped within a second; its processor time is missing\n");
  const double plainStall = bench::median(stalls["plain"]);
  const double textRatio = ratio(bench::median(stalls["text"]), plainStall);
  std::printf("goal: the PNG of much text stalls the window no longer than twice the plain one: %.2f x (%s)\n",
              textRatio, textRatio <= 2.0 ? "met" : "not met");
  return 0;
}
