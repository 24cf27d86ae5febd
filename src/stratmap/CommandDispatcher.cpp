/*
 * Runs the StratMap window's commands from one ordered table of keys, guards and actions.
 * UnifiedCMMAction finds the first entry whose menu-item name or literal key equals the key and
 * checks that entry's guard against the document and the window's context. Only then does it build
 * a CommandRun, which gives the action the document, the context and the outcome's effect list.
 * Actions that change lists wrap the change in an UndoableCommand. Anything that needs the screen
 * is appended as an effect, in the order the window performs them.
 */
#include "stratmap/CommandDispatcher.h"

#include <algorithm>

#include "core/ListBoxActions.h"
#include "core/UiSeam.h"
#include "stratmap/FocusedList.h"
#include "stratmap/GadgetSizes.h"
#include "stratmap/ListLook.h"
#include "stratmap/ListSorting.h"
#include "stratmap/ListTasks.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapDocument.h"
#include "stratmap/StratMapUndo.h"

namespace torvek {

// Holds only references, so it must not outlive the outcome whose effects it fills. settings()
// dereferences the context's pointer, and task() dereferences focus without a check.
struct CommandRun {
  StratMapDocument& doc;
  const CommandContext& context;
  EditEffects& effects;

  Settings& settings() const { return *context.settings; }
  std::optional<SmList> focus() const { return context.focus; }
  // Appends an effect with no list and no text; on matters only to the switch kinds.
  void effect(EffectKind kind, bool on = false) { effects.push_back({kind, {}, on, {}}); }
  void add(EditEffects more) { effects.insert(effects.end(), more.begin(), more.end()); }
  // Runs a list-box task on the focused list and appends its effects. Every table entry that calls
  // this has the Focus guard, which keeps the dereference of focus valid. The map and arrow
  // variants of add, delete and duplicate pass the same task code, so the focused list decides
  // what is added.
  void task(int32_t code) { add(ThisListBoxTask(doc, *context.focus, code, settings())); }
};

namespace {

// The sort runs between the snapshot's construction and finish(), so one Undo restores the order
// from before it.
void sortList(CommandRun& run, SmList list, int32_t column) {
  UndoableCommand command(run.doc);
  run.doc.list(list).SortByColumn(column);
  command.finish();
}

// With no focused list it beeps and copies nothing. Otherwise it selects every row, copies through
// the same action as EditCopy, and then deselects all rows.
void copyAll(CommandRun& run) {
  if (!run.focus()) {
    run.effects.push_back(beepEffect());
    return;
  }
  ListBoxData* focused = &run.doc.list(*run.focus());
  gmSelectAllAction(focused);
  EditCopyAction(run.doc, run.context.page, run.focus());
  gmDeselectAllAction(focused);
}

// A "no" answer returns before any snapshot, so nothing changes and no undo step appears. A "yes"
// empties every list except the gadget list as one undoable step.
void clearAll(CommandRun& run) {
  if (!ui().askUser(kClearAllQuestion)) return;
  UndoableCommand command(run.doc);
  for (SmList which : kAllSmLists)
    if (which != SmList::Gadgets) run.doc.list(which).DeleteAllRows();
  command.finish();
}

// ShowPreview is queued first, so the window has a preview before it fits the backdrop. Without a
// focused list, the preview is only shown.
void showPreviewFitted(CommandRun& run) {
  run.effect(EffectKind::ShowPreview);
  if (run.focus()) run.effects.push_back({EffectKind::FitPreviewBackdrop, run.focus()});
}

// Beeps when no list has the focus; otherwise appends the effects of fitting the focused list.
void fitSelected(CommandRun& run) {
  if (!run.focus()) {
    run.effects.push_back(beepEffect());
    return;
  }
  run.add(fitListToGadgets(run.doc, *run.focus(), true));
}

// One snapshot for all seven lists, so one Undo takes the whole fit back.
void fitAll(CommandRun& run) {
  // Without a loaded gadget file it shows a message and returns before the snapshot, so no empty
  // undo step is recorded.
  GadgetSizeService& gadgets = run.doc.gadgetSizes();
  if (!gadgets.gadgetFileLoaded()) {
    run.effects.push_back(messageEffect(kNoGadgetFileMessage));
    return;
  }
  UndoableCommand command(run.doc);
  run.add(gadgets.fitAllWidthHeight(run.doc));
  command.finish();
}

// Uses the same gadget-file check as fitAll, then appends the check's effects; no undo snapshot is
// taken here.
void checkAll(CommandRun& run) {
  GadgetSizeService& gadgets = run.doc.gadgetSizes();
  if (!gadgets.gadgetFileLoaded()) {
    run.effects.push_back(messageEffect(kNoGadgetFileMessage));
    return;
  }
  run.add(gadgets.checkAllWidthHeight(run.doc));
}

// The settings' column widths are reset first, so the call that follows applies the defaults: to
// one list, or with nullopt (the "All" entry) to all lists.
void restoreWidths(CommandRun& run, std::optional<SmList> list) {
  run.settings().InitColumnWidthPropertiesSM();
  AdjustToGlobalColumnWidthProperties(run.doc, list, run.settings());
}

using G = CommandGuard;
using E = EffectKind;

// In the order the keys are compared.
const std::vector<CommandEntry> kTable = {
    {"EditUndo", nullptr, G::UndoAvailable, [](CommandRun& r) { r.doc.EditUndoAction(); }},
    // The window saves through saveStratMapCommand, which takes the snapshot.
    {"FileSaveStratMap", nullptr, G::None, [](CommandRun& r) { r.effect(E::SaveDocument); }},
    {"FileSaveAsStratMap", nullptr, G::None, [](CommandRun& r) { r.effect(E::SaveDocumentAs); }},
    {"MapsAddNewMap", nullptr, G::Focus, [](CommandRun& r) { r.task(kTaskAddBelow); }},
    {"MapsAddNewArrow", nullptr, G::Focus, [](CommandRun& r) { r.task(kTaskAddBelow); }},
    {"MapsDeleteThisMap", nullptr, G::Focus, [](CommandRun& r) { r.task(kTaskDelete); }},
    {"MapsDeleteThisArrow", nullptr, G::Focus, [](CommandRun& r) { r.task(kTaskDelete); }},
    {"MapsDuplicateThisMap", nullptr, G::Focus, [](CommandRun& r) { r.task(kTaskDuplicate); }},
    {"MapsDuplicateThisArrow", nullptr, G::Focus, [](CommandRun& r) { r.task(kTaskDuplicate); }},
    {"MapsSortName", nullptr, G::None, [](CommandRun& r) { sortList(r, SmList::SM, MapCol::Name); }},
    // A naval list too takes a snapshot, so its sort can be undone.
    {"MapsSortNumber", nullptr, G::FocusSortsByNumber,
     [](CommandRun& r) { sortList(r, *r.focus(), RectCol::Number); }},
    {"MapsEnableDragReorder", nullptr, G::FocusIsMapList,
     [](CommandRun& r) { EnableDragReorderListBoxSM(r.doc, true); }},
    {"MapsEnableEditing", nullptr, G::FocusIsMapList,
     [](CommandRun& r) { EnableDragReorderListBoxSM(r.doc, false); }},
    {"MapsEnableMultiSelection", nullptr, G::FocusIsMapList,
     [](CommandRun& r) { EnableMultiSelectionListBoxSM(r.doc, 1); }},
    {"MapsEnableSingleSelection", nullptr, G::FocusIsMapList,
     [](CommandRun& r) { EnableMultiSelectionListBoxSM(r.doc, 0); }},
    {"MapsIncreaseFontSize", nullptr, G::Focus, [](CommandRun& r) { r.task(kTaskBiggerText); }},
    {"MapsDecreaseFontSize", nullptr, G::Focus, [](CommandRun& r) { r.task(kTaskSmallerText); }},
    {"EditCopy", nullptr, G::None,
     [](CommandRun& r) { EditCopyAction(r.doc, r.context.page, r.focus()); }},
    {"EditCopyAll", nullptr, G::None, copyAll},
    {"EditClearAll", nullptr, G::None, clearAll},
    {"EditSelectAll", kKeySelectAll, G::None,
     [](CommandRun& r) { EditSelectAllAction(r.doc, r.context.page, r.focus()); }},
    {"EditDeselectAll", kKeyDeselectAll, G::None,
     [](CommandRun& r) { EditDeselectAllAction(r.doc, r.context.page, r.focus()); }},
    {"FileNewStratMapWindow", nullptr, G::None, [](CommandRun& r) { r.effect(E::NewWindow); }},
    {"ShowWindowsGadgPreview", nullptr, G::None, showPreviewFitted},
    {nullptr, kKeyEnlargePreview, G::None,
     [](CommandRun& r) {
       // This entry has only the literal key. ShowPreview comes first, so the preview is shown
       // before its backdrop grows.
       r.effect(E::ShowPreview);
       r.effect(E::EnlargePreviewBackdrop);
     }},
    {"FileLoadCCImagespix", nullptr, G::None, [](CommandRun& r) { r.effect(E::ImportCCImages); }},
    {"FileLoadScrngadggdg", nullptr, G::Focus, [](CommandRun& r) { r.effect(E::ImportScrnGadg); }},
    {"ViewShowGDGnames", nullptr, G::None, [](CommandRun& r) { r.effect(E::ShowGadgetColumns, true); }},
    {"ViewHideGDGnames", nullptr, G::None, [](CommandRun& r) { r.effect(E::ShowGadgetColumns, false); }},
    {"ViewPreviewGDGShow", nullptr, G::None, [](CommandRun& r) { r.effect(E::PreviewShowImages, true); }},
    {"ViewPreviewGDGHide", nullptr, G::None, [](CommandRun& r) { r.effect(E::PreviewShowImages, false); }},
    {"ViewPreviewRectShow", nullptr, G::None,
     [](CommandRun& r) { r.effect(E::PreviewShowRectangles, true); }},
    {"ViewPreviewRectHide", nullptr, G::None,
     [](CommandRun& r) { r.effect(E::PreviewShowRectangles, false); }},
    {"ViewPreviewNamesShow", nullptr, G::None, [](CommandRun& r) { r.effect(E::PreviewShowNames, true); }},
    {"ViewPreviewNamesHide", nullptr, G::None, [](CommandRun& r) { r.effect(E::PreviewShowNames, false); }},
    {"ViewRefreshGadgPreviewscreen", nullptr, G::None, [](CommandRun& r) { r.effect(E::ShowPreview); }},
    {"ViewPreviewWhiteTransparency", nullptr, G::None,
     [](CommandRun& r) { r.effect(E::PreviewBlackTransparent, false); }},
    {"ViewPreviewBlackWhiteTransparency", nullptr, G::None,
     [](CommandRun& r) { r.effect(E::PreviewBlackTransparent, true); }},
    {"EditSortAll", nullptr, G::None,
     [](CommandRun& r) {
       // Sorting all lists and renumbering each run inside one snapshot, so one Undo takes the
       // whole pass back.
       UndoableCommand command(r.doc);
       SortBeforeSave(r.doc, r.settings());
       command.finish();
     }},
    {"EditRenumberAll", nullptr, G::None,
     [](CommandRun& r) {
       UndoableCommand command(r.doc);
       Renumbering(r.doc, r.settings());
       command.finish();
     }},
    {"MapsSetWidthHeightToGDG", nullptr, G::None, fitSelected},
    {"EditSetAllWidthHeightToGDG", nullptr, G::None, fitAll},
    {"EditCheckAllWidthsHeightsAgainstGDG", nullptr, G::None, checkAll},
    {"ViewDefaultColumnWidthsAll", nullptr, G::None, [](CommandRun& r) { restoreWidths(r, std::nullopt); }},
    {"ViewDefaultColumnWidthsThis", nullptr, G::Focus, [](CommandRun& r) { restoreWidths(r, r.focus()); }},
};

// The comparisons are made on the optional itself, so an empty focus fails FocusIsMapList and
// FocusSortsByNumber without a separate check. A value outside the enumerators gets false.
bool guardHolds(CommandGuard guard, const StratMapDocument& doc, const CommandContext& context) {
  switch (guard) {
    case G::None: return true;
    case G::UndoAvailable: return doc.undoAvailable();
    case G::Focus: return context.focus.has_value();
    case G::FocusIsMapList: return context.focus == SmList::SM;
    case G::FocusSortsByNumber:
      return context.focus == SmList::SM || context.focus == SmList::NavalAllied ||
             context.focus == SmList::NavalAxis;
  }
  return false;
}

// An entry may carry either key or both. A nullptr field is skipped rather than compared, and the
// comparison is exact, so case matters.
bool matches(const CommandEntry& entry, std::string_view key) {
  return (entry.itemName && key == entry.itemName) || (entry.literal && key == entry.literal);
}

}  // namespace

const std::vector<CommandEntry>& commandTable() { return kTable; }

// Three outcomes can be told apart. An unknown key leaves matched false. A known key whose guard
// fails is matched, but not ran, and has no effects. find_if stops at the first match, so a later
// entry with the same key never runs.
CommandOutcome UnifiedCMMAction(StratMapDocument& doc, std::string_view key, const CommandContext& context) {
  CommandOutcome outcome;
  const auto entry = std::find_if(kTable.begin(), kTable.end(),
                                  [key](const CommandEntry& e) { return matches(e, key); });
  if (entry == kTable.end()) return outcome;
  outcome.matched = true;
  if (!guardHolds(entry->guard, doc, context)) return outcome;
  outcome.ran = true;
  // Effects are written straight into outcome.effects through the reference in run.
  CommandRun run{doc, context, outcome.effects};
  entry->action(run);
  return outcome;
}

// Negative extents count as 0, and the sum is formed in 64 bits before the cap, so it cannot
// overflow. For example, 2500 becomes 3500, 9500 becomes 10000, -20 becomes 1000, and INT32_MAX
// becomes 10000.
int32_t enlargedBackdropExtent(int32_t extent) {
  const int64_t next = int64_t{std::max<int32_t>(extent, 0)} + kPreviewBackdropEnlargeStep;
  return static_cast<int32_t>(std::min<int64_t>(next, kPreviewBackdropMaxExtent));
}

}  // namespace torvek
