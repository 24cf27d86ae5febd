// The commands that add rows keep every list within the rows a StratMap.txt
// may hold, so that the file a save writes opens again.

#include <gtest/gtest.h>

#include <functional>

#include "stratmap/ListPaste.h"
#include "stratmap/ListTasks.h"
#include "stratmap/StratMapEditFixture.h"
#include "stratmap/StratMapReader.h"

namespace torvek {
namespace {

// n rows in list, each naming map 0, the last ones selected.
void fillRows(StratMapDocument& doc, SmList list, int32_t n, int32_t selected) {
  // Starts from an empty list, so n is the exact row count.
  ListBoxData& data = doc.list(list);
  data.DeleteAllRows();
  // Multiple selection lets several rows be selected for the add, duplicate and paste commands.
  data.setSelectionType(ListBoxData::SelectionType::Multiple);
  for (int32_t r = 0; r < n; ++r) data.AddRow("0");
  // With selected 0 nothing is selected, so a paste goes below the last row instead of over a
  // selection.
  for (int32_t r = n - selected; r < n; ++r) data.setSelected(r, true);
}

TEST(RowLimit, CommandsThatAddRowsStopAtTheLimitWithItsNumber) {
  // The refusal texts spell this limit as 20000.
  constexpr int32_t kMax = kStratMapMaxRows;
  const Settings s = test::defaultSettings();
  // Each helper returns a command or set-up bound to one list, so the table below can hold them as
  // plain functions.
  auto task = [&s](SmList list, int32_t code) {
    return [&s, list, code](StratMapDocument& doc) { return ThisListBoxTask(doc, list, code, s); };
  };
  auto paste = [&s](SmList list, std::string text) {
    return [&s, list, text](StratMapDocument& doc) { return pasteIntoList(doc, list, text, s); };
  };
  auto maps = [](int32_t n) { return [n](StratMapDocument& doc) { test::fillMaps(doc, n); }; };
  auto rows = [](SmList list, int32_t n, int32_t selected) {
    return [=](StratMapDocument& doc) { fillRows(doc, list, n, selected); };
  };
  const std::string tooMany = "; a StratMap.txt holds at most 20000 rows in a list.";
  struct Case {
    const char* what;
    std::function<void(StratMapDocument&)> setUp;
    std::function<EditEffects(StratMapDocument&)> command;
    SmList list;
    std::string refusal;  // "" when the command may run
  };
  // Each case sits just below or just above the limit. Two arrows duplicated from kMax - 2 rows
  // reach kMax exactly and may run. Two rows pasted over two selected replace them, while three
  // pasted over two add one row and are refused.
  const std::vector<Case> cases = {
      {"the last map allowed", maps(kMax - 1), task(SmList::SM, kTaskAddBelow), SmList::SM, ""},
      {"one map more", maps(kMax), task(SmList::SM, kTaskAddBelow), SmList::SM,
       "Nothing was added: the map list would have 20001 rows" + tooMany},
      {"a map pasted at the end", maps(kMax), paste(SmList::SM, "\tNew\r"), SmList::SM,
       "Nothing was pasted: the map list would have 20001 rows" + tooMany},
      {"an arrow above each of two selected", rows(SmList::SA, kMax - 1, 2), task(SmList::SA, kTaskAddAbove),
       SmList::SA, "Nothing was added: the arrow list would have 20001 rows" + tooMany},
      {"two arrows duplicated up to the limit", rows(SmList::SA, kMax - 2, 2), task(SmList::SA, kTaskDuplicate),
       SmList::SA, ""},
      {"two arrows duplicated past it", rows(SmList::SA, kMax - 1, 2), task(SmList::SA, kTaskDuplicate), SmList::SA,
       "Nothing was duplicated: the arrow list would have 20001 rows" + tooMany},
      {"two arrows pasted below the last", rows(SmList::SA, kMax - 1, 0), paste(SmList::SA, "0\t\t0\r0\t\t0\r"),
       SmList::SA, "Nothing was pasted: the arrow list would have 20001 rows" + tooMany},
      {"two arrows pasted over two selected", rows(SmList::SA, kMax, 2), paste(SmList::SA, "0\t\t0\r0\t\t0\r"),
       SmList::SA, ""},
      {"three arrows pasted over two selected", rows(SmList::SA, kMax, 2),
       paste(SmList::SA, "0\t\t0\r0\t\t0\r0\t\t0\r"), SmList::SA,
       "Nothing was pasted: the arrow list would have 20001 rows" + tooMany},
      {"an Allied naval row", rows(SmList::NavalAllied, kMax, 0), task(SmList::NavalAllied, kTaskAddBelow),
       SmList::NavalAllied, "Nothing was added: the Allied naval list would have 20001 rows" + tooMany},
      {"an Axis naval row duplicated", rows(SmList::NavalAxis, kMax, 1), task(SmList::NavalAxis, kTaskDuplicate),
       SmList::NavalAxis, "Nothing was duplicated: the Axis naval list would have 20001 rows" + tooMany},
  };
  for (const Case& c : cases) {
    // One map is made first, so the filled rows' references to map 0 name a real map.
    StratMapDocument doc(0);
    test::fillMaps(doc, 1);
    c.setUp(doc);
    const int32_t before = doc.list(c.list).ListCount();
    const EditEffects effects = c.command(doc);
    // A command that may run returns no effects, stays within the limit and marks the document
    // changed.
    if (c.refusal.empty()) {
      EXPECT_TRUE(effects.empty()) << c.what;
      EXPECT_LE(doc.list(c.list).ListCount(), kMax) << c.what;
      EXPECT_TRUE(doc.changed()) << c.what;
      continue;
    }
    // A refused command returns exactly one message naming the list and the count it would have
    // reached. It leaves the row count, the changed mark and the undo history as they were.
    EXPECT_EQ(effects, EditEffects{messageEffect(c.refusal)}) << c.what;
    EXPECT_EQ(doc.list(c.list).ListCount(), before) << c.what;
    EXPECT_FALSE(doc.changed()) << c.what;
    EXPECT_FALSE(doc.undoAvailable()) << c.what;
  }
}

}  // namespace
}  // namespace torvek
