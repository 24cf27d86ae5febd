#include "stratmap/StratMapUndo.h"

#include "stratmap/GadgetSizes.h"

namespace torvek {
namespace {

StratMapSnapshot::Rows rowsOf(const ListBoxData& list) {
  const int32_t columns = list.ColumnCount();
  StratMapSnapshot::Rows rows(static_cast<size_t>(list.ListCount()));
  for (int32_t r = 0; r < list.ListCount(); ++r) {
    std::vector<std::string>& cells = rows[r];
    cells.reserve(columns);
    for (int32_t c = 0; c < columns; ++c) cells.push_back(list.CellRef(r, c));
  }
  return rows;
}

bool sameRows(const ListBoxData& list, const StratMapSnapshot::Rows& rows) {
  if (list.ListCount() != static_cast<int32_t>(rows.size())) return false;
  for (int32_t r = 0; r < list.ListCount(); ++r) {
    const std::vector<std::string>& cells = rows[r];
    for (int32_t c = 0; c < static_cast<int32_t>(cells.size()); ++c)
      if (list.CellRef(r, c) != cells[c]) return false;
  }
  return true;
}

// The rows come back in one reset of the list, so a view of a long list
// follows in one step rather than cell by cell.
void restoreRows(ListBoxData& list, const StratMapSnapshot::Rows& rows) {
  ListBoxData rebuilt(list.ColumnCount());
  for (const std::vector<std::string>& cells : rows) {
    const int32_t r = rebuilt.AddRow();
    for (size_t c = 0; c < cells.size(); ++c) rebuilt.setCell(r, static_cast<int32_t>(c), cells[c]);
  }
  list.takeRowsFrom(rebuilt);
}

}  // namespace

StratMapSnapshot captureSnapshot(const StratMapDocument& doc) {
  StratMapSnapshot s;
  for (SmList which : kAllSmLists) s.lists[smIndex(which)] = rowsOf(doc.list(which));
  for (int32_t slot = 0; slot < kCommentSlotCount; ++slot) s.comments[slot] = doc.commentBlock(slot);
  s.path = doc.path();
  s.version = doc.version();
  s.autoSort = doc.autoSort();
  s.scenarioEditorSide = doc.scenarioEditorSide();
  s.fileCounts = doc.fileCounts();
  return s;
}

bool matchesSnapshot(const StratMapDocument& doc, const StratMapSnapshot& s) {
  if (doc.path() != s.path || doc.version() != s.version ||
      doc.scenarioEditorSide() != s.scenarioEditorSide)
    return false;
  for (int32_t slot = 0; slot < kCommentSlotCount; ++slot)
    if (doc.commentBlock(slot) != s.comments[slot]) return false;
  for (SmList which : kAllSmLists)
    if (!sameRows(doc.list(which), s.lists[smIndex(which)])) return false;
  return true;
}

// --- The document's undo -------------------------------------------------------

StratMapDocument::~StratMapDocument() = default;

std::unique_ptr<StratMapSnapshot> StratMapDocument::exchangeUndoSnapshot(
    std::unique_ptr<StratMapSnapshot> snapshot) {
  const bool before = undoAvailable();
  std::swap(undo_, snapshot);
  if (undoAvailable() != before) notify(StratMapDocumentChange::Kind::UndoAvailability);
  return snapshot;
}

void StratMapDocument::CreateNewSnapshotForUndo() {
  exchangeUndoSnapshot(std::make_unique<StratMapSnapshot>(captureSnapshot(*this)));
}

void StratMapDocument::EmptyAllUndo() { exchangeUndoSnapshot(nullptr); }

bool StratMapDocument::EditUndoAction() {
  std::unique_ptr<StratMapSnapshot> s = exchangeUndoSnapshot(nullptr);
  if (!s) return false;
  for (SmList which : kAllSmLists) restoreRows(list(which), s->lists[smIndex(which)]);
  for (int32_t slot = 0; slot < kCommentSlotCount; ++slot) setCommentBlock(slot, s->comments[slot]);
  // The box follows the version only when the version goes back: it was
  // the version's companion then, and the user's own choice otherwise.
  if (s->version != version_) {
    SetStratmapVersion(s->version);
    setAutoSort(s->autoSort);
  }
  setScenarioEditorSide(s->scenarioEditorSide);
  setPath(s->path);
  setFileCounts(s->fileCounts);
  // The gadget images went with the cell tags.
  for (SmList which : kAllSmLists) setGdgStatus(which, GdgStatus::NotCompared);
  MarkChanged(true);
  return true;
}

// --- Commands ------------------------------------------------------------------

UndoableCommand::UndoableCommand(StratMapDocument& doc)
    : doc_(doc),
      previous_(doc.exchangeUndoSnapshot(std::make_unique<StratMapSnapshot>(captureSnapshot(doc)))) {}

UndoableCommand::~UndoableCommand() {
  if (!finished_) finish();
}

bool UndoableCommand::finish(bool markChanged) {
  if (finished_) return false;
  finished_ = true;
  const StratMapSnapshot* taken = doc_.undoSnapshot();
  // Something inside the command emptied the undo (an edit that cannot be
  // undone); there is nothing to keep or give back, and the document did
  // change.
  if (!taken) {
    if (markChanged) doc_.MarkChanged(true);
    return true;
  }
  if (matchesSnapshot(doc_, *taken)) {
    doc_.exchangeUndoSnapshot(std::move(previous_));
    return false;
  }
  if (markChanged) doc_.MarkChanged(true);
  return true;
}

std::optional<StratMapError> loadStratMapCommand(StratMapDocument& doc, const std::string& fileOrFolder) {
  UndoableCommand command(doc);
  std::optional<StratMapError> error = doc.load(fileOrFolder);
  command.finish(false);
  return error;
}

std::optional<StratMapError> saveStratMapCommand(StratMapDocument& doc, const std::string& path,
                                                 bool dropArrowsWithoutMap) {
  UndoableCommand command(doc);
  std::optional<StratMapError> error = doc.save(path, dropArrowsWithoutMap);
  // A save that wrote nothing changed nothing, so the older snapshot comes
  // back; a complete one leaves the document unchanged.
  command.finish(false);
  return error;
}

}  // namespace torvek
