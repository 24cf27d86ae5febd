// The contextual menus of the nine lists: entries in order, captions for
// display, and the menu item names that run them.

#include <gtest/gtest.h>

#include "menus/MenuBar2.h"
#include "stratmap/CommandDispatcher.h"
#include "stratmap/ContextMenus.h"
#include "stratmap/ListLook.h"
#include "stratmap/StratMapEditFixture.h"

namespace torvek {
namespace {

// Keeps only the captions, so separators appear as their "-" captions and the order of entries is
// checked.
std::vector<std::string> captions(const std::vector<ContextMenuEntry>& entries) {
  std::vector<std::string> out;
  for (const ContextMenuEntry& e : entries) out.push_back(e.caption);
  return out;
}

using Captions = std::vector<std::string>;
// Every list's menu ends with these three entries, whatever its state.
const Captions kShort = {"Increase font size", "Decrease font size", "Restore default column widths in this list"};

// a is taken by value, so the caller's vector is copied and left unchanged.
Captions join(Captions a, const Captions& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ContextMenus, EachListsEntriesByState) {
  StratMapDocument doc(0);
  test::fillFixture(doc);
  const Captions undo = {"Undo", "-"};
  const Captions mapsPlain = join({"Add new map", "-", "Sort by name", "Sort by map number", "-",
                                   "Enable drag-reorder mode", "Enable multiline-selection"},
                                  kShort);
  const Captions arrowsPlain = join({"Add new arrow", "-"}, kShort);
  const Captions navalPlain = join({"Add new map", "-", "Sort by map number", "-"}, kShort);

  // With no snapshot and nothing selected, there is no Undo and no Delete or Duplicate. The naval
  // lists offer only the number sort. The five other lists get kShort alone.
  for (SmList list : kAllSmLists) {
    const Captions got = captions(contextMenuEntries(doc, list));
    switch (list) {
      case SmList::SM: EXPECT_EQ(got, mapsPlain); break;
      case SmList::SA: EXPECT_EQ(got, arrowsPlain); break;
      case SmList::NavalAllied:
      case SmList::NavalAxis: EXPECT_EQ(got, navalPlain); break;
      default: EXPECT_EQ(got, kShort) << listControlName(list);
    }
  }

  // An undo snapshot (even of an empty map list) and selected rows.
  doc.CreateNewSnapshotForUndo();
  // Row 0 is selected in every list. Together with the snapshot, this makes Undo, Delete and
  // Duplicate entries appear where a list offers them.
  for (SmList list : kAllSmLists) doc.list(list).setSelected(0, true);
  // Once both modes are switched, the SM menu offers the opposite toggles: "Enable editing mode"
  // and "Enable singleline-selection".
  EnableDragReorderListBoxSM(doc, true);
  EnableMultiSelectionListBoxSM(doc, 1);
  // Undo and its separator come first. The map list gains Delete but no Duplicate entry, unlike SA
  // and the naval lists.
  EXPECT_EQ(captions(contextMenuEntries(doc, SmList::SM)),
            join(join(undo, {"Add new map", "-", "Delete this map", "-", "Sort by name", "Sort by map number", "-",
                             "Enable editing mode", "Enable singleline-selection"}),
                 kShort));
  EXPECT_EQ(captions(contextMenuEntries(doc, SmList::SA)),
            join(join(undo, {"Add new arrow", "Duplicate this arrow", "-", "Delete this arrow", "-"}), kShort));
  EXPECT_EQ(captions(contextMenuEntries(doc, SmList::NavalAllied)),
            join(join(undo, {"Add new map", "Duplicate this map", "-", "Delete this map", "-", "Sort by map number",
                             "-"}),
                 kShort));
  // A selection and a snapshot change nothing for Debrief.
  EXPECT_EQ(captions(contextMenuEntries(doc, SmList::Debrief)), kShort);
}

// The entries run by item name, so the dispatcher knows every one of them,
// and a caption changed on the bar shows but does not change the command.
TEST(ContextMenus, EntriesRunByItemNameWhateverTheirCaption) {
  StratMapDocument doc(0);
  test::fillFixture(doc);
  doc.CreateNewSnapshotForUndo();
  for (SmList list : kAllSmLists) doc.list(list).setSelected(0, true);
  MenuBar2 bar;
  bar.find("MapsAddNewMap")->setText("Neue Karte");
  // This overload reads captions from the given bar, so the renamed caption shows up in the menu.
  const std::vector<ContextMenuEntry> entries = contextMenuEntries(doc, SmList::NavalAxis, bar);
  // Index 2 follows "Undo" and "-". The caption is the renamed one, but the key stays the item
  // name.
  EXPECT_EQ(entries[2], (ContextMenuEntry{"Neue Karte", "MapsAddNewMap"}));
  for (SmList list : kAllSmLists) {
    for (const ContextMenuEntry& e : contextMenuEntries(doc, list, bar)) {
      if (e.isSeparator()) continue;
      bool known = false;
      // Only itemName entries count. A context entry whose key exists only as a literal would fail
      // here.
      for (const CommandEntry& c : commandTable()) known = known || (c.itemName && e.key == c.itemName);
      EXPECT_TRUE(known) << e.key;
    }
  }
}

}  // namespace
}  // namespace torvek
