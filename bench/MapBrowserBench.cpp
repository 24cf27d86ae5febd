// Times the map browser on a synthetic Maps folder of 1,000 maps: the folder
// scan that adds the installation row plus the expansion that reads every
// map's BTD index into the map rows, against a baseline of the bare file
// work (list the folder, open each BTD and read its first bytes). Each side
// in processes of its own, by turns, each round starting with the next
// (SideProcesses.h); medians, thread CPU time beside wall time, the ratio of
// CPU times.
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
#include "SideProcesses.h"
#include "SyntheticMaps.h"
#include "btd/InstallationList.h"

namespace fs = std::filesystem;
using namespace torvek;

namespace {

constexpr int kMaps = 1000;
constexpr int kRounds = 5;
constexpr int kRuns = 3;

// A child: kRuns runs of the bare file work or of the scan.
int runChild(const std::string& side, const std::string& dir) {
  bool ok = true;
  for (int run = 0; run < kRuns; ++run) {
    if (side == "bare") {
      bench::reportFigure(side, bench::measure([&] { ok = bench::bareFileWork(dir) > 0 && ok; }));
      continue;
    }
    int32_t rows = 0;
    int32_t marked = 0;
    bench::reportFigure(side, bench::measure([&] {
                          InstallationList list;
                          ok = list.AddInstallationToList(dir) && ok;
                          list.data().setExpanded(0, true);
                          rows = list.data().ListCount();
                          for (int32_t r = 1; r < rows; ++r) marked += list.RowHasProblem(r) ? 1 : 0;
                        }));
    ok = ok && rows == kMaps + 1 && marked == kMaps / 10;
  }
  if (!ok) std::fprintf(stderr, "ERROR: the maps were not listed as made\n");
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::SideArgs args = bench::sideArgs(argc, argv);
  if (args.isChild()) return runChild(args.side, args.rest.at(0));
  const std::optional<std::string> scratch = bench::makeScratchFolder(args, "mapbrowser-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;
  bench::makeMaps(dir, kMaps);
  bench::bareFileWork(dir);  // into the page cache

  const std::optional<bench::Figures> figures = bench::runSides(kRounds, {"bare", "scan"}, {dir});
  fs::remove_all(dir);
  if (!figures) return 1;
  const bench::Timing bare = bench::medianOf(*figures, "bare");
  const bench::Timing scan = bench::medianOf(*figures, "scan");
  std::printf("Maps folder of %d maps (scan, then the rows of every map with its BTD index)\n", kMaps);
  std::printf("Each side in processes of its own; medians of %d rounds of %d runs; ratios are of CPU time\n", kRounds,
              kRuns);
  bench::printTiming("bare file work (baseline)", bare, bare);
  bench::printTiming("scan and rows", scan, bare);
  bench::printTimeGoal("the maps in rows (with the list shown: MapBrowserUiBench)", scan, 0.3, bare);
  std::printf("all maps listed\n");
  return 0;
}
