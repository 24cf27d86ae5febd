// The StratMap window's controls at three window sizes, and the splitter.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "stratmap/StratMapWindowGeometry.h"

using namespace torvek;

namespace {

// Every layout in these tests is built with this value, and the 800x455 case expects the splitter
// canvas to be 30 tall.
constexpr int32_t kGrip = 30;  // height of the splitters' grip picture

// One control's expected rectangle, found by name and row index. The index is -1 for controls that
// are not one element of an indexed row.
struct Expect {
  const char* name;
  int32_t index;
  // -1: not checked
  int32_t left, top, width, height;
};

// Looks up the control and compares only the coordinates given as zero or more. Each failure is
// labelled with size, name and index, for example "800x455 BevelButtonSM(0) top". A coordinate
// that really is negative cannot be checked this way.
void check(const StratMapLayout& g, const Expect& e, const std::string& size) {
  const ControlRect& r = g.at(e.name, e.index);
  // The "(n)" part is added only when an index is given, so plain controls read as "600x380
  // ListBoxSM".
  const std::string what = size + " " + e.name + (e.index >= 0 ? "(" + std::to_string(e.index) + ")" : "");
  if (e.left >= 0) {
    EXPECT_EQ(r.left, e.left) << what << " left";
  }
  if (e.top >= 0) {
    EXPECT_EQ(r.top, e.top) << what << " top";
  }
  if (e.width >= 0) {
    EXPECT_EQ(r.width, e.width) << what << " width";
  }
  if (e.height >= 0) {
    EXPECT_EQ(r.height, e.height) << what << " height";
  }
}

// A window width and height, with the control rectangles expected at that size.
struct SizeCase {
  int32_t W, H;
  std::vector<Expect> expects;
};

}  // namespace

// The expected numbers follow simple rules. TabPanel1 is (W-20) x (H-55) at 10,9, so 800x455 gives
// 780x400. Full-width lists start at 25 and are W-50 wide and H-184 tall, so 750x271. The foot row
// sits at H-40, so 415. Split lists share W-50-16 equally, so at 800 each is 367 wide: the left
// one starts at 25, the splitter at 397 is 10 wide, and the right one starts at 408.
TEST(StratMapWindowGeometry, ControlsAtThreeSizes) {
  // The drag-reorder icon sits 175 left of the list's right edge: 775-175=600 at 800, 575-175=400
  // at 600, 999-175=824 at 1024. Its caption is 18 further right. The multi-selection toggle is
  // 340 left of that edge, except at 600, where it stays at 377.
  const SizeCase cases[] = {
      {800, 455, {
          {"TabPanel1", -1, 10, 9, 780, 400},
          {"PushButtonSortAll", -1, 20, 415, 105, 20},
          {"CheckBoxDoAutoSort", -1, 365, 415, -1, -1},
          {"ListBoxSM", -1, 25, 89, 750, 271},
          {"ListBoxGadgetsStartScreen", -1, 25, 89, 750, 271},
          {"ListBoxDebrief", -1, 25, 89, 750, 271},
          {"CanvasBorderBelowSM", -1, 25, 360, 750, 34},
          {"CanvasBorderBelowSENAME", -1, 408, 360, 367, 34},
          {"BevelButtonSM", 0, 57, 364, -1, -1},
          {"BevelButtonDebrief", 9, -1, 364, -1, -1},
          {"CanvasDragReorderSM", -1, 600, 368, 16, 17},
          {"StaticTextDragReorderSM", -1, 618, 366, -1, -1},
          {"CanvasMultiSelectionSM", -1, 435, 368, -1, -1},
          {"StaticTextMultiSelectionSM", -1, 453, 368, 144, -1},
          {"ListBoxSA", -1, 25, 107, 750, 253},
          {"PushButtonGDGDefaultsTLD", -1, 57, 365, -1, -1},
          {"PushButtonGDGDefaultsWaR", -1, 267, 365, -1, -1},
          {"PopupMenuScenarioEditorSideForAllies", -1, 409, 56, 370, -1},
          {"ListBoxSEMAP", -1, 25, 124, 367, 236},
          {"ListBoxSENAME", -1, 408, 124, 367, 236},
          {"StaticTextSENAME", -1, 408, -1, -1, -1},
          {"CanvasHorizontalSliderSEMAP", -1, 397, 227, 10, 30},
          {"CanvasHorizontalSliderNavalMaps", -1, 397, -1, -1, -1},
          {"ListBoxNavalAllied", -1, 25, 89, 367, 271},
          {"ListBoxRedCircle", -1, 25, 89, 367, 271},
          {"ListBoxNavalAxis", -1, 408, 89, 367, 271},
          {"BevelButtonSENAME", 8, 440, -1, -1, -1},
          {"BevelButtonSENAME", 5, 557, -1, -1, -1},
          {"BevelButtonNavalAxis", 0, 440, -1, -1, -1},
          {"BevelButtonNavalAxis", 5, 706, -1, -1, -1},
          {"StaticTextOverviewRectHelp", -1, 408, 89, -1, -1},
          {"EditFieldOverviewWidth", -1, 508, 169, -1, -1},
          {"PopupMenuSMVersion", -1, 600, 56, 175, 20},
      }},
      {600, 380, {
          {"TabPanel1", -1, 10, 9, 580, 325},
          {"PushButtonSortAll", -1, 20, 340, -1, -1},
          {"ListBoxSM", -1, 25, 89, 550, 196},
          {"ListBoxGadgetsStartScreen", -1, 25, 89, 550, 196},
          {"ListBoxDebrief", -1, 25, 89, 550, 196},
          {"CanvasBorderBelowSA", -1, -1, 285, -1, -1},
          {"BevelButtonSA", 3, -1, 289, -1, -1},
          {"CanvasDragReorderSM", -1, 400, 293, -1, -1},
          {"StaticTextDragReorderSM", -1, 418, 291, -1, -1},
          {"CanvasMultiSelectionSM", -1, 377, 293, -1, -1},
          {"StaticTextMultiSelectionSM", -1, 395, 293, 2, -1},
          {"ListBoxSA", -1, 25, 107, 550, 178},
          {"PushButtonGDGDefaultsTLD", -1, 57, 290, -1, -1},
          {"PushButtonGDGDefaultsWaR", -1, 267, 290, -1, -1},
          {"PopupMenuScenarioEditorSideForAllies", -1, 409, 56, 170, -1},
          {"ListBoxSEMAP", -1, 25, 124, 267, 161},
          {"ListBoxSENAME", -1, 308, 124, 267, 161},
          {"StaticTextSENAME", -1, 308, -1, -1, -1},
          {"CanvasHorizontalSliderSEMAP", -1, 297, -1, -1, -1},
          {"CanvasHorizontalSliderNavalMaps", -1, 297, -1, -1, -1},
          {"ListBoxNavalAllied", -1, 25, 89, 267, 196},
          {"ListBoxRedCircle", -1, 25, 89, 267, 196},
          {"ListBoxNavalAxis", -1, 308, 89, 267, 196},
          {"BevelButtonSENAME", 8, 340, -1, -1, -1},
          {"BevelButtonSENAME", 5, 457, -1, -1, -1},
          {"BevelButtonNavalAxis", 0, 340, -1, -1, -1},
          {"BevelButtonNavalAxis", 5, 606, -1, -1, -1},
          {"StaticTextOverviewRectHelp", -1, 308, -1, -1, -1},
          {"EditFieldOverviewWidth", -1, 408, -1, -1, -1},
      }},
      {1024, 768, {
          {"TabPanel1", -1, 10, 9, 1004, 713},
          {"PushButtonSortAll", -1, 20, 728, -1, -1},
          {"ListBoxSM", -1, 25, 89, 974, 584},
          {"CanvasBorderBelowDebrief", -1, -1, 673, -1, -1},
          {"BevelButtonNavalAllied", 9, -1, 677, -1, -1},
          {"CanvasDragReorderSM", -1, 824, 681, -1, -1},
          {"StaticTextDragReorderSM", -1, 842, 679, -1, -1},
          {"CanvasMultiSelectionSM", -1, 659, 681, -1, -1},
          {"StaticTextMultiSelectionSM", -1, 677, 681, 144, -1},
          {"ListBoxSA", -1, 25, 107, 974, 566},
          {"PushButtonGDGDefaultsTLD", -1, 57, 678, -1, -1},
          {"PushButtonGDGDefaultsWaR", -1, 267, 678, -1, -1},
          {"PopupMenuScenarioEditorSideForAllies", -1, 409, 56, 594, -1},
          {"ListBoxSEMAP", -1, 25, 124, 479, 549},
          {"ListBoxSENAME", -1, 520, 124, 479, 549},
          {"CanvasHorizontalSliderSEMAP", -1, 509, -1, -1, -1},
          {"ListBoxNavalAllied", -1, 25, 89, 479, 584},
          {"ListBoxRedCircle", -1, 25, 89, 479, 584},
          {"ListBoxNavalAxis", -1, 520, 89, 479, 584},
          {"BevelButtonSENAME", 8, 552, -1, -1, -1},
          {"BevelButtonSENAME", 5, 669, -1, -1, -1},
          {"BevelButtonNavalAxis", 0, 552, -1, -1, -1},
          {"BevelButtonNavalAxis", 5, 818, -1, -1, -1},
          {"StaticTextOverviewRectHelp", -1, 520, -1, -1, -1},
          {"EditFieldOverviewWidth", -1, 620, -1, -1, -1},
      }},
  };
  for (const SizeCase& c : cases) {
    // Each size gets a fresh layout, and every expectation of that size is checked against it.
    const StratMapLayout g = stratMapGeometry(c.W, c.H, kGrip);
    const std::string size = std::to_string(c.W) + "x" + std::to_string(c.H);
    for (const Expect& e : c.expects) check(g, e, size);
  }
}

TEST(StratMapWindowGeometry, MultiSelectionToggleNeverCoversTheLastBevelButton) {
  // Below a width of 742 the toggle stays right of the map row's last button
  // (339 + 33 + 5) and its caption narrows; from 742 on it keeps 340 from the
  // strip's right edge and the caption is 144 wide.
  for (int32_t w = 600; w <= 900; ++w) {
    const StratMapLayout g = stratMapGeometry(w, 455, kGrip);
    const ControlRect& multi = g.at("CanvasMultiSelectionSM");
    const ControlRect& text = g.at("StaticTextMultiSelectionSM");
    const ControlRect& drag = g.at("CanvasDragReorderSM");
    // The two rules meet at 742. There the strip's right edge is 25+(742-50)=717, and 717-340=377,
    // the fixed value. At 741 the same formula gives 376, which would pass the last bevel button's
    // right edge plus its 5-pixel gap.
    EXPECT_EQ(multi.left, w < 742 ? 377 : g.at("CanvasBorderBelowSM").right() - 340) << w;
    EXPECT_GE(multi.left, g.at("BevelButtonSM", 5).right() + 5) << w;
    // The caption starts 2 past the toggle and ends 3 before the drag icon. Its width therefore
    // grows one pixel per pixel of window width: 2 at 600, 102 at 700, and 144 at 742, where it
    // stops growing.
    EXPECT_EQ(text.left, multi.right() + 2) << w;
    EXPECT_EQ(text.right(), drag.left - 3) << w;
    EXPECT_EQ(text.width, w < 742 ? 2 + (w - 600) : 144) << w;
  }
}

// At the minimum window size, checks every design-table control that is not on page 0: each must
// lie within the tab panel and have positive width and height. Bevel elements that
// bevelButtonShown reports hidden are skipped, because they never appear.
TEST(StratMapWindowGeometry, AtTheMinimumSizeEveryControlIsInsideTheTabPanel) {
  const StratMapLayout g = stratMapGeometry(kStratMapMinimumWidth, kStratMapMinimumHeight, kGrip);
  const ControlRect& tab = g.at("TabPanel1");
  for (const LayoutEntry& e : stratMapDesignLayout()) {
    if (e.page == 0) continue;
    if (e.index >= 0 && !bevelButtonShown(e.name, e.index)) continue;  // never shown
    const ControlRect& r = g.at(e.name, e.index);
    EXPECT_LE(r.right(), tab.right()) << e.name << " " << e.index;
    EXPECT_LE(r.bottom(), tab.bottom()) << e.name << " " << e.index;
    EXPECT_GT(r.width, 0) << e.name;
    EXPECT_GT(r.height, 0) << e.name;
  }
  // The foot row stays inside the window.
  EXPECT_LT(g.at("CheckBoxDoAutoSort").left, kStratMapMinimumWidth);
  EXPECT_LE(g.at("PushButtonSortAll").bottom(), kStratMapMinimumHeight);
}

// At 801 the full-width list spans 751 and ends at 776. The split pair gets (751-16)/2=367 each by
// integer division, so the right list starts at 408 and ends at 775, one short.
TEST(StratMapWindowGeometry, AnOddWidthLeavesThePairOnePixelShort) {
  const StratMapLayout g = stratMapGeometry(801, 455, kGrip);
  EXPECT_EQ(g.at("ListBoxSM").right(), 776);
  EXPECT_EQ(g.at("ListBoxNavalAxis").right(), 775);
  EXPECT_EQ(g.at("ListBoxSENAME").right(), 775);
}

TEST(StratMapWindowGeometry, TheSplitterMovesOnlyWhileBothListsStayWide) {
  // The design layout: SEMAP at 25, 370 wide; splitter at 400; SENAME at 410.
  StratMapLayout g = stratMapDesignRects();
  // Collects pointers to the six rectangles in g that moveSplitter shifts, so each move changes g
  // directly and the later g.at checks see it.
  auto pair = [&] {
    return SplitterPair{&g.at("CanvasHorizontalSliderSEMAP"), &g.at("ListBoxSEMAP"), &g.at("ListBoxSENAME"),
                        &g.at("StaticTextSENAME"), &g.at("CanvasBorderBelowSEMAP"), &g.at("CanvasBorderBelowSENAME")};
  };
  // Moving by 30 widens the left list from 370 to 400 and moves the splitter to 430. The right
  // list starts at 440 and keeps its right edge at 780, so it narrows to 340. The caption and the
  // border canvases below both lists follow the same edges.
  ASSERT_TRUE(moveSplitter(pair(), 30, kSplitterMinimumWidth));
  EXPECT_EQ(g.at("ListBoxSEMAP").width, 400);
  EXPECT_EQ(g.at("CanvasHorizontalSliderSEMAP").left, 430);
  EXPECT_EQ(g.at("ListBoxSENAME"), (ControlRect{440, 118, 340, 243}));
  EXPECT_EQ(g.at("StaticTextSENAME").left, 440);
  EXPECT_EQ(g.at("CanvasBorderBelowSEMAP").width, 400);
  EXPECT_EQ(g.at("CanvasBorderBelowSENAME").left, 440);
  EXPECT_EQ(g.at("CanvasBorderBelowSENAME").width, 340);

  // d = -200 from 400: the left list would be 200, not more: nothing moves.
  const StratMapLayout before = g;
  // A refused move must leave every rectangle as it was; the whole rect table is compared with the
  // copy taken before.
  EXPECT_FALSE(moveSplitter(pair(), -200, kSplitterMinimumWidth));
  EXPECT_EQ(g.rects(), before.rects());
  // The right list may shrink to 51 while it is hidden, to 201 otherwise.
  EXPECT_FALSE(moveSplitter(pair(), 140, kSplitterMinimumWidth));
  EXPECT_TRUE(moveSplitter(pair(), 139, kSplitterMinimumWidth));
  EXPECT_EQ(g.at("ListBoxSENAME").width, 201);
  EXPECT_FALSE(moveSplitter(pair(), 151, kSplitterMinimumWidthHiddenRight));
  EXPECT_TRUE(moveSplitter(pair(), 150, kSplitterMinimumWidthHiddenRight));
  EXPECT_EQ(g.at("ListBoxSENAME").width, 51);
}

// Each (name, index) pair may appear only once in the design table. Each bevel element that is
// shown must have a container. The table holds 52 + 70 = 122 entries, of which 46 are shown bevel
// elements.
TEST(StratMapWindowGeometry, TheDesignTableHasEveryBevelElementOnce) {
  std::set<std::pair<std::string, int32_t>> seen;
  int shown = 0;
  for (const LayoutEntry& e : stratMapDesignLayout()) {
    EXPECT_TRUE(seen.insert({e.name, e.index}).second) << e.name << " " << e.index;
    if (e.index >= 0 && bevelButtonShown(e.name, e.index)) {
      ++shown;
      EXPECT_NE(e.container, nullptr) << e.name;
    }
  }
  // 8 + 10 + 4 + 4 + 8 + 8 + 4 shown elements.
  EXPECT_EQ(shown, 46);
  EXPECT_EQ(seen.size(), 52u + 70u);
}
