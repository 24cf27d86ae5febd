#include "gadgets/GadgetColumns.h"

#include <gtest/gtest.h>

#include "core/ListBoxTestSupport.h"
#include "stratmap/StratMapDocument.h"

using namespace torvek;
using torvek::test::makeList;

TEST(GadgetColumns, LookupTableForEveryListAndBothMapModes) {
  using S = XYListStyle;
  struct Case {
    std::optional<SmList> focus;
    bool gadgetRects;
    ColumnLookup expected;
  };
  const ColumnLookup rect8{2, 3, 4, 5, 2, 3, 6, 7, 0, 1, -1, -1, S::Rectangles};
  const Case cases[] = {
      {SmList::SM, true, {4, 5, 6, 7, 4, 5, 9, 10, 0, 1, -1, -1, S::Rectangles}},
      {SmList::SM, false, {2, 3, 6, 7, 4, 5, 9, 10, 0, 1, -1, -1, S::Points}},
      {SmList::SA, true, {4, 5, 6, 7, 4, 5, 9, 10, 0, 1, 2, 3, S::Rectangles}},
      {SmList::SA, false, {4, 5, 6, 7, 4, 5, 9, 10, 0, 1, 2, 3, S::Rectangles}},
      {SmList::Gadgets, true, {1, 2, 3, 4, 1, 2, -1, -1, -1, 0, -1, -1, S::Rectangles}},
      {SmList::Gadgets, false, {1, 2, 3, 4, 1, 2, -1, -1, -1, 0, -1, -1, S::Rectangles}},
      {SmList::SEMAP, true, rect8},
      {SmList::SENAME, false, rect8},
      {SmList::NavalAllied, true, rect8},
      {SmList::NavalAxis, false, rect8},
      {SmList::Debrief, true, rect8},
      {SmList::RedCircle, true, {2, 3, -1, -1, 2, 3, -1, -1, 0, 1, -1, -1, S::Points}},
      {SmList::RedCircle, false, {2, 3, -1, -1, 2, 3, -1, -1, 0, 1, -1, -1, S::Points}},
      {std::nullopt, true, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, S::NoList}},
      {std::nullopt, false, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, S::NoList}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(columnLookup(c.focus, c.gadgetRects), c.expected)
        << (c.focus ? listControlName(*c.focus) : "none") << " rects " << c.gadgetRects;
  }
}

TEST(GadgetColumns, TheGadgetColumnsAgreeWithTheDocument) {
  for (SmList list : kAllSmLists) {
    const ColumnLookup c = columnLookup(list, true);
    EXPECT_EQ(c.gdgName, gadgetNameColumn(list).value_or(-1)) << listControlName(list);
    EXPECT_EQ(c.gdgOffset, gadgetOffsetColumn(list).value_or(-1)) << listControlName(list);
  }
}

TEST(GadgetColumns, MaximumExtentOfTheRows) {
  const ColumnLookup debrief = columnLookup(SmList::Debrief, true);
  // X 100 + W 50, and X 300 with an empty W.
  auto list = makeList(8, {"0|a|100|0|50|20", "1|b|300|10||"});
  EXPECT_EQ(GetMaximumWidth(*list, debrief), 300);
  EXPECT_EQ(GetMaximumHeight(*list, debrief), 20);
  // Sums are taken as numbers before they are cut to whole pixels.
  list = makeList(8, {"0|a|10.5|0|20.5|0"});
  EXPECT_EQ(GetMaximumWidth(*list, debrief), 31);
  // The red-circle list has no size: the largest X alone.
  const ColumnLookup red = columnLookup(SmList::RedCircle, true);
  list = makeList(4, {"0|a|700|5", "1|b|20|800"});
  EXPECT_EQ(GetMaximumWidth(*list, red), 700);
  EXPECT_EQ(GetMaximumHeight(*list, red), 800);
  EXPECT_EQ(GetMaximumWidth(*makeList(8, {}), debrief), 0);
  EXPECT_EQ(GetMaximumWidth(*list, columnLookup(std::nullopt, true)), 0);
}

TEST(GadgetColumns, BackdropAreaFollowsTheFocusedList) {
  const BackdropArea enlarged = kEnlargedBackdropArea;
  // Outside the map and arrow lists, without a picture, back to 800 x 600.
  EXPECT_EQ(fittedBackdropArea(enlarged, SmList::Debrief, 700, 500, false), kDefaultBackdropArea);
  // Never below what the rows reach.
  EXPECT_EQ(fittedBackdropArea(enlarged, SmList::Debrief, 900, 500, false), (BackdropArea{900, 600}));
  // The map and arrow lists and a backdrop picture keep the area.
  EXPECT_EQ(fittedBackdropArea(enlarged, SmList::SM, 700, 500, false), enlarged);
  EXPECT_EQ(fittedBackdropArea(enlarged, SmList::SA, 700, 500, false), enlarged);
  EXPECT_EQ(fittedBackdropArea(enlarged, SmList::Debrief, 700, 500, true), enlarged);
  // Rows reaching beyond the area widen it exactly to them; rows reaching
  // exactly to it change nothing.
  EXPECT_EQ(fittedBackdropArea(kDefaultBackdropArea, SmList::SM, 2000, 700, false), (BackdropArea{2000, 700}));
  EXPECT_EQ(fittedBackdropArea(kDefaultBackdropArea, SmList::SEMAP, 800, 600, false), kDefaultBackdropArea);
}

TEST(GadgetColumns, ShowingAndHidingTheGadgetColumns) {
  // Hiding zeroes the two GDG entries and keeps every other width; showing
  // takes their pixel widths from the stored setting, 100 and 80 where the
  // setting gives none.
  struct Case {
    SmList list;
    bool show;
    const char* current;
    const char* stored;
    const char* expected;
  };
  const Case cases[] = {
      {SmList::SM, false, "1,2,3,4,5,6,7,8,9,10,11", "", "1,2,3,4,5,6,7,8,9,0,0"},
      {SmList::SM, true, "1,2,3,4,5,6,7,8,9,0,0", "40,*,*,*,*,*,*,*,0,120,90", "1,2,3,4,5,6,7,8,9,120,90"},
      {SmList::SM, true, "1,2,3,4,5,6,7,8,9,0,0", "40,*,*,*,*,*,*,*,0,0,0", "1,2,3,4,5,6,7,8,9,100,80"},
      {SmList::SA, true, "40", "40,*,40,*,*,*,*,*,0,*,25%", "40,*,*,*,*,*,*,*,*,100,80"},
      {SmList::SA, false, "40,*,40,*,*,*,*,*,0,100,80", "", "40,*,40,*,*,*,*,*,0,0,0"},
      {SmList::NavalAxis, false, "40,*,*,*,*,*,100,80", "", "40,*,*,*,*,*,0,0"},
      {SmList::Debrief, true, "40,*,*,*,*,*,0,0", "40,*,*,*,*,*,70,60", "40,*,*,*,*,*,70,60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    EXPECT_EQ(gadgetColumnWidths(c.list, c.show, c.current, c.stored), c.expected);
  }
  // The two lists without gadget columns have none to switch.
  EXPECT_EQ(gadgetColumnWidths(SmList::RedCircle, false, "7,7", ""), std::nullopt);
  EXPECT_EQ(gadgetColumnWidths(SmList::Gadgets, true, "", ""), std::nullopt);
}

TEST(GadgetColumns, ShowingTakesEachListsStoredWidths) {
  Settings s;
  s.InitProperties();
  s.gSMListBoxSMColumnWidths = "40,*,*,*,*,*,*,*,0,130,70";
  StratMapDocument doc;
  doc.list(SmList::SM).setColumnWidths("30,*,*,*,*,*,*,*,0,0,0");
  doc.list(SmList::RedCircle).setColumnWidths("7,7,7,7");
  ActionShowGDGNamesAndOffsets(doc, true, s);
  EXPECT_EQ(doc.list(SmList::SM).ColumnWidths(), "30,*,*,*,*,*,*,*,0,130,70");
  EXPECT_EQ(doc.list(SmList::Debrief).ColumnWidths(), "*,*,*,*,*,*,100,80");
  EXPECT_EQ(doc.list(SmList::RedCircle).ColumnWidths(), "7,7,7,7");
}

TEST(GadgetColumns, HiddenGadgetColumnsKeepTheirStoredWidths) {
  // A window closing with the columns hidden stores its other widths and
  // leaves the GDG entries as they were, so they come back at that width.
  EXPECT_EQ(columnWidthsToStore(SmList::SM, false, "50,*,*,*,*,*,*,*,0,0,0", "40,*,*,*,*,*,*,*,0,130,70"),
            "50,*,*,*,*,*,*,*,0,130,70");
  EXPECT_EQ(columnWidthsToStore(SmList::SM, true, "50,*,*,*,*,*,*,*,0,90,60", "40,*,*,*,*,*,*,*,0,130,70"),
            "50,*,*,*,*,*,*,*,0,90,60");
  EXPECT_EQ(columnWidthsToStore(SmList::RedCircle, false, "40,*", "9,9"), "40,*");
}
