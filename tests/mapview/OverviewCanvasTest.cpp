#include "mapview/OverviewCanvas.h"

#include <gtest/gtest.h>

#include <array>

#include "core/Settings.h"
#include "mapview/OverviewMarks.h"
#include "menus/MenuBar1.h"

using namespace torvek;

namespace {

using Items = std::vector<std::string>;

// A VL list with rows of five cells (name, points, Mega-X, Mega-Y, exit).
struct VLList {
  ListBoxData vls{5};
  explicit VLList(const std::vector<std::array<const char*, 5>>& rows) {
    vls.setSelectionType(ListBoxData::SelectionType::Multiple);
    for (const auto& r : rows) {
      const int32_t row = vls.AddRow();
      for (int32_t c = 0; c < 5; ++c) vls.setCell(row, c, r[c]);
    }
  }
};

const OverviewGeometry kMap{400, 320, 40, 32};  // cells of 10 x 10

TEST(OverviewCanvas, HitTestFindsTheFirstVLInTheCell) {
  VLList l({{"A", "50", "3", "4", "-1"}, {"B", "50", "03", "4.0", "-1"}, {"C", "50", "3.5", "7", "-1"}});
  OverviewCanvasState s;
  EXPECT_EQ(s.hitTest(l.vls, kMap, 35, 45), 0);
  EXPECT_EQ(s.highlighted(), (OverviewCell{3, 4}));
  EXPECT_EQ(s.helpTag(), "A");
  EXPECT_EQ(l.vls.ListIndex(), 0);
  EXPECT_EQ(l.vls.SelCount(), 1);
  // A fraction never matches; the selection and its row stay, the tag goes.
  EXPECT_EQ(s.hitTest(l.vls, kMap, 35, 75), -1);
  EXPECT_EQ(s.highlighted(), (OverviewCell{3, 7}));
  EXPECT_EQ(s.helpTag(), "");
  EXPECT_EQ(l.vls.ListIndex(), 0);
  // Empty cells read 0: such a VL stands in cell (0, 0).
  l.vls.AddRow("D");
  EXPECT_EQ(s.hitTest(l.vls, kMap, 1, 1), 3);
}

TEST(OverviewCanvas, HitTestAnswersNoneWithoutCells) {
  VLList l({{"A", "50", "0", "0", "-1"}});
  for (const OverviewGeometry& g : {OverviewGeometry{0, 0, 40, 32}, OverviewGeometry{400, 320, 0, 0}}) {
    OverviewCanvasState s;
    s.setHighlighted({2, 2});
    EXPECT_EQ(s.hitTest(l.vls, g, 0, 0), -1);
    EXPECT_TRUE(s.highlighted().isNone());
    EXPECT_EQ(s.mouseDown(l.vls, g, 0, 0, true).kind, OverviewPress::Kind::NotTaken);
    EXPECT_EQ(s.mouseDown(l.vls, g, 0, 0, false).kind, OverviewPress::Kind::NotTaken);
    EXPECT_EQ(s.grabbedRow(), -1);
    // Without menu-bar captions nothing is left but what cannot stand alone.
    EXPECT_EQ(s.contextMenu(l.vls, g, 0, 0, false, false, {}), Items{});
  }
}

TEST(OverviewCanvas, MovesRepaintOnlyWhenTheCellChanges) {
  VLList l({{"A", "50", "3", "4", "-1"}});
  OverviewCanvasState s;
  EXPECT_TRUE(s.mouseMove(l.vls, kMap, 31, 41));
  EXPECT_FALSE(s.mouseMove(l.vls, kMap, 39, 49));
  EXPECT_TRUE(s.mouseMove(l.vls, kMap, 40, 49));
  s.mouseExit();
  EXPECT_TRUE(s.highlighted().isNone());
  EXPECT_EQ(l.vls.ListIndex(), 0);  // the selection stays
}

TEST(OverviewCanvas, DragMovesTheGrabbedVLCellByCellAndKeepsItOnTheMap) {
  VLList l({{"A", "50", "3", "4", "-1"}, {"B", "100", "3", "4", "2"}});
  OverviewCanvasState s;
  const OverviewPress press = s.mouseDown(l.vls, kMap, 35, 45, true);
  EXPECT_EQ(press.kind, OverviewPress::Kind::Grabbed);
  EXPECT_EQ(press.row, 0);  // the first of the two in the cell
  EXPECT_EQ(s.grabbedRow(), 0);

  // Within the cell: nothing to write, nothing to repaint.
  OverviewDragStep step = s.mouseDrag(l.vls, kMap, 38, 48, true);
  EXPECT_FALSE(step.moves);
  EXPECT_FALSE(step.repaint);
  EXPECT_EQ(s.helpTag(), "");

  step = s.mouseDrag(l.vls, kMap, 55, 45, true);
  EXPECT_EQ(step.row, 0);
  EXPECT_EQ(step.cell, (OverviewCell{5, 4}));
  EXPECT_TRUE(step.moves);
  EXPECT_TRUE(step.firstMove);
  EXPECT_TRUE(step.repaint);
  EXPECT_EQ(s.helpTag(), "A");
  ASSERT_TRUE(moveVLToCell(l.vls, step.row, step.cell));
  EXPECT_EQ(l.vls.Cell(0, VLCells::MegaX), "5");

  // Far past the canvas's corner: the map's last cell, not beyond it.
  step = s.mouseDrag(l.vls, kMap, 5000, -300, true);
  EXPECT_EQ(step.cell, (OverviewCell{39, 0}));
  EXPECT_TRUE(step.moves);
  EXPECT_FALSE(step.firstMove);
  ASSERT_TRUE(moveVLToCell(l.vls, step.row, step.cell));
  EXPECT_EQ(l.vls.Cell(0, VLCells::MegaX), "39");
  EXPECT_EQ(l.vls.Cell(0, VLCells::MegaY), "0");
  EXPECT_EQ(l.vls.Cell(0, VLCells::Points), "50");  // nothing else touched
  EXPECT_EQ(s.highlighted(), (OverviewCell{39, 0}));

  // The other VL stayed; onto its cell is allowed.
  EXPECT_EQ(l.vls.Cell(1, VLCells::MegaX), "3");
  step = s.mouseDrag(l.vls, kMap, 35, 45, true);
  EXPECT_TRUE(step.moves);

  s.mouseUp();
  EXPECT_EQ(s.grabbedRow(), -1);
  EXPECT_EQ(s.mouseDrag(l.vls, kMap, 100, 100, true).row, -1);
}

TEST(OverviewCanvas, APressOnAnEmptyCellOrInEditingModeGrabsNothing) {
  VLList l({{"A", "50", "3", "4", "-1"}});
  OverviewCanvasState s;
  EXPECT_EQ(s.mouseDown(l.vls, kMap, 100, 100, true).row, -1);
  EXPECT_FALSE(s.mouseDrag(l.vls, kMap, 35, 45, true).moves);

  s.mouseDown(l.vls, kMap, 35, 45, true);
  // The mode switched under the grab, or the drag is not in drag mode.
  EXPECT_FALSE(s.mouseDrag(l.vls, kMap, 55, 45, false).moves);
  s.releaseGrab();
  EXPECT_FALSE(s.mouseDrag(l.vls, kMap, 55, 45, true).moves);
  // The grabbed row was deleted meanwhile: nothing moves.
  s.mouseDown(l.vls, kMap, 35, 45, true);
  l.vls.RemoveRow(0);
  EXPECT_FALSE(s.mouseDrag(l.vls, kMap, 55, 45, true).moves);
}

TEST(OverviewCanvas, EditingModeOpensTheDialogForTheCell) {
  VLList l({{"Caf\xC3\xA9", "200", "07", "4", "-3"}});
  OverviewCanvasState s;
  OverviewPress press = s.mouseDown(l.vls, kMap, 75, 45, false);
  EXPECT_EQ(press.kind, OverviewPress::Kind::EditVL);
  EXPECT_EQ(press.row, 0);
  EXPECT_EQ(press.record.Name, "Caf\xE9");  // game text
  EXPECT_EQ(press.record.Value, 200);
  EXPECT_EQ(press.record.ExitToMap, -3);
  EXPECT_EQ(press.record.xDeploy, 7);
  EXPECT_EQ(press.record.yDeploy, 4);

  press = s.mouseDown(l.vls, kMap, 5, 15, false);
  EXPECT_EQ(press.row, -1);
  EXPECT_EQ(press.record, (VictoryLocationClass{"", 0, 1, 0, -1}));

  // "Edit this VL" at the last contextual click.
  s.contextMenu(l.vls, kMap, 71, 42, false, false, {});
  press = s.editVLAt(l.vls, kMap, s.contextX(), s.contextY());
  EXPECT_EQ(press.kind, OverviewPress::Kind::EditVL);
  EXPECT_EQ(press.row, 0);
  EXPECT_EQ(s.grabbedRow(), -1);
}

TEST(OverviewCanvas, StoreBack) {
  VLList l({{"A", "50", "3", "4", "-1"}, {"B", "50", "5", "5", "-1"}});
  VictoryLocationClass vl{"Caf\xE9", 9, 8, 100, 3};
  StoreBackOutcome out = storeBackVLRow(l.vls, vl, 1);
  EXPECT_EQ(out.kind, StoreBackOutcome::Kind::Written);
  EXPECT_EQ(out.row, 1);
  EXPECT_EQ(l.vls.Cell(1, 0), "Caf\xC3\xA9");
  EXPECT_EQ(l.vls.Cell(1, 1), "100");
  EXPECT_EQ(l.vls.Cell(1, 2), "9");
  EXPECT_EQ(l.vls.Cell(1, 3), "8");
  EXPECT_EQ(l.vls.Cell(1, 4), "3");
  // Not a row: a new last row.
  out = storeBackVLRow(l.vls, vl, -1);
  EXPECT_EQ(out.row, 2);
  EXPECT_EQ(storeBackVLRow(l.vls, vl, 99).row, 3);
  EXPECT_EQ(l.vls.ListCount(), 4);
  // Without a record: the row goes; for no row nothing happens.
  EXPECT_EQ(storeBackVLRow(l.vls, std::nullopt, 7).kind, StoreBackOutcome::Kind::Nothing);
  EXPECT_EQ(storeBackVLRow(l.vls, std::nullopt, 0).kind, StoreBackOutcome::Kind::Removed);
  EXPECT_EQ(l.vls.ListCount(), 3);
  EXPECT_EQ(l.vls.Cell(0, 0), "Caf\xC3\xA9");
}

TEST(OverviewCanvas, AddVLHere) {
  VLList l({});
  EXPECT_EQ(addVLAtCell(l.vls, {}), -1);
  EXPECT_EQ(addVLAtCell(l.vls, {4, 2}), 0);
  EXPECT_EQ(l.vls.Cell(0, 0), "new VL");
  EXPECT_EQ(l.vls.Cell(0, 1), "50");
  EXPECT_EQ(l.vls.Cell(0, 2), "4");
  EXPECT_EQ(l.vls.Cell(0, 3), "2");
  EXPECT_EQ(l.vls.Cell(0, 4), "-1");
}

TEST(OverviewCanvas, ContextMenu) {
  MenuBar1 bar;
  const OverviewMenuCaptions captions = overviewMenuCaptions(bar);
  VLList l({{"A", "50", "3", "4", "-1"}});
  OverviewCanvasState s;

  // On a VL, nothing out of the map, no undo.
  EXPECT_EQ(s.contextMenu(l.vls, kMap, 35, 45, false, false, captions),
            (Items{"Edit this VL", "-", "Delete this VL", "Delete all VLs"}));
  EXPECT_EQ(s.contextX(), 35);
  EXPECT_EQ(s.contextVLRow(), 0);
  EXPECT_EQ(s.contextCell(kMap), (OverviewCell{3, 4}));
  // On a VL, one out of the map, an undo held.
  EXPECT_EQ(s.contextMenu(l.vls, kMap, 35, 45, true, true, captions),
            (Items{"Edit this VL", "-", "Delete this VL", "Delete all VLs out of map", "Delete all VLs", "-", "Undo"}));
  // On an empty cell.
  EXPECT_EQ(s.contextMenu(l.vls, kMap, 100, 100, false, false, captions),
            (Items{"Add VL here", "-", "Delete all VLs"}));
  EXPECT_EQ(s.contextVLRow(), -1);
  VLList empty({});
  EXPECT_EQ(s.contextMenu(empty.vls, kMap, 100, 100, false, false, captions), (Items{"Add VL here"}));
  EXPECT_EQ(s.contextMenu(empty.vls, kMap, 100, 100, true, true, captions),
            (Items{"Add VL here", "-", "Delete all VLs out of map", "Delete all VLs", "-", "Undo"}));
  // No cells: no place to add a VL.
  EXPECT_EQ(s.contextMenu(l.vls, {400, 320, 0, 0}, 5, 5, false, true, captions),
            (Items{"Delete all VLs", "-", "Undo"}));
}

TEST(OverviewCanvas, CommandKeys) {
  MenuBar1 bar;
  const OverviewMenuCaptions captions = overviewMenuCaptions(bar);
  struct Case {
    const char* text;
    OverviewCommand command;
  };
  const Case cases[] = {
      {"Edit this VL", OverviewCommand::EditThisVL},
      {"Add VL here", OverviewCommand::AddVLHere},
      {"Delete this VL", OverviewCommand::DeleteThisVL},
      {"Delete all VLs out of map", OverviewCommand::DeleteVLsOutOfMap},
      {"Delete all VLs", OverviewCommand::DeleteAllVLs},
      {"Undo", OverviewCommand::Undo},
      {"edit this VL", OverviewCommand::None},
      {"Edit this VL ", OverviewCommand::None},
      {"-", OverviewCommand::None},
      {"", OverviewCommand::None},
      {"Something else", OverviewCommand::None},
  };
  for (const Case& c : cases) EXPECT_EQ(overviewCommandOf(c.text, captions), c.command) << c.text;
  // A missing menu-bar item matches nothing, not the empty text.
  EXPECT_EQ(overviewCommandOf("", OverviewMenuCaptions{}), OverviewCommand::None);
}

TEST(OverviewCanvas, MarksFollowTheRows) {
  VLList l({{"A", "50", "2", "5", "-3"}, {"B", "50", "", "", ""}, {"C", "50", "1", "1", "-39"}});
  OverviewColors colors;
  colors.mapExit = {9, 9, 9};
  const std::vector<VLMark> marks = overviewMarks(l.vls, {120, 120, 10, 10}, colors);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].rect, (OverviewRect{28, 64, 4, 4}));
  EXPECT_EQ(marks[0].label, "Allied Entry");
  EXPECT_EQ(marks[0].labelPlacement, (EntryLabelPlacement{30, 71, 70}));
  EXPECT_EQ(marks[0].color, colors.entryExitWaR);
  // Empty cells read 0: cell (0, 0), coloured as an exit to map 0.
  EXPECT_EQ(marks[1].cell, (OverviewCell{0, 0}));
  EXPECT_EQ(marks[1].color, colors.mapExit);
  EXPECT_TRUE(marks[1].label.empty());
  EXPECT_EQ(marks[2].color, colors.normal);
  EXPECT_TRUE(overviewMarks(l.vls, {120, 120, 0, 10}, colors).empty());
  EXPECT_TRUE(overviewMarks(l.vls, {0, 0, 10, 10}, colors).empty());
}

}  // namespace
