// Times the StratMap document on a synthetic StratMap.txt of 2,000 maps and
// 8,000 arrows: loading it, renumbering after a map was dragged to the top,
// and saving it (renumber and sort, check, encode, safe save). Baselines,
// in plain code: reading the file and splitting it into lines, and writing
// the same bytes as a safe save does (a temporary file, written, flushed to
// disk, renamed into place).
//
// Each figure is timed once in a process of its own (SideProcesses.h), as
// the user meets it: the first load, save or renumbering of a process,
// with nothing warmed by a run before it. The processes run by turns, each
// round starting with the next side, so a baseline never frees memory that
// the work after it reuses. Medians over the rounds, thread CPU time beside
// wall time, the ratios of CPU times, and the goals with what this run
// measured (reported, never failed; only a wrong result fails). The editing
// commands and their undo are timed by StratMapEditBench.
//
//   StratMapBench [folder]   (default: the system's temporary folder)

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AlternatedRuns.h"
#include "BenchSupport.h"
#include "SideProcesses.h"
#include "StratMapBenchFile.h"
#include "files/SafeSave.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapDocument.h"
#include "stratmap/StratMapWriter.h"

namespace fs = std::filesystem;
using namespace torvek;

namespace {

constexpr int kMaps = 2000;
constexpr int kArrows = 8000;
constexpr int kRounds = 9;

// The baseline of the load: the file read and split into lines.
size_t readAndSplit(const std::string& path) {
  const std::string data = bench::readWholeFile(path);
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < data.size()) {
    const size_t end = std::min(data.find('\n', pos), data.size());
    lines.emplace_back(data, pos, end - pos);
    pos = end + 1;
  }
  return lines.size();
}

// The baseline of the save: the bytes into a temporary file beside the
// target, flushed to disk, renamed into place.
bool writePlainly(const std::string& target, const std::string& bytes) {
  const std::string temporary = target + ".writing";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool written = done == bytes.size() && ::fsync(fd) == 0;
  return ::close(fd) == 0 && written && ::rename(temporary.c_str(), target.c_str()) == 0;
}

struct Paths {
  std::string source, target, plainTarget;
  explicit Paths(const std::string& folder)
      : source(folder + "/stratmap-bench-in.txt"),
        target(folder + "/stratmap-bench-out.txt"),
        plainTarget(folder + "/stratmap-bench-plain.txt") {}
};

// The figures, each a side of its own.
const std::vector<std::string> kSides = {"read", "load", "renumber", "write", "save", "encode"};

// A child: the one run of its side, reported.
int runChild(const std::string& side, const Paths& paths) {
  StratMapDocument doc(0);
  // The works on a document start from the file loaded.
  if (side != "read" && side != "write" && side != "load" && doc.load(paths.source)) return 1;
  const auto moveLastMapToTop = [&] { doc.list(SmList::SM).MoveRow(kMaps - 1, 0); };
  const std::string bytes = side == "write" ? bench::readWholeFile(paths.source) : std::string();
  bool ok = true;
  std::function<void()> work;
  if (side == "read") work = [&] { ok = readAndSplit(paths.source) > 0; };
  if (side == "load") work = [&] { ok = !doc.load(paths.source); };
  if (side == "renumber") {
    moveLastMapToTop();
    work = [&] { Renumbering(doc); };
  }
  if (side == "write") work = [&] { ok = writePlainly(paths.plainTarget, bytes); };
  if (side == "save") {
    moveLastMapToTop();
    work = [&] { ok = !doc.save(paths.target); };
  }
  if (side == "encode") work = [&] { ok = !encodeStratMap(doc).error; };
  if (!work) return 1;
  bench::reportFigure(side, bench::measure(work));
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::SideArgs args = bench::sideArgs(argc, argv);
  if (args.isChild()) return runChild(args.side, Paths(args.rest.at(0)));

  const auto folder = bench::makeScratchFolder(args, "stratmap-bench");
  if (!folder) return 1;
  const Paths paths(*folder);
  const std::string bytes = bench::syntheticStratMap(kMaps, kArrows);
  if (!saveFileSafely(paths.source, bytes)) {
    std::printf("ERROR: cannot write %s\n", paths.source.c_str());
    return 1;
  }
  std::printf("StratMap.txt: %d maps, %d arrows, %.0f kB; %zu lines\n", kMaps, kArrows, bytes.size() / 1e3,
              readAndSplit(paths.source));
  const std::optional<bench::Figures> figures = bench::runSides(kRounds, kSides, {*folder});
  bool ok = figures.has_value();
  if (ok) {
    std::vector<bench::Timing> t;
    for (const std::string& side : kSides) t.push_back(bench::medianOf(*figures, side));
    std::printf("Each figure the first and only run of a process of its own; medians of %d processes each; ratios\n"
                "are of CPU time\n",
                kRounds);
    bench::printTiming("read, split into lines (baseline)", t[0], t[0]);
    bench::printTiming("load (read, parse, number, adopt)", t[1], t[0]);
    bench::printTiming("renumber after a map moved", t[2], t[0]);
    bench::printTiming("the same bytes written plainly (baseline)", t[3], t[3]);
    bench::printTiming("save (renumber, sort, encode, write)", t[4], t[3]);
    bench::printTiming("  of which encoding", t[5], t[3]);
    bench::printTimeGoal("the load", t[1], 0.050, t[0]);
    bench::printTimeGoal("the renumbering", t[2], 0.050, t[0]);
    bench::printTimeGoal("the save", t[4], 0.050, t[3]);
  }

  StratMapDocument back(0);
  ok = ok && !back.load(paths.target);
  ok = ok && back.list(SmList::SM).ListCount() == kMaps && back.list(SmList::SA).ListCount() == kArrows;
  std::printf(ok ? "saved file reads back with every map and arrow\n" : "ERROR: a step failed\n");
  fs::remove_all(*folder);
  return ok ? 0 : 1;
}
