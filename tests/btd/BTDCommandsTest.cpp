/*
 * Drives the BTD command dispatcher with menu texts and checks what each command does to a
 * document and to a window that records its calls. Texts map to commands through the menu bar's
 * captions. Document commands change the VL rows, the change mark, the undo step and the map
 * value, while sort, installation, StratMap, mode and font commands go to the window. Questions
 * and beeps pass through a scripted UI whose queued yes/no answers are used up in order. The last
 * tests build the menu states and the two context menus from the document's state.
 */
#include <gtest/gtest.h>

#include "btd/BTDCommands.h"
#include "btd/BTDDocumentTestSupport.h"
#include "menus/MenuBar1.h"
#include "support/ScriptedUi.h"

using namespace torvek;
using namespace torvek::test;

namespace {

using Names = std::vector<std::string>;

// Records what the dispatcher asks of the window.
class FakeWindow : public BTDWindowActions {
 public:
  // Holds a reference to the document, so the window must not outlive that document.
  explicit FakeWindow(BTDDocument& doc) : doc_(doc) {}
  // Each window call appends a short label here, in call order.
  std::vector<std::string> calls;
  // Font sizes the window reports; the setters store each size asked for, so every increase or
  // decrease starts from the last size set.
  int32_t left = 12, right = 12, vl = 10;

  // Mode changes also reach the document, so menu checks that read the document follow them.
  void enableDragReorderVL(bool enable) override {
    doc_.EnableDragReorderVL(enable);
    calls.push_back(enable ? "drag" : "edit");
  }
  void sortInstallations(int32_t column) override { calls.push_back("sort " + std::to_string(column)); }
  void removeCurrentInstallation() override { calls.push_back("remove installation"); }
  void openStratMapOfCurrentInstallation() override { calls.push_back("stratmap of installation"); }
  void openEmptyStratMapWindow() override { calls.push_back("empty stratmap"); }
  void selectInstallation() override { calls.push_back("select installation"); }
  void setFontSizeLeft(int32_t size) override { calls.push_back("left " + std::to_string(left = size)); }
  void setFontSizeRight(int32_t size) override { calls.push_back("right " + std::to_string(right = size)); }
  void setFontSizeVL(int32_t size) override { calls.push_back("vl " + std::to_string(vl = size)); }
  int32_t fontSizeLeft() const override { return left; }
  int32_t fontSizeRight() const override { return right; }
  int32_t fontSizeVL() const override { return vl; }
  void editVLAtContextPoint() override { calls.push_back("VL dialog"); }

 private:
  BTDDocument& doc_;
};

// Members are built in declaration order: the scripted UI comes first, and the window binds to the
// document declared before it.
struct Fixture {
  ScopedScriptedUi ui;
  MenuBar1 bar;
  BTDDocument doc;
  FakeWindow window{doc};
  BTDCommandContext context;

  // Returns whether the text named a command; the context carries the VL index and the mega-tile
  // cell for commands that act on a row or a place.
  bool run(const std::string& text) { return UnifiedCMMAction(text, bar, doc, window, context); }
};

}  // namespace

TEST(BTDCommands, EveryKeyNamesItsCommand) {
  MenuBar1 bar;
  const std::pair<const char*, BTDCommand> keys[] = {
      {"Undo", BTDCommand::Undo},
      {"Add VL here", BTDCommand::AddVLHere},
      {"Add new VL", BTDCommand::AddNewVL},
      {"Duplicate this VL", BTDCommand::DuplicateThisVL},
      {"Delete this VL", BTDCommand::DeleteThisVL},
      {"Delete all VLs out of map", BTDCommand::DeleteVLsOutOfMap},
      {"Delete all VLs", BTDCommand::DeleteAllVLs},
      {"Enable drag-reorder mode", BTDCommand::EnableDragReorder},
      {"Enable editing mode", BTDCommand::EnableEditing},
      {"Sort by map number", BTDCommand::SortByMapNumber},
      {"Sort by name", BTDCommand::SortByName},
      {"Remove this CC-installation from the left list", BTDCommand::RemoveInstallation},
      {"Load StratMap.txt", BTDCommand::LoadStratMap},
      {"New empty StratMap.txt-editing window", BTDCommand::NewStratMapWindow},
      {"Select/Add folder 'Maps' of your CC-installation...", BTDCommand::SelectInstallation},
      {"Increase font size", BTDCommand::IncreaseFontSize},
      {"Decrease font size", BTDCommand::DecreaseFontSize},
      {"Increase font size left list", BTDCommand::IncreaseFontSizeLeftList},
      {"Decrease font size left list", BTDCommand::DecreaseFontSizeLeftList},
      {"Increase font size VL list", BTDCommand::IncreaseFontSizeVL},
      {"Decrease font size VL list", BTDCommand::DecreaseFontSizeVL},
      {"Edit this VL", BTDCommand::EditThisVL},
  };
  // The table holds every key the dispatcher knows; matching is exact, so a change of case, a
  // trailing blank or part of a caption names no command.
  ASSERT_EQ(btdCommandKeys().size(), std::size(keys));
  for (const auto& [text, command] : keys) EXPECT_EQ(btdCommandOfText(text, bar), command) << text;
  for (const char* other : {"", "undo", "Delete all VLs ", " left list", "Save BTD", "Anything"}) {
    EXPECT_FALSE(btdCommandOfText(other, bar)) << other;
  }
}

TEST(BTDCommands, UnknownTextsDoNothing) {
  Fixture f;
  loadRows(f.doc, numberedRows(2));
  // An unknown text touches neither the window nor the document.
  EXPECT_FALSE(f.run("Something else"));
  EXPECT_TRUE(f.window.calls.empty());
  EXPECT_FALSE(f.doc.changed());
  EXPECT_TRUE(f.run("Edit this VL"));  // the explicit key of the VL dialog
  EXPECT_EQ(f.window.calls, (Names{"VL dialog"}));
}

// What each command does to the change mark and the map value, and when it
// beeps or asks.
TEST(BTDCommands, ChangeMarkMatrix) {
  // Each case gives the command text, the rows selected first, the VL index in the context and the
  // queued answers, then the expected change mark, whether a MapValue event fired, the beep count
  // and the rows left.
  struct Case {
    const char* what;
    const char* text;
    std::vector<int32_t> selected;
    int32_t vlIndex;
    std::deque<bool> answers;
    bool changed;
    bool mapValueRecomputed;
    int beeps;
    size_t rowsAfter;
  };
  // Three VLs of 50 points on a 10 x 8 map; r2 sits at (2, 1).
  const Case cases[] = {
      {"add new", "Add new VL", {}, -1, {}, true, true, 0, 4},
      {"add here", "Add VL here", {}, -1, {}, true, true, 0, 4},
      {"duplicate", "Duplicate this VL", {0}, -1, {}, true, true, 0, 4},
      {"duplicate nothing", "Duplicate this VL", {}, -1, {}, false, false, 1, 3},
      {"delete this", "Delete this VL", {}, 1, {}, true, true, 0, 2},
      {"delete this, no row", "Delete this VL", {}, -1, {}, false, false, 1, 3},
      {"delete this, row beyond", "Delete this VL", {}, 3, {}, false, false, 1, 3},
      {"delete the selection", "Delete this VL", {0, 1}, 2, {}, true, true, 0, 1},
      {"delete this, all selected, yes", "Delete this VL", {0, 1, 2}, 0, {true}, true, true, 0, 0},
      {"delete this, all selected, no", "Delete this VL", {0, 1, 2}, 0, {false}, false, false, 0, 3},
      {"delete all, yes", "Delete all VLs", {}, -1, {true}, true, true, 0, 0},
      {"delete all, no", "Delete all VLs", {}, -1, {false}, false, false, 0, 3},
      {"out of map, none outside", "Delete all VLs out of map", {}, -1, {}, true, true, 1, 3},
      {"undo, nothing kept", "Undo", {}, -1, {}, false, false, 0, 3},
      {"mode", "Enable drag-reorder mode", {}, -1, {}, false, false, 0, 3},
      {"font", "Increase font size VL list", {}, -1, {}, false, false, 0, 3},
  };
  // A fresh fixture for each case keeps answers, beeps and undo steps from carrying over. With
  // rows selected, Delete this VL removes the selection rather than the context row: {0, 1} with
  // index 2 leaves one row, and selecting every row brings a question first.
  for (const Case& c : cases) {
    Fixture f;
    loadRows(f.doc, numberedRows(3));
    f.ui.yesNoAnswers = c.answers;
    for (int32_t r : c.selected) f.doc.vls().setSelected(r, true);
    f.context.vlIndex = c.vlIndex;
    f.context.megaX = 4;
    f.context.megaY = 4;
    int mapValues = 0;
    // Counts MapValue events so a case can tell whether the map value was computed again.
    f.doc.addListener([&](BTDDocumentEvent e) { mapValues += e == BTDDocumentEvent::MapValue; });
    EXPECT_TRUE(f.run(c.text)) << c.what;
    EXPECT_EQ(f.doc.changed(), c.changed) << c.what;
    EXPECT_EQ(mapValues > 0, c.mapValueRecomputed) << c.what;
    EXPECT_EQ(f.ui.beeps, c.beeps) << c.what;
    EXPECT_EQ(f.doc.vls().ListCount(), static_cast<int32_t>(c.rowsAfter)) << c.what;
    EXPECT_TRUE(f.ui.yesNoAnswers.empty()) << c.what;  // asked exactly when expected
    // A question answered No leaves no undo step either.
    if (c.answers == std::deque<bool>{false}) {
      EXPECT_FALSE(f.doc.undoAvailable()) << c.what;
    }
  }
}

TEST(BTDCommands, AddCommandsFillTheirRows) {
  Fixture f;
  loadRows(f.doc, numberedRows(3));
  f.doc.vls().setListIndex(1);
  // With row 1 current, the new row goes in at index 1 with the name 'new VL', 50 points, empty
  // coordinates and exit -1.
  f.run("Add new VL");  // before the current row
  EXPECT_EQ(f.doc.rows()[1], (VLRow{"new VL", "50", "", "", "-1"}));
  f.context.megaX = 12;
  f.context.megaY = -1;  // a canvas without height
  f.run("Add VL here");  // at the end, whatever is current
  // Add VL here appends the row and writes the context cell as its coordinates, even a -1.
  EXPECT_EQ(f.doc.rows().back(), (VLRow{"new VL", "50", "12", "-1", "-1"}));
  // Five VLs of 50 points give a map value of 5, one for each VL, as the undo test also shows with
  // 3 and 2.
  EXPECT_EQ(f.doc.mapValue(), 5);
}

TEST(BTDCommands, DeleteVLsOutOfMapNeedsAMapSize) {
  Fixture f;
  // 'out' lies past the map's width and 'none' has no coordinates; both count as outside and are
  // deleted.
  loadRows(f.doc, {vlRow("in", "50", "1", "1"), vlRow("out", "50", "12", "1"), vlRow("none", "50", "", "")});
  EXPECT_TRUE(f.doc.canDeleteVLsOutOfMap());
  f.run("Delete all VLs out of map");
  EXPECT_EQ(names(f.doc), (Names{"in"}));
  ASSERT_TRUE(f.doc.undoAvailable());  // two rows went: the whole list is kept
  f.run("Undo");
  EXPECT_EQ(names(f.doc), (Names{"in", "out", "none"}));

  // No size known: every VL would count as outside, so the command refuses.
  Fixture g;
  // The map size is given as 0 by 0 here.
  loadRows(g.doc, numberedRows(3), 0, 0);
  EXPECT_TRUE(g.doc.IsAnyOutOfGrid());
  EXPECT_FALSE(g.doc.canDeleteVLsOutOfMap());
  g.run("Delete all VLs out of map");
  EXPECT_EQ(g.doc.vls().ListCount(), 3);
  EXPECT_FALSE(g.doc.changed());
  EXPECT_EQ(g.ui.beeps, 1);
  // The menu item for this command is disabled as well.
  for (const auto& s : btdDocumentMenuStates(g.doc)) {
    if (s.itemName == "VLsDeleteVLsOutofmap") {
      EXPECT_FALSE(s.enabled);
    }
  }
}

TEST(BTDCommands, UndoRestoresAndRecomputes) {
  Fixture f;
  loadRows(f.doc, numberedRows(3));
  f.doc.vls().setListIndex(0);
  f.context.vlIndex = 0;
  // The context row is deleted; one undo step brings back all three rows and is then used up.
  f.run("Delete this VL");
  EXPECT_EQ(f.doc.mapValue(), 2);
  f.run("Undo");
  EXPECT_EQ(f.doc.rows(), numberedRows(3));
  EXPECT_EQ(f.doc.mapValue(), 3);
  EXPECT_FALSE(f.doc.undoAvailable());
}

TEST(BTDCommands, WindowCommandsAndTextSizes) {
  Fixture f;
  // Each text is sent once; the expected calls show that sorting by map number asks for column 5
  // and sorting by name for column 1.
  for (const char* text : {"Sort by map number", "Sort by name", "Remove this CC-installation from the left list",
                           "Load StratMap.txt", "New empty StratMap.txt-editing window",
                           "Select/Add folder 'Maps' of your CC-installation...", "Enable drag-reorder mode",
                           "Enable editing mode"}) {
    f.run(text);
  }
  EXPECT_EQ(f.window.calls, (Names{"sort 5", "sort 1", "remove installation", "stratmap of installation",
                                   "empty stratmap", "select installation", "drag", "edit"}));
  f.window.calls.clear();
  f.run("Increase font size left list");
  // Increase font size raises both the left and the right list by one, from 13 to 14 and from 12
  // to 13.
  f.run("Increase font size");
  f.run("Decrease font size VL list");
  EXPECT_EQ(f.window.calls, (Names{"left 13", "left 14", "right 13", "vl 9"}));
  // Sizes never fall below 1.
  f.window.left = 1;
  f.window.calls.clear();
  f.run("Decrease font size left list");
  // At size 1 a decrease still calls the setter, with 1.
  EXPECT_EQ(f.window.calls, (Names{"left 1"}));
}

TEST(BTDCommands, MenuStatesFollowTheDocument) {
  Fixture f;
  // Looks up a menu item by name; a name that is not found gives a default MenuItemState.
  auto state = [&](const std::string& name) {
    for (const auto& s : btdDocumentMenuStates(f.doc))
      if (s.itemName == name) return s;
    return MenuItemState{};
  };
  EXPECT_FALSE(state("FileSaveBTD").enabled);  // nothing open yet
  EXPECT_FALSE(state("EditUndo").enabled);
  EXPECT_FALSE(state("VLsDeleteAllVLs").enabled);
  EXPECT_EQ(state("VLsEnableEditing").checked, true);
  loadRows(f.doc, numberedRows(3));
  f.doc.vls().setListIndex(1);
  // After these steps, with row 1 current, undo and Delete this VL are enabled; no VL lies
  // outside, so the out-of-map item stays off.
  f.doc.ThisListBoxTask(3);
  EXPECT_TRUE(state("FileSaveAsBTDbinary4").enabled);
  EXPECT_TRUE(state("EditUndo").enabled);
  EXPECT_TRUE(state("VLsDeleteThisVL").enabled);
  EXPECT_FALSE(state("VLsDeleteVLsOutofmap").enabled);
  // The two mode items are checked as a pair: one on, the other off.
  f.doc.EnableDragReorderVL(true);
  EXPECT_EQ(state("VLsEnableDragreorder").checked, true);
  EXPECT_EQ(state("VLsEnableEditing").checked, false);
}

TEST(BTDCommands, VLListContextMenus) {
  MenuBar1 bar;
  BTDDocument doc;
  // Editing mode, no current row, nothing outside, two VLs, empty undo.
  loadRows(doc, numberedRows(2));
  auto menu = vlListContextMenu(doc, bar);
  // Separators appear as '-'. With no current row the row commands and the menu's VL index are
  // left out, and with no undo step Undo is left out.
  EXPECT_EQ(menu.items, (Names{"Add new VL", "-", "Delete all VLs", "-", "Enable drag-reorder mode",
                               "Increase font size VL list", "Decrease font size VL list"}));
  EXPECT_FALSE(menu.vlIndex);

  // Drag-reorder mode, a current row, one VL outside, an undo kept.
  loadRows(doc, {vlRow("a"), vlRow("b"), vlRow("c", "50", "30", "1")});
  doc.vls().setSelected(0, true);
  doc.vls().setSelected(1, true);
  doc.ThisListBoxTask(2);
  doc.vls().setListIndex(1);
  doc.EnableDragReorderVL(true);
  menu = vlListContextMenu(doc, bar);
  EXPECT_EQ(menu.items, (Names{"Add new VL", "Duplicate this VL", "-", "Delete this VL", "Delete all VLs out of map",
                               "Delete all VLs", "-", "Undo", "Enable editing mode", "Increase font size VL list",
                               "Decrease font size VL list"}));
  // The menu carries the current row, so its commands act on row 1.
  EXPECT_EQ(menu.vlIndex, 1);

  // An empty list.
  BTDDocument empty;
  EXPECT_EQ(vlListContextMenu(empty, bar).items,
            (Names{"Add new VL", "-", "Enable drag-reorder mode", "Increase font size VL list",
                   "Decrease font size VL list"}));

  // The overview's menu: the canvas's rule with the bar's captions.
  EXPECT_EQ(overviewContextMenu(doc, bar, true), (Names{"Edit this VL", "-", "Delete this VL",
                                                        "Delete all VLs out of map", "Delete all VLs", "-", "Undo"}));
  EXPECT_EQ(overviewContextMenu(doc, bar, false),
            (Names{"Add VL here", "-", "Delete all VLs out of map", "Delete all VLs", "-", "Undo"}));
  // A document with nothing loaded has no map, so the menu is empty. Once an empty list is loaded
  // only Add VL here remains, since there is nothing to delete and no undo.
  EXPECT_EQ(overviewContextMenu(empty, bar, false), Names{});  // no map: no cell to add a VL to
  loadRows(empty, {});
  EXPECT_EQ(overviewContextMenu(empty, bar, false), Names{"Add VL here"});
}
