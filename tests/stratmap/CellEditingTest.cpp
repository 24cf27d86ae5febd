// Editing cells in place: which columns may be edited, the rules a text
// must meet, and what follows from an accepted edit.

#include <gtest/gtest.h>

#include "stratmap/CellEditing.h"
#include "stratmap/EditableColumns.h"
#include "stratmap/ListLook.h"
#include "stratmap/StratMapEditFixture.h"

namespace torvek {
namespace {

// One letter per column, E for editable and . for not, so a whole list's pattern compares as one
// string.
std::string editableText(const ListBoxData& data) {
  std::string out;
  for (int32_t c = 0; c < data.ColumnCount(); ++c) out += data.ColumnEditable(c) ? 'E' : '.';
  return out;
}

TEST(CellEditing, EditableColumnsOfEachList) {
  StratMapDocument doc(0);
  test::fillFixture(doc);
  // SetListboxConfigs sets the editable flags that the loop below reads from each list.
  SetListboxConfigs(doc);
  const std::pair<SmList, const char*> expected[] = {
      {SmList::SM, ".EEEEEEEE.."},     {SmList::SA, "E.E.EEEEE.."},  {SmList::Gadgets, ".EEEEE"},
      {SmList::SEMAP, "..EEEE.."},     {SmList::SENAME, "..EEEE.."}, {SmList::NavalAllied, "E.EEEE.."},
      {SmList::NavalAxis, "E.EEEE.."}, {SmList::Debrief, "..EEEEEE"}, {SmList::RedCircle, "..EE"},
  };
  for (const auto& [list, columns] : expected) {
    EXPECT_EQ(editableText(doc.list(list)), columns) << listControlName(list);
    // isEditableColumn must agree with the flag stored on the list, column by column.
    for (int32_t c = 0; c < columnCount(list); ++c)
      EXPECT_EQ(isEditableColumn(doc, list, c), columns[c] == 'E') << listControlName(list) << " " << c;
  }
  // Drag reordering on the map list makes every column read-only, and editCell then refuses with a
  // message. Turning it off brings back the same pattern as before.
  EnableDragReorderListBoxSM(doc, true);
  EXPECT_EQ(editableText(doc.list(SmList::SM)), "...........");
  EXPECT_FALSE(isEditableColumn(doc, SmList::SM, MapCol::Name));
  EXPECT_EQ(editCell(doc, SmList::SM, 0, MapCol::Name, "x").message, "This column cannot be edited.");
  EnableDragReorderListBoxSM(doc, false);
  EXPECT_EQ(editableText(doc.list(SmList::SM)), ".EEEEEEEE..");
}

// Maps "00" to "11": a reference takes the map list's own number text.
TEST(CellEditing, AMapReferenceBecomesTheMapsNumberTextAndName) {
  StratMapDocument doc(0);
  // fillMaps creates twelve maps named Map0 to Map11, with two-digit number texts.
  test::fillMaps(doc, 12);
  test::setRows(doc, SmList::SA, {"00|Map0|01|Map1"});
  test::setRows(doc, SmList::NavalAxis, {"03|Map3"});
  struct Case {
    SmList list;
    int32_t column;
    const char* typed;
    const char* number;
    const char* name;
  } cases[] = {
      {SmList::SA, ArrowCol::Start, "5", "05", "Map5"},   {SmList::SA, ArrowCol::End, "5", "05", "Map5"},
      {SmList::SA, ArrowCol::Start, "011", "11", "Map11"}, {SmList::SA, ArrowCol::End, "99", "", ""},
      {SmList::SA, ArrowCol::Start, "", "", ""},           {SmList::NavalAxis, RectCol::Number, "7", "07", "Map7"},
      {SmList::NavalAxis, RectCol::Number, "-1", "", ""},
  };
  // Every case edits row 0, so each edit replaces what the one before wrote. A number with no
  // matching map ("99", "-1") or an empty text is still accepted and clears both the number and
  // the name.
  for (const Case& c : cases) {
    const CellEditResult result = editCell(doc, c.list, 0, c.column, c.typed);
    EXPECT_TRUE(result.accepted) << c.typed << ": " << result.message;
    EXPECT_EQ(doc.list(c.list).Cell(0, c.column), c.number) << c.typed;
    EXPECT_EQ(doc.list(c.list).Cell(0, c.column + 1), c.name) << c.typed;
  }
  // The arrow's sort key follows its ends; its gadget name is written again.
  EXPECT_EQ(doc.list(SmList::SA).Cell(0, ArrowCol::SortKey), "");
  EXPECT_EQ(doc.list(SmList::SA).Cell(0, ArrowCol::GdgName), "STRAARROW00");
  EXPECT_EQ(doc.list(SmList::NavalAxis).Cell(0, RectCol::GdgName), "SESHIP");
}

TEST(CellEditing, RefusedTextsChangeNothingAndSayWhy) {
  // 255 characters is the longest map name accepted; 256 is refused.
  const std::string name255(255, 'n'), name256(256, 'n');
  std::string accented;
  // This is 510 UTF-8 bytes but only 255 characters as stored, so the limit counts stored
  // characters, not input bytes.
  for (int i = 0; i < 255; ++i) accented += "\xC3\xA9";  // one byte each in the file
  const char* kName255 = name255.c_str();
  const char* kName256 = name256.c_str();
  const char* kName255Accented = accented.c_str();
  struct Case {
    SmList list;
    int32_t row;
    int32_t column;
    const char* text;
    const char* message;  // "" when accepted
  } cases[] = {
      {SmList::SM, 0, MapCol::X, "12", ""},
      {SmList::SM, 0, MapCol::X, "-12", ""},
      {SmList::SM, 0, MapCol::X, "", ""},
      {SmList::SM, 0, MapCol::X, "12.5", "The \"X\" cell takes a whole number such as 40 or -5; \"12.5\" is not one."},
      {SmList::SM, 0, MapCol::Width, " 4", "The \"Width\" cell takes a whole number such as 40 or -5; \" 4\" is not one."},
      {SmList::SM, 0, MapCol::CenterY, "+4", "The \"Center Y\" cell takes a whole number such as 40 or -5; \"+4\" is not one."},
      {SmList::SM, 0, MapCol::Height, "99999999999", "The \"Height\" cell takes a whole number such as 40 or -5; \"99999999999\" is not one."},
      {SmList::SA, 0, ArrowCol::Y, "1,2", "The \"Y\" cell cannot hold a comma: StratMap.txt separates its values with commas."},
      {SmList::SA, 0, ArrowCol::Start, "abc", "The start map cell takes a map number such as 5; \"abc\" is not one."},
      {SmList::SA, 0, ArrowCol::End, "2x", "The end map cell takes a map number such as 5; \"2x\" is not one."},
      {SmList::SM, 0, MapCol::Name, "Caen, north", ""},
      {SmList::SM, 0, MapCol::Name, "#Caen", "A map name cannot begin with \"#\": StratMap.txt would read it as a comment line."},
      {SmList::SM, 0, MapCol::Name, "Ca\nen", "A cell cannot hold a line break."},
      {SmList::SM, 0, MapCol::Name, "Caen \xE2\x82\xAC", ""},  // the euro sign is in Windows-1252
      {SmList::SM, 0, MapCol::Name, "Caen \xE2\x86\x92",
       "\"Caen \xE2\x86\x92\" holds a character that StratMap.txt cannot store (the file is written in Windows-1252)."},
      {SmList::Gadgets, 1, GadgetCol::Comment, "# second, with a comma", ""},
      {SmList::Gadgets, 1, GadgetCol::Comment, "second", "A gadget comment line must begin with \"#\"."},
      {SmList::Gadgets, 0, GadgetCol::Comment, "# Allied first", "The first gadget's comment line must begin with \"# Axis\"."},
      {SmList::Gadgets, 0, GadgetCol::Comment, "# AXIS first", ""},
      {SmList::Debrief, 0, RectCol::GdgOffset, "1F40h", ""},
      {SmList::RedCircle, 0, RectCol::Y, "y", "The \"Y\" cell takes a whole number such as 40 or -5; \"y\" is not one."},
      // What the reader refuses: a control byte, a map name too long.
      {SmList::SM, 0, MapCol::Name, "Hill\t112", ""},
      {SmList::SM, 0, MapCol::Name, "Hill\x01", "A cell cannot hold a control character (here 01h): StratMap.txt would no longer open as a text file."},
      {SmList::SA, 0, ArrowCol::Y, "\x1A", "A cell cannot hold a control character (here 1Ah): StratMap.txt would no longer open as a text file."},
      {SmList::SM, 0, MapCol::Name, kName255, ""},
      {SmList::SM, 0, MapCol::Name, kName255Accented, ""},
      {SmList::SM, 0, MapCol::Name, kName256, "A map name can have at most 255 characters; this one has 256, and StratMap.txt would not open again."},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh document, so a refused edit can be shown to leave every cell, the
    // changed mark and the undo history untouched.
    StratMapDocument doc(0);
    test::fillFixture(doc);
    const auto before = test::allCells(doc);
    const CellEditResult result = editCell(doc, c.list, c.row, c.column, c.text);
    EXPECT_EQ(result.message, c.message) << c.text;
    // An edit is accepted exactly when its message is empty.
    EXPECT_EQ(result.accepted, std::string(c.message).empty()) << c.text;
    if (!result.accepted) {
      EXPECT_EQ(test::allCells(doc), before) << c.text;
      EXPECT_FALSE(doc.changed());
      EXPECT_FALSE(doc.undoAvailable());
    }
  }
}

TEST(CellEditing, AnEditIsBoldUndoableAndMarksTheDocument) {
  StratMapDocument doc(0);
  test::fillFixture(doc);
  ListBoxData& arrows = doc.list(SmList::SA);
  // Row 3's X holds 530 in the fixture. Only the edited cell turns bold, not the rewritten gadget
  // name.
  ASSERT_TRUE(editCell(doc, SmList::SA, 3, ArrowCol::X, "777").accepted);
  EXPECT_EQ(arrows.Cell(3, ArrowCol::X), "777");
  EXPECT_TRUE(arrows.CellBold(3, ArrowCol::X));
  EXPECT_FALSE(arrows.CellBold(3, ArrowCol::GdgName));
  EXPECT_TRUE(doc.changed());
  ASSERT_TRUE(doc.undoAvailable());
  doc.EditUndoAction();
  EXPECT_EQ(arrows.Cell(3, ArrowCol::X), "530");

  // The same text again is no change: no bold, no mark, the undo stays away.
  doc.MarkChanged(false);
  // 530 is the value the undo restored, so this edit writes identical text.
  ASSERT_TRUE(editCell(doc, SmList::SA, 3, ArrowCol::X, "530").accepted);
  EXPECT_FALSE(arrows.CellBold(3, ArrowCol::X));
  EXPECT_FALSE(doc.changed());
  EXPECT_FALSE(doc.undoAvailable());
}

TEST(CellEditing, TheGadgetNameFollowsTheRowWhateverWasTyped) {
  StratMapDocument doc(0);
  test::fillMaps(doc, 3);
  std::vector<std::string> arrows(8, "0|Map0|1|Map1");
  test::setRows(doc, SmList::SA, arrows);
  // The gadget name is rebuilt from the two-digit row number: row 7 gives STRAARROW07. A name
  // typed into the Debrief list is likewise replaced, by DESTRATMAP02 for row 2.
  ASSERT_TRUE(editCell(doc, SmList::SA, 7, ArrowCol::X, "4").accepted);
  EXPECT_EQ(doc.list(SmList::SA).Cell(7, ArrowCol::GdgName), "STRAARROW07");
  ASSERT_TRUE(editCell(doc, SmList::Debrief, 2, RectCol::GdgName, "mine").accepted);
  EXPECT_EQ(doc.list(SmList::Debrief).Cell(2, RectCol::GdgName), "DESTRATMAP02");
}

TEST(CellEditing, AWidthEditDropsTheDifferenceMarkAndReopensACheckedList) {
  StratMapDocument doc(0);
  test::fillFixture(doc);
  ListBoxData& semap = doc.list(SmList::SEMAP);
  // A tag on the width cell is cleared by the width edit.
  semap.setCellTag(1, RectCol::Width, true);
  // A size edit turns NoDifferences into Differences but leaves NoFile alone. An X edit leaves
  // Corrected alone because X is not a size.
  doc.setGdgStatus(SmList::SEMAP, GdgStatus::NoDifferences);
  doc.setGdgStatus(SmList::SM, GdgStatus::NoFile);
  ASSERT_TRUE(editCell(doc, SmList::SEMAP, 1, RectCol::Width, "31").accepted);
  EXPECT_FALSE(tagBool(semap.CellTag(1, RectCol::Width)));
  EXPECT_EQ(doc.gdgStatus(SmList::SEMAP), GdgStatus::Differences);
  ASSERT_TRUE(editCell(doc, SmList::SM, 1, MapCol::Height, "99").accepted);
  EXPECT_EQ(doc.gdgStatus(SmList::SM), GdgStatus::NoFile);
  doc.setGdgStatus(SmList::SM, GdgStatus::Corrected);
  ASSERT_TRUE(editCell(doc, SmList::SM, 1, MapCol::X, "5").accepted);
  EXPECT_EQ(doc.gdgStatus(SmList::SM), GdgStatus::Corrected);  // not a size
}

TEST(CellEditing, ARenamedMapIsRenamedWhereverItIsNamed) {
  StratMapDocument doc(0);
  test::fillFixture(doc);
  // Renaming map 1 rewrites its name in every arrow that starts or ends there, and in each
  // rectangle list's row for it. The naval list holds that map in row 0, the other lists in row 1.
  ASSERT_TRUE(editCell(doc, SmList::SM, 1, MapCol::Name, "Brest").accepted);
  EXPECT_EQ(test::viewOf(doc, SmList::SA),
            "0>1 Alpha/Brest 500 STRAARROW00; 1>1 Brest/Brest 510 STRAARROW01; 1>2 Brest/Charlie 520 STRAARROW02; "
            "2>0 Charlie/Alpha 530 STRAARROW03; 3>1 Delta/Brest 540 STRAARROW04");
  for (SmList which : {SmList::SEMAP, SmList::SENAME, SmList::NavalAllied, SmList::Debrief, SmList::RedCircle})
    EXPECT_EQ(doc.list(which).Cell(which == SmList::NavalAllied ? 0 : 1, RectCol::Name), "Brest")
        << listControlName(which);
}

}  // namespace
}  // namespace torvek
