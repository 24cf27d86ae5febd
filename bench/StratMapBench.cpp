// Times the StratMap document on a synthetic StratMap.txt of 2,000 maps and
// 8,000 arrows: loading it, renumbering after a map was dragged to the top,
// and saving it (renumber and sort, check, encode, safe save). Baselines from
// the same run: reading the file and splitting it into lines, and writing the
// same bytes through the safe save. Alternated runs, medians, thread CPU
// time beside wall time, the ratios of CPU times, and the goals with what
// this run measured (reported, never failed; only a wrong result fails).
// The editing commands and their undo are timed by StratMapEditBench.
//
//   StratMapBench [folder]   (default: the system's temporary folder)

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AlternatedRuns.h"
#include "BenchSupport.h"
#include "StratMapBenchFile.h"
#include "core/SafeSave.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapDocument.h"
#include "stratmap/StratMapWriter.h"

namespace fs = std::filesystem;
using namespace torvek;

namespace {

constexpr int kMaps = 2000;
constexpr int kArrows = 8000;
constexpr int kRuns = 7;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
  const std::string source = (folder / "stratmap-bench-in.txt").string();
  const std::string target = (folder / "stratmap-bench-out.txt").string();
  const std::string bytes = bench::syntheticStratMap(kMaps, kArrows);
  if (!saveFileSafely(source, bytes)) {
    std::printf("ERROR: cannot write %s\n", source.c_str());
    return 1;
  }
  std::printf("StratMap.txt: %d maps, %d arrows, %.0f kB\n", kMaps, kArrows, bytes.size() / 1e3);

  size_t lineCount = 0;
  const bench::Work readAndSplit{{}, [&] {
                                   const std::string data = readAll(source);
                                   std::vector<std::string> lines;
                                   size_t pos = 0;
                                   while (pos < data.size()) {
                                     const size_t end = std::min(data.find('\n', pos), data.size());
                                     lines.emplace_back(data, pos, end - pos);
                                     pos = end + 1;
                                   }
                                   lineCount = lines.size();
                                 }};
  const bench::Work write{{}, [&] { saveFileSafely(target, bytes); }};

  StratMapDocument doc(0);
  bool ok = !doc.load(source);
  const auto moveLastMapToTop = [&] { doc.list(SmList::SM).MoveRow(kMaps - 1, 0); };
  const std::vector<bench::Timing> t =
      bench::alternated(kRuns, {readAndSplit,
                                {{}, [&] { ok = !doc.load(source) && ok; }},
                                {moveLastMapToTop, [&] { Renumbering(doc); }},
                                write,
                                {moveLastMapToTop, [&] { ok = !doc.save(target) && ok; }},
                                {{}, [&] { ok = !encodeStratMap(doc).error && ok; }}});

  std::printf("Medians of %d alternated runs; ratios are of CPU time\n", kRuns);
  bench::printTiming("read, split into " + std::to_string(lineCount) + " lines (baseline)", t[0], t[0]);
  bench::printTiming("load (read, parse, number, adopt)", t[1], t[0]);
  bench::printTiming("renumber after a map moved", t[2], t[0]);
  bench::printTiming("the same bytes through the safe save (baseline)", t[3], t[3]);
  bench::printTiming("save (renumber, sort, encode, write)", t[4], t[3]);
  bench::printTiming("  of which encoding", t[5], t[3]);
  bench::printTimeGoal("the load", t[1], 0.050, t[0]);
  bench::printTimeGoal("the renumbering", t[2], 0.050, t[0]);
  bench::printTimeGoal("the save", t[4], 0.050, t[3]);

  StratMapDocument back(0);
  ok = !back.load(target) && ok;
  ok = ok && back.list(SmList::SM).ListCount() == kMaps && back.list(SmList::SA).ListCount() == kArrows;
  std::printf(ok ? "saved file reads back with every map and arrow\n" : "ERROR: a step failed\n");
  fs::remove(source);
  fs::remove(target);
  return ok ? 0 : 1;
}
