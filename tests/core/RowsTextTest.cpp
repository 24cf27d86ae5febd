/*
 * Tests the conversion between rows of cells and text: cells joined by tabs, each row ended by a
 * CR, and the reverse split accepting CR, LF or CRLF as line ends. The round trip checks that
 * textToRows undoes rowsToText, and a ListBoxData shows that a list's rows convert the same way.
 */
#include "core/RowsText.h"

#include <gtest/gtest.h>

#include "core/ListBoxData.h"

using namespace torvek;

namespace {
using Rows = std::vector<RowCells>;
}

TEST(RowsText, RowsBecomeTabSeparatedCellsEndedByCR) {
  EXPECT_EQ(rowToText({"7", "Caen", "", "x"}), "7\tCaen\t\tx");
  EXPECT_EQ(rowToText({}), "");
  EXPECT_EQ(rowsToText({{"1", "a"}, {"2", "b"}}), "1\ta\r2\tb\r");
  EXPECT_EQ(rowsToText({}), "");
  // One empty cell still gets its CR, so a table holding one empty row differs from an empty
  // table.
  EXPECT_EQ(rowsToText({{""}}), "\r");
}

TEST(RowsText, TextSplitsIntoRowsAtAnyLineEnd) {
  struct Case {
    const char* text;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r", {"a"}},
      {"a\rb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two line ends
      {"a\r\r", {"a", ""}},        // two CRs: one empty row
      {"\r", {""}},
      {"a\tb\rc\td", {"a\tb", "c\td"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitTextRows(c.text), c.rows) << testing::PrintToString(c.text);
  EXPECT_EQ(splitRowCells("a\t\tb"), (RowCells{"a", "", "b"}));
  // An empty line splits into one empty cell, not none, which lets {{""}} survive the round trip.
  EXPECT_EQ(splitRowCells(""), (RowCells{""}));
}

TEST(RowsText, TextToRowsUndoesRowsToText) {
  const std::vector<Rows> tables = {
      {},
      {{""}},
      {{"", ""}},
      {{"1", "Caen", "", "12"}, {"2", "St. Lô", "x", ""}},
      {{"a"}, {""}, {"b"}},
  };
  // The text is printed with each failing table to show which line ends or empty cells went wrong.
  for (const Rows& rows : tables) EXPECT_EQ(textToRows(rowsToText(rows)), rows) << rowsToText(rows);
  // Rows copied on another system read the same.
  EXPECT_EQ(textToRows("1\tCaen\r\n2\tBayeux\r\n"), (Rows{{"1", "Caen"}, {"2", "Bayeux"}}));
}

TEST(RowsText, AListAsText) {
  ListBoxData lb(3);
  // A list with three columns but no rows gives empty text.
  EXPECT_EQ(listRowsText(lb), "");
  for (const RowCells& row : Rows{{"1", "Caen", "40"}, {"2", "", "7"}}) {
    const int32_t r = lb.AddRow();
    for (int32_t c = 0; c < 3; ++c) lb.setCell(r, c, row[size_t(c)]);
  }
  EXPECT_EQ(listRowText(lb, 1), "2\t\t7");
  EXPECT_EQ(listRowsText(lb), "1\tCaen\t40\r2\t\t7\r");
  EXPECT_EQ(textToRows(listRowsText(lb)), (Rows{{"1", "Caen", "40"}, {"2", "", "7"}}));
}
