#pragma once
// The BTD window's command dispatcher as a table: the text of a chosen menu
// or contextual-menu item is a command key (the caption of a menu item of
// the application's bar, a caption with " left list" appended, or a
// literal); each key names a command, a guard that says whether it can act
// now, and its action. A text that is no key does nothing. Commands on the
// BTD act on the document; the rest (installation list, StratMap windows,
// text sizes, the VL dialog) are asked of the window through
// BTDWindowActions, so the whole table runs without a display.
//
// Also here: which menu items the document enables, and the items of the VL
// list's and the overview's contextual menus.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "btd/BTDDocument.h"
#include "menus/MenuModel.h"

namespace torvek {

enum class BTDCommand {
  Undo,
  AddVLHere,
  AddNewVL,
  DuplicateThisVL,
  DeleteThisVL,
  DeleteVLsOutOfMap,
  DeleteAllVLs,
  EnableDragReorder,
  EnableEditing,
  SortByMapNumber,
  SortByName,
  RemoveInstallation,
  LoadStratMap,
  NewStratMapWindow,
  SelectInstallation,
  IncreaseFontSize,
  DecreaseFontSize,
  IncreaseFontSizeLeftList,
  DecreaseFontSizeLeftList,
  IncreaseFontSizeVL,
  DecreaseFontSizeVL,
  EditThisVL,
};

inline constexpr const char* kKeyAddVLHere = "Add VL here";
inline constexpr const char* kKeyEditThisVL = "Edit this VL";
inline constexpr const char* kLeftListSuffix = " left list";
inline constexpr const char* kQuestionDeleteAllVLs = "Do you really want to delete all VL entries ?";

// What the dispatcher asks of the window. Each call does the whole command,
// its own guards included (a current installation row, an existing folder).
class BTDWindowActions {
 public:
  virtual ~BTDWindowActions() = default;
  // The list mode: the document's EnableDragReorderVL, the check-box picture,
  // and no VL left grabbed on the overview.
  virtual void enableDragReorderVL(bool enable) = 0;
  virtual void sortInstallations(int32_t column) = 0;  // 5 map number, 1 name
  virtual void removeCurrentInstallation() = 0;
  virtual void openStratMapOfCurrentInstallation() = 0;
  virtual void openEmptyStratMapWindow() = 0;
  virtual void selectInstallation() = 0;
  // The window's text-size setters; sizes come bounded (boundFontSize).
  virtual void setFontSizeLeft(int32_t size) = 0;
  virtual void setFontSizeRight(int32_t size) = 0;
  virtual void setFontSizeVL(int32_t size) = 0;
  // The current text sizes (the application's settings).
  virtual int32_t fontSizeLeft() const = 0;
  virtual int32_t fontSizeRight() const = 0;
  virtual int32_t fontSizeVL() const = 0;
  // The VL dialog for the mega tile of the overview's last contextual click.
  virtual void editVLAtContextPoint() = 0;
};

// Where the command was chosen.
struct BTDCommandContext {
  // The VL list row "Delete this VL" acts on (thisCMMVLindex): set when a
  // contextual menu is built, and by the VLs menu's handlers; -1 none.
  int32_t vlIndex = -1;
  // The mega tile of the overview's last contextual click, for "Add VL here"
  // (HorizontalPos2MegaX, VerticalPos2MegaY: -1 on a canvas without width
  // or height).
  int32_t megaX = -1;
  int32_t megaY = -1;
};

struct BTDCommandKey {
  BTDCommand command;
  const char* itemName;  // the menu item whose caption is the key; nullptr for a literal
  const char* text;      // the literal, or what is appended to the caption
};

// The keys in the order they are compared.
const std::vector<BTDCommandKey>& btdCommandKeys();

// The key's text with the captions of bar.
std::string btdCommandKeyText(const BTDCommandKey& key, MenuBarModel& bar);

// The command whose key equals text; nothing for any other text.
std::optional<BTDCommand> btdCommandOfText(std::string_view text, MenuBarModel& bar);

// Whether a command can act now. A refused command does nothing; those
// marked in the table also sound the beep.
bool btdCommandAllowed(BTDCommand command, const BTDDocument& doc, const BTDCommandContext& context);

// Carries out command: the guard, then the action. Commands that change the
// VL list end by recomputing the map value and marking the BTD changed; the
// caller repaints the overview.
void runBTDCommand(BTDCommand command, BTDDocument& doc, BTDWindowActions& window, const BTDCommandContext& context);

// The dispatcher for a text: runs the command of its key. False when the
// text is no key (then nothing happens).
bool UnifiedCMMAction(std::string_view text, MenuBarModel& bar, BTDDocument& doc, BTDWindowActions& window,
                      const BTDCommandContext& context);

// --- Menus ------------------------------------------------------------------------------

struct MenuItemState {
  std::string itemName;
  bool enabled = true;
  std::optional<bool> checked;  // set only for the two list-mode items
};

// The items of the bar whose state follows the document: "Undo", the four
// save items, the VL items, and the two list-mode checks. The window adds
// the items that follow the focus and the installation list.
std::vector<MenuItemState> btdDocumentMenuStates(const BTDDocument& doc);

// The VL list's contextual menu ("-" a separator) and, when the list has a
// current row, the row its VL commands then act on.
struct VLListContextMenu {
  std::vector<std::string> items;
  std::optional<int32_t> vlIndex;
};
VLListContextMenu vlListContextMenu(const BTDDocument& doc, MenuBarModel& bar);

// The overview's contextual menu for a click on a tile that holds a VL (or
// not), on a canvas with cells while the map's size is known: the items of
// overviewContextMenuItems (btd/OverviewCanvas.h) with the captions of
// bar.
std::vector<std::string> overviewContextMenu(const BTDDocument& doc, MenuBarModel& bar, bool vlAtClick);

}  // namespace torvek
