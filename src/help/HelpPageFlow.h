#pragma once
// Where a help page's controls stand once its texts take the height they
// need. The pages are laid out for one text size and width; at a larger size
// or a narrower window a text needs more lines, and what stands below it
// moves down instead of being covered (the page then scrolls).
//
// Controls whose laid-out tops lie within kHelpRowTolerance of each other
// stand side by side (a sample button and its explanation, a picture and the
// text beside it) and move together; each row starts below everything above
// it. A text beside a picture that would be narrower than the minimum goes
// below its row instead, at the place and width it is given for that.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "help/HelpGeometry.h"

namespace torvek {

inline constexpr int32_t kHelpRowTolerance = 10;
// Between a row that grew and the row it pushes down.
inline constexpr int32_t kHelpFlowGap = 6;

struct HelpFlowItem {
  // left and top as laid out; width as the window gives it now; height as
  // laid out (a control that does not wrap keeps it).
  HelpRect rect;
  bool wraps = false;  // a text: its height is what it needs at its width
  // A text beside a picture: its left and width below its row; belowLeft -1
  // for a text that always stays in its row.
  int32_t belowLeft = -1;
  int32_t belowWidth = 0;
};

struct HelpFlow {
  std::vector<HelpRect> rects;  // in the order of the items
  int32_t right = 0;            // the rightmost and lowest edge of any item
  int32_t bottom = 0;
};

// textHeight(item, width): the height the item's text needs at that width.
HelpFlow flowHelpPage(const std::vector<HelpFlowItem>& items, int32_t minBesideWidth,
                      const std::function<int32_t(size_t item, int32_t width)>& textHeight);

// The narrowest a text beside a picture may be at a text size: about a dozen
// characters a line.
int32_t helpMinBesideWidth(int32_t fontSize);

}  // namespace torvek
