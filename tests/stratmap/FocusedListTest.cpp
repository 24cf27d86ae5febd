// The focused list and the pages: what the Edit commands act on, the
// questions the menu enabling asks, and Copy, Select all, Cut and Clear.

#include <gtest/gtest.h>

#include "core/Clipboard.h"
#include "stratmap/FocusedList.h"
#include "stratmap/StratMapEditFixture.h"
#include "support/ScriptedUi.h"

namespace torvek {
namespace {

TEST(FocusedList, ThePageListIsThePagesOwnOrTheFocusedOneOfAPair) {
  struct Case {
    int32_t page;
    std::optional<SmList> focus;
    std::optional<SmList> expected;
  } cases[] = {
      {0, SmList::SA, SmList::SM},
      {2, std::nullopt, SmList::Gadgets},
      {3, SmList::SENAME, SmList::SENAME},
      {3, SmList::SEMAP, SmList::SEMAP},
      {3, SmList::SM, std::nullopt},
      {4, SmList::NavalAxis, SmList::NavalAxis},
      {4, std::nullopt, std::nullopt},
      {6, SmList::SM, SmList::RedCircle},
      {7, SmList::SM, std::nullopt},
  };
  // Page 0 yields SM even when SA is focused, and pages 2 and 6 ignore the focus. On pages 3 and 4
  // the focused list counts only if it belongs to that page's pair. Otherwise the result is
  // nullopt, as for page 7.
  for (const Case& c : cases) EXPECT_EQ(pageList(c.page, c.focus), c.expected) << c.page;
  // With no focus, these give the first list of a pair page and the page a list lies on.
  EXPECT_EQ(firstListOfPage(3), SmList::SEMAP);
  EXPECT_EQ(firstListOfPage(4), SmList::NavalAllied);
  EXPECT_EQ(pageOfList(SmList::SENAME), 3);
  EXPECT_EQ(pageOfList(SmList::RedCircle), 6);
}

TEST(FocusedList, TheQuestionsOfTheMenuEnabling) {
  StratMapDocument doc(0);
  test::fillFixture(doc);
  EXPECT_FALSE(FocussedListBoxIsNotEmpty(doc, std::nullopt));
  // The fixture has no NavalAxis rows but one NavalAllied row, so the same question differs
  // between the two naval lists.
  EXPECT_FALSE(FocussedListBoxIsNotEmpty(doc, SmList::NavalAxis));
  EXPECT_TRUE(FocussedListBoxIsNotEmpty(doc, SmList::NavalAllied));
  // Only the two map lists and the two naval lists have deletable lines.
  for (SmList list : kAllSmLists)
    EXPECT_EQ(FocussedListBoxLinesDeleteable(list),
              list == SmList::SM || list == SmList::SA || list == SmList::NavalAllied || list == SmList::NavalAxis);
  EXPECT_FALSE(FocussedListBoxLinesDeleteable(std::nullopt));
  // The focused list must lie on the given page. SM is not on page 3, and no focus is never in the
  // foreground.
  EXPECT_TRUE(FocussedListBoxIsInForeground(3, SmList::SENAME));
  EXPECT_FALSE(FocussedListBoxIsInForeground(3, SmList::SM));
  EXPECT_FALSE(FocussedListBoxIsInForeground(0, std::nullopt));
  EXPECT_FALSE(FocussedListBoxHasSelectedLines(doc, SmList::SA));
  doc.list(SmList::SA).setSelected(2, true);
  EXPECT_TRUE(FocussedListBoxHasSelectedLines(doc, SmList::SA));
}

TEST(FocusedList, CopyAndSelectActOnThePageList) {
  ScopedMemoryClipboard clip;
  StratMapDocument doc(0);
  test::fillFixture(doc);
  ListBoxData& sename = doc.list(SmList::SENAME);
  sename.setSelected(1, true);
  // Only the selected row is copied.
  EditCopyAction(doc, 3, SmList::SENAME);
  EXPECT_EQ(clip.text(), "1\tBravo\t81\t0\t30\t20\tSENAME01\t");  // one row: no CR
  EditSelectAllAction(doc, 3, SmList::SENAME);
  // Selecting all marks all four SENAME rows.
  EXPECT_EQ(sename.SelCount(), 4);
  EditCopyAction(doc, 3, SmList::SEMAP);  // SEMAP has no current row: nothing copied
  EXPECT_EQ(clip.text(), "1\tBravo\t81\t0\t30\t20\tSENAME01\t");
  EditDeselectAllAction(doc, 3, SmList::SM);  // neither list of the page focused
  EXPECT_EQ(sename.SelCount(), 4);
  EditDeselectAllAction(doc, 3, SmList::SENAME);
  EXPECT_EQ(sename.SelCount(), 0);
}

TEST(FocusedList, CutCopiesThenDeletesAndClearBeepsOnPagesWithoutDeletableRows) {
  test::ScopedScriptedUi ui;
  ScopedMemoryClipboard clip;
  StratMapDocument doc(0);
  test::fillFixture(doc);
  doc.list(SmList::SM).setSelected(3, true);
  // On page 0 the page list is SM, so the cut acts on SM's selected row 3 even with SA focused. It
  // returns no effects, the clipboard gets that row, and the map count drops from 4 to 3.
  EXPECT_TRUE(EditCutAction(doc, 0, SmList::SA).empty());
  EXPECT_EQ(clip.text(), "3\tDelta\t40\t41\t400\t401\t43\t33\t\tSTRAMAPAREA03\tD0h");
  EXPECT_EQ(doc.list(SmList::SM).ListCount(), 3);
  // Pages 2, 3, 5 and 6 hold no deletable lists, so Clear returns exactly one beep there.
  for (int32_t page : {2, 3, 5, 6}) EXPECT_EQ(EditClearAction(doc, page, SmList::SM), EditEffects{beepEffect()});
  EXPECT_TRUE(EditClearAction(doc, 4, SmList::SM).empty());  // no naval list focused: nothing, no beep
  doc.list(SmList::NavalAllied).setSelected(0, true);
  // With a naval list focused and a row selected, Clear deletes that row without asking, and the
  // list ends empty.
  EditClearAction(doc, 4, SmList::NavalAllied);
  EXPECT_EQ(doc.list(SmList::NavalAllied).ListCount(), 0);
}

}  // namespace
}  // namespace torvek
