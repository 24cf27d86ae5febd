#include <gtest/gtest.h>

#include <string>

#include "btd/BTDWindowGeometry.h"

using namespace torvek;

namespace {

PixelRect r(int32_t left, int32_t top, int32_t width, int32_t height) { return PixelRect{left, top, width, height}; }

BTDLayoutInput opening(int32_t w, int32_t h) {
  BTDLayoutInput in;
  in.windowWidth = w;
  in.windowHeight = h;
  in.splitterPictureHeight = 30;
  return in;
}

}  // namespace

TEST(BTDWindowGeometry, RightColumnWidthThresholds) {
  EXPECT_EQ(autoRightAreaWidth(480), 195);
  EXPECT_EQ(autoRightAreaWidth(630), 195);
  EXPECT_EQ(autoRightAreaWidth(631), 215);
  EXPECT_EQ(autoRightAreaWidth(899), 304);
  EXPECT_EQ(autoRightAreaWidth(900), 396);
  EXPECT_EQ(autoRightAreaWidth(2000), 396);
}

TEST(BTDWindowGeometry, OpeningLayoutAt640By420) {
  const BTDLayout l = btdWindowLayout(opening(640, 420));
  EXPECT_EQ(l.listBoxMainLeft, r(0, 0, 180, 400));
  EXPECT_EQ(l.disclosureTrianglePreviewLeft, r(5, 400, 18, 20));
  EXPECT_EQ(l.staticTextPreviewLeft, r(30, 400, 150, 20));
  EXPECT_EQ(l.canvasPreviewLeft, r(0, 420, 180, 180));
  EXPECT_EQ(l.lineLeft, r(180, 0, 0, 420));
  EXPECT_EQ(l.sliderLeft, r(185, 195, 10, 30));
  EXPECT_EQ(l.canvasOVM, r(195, 10, 0, 0));
  EXPECT_EQ(l.staticTextMapSize, r(195, 400, 235, 20));
  EXPECT_EQ(l.sliderRight, r(440, 195, 10, 30));
  EXPECT_EQ(l.groupBoxVL, r(450, 0, 185, 135));
  EXPECT_EQ(l.listBoxVL, r(455, 20, 175, 109));
  EXPECT_EQ(l.groupBoxVersionNumber, r(450, 140, 185, 45));
  EXPECT_EQ(l.editFieldVersionNumber, r(455, 159, 175, 22));
  EXPECT_EQ(l.groupBoxIndexNumber, r(450, 190, 185, 45));
  EXPECT_EQ(l.editFieldIndexNumber, r(455, 209, 175, 22));
  EXPECT_EQ(l.canvasProblemIndexNumber, r(610, 184, 20, 20));
  EXPECT_EQ(l.groupBoxMapName, r(450, 240, 185, 45));
  EXPECT_EQ(l.editFieldMapName, r(455, 259, 175, 22));
  EXPECT_EQ(l.groupBoxBriefings, r(450, 290, 185, 125));
  EXPECT_EQ(l.editFieldBriefAllied, r(473, 309, 157, 50));
  EXPECT_EQ(l.editFieldBriefAxis, r(473, 362, 157, 50));
  EXPECT_EQ(l.canvasHelpTextAllied, r(455, 309, 18, 50));
  EXPECT_EQ(l.canvasHelpTextAxis, r(455, 362, 18, 50));
  EXPECT_EQ(l.canvasProblemBriefingText, r(610, 284, 20, 20));
  EXPECT_EQ(l.canvas1DraggingEnabled, r(540, 0, 17, 16));
  EXPECT_EQ(l.canvas2DraggingEnabled, r(556, 0, 84, 16));
  EXPECT_EQ(l.byControlName().size(), 26u);
}

// The check box keeps the table's place while the VL group's caption ends 4
// pixels before it; a longer caption (its count, a wide font) puts it on a
// row of its own under the caption, flush with the VL list's right edge, and
// the list starts below that row, as high as the table has it: the VL group
// grows by the row and the briefings give way. Pushed along beside the
// caption, its label was cut off by the window's edge at the default width;
// a list shortened by the row hid its markers under its scroll bar.
TEST(BTDWindowGeometry, TheDragCheckBoxTakesARowOfItsOwnUnderACaptionItWouldCover) {
  struct Case {
    int32_t captionWidth;  // from the VL group's left edge (450)
    bool ownRow;
  };
  const Case cases[] = {
      {0, false},    // not measured: the table's place
      {80, false},   // a short caption ends at 530: the table's place is clear
      {86, false},   // ends at 536, 4 pixels before the box
      {87, true},    // one pixel more
      {152, true},   // "Victory Locations (12)" in a wide font
  };
  for (const Case& c : cases) {
    BTDLayoutInput in = opening(640, 420);
    in.vlCaptionWidth = c.captionWidth;
    const BTDLayout l = btdWindowLayout(in);
    if (!c.ownRow) {
      EXPECT_EQ(l.canvas1DraggingEnabled, r(540, 0, 17, 16)) << c.captionWidth;
      EXPECT_EQ(l.canvas2DraggingEnabled, r(556, 0, 84, 16)) << c.captionWidth;
      EXPECT_EQ(l.listBoxVL, r(455, 20, 175, 109)) << c.captionWidth;
      continue;
    }
    EXPECT_EQ(l.canvas1DraggingEnabled, r(530, 20, 17, 16)) << c.captionWidth;
    EXPECT_EQ(l.canvas2DraggingEnabled, r(546, 20, 84, 16)) << c.captionWidth;
    EXPECT_EQ(l.groupBoxVL, r(450, 0, 185, 153)) << c.captionWidth;
    EXPECT_EQ(l.listBoxVL, r(455, 38, 175, 109)) << c.captionWidth;
    EXPECT_EQ(l.groupBoxVersionNumber, r(450, 158, 185, 45)) << c.captionWidth;
    EXPECT_EQ(l.groupBoxIndexNumber, r(450, 208, 185, 45)) << c.captionWidth;
    EXPECT_EQ(l.canvasProblemIndexNumber, r(610, 202, 20, 20)) << c.captionWidth;
    EXPECT_EQ(l.groupBoxMapName, r(450, 258, 185, 45)) << c.captionWidth;
    EXPECT_EQ(l.groupBoxBriefings, r(450, 308, 185, 107)) << c.captionWidth;
    EXPECT_EQ(l.editFieldBriefAllied, r(473, 327, 157, 41)) << c.captionWidth;
    EXPECT_EQ(l.editFieldBriefAxis, r(473, 371, 157, 41)) << c.captionWidth;
  }
}

// Whatever the window's size, the right column's width and the caption's:
// the check box and its label lie whole inside the window, clear of the
// caption and of the VL list, and the list keeps the table's height (its
// group's share of the window, less 26) inside its group, above the fields.
TEST(BTDWindowGeometry, TheDragCheckBoxIsNeverCutOffNorOverTheCaptionOrTheList) {
  const auto overlap = [](const PixelRect& a, const PixelRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  };
  for (const int32_t width : {480, 560, 640, 700, 800, 900, 1200}) {
    for (const int32_t rightWidth : {0, 151, 185, 300}) {
      for (int32_t caption = 0; caption <= 260; caption += 13) {
        BTDLayoutInput in = opening(width, 420);
        in.rightWidth = rightWidth;
        in.vlCaptionWidth = caption;
        const BTDLayout l = btdWindowLayout(in);
        const PixelRect captionStrip{l.groupBoxVL.left, 0, caption, 19};
        for (const PixelRect& check : {l.canvas1DraggingEnabled, l.canvas2DraggingEnabled}) {
          const std::string at = std::to_string(width) + " " + std::to_string(rightWidth) + " " +
                                 std::to_string(caption);
          EXPECT_GE(check.left, l.groupBoxVL.left) << at;
          EXPECT_LE(check.left + check.width, width) << at;
          EXPECT_FALSE(overlap(check, l.listBoxVL)) << at;
          if (caption > 0) {
            EXPECT_FALSE(overlap(check, PixelRect{captionStrip.left, 0, caption + 4, 19})) << at;
          }
        }
        EXPECT_EQ(l.listBoxVL.height, (420 - 150) / 2 - 26);
        EXPECT_LE(l.listBoxVL.top + l.listBoxVL.height, l.groupBoxVL.height);
        EXPECT_EQ(l.groupBoxVersionNumber.top, l.groupBoxVL.height + 5);
      }
    }
  }
}

TEST(BTDWindowGeometry, OddPixelGoesToTheBriefings) {
  const BTDLayout l = btdWindowLayout(opening(640, 421));
  EXPECT_EQ(l.groupBoxVL.height, 135);
  EXPECT_EQ(l.groupBoxBriefings.height, 126);
}

TEST(BTDWindowGeometry, ResizeLayoutsUseTheAutomaticWidth) {
  BTDLayoutInput in = opening(800, 600);
  in.rightWidth = -1;
  const BTDLayout l800 = btdWindowLayout(in);
  EXPECT_EQ(l800.groupBoxVL, r(800 - 271 - 5, 0, 271, 225));
  EXPECT_EQ(l800.sliderRight.left, 514);
  EXPECT_EQ(l800.staticTextMapSize, r(195, 580, 800 - 20 - 195 - 271 - 5, 20));
  EXPECT_EQ(l800.groupBoxBriefings.top + l800.groupBoxBriefings.height, 595);

  in = opening(1200, 900);
  in.rightWidth = 0;
  in.previewOpen = true;
  const BTDLayout l1200 = btdWindowLayout(in);
  EXPECT_EQ(l1200.groupBoxVL, r(1200 - 396 - 5, 0, 396, 375));
  EXPECT_EQ(l1200.listBoxMainLeft, r(0, 0, 180, 700));
  EXPECT_EQ(l1200.canvasPreviewLeft, r(0, 720, 180, 180));
  EXPECT_EQ(l1200.editFieldBriefAllied.width, 396 - 10 - 18);
}

TEST(BTDWindowGeometry, OverviewFitExamples) {
  struct Case {
    PictureSize picture;
    PictureSize available;
    int32_t megaX, megaY;
    PictureSize canvas;
  };
  const Case cases[] = {
      {{800, 600}, {235, 388}, 40, 30, {200, 150}},  // scaled to the width: 235 x 176
      {{300, 900}, {235, 388}, 40, 30, {120, 360}},  // then to the height: 129 x 388
      {{200, 150}, {235, 388}, 40, 30, {200, 150}},  // small pictures keep their size
      {{199, 150}, {235, 388}, 40, 30, {160, 150}},
      {{800, 600}, {235, 388}, 0, 0, {235, 176}},    // no size known: no cut to tiles
      {{800, 600}, {0, 388}, 40, 30, {0, 0}},        // no room left
      {{800, 600}, {-20, -5}, 40, 30, {0, 0}},
      {{0, 600}, {235, 388}, 40, 30, {0, 0}},        // no picture
      {{20, 10}, {235, 388}, 40, 30, {0, 0}},        // smaller than one tile per pixel
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overviewCanvasSize(c.picture, c.available, c.megaX, c.megaY), c.canvas)
        << c.picture.width << "x" << c.picture.height << " in " << c.available.width << "x" << c.available.height;
  }
  // The same through the layout of the opening window.
  BTDLayoutInput in = opening(640, 420);
  in.picture = {800, 600};
  in.megaX = 40;
  in.megaY = 30;
  EXPECT_EQ(btdWindowLayout(in).canvasOVM, r(195, 10, 200, 150));
}

TEST(BTDWindowGeometry, NarrowWindowsGiveNoNegativeSizes) {
  BTDLayoutInput in = opening(100, 50);
  in.listWidthLeft = 400;
  in.picture = {800, 600};
  in.megaX = 40;
  in.megaY = 30;
  for (const auto& [name, rect] : btdWindowLayout(in).byControlName()) {
    EXPECT_GE(rect.width, 0) << name;
    EXPECT_GE(rect.height, 0) << name;
  }
}

TEST(BTDWindowGeometry, SplitterDrags) {
  EXPECT_EQ(leftSplitterDragWidth(180, -79), 101);
  EXPECT_FALSE(leftSplitterDragWidth(180, -80));
  EXPECT_EQ(leftSplitterDragWidth(180, 500), 680);
  // Right column 185 wide at 450, splitter at 440, window 640.
  EXPECT_EQ(rightSplitterDragWidth(185, 440, -20, 640), 205);
  EXPECT_EQ(rightSplitterDragWidth(185, 440, 34, 640), 151);
  EXPECT_FALSE(rightSplitterDragWidth(185, 440, 35, 640));
  // The dragged width puts the column 10 pixels right of the splitter.
  BTDLayoutInput in = opening(640, 420);
  in.rightWidth = *rightSplitterDragWidth(185, 440, -20, 640);
  const BTDLayout l = btdWindowLayout(in);
  EXPECT_EQ(l.sliderRight.left, 420);
  EXPECT_EQ(l.groupBoxVL.left, 430);
}

TEST(BTDWindowGeometry, FontSizesAreBounded) {
  EXPECT_EQ(boundFontSize(0), 1);
  EXPECT_EQ(boundFontSize(-7), 1);
  EXPECT_EQ(boundFontSize(12), 12);
  EXPECT_EQ(boundFontSize(100000), kMaxFontSize);
  EXPECT_EQ(previewLabelFontSize(9), 8);
  EXPECT_EQ(previewLabelFontSize(14), 12);
  EXPECT_EQ(previewLabelFontSize(30), 28);
  EXPECT_EQ(vlListShownFontSize(7), 8);
  EXPECT_EQ(vlListShownFontSize(13), 13);
  EXPECT_EQ(vlFontSizeOfRightSize(12), 10);
  EXPECT_EQ(vlFontSizeOfRightSize(2), 1);
  EXPECT_EQ(fontSizePopupRow(8), 0);
  EXPECT_EQ(fontSizePopupRow(14), 5);
  EXPECT_EQ(fontSizePopupRow(24), 8);
  EXPECT_EQ(fontSizePopupRow(13), -1);
}
