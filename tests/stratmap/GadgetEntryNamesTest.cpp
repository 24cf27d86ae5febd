/*
 * Tests the functions that build gadget entry names from a list index and the settings. Names are
 * a settings prefix plus the index padded to a pattern. Some lists use a fixed name for every
 * index, and a negative index gives an error text. gadgetEntryName picks the builder by list, and
 * some lists have no name at all.
 */
#include "stratmap/GadgetEntryNames.h"

#include <gtest/gtest.h>

#include "stratmap/StratMapTestSupport.h"

using namespace torvek;
using torvek::test::defaultSettings;

// Below 100 the default pattern pads to two digits, so 7 gives "07". From 100 the digits are
// written as they are. The arrow builder's error text reads StraMapArea, as checked here.
TEST(GadgetEntryNames, NamesAndErrorTexts) {
  const Settings s = defaultSettings();
  struct Case {
    std::string (*name)(int32_t, const Settings&);
    int32_t index;
    const char* expected;
  };
  const Case cases[] = {
      {GetGDGNameStraMapArea, 0, "STRAMAPAREA00"},
      {GetGDGNameStraMapArea, 7, "STRAMAPAREA07"},
      {GetGDGNameStraMapArea, 123, "STRAMAPAREA123"},
      {GetGDGNameStraMapArea, -1, "Error in index for GDG StraMapArea"},
      {GetGDGNameStraArrow, 5, "STRAARROW05"},
      {GetGDGNameStraArrow, 99, "STRAARROW99"},
      {GetGDGNameStraArrow, 100, "STRAARROW100"},
      {GetGDGNameStraArrow, -3, "Error in index for GDG StraMapArea"},
      {GetGDGNameSENAME, 0, "SENAME00"},
      {GetGDGNameSENAME, -1, "Error in index for GDG SENAME"},
      {GetGDGNameDebriefStra, 12, "DESTRATMAP12"},
      {GetGDGNameDebriefStra, -1, "Error in index for GDG DebriefStraMap"},
      {GetGDGNameSEMAP, 0, "SEMAP"},
      {GetGDGNameSEMAP, 41, "SEMAP"},
      {GetGDGNameSEMAP, -1, "Error in index for GDG SEMAP"},
      {GetGDGNameSESHIP, 2, "SESHIP"},
      {GetGDGNameSESHIP, -1, "Error in index for GDG SESHIP"},
  };
  // The index is streamed on failure so the failing row can be identified.
  for (const Case& c : cases) EXPECT_EQ(c.name(c.index, s), c.expected) << c.index;
}

TEST(GadgetEntryNames, PrefixAndPatternComeFromTheSettings) {
  Settings s = defaultSettings();
  s.gSyntaxGDGStraMap = "AREA";
  // A three-character pattern pads to three digits, so index 7 becomes "AREA007".
  s.gSyntaxGDGStraFormat = "000";
  EXPECT_EQ(GetGDGNameStraMapArea(7, s), "AREA007");
  // Arrows from 100 on take plain digits whatever the pattern.
  EXPECT_EQ(GetGDGNameStraArrow(100, s), "STRAARROW100");
  // The arrow builder uses the pattern but not the map prefix. It keeps STRAARROW with the setting
  // changed.
  EXPECT_EQ(GetGDGNameStraArrow(5, s), "STRAARROW005");
}

TEST(GadgetEntryNames, ByList) {
  const Settings s = defaultSettings();
  EXPECT_EQ(gadgetEntryName(SmList::SM, 3, s), "STRAMAPAREA03");
  // Naval lists give SESHIP for any index. RedCircle and Gadgets have no name, so the result is
  // empty.
  EXPECT_EQ(gadgetEntryName(SmList::NavalAxis, 3, s), "SESHIP");
  EXPECT_EQ(gadgetEntryName(SmList::Debrief, 3, s), "DESTRATMAP03");
  EXPECT_EQ(gadgetEntryName(SmList::RedCircle, 3, s), "");
  EXPECT_EQ(gadgetEntryName(SmList::Gadgets, 3, s), "");
}
