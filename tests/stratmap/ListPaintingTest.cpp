// What the lists draw: the difference and anchor marks, the marked map's
// rows, and the point the preview follows.

#include <gtest/gtest.h>

#include "core/ListBoxTestSupport.h"
#include "stratmap/ListPainting.h"
#include "stratmap/StratMapEditFixture.h"

namespace torvek {
namespace {

class ListPainting : public ::testing::Test {
 protected:
  // Every test starts from a freshly filled document in its own fixture object.
  void SetUp() override { test::fillFixture(doc); }
  StratMapDocument doc{0};
};

TEST_F(ListPainting, DifferenceAndAnchorMarksOfEachList) {
  doc.list(SmList::SM).setCellTag(0, MapCol::Height, true);
  doc.list(SmList::SEMAP).setCellTag(2, RectCol::Width, true);
  // Gadgets has no difference column, so this tag draws no mark (see the case below).
  doc.list(SmList::Gadgets).setCellTag(0, GadgetCol::Width, true);  // no difference column there
  // A tag set to false gives no difference mark.
  doc.list(SmList::SA).setCellTag(0, ArrowCol::Width, false);
  struct Case {
    SmList list;
    int32_t row;
    int32_t column;
    CellMarks marks;
  } cases[] = {
      {SmList::SM, 0, MapCol::Height, {true, false}},   {SmList::SM, 0, MapCol::Width, {false, false}},
      {SmList::SM, 1, MapCol::Name, {false, true}},     {SmList::SM, 0, MapCol::Name, {false, false}},
      {SmList::SM, 1, MapCol::Number, {false, false}},  {SmList::SA, 0, ArrowCol::EndName, {false, true}},
      {SmList::SA, 0, ArrowCol::StartName, {false, false}}, {SmList::SA, 2, ArrowCol::StartName, {false, true}},
      {SmList::SA, 0, ArrowCol::Width, {false, false}}, {SmList::SEMAP, 2, RectCol::Width, {true, false}},
      {SmList::NavalAllied, 0, RectCol::Name, {false, false}}, {SmList::Gadgets, 0, GadgetCol::Width, {false, false}},
      {SmList::SM, 4, MapCol::Name, {false, false}},    {SmList::SM, -1, MapCol::Name, {false, false}},
  };
  // Rows 4 and -1 lie outside the four map rows, so they give no marks rather than failing.
  for (const Case& c : cases)
    EXPECT_EQ(cellBackgroundMarks(doc, c.list, c.row, c.column), c.marks)
        << listControlName(c.list) << " " << c.row << "," << c.column;
}

TEST_F(ListPainting, TheBackgroundIsTheStripedRowWithItsMarks) {
  const StripedRowColors colors{0xECF3FE, 0xE4020E};
  doc.list(SmList::SM).setCellTag(1, MapCol::Width, true);
  test::RecordingSurface odd, even, outside;
  // Row 1 carries a difference tag. It is filled in the mark colour, inset one pixel on each side:
  // 48x16 inside the 50x18 cell.
  EXPECT_TRUE(paintCellBackground(doc, SmList::SM, &odd, 1, MapCol::Width, colors));
  EXPECT_EQ(odd.calls, std::vector<std::string>{"fill 1,1 48x16 E4020E"});
  EXPECT_TRUE(paintCellBackground(doc, SmList::SM, &even, 2, MapCol::Width, colors));
  // The even row is filled across the whole cell with the stripe colour.
  EXPECT_EQ(even.calls, std::vector<std::string>{"fill 0,0 50x18 ECF3FE"});
  // Row 9 does not exist, so the function returns false and nothing is drawn.
  EXPECT_FALSE(paintCellBackground(doc, SmList::SM, &outside, 9, MapCol::Width, colors));
  EXPECT_TRUE(outside.calls.empty());
  test::RecordingSurface anchor;
  EXPECT_FALSE(paintCellBackground(doc, SmList::SM, &anchor, 1, MapCol::Name, colors));  // odd row: no fill
  // The text leaves the mark free.
  EXPECT_EQ(anchor.calls, (std::vector<std::string>{"picture blackanchorformenu 38,0", "reserve 12"}));
}

TEST_F(ListPainting, RowsOfTheMarkedMapAndNoOthers) {
  ListBoxData& arrows = doc.list(SmList::SA);
  arrows.setCell(3, ArrowCol::End, "");  // 2> : no end map
  EXPECT_FALSE(rowShowsMarkedMap(doc, SmList::SM, 0));  // nothing marked
  doc.setHighlightMap(0);
  EXPECT_TRUE(rowShowsMarkedMap(doc, SmList::SM, 0));
  // An arrow row counts if either its start or its end is the marked map.
  EXPECT_TRUE(rowShowsMarkedMap(doc, SmList::SA, 0));    // starts at map 0
  EXPECT_FALSE(rowShowsMarkedMap(doc, SmList::SA, 3));   // an empty end is no map 0
  EXPECT_FALSE(rowShowsMarkedMap(doc, SmList::Gadgets, 0));
  EXPECT_TRUE(rowShowsMarkedMap(doc, SmList::RedCircle, 0));
  doc.setHighlightMap(1);
  EXPECT_TRUE(rowShowsMarkedMap(doc, SmList::SA, 0));    // ends at map 1
  EXPECT_TRUE(rowShowsMarkedMap(doc, SmList::NavalAllied, 0));
  EXPECT_FALSE(rowShowsMarkedMap(doc, SmList::SM, 7));
  // With the highlight at -1, a row whose number is also -1 is still not marked. -1 means no map
  // is marked.
  doc.list(SmList::SM).setCell(2, MapCol::Number, "-1");
  doc.setHighlightMap(-1);
  EXPECT_FALSE(rowShowsMarkedMap(doc, SmList::SM, 2));
}

TEST_F(ListPainting, MarkedRowsAreDrawnInTheHighlightColourWithTheirBoldCells) {
  doc.setHighlightMap(1);
  ListBoxData& maps = doc.list(SmList::SM);
  maps.setCellBold(1, MapCol::Name, true);
  ListBoxData& arrows = doc.list(SmList::SA);
  arrows.setCellBold(2, ArrowCol::X, true);
  arrows.setSelected(1, true);
  const uint32_t red = 0xE4020E;
  // Marked rows take the given colour. Bold comes from the cell's bold flag, or from the row being
  // selected, as arrow row 1 shows for every column.
  EXPECT_EQ(markedCellTextStyle(doc, SmList::SM, 1, MapCol::Name, red), (MarkedTextStyle{red, true, false}));
  EXPECT_EQ(markedCellTextStyle(doc, SmList::SM, 1, MapCol::X, red), (MarkedTextStyle{red, false, false}));
  EXPECT_EQ(markedCellTextStyle(doc, SmList::SA, 1, ArrowCol::Y, red), (MarkedTextStyle{red, true, false}));
  EXPECT_EQ(markedCellTextStyle(doc, SmList::SA, 2, ArrowCol::X, red), (MarkedTextStyle{red, true, false}));
  EXPECT_EQ(markedCellTextStyle(doc, SmList::SA, 2, ArrowCol::Y, red), (MarkedTextStyle{red, false, false}));
  // Arrow row 3 runs 2>0, and neither end is map 1, so the row gets no style.
  EXPECT_EQ(markedCellTextStyle(doc, SmList::SA, 3, ArrowCol::Y, red), std::nullopt);  // 2>0

  // This surface records colour, bold and text calls as strings, so their order can be compared.
  struct TextSurface : test::RecordingSurface {
    void setForeColor(uint32_t rgb) override { calls.push_back("color " + std::to_string(rgb)); }
    void setBold(bool on) override { calls.push_back(on ? "bold" : "plain"); }
    void drawString(const std::string& text, int32_t x, int32_t y) override {
      calls.push_back(text + " at " + std::to_string(x) + "," + std::to_string(y));
    }
  } surface;
  EXPECT_TRUE(paintCellText(doc, SmList::SM, &surface, 1, MapCol::Name, red));
  // The colour is set first, then bold, then the text is drawn at 0,12.
  EXPECT_EQ(surface.calls, (std::vector<std::string>{"color " + std::to_string(red), "bold", "Bravo at 0,12"}));
  // Map row 0 is not the marked map, so the text is left to the default drawing and the function
  // returns false.
  EXPECT_FALSE(paintCellText(doc, SmList::SM, &surface, 0, MapCol::Name, red));
}

TEST_F(ListPainting, ThePreviewFollowsTheCurrentRowOfTheChangedListItself) {
  EXPECT_EQ(selectionJumpPoint(doc, SmList::SA, false), std::nullopt);  // no current row
  doc.list(SmList::SA).setSelected(2, true);
  // Selecting arrow row 2 makes it the current row, and its X,Y become the jump point.
  EXPECT_EQ(selectionJumpPoint(doc, SmList::SA, false), (std::pair{520, 521}));
  doc.list(SmList::SM).setSelected(3, true);
  EXPECT_EQ(selectionJumpPoint(doc, SmList::SM, false), (std::pair{400, 401}));
  // The flag picks the other coordinate pair of the same map row: 40,41 instead of 400,401.
  EXPECT_EQ(selectionJumpPoint(doc, SmList::SM, true), (std::pair{40, 41}));
  doc.list(SmList::RedCircle).setSelected(1, true);
  // For RedCircle the second value is 0.
  EXPECT_EQ(selectionJumpPoint(doc, SmList::RedCircle, true), (std::pair{61, 0}));
  doc.list(SmList::SA).setCell(2, ArrowCol::Y, "");
  // Emptying the current row's Y cell gives no point at all.
  EXPECT_EQ(selectionJumpPoint(doc, SmList::SA, false), std::nullopt);
}

}  // namespace
}  // namespace torvek
