/*
 * Keeps undo snapshots for reuse: take hands out a spare (or a new one), giveBack empties a
 * returned snapshot's journals, trims their room to kept and holds at most two, and noteRecorded
 * updates each list's need, which kept multiplies by four.
 */
#include "stratmap/UndoSnapshotPool.h"

#include <algorithm>

#include "stratmap/StratMapUndo.h"

namespace torvek {
namespace {

// Two in all: the one a command takes and the one it replaces.
constexpr size_t kMostSpares = 2;
constexpr size_t kKeptPerNeed = 4;

}  // namespace

UndoSnapshotPool::UndoSnapshotPool() = default;
UndoSnapshotPool::~UndoSnapshotPool() = default;

std::unique_ptr<StratMapSnapshot> UndoSnapshotPool::take() {
  if (spares_.empty()) return std::make_unique<StratMapSnapshot>();
  std::unique_ptr<StratMapSnapshot> s = std::move(spares_.back());
  spares_.pop_back();
  return s;
}

void UndoSnapshotPool::giveBack(std::unique_ptr<StratMapSnapshot> snapshot) {
  // A null or surplus snapshot is dropped, and its memory is freed when the pointer goes out of
  // scope.
  if (!snapshot || spares_.size() >= kMostSpares) return;
  for (SmList which : kAllSmLists) {
    TextJournal& journal = snapshot->journals[smIndex(which)];
    journal.clear();
    journal.releaseBeyond(kept(which));
  }
  spares_.push_back(std::move(snapshot));
}

void UndoSnapshotPool::noteRecorded(const StratMapSnapshot& snapshot) {
  for (SmList which : kAllSmLists) {
    const TextJournalSize used = snapshot.journals[smIndex(which)].size();
    TextJournalSize& need = need_[smIndex(which)];
    // Need decays by halves: at 1000 entries, a command recording 100 leaves max(100, 500) = 500,
    // and the next such command leaves 250.
    need.entries = std::max(used.entries, need.entries / 2);
    need.textBytes = std::max(used.textBytes, need.textBytes / 2);
  }
}

TextJournalSize UndoSnapshotPool::kept(SmList list) const {
  const TextJournalSize& need = need_[smIndex(list)];
  return {need.entries * kKeptPerNeed, need.textBytes * kKeptPerNeed};
}

}  // namespace torvek
