// Times the map browser's controls, offscreen:
//
//  1. A Maps folder of 1,000 maps (SyntheticMaps.h) added to the left list
//     and opened, until the list box has painted its rows, against the bare
//     file work of the same folder.
//  2. Dragging a VL cell by cell across an overview canvas of 4096 x 4096
//     pixels (a map of 128 x 128 mega tiles, 20 VLs): each step, from the
//     mouse event to the painted canvas, against one repaint of the whole
//     canvas taken just before it; the pointer's hover steps the same way.
//
// Alternated runs, medians, thread CPU time beside wall time. The goals are
// printed with what this run measured; a figure over its goal is reported,
// not failed (a loaded machine makes any figure slow). Only a wrong result
// fails.
//
//   MapBrowserUiBench [folder]   (default: the system's temporary folder)

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AlternatedRuns.h"
#include "BenchSupport.h"
#include "SyntheticMaps.h"
#include "btd/BTDDocument.h"
#include "mapview/ui/MapBrowser.h"
#include "mapview/ui/MapBrowserHost.h"
#include "menus/MenuBar1.h"
#include "platform/Canvas.h"
#include "platform/ListBox.h"
#include "platform/Picture.h"

using namespace torvek;

namespace {

struct BenchHost : MapBrowserHost {
  BTDDocument doc;
  MenuBar1 bar;
  BTDDocument& document() override { return doc; }
  MenuBarModel& menuBar() override { return bar; }
  void loadSelectedMap() override {}
  bool runCommand(const std::string&, const std::optional<BTDCommandContext>&) override { return false; }
  void openVLDialog(const VictoryLocationClass&, int32_t) override {}
  void showMessage(const std::string&) override {}
  bool previewOpen() const override { return false; }
  void overviewPictureChanged() override {}
  void recentInstallationsChanged() override {}
};

void settle() { QApplication::processEvents(); }

// A shown list box of a fresh browser; the timed work adds and opens the
// folder until the list has painted.
struct ListUnderTest {
  BenchHost host;
  MapBrowser browser{host};
  QWidget window;
  ListBox* list = nullptr;
  ListUnderTest() {
    list = new ListBox("ListBoxMainLeft", 4, &window);
    list->setGeometry(0, 0, 180, 400);
    browser.attachInstallationList(*list);
    window.resize(180, 400);
    window.show();
    settle();
  }
  void fill(const std::string& dir) {
    browser.installationList().openRecentInstallation(dir);
    list->data().setExpanded(0, true);
    list->viewport()->repaint();
  }
};

// Counts the canvas's paints, to tell that every step was painted.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

struct Steps {
  std::vector<double> wall, cpu;  // ms
  void add(const bench::Timing& t) {
    wall.push_back(t.wall * 1e3);
    cpu.push_back(t.cpu * 1e3);
  }
  double worst() const { return *std::max_element(wall.begin(), wall.end()); }
};

void printSteps(const char* what, const Steps& s, const Steps& base) {
  std::printf("  %-34s median %6.2f ms wall %6.2f ms CPU, worst %6.2f ms wall   %5.3f x a whole repaint (CPU)\n",
              what, bench::median(s.wall), bench::median(s.cpu), s.worst(),
              bench::median(s.cpu) / bench::median(base.cpu));
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  const std::optional<std::string> scratch = bench::makeScratchFolder(argc, argv, "mapbrowser-ui-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;

  // --- 1. The list -----------------------------------------------------------------------
  const int kMaps = 1000;
  bench::makeMaps(dir, kMaps);
  uint64_t sink = bench::bareFileWork(dir);
  std::unique_ptr<ListUnderTest> under;
  int32_t rows = 0;
  const std::vector<bench::Timing> fill = bench::alternated(
      9, {{{}, [&] { sink += bench::bareFileWork(dir); }},
          {[&] { under = std::make_unique<ListUnderTest>(); },
           [&] {
             under->fill(dir);
             rows = under->list->data().ListCount();
           }}});
  under.reset();
  bool ok = rows == kMaps + 1;
  std::printf("Maps folder of %d maps, added and opened in the list box until painted (medians of 9, alternated)\n",
              kMaps);
  bench::printTiming("bare file work (baseline)", fill[0], fill[0]);
  bench::printTiming("scan, rows, list shown", fill[1], fill[0]);
  bench::printTimeGoal("the list shown", fill[1], 0.3, fill[0]);

  // --- 2. The overview ------------------------------------------------------------------------
  const int kSide = 4096;
  const int kTiles = 128;  // cells of 32 x 32 pixels
  BenchHost host;
  BTDMapState map;
  map.megaX = kTiles;
  map.megaY = kTiles;
  host.doc.adoptMap(map, std::nullopt);
  BTDDocumentContents contents;
  for (int i = 0; i < 20; ++i) {
    contents.vls.push_back(VLRow{"VL " + std::to_string(i), "50", std::to_string(5 + i * 6), std::to_string(10 + i * 5),
                                 i % 4 == 0 ? "-3" : "-1"});
  }
  host.doc.adoptRead(contents, dir + "/Big.BTD");
  host.doc.EnableDragReorderVL(true);
  MapBrowser browser(host);
  QWidget window;
  auto* canvas = new platform::Canvas(&window);
  canvas->setGeometry(0, 0, kSide, kSide);
  window.resize(kSide, kSide);
  auto picture = platform::Picture::create(kSide, kSide);
  picture->mutableImage().fill(QColor(90, 120, 60));
  picture->changed();
  browser.attachOverviewCanvas(*canvas);
  browser.overview().setPicture(picture);
  window.show();
  settle();
  canvas->repaint();  // the scaled picture is made once

  // Drag VL 0 from its cell (5, 10) right along its row, one cell a step;
  // before each step, one whole repaint as its baseline.
  const int cell = kSide / kTiles;
  auto centre = [cell](int tile) { return tile * cell + cell / 2; };
  auto wholeRepaint = [&] { return bench::timed([&] { canvas->repaint(); }); };
  Steps whole, drag;
  PaintCounter counter;
  OverviewCanvasView& view = browser.overview();
  view.mouseDown(centre(5), centre(10), false);
  for (int tile = 6; tile < 120; ++tile) {
    whole.add(wholeRepaint());
    canvas->installEventFilter(&counter);
    drag.add(bench::timed([&] {
      view.mouseDrag(centre(tile), centre(10));
      settle();
    }));
    canvas->removeEventFilter(&counter);
  }
  view.mouseUp();
  const int dragPaints = counter.paints;
  ok = ok && host.doc.vls().Cell(0, kVLColMegaX) == "119" && host.doc.changed() &&
       dragPaints == static_cast<int>(drag.wall.size());

  Steps hover;
  for (int tile = 0; tile < 120; ++tile) {
    whole.add(wholeRepaint());
    hover.add(bench::timed([&] {
      view.mouseMove(centre(tile), centre(tile));
      settle();
    }));
  }

  std::printf("Overview of %d x %d pixels, %d x %d mega tiles, 20 VLs\n", kSide, kSide, kTiles, kTiles);
  std::printf("  whole canvas repainted (baseline)  median %6.2f ms wall %6.2f ms CPU\n", bench::median(whole.wall),
              bench::median(whole.cpu));
  std::printf("  drag: %d paints for %zu steps\n", dragPaints, drag.wall.size());
  printSteps(("drag step (" + std::to_string(drag.wall.size()) + " cells)").c_str(), drag, whole);
  printSteps(("hover step (" + std::to_string(hover.wall.size()) + " cells)").c_str(), hover, whole);
  std::printf("goal: every drag step within 16 ms; measured worst %.2f ms wall, median %.2f ms CPU (%s)\n",
              drag.worst(), bench::median(drag.cpu), drag.worst() <= 16 ? "met" : "not met");
  if (!ok) std::printf("ERROR: a wrong result\n");
  std::printf("(%llu)\n", static_cast<unsigned long long>(sink % 10));
  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}
