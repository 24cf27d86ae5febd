/*
 * Checks Renumbering, which renumbers the maps by their row positions, padded for the map count.
 * Each reference that named a map's old number by value follows that map to its new number. Gadget
 * names are reset to the rows' positions, and the settings decide whether gadget offsets are
 * cleared. RenumberingList is also checked; it rewrites only one list's gadget columns. setMaps
 * builds map rows named m0, m1, and so on from a list of number texts.
 */
#include "stratmap/Renumbering.h"

#include <gtest/gtest.h>

#include "stratmap/MapNumbers.h"
#include "stratmap/StratMapTestSupport.h"

using namespace torvek;
using namespace torvek::test;
using Rows = std::vector<std::string>;

namespace {

// Maps named m0, m1 ... numbered with the given texts.
void setMaps(StratMapDocument& doc, const Rows& numbers) {
  Rows rows;
  // Row i reads "<number>|m<i>".
  for (size_t i = 0; i < numbers.size(); ++i) rows.push_back(numbers[i] + "|m" + std::to_string(i));
  setRows(doc, SmList::SM, rows);
}

Rows twelveNumbers() {
  Rows numbers;
  // Twelve maps pad to two digits: "00" to "11".
  for (int i = 0; i < 12; ++i) numbers.push_back(formatWithDigits(i, 2));
  return numbers;
}

}  // namespace

TEST(Renumbering, PaddingFollowsTheMapCount) {
  struct Case {
    int32_t maps;
    const char* first;
    const char* last;
  };
  const Case cases[] = {{1, "0", "0"},        {10, "0", "9"},       {11, "00", "10"},
                        {100, "00", "99"},    {101, "000", "100"},  {1000, "000", "999"},
                        {1001, "0000", "1000"}};
  for (const Case& c : cases) {
    StratMapDocument doc;
    // Every map starts out numbered "5": the old numbers do not matter, only the row positions do.
    setMaps(doc, Rows(c.maps, "5"));
    Renumbering(doc, defaultSettings(false));
    const Rows numbers = columnOf(doc, SmList::SM, MapCol::Number);
    EXPECT_EQ(numbers.front(), c.first) << c.maps;
    EXPECT_EQ(numbers.back(), c.last) << c.maps;
    // Gadget names take at least two digits apart from the map padding. One map is numbered "0"
    // but its gadget name is STRAMAPAREA00, and the 1001st map's is STRAMAPAREA1000.
    EXPECT_EQ(doc.list(SmList::SM).Cell(c.maps - 1, MapCol::GdgName),
              "STRAMAPAREA" + formatWithDigits(c.maps - 1, 2))
        << c.maps;
  }
}

TEST(Renumbering, ExchangedMapsTakeTheirReferencesAlong) {
  StratMapDocument doc;
  Rows numbers = twelveNumbers();
  // After the swap, row 0 holds old map 1 and row 1 holds old map 0. Every reference to "00" must
  // become "01" and every reference to "01" must become "00".
  std::swap(numbers[0], numbers[1]);  // maps 00 and 01 dragged past each other
  setMaps(doc, numbers);
  setRows(doc, SmList::SA, {"00||01", "01||00", "1||2", "00||00"});
  setRows(doc, SmList::NavalAllied, {"0", "01"});
  setRows(doc, SmList::SEMAP, {"00|a", "01|b", "02|c"});
  Renumbering(doc, defaultSettings(false));
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::Number)[0], "00");
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::Name)[0], "m0");  // names stay with their rows
  // "1||2" reads old maps 1 and 2, which become "00" and "02".
  EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::Start), Rows({"01", "00", "00", "01"}));
  EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::End), Rows({"00", "01", "02", "01"}));
  EXPECT_EQ(columnOf(doc, SmList::NavalAllied, RectCol::Number), Rows({"01", "00"}));
  // Rows keep their order; sorting puts them beside their maps.
  EXPECT_EQ(columnOf(doc, SmList::SEMAP, RectCol::Number), Rows({"01", "00", "02"}));
  const ListBoxData& maps = doc.list(SmList::SM);
  // The old-number tag keeps the value each row had before renumbering.
  EXPECT_EQ(tagInt(maps.CellTag(0, MapCol::OldNumber)), 1);
  EXPECT_EQ(tagInt(maps.CellTag(1, MapCol::OldNumber)), 0);
}

TEST(Renumbering, ReferencesMatchByValue) {
  StratMapDocument doc;
  Rows numbers = twelveNumbers();
  // Map 05 moves to row 0, so old maps 0 to 4 move down one row each.
  std::rotate(numbers.begin(), numbers.begin() + 5, numbers.begin() + 6);  // map 05 to the top
  setMaps(doc, numbers);
  setRows(doc, SmList::SA, {"2||02", "002||5", "05||5.0"});
  setRows(doc, SmList::Debrief, {"5", "05", "7"});
  Renumbering(doc, defaultSettings(false));
  // "2", "02" and "002" all name old map 2, now at row 3, so they become "03". "5" and "5.0" name
  // old map 5 and become "00".
  EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::Start), Rows({"03", "03", "00"}));
  EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::End), Rows({"03", "00", "00"}));
  // "7" names a map that kept its row, and only its padding changes.
  EXPECT_EQ(columnOf(doc, SmList::Debrief, RectCol::Number), Rows({"00", "00", "07"}));
}

TEST(Renumbering, ReferencesWithoutANumberMatchNoMap) {
  StratMapDocument doc;
  // A map row just added has an empty number; another holds no number at all.
  setMaps(doc, {"0", "", "1", "abc"});
  setRows(doc, SmList::SA, {"0||", "||1", "-1||abc", "1|| "});
  Renumbering(doc, defaultSettings(false));
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::Number), Rows({"0", "1", "2", "3"}));
  // Map rows without a number match no reference, so "" and " " stay as they are. "1" names old
  // map 1, now at row 2.
  EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::Start), Rows({"0", "", "-1", "2"}));
  EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::End), Rows({"", "2", "abc", " "}));
  const ListBoxData& maps = doc.list(SmList::SM);
  EXPECT_EQ(tagInt(maps.CellTag(1, MapCol::OldNumber)), -1);
  // Rows with no number read back -1 in the old-number tag, yet a reference reading "-1" still
  // matches none of them.
  EXPECT_EQ(tagInt(maps.CellTag(3, MapCol::OldNumber)), -1);
}

TEST(Renumbering, SharedOldNumberAndMissingMaps) {
  StratMapDocument doc;
  setMaps(doc, {"3", "3", "4", "0", "1"});
  setRows(doc, SmList::SA, {"3||7", "4||007"});
  Renumbering(doc, defaultSettings(false));
  // The upper of two rows numbered 3 wins; references to no map keep their text.
  EXPECT_EQ(rowsOf(doc, SmList::SA)[0].substr(0, 4), "0||7");
  // "4" names row 2 and becomes "2". "3" goes to row 0, the upper of the two rows numbered 3.
  EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::Start), Rows({"0", "2"}));
  EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::End), Rows({"7", "007"}));
}

TEST(Renumbering, EmptyMapListLeavesReferences) {
  StratMapDocument doc;
  setRows(doc, SmList::SA, {"05||3"});
  setRows(doc, SmList::Debrief, {"1", "2"});
  Renumbering(doc, defaultSettings(false));
  EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::Start), Rows({"05"}));
  // With no maps the references keep their text, but gadget names are still given by row.
  EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::GdgName), Rows({"STRAARROW00"}));
  EXPECT_EQ(columnOf(doc, SmList::Debrief, RectCol::GdgName), Rows({"DESTRATMAP00", "DESTRATMAP01"}));
}

TEST(Renumbering, GadgetNamesFollowRowsAndOffsetsFollowTheSetting) {
  // Runs the same document once with offsets cleared and once with them kept.
  for (bool clear : {true, false}) {
    StratMapDocument doc;
    setMaps(doc, {"1", "0"});
    // The arrow's tenth and eleventh columns hold a gadget name and an offset.
    setRows(doc, SmList::SA, {"0||1||1|2|3|4||old|00A0h"});
    setRows(doc, SmList::SENAME, {"1", "0", "0"});
    setRows(doc, SmList::RedCircle, {"1|x|3|4"});
    doc.list(SmList::SA).setCellTag(0, ArrowCol::GdgOffset, std::string("picture"));
    doc.list(SmList::SA).setCellTag(0, ArrowCol::Width, true);
    Renumbering(doc, defaultSettings(clear));
    const ListBoxData& arrows = doc.list(SmList::SA);
    EXPECT_EQ(arrows.Cell(0, ArrowCol::GdgName), "STRAARROW00");
    // Clearing empties both the offset text and its cell tag. Keeping leaves both in place.
    EXPECT_EQ(arrows.Cell(0, ArrowCol::GdgOffset), clear ? "" : "00A0h");
    EXPECT_EQ(arrows.CellTag(0, ArrowCol::GdgOffset).has_value(), !clear);
    EXPECT_TRUE(tagBool(arrows.CellTag(0, ArrowCol::Width)));  // size marks stay
    EXPECT_EQ(columnOf(doc, SmList::SENAME, RectCol::GdgName),
              Rows({"SENAME00", "SENAME01", "SENAME02"}));
    // Old map 1 is now row 0. Two maps need one digit, so the circle row becomes "0".
    EXPECT_EQ(rowsOf(doc, SmList::RedCircle), Rows({"0|x|3|4"}));
  }
}

TEST(Renumbering, OneListsGadgetColumnsOnly) {
  StratMapDocument doc;
  setMaps(doc, {"1", "0"});
  setRows(doc, SmList::NavalAxis, {"1||||||x|12h", "0||||||y|13h"});
  RenumberingList(doc, SmList::NavalAxis, defaultSettings(true));
  // Every naval row gets the same gadget name, not one numbered by row, and its offset is cleared.
  // The map numbers in the list itself are not renumbered.
  EXPECT_EQ(rowsOf(doc, SmList::NavalAxis), Rows({"1||||||SESHIP|", "0||||||SESHIP|"}));
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::Number), Rows({"1", "0"}));
}
