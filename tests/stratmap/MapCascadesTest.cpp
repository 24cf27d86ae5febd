#include "stratmap/MapCascades.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "stratmap/ListSorting.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapTestSupport.h"
#include "stratmap/StratMapUndo.h"

using namespace torvek;
using namespace torvek::test;

namespace {

constexpr SmList kOneRowPerMap[] = {SmList::SEMAP, SmList::SENAME, SmList::Debrief, SmList::RedCircle};

// Adding maps the way the cascade always did it: every full pass in turn,
// the numbers padded again and carried over after Renumbering.
void addMapsByFullPasses(StratMapDocument& doc, const std::vector<int32_t>& newRows, bool sort,
                         const Settings& s) {
  if (newRows.empty()) return;
  Renumbering(doc, s);
  const ListBoxData& maps = doc.list(SmList::SM);
  for (SmList which : kOneRowPerMap)
    for (int32_t row : newRows) doc.list(which).AddRow(maps.Cell(row, MapCol::Number));
  if (sort)
    SortBeforeSave(doc, s);
  else
    for (SmList which : kOneRowPerMap) RenumberingList(doc, which, s);
}

void prepareByFullPasses(StratMapDocument& doc, const Settings& s) {
  if (!doc.autoSort()) return prepareForSave(doc, s);
  Renumbering(doc, s);
  SortBeforeSave(doc, s);
}

// A small deterministic source of choices (the same on every library).
class Dice {
 public:
  explicit Dice(uint32_t seed) : engine_(seed) {}
  int32_t below(int32_t n) { return n <= 0 ? 0 : static_cast<int32_t>(engine_() % static_cast<uint32_t>(n)); }
  bool chance(int32_t percent) { return below(100) < percent; }

 private:
  std::mt19937 engine_;
};

// A map reference as files and edits leave them: mostly right, some padded
// differently, some naming no map, some empty or not a number.
std::string someReference(Dice& dice, int32_t maps) {
  const int32_t kind = dice.below(20);
  if (kind == 0) return "";
  if (kind == 1) return "x" + std::to_string(dice.below(maps));
  const int32_t k = dice.below(maps + 3);
  return kind == 2 ? formatWithDigits(k, 3) : std::to_string(k);
}

void fillRow(ListBoxData& list, int32_t row, const std::vector<std::string>& cells) {
  for (size_t c = 0; c < cells.size(); ++c) list.setCell(row, static_cast<int32_t>(c), cells[c]);
}

void makeDocument(StratMapDocument& doc, Dice& dice) {
  const int32_t maps = 3 + dice.below(25);
  ListBoxData& sm = doc.list(SmList::SM);
  for (int32_t i = 0; i < maps; ++i) {
    // Duplicate, missing and stray numbers among the right ones.
    std::string number = dice.chance(80) ? std::to_string(i) : someReference(dice, maps);
    fillRow(sm, sm.AddRow(), {number, "m" + std::to_string(i), "1", "2", "3", "4", "5", "6", "",
                              "STRAMAPAREA" + std::to_string(dice.below(maps)), dice.chance(50) ? "7,8" : ""});
  }
  ListBoxData& arrows = doc.list(SmList::SA);
  for (int32_t i = dice.below(2 * maps); i > 0; --i) {
    const std::string start = someReference(dice, maps);
    const std::string end = dice.chance(25) ? "" : someReference(dice, maps);
    fillRow(arrows, arrows.AddRow(), {start, dice.chance(50) ? "old" : "", end, "", "1", "2", "3", "4",
                                      dice.chance(50) ? start + end : "?", "ARROW", dice.chance(50) ? "3,4" : ""});
  }
  for (SmList which : {SmList::SEMAP, SmList::SENAME, SmList::NavalAllied, SmList::NavalAxis,
                       SmList::Debrief, SmList::RedCircle}) {
    ListBoxData& list = doc.list(which);
    const bool perMap = which != SmList::NavalAllied && which != SmList::NavalAxis;
    const int32_t rows = perMap ? maps + dice.below(3) - 1 : dice.below(maps);
    for (int32_t i = 0; i < rows; ++i) {
      const std::string number = perMap && dice.chance(80) ? std::to_string(i) : someReference(dice, maps);
      fillRow(list, list.AddRow(), {number, dice.chance(30) ? "stale" : "", "1", "2", "3", "4",
                                    dice.chance(70) ? "GDG" + std::to_string(i) : "", dice.chance(50) ? "5,6" : ""});
    }
  }
}

std::string cellsOf(const StratMapDocument& doc, bool tags = true) {
  std::string out;
  for (int32_t l = 0; l < kSmListCount; ++l) {
    const ListBoxData& list = doc.list(static_cast<SmList>(l));
    out += "list " + std::to_string(l) + "\n";
    for (int32_t r = 0; r < list.ListCount(); ++r) {
      for (int32_t c = 0; c < list.ColumnCount(); ++c) {
        out += list.CellRef(r, c);
        const std::any& tag = tags ? list.CellTag(r, c) : std::any();
        if (const auto* number = std::any_cast<int32_t>(&tag)) out += "#" + std::to_string(*number);
        else if (tag.has_value()) out += "#";
        out += '|';
      }
      out += '\n';
    }
  }
  return out;
}

// The texts of the lists as a view knows them that hears only the lists'
// notices: rows are copied from a list when a notice names them.
class NoticeMirror {
 public:
  explicit NoticeMirror(StratMapDocument& doc) {
    for (int32_t l = 0; l < kSmListCount; ++l) {
      const ListBoxData& list = doc.list(static_cast<SmList>(l));
      lists_[l] = copyRows(list, 0, list.ListCount());
      doc.list(static_cast<SmList>(l)).addListener([this, &list, l](const ListBoxChange& c) { hear(list, l, c); });
    }
  }

  // In the format of cellsOf without tags.
  std::string cells() const {
    std::string out;
    for (int32_t l = 0; l < kSmListCount; ++l) {
      out += "list " + std::to_string(l) + "\n";
      for (const Row& row : lists_[l]) {
        for (const std::string& cell : row) out += cell + '|';
        out += '\n';
      }
    }
    return out;
  }

 private:
  using Row = std::vector<std::string>;

  static std::vector<Row> copyRows(const ListBoxData& list, int32_t first, int32_t count) {
    std::vector<Row> rows;
    for (int32_t r = first; r < first + count; ++r) {
      Row& row = rows.emplace_back();
      for (int32_t c = 0; c < list.ColumnCount(); ++c) row.push_back(list.CellRef(r, c));
    }
    return rows;
  }

  void hear(const ListBoxData& list, int32_t l, const ListBoxChange& c) {
    std::vector<Row>& rows = lists_[l];
    using Kind = ListBoxChange::Kind;
    switch (c.kind) {
      case Kind::CellChanged: rows.at(c.row).at(c.column) = list.CellRef(c.row, c.column); break;
      case Kind::RowsChanged:
        for (int32_t r = c.row; r < c.row + c.count; ++r) {
          const int32_t last = c.column < 0 ? list.ColumnCount() - 1 : c.lastColumn;
          for (int32_t col = std::max(c.column, 0); col <= last; ++col) rows.at(r).at(col) = list.CellRef(r, col);
        }
        break;
      case Kind::RowsInserted: {
        std::vector<Row> added = copyRows(list, c.row, c.count);
        rows.insert(rows.begin() + c.row, added.begin(), added.end());
        break;
      }
      case Kind::RowsRemoved: rows.erase(rows.begin() + c.row, rows.begin() + c.row + c.count); break;
      case Kind::RowMoved: {
        Row moving = rows.at(c.row);
        rows.erase(rows.begin() + c.row);
        rows.insert(rows.begin() + c.destination, moving);
        break;
      }
      case Kind::Reset: rows = copyRows(list, 0, list.ListCount()); break;
      default: break;
    }
  }

  std::vector<Row> lists_[kSmListCount];
};

}  // namespace

// Adding maps (above and below rows, one or several, sorted or not), deleting
// maps and preparing a save, in random-ish sequences on documents with
// duplicate, missing and stray map numbers, arrows with empty ends and rows
// referring to no map: the cascades leave the same cells, tags and undo as
// the full passes they stand for, and a view that follows their notices,
// one by one or held back as a command holds them, sees every change.
TEST(MapCascades, EditSequencesLeaveWhatTheFullPassesLeave) {
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    Dice dice(seed);
    StratMapDocument fast;
    StratMapDocument full;
    makeDocument(fast, dice);
    Dice same(seed);
    makeDocument(full, same);
    const bool autoSort = dice.chance(50);
    fast.setAutoSort(autoSort);
    full.setAutoSort(autoSort);
    const Settings s = defaultSettings(dice.chance(50));
    const std::string before = cellsOf(full, false);
    std::vector<TextJournal> fastJournals(kSmListCount), fullJournals(kSmListCount);
    for (int32_t l = 0; l < kSmListCount; ++l) {
      fast.list(static_cast<SmList>(l)).setTextJournal(&fastJournals[l]);
      full.list(static_cast<SmList>(l)).setTextJournal(&fullJournals[l]);
    }
    NoticeMirror view(fast);
    const bool batched = dice.chance(50);
    for (int32_t step = 0; step < 6; ++step) {
      const int32_t maps = fast.list(SmList::SM).ListCount();
      const int32_t what = dice.below(5);
      std::string label = "seed " + std::to_string(seed) + " step " + std::to_string(step);
      std::optional<StratMapChangeBatch> batch;
      if (batched) batch.emplace(fast);
      if (what <= 2 || maps == 0) {
        // Above or below some rows, as the list's add tasks insert them.
        std::vector<int32_t> added;
        for (int32_t k = 1 + dice.below(3); k > 0; --k) {
          const int32_t count = fast.list(SmList::SM).ListCount();
          const int32_t at = dice.below(count + 1);
          for (int32_t& earlier : added)
            if (earlier >= at) ++earlier;
          fast.list(SmList::SM).InsertRow(at);
          full.list(SmList::SM).InsertRow(at);
          added.push_back(at);
        }
        const bool sort = what != 2;
        label += " add " + std::to_string(added.size()) + (sort ? " sorted" : "");
        addMapsCascade(fast, added, sort, s);
        addMapsByFullPasses(full, added, sort, s);
      } else if (what == 3) {
        std::vector<int32_t> rows;
        for (int32_t k = 1 + dice.below(3); k > 0; --k) rows.push_back(dice.below(maps));
        label += " delete";
        deleteMapsCascade(fast, rows, s);
        deleteMapsCascade(full, rows, s);
      } else {
        label += " prepare";
        prepareForSave(fast, s);
        prepareByFullPasses(full, s);
      }
      batch.reset();
      ASSERT_EQ(cellsOf(fast), cellsOf(full)) << label;
      ASSERT_EQ(view.cells(), cellsOf(fast, false)) << label;
    }
    for (int32_t l = 0; l < kSmListCount; ++l) {
      fast.list(static_cast<SmList>(l)).setTextJournal(nullptr);
      full.list(static_cast<SmList>(l)).setTextJournal(nullptr);
      fast.list(static_cast<SmList>(l)).revertTextJournal(fastJournals[l]);
      full.list(static_cast<SmList>(l)).revertTextJournal(fullJournals[l]);
    }
    // Undo puts the texts back; tags are not the journal's business.
    EXPECT_EQ(cellsOf(fast), cellsOf(full)) << "seed " << seed;
    EXPECT_EQ(cellsOf(fast, false), before) << "seed " << seed;
  }
}
