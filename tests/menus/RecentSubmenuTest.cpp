/*
 * Checks populateRecentSubmenu and recentElementIsPath. populateRecentSubmenu shows the paths of a
 * RecentList in a MenuBar3 array, followed by a separator and a clear entry, or a lone "none" when
 * there are none. It hides elements it no longer needs rather than removing them. It raises the
 * shared counter by one for each element it creates. recentElementIsPath tells which element texts
 * name a file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenuBar3.h"
#include "menus/RecentSubmenu.h"

using namespace torvek;

namespace {

constexpr const char* kArray = "Menu3RecentTarga";

// The visible elements' texts in index order.
std::vector<std::string> shown(MenuBarModel& bar) {
  std::vector<std::string> out;
  for (MenuItem* item : bar.arrayElements(kArray))
    if (item->visible()) out.push_back(item->text());
  return out;
}

RecentList listOf(std::vector<std::string> paths) {
  RecentList list;
  // Fills slots from 0 up; later slots stay as a default-built RecentList leaves them.
  for (size_t i = 0; i < paths.size(); ++i) list[i] = paths[i];
  return list;
}

}  // namespace

TEST(RecentSubmenu, AnEmptyListShowsNoneAndCreatesNothing) {
  MenuBar3 bar;
  int32_t counter = 1;
  // Only "none" is shown, using the element that already existed, so the counter stays 1.
  populateRecentSubmenu(bar, kArray, {}, 0, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"none"}));
  EXPECT_EQ(counter, 1);
  // A count of 0 wins over a path in slot 0.
  populateRecentSubmenu(bar, kArray, listOf({"/a.tga"}), 0, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"none"}));
}

TEST(RecentSubmenu, PathsThenSeparatorThenClearAndSurplusHidden) {
  MenuBar3 bar;
  int32_t counter = 1;
  populateRecentSubmenu(bar, kArray, listOf({"/a", "/b", "/c"}), 3, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"/a", "/b", "/c", "-", "clear this menu"}));
  // Four new elements are added to the existing one for the five shown, so 1 becomes 5.
  EXPECT_EQ(counter, 5);
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) ten.push_back("/p" + std::to_string(i));
  populateRecentSubmenu(bar, kArray, listOf(ten), 12, counter);
  EXPECT_EQ(shown(bar).size(), 12u);
  EXPECT_EQ(shown(bar)[10], "-");
  // Twelve elements are needed, seven more than before, so the counter reaches 12.
  EXPECT_EQ(counter, 12);
  populateRecentSubmenu(bar, kArray, listOf({"/x", "/y"}), 2, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"/x", "/y", "-", "clear this menu"}));
  // Ten surplus elements from the previous call stay in the array, hidden.
  EXPECT_EQ(bar.arrayElements(kArray).size(), 12u);  // hidden, never removed
  populateRecentSubmenu(bar, kArray, {}, 0, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"none"}));
  EXPECT_EQ(counter, 12);
}

TEST(RecentSubmenu, TheFirstEmptySlotEndsThePaths) {
  MenuBar3 bar;
  int32_t counter = 1;
  // The empty slot 3 ends the paths, so "/e" is dropped even with a count of 5.
  populateRecentSubmenu(bar, kArray, listOf({"/a", "/b", "/c", "", "/e"}), 5, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"/a", "/b", "/c", "-", "clear this menu"}));
}

TEST(RecentSubmenu, ACounterAheadOfThisArrayHidesEveryExtraElementAnyway) {
  MenuBar3 bar;
  int32_t counter = 9;  // shared with a longer array elsewhere
  populateRecentSubmenu(bar, kArray, listOf({"/a", "/b", "/c"}), 3, counter);
  // Starting at 9 and creating four elements, the counter ends at 13.
  EXPECT_EQ(counter, 13);
  populateRecentSubmenu(bar, kArray, listOf({"/a"}), 1, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"/a", "-", "clear this menu"}));
}

TEST(RecentSubmenu, ElementTextsThatNameFiles) {
  EXPECT_TRUE(recentElementIsPath("/home/me/back.tga"));
  // Only a real path counts: the "none" entry, the separator, the clear entry and empty text do
  // not.
  for (const char* text : {"", "none", "-", "clear this menu"}) EXPECT_FALSE(recentElementIsPath(text)) << text;
}
