#pragma once
// The one level of undo of a StratMap document: "undo the last command".
//
// A command that changes the document runs inside an UndoableCommand: it
// takes a snapshot before the first change, and when it ends the document is
// compared with that snapshot. A command that changed something keeps its
// snapshot (so Undo reverts exactly that command with its cascades and sorts)
// and marks the document changed; one that changed nothing puts the older
// snapshot back, so a command that found nothing to do never wipes out the
// undo of the one before.
//
// The snapshot costs what the command changes: it keeps the comment blocks,
// the version and the scenario-editor side as they were, and the path only
// for a load (undoing a load returns to the file it replaced; undoing
// anything else leaves the window with the file it was last saved to). Each
// list records in its own journal the texts and rows that the changes after
// the snapshot replaced (ListBoxData's TextJournal). Undo puts back only those (a cell
// that held a TAB or a line end comes back unchanged); the rows it does not
// need to touch only lose their marks and selection. Like the texts a full
// copy would hold, the journals hold no tags, bold marks or selection.
//
// While a command runs, the lists hold back their cell notices and report
// them when it ends, one per run of changed rows (ListBoxData::ChangeBatch).
//
// A snapshot no longer needed goes back to the document's UndoSnapshotPool
// with the room of its journals, and the next command records into it.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ListBoxData.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {

struct StratMapSnapshot {
  // While the snapshot is the document's undo, each list records into its
  // journal here.
  std::array<TextJournal, kSmListCount> journals;
  std::array<std::string, kCommentSlotCount> comments;
  // The file the document was about: kept only by a load's snapshot. A
  // "Save as" after any other command must not be undone with it, or the
  // next Save would write over the file the user left.
  std::optional<std::string> path;
  int32_t version = 0;
  bool autoSort = true;
  int32_t scenarioEditorSide = 1;
  StratMapFileCounts fileCounts;
};

// True when the document's cell texts, comment blocks, version and side (and
// path, when the snapshot keeps one) are those of the snapshot, which must
// be the document's undo snapshot.
bool matchesSnapshot(const StratMapDocument& doc, const StratMapSnapshot& snapshot);

// Holds back the cell notices of the document's nine lists while it lives.
class StratMapChangeBatch {
 public:
  explicit StratMapChangeBatch(StratMapDocument& doc);
  ~StratMapChangeBatch();
  StratMapChangeBatch(const StratMapChangeBatch&) = delete;
  StratMapChangeBatch& operator=(const StratMapChangeBatch&) = delete;

 private:
  std::vector<std::unique_ptr<ListBoxData::ChangeBatch>> batches_;
};

class UndoableCommand {
 public:
  // A load replaces the file the document is about, and its undo goes back
  // to that file; every other command leaves the path to the saves.
  enum class Kind { Edit, Load };
  // Takes the snapshot; the one held before is kept aside.
  explicit UndoableCommand(StratMapDocument& doc, Kind kind = Kind::Edit);
  // Finishes the command (marking the document changed) if not yet done.
  ~UndoableCommand();
  UndoableCommand(const UndoableCommand&) = delete;
  UndoableCommand& operator=(const UndoableCommand&) = delete;

  // Ends the command; True when it changed the document. Then, with
  // markChanged, the document is marked changed (a load and a save, which
  // leave it unchanged, pass False). Otherwise the older snapshot is back.
  bool finish(bool markChanged = true);

 private:
  StratMapDocument& doc_;
  std::unique_ptr<StratMapSnapshot> previous_;
  std::unique_ptr<StratMapChangeBatch> batch_;
  bool finished_ = false;
};

// Loading a StratMap.txt as a command: on success Undo brings back the
// document it replaced; a failed load changes nothing, undo included.
std::optional<StratMapError> loadStratMapCommand(StratMapDocument& doc, const std::string& fileOrFolder);
// Saving as a command: the save renumbers and sorts the lists first (as the
// document's autoSort says) and, with dropArrowsWithoutMap, removes the
// arrows that lost a map; one Undo brings back the lists as they were
// before. A save that needed no such change, and a save that wrote nothing,
// leave the earlier undo. told as for StratMapDocument::save.
std::optional<StratMapError> saveStratMapCommand(StratMapDocument& doc, const std::string& path,
                                                 bool dropArrowsWithoutMap = false, std::string* told = nullptr);

}  // namespace torvek
