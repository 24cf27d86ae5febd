// Times the StratMap window on a synthetic StratMap.txt of 2,000 maps and
// 8,000 arrows, offscreen: opening the file in a shown window until its map
// list has painted, repainting the map list after scrolling and after
// selecting a row, and a cell edit with its repaint. Baseline from the same
// run: loading the same file into a plain document, without a window.
//
//   StratMapWindowBench [folder]   (default: the system's temporary folder)

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "BenchSupport.h"
#include "StratMapBenchFile.h"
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

void report(const char* what, double s, double base) {
  std::printf("  %-46s %8.2f ms   %6.2f x load into a document\n", what, s * 1e3, s / base);
}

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

  std::vector<double> loads, opens, scrolls, selects, edits;
  for (int run = 0; run < kRuns; ++run) {
    StratMapDocument plain(0);
    loads.push_back(bench::seconds([&] { plain.load(path); }));

    auto* w = new WindowStratMap();
    w->open();
    w->setWindowSize(800, 455);
    QApplication::processEvents();
    ListBox& maps = w->listBox(SmList::SM);
    opens.push_back(bench::seconds([&] {
      w->LoadStratMapTXT(path);
      QApplication::processEvents();
      maps.viewport()->repaint();
    }));
    // Scrolling and selecting: one repaint of the shown rows each.
    std::vector<double> s, c, e;
    for (int i = 1; i <= 20; ++i) {
      s.push_back(bench::seconds([&] {
        maps.setScrollPosition(i * 90);
        maps.viewport()->repaint();
      }));
      c.push_back(bench::seconds([&] {
        maps.data().setListIndex(i * 90);
        QApplication::processEvents();
        maps.viewport()->repaint();
      }));
      e.push_back(bench::seconds([&] {
        editCell(w->document(), SmList::SM, i * 90, MapCol::X, std::to_string(i));
        QApplication::processEvents();
        maps.viewport()->repaint();
      }));
    }
    scrolls.push_back(bench::median(s));
    selects.push_back(bench::median(c));
    edits.push_back(bench::median(e));
    w->document().MarkChanged(false);
    w->closeWindow();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  const double base = bench::median(loads);
  std::printf("Medians of %d runs:\n", kRuns);
  report("load into a document (baseline)", base, base);
  report("open in the window, map list painted", bench::median(opens), base);
  report("scroll the map list and repaint", bench::median(scrolls), base);
  report("select a map row and repaint", bench::median(selects), base);
  report("edit a cell (undoable) and repaint", bench::median(edits), base);
  std::filesystem::remove_all(*folder);
  FileTypes::_Release();
  return 0;
}
