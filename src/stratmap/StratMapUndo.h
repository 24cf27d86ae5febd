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
// The snapshot is structured: each list's rows of cells as they are, so a
// cell that holds a TAB or a line end comes back unchanged. It holds texts
// only (no tags, bold marks or selection), and what goes with the lists in the
// file: the comment blocks, the version, the scenario-editor side and the
// path, so undoing a load also returns to the file it replaced.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "stratmap/StratMapDocument.h"

namespace torvek {

struct StratMapSnapshot {
  using Rows = std::vector<std::vector<std::string>>;
  std::array<Rows, kSmListCount> lists;
  std::array<std::string, kCommentSlotCount> comments;
  std::string path;
  int32_t version = 0;
  bool autoSort = true;
  int32_t scenarioEditorSide = 1;
  StratMapFileCounts fileCounts;
};

// The document as it stands.
StratMapSnapshot captureSnapshot(const StratMapDocument& doc);

// True when the document's cell texts, comment blocks, version, side and path
// are those of the snapshot.
bool matchesSnapshot(const StratMapDocument& doc, const StratMapSnapshot& snapshot);

class UndoableCommand {
 public:
  // Takes the snapshot; the one held before is kept aside.
  explicit UndoableCommand(StratMapDocument& doc);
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
  bool finished_ = false;
};

// Loading a StratMap.txt as a command: on success Undo brings back the
// document it replaced; a failed load changes nothing, undo included.
std::optional<StratMapError> loadStratMapCommand(StratMapDocument& doc, const std::string& fileOrFolder);
// Saving as a command: the save renumbers and sorts the lists first (as the
// document's autoSort says) and, with dropArrowsWithoutMap, removes the
// arrows that lost a map; one Undo brings back the lists as they were
// before. A save that needed no such change, and a save that wrote nothing,
// leave the earlier undo.
std::optional<StratMapError> saveStratMapCommand(StratMapDocument& doc, const std::string& path,
                                                 bool dropArrowsWithoutMap = false);

}  // namespace torvek
