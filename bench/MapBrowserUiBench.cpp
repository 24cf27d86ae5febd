// Times the map browser's controls, offscreen:
//
//  1. A Maps folder of 1,000 maps (SyntheticMaps.h) added to the left list
//     and opened, until the list box has painted its rows, against the bare
//     file work of the same folder.
//  2. Dragging a VL cell by cell across an overview canvas of 4096 x 4096
//     pixels (a map of 128 x 128 mega tiles, 20 VLs): each step, from the
//     mouse event to the painted canvas, against one repaint of the whole
//     canvas; the pointer's hover steps the same way.
//
//   MapBrowserUiBench [folder]   (default: the system's temporary folder)

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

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

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The folder added and opened until the list has painted.
double fillList(const std::string& dir, int32_t* rows) {
  BenchHost host;
  MapBrowser browser(host);
  QWidget window;
  auto* list = new ListBox("ListBoxMainLeft", 4, &window);
  list->setGeometry(0, 0, 180, 400);
  browser.attachInstallationList(*list);
  window.resize(180, 400);
  window.show();
  settle();
  QElapsedTimer t;
  t.start();
  browser.installationList().openRecentInstallation(dir);
  list->data().setExpanded(0, true);
  list->viewport()->repaint();
  const double took = ms(t);
  *rows = list->data().ListCount();
  return took;
}

// Counts the canvas's paints, to tell that every step was painted.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

struct Percentiles {
  double median = 0;
  double worst = 0;
};

Percentiles percentiles(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v[v.size() / 2], v.back()};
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
  const double bare = bench::best(9, [&] { sink += bench::bareFileWork(dir); });
  double fill = 1e30;
  int32_t rows = 0;
  for (int i = 0; i < 9; ++i) fill = std::min(fill, fillList(dir, &rows));
  bool ok = rows == kMaps + 1;
  std::printf("Maps folder of %d maps, added and opened in the list box until painted\n", kMaps);
  std::printf("  bare file work          %8.2f ms\n", bare * 1e3);
  std::printf("  scan, rows, list shown  %8.2f ms   %5.2f x bare file work   (limit 300 ms)\n", fill,
              fill / (bare * 1e3));
  ok = ok && fill < 300;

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

  const double whole = bench::best(5, [&] { canvas->repaint(); }) * 1e3;

  // Drag VL 0 from its cell (5, 10) right along its row, one cell a step.
  const int cell = kSide / kTiles;
  auto centre = [cell](int tile) { return tile * cell + cell / 2; };
  std::vector<double> drag;
  PaintCounter counter;
  canvas->installEventFilter(&counter);
  OverviewCanvasView& view = browser.overview();
  view.mouseDown(centre(5), centre(10), false);
  for (int tile = 6; tile < 120; ++tile) {
    QElapsedTimer t;
    t.start();
    view.mouseDrag(centre(tile), centre(10));
    settle();
    drag.push_back(ms(t));
  }
  view.mouseUp();
  const int dragPaints = counter.paints;
  ok = ok && host.doc.vls().Cell(0, kVLColMegaX) == "119" && host.doc.changed() &&
       dragPaints == static_cast<int>(drag.size());

  std::vector<double> hover;
  for (int tile = 0; tile < 120; ++tile) {
    QElapsedTimer t;
    t.start();
    view.mouseMove(centre(tile), centre(tile));
    settle();
    hover.push_back(ms(t));
  }

  const Percentiles d = percentiles(drag);
  const Percentiles h = percentiles(hover);
  std::printf("Overview of %d x %d pixels, %d x %d mega tiles, 20 VLs\n", kSide, kSide, kTiles, kTiles);
  std::printf("  whole canvas repainted   %8.2f ms\n", whole);
  std::printf("  drag: %d paints for %zu steps\n", dragPaints, drag.size());
  std::printf("  drag step (%zu cells)    median %6.2f ms, worst %6.2f ms   %5.3f x a whole repaint   (limit 16 ms)\n",
              drag.size(), d.median, d.worst, d.worst / whole);
  std::printf("  hover step (%zu cells)   median %6.2f ms, worst %6.2f ms   %5.3f x a whole repaint\n", hover.size(),
              h.median, h.worst, h.worst / whole);
  ok = ok && d.worst < 16;
  std::printf(ok ? "within the limits\n" : "ERROR: over a limit or a wrong result\n");
  std::printf("(%llu)\n", static_cast<unsigned long long>(sink % 10));
  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}
