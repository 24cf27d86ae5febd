#pragma once
// The StratMap window's geometry as a plain function of its size, and the
// splitter between the two lists of a pair. The window applies the result
// after every change of its size; a split the user dragged lasts until then.

#include <cstdint>

#include "stratmap/StratMapWindowLayout.h"

namespace torvek {

// The geometry of a window of width x height: the tab panel follows the
// window with the foot row below it, every list fills its page down to one
// common line (pairs of lists share their page in two equal halves 16 apart),
// the strips and their buttons follow the lists' bottom edges, and the
// controls of a right-hand list or of a page's right edge follow those edges.
// splitterPictureHeight is the height of the splitters' grip picture, by
// which they are centred on the left list. The end-map caption of the arrow
// page keeps its place here: it stands over the arrow list's third column,
// whose place only the list box knows (endMapCaptionLeft).
StratMapLayout stratMapGeometry(int32_t width, int32_t height, int32_t splitterPictureHeight);

// The end-map caption's left edge: the arrow list's left edge plus the shown
// widths of its first two columns.
inline int32_t endMapCaptionLeft(int32_t listLeft, int32_t column0Width, int32_t column1Width) {
  return listLeft + column0Width + column1Width;
}

// A splitter drag by d pixels between the lists of a pair. True when the
// move is made: both lists stay wider than their minimum (200; the right
// list of the scenario-editor pair 50 while it is hidden). The rectangles
// given are moved as one: splitter, both lists, the right list's caption and
// both strips.
struct SplitterPair {
  ControlRect* splitter;
  ControlRect* leftList;
  ControlRect* rightList;
  ControlRect* rightCaption;
  ControlRect* leftBorder;
  ControlRect* rightBorder;
};
inline constexpr int32_t kSplitterMinimumWidth = 200;
inline constexpr int32_t kSplitterMinimumWidthHiddenRight = 50;
bool moveSplitter(const SplitterPair& pair, int32_t d, int32_t rightMinimum);

}  // namespace torvek
