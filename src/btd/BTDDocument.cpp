// The document's contents, change mark, replacing, saving, fields and list
// tasks. The single edits and the checks are in BTDDocumentEdits.cpp.

#include "btd/BTDDocument.h"

#include <algorithm>

#include "btd/BTDFieldRules.h"
#include "btd/BTDFiles.h"
#include "btd/BTDWindowGeometry.h"
#include "btd/OverviewMarks.h"
#include "core/ListBoxActions.h"
#include "core/Settings.h"
#include "files/SaveMessages.h"

namespace torvek {

// Copies the document's check switches and its three map-value weights (050, 100, 200, in that
// order) out of the global settings.
BTDDocumentSettings btdDocumentSettingsOf(const Settings& s) {
  BTDDocumentSettings out;
  out.checkValuePoints = s.gBTDCheckValuePoints;
  out.checkQuotationMarks = s.gBTDCheckQuotationMarks;
  out.checkExitBorder = s.gBTDCheckExitBorder;
  out.checkNoEmptyEntriesImport = s.gBTDCheckNotImportEmptyLines;
  out.checkBriefingTexts = s.gBTDCheckBriefingLength;
  out.weights = MapValueWeights{s.gBTDWindowMapValue050, s.gBTDWindowMapValue100, s.gBTDWindowMapValue200};
  return out;
}

// The list allows multiple selection, has a heading row and starts fully editable. A moved row is
// the only list change that both clears the undo and marks the document changed.
BTDDocument::BTDDocument() : vls_(kVLColumns) {
  vls_.setSelectionType(ListBoxData::SelectionType::Multiple);
  vls_.setHasHeading(true);
  for (int32_t c = 0; c < kVLColumns; ++c) vls_.setHeading(c, kVLHeadings[c]);
  vls_.setAllColumnsEditable(true);
  // Only the list box view moves rows (drag-reordering); the VLs' order is
  // part of the file.
  vls_.addListener([this](const ListBoxChange& change) {
    if (change.kind == ListBoxChange::Kind::RowMoved) {
      listEdited();
      MarkChanged(true);
    }
  });
}

// --- Contents -----------------------------------------------------------------------

std::string& BTDDocument::fieldRef(BTDField which) {
  // BriefingAxis breaks out of the switch, and the return after it also covers any other value, so
  // every path returns a field.
  switch (which) {
    case BTDField::Version:
      return fields_.version;
    case BTDField::MapIndex:
      return fields_.mapIndex;
    case BTDField::MapName:
      return fields_.mapName;
    case BTDField::BriefingAllied:
      return fields_.briefingAllied;
    case BTDField::BriefingAxis:
      break;
  }
  return fields_.briefingAxis;
}

// Reuses fieldRef through a const_cast; fieldRef only picks a member and changes nothing.
const std::string& BTDDocument::field(BTDField which) const { return const_cast<BTDDocument*>(this)->fieldRef(which); }

// Copies every cell of every list row into a VLRow, one row each.
std::vector<VLRow> BTDDocument::rows() const {
  std::vector<VLRow> out(static_cast<size_t>(vls_.ListCount()));
  for (int32_t r = 0; r < vls_.ListCount(); ++r) {
    for (int32_t c = 0; c < kVLColumns; ++c) out[r][c] = vls_.CellRef(r, c);
  }
  return out;
}

BTDDocumentContents BTDDocument::contents() const { return BTDDocumentContents{fields_, rows(), form_}; }

// An unknown or unreadable form counts as unrecognised, so save refuses it.
bool BTDDocument::formRecognised() const {
  return form_ == kBTDTypeCC4 || form_ == kBTDTypeCC5 || form_ == kBTDTypeText;
}

void BTDDocument::fillRow(int32_t row, const VLRow& cells) {
  for (int32_t c = 0; c < kVLColumns; ++c) vls_.setCell(row, c, cells[c]);
}

void BTDDocument::setRows(const std::vector<VLRow>& rows) {
  vls_.DeleteAllRows();
  // AddRow returns the new row's index, which fillRow then fills column by column.
  for (const VLRow& row : rows) fillRow(vls_.AddRow(), row);
}

// --- Change mark and settings ------------------------------------------------------------

void BTDDocument::MarkChanged(bool changed) {
  // Once set, the caption keeps showing the count for the rest of the document's life.
  captionShowsCount_ = true;
  changed_ = changed;
  notify(BTDDocumentEvent::ChangeMark);
}

std::string BTDDocument::vlGroupCaption() const {
  // With three rows and the flag set, this gives "Victory Locations (3)".
  if (!captionShowsCount_) return "Victory Locations";
  return "Victory Locations (" + std::to_string(vls_.ListCount()) + ")";
}

void BTDDocument::InitMyPropertiesFromGlobalProperties(const Settings& settings) {
  setSettings(btdDocumentSettingsOf(settings));
}

// --- Map ----------------------------------------------------------------------------

std::string BTDDocument::mapSizeText() const {
  return textMapSize(map_.displayName, map_.megaX, map_.megaY, mapValue_);
}

void BTDDocument::adoptMap(const BTDMapState& map, std::optional<std::vector<std::string>> exitTargets) {
  map_ = map;
  // When no targets are given, the previous exit targets stay. The map value is reset to 0 and
  // both events fire.
  if (exitTargets) exitTargets_ = std::move(*exitTargets);
  mapValue_ = 0;
  notify(BTDDocumentEvent::Map);
  notify(BTDDocumentEvent::MapValue);
}

// --- Replacing ---------------------------------------------------------------------------

void BTDDocument::adoptRead(const BTDDocumentContents& contents, const std::string& path) {
  // savedRows_ becomes the baseline that RestoreFromUndo compares against. Replaced fires before
  // the change mark is cleared.
  fields_ = contents.fields;
  setRows(contents.vls);
  path_ = path;
  form_ = contents.form;
  undo_.clear();
  savedRows_ = contents.vls;
  notify(BTDDocumentEvent::Replaced);
  MarkChanged(false);
}

void BTDDocument::adoptNew(const std::string& mapName, const std::string& path) {
  // A new document starts marked changed, with an empty saved baseline, in the text form.
  fields_ = BTDFieldTexts{kBTDVersionStamp, "", mapName, kDefaultBriefingAllied, kDefaultBriefingAxis};
  setRows({});
  path_ = path;
  form_ = kBTDTypeText;
  undo_.clear();
  savedRows_.clear();
  notify(BTDDocumentEvent::Replaced);
  MarkChanged(true);
}

// --- Saving ---------------------------------------------------------------------------------

BTDSavePlan BTDDocument::planSave(int32_t form) const {
  return planBTDSave(contents(), form, settings_.checkQuotationMarks);
}

// The save plan is built and checked before anything is written, so a refused form leaves the file
// untouched. Each problem goes on its own "- " line. Success moves the saved baseline to the
// current rows and clears the mark. path_ and form_ stay as they are.
bool BTDDocument::saveTo(const std::string& path, int32_t form, std::string* why, std::string* told) {
  const BTDSavePlan plan = planSave(form);
  if (!plan.problems.empty()) {
    if (why) {
      *why = "The " + btdFormName(form) + " form cannot take this BTD:";
      for (const std::string& problem : plan.problems) *why += "\n- " + problem;
    }
    return false;
  }
  const SaveOutcome outcome = btdWrite(path, plan.bytes);
  if (!outcome.done) {
    if (why) *why = saveFailureMessage(path, outcome.failure) + clearedBitsAfterFailure(outcome.clearedBits);
    return false;
  }
  // The told text is cleared to "" when no bits were cleared.
  if (told) *told = outcome.clearedBits != 0 ? clearedBitsMessage(path, outcome.clearedBits) : "";
  savedRows_ = rows();
  MarkChanged(false);
  return true;
}

bool BTDDocument::save(std::string* why, std::string* told) {
  // A document without a path, or one read from an unrecognised form, cannot be saved in place.
  if (path_.empty() || !formRecognised()) {
    if (why) *why = "The BTD has no file of a known form to be saved to.";
    return false;
  }
  return saveTo(path_, form_, why, told);
}

bool BTDDocument::saveAs(const std::string& path, int32_t form, std::string* why, std::string* told) {
  // The new path and form are adopted only after the write succeeds, so a failed save leaves the
  // document pointing at its old file.
  if (!saveTo(path, form, why, told)) return false;
  path_ = path;
  form_ = form;
  notify(BTDDocumentEvent::PathOrForm);
  return true;
}

// --- Fields ----------------------------------------------------------------------------------

void BTDDocument::setField(BTDField which, const std::string& text) {
  fieldRef(which) = text;
  notify(BTDDocumentEvent::FieldChanged);
  MarkChanged(true);
}

// --- VL list: mode, tasks, undo -------------------------------------------------------------------

void BTDDocument::EnableDragReorderVL(bool enable) {
  vls_.setEnableDragReorder(enable);
  // Editability is set from what the list reports after the change, so reordering and cell editing
  // are never on at the same time.
  vls_.setAllColumnsEditable(!vls_.EnableDragReorder());
}

void BTDDocument::listEdited() {
  undo_.clear();
  // A drag under way that kept a step takes a new one at its next move.
  if (dragUndo_ == DragUndo::Taken) dragUndo_ = DragUndo::Pending;
}

// Tasks 0 and 1 insert a row before or after the current row, and at the end when there is none.
// With 5 rows and current row 2, task 0 inserts at 2 and task 1 at 3. Insertion clears the undo.
// Task 2 duplicates the selection and task 3 deletes. Tasks 4 and 5 shrink or grow the text,
// within bounds. Any other number does nothing and returns true.
bool BTDDocument::ThisListBoxTask(int32_t task) {
  const int32_t count = vls_.ListCount();
  const int32_t current = vls_.ListIndex();
  const bool hasCurrent = current >= 0 && current < count;
  switch (task) {
    case 0:
    case 1: {
      int32_t at = count;
      if (hasCurrent) at = task == 0 ? current : current + 1;
      vls_.InsertRow(at);
      listEdited();
      MarkChanged(true);
      return true;
    }
    case 2:
      if (vls_.SelCount() == 0) return false;
      // Also for one row: Undo takes back the last duplication.
      undo_.storeAllRows(vls_);
      gmDuplicateSelectedListBoxAction(&vls_);
      MarkChanged(true);
      return true;
    case 3:
      if (isSelectedRowsCase(&vls_)) {
        undo_.storeAllRows(vls_);
        gmEditClearListBoxAction(&vls_);
      } else {
        // Without a selection, deleting needs a current row; only that row is stored for undo.
        if (!hasCurrent) return false;
        undo_.storeRow(vls_, current);
        vls_.RemoveRow(current);
        // The current row stays in place, or moves to the new last row. Deleting row 2 of 3 leaves
        // row 1 current.
        if (vls_.ListCount() > 0) vls_.setListIndex(std::min(current, vls_.ListCount() - 1));
      }
      MarkChanged(true);
      return true;
    case 4:
    case 5:
      vls_.setTextSize(boundFontSize(vls_.TextSize() + (task == 4 ? -1 : 1)));
      return true;
    default:
      return true;
  }
}

bool BTDDocument::RestoreFromUndo() {
  // Returns false when the undo holds nothing to restore.
  if (!undo_.restore(vls_)) return false;
  if (dragUndo_ == DragUndo::Taken) dragUndo_ = DragUndo::Pending;
  // The rows that came back may be rows that no file holds any more.
  if (rows() != savedRows_) {
    MarkChanged(true);
  } else {
    notify(BTDDocumentEvent::ChangeMark);  // the count caption
  }
  return true;
}

// --- Listeners ------------------------------------------------------------------------------------

int BTDDocument::addListener(Listener listener) {
  // Ids count up from nextListenerId_ and are never reused, so removeListener matches a single
  // entry.
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void BTDDocument::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void BTDDocument::notify(BTDDocumentEvent event) {
  // A listener may remove itself while it is called.
  const auto listeners = listeners_;
  for (const auto& entry : listeners) entry.second(event);
}

}  // namespace torvek
