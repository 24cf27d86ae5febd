// Runs of row changes on a list (insertions and removals one by one and in
// runs, moves, sorts, whole lists taken over, cells written past the column
// count, marks on some rows) with a journal attached, each checked against a
// plain model of the list: rows of text vectors and marks. The list keeps
// each column's texts apart and rows in step across them, with room moved
// along as rows come and go; the model has none of that to get wrong. The
// journal's revert at the end must give the model's texts and marks too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/ListBoxData.h"

using namespace torvek;

namespace {

constexpr int32_t kColumns = 4;      // the list's column count at the start
constexpr int32_t kReadColumns = 7;  // cells are written and read up to here

struct ModelRow {
  std::vector<std::string> texts = std::vector<std::string>(kReadColumns);
  std::map<int32_t, int> tags;  // column: a whole-number tag
  std::map<int32_t, bool> bold;
  std::string key(int32_t column) const { return texts[static_cast<size_t>(column)]; }
};

// The list as plain rows, with what its journal would put back: a list of
// steps back, newest last.
struct Model {
  std::vector<ModelRow> rows;
  int32_t columnCount = kColumns;
  std::vector<std::function<void(Model&)>> undo;

  int32_t count() const { return static_cast<int32_t>(rows.size()); }
  // Rows as the journal keeps them: texts of the list's columns only, no marks.
  std::vector<ModelRow> keptRows(int32_t first, int32_t n) const {
    std::vector<ModelRow> kept;
    for (int32_t r = first; r < first + n; ++r) {
      ModelRow row;
      for (int32_t c = 0; c < columnCount && c < kReadColumns; ++c) row.texts[c] = rows[r].texts[c];
      kept.push_back(row);
    }
    return kept;
  }
  void reorder(const std::vector<int32_t>& from) {
    std::vector<ModelRow> sorted;
    for (int32_t r : from) sorted.push_back(rows[static_cast<size_t>(r)]);
    rows = sorted;
  }
};

// A small deterministic source of choices.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  int32_t below(int32_t n) {
    state_ = state_ * 1664525u + 1013904223u;
    return n <= 0 ? 0 : static_cast<int32_t>((state_ >> 8) % static_cast<uint32_t>(n));
  }
  // Few distinct short texts, so sorts meet equal keys, and now and then one
  // too long to be held inside a std::string.
  std::string text() {
    if (below(8) == 0) return "a long text that lives on the heap " + std::to_string(below(100));
    if (below(6) == 0) return "";
    return std::string(1, static_cast<char>('a' + below(4))) + std::to_string(below(3));
  }

 private:
  uint32_t state_;
};

void expectSame(const ListBoxData& list, const Model& model, const std::string& where) {
  ASSERT_EQ(list.ListCount(), model.count()) << where;
  for (int32_t r = 0; r < model.count(); ++r) {
    const ModelRow& row = model.rows[r];
    for (int32_t c = 0; c < kReadColumns; ++c) {
      ASSERT_EQ(list.CellRef(r, c), row.texts[c]) << where << ": row " << r << ", column " << c;
      const auto tag = row.tags.find(c);
      ASSERT_EQ(tagInt(list.CellTag(r, c)), tag == row.tags.end() ? 0 : tag->second)
          << where << ": tag " << r << "," << c;
      const auto bold = row.bold.find(c);
      ASSERT_EQ(list.CellBold(r, c), bold != row.bold.end() && bold->second) << where << ": bold " << r << "," << c;
    }
    ASSERT_EQ(list.Cell(r, kReadColumns), "") << where;
  }
}

// Removes rows (ascending) one by one from the last up, as deleting a
// multi-selection does.
void removeFromLastUp(ListBoxData& list, Model& m, const std::vector<int32_t>& rows) {
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const int32_t row = *it;
    list.RemoveRow(row);
    std::vector<ModelRow> kept = m.keptRows(row, 1);
    m.rows.erase(m.rows.begin() + row);
    m.undo.push_back([row, kept](Model& b) { b.rows.insert(b.rows.begin() + row, kept.begin(), kept.end()); });
  }
}

// One change, made to the list and to the model alike.
void change(ListBoxData& list, Model& m, Dice& dice, std::string& what) {
  const int32_t n = m.count();
  switch (dice.below(12)) {
    case 0: {  // a row inserted, or appended
      const int32_t at = dice.below(n + 2) - (dice.below(4) == 0 ? 1 : 0);
      const std::string text = dice.text();
      what = "insert " + std::to_string(at);
      const int32_t index = std::clamp(at, 0, n);
      EXPECT_EQ(list.InsertRow(at, text), index);
      ModelRow row;
      row.texts[0] = text;
      m.rows.insert(m.rows.begin() + index, row);
      m.undo.push_back([index](Model& b) { b.rows.erase(b.rows.begin() + index); });
      return;
    }
    case 1: {  // rows inserted one after another, as a paste does
      const int32_t at = dice.below(n + 1), runs = 1 + dice.below(40);
      what = "insert run " + std::to_string(at) + "+" + std::to_string(runs);
      for (int32_t i = 0; i < runs; ++i) {
        const std::string text = dice.text();
        list.InsertRow(at + i, text);
        ModelRow row;
        row.texts[0] = text;
        m.rows.insert(m.rows.begin() + at + i, row);
        m.undo.push_back([index = at + i](Model& b) { b.rows.erase(b.rows.begin() + index); });
      }
      return;
    }
    case 2: {  // one row removed (or a bad row, which removes nothing)
      const int32_t row = dice.below(n + 1);
      what = "remove " + std::to_string(row);
      list.RemoveRow(row);
      if (row >= n) return;
      std::vector<ModelRow> kept = m.keptRows(row, 1);
      m.rows.erase(m.rows.begin() + row);
      m.undo.push_back([row, kept](Model& b) { b.rows.insert(b.rows.begin() + row, kept.begin(), kept.end()); });
      return;
    }
    case 3: {  // a selection removed row by row from its last row up
      const int32_t first = dice.below(n), step = 1 + dice.below(3);
      std::vector<int32_t> rows;
      for (int32_t r = first; r < n && rows.size() < 200; r += step) rows.push_back(r);
      what = "remove run from " + std::to_string(first);
      removeFromLastUp(list, m, rows);
      return;
    }
    case 4: {  // a row dragged elsewhere
      const int32_t from = dice.below(n), to = dice.below(n);
      what = "move " + std::to_string(from) + ">" + std::to_string(to);
      EXPECT_EQ(list.MoveRow(from, to), n > 0 && from != to);
      if (n == 0 || from == to) return;
      ModelRow row = m.rows[from];
      m.rows.erase(m.rows.begin() + from);
      m.rows.insert(m.rows.begin() + to, row);
      m.undo.push_back([from, to](Model& b) {
        ModelRow back = b.rows[to];
        b.rows.erase(b.rows.begin() + to);
        b.rows.insert(b.rows.begin() + from, back);
      });
      return;
    }
    case 5:
    case 6: {  // cells written, some past the column count
      for (int32_t i = dice.below(30); i >= 0 && n > 0; --i) {
        const int32_t row = dice.below(n), column = dice.below(kReadColumns);
        const std::string text = dice.text();
        what = "write " + std::to_string(row) + "," + std::to_string(column);
        list.setCell(row, column, text);
        std::string before = m.rows[row].texts[column];
        m.rows[row].texts[column] = text;
        if (before != text)
          m.undo.push_back([row, column, before](Model& b) { b.rows[row].texts[column] = before; });
      }
      return;
    }
    case 7: {  // marks set and cleared (not journaled)
      for (int32_t i = dice.below(10); i >= 0 && n > 0; --i) {
        const int32_t row = dice.below(n), column = dice.below(kReadColumns);
        const int tag = dice.below(3);
        const bool bold = dice.below(2) == 0;
        what = "mark " + std::to_string(row) + "," + std::to_string(column);
        if (tag == 0) {
          list.setCellTag(row, column, std::any());
          m.rows[row].tags.erase(column);
        } else {
          list.setCellTag(row, column, tag);
          m.rows[row].tags[column] = tag;
        }
        list.setCellBold(row, column, bold);
        m.rows[row].bold[column] = bold;
      }
      return;
    }
    case 8: {  // sorted by a column, by text or by an order of the caller's
      const int32_t column = dice.below(kReadColumns);
      std::vector<int32_t> from(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i) from[i] = i;
      if (dice.below(2) == 0) {
        what = "sort by " + std::to_string(column);
        std::stable_sort(from.begin(), from.end(),
                         [&](int32_t a, int32_t b) { return m.rows[a].key(column) < m.rows[b].key(column); });
        list.SortByColumn(column);
      } else {
        what = "sort rows descending by " + std::to_string(column);
        auto less = [&](int32_t a, int32_t b) { return m.rows[b].key(column) < m.rows[a].key(column); };
        std::stable_sort(from.begin(), from.end(), less);
        list.SortRows(
            [&list, column](int32_t a, int32_t b) { return list.CellRef(b, column) < list.CellRef(a, column); });
      }
      m.reorder(from);
      m.undo.push_back([from](Model& b) {
        std::vector<ModelRow> back(b.rows.size());
        for (size_t i = 0; i < from.size(); ++i) back[static_cast<size_t>(from[i])] = b.rows[i];
        b.rows = back;
      });
      return;
    }
    case 9: {  // the column count changed: the journal keeps that many columns
      const int32_t count = 2 + dice.below(kReadColumns - 1);
      what = "column count " + std::to_string(count);
      list.setColumnCount(count);
      m.columnCount = count;
      return;
    }
    case 10: {  // all rows taken over from another list, which has its own history
      const int32_t rows = dice.below(60);
      what = "take " + std::to_string(rows) + " rows";
      ListBoxData other(1 + dice.below(kReadColumns));
      Model taken;
      for (int32_t r = 0; r < rows; ++r) {
        other.AddRow(dice.text());
        taken.rows.emplace_back();
        taken.rows.back().texts[0] = other.Cell(r, 0);
      }
      for (int32_t i = dice.below(20); i > 0 && rows > 0; --i) {
        const int32_t row = dice.below(rows), column = dice.below(kReadColumns);
        other.setCell(row, column, dice.text());
        taken.rows[row].texts[column] = other.Cell(row, column);
        other.setCellTag(row, column, 7);
        taken.rows[row].tags[column] = 7;
      }
      for (int32_t i = dice.below(5); i > 0 && other.ListCount() > 0; --i) {
        const int32_t row = dice.below(other.ListCount());
        other.RemoveRow(row);
        taken.rows.erase(taken.rows.begin() + row);
      }
      list.takeRowsFrom(other);
      EXPECT_EQ(other.ListCount(), 0);
      std::vector<ModelRow> kept = m.keptRows(0, n);
      m.rows = taken.rows;
      if (n > 0 || !m.rows.empty()) m.undo.push_back([kept](Model& b) { b.rows = kept; });
      return;
    }
    default: {  // all rows deleted, now and then
      if (dice.below(4) != 0) return;
      what = "delete all";
      list.DeleteAllRows();
      std::vector<ModelRow> kept = m.keptRows(0, n);
      m.rows.clear();
      if (n > 0) m.undo.push_back([kept](Model& b) { b.rows = kept; });
      return;
    }
  }
}

struct RunCase {
  const char* name;
  int32_t startRows;
  int32_t steps;
  uint32_t seed;
  int32_t removedFirst = 0;  // of every five rows four, before the steps
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class ListBoxDataRowsModel : public ::testing::TestWithParam<RunCase> {};

TEST_P(ListBoxDataRowsModel, RowChangesKeepEveryColumnInStepAndRevertToTheStart) {
  const RunCase& c = GetParam();
  Dice dice(c.seed);
  ListBoxData list(kColumns);
  Model model;
  for (int32_t r = 0; r < c.startRows; ++r) {
    model.rows.emplace_back();
    list.AddRow(dice.text());
    model.rows.back().texts[0] = list.Cell(r, 0);
    const int32_t column = dice.below(kReadColumns);
    list.setCell(r, column, dice.text());
    model.rows.back().texts[column] = list.Cell(r, column);
    if (r % 5 == 0) {
      list.setCellTag(r, column, 1 + r % 3);
      model.rows.back().tags[column] = 1 + r % 3;
    }
  }
  expectSame(list, model, "start");

  TextJournal journal;
  list.setTextJournal(&journal);
  std::vector<int32_t> removed;
  for (int32_t r = 0; static_cast<int32_t>(removed.size()) < c.removedFirst && r < c.startRows; ++r)
    if (r % 5 != 0) removed.push_back(r);
  removeFromLastUp(list, model, removed);
  expectSame(list, model, "removed first");
  std::string what;
  for (int32_t step = 0; step < c.steps; ++step) {
    change(list, model, dice, what);
    expectSame(list, model, "step " + std::to_string(step) + " (" + what + ")");
    if (::testing::Test::HasFatalFailure()) return;
  }

  list.setTextJournal(nullptr);
  list.revertTextJournal(journal);
  for (auto it = model.undo.rbegin(); it != model.undo.rend(); ++it) (*it)(model);
  expectSame(list, model, "reverted");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ListBoxDataRowsModel,
    ::testing::Values(RunCase{"empty", 0, 120, 1}, RunCase{"few", 6, 120, 2}, RunCase{"some", 40, 150, 3},
                      RunCase{"some_again", 40, 150, 4}, RunCase{"many", 300, 120, 5},
                      // Long enough that removals pile up more free room than
                      // there are rows left, which is then given back.
                      RunCase{"long", 2400, 80, 6, 1300}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Callers hold a cell's text while writing other cells of the same list (the
// arrow sort key from the start and end cells, the map texts carried into
// other lists): the text must stay where it is, whichever cells are
// written, even cells of a column not written before.
TEST(ListBoxDataRowsModel, ACellsTextStaysInPlaceWhileOtherCellsAreWritten) {
  ListBoxData list(3);
  for (int i = 0; i < 100; ++i) list.AddRow("a text too long to be held inside a string " + std::to_string(i));
  list.setCell(50, 1, "short");
  const std::string& longText = list.CellRef(50, 0);
  const std::string& shortText = list.CellRef(50, 1);
  for (int32_t column = 0; column < 40; ++column)
    for (int32_t row = 0; row < 100; row += 7)
      if (row != 50) list.setCell(row, column, "x" + std::to_string(column));
  list.setCell(50, 2, longText + shortText);
  list.setCell(50, 39, shortText);
  list.setCellTag(50, 0, 3);
  list.setCellBold(50, 1, true);
  EXPECT_EQ(longText, "a text too long to be held inside a string 50");
  EXPECT_EQ(shortText, "short");
  EXPECT_EQ(&longText, &list.CellRef(50, 0));
  EXPECT_EQ(&shortText, &list.CellRef(50, 1));
  EXPECT_EQ(list.Cell(50, 39), "short");
  EXPECT_EQ(list.Cell(50, 2), "a text too long to be held inside a string 50short");
}

// A row inserted with a text of its own list: the text is taken before the
// rows move.
TEST(ListBoxDataRowsModel, ARowInsertedWithTheTextOfAnotherRow) {
  ListBoxData list(2);
  std::vector<std::string> plain;
  for (int i = 0; i < 40; ++i) {
    plain.push_back(std::to_string(i) + " a text too long to be held inside a string");
    list.AddRow(plain.back());
  }
  for (int i = 0; i < 40; ++i) {
    const std::string text = plain[static_cast<size_t>(20 + i)];
    plain.insert(plain.begin() + 3, text);
    list.InsertRow(3, list.CellRef(20 + i, 0));
  }
  ASSERT_EQ(list.ListCount(), 80);
  for (int32_t r = 0; r < 80; ++r) EXPECT_EQ(list.Cell(r, 0), plain[static_cast<size_t>(r)]) << r;
}

}  // namespace
