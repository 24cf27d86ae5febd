/*
 * Computes the StratMap window's control rectangles for a window size, starting from the design
 * rectangles and overwriting positions and sizes. The tab panel is stretched to the window first,
 * and a content box is derived inside it. Each page then places its heading at the box's top left
 * and sizes its lists so that every list and its strip end on one bottom line. Paired lists split
 * the width in halves around a splitter, which moveSplitter later shifts.
 */
#include "stratmap/StratMapWindowGeometry.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

namespace torvek {

namespace {

// The tab panel's fixed place and the bands around it.
constexpr int32_t kFootBand = 46;     // below the tab panel, for the foot row
constexpr int32_t kFootGap = 6;       // from the tab panel to the foot row
constexpr int32_t kPageMargin = 15;   // page content inside the tab panel, left, right and bottom
constexpr int32_t kHeadingTop = 48;   // a page's heading label below the tab panel's top
constexpr int32_t kPairGap = 16;      // between the two lists of a pair
constexpr int32_t kBevelInset = 4;    // bevel buttons below their strip's top

class Geometry {
 public:
  Geometry(int32_t width, int32_t height, int32_t splitterPicture)
      : g_(stratMapDesignRects()), W_(width), H_(height), P_(splitterPicture) {}

  // tabPanelAndFootRow must run first, because every page step reads the content box it sets.
  StratMapLayout run() {
    tabPanelAndFootRow();
    mapsPage();
    arrowsPage();
    gadgetsPage();
    scenarioEditorPage();
    navalPage();
    debriefPage();
    overviewPage();
    return g_;
  }

 private:
  ControlRect& at(const char* name, int32_t index = -1) { return g_.at(name, index); }

  void tabPanelAndFootRow() {
    ControlRect& tab = at("TabPanel1");
    // The margins are equal left and right: a width of 1000 with tab.left 10 gives a panel 980
    // wide.
    tab.width = W_ - 2 * tab.left;
    tab.height = H_ - tab.top - kFootBand;
    const int32_t footTop = tab.top + tab.height + kFootGap;
    for (const char* name : {"CheckBoxDoAutoSort", "PushButtonSortAll", "PushButtonRenumbering", "PushButtonPreview"})
      at(name).top = footTop;
    X_ = tab.left + kPageMargin;
    Y_ = tab.top + kHeadingTop;
    CW_ = tab.width - 2 * kPageMargin;
    CH_ = tab.height - kHeadingTop - kPageMargin;
    // For a panel 980 wide, CW_ is 950 and each half of a pair, HW_, is (950 - 16) / 2 = 467.
    HW_ = (CW_ - kPairGap) / 2;
  }

  // Every list ends at Y + CH - B, whatever its own top.
  void listHeight(ControlRect& list, int32_t headingTop, int32_t border) {
    // The list's bottom is headingTop + CH - border, so the strip below it ends at the content
    // box's bottom. For a list 32 below its heading, with CH 571 and a strip 40 high, the height
    // is 571 - 40 - 32 = 499.
    list.height = CH_ - border - (list.top - headingTop);
  }

  void heading(const char* name) {
    ControlRect& r = at(name);
    r.left = X_;
    r.top = Y_;
  }

  // A list below its heading label, its strip at its bottom edge and the
  // strip's bevel buttons.
  void listWithStrip(const char* label, const char* list, const char* border, const char* bevels,
                     int32_t width, int32_t topOffset = 32) {
    const ControlRect& l = at(label);
    ControlRect& lb = at(list);
    lb.left = l.left;
    lb.top = l.top + topOffset;
    lb.width = width;
    // The height is measured from the page heading Y_, not from the label, so a list under a lower
    // label still ends level with the others.
    strip(list, border, bevels, Y_);
  }

  void strip(const char* list, const char* border, const char* bevels, int32_t headingTop) {
    ControlRect& lb = at(list);
    ControlRect& b = at(border);
    listHeight(lb, headingTop, b.height);
    // The strip takes the list's bottom and width but keeps its own left; pages whose list moved
    // set that left themselves.
    b.top = lb.bottom();
    b.width = lb.width;
    // A null bevels name leaves out the bevel row, as the gadgets page does; otherwise all ten
    // buttons sit kBevelInset below the strip's top.
    if (bevels)
      for (int32_t i = 0; i < 10; ++i) at(bevels, i).top = b.top + kBevelInset;
  }

  void mapsPage() {
    heading("StaticTextSM");
    listWithStrip("StaticTextSM", "ListBoxSM", "CanvasBorderBelowSM", "BevelButtonSM", CW_);
    const ControlRect& b = at("CanvasBorderBelowSM");
    ControlRect& drag = at("CanvasDragReorderSM");
    drag.left = b.right() - 175;
    drag.top = b.top + 8;
    ControlRect& dragText = at("StaticTextDragReorderSM");
    dragText.left = drag.right() + 2;
    dragText.top = drag.top - 2;
    ControlRect& multi = at("CanvasMultiSelectionSM");
    // Never over the last bevel button of the row.
    multi.left = std::max(b.right() - 340, at("BevelButtonSM", 5).right() + 5);
    multi.top = b.top + 8;
    ControlRect& multiText = at("StaticTextMultiSelectionSM");
    multiText.left = multi.right() + 2;
    multiText.top = multi.top;
    // The text fills the room between its canvas and the drag canvas, less 5. With the strip
    // ending at 950 and bevel 5 ending at 600, multi.left is max(610, 605) = 610.
    multiText.width = drag.left - multi.left - multi.width - 5;
  }

  void arrowsPage() {
    heading("StaticTextSA");
    const ControlRect& sa = at("StaticTextSA");
    ControlRect& start = at("StaticTextStartMap");
    start.left = sa.left;
    start.top = sa.top + 25;
    at("StaticTextEndMap").top = start.top;
    listWithStrip("StaticTextStartMap", "ListBoxSA", "CanvasBorderBelowSA", "BevelButtonSA", CW_, 25);
  }

  void gadgetsPage() {
    heading("StaticTextGDGonStartScreen");
    listWithStrip("StaticTextGDGonStartScreen", "ListBoxGadgetsStartScreen", "CanvasBorderBelowGDG", nullptr, CW_);
    ControlRect& b = at("CanvasBorderBelowGDG");
    b.left = at("ListBoxGadgetsStartScreen").left;
    ControlRect& tld = at("PushButtonGDGDefaultsTLD");
    tld.left = b.left + 32;
    tld.top = b.top + 5;
    ControlRect& war = at("PushButtonGDGDefaultsWaR");
    war.left = tld.right() + 25;
    war.top = tld.top;
  }

  void splitter(const char* name, const ControlRect& leftList) {
    ControlRect& s = at(name);
    s.left = leftList.right() + 5;
    // The splitter is centred on the left list: for a list 499 high and a picture 40 high, it
    // stands 229 below the list's top.
    s.top = leftList.top + (leftList.height - P_) / 2;
  }

  void scenarioEditorPage() {
    heading("StaticTextSE1");
    const ControlRect& se1 = at("StaticTextSE1");
    ControlRect& popup = at("PopupMenuScenarioEditorSideForAllies");
    popup.top = se1.top - 1;
    popup.width = CW_ - 380;
    ControlRect& semapText = at("StaticTextSEMAP");
    semapText.left = se1.left;
    semapText.top = se1.top + 35;
    ControlRect& senameText = at("StaticTextSENAME");
    senameText.left = se1.left + HW_ + kPairGap;
    senameText.top = semapText.top;
    for (auto [label, list] : {std::pair{"StaticTextSEMAP", "ListBoxSEMAP"}, {"StaticTextSENAME", "ListBoxSENAME"}}) {
      ControlRect& lb = at(list);
      lb.left = at(label).left;
      lb.top = at(label).top + 32;
      lb.width = HW_;
      // Both lists first take the SEMAP strip's height so that the splitter can be centred before
      // strip runs. strip then recomputes each list with its own strip's height.
      listHeight(lb, se1.top, at("CanvasBorderBelowSEMAP").height);
    }
    splitter("CanvasHorizontalSliderSEMAP", at("ListBoxSEMAP"));
    strip("ListBoxSEMAP", "CanvasBorderBelowSEMAP", "BevelButtonSEMAP", se1.top);
    // The strip's left must be set here, before rightRow reads it as L.
    at("CanvasBorderBelowSENAME").left = at("ListBoxSENAME").left;
    strip("ListBoxSENAME", "CanvasBorderBelowSENAME", "BevelButtonSENAME", se1.top);
    // Elements 1 to 3 and 6 to 8 share element 0's left. With L at 483, element 0 stands at 515, 4
    // at 599, 5 at 632 and 9 at 548.
    rightRow("BevelButtonSENAME", at("CanvasBorderBelowSENAME").left,
             {{-1, 32}, {0, 0}, {0, 0}, {0, 0}, {0, 84}, {4, 33}, {0, 0}, {0, 0}, {0, 0}, {8, 33}});
  }

  void navalPage() {
    heading("StaticTextNavalAllied");
    listWithStrip("StaticTextNavalAllied", "ListBoxNavalAllied", "CanvasBorderBelowNavalAllied",
                  "BevelButtonNavalAllied", HW_);
    splitter("CanvasHorizontalSliderNavalMaps", at("ListBoxNavalAllied"));
    const ControlRect& allied = at("StaticTextNavalAllied");
    ControlRect& axisText = at("StaticTextNavalAxis");
    axisText.left = allied.left + HW_ + kPairGap;
    axisText.top = allied.top;
    ControlRect& axis = at("ListBoxNavalAxis");
    axis.left = axisText.left;
    axis.top = axisText.top + 32;
    axis.width = HW_;
    at("CanvasBorderBelowNavalAxis").left = axis.left;
    strip("ListBoxNavalAxis", "CanvasBorderBelowNavalAxis", "BevelButtonNavalAxis", axisText.top);
    rightRow("BevelButtonNavalAxis", at("CanvasBorderBelowNavalAxis").left,
             {{-1, 32}, {0, 33}, {1, 33}, {2, 33}, {3, 134}, {4, 33}, {3, 33}, {3, 33}, {3, 51}, {8, 33}});
  }

  // The lefts of a right-hand bevel row: element i stands `offset` right of
  // element `from` (-1: of the strip's left edge L).
  struct Step {
    int32_t from;
    int32_t offset;
  };
  void rightRow(const char* array, int32_t L, std::initializer_list<Step> steps) {
    int32_t i = 0;
    for (const Step& s : steps) {
      // Each step reads the left already set for its from element, so from must name an earlier
      // element; a later one would give that element's design left.
      at(array, i).left = (s.from < 0 ? L : at(array, s.from).left) + s.offset;
      ++i;
    }
  }

  void debriefPage() {
    heading("StaticTextDebrief");
    listWithStrip("StaticTextDebrief", "ListBoxDebrief", "CanvasBorderBelowDebrief", "BevelButtonDebrief", CW_);
  }

  void overviewPage() {
    heading("StaticTextRedCircle");
    const ControlRect& label = at("StaticTextRedCircle");
    ControlRect& list = at("ListBoxRedCircle");
    list.left = label.left;
    list.top = label.top + 32;
    list.width = HW_;
    // The page has no strip; the list ends where the others do.
    listHeight(list, Y_, at("CanvasBorderBelowSM").height);
    const int32_t right = list.right() + kPairGap;
    for (const char* name :
         {"StaticTextOverviewRectHelp", "StaticTextOverviewWidth", "StaticTextOverviewHeight", "CheckBoxOverviewNumberingOn"})
      at(name).left = right;
    at("EditFieldOverviewWidth").left = at("StaticTextOverviewWidth").left + 100;
    at("EditFieldOverviewHeight").left = at("StaticTextOverviewHeight").left + 100;
  }

  StratMapLayout g_;
  int32_t W_, H_, P_;
  // These hold the content box set by tabPanelAndFootRow: its left, top, width and height, and the
  // half width for paired lists.
  int32_t X_ = 0, Y_ = 0, CW_ = 0, CH_ = 0, HW_ = 0;
};

}  // namespace

StratMapLayout stratMapGeometry(int32_t width, int32_t height, int32_t splitterPictureHeight) {
  return Geometry(width, height, splitterPictureHeight).run();
}

bool moveSplitter(const SplitterPair& p, int32_t d, int32_t rightMinimum) {
  // Both tests on the widths before the move; a move that would pass a limit
  // is not made at all.
  if (!(p.leftList->width + d > kSplitterMinimumWidth && p.rightList->width - d > rightMinimum)) return false;
  // The splitter, the right list and the right caption move by d, and the strips follow their
  // lists. For example, lists 467 wide with rightMinimum 200 and d = 300 would leave the right
  // list 167, so nothing moves.
  p.splitter->left += d;
  p.leftList->width += d;
  p.rightList->width -= d;
  p.rightList->left += d;
  p.rightCaption->left = p.rightList->left;
  p.leftBorder->width = p.leftList->width;
  p.rightBorder->width = p.rightList->width;
  p.rightBorder->left = p.rightList->left;
  return true;
}

}  // namespace torvek
