// The list box's painting: stripes, bold and italic cells, grid lines and
// the tree of a hierarchical list, and the room text leaves for a mark.
#include "platform/ListBox.h"

#include <gtest/gtest.h>

#include "ListBoxTestSupport.h"
#include "core/ListBoxActions.h"
#include "support/ui/GrabIfAsked.h"

using namespace torvek;
using namespace torvek::test::listbox;

TEST(ListBoxWidget, GrabShowsStripesBoldGridLinesAndTree) {
  ListWindow w("ListBoxVL", 5, 430, 230);
  ListBoxData& lb = w.data();
  lb.setHasHeading(true);
  const char* headings[] = {"VL Name", "Points", "Mega-X", "Mega-Y", "Exit to Map#"};
  for (int c = 0; c < 5; ++c) lb.setHeading(c, headings[c]);
  lb.setColumnWidths("110,60,60,60,*");
  lb.setGridLinesVertical(ListBoxData::GridThinSolid);
  lb.setGridLinesHorizontal(ListBoxData::GridThinDotted);
  lb.setSelectionType(ListBoxData::SelectionType::Multiple);
  w.addRows({"Bridge|200|4|5|-1", "Church|100|7|2|-3", "Crossroads|50|1|1|-2", "Farm|50|9|9|3",
             "Hill 112|200|6|3|-1", "Village|100|2|8|-4"});
  lb.setCellBold(1, 0, true);
  lb.setCellItalic(3, 0, true);
  lb.setSelected(2, true);
  lb.setSelected(4, true);
  const StripedRowColors colors{0xECF3FE, 0xE4020E};
  w.list->CellBackgroundPaint = [&](QtCellSurface& g, int32_t row, int32_t column) {
    return gmPaintStripedRowBackground(&lb, &g, row, row == 3 && column == 2, row == 5 && column == 1,
                                       colors);
  };
  settle();
  const QImage image = w.list->grab().toImage();
  ASSERT_FALSE(image.isNull());
  test::saveGrabIfAsked(image, "listbox-grab");
  // Row 0 is striped, row 1 keeps the list's background.
  const QPoint origin = w.list->viewport()->mapTo(w.list, QPoint(0, 0));
  const QRect row0 = w.list->cellRect(0, 1).translated(origin);
  const QRect row1 = w.list->cellRect(1, 1).translated(origin);
  EXPECT_EQ(image.pixelColor(row0.right() - 3, row0.top() + 1).rgb() & 0xFFFFFF, 0xECF3FEu);
  EXPECT_NE(image.pixelColor(row1.right() - 3, row1.top() + 1).rgb() & 0xFFFFFF, 0xECF3FEu);
  const QRect diff = w.list->cellRect(3, 2).translated(origin);
  EXPECT_EQ(image.pixelColor(diff.right() - 3, diff.center().y()).rgb() & 0xFFFFFF, 0xE4020Eu);

  // A tree like the help window's.
  ListWindow tree("ListBoxMainLeft", 1, 200, 200);
  ListBoxData& t = tree.data();
  t.setHierarchical(true);
  t.setColumnWidths("*");
  t.setExpandRowHandler([&](int32_t) {
    for (const char* s : {"Sort and Renumber", "Buttons", "Editing preview"}) t.AddRow(s);
  });
  t.AddRow("General usage");
  t.AddFolder("StratMap.txt editing");
  t.AddFolder("Internal tools");
  t.setExpanded(1, true);
  t.setListIndex(3);
  tree.list->CellBackgroundPaint = [&](QtCellSurface& g, int32_t row, int32_t) {
    if (row >= 0 && row < t.ListCount() && t.Selected(row)) {
      g.drawPicture(kPictureSelectedRowBar, 0, 0);
    } else {
      g.setForeColor(0xD4DDE6);
      g.fillRect(0, 0, g.width(), g.height());
    }
    return true;
  };
  settle();
  const QImage treeImage = tree.list->grab().toImage();
  test::saveGrabIfAsked(treeImage, "listbox-tree");
  // The rows below the last one get the list colour too.
  EXPECT_EQ(treeImage.pixelColor(100, treeImage.height() - 5).rgb() & 0xFFFFFF, 0xD4DDE6u);
}

// A mark at a cell's right edge stays visible under a long text: the list's
// own text and a text painter's both stop short of it.
TEST(ListBoxWidget, TextLeavesTheMarkAtTheRightEdgeFree) {
  ListWindow w("ListBoxSM", 2, 300, 120);
  ListBoxData& lb = w.data();
  lb.setColumnWidths("90,*");
  w.addRows({"x|", "x|"});
  const StripedRowColors colors{0xECF3FE, 0xE4020E};
  w.list->CellBackgroundPaint = [&](QtCellSurface& g, int32_t row, int32_t column) {
    return gmPaintStripedRowBackground(&lb, &g, row, false, column == 0, colors);
  };
  // Row 1 is drawn by a text painter, at the cell's left edge and unclipped
  // by any text rule of its own.
  w.list->CellTextPaint = [&](QtCellSurface& g, int32_t row, int32_t column, int32_t, int32_t) {
    if (row != 1) return false;
    g.setForeColor(0xE4020E);
    g.drawString(lb.Cell(row, column), 0, g.height() - 4);
    return true;
  };
  const QPoint origin = w.list->viewport()->mapTo(w.list, QPoint(0, 0));
  auto strip = [&](int32_t row) {
    settle();
    const QRect cell = w.list->cellRect(row, 0).translated(origin);
    return w.list->grab().toImage().copy(cell.right() - 11, cell.top(), 12, cell.height());
  };
  const QImage bare0 = strip(0), bare1 = strip(1);
  const std::string wide = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
  lb.setCell(0, 0, wide);
  lb.setCell(1, 0, wide);
  EXPECT_EQ(strip(0), bare0);
  EXPECT_EQ(strip(1), bare1);
  // Without the mark the text runs on to the edge.
  w.list->CellBackgroundPaint = nullptr;
  EXPECT_NE(strip(1), bare1);
}
