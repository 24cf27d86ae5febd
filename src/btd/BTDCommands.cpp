/*
 * Dispatches the BTD window's commands through one static table that pairs each command's key with
 * a guard, a beep-on-refusal flag and an action. Menu or context-menu text is mapped back to a
 * command by rebuilding every key's text from the menu bar and comparing. runBTDCommand tests the
 * guard before running the action, and actions that change the VL list finish through listChanged.
 * The second half derives the enabled and checked states of the document's menu items and the item
 * lists of both context menus from the same document queries.
 */
#include "btd/BTDCommands.h"

#include "btd/BTDWindowGeometry.h"
#include "core/UiSeam.h"
#include "btd/OverviewCanvas.h"

namespace torvek {
namespace {

// When a command can act.
enum class Guard {
  Always,
  UndoHeld,       // the undo holds rows
  RowSelected,    // at least one VL row is selected
  VLIndexInList,  // the context's VL row is a row of the list
  MapSizeKnown,   // a map size is known (else every VL would count as outside)
};

using Action = void (*)(BTDDocument&, BTDWindowActions&, const BTDCommandContext&);

// One table row; beepWhenRefused makes a refused command beep rather than do nothing silently.
struct Entry {
  BTDCommandKey key;
  Guard guard;
  bool beepWhenRefused;
  Action action;
};

// The end of every command that changes the VL list.
void listChanged(BTDDocument& doc) {
  // The map value is recomputed from the changed list before the document is marked as changed.
  doc.CheckMapValue();
  doc.MarkChanged(true);
}

// Task 3 beeps when it finds nothing to delete.
void deleteOrBeep(bool deleted) {
  if (!deleted) ui().beep();
}

// Three cases by selection: with nothing selected the context's row is made current and deleted by
// task 3; with every row selected the user is asked first; otherwise task 3 deletes the current
// selection.
void deleteThisVL(BTDDocument& doc, BTDWindowActions&, const BTDCommandContext& context) {
  ListBoxData& vls = doc.vls();
  if (vls.SelCount() == 0) {
    vls.setListIndex(context.vlIndex);
    deleteOrBeep(doc.ThisListBoxTask(3));
  } else if (vls.SelCount() == vls.ListCount()) {
    // Answered No, nothing changed: no mark, no undo step.
    if (!ui().askUser(kQuestionDeleteAllVLs)) return;
    deleteOrBeep(doc.deleteAllVLs());
  } else {
    deleteOrBeep(doc.ThisListBoxTask(3));
  }
  // Every branch except a No answer ends here, even when nothing was deleted.
  listChanged(doc);
}

// Each new size goes through boundFontSize; left and right choose which of the two lists change.
void stepFontSizes(BTDWindowActions& window, int32_t step, bool left, bool right) {
  if (left) window.setFontSizeLeft(boundFontSize(window.fontSizeLeft() + step));
  if (right) window.setFontSizeRight(boundFontSize(window.fontSizeRight() + step));
}

const std::vector<Entry>& table() {
  using D = BTDDocument;
  using W = BTDWindowActions;
  using C = BTDCommandContext;
  // Built once on first use. Table order matters: btdCommandOfText takes the first entry whose
  // text matches, and entryOf falls back to the first entry, Undo. Two pairs share an item name
  // and differ only by kLeftListSuffix; the entries with a null item name match their fixed text.
  static const std::vector<Entry> entries = {
      {{BTDCommand::Undo, "EditUndo", ""}, Guard::UndoHeld, false,
       [](D& doc, W&, const C&) {
         // Undo recomputes the map value but does not mark the document changed.
         doc.RestoreFromUndo();
         doc.CheckMapValue();
       }},
      {{BTDCommand::AddVLHere, nullptr, kKeyAddVLHere}, Guard::Always, false,
       [](D& doc, W&, const C& context) {
         // The new VL is placed at the mega-tile position carried in the context.
         doc.addVLAt(context.megaX, context.megaY);
         listChanged(doc);
       }},
      {{BTDCommand::AddNewVL, "VLsAddNewVL", ""}, Guard::Always, false,
       [](D& doc, W&, const C&) {
         doc.addNewVL();
         listChanged(doc);
       }},
      {{BTDCommand::DuplicateThisVL, "VLsDuplicateThisVL", ""}, Guard::RowSelected, true,
       [](D& doc, W&, const C&) {
         // The RowSelected guard means task 2 only runs while at least one row is selected.
         doc.ThisListBoxTask(2);
         listChanged(doc);
       }},
      {{BTDCommand::DeleteThisVL, "VLsDeleteThisVL", ""}, Guard::VLIndexInList, true, deleteThisVL},
      {{BTDCommand::DeleteVLsOutOfMap, "VLsDeleteVLsOutofmap", ""}, Guard::MapSizeKnown, true,
       [](D& doc, W&, const C&) {
         // Beeps when no VL lay outside the map, yet the document is still marked as changed.
         deleteOrBeep(doc.RemoveAllVLsOutOfGrid());
         listChanged(doc);
       }},
      {{BTDCommand::DeleteAllVLs, "VLsDeleteAllVLs", ""}, Guard::Always, false,
       [](D& doc, W&, const C&) {
         // A No answer returns before anything is marked or recomputed.
         if (!ui().askUser(kQuestionDeleteAllVLs)) return;
         deleteOrBeep(doc.deleteAllVLs());
         listChanged(doc);
       }},
      {{BTDCommand::EnableDragReorder, "VLsEnableDragreorder", ""}, Guard::Always, false,
       [](D&, W& window, const C&) { window.enableDragReorderVL(true); }},
      {{BTDCommand::EnableEditing, "VLsEnableEditing", ""}, Guard::Always, false,
       [](D&, W& window, const C&) { window.enableDragReorderVL(false); }},
      {{BTDCommand::SortByMapNumber, "MapsSortNumber", ""}, Guard::Always, false,
       [](D&, W& window, const C&) { window.sortInstallations(5); }},
      {{BTDCommand::SortByName, "MapsSortName", ""}, Guard::Always, false,
       [](D&, W& window, const C&) { window.sortInstallations(1); }},
      {{BTDCommand::RemoveInstallation, "FileRemoveInstallation", ""}, Guard::Always, false,
       [](D&, W& window, const C&) { window.removeCurrentInstallation(); }},
      {{BTDCommand::LoadStratMap, "FileLoadStratMaptxt", ""}, Guard::Always, false,
       [](D&, W& window, const C&) { window.openStratMapOfCurrentInstallation(); }},
      {{BTDCommand::NewStratMapWindow, "FileNewStratMapWindow", ""}, Guard::Always, false,
       [](D&, W& window, const C&) { window.openEmptyStratMapWindow(); }},
      {{BTDCommand::SelectInstallation, "FileSelectInstallation", ""}, Guard::Always, false,
       [](D&, W& window, const C&) { window.selectInstallation(); }},
      {{BTDCommand::IncreaseFontSize, "ViewIncreaseFontsize", ""}, Guard::Always, false,
       [](D&, W& window, const C&) { stepFontSizes(window, 1, true, true); }},
      {{BTDCommand::DecreaseFontSize, "ViewDecreaseFontsize", ""}, Guard::Always, false,
       [](D&, W& window, const C&) { stepFontSizes(window, -1, true, true); }},
      {{BTDCommand::IncreaseFontSizeLeftList, "ViewIncreaseFontsize", kLeftListSuffix}, Guard::Always, false,
       [](D&, W& window, const C&) { stepFontSizes(window, 1, true, false); }},
      {{BTDCommand::DecreaseFontSizeLeftList, "ViewDecreaseFontsize", kLeftListSuffix}, Guard::Always, false,
       [](D&, W& window, const C&) { stepFontSizes(window, -1, true, false); }},
      {{BTDCommand::IncreaseFontSizeVL, "VLsIncreaseFontSize", ""}, Guard::Always, false,
       [](D&, W& window, const C&) { window.setFontSizeVL(boundFontSize(window.fontSizeVL() + 1)); }},
      {{BTDCommand::DecreaseFontSizeVL, "VLsDecreaseFontSize", ""}, Guard::Always, false,
       [](D&, W& window, const C&) { window.setFontSizeVL(boundFontSize(window.fontSizeVL() - 1)); }},
      {{BTDCommand::EditThisVL, nullptr, kKeyEditThisVL}, Guard::Always, false,
       [](D&, W& window, const C&) { window.editVLAtContextPoint(); }},
  };
  return entries;
}

const Entry& entryOf(BTDCommand command) {
  // A linear search over a table of a few dozen entries.
  for (const Entry& e : table()) {
    if (e.key.command == command) return e;
  }
  return table().front();  // every command has an entry
}

std::string captionOf(MenuBarModel& bar, const char* itemName) {
  // A missing item gives an empty caption rather than an error.
  const MenuItem* item = bar.find(itemName);
  return item ? item->text() : std::string();
}

}  // namespace

const std::vector<BTDCommandKey>& btdCommandKeys() {
  // The keys are copied once from the table, in table order.
  static const std::vector<BTDCommandKey> keys = [] {
    std::vector<BTDCommandKey> out;
    for (const Entry& e : table()) out.push_back(e.key);
    return out;
  }();
  return keys;
}

std::string btdCommandKeyText(const BTDCommandKey& key, MenuBarModel& bar) {
  // Keys with no item name use their fixed text unchanged.
  if (!key.itemName) return key.text;
  const std::string caption = captionOf(bar, key.itemName);
  // An item the bar lacks gives no key rather than the bare suffix.
  return caption.empty() ? std::string() : caption + key.text;
}

std::optional<BTDCommand> btdCommandOfText(std::string_view text, MenuBarModel& bar) {
  // Empty text is refused first because keys whose item the bar lacks produce empty text and would
  // otherwise match it.
  if (text.empty()) return std::nullopt;
  for (const Entry& e : table()) {
    // Captions are read from the bar on every call, so the comparison uses the bar's current
    // texts.
    if (btdCommandKeyText(e.key, bar) == text) return e.key.command;
  }
  return std::nullopt;
}

bool btdCommandAllowed(BTDCommand command, const BTDDocument& doc, const BTDCommandContext& context) {
  switch (entryOf(command).guard) {
    case Guard::Always:
      return true;
    case Guard::UndoHeld:
      return doc.undoAvailable();
    case Guard::RowSelected:
      return doc.vls().SelCount() > 0;
    case Guard::VLIndexInList:
      // A vlIndex of -1 or one past the last row is refused.
      return context.vlIndex >= 0 && context.vlIndex < doc.vls().ListCount();
    case Guard::MapSizeKnown:
      return doc.mapSizeKnown();
  }
  // Reached only with a guard value outside the enumeration.
  return false;
}

void runBTDCommand(BTDCommand command, BTDDocument& doc, BTDWindowActions& window, const BTDCommandContext& context) {
  const Entry& entry = entryOf(command);
  if (!btdCommandAllowed(command, doc, context)) {
    // Refused commands beep only when their entry asks for it; others are ignored without
    // feedback.
    if (entry.beepWhenRefused) ui().beep();
    return;
  }
  entry.action(doc, window, context);
}

bool UnifiedCMMAction(std::string_view text, MenuBarModel& bar, BTDDocument& doc, BTDWindowActions& window,
                      const BTDCommandContext& context) {
  // True means the text named a command, even if its guard then refused it; false leaves the text
  // to the caller.
  const auto command = btdCommandOfText(text, bar);
  if (!command) return false;
  runBTDCommand(*command, doc, window, context);
  return true;
}

// --- Menus ------------------------------------------------------------------------------------

std::vector<MenuItemState> btdDocumentMenuStates(const BTDDocument& doc) {
  const ListBoxData& vls = doc.vls();
  // The save items need a document path.
  const bool hasFile = !doc.path().empty();
  // Uses the current list index, not the selection count that the RowSelected guard checks, so the
  // two can disagree.
  const bool rowSelected = vls.ListIndex() >= 0 && vls.ListIndex() < vls.ListCount();
  // The third member is the checked state: exactly one of the two mode items is checked, following
  // dragReorder.
  return {
      {"EditUndo", doc.undoAvailable(), std::nullopt},
      {"FileSaveBTD", hasFile, std::nullopt},
      {"FileSaveAsBTDWaR", hasFile, std::nullopt},
      {"FileSaveAsBTDbinary4", hasFile, std::nullopt},
      {"FileSaveAsBTDbinary5", hasFile, std::nullopt},
      {"VLsAddNewVL", true, std::nullopt},
      {"VLsDuplicateThisVL", rowSelected, std::nullopt},
      {"VLsDeleteThisVL", rowSelected, std::nullopt},
      {"VLsDeleteAllVLs", vls.ListCount() > 0, std::nullopt},
      {"VLsDeleteVLsOutofmap", doc.canDeleteVLsOutOfMap(), std::nullopt},
      {"VLsEnableDragreorder", true, doc.dragReorder()},
      {"VLsEnableEditing", true, !doc.dragReorder()},
  };
}

VLListContextMenu vlListContextMenu(const BTDDocument& doc, MenuBarModel& bar) {
  const ListBoxData& vls = doc.vls();
  VLListContextMenu menu;
  auto add = [&](const char* itemName) { menu.items.push_back(captionOf(bar, itemName)); };
  // Tracks whether a separator has been added, so the delete group gets exactly one separator in
  // front of it.
  bool separator = false;
  auto addSeparator = [&] {
    menu.items.emplace_back("-");
    separator = true;
  };
  add("VLsAddNewVL");
  // With a current row, duplicate and delete appear, and vlIndex records the row DeleteThisVL will
  // act on.
  if (vls.ListIndex() >= 0) {
    add("VLsDuplicateThisVL");
    addSeparator();
    menu.vlIndex = vls.ListIndex();
    add("VLsDeleteThisVL");
  }
  if (doc.canDeleteVLsOutOfMap()) {
    if (!separator) addSeparator();
    add("VLsDeleteVLsOutofmap");
  }
  if (vls.ListCount() > 0) {
    if (!separator) addSeparator();
    add("VLsDeleteAllVLs");
  }
  // A separator always comes before undo, the mode switch and the font items.
  menu.items.emplace_back("-");
  if (doc.undoAvailable()) add("EditUndo");
  // The item offered is the mode to switch to, not the current one.
  add(doc.dragReorder() ? "VLsEnableEditing" : "VLsEnableDragreorder");
  add("VLsIncreaseFontSize");
  add("VLsDecreaseFontSize");
  return menu;
}

std::vector<std::string> overviewContextMenu(const BTDDocument& doc, MenuBarModel& bar, bool vlAtClick) {
  // The item list itself is built by overviewContextMenuItems from these document queries and the
  // bar's captions.
  return overviewContextMenuItems(vlAtClick, doc.mapSizeKnown(), doc.canDeleteVLsOutOfMap(), doc.vls().ListCount(),
                                  doc.undoAvailable(), overviewMenuCaptions(bar));
}

}  // namespace torvek
