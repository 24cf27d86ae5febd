#include "core/ListBoxData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>

#include "core/ListBoxColumnWidths.h"
#include "core/ListBoxTestSupport.h"

using namespace torvek;
using torvek::test::dump;
using torvek::test::makeList;
using Rows = std::vector<std::string>;
using K = ListBoxChange::Kind;

namespace {

// Records every notice as text, e.g. "insert? 2+1", "cell 0,1".
struct Recorder {
  std::vector<std::string> log;
  explicit Recorder(ListBoxData& lb) {
    lb.addListener([this](const ListBoxChange& c) { log.push_back(describe(c)); });
  }
  static std::string describe(const ListBoxChange& c) {
    const std::string at = std::to_string(c.row);
    switch (c.kind) {
      case K::CellChanged: return "cell " + at + "," + std::to_string(c.column);
      case K::RowsChanged: return "rows " + at + "+" + std::to_string(c.count);
      case K::RowChanged: return "row " + at;
      case K::RowsAboutToBeInserted: return "insert? " + at + "+" + std::to_string(c.count);
      case K::RowsInserted: return "insert " + at + "+" + std::to_string(c.count);
      case K::RowsAboutToBeRemoved: return "remove? " + at + "+" + std::to_string(c.count);
      case K::RowsRemoved: return "remove " + at + "+" + std::to_string(c.count);
      case K::RowAboutToBeMoved: return "move? " + at + ">" + std::to_string(c.destination);
      case K::RowMoved: return "move " + at + ">" + std::to_string(c.destination);
      case K::AboutToReset: return "reset?";
      case K::Reset: return "reset";
      case K::SelectionRepaint: return "selection repaint";
      case K::SelectionChanged: return "selection";
      case K::ScrollToRow: return "scroll " + at;
      default: return "look";
    }
  }
};

}  // namespace

TEST(ListBoxData, RowsCellsAndLastIndex) {
  ListBoxData lb(3);
  EXPECT_EQ(lb.LastIndex(), -1);
  EXPECT_EQ(lb.AddRow("a"), 0);
  EXPECT_EQ(lb.AddRow("c"), 1);
  EXPECT_EQ(lb.LastIndex(), 1);
  EXPECT_EQ(lb.InsertRow(1, "b"), 1);
  EXPECT_EQ(lb.LastIndex(), 1);
  EXPECT_EQ(lb.InsertRow(99, "d"), 3);  // past the end appends
  EXPECT_EQ(lb.InsertRow(-5, "z"), 0);
  EXPECT_EQ(dump(lb), Rows({"z||", "a||", "b||", "c||", "d||"}));
  lb.RemoveRow(0);
  EXPECT_EQ(lb.LastIndex(), -1);  // the last-added row is gone
  lb.AddRow("e");
  lb.RemoveRow(0);
  EXPECT_EQ(lb.LastIndex(), 3);  // follows its row
  lb.DeleteAllRows();
  EXPECT_EQ(lb.ListCount(), 0);
  EXPECT_EQ(lb.LastIndex(), -1);
}

TEST(ListBoxData, BadIndexesReadEmptyAndWriteNothing) {
  ListBoxData lb(2);
  lb.AddRow("a");
  EXPECT_EQ(lb.Cell(5, 0), "");
  EXPECT_EQ(lb.Cell(0, -1), "");
  EXPECT_FALSE(lb.CellTag(-1, 0).has_value());
  EXPECT_FALSE(lb.Selected(3));
  lb.setCell(1, 0, "x");
  lb.setCell(0, ListBoxData::kMaxColumns, "x");
  lb.setCellBold(-1, 0, true);
  lb.setSelected(7, true);
  lb.RemoveRow(4);
  lb.setExpanded(9, true);
  EXPECT_EQ(dump(lb), Rows({"a|"}));
  EXPECT_EQ(lb.SelCount(), 0);
}

TEST(ListBoxData, CellsBeyondTheColumnCountAreKept) {
  // Lists keep hidden data cells past their visible columns.
  ListBoxData lb(4);
  lb.AddRow();
  lb.setCell(0, 5, "sort key");
  lb.setCellTag(0, 4, std::string("B"));
  EXPECT_EQ(lb.Cell(0, 5), "sort key");
  EXPECT_EQ(tagText(lb.CellTag(0, 4)), "B");
  EXPECT_EQ(dump(lb), Rows({"|||"}));
}

TEST(ListBoxData, ListIndexIsTheFirstSelectedRow) {
  auto lb = makeList(1, {"0", "1", "2", "3"}, {}, true);
  EXPECT_EQ(lb->ListIndex(), -1);
  lb->setSelected(2, true);
  lb->setSelected(3, true);
  EXPECT_EQ(lb->ListIndex(), 2);
  EXPECT_EQ(lb->SelCount(), 2);
  lb->setSelected(1, true);
  EXPECT_EQ(lb->ListIndex(), 1);
  lb->setSelected(1, false);
  EXPECT_EQ(lb->ListIndex(), 2);
  lb->RemoveRow(2);
  EXPECT_EQ(lb->ListIndex(), 2);  // old row 3
  EXPECT_EQ(lb->SelCount(), 1);
  lb->InsertRow(0);
  EXPECT_EQ(lb->ListIndex(), 3);
  lb->setListIndex(0);
  EXPECT_EQ(dump(*lb), Rows({" *", "0", "1", "3"}));
  lb->setListIndex(-1);
  EXPECT_EQ(lb->SelCount(), 0);
  lb->setListIndex(10);
  EXPECT_EQ(lb->ListIndex(), -1);
}

TEST(ListBoxData, SingleSelectionKeepsOneRow) {
  auto lb = makeList(1, {"0", "1", "2"}, {}, false);
  lb->setSelected(0, true);
  lb->setSelected(2, true);
  EXPECT_EQ(dump(*lb), Rows({"0", "1", "2 *"}));
  lb->selectRange(0, 2, false);
  EXPECT_EQ(lb->SelCount(), 1);
  // Switching the type keeps what is selected.
  lb->setSelectionType(ListBoxData::SelectionType::Multiple);
  lb->selectRange(0, 1, true);
  EXPECT_EQ(lb->SelCount(), 3);
  lb->setSelectionType(ListBoxData::SelectionType::Single);
  EXPECT_EQ(lb->SelCount(), 3);
}

TEST(ListBoxData, NoticesNameWhatChanged) {
  ListBoxData lb(2);
  Recorder rec(lb);
  lb.AddRow("a");
  lb.setCell(0, 1, "b");
  lb.setCell(0, 1, "b");      // unchanged: no notice
  lb.setCell(0, 1 + 5, "");   // an empty cell stays empty: no notice
  lb.setCellBold(0, 0, true);
  lb.setCellBold(0, 0, true);
  lb.setSelected(0, true);
  lb.setSelected(0, true);
  lb.RemoveRow(0);
  EXPECT_EQ(rec.log, Rows({"insert? 0+1", "insert 0+1", "cell 0,1", "cell 0,0", "selection",
                           "remove? 0+1", "remove 0+1", "selection"}));
}

TEST(ListBoxData, SelectionBatchReportsOnceAtTheEnd) {
  auto lb = makeList(1, {"0", "1", "2"}, {}, true);
  Recorder rec(*lb);
  {
    ListBoxData::SelectionBatch outer(lb.get());
    {
      ListBoxData::SelectionBatch inner(lb.get());
      lb->setSelected(0, true);
    }
    lb->setSelected(1, true);
    EXPECT_EQ(rec.log, Rows({"selection repaint", "selection repaint"}));
  }
  EXPECT_EQ(rec.log.back(), "selection");
  rec.log.clear();
  { ListBoxData::SelectionBatch idle(lb.get()); }
  EXPECT_TRUE(rec.log.empty());
}

TEST(ListBoxData, MoveRowCarriesItsSelectionAndLastIndex) {
  auto lb = makeList(1, {"0", "1", "2", "3"}, {1}, true);
  Recorder rec(*lb);
  EXPECT_TRUE(lb->MoveRow(1, 3));
  EXPECT_EQ(dump(*lb), Rows({"0", "2", "3", "1 *"}));
  EXPECT_EQ(lb->ListIndex(), 3);
  EXPECT_EQ(rec.log, Rows({"move? 1>3", "move 1>3", "selection"}));
  EXPECT_EQ(lb->LastIndex(), 2);  // row "3", added last, moved up by one
  EXPECT_TRUE(lb->MoveRow(3, 0));
  EXPECT_EQ(dump(*lb), Rows({"1 *", "0", "2", "3"}));
  EXPECT_FALSE(lb->MoveRow(0, 4));
  EXPECT_FALSE(lb->MoveRow(2, 2));
}

TEST(ListBoxData, TakingRowsFromAnotherList) {
  auto shown = makeList(2, {"old|1", "old|2"}, {1});
  auto loaded = makeList(2, {"new|1", "new|2", "new|3"}, {0});
  loaded->setCellTag(2, 1, 42);
  shown->setHeading(0, "kept");
  Recorder seen(*shown);
  shown->takeRowsFrom(*loaded);
  EXPECT_EQ(dump(*shown), Rows({"new|1", "new|2", "new|3"}));  // nothing selected
  EXPECT_EQ(tagInt(shown->CellTag(2, 1)), 42);
  EXPECT_EQ(shown->Heading(0), "kept");
  EXPECT_EQ(shown->ListIndex(), -1);
  EXPECT_EQ(shown->LastIndex(), -1);
  EXPECT_EQ(seen.log, std::vector<std::string>({"reset?", "reset", "selection"}));
  EXPECT_EQ(loaded->ListCount(), 0);
  EXPECT_EQ(loaded->SelCount(), 0);
}

TEST(ListBoxData, SortIsStableByTextAndKeepsSelection) {
  auto lb = makeList(2, {"b|1", "a|2", "c|3", "a|4"}, {2}, true);
  lb->SortByColumn(0);
  EXPECT_EQ(dump(*lb), Rows({"a|2", "a|4", "b|1", "c|3 *"}));
  EXPECT_EQ(lb->LastIndex(), 1);  // "a|4" was added last
  lb->SortByColumn(0, -1);
  EXPECT_EQ(dump(*lb), Rows({"c|3 *", "b|1", "a|2", "a|4"}));
  EXPECT_EQ(lb->SortedColumn(), 0);
  EXPECT_EQ(lb->ColumnSortDirection(), -1);
  // Byte order: upper case before lower case, "10" before "9".
  auto nums = makeList(1, {"9", "10", "b", "B"});
  nums->SortByColumn(0);
  EXPECT_EQ(dump(*nums), Rows({"10", "9", "B", "b"}));
  // An order of the list's own, both ways.
  auto folded = makeList(1, {"b", "B", "a", "C"});
  folded->setSortLess([](const std::string& x, const std::string& y) {
    return std::tolower(static_cast<unsigned char>(x[0])) < std::tolower(static_cast<unsigned char>(y[0]));
  });
  folded->SortByColumn(0);
  EXPECT_EQ(dump(*folded), Rows({"a", "b", "B", "C"}));
  folded->SortByColumn(0, -1);
  EXPECT_EQ(dump(*folded), Rows({"C", "b", "B", "a"}));
  // Without a sort column nothing moves.
  auto none = makeList(1, {"b", "a"});
  none->Sort();
  EXPECT_EQ(dump(*none), Rows({"b", "a"}));
}

TEST(ListBoxData, ExpandFillsChildrenThroughTheHandler) {
  ListBoxData lb(2);
  lb.setHierarchical(true);
  lb.AddFolder("I1");
  lb.AddFolder("I2");
  lb.setRowTag(0, std::string("x;y"));
  lb.setCellTag(1, 1, std::string("p;q;r"));
  std::vector<int32_t> expandedRows;
  lb.setExpandRowHandler([&](int32_t row) {
    expandedRows.push_back(row);
    const std::string list = row == 0 ? "x;y" : "p;q;r";
    size_t start = 0;
    while (true) {
      const size_t semi = list.find(';', start);
      const int32_t child = lb.AddRow();
      EXPECT_EQ(lb.LastIndex(), child);
      lb.setCell(child, 1, list.substr(start, semi - start));
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
  });
  int collapsed = -1;
  lb.setCollapseRowHandler([&](int32_t row) { collapsed = row; });

  lb.setExpanded(1, true);
  lb.setExpanded(0, true);
  EXPECT_EQ(expandedRows, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(dump(lb), Rows({"I1|", "|x", "|y", "I2|", "|p", "|q", "|r"}));
  EXPECT_EQ(lb.RowDepth(2), 1);
  EXPECT_EQ(lb.RowDepth(3), 0);
  EXPECT_TRUE(lb.Expanded(3));
  lb.setExpanded(3, true);  // already open: no second fill
  EXPECT_EQ(lb.ListCount(), 7);

  lb.setSelected(5, true);
  lb.setExpanded(3, false);
  EXPECT_EQ(collapsed, 3);
  EXPECT_EQ(dump(lb), Rows({"I1|", "|x", "|y", "I2|"}));
  EXPECT_EQ(lb.SelCount(), 0);
  lb.setExpanded(3, true);
  EXPECT_EQ(lb.ListCount(), 7);  // filled afresh, once

  // Outside a handler rows go to the end at the top level.
  EXPECT_EQ(lb.AddRow("top"), 7);
  EXPECT_EQ(lb.RowDepth(7), 0);

  // Removing an open folder takes its children along.
  lb.RemoveRow(0);
  EXPECT_EQ(dump(lb), Rows({"I2|", "|p", "|q", "|r", "top|"}));
  EXPECT_FALSE(lb.MoveRow(0, 1));  // no drag-reordering of trees
}

TEST(ListBoxData, SortKeepsChildrenUnderTheirFolder) {
  ListBoxData lb(1);
  lb.setHierarchical(true);
  lb.AddFolder("B");
  lb.AddFolder("A");
  lb.setExpandRowHandler([&](int32_t row) {
    for (const char* t : {"z", "m", "a"}) lb.AddRow(lb.Cell(row, 0) + t);
  });
  lb.setExpanded(0, true);
  lb.SortByColumn(0);
  EXPECT_EQ(dump(lb), Rows({"A", "B", "Ba", "Bm", "Bz"}));
}

TEST(ListBoxData, ColumnSettingsAndTheirNotices) {
  ListBoxData lb(5);
  Recorder rec(lb);
  lb.setColumnWidths("110,60,60,60,80");
  lb.setColumnWidthEntry(1, 75);
  EXPECT_EQ(lb.ColumnWidths(), "110,75,60,60,80");
  lb.setHeading(0, "VL Name");
  lb.setHasHeading(true);
  lb.setAllColumnsEditable(true);
  EXPECT_TRUE(lb.ColumnEditable(4));
  lb.setColumnEditable(4, false);
  EXPECT_FALSE(lb.ColumnEditable(4));
  EXPECT_FALSE(lb.ColumnEditable(40));
  lb.setColumnCount(0);
  EXPECT_EQ(lb.ColumnCount(), 1);
  lb.setColumnCount(100000);
  EXPECT_EQ(lb.ColumnCount(), ListBoxData::kMaxColumns);
  EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "reset"), 2);
}

TEST(ListBoxData, ScrollRequestFollowsListIndex) {
  auto lb = makeList(1, {"0", "1"}, {}, true);
  Recorder rec(*lb);
  lb->setListIndex(1);
  EXPECT_EQ(rec.log, Rows({"selection", "scroll 1"}));
}

TEST(ListBoxData, TagReaders) {
  EXPECT_EQ(tagText(std::any()), "");
  EXPECT_EQ(tagText(std::any(std::string("M"))), "M");
  EXPECT_EQ(tagText(std::any(12)), "12");
  EXPECT_EQ(tagText(std::any(true)), "True");
  EXPECT_EQ(tagText(std::any(2.5)), "");
  EXPECT_EQ(tagInt(std::any()), 0);
  EXPECT_EQ(tagInt(std::any(std::string(" -12abc"))), -12);
  EXPECT_EQ(tagInt(std::any(std::string("x1"))), 0);
  EXPECT_EQ(tagInt(std::any(std::string(40, '9'))), 2147483647);  // saturates, no overflow
  EXPECT_TRUE(tagBool(std::any(true)));
  EXPECT_FALSE(tagBool(std::any(1)));
  EXPECT_FALSE(tagBool(std::any()));
}

// --- Column-width texts ----------------------------------------------------------------

struct WidthCase {
  std::string text;
  int32_t columns;
  int32_t available;
  std::vector<int32_t> expected;
};

class ColumnWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ColumnWidthTest, Computes) {
  const WidthCase& c = GetParam();
  EXPECT_EQ(computeColumnWidths(c.text, c.columns, c.available), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    ListBoxData, ColumnWidthTest,
    ::testing::Values(
        WidthCase{"110,60,60,60,80", 5, 500, {110, 60, 60, 60, 80}},
        WidthCase{"20,*,40,0,0,0", 4, 180, {20, 120, 40, 0}},
        WidthCase{"40,*,*,*,*,*,100,80", 8, 500, {40, 56, 56, 56, 56, 56, 100, 80}},
        WidthCase{"40,*,40,*,*,*,*,*,0,100,80", 11, 301, {40, 6, 40, 6, 6, 6, 6, 11, 0, 100, 80}},
        WidthCase{"", 3, 300, {100, 100, 100}},
        WidthCase{"*", 1, 77, {77}},
        WidthCase{"40,*", 4, 400, {40, 120, 120, 120}},  // missing entries are flexible
        WidthCase{"25%,*,2*", 3, 400, {100, 100, 200}},
        WidthCase{"500,*", 2, 300, {500, 0}},            // nothing left for the flexible one
        WidthCase{"abc,-5, 30 ,", 4, 330, {100, 100, 30, 100}},
        WidthCase{"1e9,99999999", 2, 100, {0, 100000}},
        WidthCase{"0,*", 2, 50, {0, 50}}));

TEST(ListBoxData, ColumnsThatFollowTheWidthKeepTheirLeastWidth) {
  struct Case {
    std::string text;
    int32_t available;
    std::vector<int32_t> least, expected;
  };
  const Case cases[] = {
      // Room enough: the least widths change nothing.
      {"40,*,*", 300, {30, 50, 50}, {40, 130, 130}},
      // Too narrow for every heading: each share keeps at least its
      // heading's width and none gives up its share to another; the list is
      // wider than its place and scrolls.
      {"40,*,*", 60, {30, 50, 70}, {40, 50, 70}},
      {"*,*,*", 60, {50, 50, 0}, {50, 50, 20}},
      // Room for every heading: a share held at its least width leaves the
      // rest to the others, and the columns fill the list.
      {"*,*,*", 200, {100, 10, 10}, {100, 50, 50}},
      {"*,2*", 90, {0, 80}, {10, 80}},
      // Percentages too; fixed widths, hidden columns and "0*" stay.
      {"50%,20,0,0*", 40, {60, 90, 90, 90}, {60, 20, 0, 0}},
      // Fewer least widths than columns: the rest have none.
      {"*,*", 10, {8}, {8, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(computeColumnWidths(c.text, static_cast<int32_t>(c.expected.size()), c.available, c.least), c.expected)
        << c.text << " in " << c.available;
  }
}

TEST(ListBoxData, ReplacingOneWidthEntry) {
  EXPECT_EQ(replaceColumnWidthEntry("110,*,60", 1, 90), "110,90,60");
  EXPECT_EQ(replaceColumnWidthEntry("", 2, 30), "*,*,30");
  EXPECT_EQ(replaceColumnWidthEntry("40", 0, -3), "0");
  EXPECT_EQ(replaceColumnWidthEntry("40", -1, 3), "40");
}

TEST(ListBoxData, ABatchReportsOneNoticePerRunOfChangedRows) {
  auto lb = makeList(3, {"a", "b", "c", "d", "e", "f"});
  Recorder rec(*lb);
  {
    ListBoxData::ChangeBatch batch(lb.get());
    lb->setCell(4, 1, "x");
    lb->setCell(1, 0, "y");
    lb->setCellBold(2, 2, true);
    lb->setCell(1, 2, "z");
    lb->setCellTag(5, 0, 7);
    EXPECT_TRUE(rec.log.empty());
  }
  // Rows 1-2 and 4-5: two runs, in row order, each once.
  EXPECT_EQ(rec.log, Rows({"rows 1+2", "rows 4+2"}));
  EXPECT_EQ(dump(*lb), Rows({"a||", "y||z", "c||", "d||", "e|x|", "f||"}));
}

// A batch's notices name the span of columns it changed, so a view repaints
// just those cells; a change that is not to one cell (a row tag, marks
// cleared) names every column.
TEST(ListBoxData, ABatchsNoticesNameTheColumnsItChanged) {
  struct Case {
    const char* what;
    std::function<void(ListBoxData&)> change;
    int32_t firstColumn, lastColumn;
  };
  const std::vector<Case> cases = {
      {"one cell", [](ListBoxData& lb) { lb.setCell(1, 2, "x"); }, 2, 2},
      {"tag and bold", [](ListBoxData& lb) { lb.setCellTag(3, 4, 1); lb.setCellBold(1, 1, true); }, 1, 4},
      {"texts in two columns",
       [](ListBoxData& lb) { lb.setCell(3, 1, "x"); lb.setCellItalic(1, 3, true); lb.setCell(0, 2, "y"); }, 1, 3},
      {"a row tag", [](ListBoxData& lb) { lb.setCell(1, 2, "x"); lb.setRowTag(3, 5); }, -1, -1},
  };
  for (const Case& c : cases) {
    auto lb = makeList(5, {"a", "b", "c", "d"});
    std::vector<ListBoxChange> heard;
    lb->addListener([&](const ListBoxChange& change) { heard.push_back(change); });
    for (int round = 0; round < 2; ++round) {
      heard.clear();
      {
        ListBoxData::ChangeBatch batch(lb.get());
        c.change(*lb);
      }
      ASSERT_FALSE(heard.empty()) << c.what;
      for (const ListBoxChange& change : heard) {
        EXPECT_EQ(change.kind, K::RowsChanged) << c.what;
        EXPECT_EQ(change.column, c.firstColumn) << c.what;
        EXPECT_EQ(change.lastColumn, c.lastColumn) << c.what;
      }
      // The next batch starts with no columns held.
      { ListBoxData::ChangeBatch batch(lb.get()); lb->setCell(0, 0, "z" + std::to_string(round)); }
      EXPECT_EQ(heard.back().column, 0) << c.what;
      EXPECT_EQ(heard.back().lastColumn, 0) << c.what;
      lb->clearRowMarks();
      for (int32_t r = 0; r < lb->ListCount(); ++r) lb->setCell(r, 1, ""), lb->setCell(r, 2, "");
    }
  }
}

// Runs that start and end anywhere among many rows, touched in any order and
// more than once, each reported once, in row order.
TEST(ListBoxData, ABatchFindsItsRunsAmongManyRows) {
  ListBoxData lb(2);
  for (int i = 0; i < 300; ++i) lb.AddRow(std::to_string(i));
  Recorder rec(lb);
  {
    ListBoxData::ChangeBatch batch(&lb);
    for (int32_t r : {299, 5, 63, 64, 65, 127, 128, 0, 63, 190})
      lb.setCell(r, 1, "x");
    for (int32_t r = 130; r <= 260; ++r) lb.setCellBold(r, 1, true);
  }
  EXPECT_EQ(rec.log, Rows({"rows 0+1", "rows 5+1", "rows 63+3", "rows 127+2", "rows 130+131", "rows 299+1"}));
  rec.log.clear();
  // The rows held are forgotten once reported.
  { ListBoxData::ChangeBatch batch(&lb); lb.setCell(1, 1, "y"); }
  EXPECT_EQ(rec.log, Rows({"rows 1+1"}));
}

// The counter an index of a column trusts: any change of the column's texts
// or of the rows moves it on; changes elsewhere leave it.
TEST(ListBoxData, AColumnsTextVersionFollowsItsTextsAndRows) {
  auto lb = makeList(3, {"b|1|", "a|2|", "c|3|"});
  uint64_t seen = lb->columnTextVersion(1);
  auto moved = [&] {
    const uint64_t now = lb->columnTextVersion(1);
    const bool changed = now != seen;
    seen = now;
    return changed;
  };
  lb->setCell(0, 0, "z");
  lb->setCell(2, 2, "w");
  lb->setCellBold(1, 1, true);
  lb->setCellTag(1, 1, 5);
  lb->setCell(1, 1, "2");  // the same text
  EXPECT_FALSE(moved());
  lb->setCell(1, 1, "7");
  EXPECT_TRUE(moved());
  const std::vector<std::pair<const char*, std::function<void()>>> rowChanges = {
      {"insert", [&] { lb->InsertRow(1, "n"); }},
      {"remove", [&] { lb->RemoveRow(1); }},
      {"move", [&] { lb->MoveRow(0, 2); }},
      // Rows a|7, c|3, z|1 by now.
      {"sort", [&] { lb->SortByColumn(0, -1); }},
      {"sort rows", [&] { lb->SortRows([&](int32_t a, int32_t b) { return lb->CellRef(a, 1) > lb->CellRef(b, 1); }); }},
      {"delete all", [&] { lb->DeleteAllRows(); }},
  };
  for (const auto& [what, change] : rowChanges) {
    change();
    EXPECT_TRUE(moved()) << what;
  }
  // Undo puts texts and rows back: the counter moves on again.
  auto back = makeList(3, {"b|1|", "a|2|"});
  TextJournal journal;
  back->setTextJournal(&journal);
  back->setCell(0, 1, "9");
  back->RemoveRow(1);
  back->setTextJournal(nullptr);
  const uint64_t before = back->columnTextVersion(1);
  back->revertTextJournal(journal);
  EXPECT_GT(back->columnTextVersion(1), before);
  EXPECT_EQ(dump(*back), Rows({"b|1|", "a|2|"}));
}

TEST(ListBoxData, ABatchReportsHeldCellsBeforeTheRowsMove) {
  auto lb = makeList(2, {"a", "b", "c", "d"});
  Recorder rec(*lb);
  {
    ListBoxData::ChangeBatch batch(lb.get());
    lb->setCell(3, 1, "x");
    lb->RemoveRow(0);  // row 3 becomes row 2: the notice comes first
    lb->setCell(2, 0, "y");
    lb->InsertRow(0, "new");
  }
  EXPECT_EQ(rec.log, Rows({"rows 3+1", "remove? 0+1", "remove 0+1", "rows 2+1", "insert? 0+1", "insert 0+1"}));
  EXPECT_EQ(dump(*lb), Rows({"new|", "b|", "c|", "y|x"}));
}

TEST(ListBoxData, ASortOfRowsInOrderChangesNothingAndTellsNothing) {
  auto lb = makeList(1, {"a", "b", "b", "c"});
  Recorder rec(*lb);
  lb->SortByColumn(0);
  EXPECT_TRUE(rec.log.empty());
  lb->SortByColumn(0, -1);
  EXPECT_EQ(dump(*lb), Rows({"c", "b", "b", "a"}));
  EXPECT_EQ(rec.log, Rows({"reset?", "reset"}));
}

TEST(ListBoxData, AFlatSortMergesItsRunsStablyAndSortsManyRunsOutright) {
  // Two ordered runs, equal keys keeping their order.
  auto two = makeList(2, {"b|1", "d|2", "a|3", "b|4", "c|5"});
  two->SortByColumn(0);
  EXPECT_EQ(dump(*two), Rows({"a|3", "b|1", "b|4", "c|5", "d|2"}));
  std::vector<std::string> reversed;
  for (int i = 40; i > 0; --i) reversed.push_back(std::string(1, static_cast<char>('A' + i % 26)) + "|" + std::to_string(i));
  auto many = makeList(2, reversed);
  many->SortByColumn(0);
  for (int32_t r = 1; r < many->ListCount(); ++r) EXPECT_LE(many->Cell(r - 1, 0), many->Cell(r, 0));
  EXPECT_EQ(many->Cell(0, 1), "26");  // the one row keyed "A"
  EXPECT_EQ(many->Cell(1, 1), "27");  // "B": 27 came before 1 and keeps its place
  EXPECT_EQ(many->Cell(2, 1), "1");
}

// Every way a list's texts and rows change, each reverted by the journal to
// the texts it held when the journal was attached.
TEST(ListBoxData, AJournalPutsBackEveryTextAndRow) {
  struct Case {
    const char* what;
    std::function<void(ListBoxData&)> change;
  };
  const std::vector<Case> cases = {
      {"cells", [](ListBoxData& l) { l.setCell(1, 2, "x"); l.setCell(1, 2, "y"); l.setCell(3, 4, "far"); }},
      {"insert", [](ListBoxData& l) { l.InsertRow(1, "new"); l.setCell(1, 1, "n"); l.AddRow("end"); }},
      {"remove", [](ListBoxData& l) { l.setCell(2, 1, "gone"); l.RemoveRow(2); l.RemoveRow(0); }},
      {"move", [](ListBoxData& l) { l.MoveRow(0, 3); l.MoveRow(2, 1); }},
      {"sort", [](ListBoxData& l) { l.setCell(0, 0, "zz"); l.SortByColumn(0); }},
      {"replace", [](ListBoxData& l) {
         ListBoxData other(3);
         other.AddRow("other");
         l.takeRowsFrom(other);
       }},
      {"delete all, then add", [](ListBoxData& l) { l.DeleteAllRows(); l.AddRow("only"); }},
  };
  for (const Case& c : cases) {
    auto lb = makeList(3, {"c|1|a\tb", "a|2|", "d|3|x", "b|4|"});
    lb->setCellBold(1, 1, true);
    const Rows before = dump(*lb);
    TextJournal journal;
    lb->setTextJournal(&journal);
    c.change(*lb);
    lb->setTextJournal(nullptr);
    EXPECT_NE(dump(*lb), before) << c.what;
    EXPECT_TRUE(lb->journalChangesTexts(journal)) << c.what;
    lb->revertTextJournal(journal);
    EXPECT_EQ(dump(*lb), before) << c.what;
    EXPECT_TRUE(journal.empty()) << c.what;
    EXPECT_EQ(lb->LastIndex(), -1) << c.what;
  }
}

// An emptied journal keeps the room of its buffers for the next changes,
// and used again puts back only what it recorded since. The room goes only
// beyond the bound asked for, and never while the journal holds changes.
TEST(ListBoxData, AJournalUsedAgainKeepsItsRoomAndPutsBackOnlyItsNewChanges) {
  auto lb = makeList(2, {"a|1", "b|2", "c|3"});
  TextJournal journal;
  lb->setTextJournal(&journal);
  for (int i = 0; i < 100; ++i) lb->setCell(i % 3, 1, "text " + std::to_string(i));
  const TextJournalSize room = journal.capacity();
  ASSERT_GE(room.entries, 100u);
  journal.clear();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(journal.capacity().entries, room.entries);
  EXPECT_EQ(journal.capacity().textBytes, room.textBytes);

  const Rows before = dump(*lb);
  lb->setCell(0, 0, "x");
  lb->RemoveRow(2);
  journal.releaseBeyond({});
  EXPECT_EQ(journal.capacity().entries, room.entries);
  lb->setTextJournal(nullptr);
  lb->revertTextJournal(journal);
  EXPECT_EQ(dump(*lb), before);

  journal.releaseBeyond(room);
  EXPECT_EQ(journal.capacity().entries, room.entries);
  journal.releaseBeyond({10, 10});
  EXPECT_EQ(journal.capacity().entries, 0u);
  EXPECT_LT(journal.capacity().textBytes, room.textBytes);
}

TEST(ListBoxData, CellsChangedAndChangedBackAreNoChange) {
  auto lb = makeList(2, {"a|1", "b|2"});
  TextJournal journal;
  lb->setTextJournal(&journal);
  lb->setCell(0, 1, "x");
  lb->setCell(1, 0, "y");
  lb->setCell(0, 1, "1");
  EXPECT_TRUE(lb->journalChangesTexts(journal));  // row 1 still differs
  lb->setCell(1, 0, "b");
  EXPECT_FALSE(lb->journalChangesTexts(journal));
  lb->setCell(1, 0, "b");  // the same text is no change at all
  EXPECT_FALSE(lb->journalChangesTexts(journal));

}

// Texts of 65,535 bytes and more have their lengths kept apart from the
// short ones: each long text comes back whole, and the texts recorded after
// one are still found.
TEST(ListBoxData, AJournalPutsBackLongTextsOfEveryLength) {
  const std::string first(70000, 'x'), second(65535, 'y'), third(65534, 'z');
  auto lb = makeList(2, {"a|", "b|", "c|"});
  lb->setCell(0, 1, first);
  lb->setCell(1, 1, second);
  lb->setCell(2, 1, third);
  const Rows before = dump(*lb);
  TextJournal journal;
  lb->setTextJournal(&journal);
  lb->setCell(0, 1, "p");
  lb->setCell(1, 0, "q");
  lb->setCell(1, 1, "r");
  lb->MoveRow(2, 0);
  lb->setCell(0, 1, "s");
  lb->setTextJournal(nullptr);
  lb->revertTextJournal(journal);
  EXPECT_EQ(dump(*lb), before);

  lb->setTextJournal(&journal);
  lb->setCell(0, 1, "p");
  lb->setCell(1, 1, "r");
  lb->setCell(0, 0, "q");
  lb->setCell(0, 1, first);
  lb->setCell(1, 1, second);
  EXPECT_TRUE(lb->journalChangesTexts(journal));  // row 0's first cell still differs
  lb->setCell(0, 0, "a");
  EXPECT_FALSE(lb->journalChangesTexts(journal));
}

TEST(ListBoxData, ClearingRowMarksDropsTagsBoldAndSelectionOnlyWhereSet) {
  auto lb = makeList(3, {"a", "b", "c"});
  lb->setSelectionType(ListBoxData::SelectionType::Multiple);
  lb->setCellTag(0, 2, 5);
  lb->setCellItalic(2, 1, true);
  lb->setSelected(1, true);
  Recorder rec(*lb);
  lb->clearRowMarks();
  EXPECT_EQ(rec.log, Rows({"selection", "rows 0+1", "rows 2+1"}));
  EXPECT_FALSE(lb->CellTag(0, 2).has_value());
  EXPECT_FALSE(lb->CellItalic(2, 1));
  EXPECT_EQ(lb->SelCount(), 0);
}

// A batch ended before its destruction reports there, and what a listener
// throws then reaches the caller instead of leaving a destructor.
TEST(ListBoxData, ABatchEndedEarlyReportsOnceAndPassesOnAListenersFailure) {
  auto lb = makeList(2, {"a", "b", "c"});
  Recorder rec(*lb);
  bool fail = false;
  lb->addListener([&fail](const ListBoxChange&) {
    if (fail) throw std::runtime_error("view failed");
  });
  {
    ListBoxData::ChangeBatch outer(lb.get());
    ListBoxData::ChangeBatch batch(lb.get());
    lb->setCell(1, 1, "x");
    batch.end();
    EXPECT_TRUE(rec.log.empty());  // the outer batch still holds it
    outer.end();
    EXPECT_EQ(rec.log, Rows({"rows 1+1"}));
  }
  EXPECT_EQ(rec.log, Rows({"rows 1+1"}));

  ListBoxData::ChangeBatch failing(lb.get());
  lb->setCell(2, 0, "y");
  fail = true;
  EXPECT_THROW(failing.end(), std::runtime_error);
  fail = false;
  lb->setCell(0, 0, "z");  // no batch any more: told at once
  EXPECT_EQ(rec.log, Rows({"rows 1+1", "rows 2+1", "cell 0,0"}));
}
