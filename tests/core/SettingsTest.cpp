/*
 * Tests Settings: the defaults InitProperties sets, the restores of colour groups and column
 * widths that change only their own members, the single app-wide instance, and the recent-file
 * lists. A recent list is a fixed array of slots plus a separate count; adding moves a path to the
 * front, while the count grows only for new paths and is not capped. Each RecentKind has its own
 * list, count and add routine.
 */
#include <gtest/gtest.h>

#include "core/Settings.h"

using namespace torvek;

namespace {

// Settings after InitProperties, the baseline every default is compared with.
Settings defaults() {
  Settings s;
  s.InitProperties();
  return s;
}

// Every colour member, for "changes exactly these" checks.
std::vector<Color Settings::*> allColors() {
  // Order matters: the first eight members form the BTD group and the rest the SM group, and
  // EachColourRestore splits the list at index 8.
  return {&Settings::gGridColor,           &Settings::gGridCursorColor,
          &Settings::gGridVLColorNormal,   &Settings::gGridVLColorOutside,
          &Settings::gGridVLColorMapExit,  &Settings::gGridVLColorEntryExitWaR,
          &Settings::gGridVLColorEntryExitCC4, &Settings::gListSepColor1,
          &Settings::gSMListHigh1Color,    &Settings::gSMListDiffColor,
          &Settings::gSMViewRectColor,     &Settings::gSMViewHigh1Color,
          &Settings::gSMViewHigh2Color,    &Settings::gSMViewHigh3Color,
          &Settings::gSMViewHigh4Color,    &Settings::gSMViewTextInactiveColor,
          &Settings::gSMViewTextActiveColor};
}

}  // namespace

TEST(Settings, DefaultsThatThePreferencesFileDoesNotHold) {
  Settings s = defaults();
  EXPECT_EQ(s.gAskForMapType, -1);
  EXPECT_FALSE(s.gDebugging);
  EXPECT_TRUE(s.gUseOldRenderer);
  EXPECT_EQ(s.gAppName, "TORVEK 2009");
  EXPECT_EQ(s.gPrefsFileName, "KLMR.plist");
  EXPECT_EQ(s.gWatchCursor, CursorKind::Wait);
  EXPECT_EQ(s.gSplitterEastWestCursor, CursorKind::SplitterEastWest);
  EXPECT_EQ(s.gSyntaxFileNameStratMap, "StratMap.txt");
  EXPECT_EQ(s.gSyntaxFileNameScrnGadg, "ScrnGadg.gdg");
  EXPECT_EQ(s.gSyntaxFileNameCCImages, "CCImages.pix");
  EXPECT_EQ(s.gSyntaxGDGStraFormat, "00");
  EXPECT_EQ(s.gSyntaxGDGStraMap, "STRAMAPAREA");
  EXPECT_EQ(s.gSyntaxGDGStraArrow, "STRAARROW");
  EXPECT_EQ(s.gSyntaxGDGSEMAP, "SEMAP");
  EXPECT_EQ(s.gSyntaxGDGSENAME, "SENAME");
  EXPECT_EQ(s.gSyntaxGDGSESHIP, "SESHIP");
  EXPECT_EQ(s.gSyntaxGDGDebrStra, "DESTRATMAP");
  for (int k = 0; k < kRecentKindCount; ++k) {
    const auto kind = static_cast<RecentKind>(k);
    EXPECT_EQ(s.recentCount(kind), 0);
    // An empty list still reports one menu item, with every slot empty.
    EXPECT_EQ(s.recentMenuItemsCount(kind), 1);
    for (const auto& slot : s.recentList(kind)) EXPECT_EQ(slot, "");
  }
}

TEST(Settings, InitPropertiesLeavesTheStartUpFlagsAlone) {
  Settings s;
  s.gWeAreOpeningApplication = true;
  s.gWeAreAwaitingFirstResizeEventBTD = true;
  // The two start-up flags stay as set, so InitProperties can run after start-up has begun.
  s.InitProperties();
  EXPECT_TRUE(s.gWeAreOpeningApplication);
  EXPECT_TRUE(s.gWeAreAwaitingFirstResizeEventBTD);
}

TEST(Settings, RestoringBTDColoursResetsMapExitToTheDefaultNotTheUsersNormalColour) {
  Settings s = defaults();
  s.gGridVLColorNormal = Color(1, 2, 3);
  s.gGridVLColorMapExit = Color(1, 2, 3);
  // Map exit returns to its fixed default, not to the user's changed normal colour, even though
  // both held the same value before.
  s.InitColorPropertiesBTD();
  EXPECT_EQ(s.gGridVLColorMapExit, Color::fromRgb(0x0014F0));
}

TEST(Settings, EachColourRestoreChangesExactlyItsOwnGroup) {
  const Color odd(7, 7, 7);
  for (int group = 0; group < 2; ++group) {
    Settings s = defaults();
    for (auto m : allColors()) s.*m = odd;
    s.gSMWindowFontSize = 99;
    // Every colour is first set to the odd value, so any member a restore touches shows up.
    if (group == 0) s.InitColorPropertiesBTD(); else s.InitColorPropertiesSM();
    const Settings d = defaults();
    const auto colors = allColors();
    for (size_t i = 0; i < colors.size(); ++i) {
      // Indices below 8 belong to the BTD restore, the rest to the SM restore.
      const bool inGroup = group == 0 ? i < 8 : i >= 8;
      EXPECT_EQ(s.*colors[i], inGroup ? d.*colors[i] : odd) << "group " << group << " colour " << i;
    }
    // The font size is not a colour, so neither colour restore may touch it.
    EXPECT_EQ(s.gSMWindowFontSize, 99);
  }
}

TEST(Settings, RestoringColumnWidthsResetsAllNineAndLeavesStartScreenEmpty) {
  Settings s = defaults();
  s.gSMListBoxSMColumnWidths = "1";
  s.gSMListBoxGadgetsStartScreenColumnWidths = "5,5";
  s.gSMListBoxRedCircleColumnWidths = "";
  s.gBTDWindowVLColumnWidths = "9";
  // The SM restore resets the SM list widths, leaves the start-screen widths empty and does not
  // touch the BTD window's widths.
  s.InitColumnWidthPropertiesSM();
  EXPECT_EQ(s.gSMListBoxSMColumnWidths, "50,*,*,*,*,*,*,*,0,100,80");
  EXPECT_EQ(s.gSMListBoxGadgetsStartScreenColumnWidths, "");
  EXPECT_EQ(s.gSMListBoxRedCircleColumnWidths, "50,*");
  EXPECT_EQ(s.gBTDWindowVLColumnWidths, "9");
}

TEST(Settings, AppSettingsStartsWithTheDefaults) {
  EXPECT_EQ(appSettings().gPrefsFileName, "KLMR.plist");
  // The same address on each call: one shared instance.
  EXPECT_EQ(&appSettings(), &appSettings());
}

// --- Recent-file lists ---

namespace {
std::vector<std::string> used(const RecentList& list) {
  // Copies only the filled slots, from the front up to usedRecentSlots.
  return std::vector<std::string>(list.begin(), list.begin() + usedRecentSlots(list));
}
}  // namespace

TEST(RecentFiles, AddingMovesToTheFrontAndCountsOnlyNewPaths) {
  struct Case {
    std::vector<std::string> adds;
    std::vector<std::string> expected;
    int32_t count;
  };
  const std::vector<Case> cases = {
      {{"A", "B", "C"}, {"C", "B", "A"}, 3},
      {{"A", "B", "C", "B"}, {"B", "C", "A"}, 3},
      {{"A", "B", "B"}, {"B", "A"}, 2},
      {{"/x", "/X"}, {"/X", "/x"}, 2},  // exact, case-sensitive equality
      {{"A", "", "B"}, {"B", "A"}, 2},  // an empty path is not a path
  };
  for (const auto& c : cases) {
    RecentList list;
    int32_t count = 0;
    // Each case starts from an empty list; the count grows only for a path not already in the
    // list, so adding B again moves it to the front and leaves the count at 3.
    for (const auto& p : c.adds) addToRecentList(list, count, p);
    EXPECT_EQ(used(list), c.expected);
    EXPECT_EQ(count, c.count);
  }
}

TEST(RecentFiles, NeverHoldsMoreThanTenAndTheCountIsNotCapped) {
  RecentList list;
  int32_t count = 0;
  for (int i = 0; i < 12; ++i) addToRecentList(list, count, "p" + std::to_string(i));
  EXPECT_EQ(count, 12);
  // Twelve adds fill the ten slots and count 12: p0 and p1 fell off the end, p11 is at the front
  // and p2 is last.
  EXPECT_EQ(usedRecentSlots(list), 10);
  EXPECT_EQ(list[0], "p11");
  EXPECT_EQ(list[9], "p2");
  // The path in slot 9 moves to the front and nothing drops out.
  addToRecentList(list, count, "p2");
  EXPECT_EQ(count, 12);
  EXPECT_EQ(list[0], "p2");
  EXPECT_EQ(list[1], "p11");
  EXPECT_EQ(list[9], "p3");
}

TEST(RecentFiles, APathTakenFromTheListItselfMovesToTheFront) {
  // A menu handler may pass the very slot the user picked.
  Settings s = defaults();
  for (const char* p : {"/a", "/b", "/c"}) s.AddToRecentInstallation(p);
  // Slot 2 holds "/a"; the result shows it was read before the slots shifted, and the count stays
  // 3 as "/a" was already present.
  s.AddToRecentInstallation(s.gRecentInstallations[2]);
  EXPECT_EQ(used(s.gRecentInstallations), (std::vector<std::string>{"/a", "/c", "/b"}));
  EXPECT_EQ(s.gRecentOpenedCount, 3);
}

TEST(RecentFiles, ClearingEmptiesAndTheNextAddCountsOne) {
  Settings s = defaults();
  s.AddToRecentInstallation("/a");
  s.AddToRecentInstallation("/b");
  // Clearing resets the count to 0 and empties the slots, so the next add counts 1 again.
  s.clearRecent(RecentKind::Installations);
  EXPECT_EQ(s.gRecentOpenedCount, 0);
  EXPECT_EQ(usedRecentSlots(s.gRecentInstallations), 0);
  s.AddToRecentInstallation("/c");
  EXPECT_EQ(s.gRecentOpenedCount, 1);
}

TEST(RecentFiles, EachAddRoutineFillsItsOwnList) {
  Settings s = defaults();
  s.AddToRecentInstallation("i");
  s.AddToRecentStratmap("s");
  s.AddToRecentCCImages("c");
  s.AddToRecentScrnGadg("g");
  s.AddToRecentTargas("t");
  s.AddToRecentPicture("p");
  const char* expected[] = {"i", "s", "c", "g", "t", "p"};
  // The kinds are numbered in the order of the add routines above, so expected[k] matches kind k.
  for (int k = 0; k < kRecentKindCount; ++k) {
    const auto kind = static_cast<RecentKind>(k);
    EXPECT_EQ(used(s.recentList(kind)), std::vector<std::string>{expected[k]});
    EXPECT_EQ(s.recentCount(kind), 1);
  }
}
