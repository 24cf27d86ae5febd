// A row followed while its list changes: shifted by rows inserted, removed
// or moved before it, gone when it is removed itself or the list is reset.
#include "core/ListBoxRowFollower.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace torvek;

TEST(ListBoxRowFollower, FollowsItsRowThroughTheListsChanges) {
  struct Case {
    const char* change;
    std::function<void(ListBoxData&)> make;
    const char* row;  // the followed row's text afterwards, or nullptr when it is gone
  };
  const std::vector<Case> cases = {
      {"a cell changed", [](ListBoxData& l) { l.setCell(2, 0, "C2"); }, "C2"},
      {"a row added at the end", [](ListBoxData& l) { l.AddRow("E"); }, "C"},
      {"a row inserted above", [](ListBoxData& l) { l.InsertRow(0, "X"); }, "C"},
      {"a row inserted at its place", [](ListBoxData& l) { l.InsertRow(2, "X"); }, "C"},
      {"a row inserted below", [](ListBoxData& l) { l.InsertRow(3, "X"); }, "C"},
      {"a row above removed", [](ListBoxData& l) { l.RemoveRow(1); }, "C"},
      {"a row below removed", [](ListBoxData& l) { l.RemoveRow(3); }, "C"},
      {"itself removed", [](ListBoxData& l) { l.RemoveRow(2); }, nullptr},
      {"itself moved up", [](ListBoxData& l) { l.MoveRow(2, 0); }, "C"},
      {"itself moved down", [](ListBoxData& l) { l.MoveRow(2, 3); }, "C"},
      {"a row above moved below", [](ListBoxData& l) { l.MoveRow(0, 3); }, "C"},
      {"a row below moved above", [](ListBoxData& l) { l.MoveRow(3, 1); }, "C"},
      {"a row above moved above", [](ListBoxData& l) { l.MoveRow(0, 1); }, "C"},
      {"every row deleted", [](ListBoxData& l) { l.DeleteAllRows(); }, nullptr},
  };
  for (const Case& c : cases) {
    ListBoxData list;
    for (const char* text : {"A", "B", "C", "D"}) list.AddRow(text);
    std::optional<int32_t> row;
    {
      const ListBoxRowFollower follower(list, 2);
      c.make(list);
      row = follower.row();
    }
    if (!c.row) {
      EXPECT_FALSE(row) << c.change;
      continue;
    }
    ASSERT_TRUE(row) << c.change;
    EXPECT_EQ(list.Cell(*row, 0), c.row) << c.change;
    list.AddRow("after");  // the follower is gone: nothing listens any more
  }
}
