// Times adding and deleting maps as a user does it in the running editor:
// a shown StratMap window opens a StratMap.txt of 19,999 maps and 20,000
// arrows between random maps, with random names (randomStratMap, one
// seed), and the user clicks a map row to select it, then the add button
// under the map list, or the delete button. So the map list holds 19,998 to
// 20,000 maps, the most a file may hold.
//
// The window runs on Qt's xcb platform under an X server (the one DISPLAY
// names, else a virtual one started here, XServer.h), and every click,
// on a row as on a button, goes through the X server as a mouse's does
// (XClicks.h). A row is scrolled to the top of the list first, as the
// scroll bar would, untimed. Each click is timed from the moment it is
// sent until the window has handled it, the map list has repainted and the
// X server has the pixels: the main thread's CPU time, wall time and the
// page faults it met. A process opens the file and clicks pairs of add and
// delete at random rows (the same rows in every process); half the
// processes click add first, the others delete first. Then the file is
// opened again in the same window and the first click made once more. So
// the first click after a load, in a new process and in a window that had
// a file, stands on its own beside the later clicks.
//
// Beside each figure, in processes of their own and by turns with the
// window's: the same row changes made in plain Qt table models of the same
// cells (one per list, shown in table views in tabs, the map list in
// front, with an add and a delete button under them), clicked alike: the
// row clicked in the map table, then the button, which makes the change
// with one signal per changed row range. Medians over every click, the
// slowest click, and how many clicks took over 20 ms. Last, the goal,
// judged on every click the window answered: each under 20 ms of CPU, the
// first after a load included. The benchmark reports; it never fails on a
// figure.
//
//   StratMapButtonsWindowBench [folder]   (default: the system's temporary folder)

#include <QApplication>
#include <QPushButton>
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
#include "XClicks.h"
#include "XServer.h"
#include "files/SafeSave.h"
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
constexpr double kGoalSeconds = 0.020;

const std::string kAdd = "add";
const std::string kDelete = "delete";
const std::string kRow = "row";

// The figures of one kind of click: the first after the load in a new
// process, the first after the file was opened again in the window, and
// the later ones; the plain tables' clicks of the kind.
std::string firstName(const std::string& kind) { return kind + " first after the load"; }
std::string reloadName(const std::string& kind) { return kind + " first after a reload"; }
std::string plainName(const std::string& kind) { return "plain " + kind; }

// One click on a button of a process, after a click on its map row.
struct Click {
  int32_t row;
  bool add;
  const std::string& kind() const { return add ? kAdd : kDelete; }
};

// The clicks of a process: a map row at random, then the add or the delete
// button, in pairs of add and delete (first the kind given), kPairs times.
// The rows are the same in every process.
std::vector<Click> clickScript(const std::string& first) {
  std::mt19937 rng(kRowSeed);
  std::vector<Click> clicks;
  for (int i = 0; i < 2 * kPairs; ++i) {
    // Below the count the list may have fallen to.
    const auto row = static_cast<int32_t>(rng() % static_cast<uint32_t>(kMaps - 1));
    clicks.push_back({row, (i % 2 == 0) == (first == kAdd)});
  }
  return clicks;
}

// The window side: the file opened in a shown window, the clicks, the file
// opened again and the first click once more.
int runWindow(const std::string& path, const std::string& first) {
  XClicks mouse;
  if (!mouse.ready()) return 1;
  BenchStratMapWindow w;
  if (!waitUntilExposed(*w)) return 1;
  StratMapDocument& doc = w->document();
  ListBox& mapList = w->listBox(SmList::SM);
  QWidget& rows = *mapList.viewport();
  const auto open = [&] {
    const bool ok = w->LoadStratMapTXT(path) && doc.list(SmList::SM).ListCount() == kMaps;
    if (!ok) std::fprintf(stderr, "ERROR: the window did not read %s\n", path.c_str());
    settleWindow(*w);
    return ok;
  };
  // The row clicked, then the button; false, with a message, when a click
  // went astray or did not do its work.
  const auto clickPair = [&](const Click& click, const std::string& figure) {
    mapList.setScrollPosition(click.row);
    settleWindow(*w);
    const std::optional<Times> row =
        mouse.click(rows, mapList.cellRect(click.row, 0).center(), AnsweredOn::Press, rows);
    const ListBoxData& maps = doc.list(SmList::SM);
    if (!row || !maps.Selected(click.row) || maps.SelCount() != 1) {
      std::fprintf(stderr, "ERROR: the click did not select map row %d alone\n", click.row);
      return false;
    }
    reportFigure(kRow, *row);
    const int32_t before = maps.ListCount();
    QAbstractButton& button = listTaskButton(*w, SmList::SM, click.add ? kTaskAddAbove : kTaskDelete);
    const std::optional<Times> t = mouse.click(button, button.rect().center(), AnsweredOn::Release, rows);
    if (!t || maps.ListCount() != before + (click.add ? 1 : -1)) {
      std::fprintf(stderr, "ERROR: the %s button did not change the map list\n", click.kind().c_str());
      return false;
    }
    reportFigure(figure, *t);
    return true;
  };
  if (!open()) return 1;
  const std::vector<Click> clicks = clickScript(first);
  for (size_t i = 0; i < clicks.size(); ++i)
    if (!clickPair(clicks[i], i == 0 ? firstName(clicks[i].kind()) : clicks[i].kind())) return 1;
  if (!open()) return 1;
  return clickPair(clicks.front(), reloadName(clicks.front().kind())) ? 0 : 1;
}

// The plain side: the same cells in plain tables, changed as the clicks
// change the document (which no window shows), each change made by a click
// on the plain add or delete button after a click on the row.
int runPlain(const std::string& path, const std::string& first) {
  XClicks mouse;
  if (!mouse.ready()) return 1;
  PlainSide plain({"Add", "Delete"});
  if (!waitUntilExposed(plain.tables.window) || !plain.load(path)) return 1;
  settleWindow(plain.tables.window);
  QTableView& table = plain.tables.maps();
  QWidget& rows = *table.viewport();
  DocChange pending;
  for (QPushButton* button : plain.tables.buttons)
    QObject::connect(button, &QPushButton::clicked, [&] { plain.tables.apply(pending); });
  PlainLists lists = plainLists(plain.doc);
  for (const Click& click : clickScript(first)) {
    selectOnly(plain.doc, SmList::SM, click.row);
    ThisListBoxTask(plain.doc, SmList::SM, click.add ? kTaskAddAbove : kTaskDelete);
    PlainLists after = plainLists(plain.doc);
    pending = diff(lists, after);
    table.scrollTo(plain.tables.mapCells().index(click.row, 0), QAbstractItemView::PositionAtTop);
    settleWindow(plain.tables.window);
    const QModelIndex cell = plain.tables.mapCells().index(click.row, 0);
    const std::optional<Times> row = mouse.click(rows, table.visualRect(cell).center(), AnsweredOn::Press, rows);
    if (!row || !table.selectionModel()->isSelected(cell)) {
      std::fprintf(stderr, "ERROR: the click did not select table row %d\n", click.row);
      return 1;
    }
    reportFigure(plainName(kRow), *row);
    const int before = plain.tables.mapCells().rowCount();
    QPushButton& button = *plain.tables.buttons[click.add ? 0 : 1];
    const std::optional<Times> t = mouse.click(button, button.rect().center(), AnsweredOn::Release, rows);
    if (!t || plain.tables.mapCells().rowCount() != before + (click.add ? 1 : -1)) {
      std::fprintf(stderr, "ERROR: the plain %s button did not change the map table\n", click.kind().c_str());
      return 1;
    }
    reportFigure(plainName(click.kind()), *t);
    lists = std::move(after);
  }
  return 0;
}

// Every run of the figures named.
std::vector<Times> runsOf(const Figures& figures, const std::vector<std::string>& names) {
  std::vector<Times> runs;
  for (const std::string& name : names) {
    const auto it = figures.times.find(name);
    if (it != figures.times.end()) runs.insert(runs.end(), it->second.begin(), it->second.end());
  }
  return runs;
}

// What the clicks of a figure cost: the median, the slowest by CPU time,
// and how many took over the goal's time in CPU and in wall time.
struct ClickFigures {
  size_t count = 0;
  Times median;
  Times slowest;
  size_t overInCpu = 0;
  size_t overInWall = 0;
};

ClickFigures clickFigures(const std::vector<Times>& runs) {
  ClickFigures f;
  f.count = runs.size();
  if (runs.empty()) return f;
  f.median = median(runs);
  f.slowest = *std::max_element(runs.begin(), runs.end(), [](const Times& a, const Times& b) { return a.cpu < b.cpu; });
  for (const Times& t : runs) {
    f.overInCpu += t.cpu > kGoalSeconds;
    f.overInWall += t.wall > kGoalSeconds;
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  // Clicks go through the X server, so the window must be on it.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  const SideArgs args = sideArgs(argc, argv);
  if (args.isChild()) {
    const std::string path = args.rest.at(0) + "/StratMap.txt";
    const std::string first = args.side.substr(args.side.find(' ') + 1);
    return runWindowSide(argc, argv, [&] {
      return args.side.rfind("plain ", 0) == 0 ? runPlain(path, first) : runWindow(path, first);
    });
  }

  BenchXServer xServer;
  if (!xServer.start()) return 1;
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

  std::printf("Clicks on a map row and on the buttons under the map list of a shown StratMap window, %d maps (+-1)\n"
              "and %d arrows between random maps, through %s.\n"
              "Each side in processes of its own, %d rounds; per process %d clicks on a row and a button of each kind\n"
              "at random rows, then the file opened again and one click more. Each click timed from its sending until\n"
              "handled, repainted and received by the X server; main thread CPU time; ratios are to the median of the\n"
              "plain Qt tables' same clicks:\n",
              kMaps, kArrows, xServer.description().c_str(), kRounds, kPairs);
  std::vector<Times> every;
  const auto lines = [&](const std::string& kind, const std::string& what, const std::vector<Times>& runs,
                         const Times& plain) {
    const ClickFigures f = clickFigures(runs);
    const auto line = [&](const std::string& which, const Times& t) {
      std::printf("  %-6s %-32s cpu %7.2f ms  wall %7.2f ms  %6.0f faults  %6.1f x plain (cpu)\n", kind.c_str(),
                  which.c_str(), t.cpu * 1e3, t.wall * 1e3, t.faults, plain.cpu > 0 ? t.cpu / plain.cpu : 0.0);
    };
    line(what + ", median", f.median);
    line(what + ", slowest", f.slowest);
    std::printf("  %-6s %-32s %zu of %zu over %.0f ms of CPU, %zu over %.0f ms of wall time\n", "", "", f.overInCpu,
                f.count, kGoalSeconds * 1e3, f.overInWall, kGoalSeconds * 1e3);
    every.insert(every.end(), runs.begin(), runs.end());
  };
  const auto baseline = [&](const std::string& kind) {
    const ClickFigures plain = clickFigures(runsOf(*figures, {plainName(kind)}));
    std::printf("  %-6s %-32s cpu %7.3f ms  wall %7.3f ms  %6.0f faults  (slowest %.2f ms cpu)\n", kind.c_str(),
                "plain tables (baseline)", plain.median.cpu * 1e3, plain.median.wall * 1e3, plain.median.faults,
                plain.slowest.cpu * 1e3);
    return plain.median;
  };
  for (const std::string& kind : {kAdd, kDelete}) {
    const Times plain = baseline(kind);
    lines(kind, "first after the load", runsOf(*figures, {firstName(kind)}), plain);
    lines(kind, "first after a reload", runsOf(*figures, {reloadName(kind)}), plain);
    lines(kind, "later clicks", runsOf(*figures, {kind}), plain);
  }
  lines(kRow, "clicks selecting a map", runsOf(*figures, {kRow}), baseline(kRow));
  const ClickFigures all = clickFigures(every);
  const char* verdict = all.overInCpu > 0    ? "missed"
                        : all.overInWall > 0 ? "met in CPU time, not in wall time"
                                             : "met";
  std::printf("goal: every click under %.0f ms of CPU, on a row, add and delete alike, the first after a load\n"
              "included; the slowest %.2f ms CPU (%.2f ms wall); %zu of %zu clicks over it in CPU time, %zu in wall\n"
              "time (%s)\n",
              kGoalSeconds * 1e3, all.slowest.cpu * 1e3, all.slowest.wall * 1e3, all.overInCpu, all.count,
              all.overInWall, verdict);
  return 0;
}
