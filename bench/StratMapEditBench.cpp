// Times the StratMap editing commands on the document alone, at 2,000 and at
// 20,000 maps (the reader's limit) with as many arrows: a map added above
// the middle row (renumbering, new per-map rows, sorting), the middle map
// deleted (its arrows and per-map rows with it, renumbering), that deletion
// undone, and the middle map renamed (the name carried into every list).
// Each with its undo snapshot and change check, as the window runs it.
//
// Beside each figure, measured alternately in the same run: the same row
// changes made the plain way, in a std::vector of cells. Medians of 7 runs,
// thread CPU time beside wall time (wall time swings with the machine's
// load). Last, the goals: each edit under 20 ms of CPU at 20,000 maps, and
// at most 3 times its cost at 2,000 maps scaled by the rows it changes. The
// benchmark reports; it never fails on a figure.
//
//   StratMapEditBench [folder]   (default: the system's temporary folder)

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "StratMapBenchFile.h"
#include "StratMapEditScenario.h"
#include "core/SafeSave.h"

using namespace torvek;
using namespace torvek::bench;

namespace {

constexpr int kRuns = 7;

// Times every edit case on a campaign of `maps` maps and arrows.
std::vector<EditFigures> timeEdits(const std::string& folder, int maps) {
  const std::string path = folder + "/StratMap-" + std::to_string(maps) + ".txt";
  std::vector<EditFigures> figures;
  if (!saveFileSafely(path, syntheticStratMap(maps, maps, 1))) {
    std::printf("ERROR: cannot write %s\n", path.c_str());
    return figures;
  }
  StratMapDocument doc(0);
  if (doc.load(path)) {
    std::printf("ERROR: cannot read %s\n", path.c_str());
    return figures;
  }
  for (const EditCase& edit : editCases(maps)) {
    EditFigures f;
    edit.prepare(doc);
    const PlainLists before = plainLists(doc);
    edit.run(doc);
    const DocChange change = diff(before, plainLists(doc));
    f.rows = changedRows(change);
    std::vector<Times> edits, plains;
    for (int run = 0; run < kRuns; ++run) {
      PlainLists lists = before;
      plains.push_back(measure([&] {
        for (size_t l = 0; l < lists.size(); ++l) applyTo(lists[l], change[l]);
      }));
      edit.prepare(doc);
      edits.push_back(measure([&] { edit.run(doc); }));
    }
    f.edit = median(edits);
    f.plain = median(plains);
    figures.push_back(f);
  }
  undoIfAny(doc);
  std::filesystem::remove(path);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const auto folder = makeScratchFolder(argc, argv, "stratmap-edit-bench");
  if (!folder) return 1;
  std::map<int, std::vector<EditFigures>> bySize;
  for (int maps : kEditSizes) bySize[maps] = timeEdits(*folder, maps);
  std::filesystem::remove_all(*folder);

  std::printf("StratMap edits on the document (maps = arrows), medians of %d alternated runs:\n", kRuns);
  printEditReport(bySize);
  return 0;
}
