// Times the map browser on a synthetic Maps folder of 1,000 maps: the folder
// scan that adds the installation row plus the expansion that reads every
// map's BTD index into the map rows, against a baseline of the bare file
// work (list the folder, open each BTD and read its first bytes). Alternated
// runs, medians, thread CPU time beside wall time, the ratio of CPU times.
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
#include <vector>

#include "AlternatedRuns.h"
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
  bool ok = true;
  int32_t rows = 0;
  int32_t marked = 0;
  const std::vector<bench::Timing> t =
      bench::alternated(runs, {{{}, [&] { sink += bench::bareFileWork(dir); }},
                               {{}, [&] {
                                  InstallationList list;
                                  ok = list.AddInstallationToList(dir) && ok;
                                  list.data().setExpanded(0, true);
                                  rows = list.data().ListCount();
                                  marked = 0;
                                  for (int32_t r = 1; r < rows; ++r) marked += list.RowHasProblem(r) ? 1 : 0;
                                }}});

  std::printf("Maps folder of %d maps (scan, then the rows of every map with its BTD index)\n", kMaps);
  std::printf("Medians of %d alternated runs; ratios are of CPU time\n", runs);
  bench::printTiming("bare file work (baseline)", t[0], t[0]);
  bench::printTiming("scan and rows", t[1], t[0]);
  bench::printTimeGoal("the maps in rows (with the list shown: MapBrowserUiBench)", t[1], 0.3, t[0]);
  ok = ok && rows == kMaps + 1 && marked == kMaps / 10;
  std::printf(ok ? "all maps listed\n" : "ERROR: rows %d, problem marks %d\n", rows, marked);
  std::printf("(%llu)\n", static_cast<unsigned long long>(sink % 10));
  fs::remove_all(dir);
  return ok ? 0 : 1;
}
