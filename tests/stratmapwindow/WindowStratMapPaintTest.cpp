// What the StratMap lists show on screen: the marks drawn into their cells.
#include <gtest/gtest.h>

#include <QImage>

#include "StratMapWindowTestSupport.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// The pixels of a cell as the list shows them, and of its right-hand strip
// as wide as the anchor mark.
QImage cellPixels(WindowStratMap* w, SmList list, int32_t row, int32_t column) {
  settle();
  ListBox& lb = w->listBox(list);
  const QRect cell = lb.cellRect(row, column);
  return lb.viewport()->grab(cell).toImage();
}

QImage rightStrip(const QImage& cell) { return cell.copy(cell.width() - 12, 0, 12, cell.height()); }

bool holdsColour(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
  return false;
}

}  // namespace

// Map 1 has a naval row; drawn as the marked map with a name wider than its
// cell, its anchor stays in view as on an unmarked row.
TEST_F(StratMapWindowTest, TheAnchorShowsOnARowOfTheMarkedMap) {
  WindowStratMap* w = newWindow();
  ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  w->setWindowSize(800, 455);
  showPage(w, 0);
  ListBoxData& maps = w->document().list(SmList::SM);
  maps.setListIndex(2);
  const std::string name = maps.Cell(1, MapCol::Name);
  maps.setCell(1, MapCol::Name, "");
  const QImage bare = rightStrip(cellPixels(w, SmList::SM, 1, MapCol::Name));

  maps.setCell(1, MapCol::Name, name + " and the villages beyond the river");
  const QImage unmarked = cellPixels(w, SmList::SM, 1, MapCol::Name);
  EXPECT_EQ(rightStrip(unmarked), bare);

  w->document().setHighlightMap(1);
  const QImage marked = cellPixels(w, SmList::SM, 1, MapCol::Name);
  EXPECT_TRUE(holdsColour(marked, w->thisColorHigh1.rgb()));  // drawn as the marked map
  EXPECT_EQ(rightStrip(marked), bare);

  // The arrow list: the end map's name cell of an arrow into map 1.
  showPage(w, 1);
  w->document().list(SmList::SA).setListIndex(3);
  ListBoxData& arrows = w->document().list(SmList::SA);
  ASSERT_EQ(arrows.Cell(0, ArrowCol::End), "1");
  arrows.setCell(0, ArrowCol::EndName, "");
  const QImage bareArrow = rightStrip(cellPixels(w, SmList::SA, 0, ArrowCol::EndName));
  arrows.setCell(0, ArrowCol::EndName, maps.Cell(1, MapCol::Name));
  EXPECT_EQ(rightStrip(cellPixels(w, SmList::SA, 0, ArrowCol::EndName)), bareArrow);
}
