#pragma once
// The look and modes of the StratMap lists that live in their data (text
// size, column widths, drag-reordering and selection type of the map list),
// changed by the list tasks and the window's commands. The list boxes follow
// through the lists' listeners.

#include <cstdint>
#include <optional>

#include "core/Settings.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;

// Text sizes stay within these points; a list without a size of its own
// (0) stands at the design size.
inline constexpr int32_t kSmListTextSizeMin = 6;
inline constexpr int32_t kSmListTextSizeMax = 72;
inline constexpr int32_t kSmListDesignTextSize = 12;

// With size > 0 every list in scope gets that size, otherwise its own size
// plus delta; always within the bounds. In scope: all nine lists when list is
// nullopt or gSMCombineFontResizing is on, else the one list.
void ChangeListBoxTextSize(StratMapDocument& doc, std::optional<SmList> list, int32_t delta,
                           int32_t size, const Settings& s = appSettings());

// The column-width setting of a list (gSMListBoxSMColumnWidths and the rest).
const std::string& columnWidthSetting(SmList list, const Settings& s = appSettings());
// The same for writing (a closing window stores each list's widths).
std::string& columnWidthSetting(SmList list, Settings& s);
// Lays out the list (all nine for nullopt) with its column-width setting.
void AdjustToGlobalColumnWidthProperties(StratMapDocument& doc, std::optional<SmList> list,
                                         const Settings& s = appSettings());

// Drag-reordering of the map list's rows on or off; on, none of its cells is
// editable, off, its editable columns come back.
void EnableDragReorderListBoxSM(StratMapDocument& doc, bool enable);
// The map list's selection: 1 several rows, any other value one row.
void EnableMultiSelectionListBoxSM(StratMapDocument& doc, int32_t selectionType);

}  // namespace torvek
