/*
 * Tests how each row's width and height cells are compared with the size of the gadget image held
 * as the tag of its GDG-offset cell. The helpers build a Debrief list with chosen cell texts and
 * images, and read a column's marks back as text. The fit rewrites differing cells and returns the
 * rows it compared and the cells it wrote. The check only sets True or False marks, and returns
 * the rows it compared and whether anything differed. Rows without an image are skipped by both.
 */
#include "gadgets/GadgetSizeCheck.h"

#include <gtest/gtest.h>

#include "gadgets/GadgetTestSupport.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// Width, height and the offset column whose tag holds the row's image are the columns both calls
// read.
constexpr GadgetSizeColumns kRect{RectCol::Width, RectCol::Height, RectCol::GdgOffset};

// Debrief rows with widths and heights as given; rows with an image size get
// that image.
struct Row {
  const char* width;
  const char* height;
  int32_t imageWidth = 0;  // 0: no gadget image
  int32_t imageHeight = 0;
};
// Each row's text has X and Y zero and the GDG name DESTRATMAP with offset "1h". The document is
// returned so a call can go straight on to its list.
StratMapDocument& debrief(StratMapDocument& doc, const std::vector<Row>& rows) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < rows.size(); ++i)
    texts.push_back(std::to_string(i) + "|m|0|0|" + rows[i].width + "|" + rows[i].height + "|DESTRATMAP|1h");
  setRows(doc, SmList::Debrief, texts);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].imageWidth > 0)
      doc.list(SmList::Debrief).setCellTag(int32_t(i), RectCol::GdgOffset,
                                          imageOfSize(rows[i].imageWidth, rows[i].imageHeight));
  }
  return doc;
}

// An empty string stands for a cell that has no mark.
std::vector<std::string> marks(const ListBoxData& list, int32_t column) {
  std::vector<std::string> out;
  for (int32_t r = 0; r < list.ListCount(); ++r) out.push_back(tagText(list.CellTag(r, column)));
  return out;
}

}  // namespace

TEST(GadgetSizeCheck, OnlyTheSevenGadgetListsTakePart) {
  for (SmList list : kAllSmLists) {
    const bool gadget = list != SmList::Gadgets && list != SmList::RedCircle;
    EXPECT_EQ(IsAdjustableListBoxToGDG(list), gadget) << listControlName(list);
    EXPECT_EQ(gadgetSizeColumns(list).has_value(), gadget);
  }
  EXPECT_FALSE(IsAdjustableListBoxToGDG(std::nullopt));
  EXPECT_EQ(gadgetSizeColumns(SmList::SM)->offset, MapCol::GdgOffset);
  EXPECT_EQ(gadgetSizeColumns(SmList::SA)->width, ArrowCol::Width);
}

TEST(GadgetSizeCheck, FitWritesPlainNumbersOnlyWhereCellsDiffer) {
  StratMapDocument doc;
  ListBoxData& list = debrief(doc, {{"42.0", "30", 42, 31}, {"10", "abc", 57, 9}, {"1", "1"}}).list(SmList::Debrief);
  list.setCellTag(0, RectCol::Width, true);  // an old mark on a cell that already agrees
  const GdgFitOutcome out = AdjustWidthHeightToGDG(list, kRect, false);
  // Two rows have an image and three cells differ: the height, 30 against 31, in row 0, and both
  // cells of row 1, where "abc" counts as a difference.
  EXPECT_EQ(out, (GdgFitOutcome{2, 3}));
  // "42.0" counts as 42: untouched, bold off and its old mark kept.
  EXPECT_EQ(list.Cell(0, RectCol::Width), "42.0");
  EXPECT_FALSE(list.CellBold(0, RectCol::Width));
  EXPECT_EQ(columnOf(doc, SmList::Debrief, RectCol::Width), (std::vector<std::string>{"42.0", "57", "1"}));
  EXPECT_EQ(columnOf(doc, SmList::Debrief, RectCol::Height), (std::vector<std::string>{"31", "9", "1"}));
  EXPECT_TRUE(list.CellBold(0, RectCol::Height));
  EXPECT_TRUE(list.CellBold(1, RectCol::Width));
  // Each cell the fit writes is left marked False, since it now agrees.
  EXPECT_EQ(marks(list, RectCol::Height), (std::vector<std::string>{"False", "False", ""}));
  // A row without an image is neither compared nor fitted.
  EXPECT_FALSE(list.CellBold(2, RectCol::Width));
}

TEST(GadgetSizeCheck, FitOfTheSelectedRowsOnly) {
  StratMapDocument doc;
  ListBoxData& list = debrief(doc, {{"1", "1", 5, 5}, {"1", "1", 6, 6}}).list(SmList::Debrief);
  list.setSelectionType(ListBoxData::SelectionType::Multiple);
  list.setSelected(1, true);
  // Only the selected row 1 is compared, and both its cells change from 1 to 6. With nothing
  // selected there is nothing to compare.
  EXPECT_EQ(AdjustWidthHeightToGDG(list, kRect, true), (GdgFitOutcome{1, 2}));
  EXPECT_EQ(columnOf(doc, SmList::Debrief, RectCol::Width), (std::vector<std::string>{"1", "6"}));
  list.deselectAll();
  EXPECT_EQ(AdjustWidthHeightToGDG(list, kRect, true), (GdgFitOutcome{0, 0}));
}

TEST(GadgetSizeCheck, CheckWithMarkComparesEveryRow) {
  StratMapDocument doc;
  ListBoxData& list =
      debrief(doc, {{"42", "30", 42, 30}, {"40", "30", 41, 30}, {"9", "9"}, {" 7 ", "8", 7, 9}}).list(SmList::Debrief);
  list.setCellTag(2, RectCol::Width, true);  // a row without image keeps its mark
  list.setListIndex(1);
  // Three rows have images. Row 1 differs in width (40 against 41) and row 3 in height (8 against
  // 9), while " 7 " counts as 7.
  EXPECT_EQ(CheckDifferencesWidthHeightToGDG(list, kRect, true), (GdgCheckOutcome{3, true}));
  EXPECT_EQ(marks(list, RectCol::Width), (std::vector<std::string>{"False", "True", "True", "False"}));
  EXPECT_EQ(marks(list, RectCol::Height), (std::vector<std::string>{"False", "False", "", "True"}));
  // The check changes no text, no bold state and no selection.
  EXPECT_EQ(list.Cell(3, RectCol::Width), " 7 ");
  EXPECT_FALSE(list.CellBold(1, RectCol::Width));
  EXPECT_EQ(list.ListIndex(), 1);
}

TEST(GadgetSizeCheck, CheckWithoutMarkStopsAtTheFirstDifference) {
  StratMapDocument doc;
  ListBoxData& list = debrief(doc, {{"1", "1", 1, 1}, {"2", "3", 2, 4}, {"5", "5", 6, 6}}).list(SmList::Debrief);
  list.setCellTag(2, RectCol::Width, false);
  // The check stops after row 1, the first difference, so row 2 is not counted. No row gets a new
  // mark, and row 2 keeps its old one.
  EXPECT_EQ(CheckDifferencesWidthHeightToGDG(list, kRect, false), (GdgCheckOutcome{2, true}));
  EXPECT_EQ(marks(list, RectCol::Width), (std::vector<std::string>{"", "", "False"}));
  debrief(doc, {{"1", "1", 1, 1}, {"2", "2"}});
  // Only row 0 has an image, and it agrees.
  EXPECT_EQ(CheckDifferencesWidthHeightToGDG(doc.list(SmList::Debrief), kRect, false), (GdgCheckOutcome{1, false}));
}

TEST(GadgetSizeCheck, ListsWithoutImagesHaveNothingToCompare) {
  StratMapDocument doc;
  ListBoxData& list = debrief(doc, {{"1", "1"}, {"2", "2"}}).list(SmList::Debrief);
  EXPECT_EQ(CheckDifferencesWidthHeightToGDG(list, kRect, true), (GdgCheckOutcome{0, false}));
  EXPECT_EQ(AdjustWidthHeightToGDG(list, kRect, false), (GdgFitOutcome{0, 0}));
}
