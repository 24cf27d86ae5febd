// ListBoxData's batches of cell changes and its text journal: what a
// command changed, told to the views once per run of rows, and put back by
// undo. Kept apart from the list's everyday row and cell calls.

#include "core/ListBoxData.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

namespace torvek {

// --- Batches of cell changes -------------------------------------------------------

ListBoxData::ChangeBatch::ChangeBatch(ListBoxData* data) : data_(data) {
  if (data_) ++data_->changeBatchDepth_;
}

ListBoxData::ChangeBatch::~ChangeBatch() { end(); }

void ListBoxData::ChangeBatch::end() {
  ListBoxData* data = std::exchange(data_, nullptr);
  if (data && --data->changeBatchDepth_ == 0) data->flushChangedRows();
}

void ListBoxData::cellTouched(int32_t row, int32_t column) {
  if (changeBatchDepth_ > 0)
    holdChangedRows(row, row, column, column);
  else if (!listeners_.empty())
    notify(ListBoxChange::Kind::CellChanged, row, 0, column);
}

// A bit per row: a command's passes over the list may touch a row many
// times and in any order, and each touch costs the same few instructions.
void ListBoxData::holdChangedRows(int32_t first, int32_t last, int32_t firstColumn, int32_t lastColumn) {
  if (first < 0 || last < first) return;
  if (firstColumn < 0) {
    changedAnyColumn_ = true;
  } else {
    if (changedColumnFirst_ < 0 || firstColumn < changedColumnFirst_) changedColumnFirst_ = firstColumn;
    changedColumnLast_ = std::max(changedColumnLast_, lastColumn);
  }
  const size_t lastWord = static_cast<size_t>(last) >> 6;
  if (lastWord >= changedWords_.size()) changedWords_.resize(std::max(lastWord + 1, rows_.size() / 64 + 1), 0);
  for (int32_t r = first; r <= last; ++r) changedWords_[static_cast<size_t>(r) >> 6] |= uint64_t{1} << (r & 63);
  if (changedFirst_ < 0 || first < changedFirst_) changedFirst_ = first;
  changedLast_ = std::max(changedLast_, last);
}

void ListBoxData::flushChangedRows() {
  if (changedFirst_ < 0) return;
  // The runs are taken and the bits cleared before anyone hears of them: a
  // listener may change cells again.
  struct Run {
    int32_t first, count;
  };
  std::vector<Run> runs;
  const size_t endWord = (static_cast<size_t>(changedLast_) >> 6) + 1;
  int32_t runFirst = -1;
  for (size_t w = static_cast<size_t>(changedFirst_) >> 6; w < endWord; ++w) {
    uint64_t bits = changedWords_[w];
    changedWords_[w] = 0;
    const int32_t base = static_cast<int32_t>(w << 6);
    // Walk the word's runs of ones and zeros; a run may go on into the next word.
    int32_t at = 0;
    while (at < 64) {
      const uint64_t rest = bits >> at;
      if (runFirst < 0) {
        if (rest == 0) break;
        at += std::countr_zero(rest);
        runFirst = base + at;
      } else {
        at += std::countr_one(rest);
        if (at < 64) {
          runs.push_back({runFirst, base + at - runFirst});
          runFirst = -1;
        }
      }
    }
  }
  if (runFirst >= 0) runs.push_back({runFirst, static_cast<int32_t>(endWord << 6) - runFirst});
  const int32_t firstColumn = changedAnyColumn_ ? -1 : changedColumnFirst_;
  const int32_t lastColumn = changedAnyColumn_ ? -1 : changedColumnLast_;
  changedFirst_ = changedLast_ = -1;
  changedColumnFirst_ = changedColumnLast_ = -1;
  changedAnyColumn_ = false;
  for (const Run& run : runs)
    listeners_.notify(
        ListBoxChange{ListBoxChange::Kind::RowsChanged, run.first, run.count, firstColumn, -1, lastColumn});
}

// --- Text journal -----------------------------------------------------------------

// Only the list's columns are kept: a cell past them comes back empty.
TextJournal::RowTexts ListBoxData::rowTexts(int32_t first, int32_t count) const {
  TextJournal::RowTexts rows;
  rows.count = count;
  rows.width = columnCount_;
  rows.texts.resize(static_cast<size_t>(count) * static_cast<size_t>(columnCount_));
  const int32_t stored = std::min(columnCount_, texts_.storedColumns());
  for (int32_t c = 0; c < stored; ++c) {
    std::string* out = rows.texts.data() + static_cast<size_t>(c) * static_cast<size_t>(count);
    for (int32_t r = 0; r < count; ++r) out[r] = *texts_.find(first + r, c);
  }
  return rows;
}

void ListBoxData::rowsFromTexts(TextJournal::RowTexts& rows, int32_t first, ListBoxDataColumns& texts) {
  for (int32_t c = 0; c < rows.width; ++c) {
    std::string* in = rows.texts.data() + static_cast<size_t>(c) * static_cast<size_t>(rows.count);
    for (int32_t r = 0; r < rows.count; ++r)
      if (!in[r].empty()) texts.at(first + r, c) = std::move(in[r]);
  }
}

void TextJournal::clear() {
  entries_.clear();
  texts_.clear();
  longSizes_.clear();
  moveTargets_.clear();
  rows_.clear();
  orders_.clear();
}

void TextJournal::releaseBeyond(TextJournalSize keep) {
  if (!entries_.empty()) return;
  if (entries_.capacity() > keep.entries) std::vector<Entry>().swap(entries_);
  if (texts_.capacity() > keep.textBytes) std::string().swap(texts_);
}

void ListBoxData::record(TextJournal::Entry entry) { journal_->entries_.push_back(entry); }

// Only a valid column is ever recorded, so it fits the entry's byte.
static_assert(ListBoxData::kMaxColumns <= 256);

void ListBoxData::recordCell(int32_t row, int32_t column, std::string_view before) {
  using Entry = TextJournal::Entry;
  const bool isLong = before.size() >= Entry::kLongText;
  record({row, Entry::Kind::Cell, static_cast<uint8_t>(column),
          isLong ? Entry::kLongText : static_cast<uint16_t>(before.size())});
  if (isLong) journal_->longSizes_.push_back(static_cast<uint32_t>(before.size()));
  journal_->texts_.append(before);
}

void ListBoxData::recordMove(int32_t from, int32_t to) {
  record({from, TextJournal::Entry::Kind::Moved});
  journal_->moveTargets_.push_back(to);
}

void ListBoxData::recordRows(TextJournal::Entry::Kind kind, int32_t row, TextJournal::RowTexts rows) {
  record({row, kind});
  journal_->rows_.push_back(std::move(rows));
}

void ListBoxData::revertTextJournal(TextJournal& journal) {
  using Kind = TextJournal::Entry::Kind;
  // Rows that changed places without a change in number are reported as
  // changed cells, in one notice for the span.
  auto rearranged = [this](int32_t first, int32_t last) {
    firstSelectedKnown_ = false;
    if (changeBatchDepth_ > 0) {
      holdChangedRows(first, last);
    } else {
      notify(ListBoxChange::Kind::RowsChanged, first, last - first + 1);
    }
  };
  // Newest first, so each entry's data is the last of its buffer not yet
  // used.
  size_t textEnd = journal.texts_.size();
  size_t rowsEnd = journal.rows_.size();
  size_t ordersEnd = journal.orders_.size();
  size_t longEnd = journal.longSizes_.size();
  size_t movesEnd = journal.moveTargets_.size();
  for (auto it = journal.entries_.rbegin(); it != journal.entries_.rend(); ++it) {
    TextJournal::Entry& e = *it;
    switch (e.kind) {
      case Kind::Cell: {
        const size_t size = e.size == TextJournal::Entry::kLongText ? journal.longSizes_[--longEnd] : e.size;
        textEnd -= size;
        setCellText(e.row, e.column, std::string_view(journal.texts_).substr(textEnd, size));
        break;
      }
      case Kind::Inserted: removeRange(e.row, 1); break;
      case Kind::Removed: {
        const int32_t at = std::clamp<int32_t>(e.row, 0, ListCount());
        TextJournal::RowTexts& removed = journal.rows_[--rowsEnd];
        const int32_t count = removed.count;
        notify(ListBoxChange::Kind::RowsAboutToBeInserted, at, count);
        rows_.insert(rows_.begin() + at, static_cast<size_t>(count), Row{});
        texts_.insertRows(at, count);
        rowsFromTexts(removed, at, texts_);
        rowsTouched();
        firstSelectedKnown_ = false;
        notify(ListBoxChange::Kind::RowsInserted, at, count);
        break;
      }
      case Kind::Moved: {
        const int32_t from = journal.moveTargets_[--movesEnd], to = e.row;  // back where it came from
        if (!validRow(from) || !validRow(to)) break;
        Row moving = std::move(rows_[from]);
        rows_.erase(rows_.begin() + from);
        rows_.insert(rows_.begin() + to, std::move(moving));
        texts_.moveRow(from, to);
        rowsTouched();
        rearranged(std::min(from, to), std::max(from, to));
        break;
      }
      case Kind::Reordered: {
        const std::vector<int32_t>& order = journal.orders_[--ordersEnd];
        if (order.size() != rows_.size()) break;
        int32_t first = -1, last = -1;
        for (size_t i = 0; i < order.size(); ++i) {
          if (order[i] != static_cast<int32_t>(i)) {
            if (first < 0) first = static_cast<int32_t>(i);
            last = static_cast<int32_t>(i);
          }
        }
        // Row order[i] goes back to i.
        const ListBoxDataRowOrder back = ListBoxDataRowOrder::inverse(order);
        back.apply([this](int32_t row) -> Row& { return rows_[static_cast<size_t>(row)]; });
        texts_.reorder(back);
        rowsTouched();
        if (first >= 0) rearranged(first, last);
        break;
      }
      case Kind::Replaced: {
        TextJournal::RowTexts& replaced = journal.rows_[--rowsEnd];
        std::vector<Row> rows(static_cast<size_t>(replaced.count));
        ListBoxDataColumns texts;
        texts.insertRows(0, replaced.count);
        rowsFromTexts(replaced, 0, texts);
        replaceAllRows(rows, texts);
        break;
      }
    }
  }
  journal.clear();
  lastIndex_ = -1;
}

bool ListBoxData::journalChangesTexts(const TextJournal& journal) const {
  using Kind = TextJournal::Entry::Kind;
  if (journal.entries_.empty()) return false;
  // The oldest entry is the first for its cell: when that cell is not back
  // to its text, the answer is known at once.
  const std::string_view texts(journal.texts_);
  // The lengths of the Cell entries, oldest first.
  size_t longAt = 0;
  const auto sizeOf = [&](const TextJournal::Entry& e) -> size_t {
    return e.size == TextJournal::Entry::kLongText ? journal.longSizes_[longAt++] : e.size;
  };
  const TextJournal::Entry& oldest = journal.entries_.front();
  if (oldest.kind != Kind::Cell) return true;
  const size_t oldestSize = sizeOf(oldest);
  if (CellRef(oldest.row, oldest.column) != texts.substr(0, oldestSize)) return true;
  // The oldest text recorded for each cell is the one it had at the start.
  std::unordered_map<uint64_t, std::string_view> before;
  before.emplace(static_cast<uint64_t>(static_cast<uint32_t>(oldest.row)) << 32 | oldest.column,
                 texts.substr(0, oldestSize));
  size_t at = oldestSize;
  for (auto it = journal.entries_.begin() + 1; it != journal.entries_.end(); ++it) {
    const TextJournal::Entry& e = *it;
    if (e.kind != Kind::Cell) return true;
    const size_t size = sizeOf(e);
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(e.row)) << 32) | e.column;
    before.try_emplace(key, texts.substr(at, size));
    at += size;
  }
  for (const auto& [key, text] : before)
    if (CellRef(static_cast<int32_t>(key >> 32), static_cast<int32_t>(key & 0xFFFFFFFFu)) != text) return true;
  return false;
}

void ListBoxData::clearRowMarks() {
  deselectAll();
  for (int32_t r = 0; r < ListCount(); ++r) {
    Row& row = rows_[r];
    if (!row.marked) continue;
    row.marked = false;
    row.tag.reset();
    row.marks.clear();
    if (changeBatchDepth_ > 0)
      holdChangedRows(r, r);
    else
      notify(ListBoxChange::Kind::RowsChanged, r, 1);
  }
}

}  // namespace torvek
