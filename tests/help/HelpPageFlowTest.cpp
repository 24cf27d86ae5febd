#include "help/HelpPageFlow.h"

#include <gtest/gtest.h>

using namespace torvek;

namespace {

HelpFlowItem text(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {{left, top, width, height}, true};
}
HelpFlowItem fixed(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {{left, top, width, height}, false};
}
bool operator==(const HelpRect& a, const HelpRect& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Item i's text needs needs[i], whatever its width.
HelpFlow flowWith(const std::vector<HelpFlowItem>& items, const std::vector<int32_t>& needs,
                  int32_t minBeside = 100) {
  return flowHelpPage(items, minBeside, [&](size_t i, int32_t) { return needs[i]; });
}

}  // namespace

// The first text of a page runs past the picture laid out below it: the
// picture and what follows move down, never under the text.
TEST(HelpPageFlow, ATextThatGrowsPushesEverythingBelowIt) {
  const std::vector<HelpFlowItem> items = {text(16, 15, 498, 68), fixed(15, 78, 500, 105), text(16, 204, 498, 56)};
  const HelpFlow flow = flowWith(items, {120, 0, 40});
  EXPECT_TRUE((flow.rects[0] == HelpRect{16, 15, 498, 120}));
  EXPECT_EQ(flow.rects[1].top, 15 + 120 + kHelpFlowGap);
  EXPECT_EQ(flow.rects[2].top, flow.rects[1].top + 105 + kHelpFlowGap);
  EXPECT_EQ(flow.bottom, flow.rects[2].top + 40);
  EXPECT_EQ(flow.right, 515);
}

TEST(HelpPageFlow, TextsThatFitKeepTheirPlacesAndNothingMovesUp) {
  const std::vector<HelpFlowItem> items = {text(16, 15, 498, 68), fixed(15, 78, 500, 105)};
  const HelpFlow flow = flowWith(items, {30, 0});
  EXPECT_TRUE((flow.rects[0] == HelpRect{16, 15, 498, 30}));
  EXPECT_TRUE((flow.rects[1] == HelpRect{15, 78, 500, 105}));
}

// A sample button and its explanation stand side by side: when the
// explanation above needs more lines, the next row moves as a whole.
TEST(HelpPageFlow, ControlsSideBySideMoveTogether) {
  const std::vector<HelpFlowItem> items = {fixed(10, 11, 33, 27), text(86, 12, 434, 30), fixed(10, 46, 33, 27),
                                           text(86, 47, 434, 30)};
  const HelpFlow flow = flowWith(items, {0, 80, 0, 20});
  EXPECT_EQ(flow.rects[1].height, 80);
  EXPECT_EQ(flow.rects[2].top, 12 + 80 + kHelpFlowGap);
  EXPECT_EQ(flow.rects[3].top - flow.rects[2].top, 1);  // their offset stays
  // A button taller than its explanation pushes the next row as well.
  const HelpFlow small = flowWith(items, {0, 10, 0, 10});
  EXPECT_EQ(small.rects[2].top, 46);
}

TEST(HelpPageFlow, ATextBesideAPictureGoesBelowItWhenTooNarrow) {
  std::vector<HelpFlowItem> items = {text(16, 10, 300, 40), fixed(16, 208, 330, 160), text(356, 217, 158, 151)};
  items[2].belowLeft = 16;
  items[2].belowWidth = 330;
  HelpFlow flow = flowWith(items, {40, 0, 300}, 150);
  EXPECT_TRUE((flow.rects[2] == HelpRect{356, 217, 158, 300}));  // wide enough: beside

  items[2].rect.width = 149;
  flow = flowWith(items, {40, 0, 300}, 150);
  EXPECT_TRUE((flow.rects[2] == HelpRect{16, 208 + 160 + kHelpFlowGap, 330, 300}));
  EXPECT_EQ(flow.bottom, flow.rects[2].top + 300);
}

// However narrow the page, a text takes the width it is given, in its row
// and below a picture alike (it breaks a word that does not fit), so the page
// never reaches past the texts' room.
TEST(HelpPageFlow, ATextTakesTheWidthItIsGivenHoweverNarrow) {
  std::vector<HelpFlowItem> items = {text(16, 10, 90, 40), fixed(16, 208, 80, 160), text(356, 217, 20, 151)};
  items[2].belowLeft = 16;
  items[2].belowWidth = 90;
  const HelpFlow flow = flowHelpPage(items, 150, [](size_t, int32_t width) { return 20000 / width; });
  EXPECT_TRUE((flow.rects[0] == HelpRect{16, 10, 90, 20000 / 90}));  // the height at the width it got
  EXPECT_TRUE((flow.rects[2] == HelpRect{16, flow.rects[1].top + 160 + kHelpFlowGap, 90, 20000 / 90}));
  EXPECT_EQ(flow.right, 16 + 90);
}

TEST(HelpPageFlow, TheMinimumBesideWidthGrowsWithTheTextSize) {
  EXPECT_LT(helpMinBesideWidth(11), helpMinBesideWidth(24));
  EXPECT_LE(helpMinBesideWidth(11), 158);  // the laid-out width at the laid-out size
}
