// ListBoxData's batches of cell changes and its text journal: what a
// command changed, told to the views once per run of rows, and put back by
// undo. Kept apart from the list's everyday row and cell calls.

#include "core/ListBoxData.h"

#include <algorithm>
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
    changedRows_.push_back(row);
  else
    notify(ListBoxChange::Kind::CellChanged, row, 0, column);
}

void ListBoxData::flushChangedRows() {
  if (changedRows_.empty()) return;
  std::vector<int32_t> rows;
  rows.swap(changedRows_);
  // Loops mostly go down the list: then the rows are in order already.
  if (!std::is_sorted(rows.begin(), rows.end())) std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (size_t i = 0; i < rows.size();) {
    size_t end = i + 1;
    while (end < rows.size() && rows[end] == rows[end - 1] + 1) ++end;
    listeners_.notify(ListBoxChange{ListBoxChange::Kind::RowsChanged, rows[i], static_cast<int32_t>(end - i)});
    i = end;
  }
}

// --- Text journal -----------------------------------------------------------------

TextJournal::Texts ListBoxData::rowTexts(const Row& row) const {
  TextJournal::Texts texts(static_cast<size_t>(columnCount_));
  for (size_t c = 0; c < texts.size() && c < row.cells.size(); ++c) texts[c] = row.cells[c].text;
  return texts;
}

ListBoxData::Row ListBoxData::rowFromTexts(TextJournal::Texts texts) const {
  Row row;
  row.cells.resize(texts.size());
  for (size_t c = 0; c < texts.size(); ++c) row.cells[c].text = std::move(texts[c]);
  return row;
}

void ListBoxData::record(TextJournal::Entry entry) { journal_->entries_.push_back(std::move(entry)); }

void ListBoxData::revertTextJournal(TextJournal& journal) {
  using Kind = TextJournal::Entry::Kind;
  // Rows that changed places without a change in number are reported as
  // changed cells, in one notice for the span.
  auto rearranged = [this](int32_t first, int32_t last) {
    firstSelectedKnown_ = false;
    if (changeBatchDepth_ > 0) {
      for (int32_t r = first; r <= last; ++r) changedRows_.push_back(r);
    } else {
      notify(ListBoxChange::Kind::RowsChanged, first, last - first + 1);
    }
  };
  for (auto it = journal.entries_.rbegin(); it != journal.entries_.rend(); ++it) {
    TextJournal::Entry& e = *it;
    switch (e.kind) {
      case Kind::Cell: setCell(e.row, e.column, e.text); break;
      case Kind::Inserted: removeRange(e.row, 1); break;
      case Kind::Removed: {
        const int32_t at = std::clamp<int32_t>(e.row, 0, ListCount());
        const int32_t count = static_cast<int32_t>(e.rows.size());
        notify(ListBoxChange::Kind::RowsAboutToBeInserted, at, count);
        std::vector<Row> rows;
        rows.reserve(e.rows.size());
        for (TextJournal::Texts& texts : e.rows) rows.push_back(rowFromTexts(std::move(texts)));
        rows_.insert(rows_.begin() + at, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        firstSelectedKnown_ = false;
        notify(ListBoxChange::Kind::RowsInserted, at, count);
        break;
      }
      case Kind::Moved: {
        const int32_t from = e.column, to = e.row;  // back where it came from
        if (!validRow(from) || !validRow(to)) break;
        Row moving = std::move(rows_[from]);
        rows_.erase(rows_.begin() + from);
        rows_.insert(rows_.begin() + to, std::move(moving));
        rearranged(std::min(from, to), std::max(from, to));
        break;
      }
      case Kind::Reordered: {
        if (e.order.size() != rows_.size()) break;
        std::vector<Row> back(rows_.size());
        int32_t first = -1, last = -1;
        for (size_t i = 0; i < e.order.size(); ++i) {
          back[e.order[i]] = std::move(rows_[i]);
          if (e.order[i] != static_cast<int32_t>(i)) {
            if (first < 0) first = static_cast<int32_t>(i);
            last = static_cast<int32_t>(i);
          }
        }
        rows_ = std::move(back);
        if (first >= 0) rearranged(first, last);
        break;
      }
      case Kind::Replaced: {
        std::vector<Row> rows;
        rows.reserve(e.rows.size());
        for (TextJournal::Texts& texts : e.rows) rows.push_back(rowFromTexts(std::move(texts)));
        replaceAllRows(std::move(rows));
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
  const TextJournal::Entry& oldest = journal.entries_.front();
  if (oldest.kind != Kind::Cell || CellRef(oldest.row, oldest.column) != oldest.text) return true;
  // The oldest text recorded for each cell is the one it had at the start.
  std::unordered_map<uint64_t, const std::string*> before;
  for (const TextJournal::Entry& e : journal.entries_) {
    if (e.kind != Kind::Cell) return true;
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(e.row)) << 32) | static_cast<uint32_t>(e.column);
    before.try_emplace(key, &e.text);
  }
  for (const auto& [key, text] : before)
    if (CellRef(static_cast<int32_t>(key >> 32), static_cast<int32_t>(key & 0xFFFFFFFFu)) != *text) return true;
  return false;
}

void ListBoxData::clearRowMarks() {
  deselectAll();
  for (int32_t r = 0; r < ListCount(); ++r) {
    Row& row = rows_[r];
    if (!row.marked) continue;
    row.marked = false;
    row.tag.reset();
    for (CellData& cell : row.cells) {
      cell.tag.reset();
      cell.bold = false;
      cell.italic = false;
    }
    if (changeBatchDepth_ > 0)
      changedRows_.push_back(r);
    else
      notify(ListBoxChange::Kind::RowsChanged, r, 1);
  }
}

}  // namespace torvek
