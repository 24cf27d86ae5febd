// Times the StratMap window on a synthetic StratMap.txt of 2,000 maps and
// 8,000 arrows, offscreen: opening the file in a shown window until its map
// list has painted, repainting the map list after scrolling and after
// selecting a row, and a cell edit with its repaint. Also the load into a
// document without a window.
//
// Beside each figure the simple way to show the same cells, in plain code:
// the file read and split into the lists' cells by its known layout, put
// into plain Qt table models (one table view per list, in tabs, the map
// list in front), scrolled, selected and edited alike, until the map table
// has repainted.
//
// Each figure is timed once in a process of its own (SideProcesses.h), as
// the user meets it: the first open, scroll, selection or edit of a
// process, its set-up untimed (the file opened, the list scrolled before a
// selection and a row selected before an edit) and nothing warmed by a run
// before it. The processes run by turns, each round starting with the next
// side, so no side frees memory the other's step reuses and none is always
// the first to meet the machine. Medians over the rounds, thread CPU time
// beside wall time, the ratios of CPU times, and the goals with what this
// run measured; a figure over its goal is reported, not failed.
//
//   StratMapWindowBench [folder]   (default: the system's temporary folder)

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AlternatedRuns.h"
#include "BenchSupport.h"
#include "PlainTables.h"
#include "SideProcesses.h"
#include "StratMapBenchFile.h"
#include "StratMapEditScenario.h"
#include "StratMapWindowSide.h"
#include "files/SafeSave.h"
#include "platform/ListBox.h"
#include "stratmap/CellEditing.h"
#include "stratmap/StratMapDocument.h"

using namespace torvek;
using namespace torvek::bench;

namespace {

constexpr int kMaps = 2000;
constexpr int kArrows = 8000;
constexpr int kRounds = 9;

// The synthetic file's cells by its known layout (StratMapBenchFile.h),
// split the plain way: its data lines in order, each cut at the commas.
class PlainReader {
 public:
  explicit PlainReader(const std::string& path) : data_(readWholeFile(path)) {}

  PlainLists lists() {
    PlainLists out;
    PlainList& maps = out[smIndex(SmList::SM)];
    const int n = count();
    for (int m = 0; m < n; ++m) maps.push_back({std::to_string(m), std::string(next())});
    for (PlainRow& row : maps) append(row, next());  // centres
    for (PlainRow& row : maps) {                     // areas
      append(row, next());
      row.resize(11);
    }
    PlainList& arrows = out[smIndex(SmList::SA)];
    const int a = count();
    for (int i = 0; i < a; ++i) {
      PlainRow cells;
      append(cells, next());
      const std::string start = cells[0], end = cells[1];
      arrows.push_back({start, name(maps, start), end, name(maps, end)});
    }
    for (PlainRow& row : arrows) {
      append(row, next());
      row.push_back(row[0] + row[2]);
      row.resize(11);
    }
    PlainList& gadgets = out[smIndex(SmList::Gadgets)];
    for (int g = 0; g < kGadgetRowCount; ++g) {
      gadgets.push_back({"Gadget " + std::to_string(g)});
      append(gadgets.back(), next());
      gadgets.back().push_back("");
    }
    next();  // the side
    const auto byMap = [&](SmList which, int rows) {
      for (int m = 0; m < rows; ++m) {
        out[smIndex(which)].push_back({std::to_string(m), maps[static_cast<size_t>(m)][1]});
        append(out[smIndex(which)].back(), next());
        out[smIndex(which)].back().resize(which == SmList::RedCircle ? 4 : 8);
      }
    };
    byMap(SmList::SEMAP, n);
    byMap(SmList::SENAME, n);
    for (SmList naval : {SmList::NavalAllied, SmList::NavalAxis}) {
      const int ships = count();
      for (int s = 0; s < ships; ++s) {
        const std::string number(next());
        out[smIndex(naval)].push_back({number, name(maps, number)});
      }
    }
    for (SmList naval : {SmList::NavalAllied, SmList::NavalAxis})
      for (PlainRow& row : out[smIndex(naval)]) {
        append(row, next());
        row.resize(8);
      }
    byMap(SmList::Debrief, n);
    byMap(SmList::RedCircle, n);
    return out;
  }

 private:
  // The next line that is no comment, without its line end.
  std::string_view next() {
    while (at_ < data_.size()) {
      const size_t end = std::min(data_.find('\n', at_), data_.size());
      std::string_view line(data_.data() + at_, end - at_);
      at_ = end + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!line.starts_with('#')) return line;
    }
    return {};
  }
  int count() { return std::atoi(std::string(next()).c_str()); }
  static void append(PlainRow& row, std::string_view line) {
    for (size_t at = 0;;) {
      const size_t comma = std::min(line.find(',', at), line.size());
      row.emplace_back(line.substr(at, comma - at));
      if (comma == line.size()) return;
      at = comma + 1;
    }
  }
  static std::string name(const PlainList& maps, const std::string& number) {
    const size_t m = static_cast<size_t>(std::atoi(number.c_str()));
    return m < maps.size() ? maps[m][1] : std::string();
  }

  std::string data_;
  size_t at_ = 0;
};

// The figures, each a side of its own.
const std::vector<std::string> kSides = {"load",         "plain open", "open",        "plain scroll", "scroll",
                                         "plain select", "select",     "plain edit",  "edit"};

// The row scrolled to, selected and edited: the middle of the list.
constexpr int kRow = kMaps / 2;

// A side's steps in the order a user takes them, each with its figure's
// name.
using Steps = std::vector<std::pair<std::string, std::function<void()>>>;

// The step of the figure named timed, the steps before it run untimed.
std::optional<Times> timeStep(const Steps& steps, const std::string& figure) {
  for (const auto& [name, run] : steps) {
    if (name == figure) return measure(run);
    run();
  }
  return std::nullopt;
}

// A child: the set-up of its side untimed (the file opened in a shown
// window or in the plain tables, the list scrolled before a selection and
// selected before an edit), then the side's one run, timed and reported.
int runChild(const std::string& side, const std::string& path) {
  bool ok = true;
  std::optional<Times> t;
  if (side == "load") {
    StratMapDocument doc(0);
    t = measure([&] { ok = !doc.load(path); });
  } else if (side.rfind("plain ", 0) == 0) {
    PlainTables tables;
    QTableView& maps = tables.maps();
    t = timeStep({{"plain open",
                   [&] {
                     tables.fill(PlainReader(path).lists());
                     tables.repaint();
                   }},
                  {"plain scroll",
                   [&] {
                     maps.scrollTo(tables.mapCells().index(kRow, 0), QAbstractItemView::PositionAtTop);
                     maps.viewport()->repaint();
                   }},
                  {"plain select",
                   [&] {
                     maps.selectRow(kRow);
                     tables.repaint();
                   }},
                  {"plain edit",
                   [&] {
                     tables.mapCells().setCell(kRow, MapCol::X, "1");
                     tables.repaint();
                   }}},
                 side);
    ok = tables.mapCells().rowCount() == kMaps &&
         (side != "plain edit" || tables.mapCells().index(kRow, MapCol::X).data().toString() == "1");
  } else {
    BenchStratMapWindow w;
    QApplication::processEvents();
    ListBox& maps = w->listBox(SmList::SM);
    t = timeStep({{"open",
                   [&] {
                     ok = w->LoadStratMapTXT(path) && ok;
                     QApplication::processEvents();
                     maps.viewport()->repaint();
                   }},
                  {"scroll",
                   [&] {
                     maps.setScrollPosition(kRow);
                     maps.viewport()->repaint();
                   }},
                  {"select",
                   [&] {
                     maps.data().setListIndex(kRow);
                     QApplication::processEvents();
                     maps.viewport()->repaint();
                   }},
                  {"edit",
                   [&] {
                     editCell(w->document(), SmList::SM, kRow, MapCol::X, "1");
                     QApplication::processEvents();
                     maps.viewport()->repaint();
                   }}},
                 side);
    ok = ok && maps.data().ListCount() == kMaps &&
         (side != "edit" || w->document().list(SmList::SM).Cell(kRow, MapCol::X) == "1");
  }
  if (!t) {
    std::fprintf(stderr, "ERROR: no side %s\n", side.c_str());
    return 1;
  }
  reportFigure(side, *t);
  if (!ok) std::fprintf(stderr, "ERROR: the side %s did not show the file or the edit\n", side.c_str());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const SideArgs args = sideArgs(argc, argv);
  if (args.isChild()) {
    const std::string path = args.rest.at(0) + "/StratMap.txt";
    return runWindowSide(argc, argv, [&] { return runChild(args.side, path); });
  }

  const auto folder = makeScratchFolder(args, "stratmap-window-bench");
  if (!folder) return 1;
  if (!saveFileSafely(*folder + "/StratMap.txt", syntheticStratMap(kMaps, kArrows))) return 1;
  std::printf("StratMap.txt: %d maps, %d arrows\n", kMaps, kArrows);
  // The plain reader's cells are as many as the document's, row by row.
  {
    StratMapDocument doc(0);
    const PlainLists plain = PlainReader(*folder + "/StratMap.txt").lists();
    if (doc.load(*folder + "/StratMap.txt")) return 1;
    const PlainLists cells = plainLists(doc);
    for (size_t l = 0; l < cells.size(); ++l) {
      bool same = plain[l].size() == cells[l].size();
      for (size_t r = 0; same && r < cells[l].size(); ++r) same = plain[l][r].size() == cells[l][r].size();
      if (!same) {
        std::printf("ERROR: the plain reader's list %zu differs from the document's\n", l);
        return 1;
      }
    }
  }
  const std::optional<Figures> figures = runSides(kRounds, kSides, {*folder});
  std::filesystem::remove_all(*folder);
  if (!figures) return 1;
  const auto t = [&](const char* name) { return medianOf(*figures, name); };

  std::printf("Each figure the first and only run of a process of its own; medians of %d processes each; ratios\n"
              "are of CPU time to the plain Qt tables' doing the same\n",
              kRounds);
  printTiming("load into a document", t("load"), t("plain open"));
  printTiming("plain tables: read, split, fill, map table painted", t("plain open"), t("plain open"));
  printTiming("open in the window, map list painted", t("open"), t("plain open"));
  printTiming("plain table: scroll and repaint", t("plain scroll"), t("plain scroll"));
  printTiming("scroll the map list and repaint", t("scroll"), t("plain scroll"));
  printTiming("plain table: select a row and repaint", t("plain select"), t("plain select"));
  printTiming("select a map row and repaint", t("select"), t("plain select"));
  printTiming("plain table: set a cell and repaint", t("plain edit"), t("plain edit"));
  printTiming("edit a cell (undoable) and repaint", t("edit"), t("plain edit"));
  printTimeGoal("the file open in the window", t("open"), 0.300, t("plain open"));
  printTimeGoal("a scroll with its repaint", t("scroll"), 0.016, t("plain scroll"));
  printTimeGoal("a selection with its repaint", t("select"), 0.016, t("plain select"));
  return 0;
}
