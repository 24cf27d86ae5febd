#include "core/ListBoxData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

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
