/*
 * Checks how map rows are found by number and how a map's number text and name are carried into
 * the rows that refer to it. Those rows are the arrow ends and the six per-map, naval and circle
 * lists. It also checks how the lists are ordered before a save. The last test sets a rename,
 * which finds referring rows through the document's index, against carriedByReading. That helper
 * works out the same result by scanning every row of a cellsOf snapshot, after each kind of list
 * edit.
 */
#include "stratmap/MapReferences.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

#include "stratmap/CellEditing.h"
#include "stratmap/ListSorting.h"
#include "stratmap/ListTasks.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapEditFixture.h"
#include "stratmap/StratMapTestSupport.h"

using namespace torvek;
using namespace torvek::test;
using Rows = std::vector<std::string>;

TEST(MapLookups, GetMapNameAndNumber) {
  StratMapDocument doc;
  // Rows are given as cells joined by '|'. Both "05" and "5" read as map 5, and the lookup returns
  // the first match, so map 5 is "first five" with the number text "05".
  setRows(doc, SmList::SM, {"", "05|first five", "5|second five", "007|seven", "11|eleven"});
  struct Case {
    int32_t n;
    const char* name;
    const char* number;
  };
  const Case cases[] = {{5, "first five", "05"}, {7, "seven", "007"}, {11, "eleven", "11"},
                        // An empty number cell is no map 0.
                        {0, "", ""},
                        {12, "", ""},
                        {-1, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetMapName(doc, c.n), c.name) << c.n;
    EXPECT_EQ(GetMapNumber(doc, c.n), c.number) << c.n;
  }
  // An empty document has no maps, so the lookup gives empty text rather than failing.
  EXPECT_EQ(GetMapNumber(StratMapDocument(), 0), "");
}

TEST(MapLookups, NavalMapsCompareTexts) {
  StratMapDocument doc;
  // The naval row holds "05". Only the map whose number text is exactly "05" counts as naval, so
  // matching here is by text, not by value.
  setRows(doc, SmList::SM, {"04|a", "05|b", "5|c", ""});
  setRows(doc, SmList::NavalAxis, {"05"});
  setRows(doc, SmList::NavalAllied, {""});
  EXPECT_FALSE(IsNavalMap(doc, SmList::SM, 0, 0));
  EXPECT_TRUE(IsNavalMap(doc, SmList::SM, 1, 0));
  EXPECT_FALSE(IsNavalMap(doc, SmList::SM, 2, 0));  // "5" is not "05"
  EXPECT_FALSE(IsNavalMap(doc, SmList::SM, 3, 0));  // empty beside an empty naval row
  // Row indices outside the map list are never naval.
  EXPECT_FALSE(IsNavalMap(doc, SmList::SM, -1, 0));
  EXPECT_FALSE(IsNavalMap(doc, SmList::SM, 4, 0));
}

TEST(MapReferences, ActualizeMapNameCarriesNumberAndName) {
  StratMapDocument doc;
  setRows(doc, SmList::SM, {"0|zero", "1|one", "2|two", "3|three"});
  setRows(doc, SmList::SA, {"3||1", "0||03", "2||0", "||"});
  setRows(doc, SmList::NavalAllied, {"3", "3"});
  setRows(doc, SmList::RedCircle, {"0", "03"});
  // The name is written straight into the cell, so only ActualizeMapName can carry it to the other
  // lists.
  doc.list(SmList::SM).setCell(3, MapCol::Name, "Three");
  ActualizeMapName(doc, 3);
  EXPECT_EQ(rowsOf(doc, SmList::SA)[0].substr(0, 11), "3|Three|1||");
  // The end "03" matches map 3 by value and is rewritten to the map's own text "3".
  EXPECT_EQ(rowsOf(doc, SmList::SA)[1].substr(0, 11), "0||3|Three|");
  // Only the first row of the other lists.
  EXPECT_EQ(columnOf(doc, SmList::NavalAllied, RectCol::Name), Rows({"Three", ""}));
  // The first circle row names map 0, so it is left alone, and the second row is the first one
  // naming map 3.
  EXPECT_EQ(rowsOf(doc, SmList::RedCircle), Rows({"0|||", "3|Three||"}));
  // Every arrow's sort key is refreshed, the empty one included.
  EXPECT_EQ(columnOf(doc, SmList::SA, ArrowCol::SortKey), Rows({"31", "03", "20", ""}));
}

TEST(MapReferences, ActualizeMapNameNeedsARowIndexAsNumber) {
  StratMapDocument doc;
  setRows(doc, SmList::SM, {"0|a", "12|b"});
  setRows(doc, SmList::SA, {"12||0"});
  // Map row 1 is numbered 12, which is not a row index of a two-map list, and row 5 does not
  // exist. Neither call touches the arrows, so even the sort key stays empty.
  ActualizeMapName(doc, 1);
  ActualizeMapName(doc, 5);
  EXPECT_EQ(rowsOf(doc, SmList::SA), Rows({"12||0||||||||"}));
}

TEST(MapReferences, IndexFormatPadsAndCarries) {
  StratMapDocument doc;
  Rows maps;
  // Eleven maps, numbered 0 to 10, need two digits.
  for (int i = 0; i <= 10; ++i) maps.push_back(std::to_string(i) + "|m" + std::to_string(i));
  setRows(doc, SmList::SM, maps);
  setRows(doc, SmList::SA, {"7||10", "||"});
  setRows(doc, SmList::SEMAP, {"0", "1"});
  // Passing -1 reformats every map row and gives it its gadget name, then carries the new texts
  // into every reference.
  ActualizeIndexFormat(doc, -1, defaultSettings());
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::Number).front(), "00");
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::Number).back(), "10");
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::GdgName).back(), "STRAMAPAREA10");
  EXPECT_EQ(rowsOf(doc, SmList::SA)[0].substr(0, 16), "07|m7|10|m10||||");
  // An empty reference is no map 0.
  EXPECT_EQ(rowsOf(doc, SmList::SA)[1].substr(0, 4), "||||");
  EXPECT_EQ(rowsOf(doc, SmList::SEMAP)[0], "00|m0||||||");

  // Back to ten maps: one digit again. One row alone keeps its gadget name.
  doc.list(SmList::SM).RemoveRow(10);
  doc.list(SmList::SM).setCell(3, MapCol::GdgName, "kept");
  ActualizeIndexFormat(doc, 3, defaultSettings());
  // With ten maps the width falls back to one digit, so "03" becomes "3". Passing a single row
  // index reformats only that row.
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::Number)[3], "3");
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::GdgName)[3], "kept");
  ActualizeIndexFormat(doc, -1, defaultSettings());
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::Number)[9], "9");
}

TEST(ListSorting, SortBeforeSaveOrdersByMapNumber) {
  StratMapDocument doc;
  setRows(doc, SmList::SM, {"0|a", "1|b", "2|c", "3|d"});
  // Each arrow is start|startName|end, with a label in the eighth column.
  setRows(doc, SmList::SA, {"1||3|||||ab", "0||2|||||cd", "1||0|||||ef"});
  setRows(doc, SmList::NavalAxis, {"3", "1"});
  setRows(doc, SmList::Debrief, {"2", "0", "1", "3"});
  setRows(doc, SmList::Gadgets, {"z", "a"});
  // Arrows are ordered by start, then end (02, 10, 13). Their names are filled in and the sort key
  // becomes start plus end text.
  SortBeforeSave(doc, defaultSettings());
  const Rows arrows = rowsOf(doc, SmList::SA);
  ASSERT_EQ(arrows.size(), 3u);
  // Moved rows get the gadget names of their new positions.
  EXPECT_EQ(arrows[0], "0|a|2|c||||cd|02|STRAARROW00|");
  EXPECT_EQ(arrows[1], "1|b|0|a||||ef|10|STRAARROW01|");
  EXPECT_EQ(arrows[2], "1|b|3|d||||ab|13|STRAARROW02|");
  EXPECT_EQ(columnOf(doc, SmList::NavalAxis, RectCol::Number), Rows({"1", "3"}));
  EXPECT_EQ(columnOf(doc, SmList::Debrief, RectCol::Number), Rows({"0", "1", "2", "3"}));
  // The gadget list is not reordered.
  EXPECT_EQ(columnOf(doc, SmList::Gadgets, GadgetCol::Label), Rows({"z", "a"}));
}

TEST(ListSorting, TextOrderForNumbersOfNoMap) {
  StratMapDocument doc;
  Rows maps;
  for (int i = 0; i < 10; ++i) maps.push_back(std::to_string(i));
  setRows(doc, SmList::SM, maps);
  // "12" names no map among the ten, and the rows end up in text order, "12" before "5", the
  // reverse of their values.
  setRows(doc, SmList::NavalAllied, {"5", "12"});
  SortBeforeSave(doc, defaultSettings());
  EXPECT_EQ(columnOf(doc, SmList::NavalAllied, RectCol::Number), Rows({"12", "5"}));
}

namespace {

using Cells = std::array<std::vector<std::vector<std::string>>, kSmListCount>;

// Takes a snapshot of every cell of every list, indexed by smIndex, so two documents can be
// compared whole.
Cells cellsOf(const StratMapDocument& doc) {
  Cells out;
  for (SmList which : kAllSmLists) {
    const ListBoxData& d = doc.list(which);
    for (int32_t r = 0; r < d.ListCount(); ++r) {
      std::vector<std::string> row;
      for (int32_t c = 0; c < d.ColumnCount(); ++c) row.push_back(d.Cell(r, c));
      out[smIndex(which)].push_back(row);
    }
  }
  return out;
}

// What carrying map row `row` into the other lists gives, worked out from
// the cells alone by reading every row: every arrow end naming the map, the
// first row naming it in each of the six other lists, and every arrow's
// sort key made its start and end texts.
Cells carriedByReading(Cells cells, int32_t row) {
  const auto& maps = cells[smIndex(SmList::SM)];
  const std::optional<int32_t> k = mapReference(maps[row][MapCol::Number]);
  // A number that is not a row index of the map list carries nothing, as ActualizeMapName does
  // when a map is numbered past the list.
  if (!k || *k < 0 || *k >= static_cast<int32_t>(maps.size())) return cells;
  const std::string number = maps[row][MapCol::Number], name = maps[row][MapCol::Name];
  for (auto& arrow : cells[smIndex(SmList::SA)]) {
    for (const auto& [numberCol, nameCol] : {std::pair{ArrowCol::Start, ArrowCol::StartName},
                                             std::pair{ArrowCol::End, ArrowCol::EndName}}) {
      // References match by value, so an end reading "03" is rewritten to map 3's own text.
      if (mapReference(arrow[numberCol]) != k) continue;
      arrow[numberCol] = number;
      arrow[nameCol] = name;
    }
    // Every arrow's sort key is rebuilt, whether or not it referred to the map.
    arrow[ArrowCol::SortKey] = arrow[ArrowCol::Start] + arrow[ArrowCol::End];
  }
  // In these lists only the first row naming the map is changed, hence the break.
  for (SmList which : {SmList::SEMAP, SmList::SENAME, SmList::NavalAllied, SmList::NavalAxis, SmList::Debrief,
                       SmList::RedCircle}) {
    for (auto& r : cells[smIndex(which)]) {
      if (mapReference(r[RectCol::Number]) != k) continue;
      r[RectCol::Number] = number;
      r[RectCol::Name] = name;
      break;
    }
  }
  return cells;
}

}  // namespace

// A rename finds the referring rows through the document's index, which must
// follow every kind of change of the lists: after each of these edits a
// rename changes exactly what reading every row would.
TEST(MapReferences, ARenameReachesTheSameRowsAsReadingThemAllAfterAnyEdit) {
  const Settings s = defaultSettings();
  StratMapDocument doc;
  fillFixture(doc);
  ListBoxData& maps = doc.list(SmList::SM);
  ListBoxData& arrows = doc.list(SmList::SA);
  auto selectMap = [&](int32_t row) {
    maps.deselectAll();
    maps.setSelected(row, true);
  };
  struct Step {
    const char* what;
    std::function<void()> edit;
    int32_t renamed;  // the map row renamed after the edit
  };
  // Each step edits the document and then renames a map row chosen for the state after that edit.
  // Steps that add, delete, undo, drag or empty rows shift the row indices the index must keep
  // track of.
  const std::vector<Step> steps = {
      {"nothing yet", [] {}, 1},
      {"the same map again", [] {}, 1},
      {"an arrow's end edited", [&] { editCell(doc, SmList::SA, 3, ArrowCol::End, "3", s); }, 3},
      {"an arrow's start written unpadded", [&] { arrows.setCell(2, ArrowCol::Start, "02"); }, 2},
      {"a map added above", [&] { selectMap(1); ThisListBoxTask(doc, SmList::SM, kTaskAddAbove, s); }, 2},
      {"a map deleted", [&] { selectMap(0); ThisListBoxTask(doc, SmList::SM, kTaskDelete, s); }, 0},
      {"undone", [&] { doc.EditUndoAction(); }, 2},
      {"a map dragged, then renumbered", [&] { maps.MoveRow(0, 3); Renumbering(doc, s); }, 3},
      {"an arrow dragged", [&] { arrows.MoveRow(4, 0); }, 1},
      {"a per-map row removed", [&] { doc.list(SmList::SEMAP).RemoveRow(0); }, 0},
      {"the arrows emptied", [&] { arrows.DeleteAllRows(); }, 1},
  };
  int n = 0;
  for (const Step& step : steps) {
    step.edit();
    // A fresh name each time makes a row the index missed keep an older name, so the comparison
    // catches it.
    const std::string name = "Renamed" + std::to_string(n++);
    // The expected cells come from the document after the edit. The new name is set first so that
    // carriedByReading carries it.
    Cells expected = cellsOf(doc);
    expected[smIndex(SmList::SM)][step.renamed][MapCol::Name] = name;
    expected = carriedByReading(expected, step.renamed);
    // The rename must be accepted, or the comparison below would be checking an unchanged
    // document.
    ASSERT_TRUE(editCell(doc, SmList::SM, step.renamed, MapCol::Name, name, s).accepted) << step.what;
    EXPECT_EQ(cellsOf(doc), expected) << step.what;
  }
}
