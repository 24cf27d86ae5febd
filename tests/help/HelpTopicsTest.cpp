/*
 * Checks the help's topic data: the ordered names of its pages, the tree of topics with its
 * folders, the semicolon-joined tags that carry a folder's child names, and the painting of a
 * topic row's background from a list and a recording surface.
 */
#include "help/HelpTopics.h"

#include <gtest/gtest.h>

#include <set>

#include "core/ListBoxTestSupport.h"

using namespace torvek;
using torvek::test::makeList;
using torvek::test::RecordingSurface;

TEST(HelpTopics, SeventeenDistinctPagesInTopicOrder) {
  const std::vector<std::string> pages = helpPageNames();
  EXPECT_EQ(pages.size(), 17u);
  // A page named twice would make the set smaller than the list.
  EXPECT_EQ(std::set<std::string>(pages.begin(), pages.end()).size(), 17u);
  EXPECT_EQ(pages.front(), "GroupBoxGeneral");
  // The page names follow the tree: the StratMap folder's own page at 2 comes straight before its
  // first child page at 3.
  EXPECT_EQ(pages[2], "GroupBoxStratMapEditing");
  EXPECT_EQ(pages[3], "GroupBoxStratMapSortRenumber");
  EXPECT_EQ(pages.back(), "GroupBoxFileGDG");
}

TEST(HelpTopics, OnlyTheFirstFolderRepeatsItselfAsItsFirstChild) {
  const auto& tree = helpTopicTree();
  ASSERT_EQ(tree.size(), 5u);
  int folders = 0;
  for (const HelpTopic& topic : tree) {
    if (topic.children.empty()) continue;
    ++folders;
    // A folder repeats itself when its first child names the folder's own page, and only the
    // StratMap editing folder must.
    const bool repeats = topic.children.front() == topic.page;
    EXPECT_EQ(repeats, topic.page == "GroupBoxStratMapEditing") << topic.page;
  }
  // Three of the five top-level topics are folders.
  EXPECT_EQ(folders, 3);
}

TEST(HelpTopics, FolderTagsJoinAndSplitAtSemicolons) {
  EXPECT_EQ(joinTopicTag({"Sort and Renumber", "Buttons", "Editing preview"}),
            "Sort and Renumber;Buttons;Editing preview");
  EXPECT_EQ(joinTopicTag({"Only"}), "Only");
  // An empty list joins to "", and splitting "" gives no names, so joining and splitting agree on
  // empty.
  EXPECT_EQ(joinTopicTag({}), "");
  EXPECT_EQ(splitTopicTag("ASCII files;Binary BTD (CC4/5);Gadget files"),
            (std::vector<std::string>{"ASCII files", "Binary BTD (CC4/5)", "Gadget files"}));
  // A plain row has no tag and so no children.
  EXPECT_TRUE(splitTopicTag("").empty());
}

TEST(HelpTopics, RowBackgroundBarUnderTheSelectedRowGreyBlueElsewhere) {
  auto list = makeList(1, {"General usage", "BTD editing"}, {1}, false);
  RecordingSurface selected;
  EXPECT_TRUE(helpTopicRowBackgroundPaint(*list, selected, 1));
  EXPECT_EQ(selected.calls, (std::vector<std::string>{"picture imageSelectedRowBar 0,0"}));
  RecordingSurface plain;
  EXPECT_TRUE(helpTopicRowBackgroundPaint(*list, plain, 0));
  EXPECT_EQ(plain.calls, (std::vector<std::string>{"fill 0,0 50x18 D4DDE6"}));
  // The empty space below the last row is painted like an unselected row.
  RecordingSurface below;
  // Row 5 lies past the list's two rows, yet the paint still reports true.
  EXPECT_TRUE(helpTopicRowBackgroundPaint(*list, below, 5));
  EXPECT_EQ(below.calls, plain.calls);
}
