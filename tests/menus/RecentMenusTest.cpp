/*
 * Checks populateRecentMenu and recentChoice. populateRecentMenu fills the named array of a
 * MenuBar3 from a RecentList and a count: the paths, then a separator and a clear entry, or "none"
 * when there are no paths. Elements beyond those needed are hidden, never removed. The int32
 * counter, passed by reference, rises by one for each element the call creates. recentChoice maps
 * an element's text to what choosing it asks for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenuBar3.h"
#include "menus/RecentMenus.h"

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
  // Fills slots from 0 up; the rest stay as a default-built RecentList leaves them.
  for (size_t i = 0; i < paths.size(); ++i) list[i] = paths[i];
  return list;
}

}  // namespace

TEST(RecentMenus, AnEmptyListShowsNoneAndCreatesNothing) {
  MenuBar3 bar;
  int32_t counter = 1;
  // One element showing "none" needs no new element, so the counter stays 1.
  populateRecentMenu(bar, kArray, {}, 0, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"none"}));
  EXPECT_EQ(counter, 1);
  // A count of 0 wins over a path in slot 0.
  populateRecentMenu(bar, kArray, listOf({"/a.tga"}), 0, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"none"}));
}

TEST(RecentMenus, PathsThenSeparatorThenClearAndSurplusHidden) {
  MenuBar3 bar;
  int32_t counter = 1;
  populateRecentMenu(bar, kArray, listOf({"/a", "/b", "/c"}), 3, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"/a", "/b", "/c", "-", "clear this menu"}));
  // Five elements are shown and one already existed, so four were created and the counter went
  // from 1 to 5.
  EXPECT_EQ(counter, 5);
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) ten.push_back("/p" + std::to_string(i));
  populateRecentMenu(bar, kArray, listOf(ten), 12, counter);
  EXPECT_EQ(shown(bar).size(), 12u);
  EXPECT_EQ(shown(bar)[10], "-");
  // Twelve elements now exist and seven more were created, so 5 becomes 12.
  EXPECT_EQ(counter, 12);
  populateRecentMenu(bar, kArray, listOf({"/x", "/y"}), 2, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"/x", "/y", "-", "clear this menu"}));
  // The ten-path call left twelve elements; this call hides the surplus instead of deleting it.
  EXPECT_EQ(bar.arrayElements(kArray).size(), 12u);  // hidden, never removed
  populateRecentMenu(bar, kArray, {}, 0, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"none"}));
  // Hiding and showing create nothing, so the counter does not move.
  EXPECT_EQ(counter, 12);
}

TEST(RecentMenus, TheFirstEmptySlotEndsThePaths) {
  MenuBar3 bar;
  int32_t counter = 1;
  // Slot 3 is empty, so "/e" after it is never shown, though the count says 5.
  populateRecentMenu(bar, kArray, listOf({"/a", "/b", "/c", "", "/e"}), 5, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"/a", "/b", "/c", "-", "clear this menu"}));
}

TEST(RecentMenus, ACounterAheadOfThisArrayHidesEveryExtraElementAnyway) {
  MenuBar3 bar;
  int32_t counter = 9;  // shared with a longer array elsewhere
  populateRecentMenu(bar, kArray, listOf({"/a", "/b", "/c"}), 3, counter);
  // The counter is not tied to this array's length: four elements created take it from 9 to 13.
  EXPECT_EQ(counter, 13);
  populateRecentMenu(bar, kArray, listOf({"/a"}), 1, counter);
  EXPECT_EQ(shown(bar), (std::vector<std::string>{"/a", "-", "clear this menu"}));
}

TEST(RecentMenus, WhatChoosingAnElementAsksFor) {
  EXPECT_EQ(recentChoice("/home/me/back.tga"), RecentChoice::Load);
  EXPECT_EQ(recentChoice("clear this menu"), RecentChoice::Clear);
  // The texts of the "none" entry, the separator and an empty element choose nothing.
  for (const char* text : {"", "none", "-"}) EXPECT_EQ(recentChoice(text), RecentChoice::Nothing) << text;
}
