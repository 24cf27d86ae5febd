#pragma once
// The focused list and the pages of the StratMap window, as plain rules. The
// window keeps which list last had the keyboard focus and which page its tab
// panel shows; these functions answer what the Edit commands and the menu
// enabling ask about them, and carry out Copy, Select all, Deselect all, Cut,
// Clear and Paste on the document's data (the clipboard through core's
// clipboard helpers).
//
// Pages: 0 maps, 1 arrows, 2 start-screen gadgets, 3 SEMAP and SENAME,
// 4 the two naval lists, 5 debrief, 6 red circles.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Settings.h"
#include "stratmap/EditEffects.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;

inline constexpr int32_t kStratMapPageCount = 7;

// The lists on a page, in order; none for a page outside 0 to 6.
std::vector<SmList> listsOnPage(int32_t page);
// The list a page gives the keyboard focus to when it is shown.
std::optional<SmList> firstListOfPage(int32_t page);
// The page a list stands on.
int32_t pageOfList(SmList list);
// The list the page's Copy, Paste, Select all and Deselect all act on: the
// page's list, or on pages 3 and 4 the one of the two that has the focus
// (none when neither has).
std::optional<SmList> pageList(int32_t page, std::optional<SmList> focus);

bool FocussedListBoxIsNotEmpty(const StratMapDocument& doc, std::optional<SmList> focus);
// The focused list is one whose rows the user adds and deletes.
bool FocussedListBoxLinesDeleteable(std::optional<SmList> focus);
// The focused list stands on the page shown.
bool FocussedListBoxIsInForeground(int32_t page, std::optional<SmList> focus);
// The focused list has a current row or a selected row.
bool FocussedListBoxHasSelectedLines(const StratMapDocument& doc, std::optional<SmList> focus);

// Copy, Select all and Deselect all on the page's list, when it has rows.
void EditCopyAction(StratMapDocument& doc, int32_t page, std::optional<SmList> focus);
void EditSelectAllAction(StratMapDocument& doc, int32_t page, std::optional<SmList> focus);
void EditDeselectAllAction(StratMapDocument& doc, int32_t page, std::optional<SmList> focus);

// The list Cut and Clear delete from: the map list on page 0, the arrow list
// on page 1, the focused naval list on page 4; none elsewhere.
std::optional<SmList> cutClearList(int32_t page, std::optional<SmList> focus);
// Clear: deletes the selected rows of that list (list task 3) when it has
// rows; a beep on the pages without one (2, 3, 5, 6). Cut copies them first.
EditEffects EditClearAction(StratMapDocument& doc, int32_t page, std::optional<SmList> focus,
                            const Settings& s = appSettings());
EditEffects EditCutAction(StratMapDocument& doc, int32_t page, std::optional<SmList> focus,
                          const Settings& s = appSettings());
// Paste: the clipboard's text into the page's list (ListPaste.h).
EditEffects EditPasteAction(StratMapDocument& doc, int32_t page, std::optional<SmList> focus,
                            const Settings& s = appSettings());

}  // namespace torvek
