/*
 * Places a help page's controls row by row from their laid-out positions, giving each wrapping
 * text the height that textHeight reports for its width. Rows are taken in top order and shifted
 * down as a whole below everything placed before them. A text beside a picture that would be too
 * narrow is moved below its row. The result holds one rectangle per item, in item order, plus the
 * page's right and bottom extents.
 */
#include "help/HelpPageFlow.h"

#include <algorithm>
#include <numeric>

namespace torvek {

// Sizes below the minimum count as the minimum: font 10 gives 120, and font 5 gives 12 x 8 = 96.
int32_t helpMinBesideWidth(int32_t fontSize) { return 12 * std::max(fontSize, kHelpFontSizeMin); }

HelpFlow flowHelpPage(const std::vector<HelpFlowItem>& items, int32_t minBesideWidth,
                      const std::function<int32_t(size_t item, int32_t width)>& textHeight) {
  HelpFlow flow;
  flow.rects.resize(items.size());
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // The sort is stable, so items with equal tops keep their given order within a row.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return items[a].rect.top < items[b].rect.top; });

  bool anyAbove = false;
  int32_t above = 0;  // the bottom of everything placed so far
  // Wrapping texts take their measured height, never below 0; every placement widens the page
  // extents, and the item's bottom edge is returned so the row can track its lowest point.
  auto place = [&](size_t i, HelpRect r) {
    if (items[i].wraps) r.height = std::max(0, textHeight(i, r.width));
    flow.rects[i] = r;
    flow.right = std::max(flow.right, r.left + r.width);
    flow.bottom = std::max(flow.bottom, r.top + r.height);
    return r.top + r.height;
  };

  for (size_t first = 0; first < order.size();) {
    const int32_t rowTop = items[order[first]].rect.top;
    size_t end = first;
    while (end < order.size() && items[order[end]].rect.top - rowTop <= kHelpRowTolerance) ++end;
    // The row moves as a whole, so its controls keep their places to each other.
    const int32_t shift = anyAbove ? std::max(0, above + kHelpFlowGap - rowTop) : 0;
    // A row never reaches less than what lies above it. The shift only ever moves a row down: with
    // above 120, gap 6 and rowTop 100 the shift is 26, and with rowTop 140 it is 0.
    int32_t rowBottom = above;
    std::vector<size_t> dropped;
    for (size_t k = first; k < end; ++k) {
      const size_t i = order[k];
      const HelpFlowItem& item = items[i];
      // A text is moved only if it wraps, has a place below its row and is narrower than the
      // minimum; every other item stays in its row.
      if (item.wraps && item.belowLeft >= 0 && item.rect.width < minBesideWidth) {
        dropped.push_back(i);
        continue;
      }
      HelpRect r = item.rect;
      r.top += shift;
      rowBottom = std::max(rowBottom, place(i, r));
    }
    // Once a row has placed anything, later rows and any dropped texts go below it.
    anyAbove = anyAbove || dropped.size() < end - first;
    for (size_t i : dropped) {
      HelpRect r = items[i].rect;
      r.left = items[i].belowLeft;
      r.width = items[i].belowWidth;
      // When nothing at all has been placed yet, a dropped text keeps its laid-out top (plus the
      // shift) instead of gaining a gap, so the page does not start with an empty band.
      r.top = anyAbove ? rowBottom + kHelpFlowGap : r.top + shift;
      rowBottom = std::max(rowBottom, place(i, r));
      anyAbove = true;
    }
    above = rowBottom;
    first = end;
  }
  return flow;
}

}  // namespace torvek
