#pragma once
// The StratMap window's command dispatcher as a table. Every command of the
// window's menu bar, of its lists' contextual menus, of its "Sort all",
// "Renumbering" and "Preview" buttons and of its preview window comes here as
// a key: the name of a StratMap menu-bar item ("EditUndo", "MapsAddNewMap")
// or one of the explicit keys "SELECT-ALL", "DESELECT-ALL" and
// "ENLARGE-PREVIEW". Keys are never captions, so no caption a desktop or a
// translation alters can change what a command does; the captions stay the
// menu bar's, for display.
//
// Each entry has a guard on the window's state (the focused list, whether
// undo is available) and an action. Actions change the document themselves
// (list tasks, sorts, renumbering, undo, clearing, copy and selection) and
// return what needs the window as effects (EditEffects.h). The first entry
// whose key matches decides: its action runs when its guard holds, and no
// later entry is tried.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Settings.h"
#include "stratmap/EditEffects.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;

inline constexpr const char* kKeySelectAll = "SELECT-ALL";
inline constexpr const char* kKeyDeselectAll = "DESELECT-ALL";
inline constexpr const char* kKeyEnlargePreview = "ENLARGE-PREVIEW";

// The question before "Clear all map and arrow lists".
inline constexpr const char* kClearAllQuestion = "Do you really want to delete all map and arrow entries ?";

// The window's state that the commands read.
struct CommandContext {
  std::optional<SmList> focus;  // the list that last had the keyboard focus
  int32_t page = 0;             // the page the tab panel shows
  Settings* settings = &appSettings();
};

enum class CommandGuard {
  None,
  UndoAvailable,       // the document holds an undo snapshot
  Focus,               // some list has the focus
  FocusIsMapList,      // the map list has the focus
  FocusSortsByNumber,  // the map list or a naval list has the focus
};

struct CommandRun;
struct CommandEntry {
  const char* itemName;  // the StratMap menu-bar item whose name is a key, or nullptr
  const char* literal;   // an explicit key, or nullptr
  CommandGuard guard;
  void (*action)(CommandRun& run);
};

// The table, in the order keys are compared.
const std::vector<CommandEntry>& commandTable();

struct CommandOutcome {
  bool matched = false;  // an entry has the key
  bool ran = false;      // and its guard held
  EditEffects effects;
};

// UnifiedCMMAction: runs the command of key. A key no entry has does
// nothing. The window reports every command as handled, whatever the
// outcome. "Clear all map and arrow lists" asks its question through the
// user-interface seam.
CommandOutcome UnifiedCMMAction(StratMapDocument& doc, std::string_view key, const CommandContext& context);

// The preview's backdrop area after one more "ENLARGE-PREVIEW": 1000 pixels
// more, up to kPreviewBackdropMaxExtent.
inline constexpr int32_t kPreviewBackdropEnlargeStep = 1000;
inline constexpr int32_t kPreviewBackdropMaxExtent = 10000;
int32_t enlargedBackdropExtent(int32_t extent);

}  // namespace torvek
