// Times adding and deleting maps as a user does it in the running editor:
// a shown StratMap window (offscreen) opens a StratMap.txt of 19,999 maps
// and 20,000 arrows between random maps, with random names
// (randomStratMap, one seed), and the user selects a map row and clicks the
// add button under the map list, or the delete button. So the map list
// holds 19,998 to 20,000 maps, the most a file may hold.
//
// Each click is timed from the mouse press until the window has handled
// every event it caused and the map list has repainted: the main thread's
// CPU time, wall time and the page faults it met. A process opens the file
// and clicks pairs of add and delete at random rows (the same rows in every
// process); half the processes click add first, the others delete first.
// Then the file is opened again in the same window and the first click made
// once more. So the first click after a load, in a new process and in a
// window that had a file, stands on its own beside the later clicks.
//
// Beside each figure, in processes of their own and by turns with the
// window's: the same row changes made in plain Qt table models of the same
// cells (one per list, shown in table views in tabs, the map list in
// front), with one signal per changed row range, until the map table has
// repainted. Medians over the processes; the slowest click too. Last, the
// goal: every add and delete under 20 ms of CPU, the first after a load
// included. The benchmark reports; it never fails on a figure.
//
//   StratMapButtonsWindowBench [folder]   (default: the system's temporary folder)

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "PlainTables.h"
#include "SideProcesses.h"
#include "StratMapBenchFile.h"
#include "StratMapEditScenario.h"
#include "StratMapWindowSide.h"
#include "core/SafeSave.h"
#include "platform/ListBox.h"

using namespace torvek;
using namespace torvek::bench;

namespace {

constexpr int kMaps = 19999;
constexpr int kArrows = 20000;
constexpr uint32_t kFileSeed = 2009;
constexpr uint32_t kRowSeed = 7;
constexpr int kPairs = 8;
constexpr int kRounds = 5;

const std::string kAdd = "add";
const std::string kDelete = "delete";

// The figures of one kind of click: the first after the load in a new
// process, the first after the file was opened again in the window, and
// the later ones.
std::string firstName(const std::string& kind) { return kind + " first after the load"; }
std::string reloadName(const std::string& kind) { return kind + " first after a reload"; }
std::string plainName(const std::string& kind) { return "plain " + kind; }

// The clicks of a process: a map row selected at random, then the button
// clicked, in pairs of add and delete (first the kind given), kPairs
// times. The rows are the same in every process.
std::vector<EditStep> clickScript(const std::string& first) {
  std::mt19937 rng(kRowSeed);
  std::vector<EditStep> steps;
  for (int i = 0; i < 2 * kPairs; ++i) {
    // Below the count the list may have fallen to.
    const auto row = static_cast<int32_t>(rng() % static_cast<uint32_t>(kMaps - 1));
    const bool add = (i % 2 == 0) == (first == kAdd);
    steps.push_back(mapListTaskStep(add ? kAdd : kDelete,
                                    [row](StratMapDocument& doc) { selectOnly(doc, SmList::SM, row); },
                                    add ? kTaskAddAbove : kTaskDelete));
  }
  return steps;
}

// The window side: the file opened in a shown window, the clicks, the file
// opened again and the first click once more.
int runWindow(const std::string& path, const std::string& first) {
  BenchStratMapWindow w;
  QApplication::processEvents();
  StratMapDocument& doc = w->document();
  ListBox& mapList = w->listBox(SmList::SM);
  const auto settle = [&] {
    QApplication::processEvents();
    mapList.viewport()->repaint();
  };
  const auto open = [&] {
    const bool ok = w->LoadStratMapTXT(path) && doc.list(SmList::SM).ListCount() == kMaps;
    if (!ok) std::fprintf(stderr, "ERROR: the window did not read %s\n", path.c_str());
    settle();
    return ok;
  };
  const auto click = [&](const EditStep& step) { clickButton(listTaskButton(*w, SmList::SM, step.mapListTask)); };
  if (!open()) return 1;
  const std::vector<EditStep> steps = clickScript(first);
  runSteps(doc, steps, settle, click, [&](size_t i, const Times& t) {
    reportFigure(i == 0 ? firstName(steps[i].figure) : steps[i].figure, t);
  });
  if (!open()) return 1;
  runSteps(doc, {steps.front()}, settle, click,
           [&](size_t, const Times& t) { reportFigure(reloadName(steps.front().figure), t); });
  return 0;
}

// The plain side: the same cells in plain tables, changed as the clicks
// change the document (which no window shows).
int runPlain(const std::string& path, const std::string& first) {
  PlainSide plain;
  if (!plain.load(path)) return 1;
  const std::vector<EditStep> steps = clickScript(first);
  runPlainSteps(
      plain.doc, steps, [&](const DocChange& change) { plain.apply(change); },
      [&](size_t i, const Times& t, const DocChange&) { reportFigure(plainName(steps[i].figure), t); });
  return 0;
}

// The slowest of a figure's runs, by CPU time.
Times slowest(const Figures& figures, const std::string& name) {
  const auto it = figures.times.find(name);
  if (it == figures.times.end() || it->second.empty()) return {};
  return *std::max_element(it->second.begin(), it->second.end(),
                           [](const Times& a, const Times& b) { return a.cpu < b.cpu; });
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const SideArgs args = sideArgs(argc, argv);
  if (args.isChild()) {
    const std::string path = args.rest.at(0) + "/StratMap.txt";
    const std::string first = args.side.substr(args.side.find(' ') + 1);
    return runWindowSide(argc, argv, [&] {
      return args.side.rfind("plain ", 0) == 0 ? runPlain(path, first) : runWindow(path, first);
    });
  }

  const auto folder = makeScratchFolder(args, "stratmap-buttons-bench");
  if (!folder) return 1;
  if (!saveFileSafely(*folder + "/StratMap.txt", randomStratMap(kMaps, kArrows, kFileSeed))) {
    std::printf("ERROR: cannot write into %s\n", folder->c_str());
    return 1;
  }
  const std::vector<std::string> sides = {"plain " + kAdd, "window " + kAdd, "plain " + kDelete,
                                          "window " + kDelete};
  const std::optional<Figures> figures = runSides(kRounds, sides, {*folder});
  std::filesystem::remove_all(*folder);
  if (!figures) return 1;

  std::printf("Clicks on the buttons under the map list of a shown StratMap window, %d maps (+-1) and %d arrows\n"
              "between random maps; each side in processes of its own, %d rounds; per process %d clicks of each\n"
              "kind at random rows, then the file opened again and one click. Main thread CPU time; ratios are to\n"
              "the plain Qt tables making the same row changes:\n",
              kMaps, kArrows, kRounds, kPairs);
  double worstMs = 0;
  for (const std::string& kind : {kAdd, kDelete}) {
    const Times plain = medianOf(*figures, plainName(kind));
    const auto line = [&](const std::string& what, const Times& t) {
      std::printf("  %-6s %-34s cpu %7.2f ms  wall %7.2f ms  %6.0f faults  %6.1f x plain (cpu)\n", kind.c_str(),
                  what.c_str(), t.cpu * 1e3, t.wall * 1e3, t.faults, plain.cpu > 0 ? t.cpu / plain.cpu : 0.0);
      worstMs = std::max(worstMs, t.cpu * 1e3);
    };
    line("the first click after the load", medianOf(*figures, firstName(kind)));
    line("the slowest first click after the load", slowest(*figures, firstName(kind)));
    line("the first click after a reload", medianOf(*figures, reloadName(kind)));
    line("the slowest first click after a reload", slowest(*figures, reloadName(kind)));
    line("the later clicks", medianOf(*figures, kind));
    line("the slowest later click", slowest(*figures, kind));
    std::printf("  %-6s %-34s cpu %7.3f ms  wall %7.3f ms  %6.0f faults\n", kind.c_str(), "plain tables (baseline)",
                plain.cpu * 1e3, plain.wall * 1e3, plain.faults);
  }
  std::printf("goal: every add and delete under 20 ms of CPU, the first after a load included; the slowest of the\n"
              "figures above %.2f ms (%s)\n",
              worstMs, worstMs < 20.0 ? "met" : "missed");
  return 0;
}
