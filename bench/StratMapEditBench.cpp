// Times the StratMap editing commands on the document alone, at 2,000 and at
// 20,000 maps (the reader's limit) with as many arrows between random maps
// (randomStratMap, the file StratMapEditWindowBench opens), as a user's
// process meets them: a process loads the file and then edits, one command after
// the other (StratMapEditScenario.h): the middle map deleted, a map added
// above the middle row (also right after an undo), renamed, deleted, and
// that deletion undone. Each with its undo snapshot and change check, as the
// window runs it, and the page faults it meets.
//
// Beside each figure, in processes of their own and by turns with the
// editing ones: the same row changes made the plain way, in a std::vector
// of cells. Medians over 3 rounds of processes, 7 edits of each kind per
// process; the first edit of each kind in a process apart from the later
// ones. Thread CPU time beside wall time (wall time swings with the
// machine's load). Last, the goals: each edit under 20 ms of CPU at 20,000
// maps, and at most 3 times its cost at 2,000 maps scaled by the rows it
// changes, each judged on the first edit of its kind in a process as on the
// later ones. The benchmark reports; it never fails on a figure.
//
//   StratMapEditBench [folder]   (default: the system's temporary folder)

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "SideProcesses.h"
#include "StratMapBenchFile.h"
#include "StratMapEditScenario.h"
#include "files/SafeSave.h"

using namespace torvek;
using namespace torvek::bench;

namespace {

constexpr int kRuns = 7;
constexpr int kRounds = 3;
constexpr uint32_t kFileSeed = 2009;

std::string campaignPath(const std::string& folder, int maps) {
  return folder + "/StratMap-" + std::to_string(maps) + ".txt";
}

// A child: "edit N" or "plain N" on the campaign of N maps in folder.
int runChild(const std::string& side, const std::string& folder) {
  const bool plainSide = side.rfind("plain ", 0) == 0;
  const int maps = std::stoi(side.substr(side.find(' ') + 1));
  StratMapDocument doc(0);
  if (doc.load(campaignPath(folder, maps))) {
    std::fprintf(stderr, "ERROR: cannot read %s\n", campaignPath(folder, maps).c_str());
    return 1;
  }
  if (!plainSide) {
    runEditScript(doc, maps, kRuns, [] {});
    return 0;
  }
  PlainLists lists = plainLists(doc);
  runPlainScript(doc, maps, kRuns, [&](const DocChange& change) { applyTo(lists, change); });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const SideArgs args = sideArgs(argc, argv);
  if (args.isChild()) return runChild(args.side, args.rest.at(0));

  const auto folder = makeScratchFolder(args, "stratmap-edit-bench");
  if (!folder) return 1;
  std::vector<std::string> sides;
  for (int maps : kEditSizes) {
    if (!saveFileSafely(campaignPath(*folder, maps), randomStratMap(maps, maps, kFileSeed))) {
      std::printf("ERROR: cannot write %s\n", campaignPath(*folder, maps).c_str());
      return 1;
    }
    sides.push_back("plain " + std::to_string(maps));
    sides.push_back("edit " + std::to_string(maps));
  }
  const std::optional<Figures> figures = runSides(kRounds, sides, {*folder});
  std::filesystem::remove_all(*folder);
  if (!figures) return 1;

  std::printf("StratMap edits on the document (maps = arrows), each side in processes of its own that load the file\n"
              "and then edit; medians over %d rounds of %d edits of each kind (page faults per edit):\n",
              kRounds, kRuns);
  printEditReport(*figures);
  return 0;
}
