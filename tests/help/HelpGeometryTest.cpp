#include "help/HelpGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace torvek;

TEST(HelpGeometry, PagesFillTheWindowBesideTheTopicList) {
  const HelpRect r = helpPageRect(0, 180, 550, 415);
  EXPECT_EQ(r.left, 184);
  EXPECT_EQ(r.top, 4);
  EXPECT_EQ(r.width, 362);
  EXPECT_EQ(r.height, 407);
  // Nothing negative even for a window narrower than the list.
  const HelpRect tiny = helpPageRect(0, 180, 100, 5);
  EXPECT_EQ(tiny.width, 0);
  EXPECT_EQ(tiny.height, 0);
}

TEST(HelpGeometry, TheTopicListIsAsWideAsItsLongestNameNeeds) {
  struct Case {
    std::vector<int32_t> names;
    int32_t allRowsHeight, listHeight, expected;
  };
  const Case cases[] = {
      {{120, 176}, 300, 415, 180},       // names that fit keep the list as laid out
      {{120, 178}, 300, 415, 180},       // 178 + a frame of 1 on both sides
      {{120, 179}, 300, 415, 181},
      {{300, 410, 395}, 300, 415, 412},  // the widest name, wherever it stands
      {{300, 410}, 413, 415, 412},       // every row fits inside the frame: no scroll bar
      {{300, 410}, 414, 415, 427},       // one pixel more: room for the scroll bar
      {{300, 410}, 630, 350, 427},
      {{}, 0, 415, 180},
  };
  for (const Case& c : cases) {
    HelpTopicListMeasures m;
    m.nameWidths = c.names;
    m.allRowsHeight = c.allRowsHeight;
    m.listHeight = c.listHeight;
    m.frame = 1;
    m.scrollBar = 15;
    EXPECT_EQ(helpTopicListWidth(m), c.expected) << c.allRowsHeight << " in " << c.listHeight;
  }
}

TEST(HelpGeometry, TextWidthsFollowTheWindowAndClampAtZero) {
  struct Case {
    int32_t windowWidth, less, expected;
  };
  const Case cases[] = {
      {550, 0, 330},   // body texts at the default width
      {550, 76, 254},  // texts beside the sample buttons
      {550, 340, 0},   // beside the doubled-entry picture: -10 at the minimum width
      {550, 360, 0},   // beside the folder picture: -30
      {800, 340, 240},
      {800, 360, 220},
  };
  for (const Case& c : cases)
    EXPECT_EQ(helpTextWidth(0, 180, c.windowWidth, c.less), c.expected) << c.windowWidth << " less " << c.less;
  EXPECT_EQ(helpTextHeight(415, 55), 360);
  EXPECT_EQ(helpTextHeight(200, 250), 0);
}

TEST(HelpGeometry, FontSizeStaysWithinEightAndTwentyFour) {
  EXPECT_EQ(boundHelpFontSize(11), 11);
  EXPECT_EQ(boundHelpFontSize(0), kHelpFontSizeMin);
  EXPECT_EQ(boundHelpFontSize(-5), 8);
  EXPECT_EQ(boundHelpFontSize(72), 24);
  EXPECT_EQ(stepHelpFontSize(11, 1), 12);
  EXPECT_EQ(stepHelpFontSize(8, -1), 8);
  EXPECT_EQ(stepHelpFontSize(24, 1), 24);
  // A stored size outside the bounds steps from the nearest bound.
  EXPECT_EQ(stepHelpFontSize(6, 1), 9);
  EXPECT_EQ(stepHelpFontSize(INT32_MAX, 1), 24);
  EXPECT_EQ(stepHelpFontSize(INT32_MIN, -1), 8);
}

TEST(HelpGeometry, ResizeRulesCoverEveryResizedFamily) {
  int edits = 0;
  int nearPictures = 0;
  for (const HelpResizeRule& rule : helpResizeRules()) {
    if (std::string(rule.name).rfind("EditField", 0) == 0) {
      ++edits;
      EXPECT_EQ(rule.widthLess, 0);
      EXPECT_EQ(rule.heightLess, 55);
    }
    if (rule.widthLess >= 340 || rule.widthLess < 0) ++nearPictures;
  }
  EXPECT_EQ(edits, 6);
  EXPECT_EQ(nearPictures, 4);  // two texts and two pictures grow with the height
}
