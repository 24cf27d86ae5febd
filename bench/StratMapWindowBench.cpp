// Times the StratMap window on a synthetic StratMap.txt of 2,000 maps and
// 8,000 arrows, offscreen: opening the file in a shown window until its map
// list has painted, repainting the map list after scrolling and after
// selecting a row, and a cell edit with its repaint.
//
// Beside each figure, measured alternately in the same run, the simple way
// to show the same cells: plain Qt table models of the lists (one table view
// per list, in tabs, the map list in front), filled from a plain document
// loaded from the same file, scrolled, selected and edited alike, until the
// map table has repainted. Also the load into a plain document alone.
// Medians of 7 runs (a scroll, select or edit figure: of the median of its
// 20 steps in each run), thread CPU time beside wall time, the ratios of CPU
// times, and the goals with what this run measured; a figure over its goal
// is reported, not failed.
//
//   StratMapWindowBench [folder]   (default: the system's temporary folder)

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AlternatedRuns.h"
#include "BenchSupport.h"
#include "PlainTables.h"
#include "StratMapBenchFile.h"
#include "StratMapEditScenario.h"
#include "core/FileTypes.h"
#include "core/SafeSave.h"
#include "core/Settings.h"
#include "platform/ListBox.h"
#include "stratmap/CellEditing.h"
#include "stratmap/StratMapDocument.h"
#include "stratmapwindow/WindowStratMap.h"

using namespace torvek;

namespace {

constexpr int kMaps = 2000;
constexpr int kArrows = 8000;
constexpr int kRuns = 7;
constexpr int kSteps = 20;

// The baseline's open: the file read into a plain document and its cells
// put into the plain tables.
void openPlain(bench::PlainTables& tables, const std::string& path) {
  StratMapDocument doc(0);
  doc.load(path);
  tables.fill(bench::plainLists(doc));
  tables.repaint();
}

// The figures of one run, in the order printed.
enum Figure { kLoad, kPlainOpen, kOpen, kPlainScroll, kScroll, kPlainSelect, kSelect, kPlainEdit, kEdit, kFigures };

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  FileTypes::_Initialize();
  appSettings().InitProperties();
  const auto folder = bench::makeScratchFolder(argc, argv, "stratmap-window-bench");
  if (!folder) return 1;
  const std::string path = *folder + "/StratMap.txt";
  if (!saveFileSafely(path, bench::syntheticStratMap(kMaps, kArrows))) return 1;
  std::printf("StratMap.txt: %d maps, %d arrows\n", kMaps, kArrows);

  std::vector<std::vector<bench::Times>> runs(kFigures);
  bool ok = true;
  for (int run = 0; run < kRuns; ++run) {
    StratMapDocument plain(0);
    runs[kLoad].push_back(bench::measure([&] { ok = !plain.load(path) && ok; }));

    auto tables = std::make_unique<bench::PlainTables>();
    runs[kPlainOpen].push_back(bench::measure([&] { openPlain(*tables, path); }));
    auto* w = new WindowStratMap();
    w->open();
    w->setWindowSize(800, 455);
    QApplication::processEvents();
    ListBox& maps = w->listBox(SmList::SM);
    runs[kOpen].push_back(bench::measure([&] {
      ok = w->LoadStratMapTXT(path) && ok;
      QApplication::processEvents();
      maps.viewport()->repaint();
    }));
    ok = ok && maps.data().ListCount() == kMaps;

    // Scrolling, selecting and editing: one repaint of the shown rows each,
    // the plain tables' step and the window's by turns.
    std::vector<std::vector<bench::Times>> steps(kFigures);
    for (int i = 1; i <= kSteps; ++i) {
      const int row = i * 90;
      steps[kPlainScroll].push_back(bench::measure([&] {
        tables->maps().scrollTo(tables->mapCells().index(row, 0), QAbstractItemView::PositionAtTop);
        tables->maps().viewport()->repaint();
      }));
      steps[kScroll].push_back(bench::measure([&] {
        maps.setScrollPosition(row);
        maps.viewport()->repaint();
      }));
      steps[kPlainSelect].push_back(bench::measure([&] {
        tables->maps().selectRow(row);
        tables->repaint();
      }));
      steps[kSelect].push_back(bench::measure([&] {
        maps.data().setListIndex(row);
        QApplication::processEvents();
        maps.viewport()->repaint();
      }));
      steps[kPlainEdit].push_back(bench::measure([&] {
        tables->mapCells().setCell(row, MapCol::X, std::to_string(i));
        tables->repaint();
      }));
      steps[kEdit].push_back(bench::measure([&] {
        editCell(w->document(), SmList::SM, row, MapCol::X, std::to_string(i));
        QApplication::processEvents();
        maps.viewport()->repaint();
      }));
    }
    for (int f = kPlainScroll; f < kFigures; ++f) runs[f].push_back(bench::median(steps[f]));
    ok = ok && w->document().list(SmList::SM).Cell(kSteps * 90, MapCol::X) == std::to_string(kSteps);
    w->document().MarkChanged(false);
    w->closeWindow();
    tables.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::vector<bench::Times> t;
  for (const auto& figure : runs) t.push_back(bench::median(figure));

  std::printf("Medians of %d alternated runs; ratios are of CPU time to the plain Qt tables' doing the same\n", kRuns);
  bench::printTiming("load into a plain document", t[kLoad], t[kPlainOpen]);
  bench::printTiming("plain tables: load, fill, map table painted", t[kPlainOpen], t[kPlainOpen]);
  bench::printTiming("open in the window, map list painted", t[kOpen], t[kPlainOpen]);
  bench::printTiming("plain table: scroll and repaint", t[kPlainScroll], t[kPlainScroll]);
  bench::printTiming("scroll the map list and repaint", t[kScroll], t[kPlainScroll]);
  bench::printTiming("plain table: select a row and repaint", t[kPlainSelect], t[kPlainSelect]);
  bench::printTiming("select a map row and repaint", t[kSelect], t[kPlainSelect]);
  bench::printTiming("plain table: set a cell and repaint", t[kPlainEdit], t[kPlainEdit]);
  bench::printTiming("edit a cell (undoable) and repaint", t[kEdit], t[kPlainEdit]);
  bench::printTimeGoal("the file open in the window", t[kOpen], 0.300, t[kPlainOpen]);
  bench::printTimeGoal("a scroll with its repaint", t[kScroll], 0.016, t[kPlainScroll]);
  bench::printTimeGoal("a selection with its repaint", t[kSelect], 0.016, t[kPlainSelect]);
  if (!ok) std::printf("ERROR: the window did not show the file or the edit\n");
  std::filesystem::remove_all(*folder);
  FileTypes::_Release();
  return ok ? 0 : 1;
}
