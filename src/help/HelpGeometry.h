#pragma once
// The help window's arithmetic: where its pages go, how wide and high its
// texts become when the window is resized, and the bounds of its text size.
// A width or height that would come out negative (the window's minimum width
// is narrower than some texts need) is 0.

#include <cstdint>
#include <vector>

namespace torvek {

// Text size of the help's body texts; the buttons and every caller keep it
// within these bounds.
inline constexpr int32_t kHelpFontSizeMin = 8;
inline constexpr int32_t kHelpFontSizeMax = 24;
int32_t boundHelpFontSize(int32_t size);
// One step (delta) from size, where size is first brought within the bounds.
int32_t stepHelpFontSize(int32_t size, int32_t delta);

struct HelpRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The topic list's width: the widest of the widths its names need, each at
// its level of the tree, plus the list's frame on both sides, plus the room
// of its vertical scroll bar when all its rows (every folder open) are
// higher than the list's inside; never below the width as laid out.
inline constexpr int32_t kHelpTopicListWidth = 180;
struct HelpTopicListMeasures {
  std::vector<int32_t> nameWidths;
  int32_t allRowsHeight = 0;
  int32_t listHeight = 0;
  int32_t frame = 0;
  int32_t scrollBar = 0;
};
int32_t helpTopicListWidth(const HelpTopicListMeasures& m);

// Every page: 4 right of the topic list and 4 from the top, filling the
// window but for a margin of 4 on the right and at the bottom.
HelpRect helpPageRect(int32_t listLeft, int32_t listWidth, int32_t windowWidth, int32_t windowHeight);

// The texts' right margin: text widths are windowWidth - (the topic list's
// right edge + 40) - less.
inline constexpr int32_t kHelpTextMargin = 40;
int32_t helpTextWidth(int32_t listLeft, int32_t listWidth, int32_t windowWidth, int32_t less);
// windowHeight - less, not below 0.
int32_t helpTextHeight(int32_t windowHeight, int32_t less);

// A family of controls whose width (helpTextWidth) and height
// (helpTextHeight) follow the window. first..last are the indexes of a
// control array; -1 for a single control. A "less" of -1 leaves that side
// as it is.
struct HelpResizeRule {
  const char* name;
  int32_t first;
  int32_t last;
  int32_t widthLess;
  int32_t heightLess;
};

// In the order the window applies them.
const std::vector<HelpResizeRule>& helpResizeRules();

}  // namespace torvek
