// Times the map browser on a synthetic Maps folder of 1,000 maps: the folder
// scan that adds the installation row plus the expansion that reads every
// map's BTD index into the map rows, against a baseline of the bare file
// work (list the folder, open each BTD and read its first bytes); prints the
// times and the ratio.
//
//   MapBrowserBench [folder]   (default: the system's temporary folder)
//
// The maps: a data file each, BTDs in the binary CC4 and CC5 and the text
// forms in turn, every tenth map without a BTD, every seventh BTD spelt in
// another letter case, and a StratMap.txt that is no map. The files are in
// the page cache, as after a first look at the folder.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchSupport.h"
#include "SyntheticMaps.h"
#include "mapview/InstallationList.h"

namespace fs = std::filesystem;
using namespace torvek;

int main(int argc, char** argv) {
  const std::optional<std::string> scratch = bench::makeScratchFolder(argc, argv, "mapbrowser-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;
  const int kMaps = 1000;
  bench::makeMaps(dir, kMaps);

  const int runs = 9;
  uint64_t sink = bench::bareFileWork(dir);  // into the page cache
  const double baseline = bench::best(runs, [&] { sink += bench::bareFileWork(dir); });

  bool ok = true;
  int32_t rows = 0;
  int32_t marked = 0;
  const double browse = bench::best(runs, [&] {
    InstallationList list;
    ok = list.AddInstallationToList(dir) && ok;
    list.data().setExpanded(0, true);
    rows = list.data().ListCount();
    marked = 0;
    for (int32_t r = 1; r < rows; ++r) marked += list.RowHasProblem(r) ? 1 : 0;
  });

  std::printf("Maps folder of %d maps (scan, then the rows of every map with its BTD index)\n", kMaps);
  std::printf("  bare file work   %8.2f ms\n", baseline * 1e3);
  std::printf("  scan and rows    %8.2f ms   %5.2f x bare file work\n", browse * 1e3, browse / baseline);
  ok = ok && rows == kMaps + 1 && marked == kMaps / 10;
  std::printf(ok ? "all maps listed\n" : "ERROR: rows %d, problem marks %d\n", rows, marked);
  std::printf("(%llu)\n", static_cast<unsigned long long>(sink % 10));
  fs::remove_all(dir);
  return ok ? 0 : 1;
}
