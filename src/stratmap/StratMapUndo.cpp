#include "stratmap/StratMapUndo.h"

#include "stratmap/GadgetSizes.h"

namespace torvek {
namespace {

// The snapshot of the document as it stands: what goes with the lists, and
// empty journals that record the lists' changes from now on.
std::unique_ptr<StratMapSnapshot> newSnapshot(StratMapDocument& doc, bool withPath) {
  std::unique_ptr<StratMapSnapshot> s = doc.undoSnapshotPool().take();
  for (int32_t slot = 0; slot < kCommentSlotCount; ++slot) s->comments[slot] = doc.commentBlock(slot);
  if (withPath)
    s->path = doc.path();
  else
    s->path.reset();  // a snapshot from the pool may hold an earlier load's path
  s->version = doc.version();
  s->autoSort = doc.autoSort();
  s->scenarioEditorSide = doc.scenarioEditorSide();
  s->fileCounts = doc.fileCounts();
  return s;
}

}  // namespace

bool matchesSnapshot(const StratMapDocument& doc, const StratMapSnapshot& s) {
  if ((s.path && doc.path() != *s.path) || doc.version() != s.version ||
      doc.scenarioEditorSide() != s.scenarioEditorSide)
    return false;
  for (int32_t slot = 0; slot < kCommentSlotCount; ++slot)
    if (doc.commentBlock(slot) != s.comments[slot]) return false;
  for (SmList which : kAllSmLists)
    if (doc.list(which).journalChangesTexts(s.journals[smIndex(which)])) return false;
  return true;
}

StratMapChangeBatch::StratMapChangeBatch(StratMapDocument& doc) {
  for (SmList which : kAllSmLists) batches_.push_back(std::make_unique<ListBoxData::ChangeBatch>(&doc.list(which)));
}

StratMapChangeBatch::~StratMapChangeBatch() = default;

// --- The document's undo -------------------------------------------------------

// A list a view still shows may outlive the document: it must not record
// into the journals going with it.
StratMapDocument::~StratMapDocument() {
  for (SmList which : kAllSmLists) list(which).setTextJournal(nullptr);
}

std::unique_ptr<StratMapSnapshot> StratMapDocument::exchangeUndoSnapshot(
    std::unique_ptr<StratMapSnapshot> snapshot) {
  const bool before = undoAvailable();
  std::swap(undo_, snapshot);
  // The lists record into the journals of the snapshot held, and only there.
  for (SmList which : kAllSmLists)
    list(which).setTextJournal(undo_ ? &undo_->journals[smIndex(which)] : nullptr);
  if (undoAvailable() != before) notify(StratMapDocumentChange::Kind::UndoAvailability);
  return snapshot;
}

void StratMapDocument::CreateNewSnapshotForUndo() {
  undoPool_.giveBack(exchangeUndoSnapshot(newSnapshot(*this, false)));
}

void StratMapDocument::EmptyAllUndo() { undoPool_.giveBack(exchangeUndoSnapshot(nullptr)); }

bool StratMapDocument::EditUndoAction() {
  std::unique_ptr<StratMapSnapshot> s = exchangeUndoSnapshot(nullptr);
  if (!s) return false;
  {
    // Only what changed comes back; every row ends unselected and plain,
    // as rows rebuilt from texts would be.
    StratMapChangeBatch batch(*this);
    for (SmList which : kAllSmLists) {
      list(which).revertTextJournal(s->journals[smIndex(which)]);
      list(which).clearRowMarks();
    }
  }
  for (int32_t slot = 0; slot < kCommentSlotCount; ++slot) setCommentBlock(slot, s->comments[slot]);
  // The box follows the version only when the version goes back: it was
  // the version's companion then, and the user's own choice otherwise.
  if (s->version != version_) {
    SetStratmapVersion(s->version);
    setAutoSort(s->autoSort);
  }
  setScenarioEditorSide(s->scenarioEditorSide);
  if (s->path) setPath(*s->path);
  setFileCounts(s->fileCounts);
  // The gadget images went with the cell tags.
  for (SmList which : kAllSmLists) setGdgStatus(which, GdgStatus::NotCompared);
  undoPool_.giveBack(std::move(s));
  MarkChanged(true);
  return true;
}

// --- Commands ------------------------------------------------------------------

UndoableCommand::UndoableCommand(StratMapDocument& doc, Kind kind)
    : doc_(doc),
      previous_(doc.exchangeUndoSnapshot(newSnapshot(doc, kind == Kind::Load))),
      batch_(std::make_unique<StratMapChangeBatch>(doc)) {}

UndoableCommand::~UndoableCommand() {
  if (!finished_) finish();
}

bool UndoableCommand::finish(bool markChanged) {
  if (finished_) return false;
  finished_ = true;
  // The views catch up before anyone hears of the command's end.
  batch_.reset();
  const StratMapSnapshot* taken = doc_.undoSnapshot();
  // Something inside the command emptied the undo (an edit that cannot be
  // undone); there is nothing to keep or put back, and the document did
  // change.
  UndoSnapshotPool& pool = doc_.undoSnapshotPool();
  if (!taken) {
    pool.giveBack(std::move(previous_));
    if (markChanged) doc_.MarkChanged(true);
    return true;
  }
  if (matchesSnapshot(doc_, *taken)) {
    pool.giveBack(doc_.exchangeUndoSnapshot(std::move(previous_)));
    return false;
  }
  // The snapshot replaced goes back for the next command to record into.
  pool.noteRecorded(*taken);
  pool.giveBack(std::move(previous_));
  if (markChanged) doc_.MarkChanged(true);
  return true;
}

std::optional<StratMapError> loadStratMapCommand(StratMapDocument& doc, const std::string& fileOrFolder) {
  UndoableCommand command(doc, UndoableCommand::Kind::Load);
  std::optional<StratMapError> error = doc.load(fileOrFolder);
  command.finish(false);
  return error;
}

std::optional<StratMapError> saveStratMapCommand(StratMapDocument& doc, const std::string& path,
                                                 bool dropArrowsWithoutMap, std::string* told) {
  UndoableCommand command(doc);
  std::optional<StratMapError> error = doc.save(path, dropArrowsWithoutMap, told);
  // A save that wrote nothing changed nothing, so the older snapshot comes
  // back; a complete one leaves the document unchanged.
  command.finish(false);
  return error;
}

}  // namespace torvek
