/*
 * Tests the rules behind the BTD editor's VL list and edit fields, each a function of text and
 * numbers that needs no window. Cells are read as whole Int32 numbers, and anything else is
 * reported as no value rather than clamped or taken as zero. Those readings feed the row colour
 * rule. Menu texts and the cell text a choice puts back are checked as pairs, and the briefing
 * marks are checked from one change to the next.
 */
#include <gtest/gtest.h>

#include "btd/BTDFieldRules.h"
#include "btd/BTDListRules.h"

using namespace torvek;

TEST(BTDListRules, CoordinateAndExitCells) {
  EXPECT_EQ(vlCoordinateOfCell("12"), 12);
  EXPECT_EQ(vlCoordinateOfCell(" 7 "), 7);
  EXPECT_EQ(vlCoordinateOfCell("-1"), -1);
  // A number beyond a VL's Int32 is no position, not the range's limit.
  for (const char* bad : {"", "x", "2.5", "3a", " ", "99999999999", "2147483648", "-2147483649", "1e-400"})
    EXPECT_FALSE(vlCoordinateOfCell(bad)) << bad;
  // 2147483647 is the largest Int32 and is still a position; one more, 2147483648, is among the
  // rejected texts above.
  EXPECT_EQ(vlCoordinateOfCell("2147483647"), 2147483647);
  // Unlike a coordinate, an empty exit cell reads as -1, no exit, and negative exits are kept as
  // they are.
  EXPECT_EQ(vlExitOfCell(""), -1);
  EXPECT_EQ(vlExitOfCell("-3"), -3);
  EXPECT_EQ(vlExitOfCell("12"), 12);
  // Values past either Int32 end are rejected here too, as is a decimal text, even one that a
  // double would round to 5.
  for (const char* bad : {"north", "99999999999", "-2147483649", "5.0000000000000000001"})
    EXPECT_FALSE(vlExitOfCell(bad)) << bad;
}

TEST(BTDListRules, EntryTestsCompareTheWholeText) {
  EXPECT_TRUE(IsEntryVL("-3"));
  EXPECT_TRUE(IsEntryVL("-4"));
  // Only the exact texts -3 and -4 count as entries; a leading blank, a leading zero or a trailing
  // blank makes the text differ.
  for (const char* t : {"-2", "3", "", " -3", "-03", "-3 "}) EXPECT_FALSE(IsEntryVL(t)) << t;
  // -2 is told apart from -3 and -4 by its own test.
  EXPECT_TRUE(IsOldEntryVL("-2"));
  EXPECT_FALSE(IsOldEntryVL("-3"));
}

TEST(BTDListRules, RowColourRule) {
  // A map of 10 by 10 mega tiles.
  struct Case {
    const char* x;
    const char* y;
    const char* exit;
    bool selected;
    Color colour;
  };
  const VLRowColors colors;
  const Color white(255, 255, 255), black(0, 0, 0);
  // Outside the map beats everything, an entry exit included. An entry colour beats selection.
  // Otherwise a selected row is white and an unselected one black. With 10 by 10 mega tiles, x =
  // 10 is already outside.
  const Case cases[] = {
      {"2", "5", "-1", false, black},
      {"2", "5", "-1", true, white},
      {"2", "5", "3", false, black},
      {"2", "5", "-3", false, colors.entryWaR},
      {"2", "5", "-4", true, colors.entryWaR},  // also while selected
      {"2", "5", "-2", false, colors.entryCC4},
      {"2", "5", "-03", false, black},
      {"10", "5", "-3", false, colors.outside},  // outside beats entry
      {"2", "-1", "-1", true, colors.outside},
      {"", "5", "-1", false, colors.outside},  // no position: a problem, not tile 0
      {"x", "5", "-1", false, colors.outside},
      {"2", "5", "north", false, colors.outside},
      {"2", "5", "", false, black},  // an empty exit is no exit
  };
  for (const Case& c : cases) {
    // Five columns, with x, y and exit in columns 2, 3 and 4 of the one row.
    ListBoxData list(5);
    const int32_t row = list.AddRow("VL");
    list.setCell(row, 2, c.x);
    list.setCell(row, 3, c.y);
    list.setCell(row, 4, c.exit);
    list.setSelected(row, c.selected);
    EXPECT_EQ(vlRowTextColor(list, row, 10, 10, colors), c.colour) << c.x << "," << c.y << " " << c.exit;
  }
  // With no map size known every VL is outside.
  ListBoxData list(5);
  list.AddRow("VL");
  list.setCell(0, 2, "0");
  list.setCell(0, 3, "0");
  // A map of 0 by 0 has no tile at all, so even 0,0 is outside.
  EXPECT_EQ(vlRowTextColor(list, 0, 0, 0, colors), colors.outside);
}

TEST(BTDListRules, PopUpMenuTexts) {
  EXPECT_EQ(valuePointsMenuItems(),
            (std::vector<std::string>{"50   tertiary target", "100  secondary target", "200  primary target"}));
  EXPECT_EQ(mapExitMenuItems({}), (std::vector<std::string>{"-", "-3 (Allied Entry VL)", "-4 (Axis Entry VL)", "-",
                                                            "-1 (no Exit VL)"}));
  // The three maps come before the five fixed items, giving 8, so items[3] is the first separator.
  const auto items = mapExitMenuItems({"3    MapA", "7    MapB", "9    MapC"});
  ASSERT_EQ(items.size(), 8u);
  EXPECT_EQ(items[1], "7    MapB");
  EXPECT_EQ(items[3], "-");
  // A choice's cell text is its leading text up to the first blank. A choice that starts with a
  // blank gives empty, and a separator or an empty choice gives no value.
  EXPECT_EQ(cellTextOfMenuChoice(items[1]), "7");
  EXPECT_EQ(cellTextOfMenuChoice("50   tertiary target"), "50");
  EXPECT_EQ(cellTextOfMenuChoice("-4 (Axis Entry VL)"), "-4");
  EXPECT_EQ(cellTextOfMenuChoice("    NoIndex"), "");
  EXPECT_EQ(cellTextOfMenuChoice("42"), "42");
  EXPECT_FALSE(cellTextOfMenuChoice("-"));
  EXPECT_FALSE(cellTextOfMenuChoice(""));
}

TEST(BTDListRules, PopUpMarkerZone) {
  // Column 60 wide, marker 9 wide: the zone starts at 60 - 4 - 9 = 47.
  EXPECT_TRUE(popupMarkerHit(1, 47, 60, 9));
  // x = 46 is one pixel left of the zone. Columns 1 and 4 hit, while 0, 2 and 3 never do.
  EXPECT_FALSE(popupMarkerHit(1, 46, 60, 9));
  EXPECT_TRUE(popupMarkerHit(4, 59, 60, 9));
  for (int column : {0, 2, 3}) EXPECT_FALSE(popupMarkerHit(column, 59, 60, 9)) << column;
}

TEST(BTDFieldRules, IndexIconAndLengths) {
  // An empty index or -1 gets the problem icon; 0 and 63 do not.
  EXPECT_TRUE(indexNeedsProblemIcon(""));
  EXPECT_TRUE(indexNeedsProblemIcon("-1"));
  EXPECT_FALSE(indexNeedsProblemIcon("0"));
  EXPECT_FALSE(indexNeedsProblemIcon("63"));
  // Length counts UTF-8 characters, not bytes: sequences of two, one and three bytes give 3.
  EXPECT_EQ(textLengthInCharacters("\xC3\xA9t\xE2\x82\xAC"), 3);
}

TEST(BTDFieldRules, BriefingMarksFollowTheLimit) {
  BriefingMarks m;
  // Each call builds on the marks the one before returned, so the steps below are one run of edits
  // against a limit of 10.
  m = briefingMarksAfterChange(m, true, 10, 0, 10, true);  // exactly the limit
  EXPECT_EQ(m, BriefingMarks{});
  m = briefingMarksAfterChange(m, true, 11, 0, 10, true);
  EXPECT_EQ(m, (BriefingMarks{true, false, true}));
  m = briefingMarksAfterChange(m, false, 11, 12, 10, true);
  EXPECT_EQ(m, (BriefingMarks{true, true, true}));
  m = briefingMarksAfterChange(m, true, 10, 12, 10, true);  // one back: the icon stays
  EXPECT_EQ(m, (BriefingMarks{false, true, true}));
  m = briefingMarksAfterChange(m, false, 10, 9, 10, true);
  EXPECT_EQ(m, (BriefingMarks{false, false, false}));
  // Test off: nothing changes, also a mark set earlier.
  const BriefingMarks marked{true, false, true};
  EXPECT_EQ(briefingMarksAfterChange(marked, true, 1, 0, 10, false), marked);
  EXPECT_EQ(briefingMarksAfterChange(BriefingMarks{}, true, 99, 0, 10, false), BriefingMarks{});
}

TEST(BTDFieldRules, TitleAndMapSizeHelpTags) {
  // The title takes only the file's last path part, and with no path it is the bare application
  // title.
  EXPECT_EQ(btdEditingTitle("TORVEK 2009", "/maps/Hill.BTD"), "TORVEK 2009 - editing: Hill.BTD");
  EXPECT_EQ(btdEditingTitle("TORVEK 2009", ""), "TORVEK 2009");
  // Only the opening of the help text is compared; it ends with the data file's name.
  EXPECT_EQ(mapSizeHelpTag("Hill.TXT").substr(0, 71),
            "these map's name and size infos are coming out of the map's data file H");
}
