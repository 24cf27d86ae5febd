// Times the StratMap document on a synthetic StratMap.txt of 2,000 maps and
// 8,000 arrows: loading it, renumbering after a map was dragged to the top,
// and saving it (renumber and sort, check, encode, safe save). Baselines from
// the same run: reading the file and splitting it into lines, and writing the
// same bytes through the safe save. The editing commands and their undo are
// timed by StratMapEditBench.
//
//   StratMapBench [folder]   (default: the system's temporary folder)

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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

void report(const char* what, double s, const char* base, double b) {
  std::printf("  %-34s %8.2f ms   %6.1f x %s\n", what, s * 1e3, s / b, base);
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
  const double readBase = bench::median(kRuns, [] {}, [&] {
    const std::string data = readAll(source);
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < data.size()) {
      const size_t end = std::min(data.find('\n', pos), data.size());
      lines.emplace_back(data, pos, end - pos);
      pos = end + 1;
    }
    lineCount = lines.size();
  });
  const double writeBase = bench::median(kRuns, [] {}, [&] { saveFileSafely(target, bytes); });

  StratMapDocument doc(0);
  bool ok = true;
  const double load = bench::median(kRuns, [] {}, [&] { ok = !doc.load(source) && ok; });

  const double renumber = bench::median(kRuns, [&] { doc.list(SmList::SM).MoveRow(kMaps - 1, 0); },
                                        [&] { Renumbering(doc); });

  double encodeOnly = 0;
  const double save = bench::median(kRuns, [&] { doc.list(SmList::SM).MoveRow(kMaps - 1, 0); },
                                    [&] { ok = !doc.save(target) && ok; });
  encodeOnly = bench::median(kRuns, [] {}, [&] { ok = !encodeStratMap(doc).error && ok; });

  std::printf("baselines: read and split %zu lines %.2f ms, safe-save write %.2f ms\n", lineCount,
              readBase * 1e3, writeBase * 1e3);
  report("load (read, parse, number, adopt)", load, "read and split", readBase);
  report("renumber after a map moved", renumber, "read and split", readBase);
  report("save (renumber, sort, encode, write)", save, "safe-save write", writeBase);
  report("  of which encoding", encodeOnly, "safe-save write", writeBase);

  StratMapDocument back(0);
  ok = !back.load(target) && ok;
  ok = ok && back.list(SmList::SM).ListCount() == kMaps && back.list(SmList::SA).ListCount() == kArrows;
  std::printf(ok ? "saved file reads back with every map and arrow\n" : "ERROR: a step failed\n");
  fs::remove(source);
  fs::remove(target);
  return ok ? 0 : 1;
}
