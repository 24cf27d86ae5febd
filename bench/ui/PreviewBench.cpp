// Times the gadget preview's repaint over a 1200 x 2617 backdrop with 2,000
// rows (outlines and labels) and 500 rows with a cached gadget image (the
// preview draws images for rows 0 to 250), and a drag step (moving a
// selected row, then the repaint); against a baseline in plain Qt: copying
// the canvas-sized part of a backdrop of the same noise, the least any
// repaint does. Runs on the offscreen platform. The preview and the
// baseline each in processes of their own (SideProcesses.h), by turns,
// each round starting with the next; medians of 3 rounds of 10 runs of each
// case, thread CPU time beside wall time, the ratios of CPU times, and last
// the goal (every repaint and drag step under 16 ms) with what this run
// measured, reported and never failed.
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
#include "SideProcesses.h"
#include "core/Settings.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Window.h"
#include "previewlogic/ui/PreviewOwner.h"
#include "preview/WindowCCScreen.h"
#include "previewlogic/PreviewMoves.h"
#include "stratmap/StratMapDocument.h"

using namespace torvek;
using namespace torvek::bench;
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

// Opaque noise, with a white (transparent) pixel every third when asked.
void fillNoise(QImage& image, uint32_t seed, bool whiteHoles) {
  std::mt19937 rng(seed);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) row[x] = 0xFF000000u | (rng() & 0xF8F8F8u);
    if (whiteHoles)
      for (int x = 0; x < image.width(); x += 3) row[x] = 0xFFFFFFFFu;
  }
}

PicturePtr noisePicture(int w, int h, uint32_t seed, bool whiteHoles) {
  PicturePtr p = Picture::create(w, h);
  fillNoise(p->mutableImage(), seed, whiteHoles);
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

constexpr int kRuns = 10;
constexpr int kRounds = 3;

// The cases in order, with their canvas sizes.
struct CaseSize {
  const char* what;
  int width, height;
};
constexpr CaseSize kCases[] = {
    {"spread, 800 x 600 canvas, labels on", 800, 600},
    {"spread, whole paint (grab), 800 x 600", 800, 600},
    {"spread, 800 x 600 canvas, labels off", 800, 600},
    {"spread, 1400 x 1000 canvas, labels on", 1400, 1000},
    {"dense (all in view), 800 x 600, labels on", 800, 600},
    {"dense (all in view), 800 x 600, labels off", 800, 600},
    {"drag step (200 selected rows), 800 x 600", 800, 600},
    {"drag step (one row), 800 x 600", 800, 600},
};

std::string baselineName(const CaseSize& c) { return std::string("baseline: ") + c.what; }

// The baseline side: for each case, the canvas-sized part of the backdrop
// copied, in plain Qt.
void runBaseline() {
  QImage backdrop(1200, 2617, QImage::Format_RGB32);
  fillNoise(backdrop, 1, false);
  for (const CaseSize& c : kCases) {
    QImage target(c.width, c.height, QImage::Format_RGB32);
    for (int run = 0; run < kRuns; ++run)
      reportFigure(baselineName(c), measure([&] {
                     QPainter p(&target);
                     p.drawImage(QPoint(0, 0), backdrop, QRect(0, 0, c.width, c.height));
                   }));
  }
}

// The preview side: every case in order.
void runPreview() {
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
  const CaseSize* next = kCases;
  const auto report = [&](const std::function<void()>& work) {
    const CaseSize& c = *next++;
    preview.SetToNewWindowSize(c.width, c.height);
    for (int run = 0; run < kRuns; ++run) reportFigure(c.what, measure(work));
  };

  fillRows(*owner, 1200, 2617, 7);
  report([&] { preview.composeCanvasPicture(); });
  report([&] { canvas->grab(); });
  owner->switches.names = false;
  report([&] { preview.composeCanvasPicture(); });
  owner->switches.names = true;
  report([&] { preview.composeCanvasPicture(); });

  // Every row and image in view: the worst case.
  fillRows(*owner, 800, 600, 8);
  report([&] { preview.composeCanvasPicture(); });
  owner->switches.names = false;
  report([&] { preview.composeCanvasPicture(); });
  owner->switches.names = true;

  // A drag step: the selected rows (every tenth) move one pixel, then the
  // repaint.
  fillRows(*owner, 1200, 2617, 7);
  ListBoxData& list = owner->doc.list(SmList::SM);
  int step = 1;
  report([&] {
    step = -step;
    moveSelectedRows(list, 4, 5, step, step, {1200, 2617});
    preview.composeCanvasPicture();
  });
  list.deselectAll();
  list.setSelected(5, true);
  report([&] {
    step = -step;
    moveSelectedRows(list, 4, 5, step, step, {1200, 2617});
    preview.composeCanvasPicture();
  });
  owner->closeWindow();
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const SideArgs args = sideArgs(argc, argv);
  if (args.isChild()) {
    QApplication app(argc, argv);
    if (args.side == "baseline")
      runBaseline();
    else
      runPreview();
    return 0;
  }
  const std::optional<Figures> figures = runSides(kRounds, {"baseline", "preview"}, {});
  if (!figures) return 1;

  std::printf("Gadget preview repaint: backdrop 1200 x 2617, %d rows, %d with gadget images\n", kRows, kImageRows);
  std::printf("Each side in processes of its own; medians of %d rounds of %d runs; ratios are of CPU time\n", kRounds,
              kRuns);
  const CaseSize* slowest = nullptr;
  for (const CaseSize& c : kCases) {
    const Timing t = medianOf(*figures, c.what), base = medianOf(*figures, baselineName(c));
    const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
    printTiming("backdrop part copied, " + size + " (baseline)", base, base);
    printTiming(c.what, t, base);
    if (!slowest || t.cpu > medianOf(*figures, slowest->what).cpu) slowest = &c;
  }
  printTimeGoal(std::string("every repaint and drag step (the slowest: ") + slowest->what + ")",
                medianOf(*figures, slowest->what), 0.016, medianOf(*figures, baselineName(*slowest)));
  return 0;
}
