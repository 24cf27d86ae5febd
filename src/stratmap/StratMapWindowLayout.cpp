/*
 * Builds the StratMap window's design layout as one table of named rectangles. The fixed controls
 * are listed literally in buildLayout, and the bevel-button arrays follow element by element from
 * kBevelRows. Each element stands either in its strip at the common top or hidden at its own place
 * on the tab panel. bevelArrays fixes the order of the arrays, their list, strip and page.
 * buildLayout looks each array up by name in kBevelRows and throws logic_error when a name has no
 * row. stratMapDesignLayout builds the table once on first use; stratMapDesignRects copies it into
 * a StratMapLayout keyed by (name, index), which at() reads and has() tests.
 */
#include "stratmap/StratMapWindowLayout.h"

#include <stdexcept>

namespace torvek {

namespace {

// Every shown bevel button sits at this top, 4 pixels below the top of its strip (the strips begin
// at 361 and are 34 high), so a 27-high button ends 3 pixels above the strip's bottom.
constexpr int32_t kBevelTop = 365;
constexpr int32_t kBevelWidth = 33;
constexpr int32_t kBevelHeight = 27;
// Marks, in lefts, an element that is not shown in its strip; buildLayout and bevelButtonShown
// both test lefts against it.
constexpr int32_t kHidden = -1;

// Left edge of each element 0 to 9 in its strip; kHidden for the elements
// that stand hidden on the tab panel.
struct BevelRow {
  // Matched exactly against BevelArray::name by bevelRow; a row whose name no array uses is never
  // read.
  const char* array;
  // One left edge per element index 0 to 9, so each row must give exactly ten entries.
  int32_t lefts[10];
  // Where the hidden elements lie (left, top), by index.
  int32_t hiddenLeft[10];
  // The one top shared by all hidden elements of the row; 0 for a row that hides nothing, where it
  // is never read.
  int32_t hiddenTop;
};

// Example: in BevelButtonSM, element 2 has kHidden as its left, so buildLayout places it at (730,
// 43) from hiddenLeft and hiddenTop, while element 3 stands in the strip at (123, 365). hiddenLeft
// entries of shown elements are 0 and are ignored.
const BevelRow kBevelRows[] = {
    {"BevelButtonSM",
     {57, 90, kHidden, 123, 306, 339, 173, kHidden, 223, 256},
     {0, 0, 730, 0, 0, 0, 0, 693, 0, 0},
     43},
    {"BevelButtonSA", {57, 90, 123, 156, 373, 406, 207, 239, 290, 323}, {}, 0},
    {"BevelButtonNavalAllied",
     {57, 90, 123, 156, 290, 323, kHidden, kHidden, 207, 240},
     {0, 0, 0, 0, 0, 0, 321, 355, 0, 0},
     54},
    {"BevelButtonNavalAxis",
     {442, 475, 508, 541, 675, 708, kHidden, kHidden, 592, 625},
     {0, 0, 0, 0, 0, 0, 705, 738, 0, 0},
     54},
    {"BevelButtonSEMAP",
     {kHidden, kHidden, kHidden, kHidden, 140, 173, kHidden, kHidden, 57, 90},
     {184, 217, 250, 283, 0, 0, 317, 351, 0, 0},
     85},
    {"BevelButtonSENAME",
     {kHidden, kHidden, kHidden, kHidden, 525, 558, kHidden, kHidden, 442, 475},
     {570, 603, 636, 669, 0, 0, 703, 737, 0, 0},
     85},
    {"BevelButtonDebrief",
     {kHidden, kHidden, kHidden, kHidden, 140, 173, kHidden, kHidden, 57, 90},
     {465, 498, 531, 564, 0, 0, 615, 647, 0, 0},
     50},
};

// A linear search over the rows. An unknown name is a program error and throws, and this also
// reaches bevelButtonShown for a name that has no row.
const BevelRow& bevelRow(const std::string& array) {
  for (const BevelRow& row : kBevelRows)
    if (array == row.array) return row;
  throw std::logic_error("no bevel-button array " + array);
}

std::vector<LayoutEntry> buildLayout() {
  // Creation order: the tab panel, then the foot row, then page by page, each strip before the
  // controls whose container names it.
  std::vector<LayoutEntry> out = {
      {"TabPanel1", -1, 0, nullptr, {10, 9, 780, 400}},
      {"PushButtonSortAll", -1, 0, nullptr, {20, 415, 105, 20}},
      {"PushButtonRenumbering", -1, 0, nullptr, {135, 415, 105, 20}},
      {"PushButtonPreview", -1, 0, nullptr, {250, 415, 105, 20}},
      {"CheckBoxDoAutoSort", -1, 0, nullptr, {365, 415, 425, 20}},
      // Page 1, "Maps on StratMap".
      {"StaticTextSM", -1, 1, nullptr, {25, 57, 270, 20}},
      {"RadioButtonSMPreviewCenters", -1, 1, nullptr, {305, 57, 140, 20}},
      {"RadioButtonSMPreviewGDG", -1, 1, nullptr, {450, 57, 140, 20}},
      {"PopupMenuSMVersion", -1, 1, nullptr, {600, 56, 175, 20}},
      {"ListBoxSM", -1, 1, nullptr, {25, 89, 750, 272}},
      {"CanvasBorderBelowSM", -1, 1, nullptr, {25, 361, 750, 34}},
      {"CanvasMultiSelectionSM", -1, 1, "CanvasBorderBelowSM", {435, 369, 16, 17}},
      {"StaticTextMultiSelectionSM", -1, 1, "CanvasBorderBelowSM", {454, 369, 135, 20}},
      {"CanvasDragReorderSM", -1, 1, "CanvasBorderBelowSM", {600, 369, 16, 17}},
      {"StaticTextDragReorderSM", -1, 1, "CanvasBorderBelowSM", {619, 367, 135, 28}},
      // Page 2, "Arrows on StratMap".
      {"StaticTextSA", -1, 2, nullptr, {25, 57, 270, 20}},
      {"StaticTextStartMap", -1, 2, nullptr, {25, 82, 106, 20}},
      {"StaticTextEndMap", -1, 2, nullptr, {177, 82, 106, 20}},
      {"ListBoxSA", -1, 2, nullptr, {25, 107, 750, 254}},
      {"CanvasBorderBelowSA", -1, 2, nullptr, {25, 361, 750, 34}},
      // Page 3, "GDGs within map area".
      {"StaticTextGDGonStartScreen", -1, 3, nullptr, {25, 57, 412, 20}},
      {"ListBoxGadgetsStartScreen", -1, 3, nullptr, {25, 89, 750, 272}},
      {"CanvasBorderBelowGDG", -1, 3, nullptr, {25, 361, 750, 34}},
      {"PushButtonGDGDefaultsTLD", -1, 3, "CanvasBorderBelowGDG", {57, 366, 185, 20}},
      {"PushButtonGDGDefaultsWaR", -1, 3, "CanvasBorderBelowGDG", {267, 366, 185, 20}},
      // Page 4, "Scenario Editor #1".
      {"StaticTextSE1", -1, 4, nullptr, {25, 57, 382, 20}},
      {"PopupMenuScenarioEditorSideForAllies", -1, 4, nullptr, {409, 56, 370, 20}},
      {"StaticTextSEMAP", -1, 4, nullptr, {25, 92, 100, 20}},
      {"StaticTextSENAME", -1, 4, nullptr, {410, 92, 100, 20}},
      {"ListBoxSEMAP", -1, 4, nullptr, {25, 118, 370, 243}},
      {"ListBoxSENAME", -1, 4, nullptr, {410, 118, 370, 243}},
      {"CanvasBorderBelowSEMAP", -1, 4, nullptr, {25, 361, 370, 34}},
      {"CanvasBorderBelowSENAME", -1, 4, nullptr, {410, 361, 370, 34}},
      {"CanvasHorizontalSliderSEMAP", -1, 4, nullptr, {400, 240, 10, 30}},
      // Page 5, "Naval Maps".
      {"StaticTextNavalAllied", -1, 5, nullptr, {25, 57, 270, 20}},
      {"StaticTextNavalAxis", -1, 5, nullptr, {410, 57, 270, 20}},
      {"ListBoxNavalAllied", -1, 5, nullptr, {25, 89, 370, 272}},
      {"ListBoxNavalAxis", -1, 5, nullptr, {410, 89, 370, 272}},
      {"CanvasBorderBelowNavalAllied", -1, 5, nullptr, {25, 361, 370, 34}},
      {"CanvasBorderBelowNavalAxis", -1, 5, nullptr, {410, 361, 370, 34}},
      {"CanvasHorizontalSliderNavalMaps", -1, 5, nullptr, {400, 240, 10, 30}},
      // Page 6, "Debrief Screen".
      {"StaticTextDebrief", -1, 6, nullptr, {25, 57, 287, 20}},
      {"ListBoxDebrief", -1, 6, nullptr, {25, 89, 750, 272}},
      {"CanvasBorderBelowDebrief", -1, 6, nullptr, {25, 361, 750, 34}},
      // Page 7, "Map Overview".
      {"StaticTextRedCircle", -1, 7, nullptr, {25, 57, 656, 20}},
      {"ListBoxRedCircle", -1, 7, nullptr, {25, 89, 373, 272}},
      {"StaticTextOverviewRectHelp", -1, 7, nullptr, {410, 89, 224, 76}},
      {"StaticTextOverviewWidth", -1, 7, nullptr, {410, 170, 100, 20}},
      {"EditFieldOverviewWidth", -1, 7, nullptr, {510, 169, 80, 22}},
      {"StaticTextOverviewHeight", -1, 7, nullptr, {410, 200, 100, 20}},
      {"EditFieldOverviewHeight", -1, 7, nullptr, {510, 199, 80, 22}},
      {"CheckBoxOverviewNumberingOn", -1, 7, nullptr, {410, 230, 177, 20}},
  };
  // Appended after every fixed control, in bevelArrays' order, so each strip named as a container
  // already stands earlier in the table than the array elements placed on it.
  for (const BevelArray& array : bevelArrays()) {
    const BevelRow& row = bevelRow(array.name);
    for (int32_t i = 0; i < 10; ++i) {
      const bool shown = row.lefts[i] != kHidden;
      // Both cases are 33 by 27; only the place differs, taken from lefts for a shown element and
      // from hiddenLeft and hiddenTop for a hidden one.
      const ControlRect rect = shown ? ControlRect{row.lefts[i], kBevelTop, kBevelWidth, kBevelHeight}
                                     : ControlRect{row.hiddenLeft[i], row.hiddenTop, kBevelWidth, kBevelHeight};
      // A hidden element gets no container, since it lies on the tab panel rather than in the
      // strip.
      out.push_back({array.name, i, array.page, shown ? array.border : nullptr, rect});
    }
  }
  return out;
}

}  // namespace

const std::vector<BevelArray>& bevelArrays() {
  // Built on the first call and kept; the order here is the order in which the bevel arrays enter
  // the layout.
  static const std::vector<BevelArray> arrays = {
      {"BevelButtonSM", SmList::SM, "CanvasBorderBelowSM", 1},
      {"BevelButtonSA", SmList::SA, "CanvasBorderBelowSA", 2},
      {"BevelButtonSEMAP", SmList::SEMAP, "CanvasBorderBelowSEMAP", 4},
      {"BevelButtonSENAME", SmList::SENAME, "CanvasBorderBelowSENAME", 4},
      {"BevelButtonNavalAllied", SmList::NavalAllied, "CanvasBorderBelowNavalAllied", 5},
      {"BevelButtonNavalAxis", SmList::NavalAxis, "CanvasBorderBelowNavalAxis", 5},
      {"BevelButtonDebrief", SmList::Debrief, "CanvasBorderBelowDebrief", 6},
  };
  return arrays;
}

const std::vector<LayoutEntry>& stratMapDesignLayout() {
  // Built on first use; if buildLayout throws, the static stays uninitialized and the next call
  // tries again.
  static const std::vector<LayoutEntry> layout = buildLayout();
  return layout;
}

bool bevelButtonShown(const std::string& array, int32_t index) {
  // An index outside 0 to 9 returns false before lefts is read; an unknown array name still throws
  // in bevelRow.
  if (index < 0 || index > 9) return false;
  return bevelRow(array).lefts[index] != kHidden;
}

const ControlRect& StratMapLayout::at(const std::string& name, int32_t index) const {
  // The key is the pair of name and index, so a plain control is found only with index -1, and an
  // array element only with its own index.
  const auto it = rects_.find({name, index});
  if (it == rects_.end()) throw std::logic_error("no control " + name + " in the StratMap layout");
  return it->second;
}

ControlRect& StratMapLayout::at(const std::string& name, int32_t index) {
  // Reuses the const lookup; the cast removes only the const added for that call, since this
  // object is not const here.
  return const_cast<ControlRect&>(static_cast<const StratMapLayout&>(*this).at(name, index));
}

bool StratMapLayout::has(const std::string& name, int32_t index) const {
  return rects_.count({name, index}) != 0;
}

StratMapLayout stratMapDesignRects() {
  StratMapLayout layout;
  // Each entry is stored under (name, index); an entry with a key already present would replace
  // the earlier rectangle.
  for (const LayoutEntry& e : stratMapDesignLayout()) layout.rects_[{e.name, e.index}] = e.rect;
  return layout;
}

}  // namespace torvek
