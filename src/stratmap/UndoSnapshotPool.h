#pragma once
// The undo snapshots a document takes command after command, kept with the
// room of their journals. An edit at 20,000 maps records some 60,000 cells;
// recorded into memory an earlier command used, a steady run of edits takes
// no new memory, where a journal made new for every command costs each edit
// megabytes of fresh pages.
//
// What is kept is bounded twice over:
// - at most two snapshots in all: a command takes a spare (a new snapshot
//   only when there is none) and gives back the one it replaces;
// - a spare's journal keeps its room only up to four times the recent need
//   of its list: the most a command recorded for that list, halved with
//   each command that records less. The room one large command needed is
//   given back within three commands after it that need much less; a run
//   of commands of like size keeps it.

#include <array>
#include <memory>
#include <vector>

#include "core/ListBoxData.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

struct StratMapSnapshot;

class UndoSnapshotPool {
 public:
  UndoSnapshotPool();
  ~UndoSnapshotPool();
  UndoSnapshotPool(const UndoSnapshotPool&) = delete;
  UndoSnapshotPool& operator=(const UndoSnapshotPool&) = delete;

  // A snapshot with empty journals: a spare when there is one.
  std::unique_ptr<StratMapSnapshot> take();
  // Takes back a snapshot no longer needed (nullptr: nothing): its journals
  // are emptied and their room bounded by the recent need.
  void giveBack(std::unique_ptr<StratMapSnapshot> snapshot);
  // A command that changed the document recorded what snapshot holds.
  void noteRecorded(const StratMapSnapshot& snapshot);

  // The room a spare journal of the list may keep.
  TextJournalSize kept(SmList list) const;

 private:
  std::vector<std::unique_ptr<StratMapSnapshot>> spares_;
  std::array<TextJournalSize, kSmListCount> need_{};
};

}  // namespace torvek
