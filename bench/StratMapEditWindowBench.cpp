// Times the StratMap editing commands with a StratMap window showing the
// document, offscreen, at 2,000 and at 20,000 maps with as many arrows
// between random maps (randomStratMap), as a user's process meets them: a
// process opens the file in the window and then edits, one command after
// the other (StratMapEditScenario.h: the middle map deleted, a map added
// above the middle row (also right after an undo), renamed, deleted, and
// that deletion undone; adding and deleting by a click on the button under
// the map list), each until the window has taken in its notices and the map
// list has repainted, and the page faults it meets.
//
// Beside each figure, in processes of their own and by turns with the
// window's: the same row changes made in plain Qt table models of the same
// cells (one per list, shown in table views in tabs, the map list in
// front), reported with one signal per changed row range, until the map
// table has repainted. Medians over 3 rounds of processes, 7 edits of each
// kind per process; the first edit of each kind in a process apart from the
// later ones. Thread CPU time beside wall time. Last, the goals, as in
// StratMapEditBench. The benchmark reports; it never fails on a figure.
//
//   StratMapEditWindowBench [folder]   (default: the system's temporary folder)

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "PlainTables.h"
#include "SideProcesses.h"
#include "StratMapBenchFile.h"
#include "StratMapEditScenario.h"
#include "StratMapWindowSide.h"
#include "files/SafeSave.h"
#include "platform/ListBox.h"

using namespace torvek;
using namespace torvek::bench;

namespace {

constexpr int kRuns = 7;
constexpr int kRounds = 3;
constexpr uint32_t kFileSeed = 2009;

std::string campaignPath(const std::string& folder, int maps) {
  return folder + "/" + std::to_string(maps) + "/StratMap.txt";
}

// The window side: the file opened in a shown window, then the edits.
int runWindow(const std::string& path, int maps) {
  BenchStratMapWindow w;
  StratMapDocument& doc = w->document();
  if (!w->LoadStratMapTXT(path) || doc.list(SmList::SM).ListCount() != maps) {
    std::fprintf(stderr, "ERROR: the window did not read %s\n", path.c_str());
    return 1;
  }
  ListBox& mapList = w->listBox(SmList::SM);
  const auto settle = [&] {
    QApplication::processEvents();
    mapList.viewport()->repaint();
  };
  settle();
  runEditScript(doc, maps, kRuns, settle, [&](const EditStep& step) {
    if (step.mapListTask >= 0)
      clickButton(listTaskButton(*w, SmList::SM, step.mapListTask));
    else
      step.run(doc);
  });
  return 0;
}

// The plain side: the same cells in plain tables, changed as the edits
// change the document (which no window shows).
int runPlain(const std::string& path, int maps) {
  PlainSide plain;
  if (!plain.load(path)) return 1;
  runPlainScript(plain.doc, maps, kRuns, [&](const DocChange& change) { plain.apply(change); });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const SideArgs args = sideArgs(argc, argv);
  if (args.isChild()) {
    const int maps = std::stoi(args.side.substr(args.side.find(' ') + 1));
    const std::string path = campaignPath(args.rest.at(0), maps);
    return runWindowSide(argc, argv, [&] {
      return args.side.rfind("plain ", 0) == 0 ? runPlain(path, maps) : runWindow(path, maps);
    });
  }

  const auto folder = makeScratchFolder(args, "stratmap-edit-window-bench");
  if (!folder) return 1;
  std::vector<std::string> sides;
  for (int maps : kEditSizes) {
    std::filesystem::create_directory(*folder + "/" + std::to_string(maps));
    if (!saveFileSafely(campaignPath(*folder, maps), randomStratMap(maps, maps, kFileSeed))) {
      std::printf("ERROR: cannot write %s\n", campaignPath(*folder, maps).c_str());
      return 1;
    }
    sides.push_back("plain " + std::to_string(maps));
    sides.push_back("window " + std::to_string(maps));
  }
  const std::optional<Figures> figures = runSides(kRounds, sides, {*folder});
  std::filesystem::remove_all(*folder);
  if (!figures) return 1;

  std::printf("StratMap edits in a shown window (maps = arrows), each side in processes of its own that open the file\n"
              "and then edit; medians over %d rounds of %d edits of each kind (page faults per edit);\n"
              "plain: the same row changes in plain Qt table models and views:\n",
              kRounds, kRuns);
  printEditReport(*figures);
  return 0;
}
