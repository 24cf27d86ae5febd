// Times the gadget preview's repaint over a 1200 x 2617 backdrop with 2,000
// rows (outlines and labels) and 500 rows with a cached gadget image (the
// preview draws images for rows 0 to 250), and a drag step (moving a
// selected row, then the repaint); against a baseline measured in the same
// run: copying the canvas-sized part of the backdrop, the least any repaint
// does. Runs on the offscreen platform. Each case and its baseline by turns,
// medians of 30 runs, thread CPU time beside wall time, the ratios of CPU
// times, and last the goal (every repaint and drag step under 16 ms) with
// what this run measured, reported and never failed.
//
//   PreviewBench

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "AlternatedRuns.h"
#include "BenchSupport.h"
#include "core/Settings.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Window.h"
#include "gadgets/ui/PreviewOwner.h"
#include "preview/WindowCCScreen.h"
#include "previewlogic/PreviewMoves.h"
#include "stratmap/StratMapDocument.h"

using namespace torvek;
using platform::Picture;
using platform::PicturePtr;

namespace {

constexpr int kRows = 2000;
constexpr int kImageRows = 500;

class BenchOwner : public platform::Window, public PreviewOwner {
 public:
  StratMapDocument doc;
  PicturePtr backdrop;
  std::vector<PicturePtr> images;
  PreviewSwitches switches{.rectangles = true, .images = true, .names = true};

  platform::Window& ownerWindow() override { return *this; }
  StratMapDocument& stratMapDocument() override { return doc; }
  std::optional<SmList> focusedList() const override { return SmList::SM; }
  bool mapListShowsGadgetRects() const override { return true; }
  ColumnLookup columnLookups() const override {
    return {.x = 4, .y = 5, .w = 6, .h = 7, .gdgX = 4, .gdgY = 5, .gdgName = 9, .gdgOffset = 10, .index = 0,
            .name = 1, .style = XYListStyle::Rectangles};
  }
  bool focusedListIsInForeground() const override { return true; }
  std::string tabCaption(int32_t) const override { return "Maps on StratMap"; }
  void showList(SmList, std::optional<bool>) override {}
  bool UnifiedCMMAction(const std::string&) override { return true; }
  PreviewSwitches previewSwitches() const override { return switches; }
  std::string scrnGadgFileName() const override { return "/bench/ScrnGadg.gdg"; }
  int32_t scrnGadgNumberOfEntries() const override { return kImageRows; }
  GadgetImageLookup gadgetImage(SmList, int32_t row) override {
    return {row < static_cast<int32_t>(images.size()) ? images[static_cast<size_t>(row)] : nullptr, {}};
  }
  PicturePtr canvasBackdrop() const override { return backdrop; }
  void setCanvasBackdrop(PicturePtr p) override { backdrop = std::move(p); }
  BackgroundMenu background;
  const BackgroundMenu& backgroundMenu() const override { return background; }
  void chooseBackground(int32_t) override {}
  void LoadCCImages(const std::string&) override {}
  void LoadScrnGadg(const std::string&) override {}
  void ClearRecentCCImagesMenu() override {}
  void ClearRecentScrnGadgMenu() override {}
  void previewClosed(PreviewScreen&) override {}
};

PicturePtr noisePicture(int w, int h, uint32_t seed, bool whiteHoles) {
  PicturePtr p = Picture::create(w, h);
  std::mt19937 rng(seed);
  QImage& image = p->mutableImage();
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) row[x] = 0xFF000000u | (rng() & 0xF8F8F8u);
    if (whiteHoles)
      for (int x = 0; x < w; x += 3) row[x] = 0xFFFFFFFFu;
  }
  p->changed();
  p->setTransparent(1);
  return p;
}

// The rows spread over area (or packed into the first view when dense);
// every tenth one selected.
void fillRows(BenchOwner& owner, int areaW, int areaH, uint32_t seed) {
  ListBoxData& list = owner.doc.list(SmList::SM);
  list.DeleteAllRows();
  list.setSelectionType(ListBoxData::SelectionType::Multiple);
  std::mt19937 rng(seed);
  for (int i = 0; i < kRows; ++i) {
    const int r = list.AddRow(std::to_string(i + 1));
    list.setCell(r, 1, "Map area " + std::to_string(i + 1));
    list.setCell(r, 4, std::to_string(rng() % static_cast<uint32_t>(areaW - 60)));
    list.setCell(r, 5, std::to_string(rng() % static_cast<uint32_t>(areaH - 40)));
    list.setCell(r, 6, std::to_string(20 + rng() % 40));
    list.setCell(r, 7, std::to_string(15 + rng() % 25));
    if (i < kImageRows) list.setCell(r, 10, std::to_string(0x1000 + 16 * i) + "h");
    if (i % 10 == 0) list.setSelected(r, true);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  appSettings().InitProperties();

  auto* owner = new BenchOwner();
  owner->setWindowSize(300, 200);
  owner->open();
  owner->backdrop = noisePicture(1200, 2617, 1, false);
  for (int i = 0; i < kImageRows; ++i) owner->images.push_back(noisePicture(30 + i % 40, 20 + i % 25, 100 + i, true));
  auto& preview = *new WindowCCScreen();
  preview.open();
  preview.linkOwner(owner);
  preview.InitCanvas(false, false);
  auto* canvas = platform::control<platform::Canvas>(&preview, "CanvasScreen");
  constexpr int kRuns = 30;

  std::printf("Gadget preview repaint: backdrop 1200 x 2617, %d rows, %d with gadget images\n", kRows, kImageRows);
  std::printf("Medians of %d alternated runs; ratios are of CPU time\n", kRuns);
  struct Case {
    std::string what;
    bench::Timing time, base;
  };
  std::vector<Case> cases;
  const auto report = [&](const char* what, int canvasW, int canvasH, const std::function<void()>& work) {
    preview.SetToNewWindowSize(canvasW, canvasH);
    QImage target(canvasW, canvasH, QImage::Format_RGB32);
    const bench::Work copy{{}, [&] {
                             QPainter p(&target);
                             p.drawImage(QPoint(0, 0), owner->backdrop->image(), QRect(0, 0, canvasW, canvasH));
                           }};
    const std::vector<bench::Timing> t = bench::alternated(kRuns, {copy, {{}, work}});
    const std::string size = std::to_string(canvasW) + " x " + std::to_string(canvasH);
    bench::printTiming("backdrop part copied, " + size + " (baseline)", t[0], t[0]);
    bench::printTiming(what, t[1], t[0]);
    cases.push_back({what, t[1], t[0]});
  };

  fillRows(*owner, 1200, 2617, 7);
  report("spread, 800 x 600 canvas, labels on", 800, 600, [&] { preview.composeCanvasPicture(); });
  report("spread, whole paint (grab), 800 x 600", 800, 600, [&] { canvas->grab(); });
  owner->switches.names = false;
  report("spread, 800 x 600 canvas, labels off", 800, 600, [&] { preview.composeCanvasPicture(); });
  owner->switches.names = true;
  report("spread, 1400 x 1000 canvas, labels on", 1400, 1000, [&] { preview.composeCanvasPicture(); });

  // Every row and image in view: the worst case.
  fillRows(*owner, 800, 600, 8);
  report("dense (all in view), 800 x 600, labels on", 800, 600, [&] { preview.composeCanvasPicture(); });
  owner->switches.names = false;
  report("dense (all in view), 800 x 600, labels off", 800, 600, [&] { preview.composeCanvasPicture(); });
  owner->switches.names = true;

  // A drag step: the selected rows (every tenth) move one pixel, then the
  // repaint.
  fillRows(*owner, 1200, 2617, 7);
  ListBoxData& list = owner->doc.list(SmList::SM);
  int step = 1;
  report("drag step (200 selected rows), 800 x 600", 800, 600, [&] {
    step = -step;
    moveSelectedRows(list, 4, 5, step, step, {1200, 2617});
    preview.composeCanvasPicture();
  });
  list.deselectAll();
  list.setSelected(5, true);
  report("drag step (one row), 800 x 600", 800, 600, [&] {
    step = -step;
    moveSelectedRows(list, 4, 5, step, step, {1200, 2617});
    preview.composeCanvasPicture();
  });

  const Case& slowest = *std::max_element(cases.begin(), cases.end(),
                                          [](const Case& a, const Case& b) { return a.time.cpu < b.time.cpu; });
  bench::printTimeGoal("every repaint and drag step (the slowest: " + slowest.what + ")", slowest.time, 0.016,
                       slowest.base);
  owner->closeWindow();
  return 0;
}
