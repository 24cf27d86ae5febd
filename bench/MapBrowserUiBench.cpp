// Times the map browser's controls, offscreen:
//
//  1. A Maps folder of 1,000 maps (SyntheticMaps.h) added to the left list
//     of a new browser and opened, until the list box has painted its rows,
//     against the bare file work of the same folder.
//  2. Dragging a VL cell by cell across an overview canvas of 4096 x 4096
//     pixels (a map of 128 x 128 mega tiles, 20 VLs): each step, from the
//     mouse event to the painted canvas, against whole repaints of the
//     canvas; the pointer's hover steps the same way.
//
// Each side in processes of its own (SideProcesses.h), by turns, each round
// starting with the next: one fill of the list per process, as a user's
// first look at the folder; all the steps of a drag, a hover or the
// repaints in one. Medians, thread CPU time beside wall time. The goals are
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
#include "SideProcesses.h"
#include "SyntheticMaps.h"
#include "btd/BTDDocument.h"
#include "mapbrowser/MapBrowser.h"
#include "mapbrowser/MapBrowserHost.h"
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
  explicit Steps(const std::vector<bench::Times>& runs) {
    for (const bench::Times& t : runs) {
      wall.push_back(t.wall * 1e3);
      cpu.push_back(t.cpu * 1e3);
    }
  }
  double worst() const { return wall.empty() ? 0 : *std::max_element(wall.begin(), wall.end()); }
};

void printSteps(const char* what, const Steps& s, const Steps& base) {
  std::printf("  %-34s median %6.2f ms wall %6.2f ms CPU, worst %6.2f ms wall   %5.3f x a whole repaint (CPU)\n",
              what, bench::median(s.wall), bench::median(s.cpu), s.worst(),
              bench::median(s.cpu) / bench::median(base.cpu));
}

constexpr int kMaps = 1000;
constexpr int kOverviewRounds = 3;
constexpr int kSide = 4096;
constexpr int kTiles = 128;  // cells of 32 x 32 pixels
constexpr int kCell = kSide / kTiles;
int centre(int tile) { return tile * kCell + kCell / 2; }

// The list side: a new browser's list shown, then the folder added and
// opened once.
bool runList(const std::string& dir) {
  ListUnderTest under;
  int32_t rows = 0;
  bench::reportFigure("list", bench::measure([&] {
                        under.fill(dir);
                        rows = under.list->data().ListCount();
                      }));
  return rows == kMaps + 1;
}

// The overview sides: a VL dragged from cell (5, 10) right along its row
// one cell a step, the pointer hovering along the diagonal, or the whole
// canvas repainted as often.
bool runOverview(const std::string& side, const std::string& dir) {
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

  OverviewCanvasView& view = browser.overview();
  if (side == "repaint") {
    for (int tile = 6; tile < 120; ++tile) bench::reportFigure(side, bench::measure([&] { canvas->repaint(); }));
    return true;
  }
  if (side == "hover") {
    for (int tile = 0; tile < 120; ++tile)
      bench::reportFigure(side, bench::measure([&] {
                            view.mouseMove(centre(tile), centre(tile));
                            settle();
                          }));
    return true;
  }
  view.mouseDown(centre(5), centre(10), false);
  PaintCounter counter;
  canvas->installEventFilter(&counter);
  int steps = 0;
  for (int tile = 6; tile < 120; ++tile, ++steps)
    bench::reportFigure(side, bench::measure([&] {
                          view.mouseDrag(centre(tile), centre(10));
                          settle();
                        }));
  canvas->removeEventFilter(&counter);
  view.mouseUp();
  // Every step was painted, once.
  return host.doc.vls().Cell(0, kVLColMegaX) == "119" && host.doc.changed() && counter.paints == steps;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const bench::SideArgs args = bench::sideArgs(argc, argv);
  if (args.isChild()) {
    QApplication app(argc, argv);
    const std::string& dir = args.rest.at(0);
    bool ok = true;
    if (args.side == "bare")
      bench::reportFigure(args.side, bench::measure([&] { ok = bench::bareFileWork(dir) > 0; }));
    else if (args.side == "list")
      ok = runList(dir);
    else
      ok = runOverview(args.side, dir);
    if (!ok) std::fprintf(stderr, "ERROR: %s: a wrong result\n", args.side.c_str());
    return ok ? 0 : 1;
  }
  const std::optional<std::string> scratch = bench::makeScratchFolder(args, "mapbrowser-ui-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;

  // --- 1. The list -----------------------------------------------------------------------
  bench::makeMaps(dir, kMaps);
  bench::bareFileWork(dir);  // into the page cache
  const std::optional<bench::Figures> fill = bench::runSides(9, {"bare", "list"}, {dir});
  if (!fill) return 1;
  std::printf("Maps folder of %d maps, added and opened in a new browser's list box until painted\n"
              "(each side in processes of its own, one run each; medians of 9)\n",
              kMaps);
  const bench::Timing bare = bench::medianOf(*fill, "bare"), list = bench::medianOf(*fill, "list");
  bench::printTiming("bare file work (baseline)", bare, bare);
  bench::printTiming("scan, rows, list shown", list, bare);
  bench::printTimeGoal("the list shown", list, 0.3, bare);

  // --- 2. The overview ------------------------------------------------------------------------
  const std::optional<bench::Figures> overview = bench::runSides(kOverviewRounds, {"repaint", "drag", "hover"}, {dir});
  std::filesystem::remove_all(dir);
  if (!overview) return 1;
  const Steps whole(overview->times.at("repaint")), drag(overview->times.at("drag")),
      hover(overview->times.at("hover"));
  std::printf("Overview of %d x %d pixels, %d x %d mega tiles, 20 VLs (each side in processes of its own, %d rounds)\n",
              kSide, kSide, kTiles, kTiles, kOverviewRounds);
  std::printf("  whole canvas repainted (baseline)  median %6.2f ms wall %6.2f ms CPU\n", bench::median(whole.wall),
              bench::median(whole.cpu));
  // Each round's process takes every step once.
  printSteps(("drag step (" + std::to_string(drag.wall.size() / kOverviewRounds) + " cells)").c_str(), drag, whole);
  printSteps(("hover step (" + std::to_string(hover.wall.size() / kOverviewRounds) + " cells)").c_str(), hover, whole);
  std::printf("goal: every drag step within 16 ms; measured worst %.2f ms wall, median %.2f ms CPU (%s)\n",
              drag.worst(), bench::median(drag.cpu), drag.worst() <= 16 ? "met" : "not met");
  return 0;
}
