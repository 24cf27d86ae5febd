/*
 * Maps the window's page number and focused list onto the list an Edit command acts on, and
 * carries out those commands on the document's lists. listsOnPage is the single table of pages,
 * and firstListOfPage, pageOfList, pageList and the foreground test all read it, so adding a page
 * or moving a list means changing only that switch. Copy, Select all and Deselect all go through
 * onPageList, which skips a list without rows. Cut and Clear share clearOrCut, which beeps outside
 * pages 0, 1 and 4 and deletes with kTaskDelete. Paste hands the clipboard text to pasteIntoList.
 */
#include "stratmap/FocusedList.h"

#include "core/Clipboard.h"
#include "core/ListBoxActions.h"
#include "stratmap/ListPaste.h"
#include "stratmap/ListTasks.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

// Runs the action only when the page resolves to a list and that list has rows, so on page 3 or 4
// with neither list focused nothing happens and nothing beeps.
template <class Action>
void onPageList(StratMapDocument& doc, int32_t page, std::optional<SmList> focus, Action action) {
  const std::optional<SmList> list = pageList(page, focus);
  if (list && doc.list(*list).ListCount() > 0) action(&doc.list(*list));
}

// The page check comes before the list lookup, so pages 2, 3, 5 and 6 beep instead of doing
// nothing. An empty list, or page 4 with no naval list focused, gives no effects at all. With
// copyFirst the copy runs before the delete task, while the rows still exist.
EditEffects clearOrCut(StratMapDocument& doc, int32_t page, std::optional<SmList> focus, bool copyFirst,
                       const Settings& s) {
  if (page != 0 && page != 1 && page != 4) return {beepEffect()};
  const std::optional<SmList> list = cutClearList(page, focus);
  if (!list || doc.list(*list).ListCount() == 0) return {};
  if (copyFirst) gmEditCopyListBoxAction(&doc.list(*list));
  return ThisListBoxTask(doc, *list, kTaskDelete, s);
}

}  // namespace

std::vector<SmList> listsOnPage(int32_t page) {
  switch (page) {
    case 0: return {SmList::SM};
    case 1: return {SmList::SA};
    case 2: return {SmList::Gadgets};
    case 3: return {SmList::SEMAP, SmList::SENAME};
    case 4: return {SmList::NavalAllied, SmList::NavalAxis};
    case 5: return {SmList::Debrief};
    case 6: return {SmList::RedCircle};
    default: return {};
  }
}

std::optional<SmList> firstListOfPage(int32_t page) {
  const std::vector<SmList> lists = listsOnPage(page);
  if (lists.empty()) return std::nullopt;
  return lists.front();
}

// Searches the page table in page order; a list found on no page falls back to page 0.
int32_t pageOfList(SmList list) {
  for (int32_t page = 0; page < kStratMapPageCount; ++page)
    for (SmList on : listsOnPage(page))
      if (on == list) return page;
  return 0;
}

// A page with one list returns it whatever the focus. On a page with two, the focus picks one:
// page 3 with the focus on SEMAP gives SEMAP, and with the focus on the map list gives nullopt. A
// page outside 0 to 6 has no lists and gives nullopt.
std::optional<SmList> pageList(int32_t page, std::optional<SmList> focus) {
  const std::vector<SmList> lists = listsOnPage(page);
  if (lists.size() == 1) return lists.front();
  for (SmList on : lists)
    if (focus == on) return on;
  return std::nullopt;
}

// False without a focused list; otherwise the list's row count decides.
bool FocussedListBoxIsNotEmpty(const StratMapDocument& doc, std::optional<SmList> focus) {
  return focus && doc.list(*focus).ListCount() > 0;
}

bool FocussedListBoxLinesDeleteable(std::optional<SmList> focus) {
  return focus && rowsMayBeAddedOrRemoved(*focus);
}

bool FocussedListBoxIsInForeground(int32_t page, std::optional<SmList> focus) {
  if (!focus) return false;
  for (SmList on : listsOnPage(page))
    if (on == *focus) return true;
  return false;
}

// Decided by SelCount alone, and false when no list has the focus.
bool FocussedListBoxHasSelectedLines(const StratMapDocument& doc, std::optional<SmList> focus) {
  return focus && doc.list(*focus).SelCount() > 0;
}

void EditCopyAction(StratMapDocument& doc, int32_t page, std::optional<SmList> focus) {
  onPageList(doc, page, focus, [](ListBoxData* list) { gmEditCopyListBoxAction(list); });
}

void EditSelectAllAction(StratMapDocument& doc, int32_t page, std::optional<SmList> focus) {
  onPageList(doc, page, focus, [](ListBoxData* list) { gmSelectAllAction(list); });
}

void EditDeselectAllAction(StratMapDocument& doc, int32_t page, std::optional<SmList> focus) {
  onPageList(doc, page, focus, [](ListBoxData* list) { gmDeselectAllAction(list); });
}

// Pages 0 and 1 name their list without looking at the focus; page 4 needs the focus to pick one
// of its two naval lists.
std::optional<SmList> cutClearList(int32_t page, std::optional<SmList> focus) {
  switch (page) {
    case 0: return SmList::SM;
    case 1: return SmList::SA;
    case 4: return pageList(page, focus);
    default: return std::nullopt;
  }
}

EditEffects EditClearAction(StratMapDocument& doc, int32_t page, std::optional<SmList> focus,
                            const Settings& s) {
  return clearOrCut(doc, page, focus, false, s);
}

EditEffects EditCutAction(StratMapDocument& doc, int32_t page, std::optional<SmList> focus,
                          const Settings& s) {
  return clearOrCut(doc, page, focus, true, s);
}

// Unlike Cut and Clear, Paste acts on any page that resolves to a list, pages 2, 3, 5 and 6
// included. Without a list or without clipboard text it returns no effects and gives no beep.
EditEffects EditPasteAction(StratMapDocument& doc, int32_t page, std::optional<SmList> focus,
                            const Settings& s) {
  const std::optional<SmList> list = pageList(page, focus);
  if (!list || !clipboard().hasText()) return {};
  return pasteIntoList(doc, *list, clipboard().text(), s);
}

}  // namespace torvek
