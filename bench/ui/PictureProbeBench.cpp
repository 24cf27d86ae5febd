// The window's longest stall when a small PNG whose text inflates to much is
// chosen: a PNG of one pixel with 20 zTXt chunks of about 8 KB, each
// inflating to 7.9 MB of text (libpng's most for a chunk), against the same
// stall for a plain PNG of one pixel (the baseline), measured in the same
// run. The stall is the longest gap between two ticks of a 10 ms repeating
// timer from the moment the read starts until its outcome has arrived (the
// picture decoder decodes it meanwhile); beside it the time the start of
// the read took on the window's thread (where the file's head is judged),
// and the window process's processor time and its peak memory growth. Each
// load runs in a process of its own (SideProcesses.h), in turn; the medians
// of the rounds, the ratios to the baseline, and last the goal (the PNG of
// much text stalls the window no longer than twice the plain one), reported
// and never failed. Runs on the offscreen platform.
//
//   PictureProbeBench [folder] [chunks]   (default: the system's temporary
//                                          folder; 20 chunks)

#include <sys/resource.h>

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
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
#include "decoderprocess/ui/DecoderProcess.h"
#include "files/RegularFile.h"
#include "pictures/PictureDecoders.h"
#include "pictures/ui/PictureRead.h"
#include "support/PictureHeads.h"
#include "support/TempDir.h"
#include "support/ui/StallMeter.h"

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
    {"plain", "plain.png", "PNG of one pixel (baseline)"},
    {"text", "text.png", "PNG of one pixel and much text"},
};

double processorSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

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
  QObject owner;
  bool ended = false;
  platform::PicturePtr picture;
  std::string refusal;
  double startSeconds = 0;
  const double memory = peakMemory();
  const double window = processorSeconds();
  QElapsedTimer clock;
  clock.start();
  const int64_t stall = test::longestStallMs(
      [&] {
        std::optional<RegularFile> file = RegularFile::open(path);
        if (!file) {
          ended = true;
          return;
        }
        QElapsedTimer started;
        started.start();
        PictureRead::start(std::move(*file), path, &owner, [&](const PictureOutcome& outcome) {
          ended = true;
          picture = outcome.picture;
          refusal = outcome.refusal;
        });
        startSeconds = double(started.nsecsElapsed()) * 1e-9;
      },
      [&] {
        while (!ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      });
  const double wall = double(clock.elapsed()) / 1000.0;
  if (!picture) {
    std::fprintf(stderr, "ERROR: %s gave no picture: %s\n", load->file, refusal.c_str());
    return 1;
  }
  bench::reportValue(side + " stall", double(stall) / 1000.0);
  bench::reportValue(side + " start", startSeconds);
  bench::reportValue(side + " memory", peakMemory() - memory);
  bench::reportFigure(side + " window", bench::Times{wall, processorSeconds() - window, 0});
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
  std::map<std::string, std::vector<double>> stalls, starts, memory;
  bench::Figures figures;
  bool ok = true;
  for (int round = 0; round < rounds && ok; ++round) {
    for (size_t i = 0; i < std::size(kLoads) && ok; ++i) {
      const std::string side = kLoads[(i + size_t(round)) % std::size(kLoads)].side;
      ok = bench::runSide(side, {dir}, figures);
      if (!ok) break;
      stalls[side].push_back(figures.values[side + " stall"]);
      starts[side].push_back(figures.values[side + " start"]);
      memory[side].push_back(figures.values[side + " memory"]);
    }
  }
  const auto fileBytes = std::filesystem::file_size(dir + "/text.png");
  std::filesystem::remove_all(dir);
  if (!ok) return 1;
  std::printf("Every load in a process of its own; medians of %d rounds. The window's longest stall is a 10 ms\n"
              "timer's longest gap from the start of the read until its outcome; the start is the time the\n"
              "window's thread took to judge the file's head and start the decoder. The PNG of much text is %d\n"
              "zTXt chunks, %.0f KB in all, inflating to %.0f MB.\n",
              rounds, chunks, double(fileBytes) / 1e3, double(chunks) * kInflatedText / 1e6);
  const double baseStall = bench::median(stalls["plain"]);
  const double baseStart = bench::median(starts["plain"]);
  for (const Load& l : kLoads) {
    const std::string side = l.side;
    const double stall = bench::median(stalls[side]);
    const double start = bench::median(starts[side]);
    const bench::Times window = bench::medianOf(figures, side + " window");
    std::printf("%s\n", l.what);
    std::printf("  %-40s %9.1f ms  %6.2f x baseline\n", "longest stall", stall * 1e3,
                baseStall > 0 ? stall / baseStall : 0.0);
    std::printf("  %-40s %9.2f ms  %6.2f x baseline\n", "start of the read (window's thread)", start * 1e3,
                baseStart > 0 ? start / baseStart : 0.0);
    std::printf("  %-40s %9.1f MB\n", "window's peak memory growth", bench::median(memory[side]) / 1e6);
    std::printf("  %-40s %9.2f s  (load %.2f s)\n", "window's processor time", window.cpu, window.wall);
  }
  const double ratio = baseStall > 0 ? bench::median(stalls["text"]) / baseStall : 0.0;
  std::printf("goal: the PNG of much text stalls the window no longer than twice the plain one: %.2f x (%s)\n", ratio,
              ratio <= 2.0 ? "met" : "not met");
  return 0;
}
