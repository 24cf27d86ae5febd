#include "btd/OverviewCanvas.h"

#include <gtest/gtest.h>

#include "btd/BTDDocument.h"
#include "btd/BTDDocumentTestSupport.h"
#include "core/Settings.h"
#include "btd/OverviewMarks.h"
#include "menus/MenuBar1.h"
#include "support/ScriptedUi.h"

using namespace torvek;
using namespace torvek::test;

namespace {

using Items = std::vector<std::string>;

// A document with the given VL rows on a map of 40 x 32 mega tiles, in
// drag-reorder mode (or editing mode).
struct Doc {
  BTDDocument doc;
  explicit Doc(const std::vector<VLRow>& rows, bool dragReorder = true) {
    loadRows(doc, rows, 40, 32);
    doc.EnableDragReorderVL(dragReorder);
  }
  ListBoxData& vls() { return doc.vls(); }
};

const OverviewGeometry kMap{400, 320, 40, 32};  // cells of 10 x 10

TEST(OverviewCanvas, HitTestFindsTheFirstVLInTheCell) {
  Doc d({vlRow("A", "50", "3", "4"), vlRow("B", "50", "03", " 4 "), vlRow("C", "50", "3.5", "7")});
  OverviewCanvasState s;
  EXPECT_EQ(s.hitTest(d.doc, kMap, 35, 45), 0);
  EXPECT_EQ(s.highlighted(), (OverviewCell{3, 4}));
  EXPECT_EQ(s.helpTag(), "A");
  EXPECT_EQ(d.vls().ListIndex(), 0);
  EXPECT_EQ(d.vls().SelCount(), 1);
  // A fraction is no position; the selection and its row stay, the tag goes.
  EXPECT_EQ(s.hitTest(d.doc, kMap, 35, 75), -1);
  EXPECT_EQ(s.highlighted(), (OverviewCell{3, 7}));
  EXPECT_EQ(s.helpTag(), "");
  EXPECT_EQ(d.vls().ListIndex(), 0);
  // "03" is the number 3: B stands in A's cell, behind it.
  d.vls().RemoveRow(0);
  EXPECT_EQ(s.hitTest(d.doc, kMap, 35, 45), 0);
  EXPECT_EQ(s.helpTag(), "B");
  // Empty cells are no position, never cell (0, 0).
  d.vls().AddRow("D");
  EXPECT_EQ(s.hitTest(d.doc, kMap, 1, 1), -1);
}

TEST(OverviewCanvas, HitTestAnswersNoneWithoutCells) {
  Doc d({vlRow("A", "50", "0", "0")});
  for (const OverviewGeometry& g : {OverviewGeometry{0, 0, 40, 32}, OverviewGeometry{400, 320, 0, 0}}) {
    OverviewCanvasState s;
    s.setHighlighted({2, 2});
    EXPECT_EQ(s.hitTest(d.doc, g, 0, 0), -1);
    EXPECT_TRUE(s.highlighted().isNone());
    EXPECT_EQ(s.mouseDown(d.doc, g, 0, 0).kind, OverviewPress::Kind::NotTaken);
    d.doc.EnableDragReorderVL(false);
    EXPECT_EQ(s.mouseDown(d.doc, g, 0, 0).kind, OverviewPress::Kind::NotTaken);
    d.doc.EnableDragReorderVL(true);
    EXPECT_EQ(s.grabbedRow(), -1);
    // Without menu-bar captions nothing is left but what cannot stand alone.
    EXPECT_EQ(s.contextMenu(d.doc, g, 0, 0, {}), Items{});
  }
}

TEST(OverviewCanvas, MovesRepaintOnlyWhenTheCellChanges) {
  Doc d({vlRow("A", "50", "3", "4")});
  OverviewCanvasState s;
  EXPECT_TRUE(s.mouseMove(d.doc, kMap, 31, 41));
  EXPECT_FALSE(s.mouseMove(d.doc, kMap, 39, 49));
  EXPECT_TRUE(s.mouseMove(d.doc, kMap, 40, 49));
  s.mouseExit();
  EXPECT_TRUE(s.highlighted().isNone());
  EXPECT_EQ(d.vls().ListIndex(), 0);  // the selection stays
}

TEST(OverviewCanvas, DragMovesTheGrabbedVLCellByCellKeepsItOnTheMapAndUndoes) {
  Doc d({vlRow("A", "50", "3", "4"), vlRow("B", "100", "3", "4", "2")});
  const std::vector<VLRow> before = d.doc.rows();
  OverviewCanvasState s;
  const OverviewPress press = s.mouseDown(d.doc, kMap, 35, 45);
  EXPECT_EQ(press.kind, OverviewPress::Kind::Grabbed);
  EXPECT_EQ(press.row, 0);  // the first of the two in the cell
  EXPECT_EQ(s.grabbedRow(), 0);

  // Within the cell: nothing written, nothing to repaint, no change mark.
  OverviewDragStep step = s.mouseDrag(d.doc, kMap, 38, 48);
  EXPECT_FALSE(step.moved);
  EXPECT_FALSE(step.repaint);
  EXPECT_EQ(s.helpTag(), "");
  EXPECT_FALSE(d.doc.changed());
  EXPECT_FALSE(d.doc.undoAvailable());

  step = s.mouseDrag(d.doc, kMap, 55, 45);
  EXPECT_EQ(step.row, 0);
  EXPECT_EQ(step.from, (OverviewCell{3, 4}));
  EXPECT_EQ(step.cell, (OverviewCell{5, 4}));
  EXPECT_TRUE(step.moved);
  EXPECT_TRUE(step.repaint);
  EXPECT_EQ(s.helpTag(), "A");
  EXPECT_EQ(d.vls().Cell(0, kVLColMegaX), "5");
  EXPECT_TRUE(d.doc.changed());

  // Far past the canvas's corner: the map's last cell, not beyond it.
  step = s.mouseDrag(d.doc, kMap, 5000, -300);
  EXPECT_EQ(step.from, (OverviewCell{5, 4}));
  EXPECT_EQ(step.cell, (OverviewCell{39, 0}));
  EXPECT_EQ(d.vls().Cell(0, kVLColMegaX), "39");
  EXPECT_EQ(d.vls().Cell(0, kVLColMegaY), "0");
  EXPECT_EQ(d.vls().Cell(0, kVLColPoints), "50");  // nothing else touched
  EXPECT_EQ(s.highlighted(), (OverviewCell{39, 0}));

  // The other VL stayed; onto its cell is allowed.
  EXPECT_EQ(d.vls().Cell(1, kVLColMegaX), "3");
  EXPECT_TRUE(s.mouseDrag(d.doc, kMap, 35, 45).moved);

  s.mouseUp(d.doc);
  EXPECT_EQ(s.grabbedRow(), -1);
  EXPECT_EQ(s.mouseDrag(d.doc, kMap, 100, 100).row, -1);
  // The whole drag is one undo step.
  ASSERT_TRUE(d.doc.RestoreFromUndo());
  EXPECT_EQ(d.doc.rows(), before);
}

TEST(OverviewCanvas, APressOnAnEmptyCellOrInEditingModeGrabsNothing) {
  Doc d({vlRow("A", "50", "3", "4")});
  OverviewCanvasState s;
  EXPECT_EQ(s.mouseDown(d.doc, kMap, 100, 100).row, -1);
  EXPECT_FALSE(s.mouseDrag(d.doc, kMap, 35, 45).moved);

  s.mouseDown(d.doc, kMap, 35, 45);
  // The mode switched under the grab.
  d.doc.EnableDragReorderVL(false);
  EXPECT_FALSE(s.mouseDrag(d.doc, kMap, 55, 45).moved);
  d.doc.EnableDragReorderVL(true);
  s.releaseGrab(d.doc);
  EXPECT_FALSE(s.mouseDrag(d.doc, kMap, 55, 45).moved);
  // The grabbed row was deleted meanwhile: nothing moves.
  s.mouseDown(d.doc, kMap, 35, 45);
  d.vls().RemoveRow(0);
  EXPECT_FALSE(s.mouseDrag(d.doc, kMap, 55, 45).moved);
  EXPECT_FALSE(d.doc.changed());
}

TEST(OverviewCanvas, EditingModeOpensTheDialogForTheCell) {
  Doc d({vlRow("Caf\xC3\xA9", "200", "07", "4", "-3")}, false);
  OverviewCanvasState s;
  OverviewPress press = s.mouseDown(d.doc, kMap, 75, 45);
  EXPECT_EQ(press.kind, OverviewPress::Kind::EditVL);
  EXPECT_EQ(press.row, 0);
  EXPECT_EQ(press.record, (VictoryLocationClass{"Caf\xE9", 7, 4, 200, -3}));  // game text

  press = s.mouseDown(d.doc, kMap, 5, 15);
  EXPECT_EQ(press.row, -1);
  EXPECT_EQ(press.record, (VictoryLocationClass{"", 0, 1, 0, -1}));

  // "Edit this VL" at the last contextual click.
  s.contextMenu(d.doc, kMap, 71, 42, {});
  press = s.editVLAt(d.doc, kMap, s.contextX(), s.contextY());
  EXPECT_EQ(press.kind, OverviewPress::Kind::EditVL);
  EXPECT_EQ(press.row, 0);
  EXPECT_EQ(s.grabbedRow(), -1);
}

TEST(OverviewCanvas, ContextMenu) {
  MenuBar1 bar;
  const OverviewMenuCaptions captions = overviewMenuCaptions(bar);
  Doc d({vlRow("A", "50", "3", "4")});
  OverviewCanvasState s;

  // On a VL, nothing out of the map, no undo.
  EXPECT_EQ(s.contextMenu(d.doc, kMap, 35, 45, captions),
            (Items{"Edit this VL", "-", "Delete this VL", "Delete all VLs"}));
  EXPECT_EQ(s.contextX(), 35);
  EXPECT_EQ(s.contextVLRow(), 0);
  EXPECT_EQ(s.contextCell(kMap), (OverviewCell{3, 4}));
  // On an empty cell.
  EXPECT_EQ(s.contextMenu(d.doc, kMap, 100, 100, captions), (Items{"Add VL here", "-", "Delete all VLs"}));
  EXPECT_EQ(s.contextVLRow(), -1);
  // On a VL, one out of the map, an undo held.
  d.doc.addVLAt(50, 3);
  d.vls().setListIndex(1);
  d.doc.ThisListBoxTask(2);
  EXPECT_EQ(s.contextMenu(d.doc, kMap, 35, 45, captions),
            (Items{"Edit this VL", "-", "Delete this VL", "Delete all VLs out of map", "Delete all VLs", "-", "Undo"}));

  Doc empty({});
  EXPECT_EQ(s.contextMenu(empty.doc, kMap, 100, 100, captions), (Items{"Add VL here"}));
  // No cells: no place to add a VL.
  EXPECT_EQ(s.contextMenu(d.doc, {400, 320, 0, 0}, 5, 5, captions),
            (Items{"Delete all VLs out of map", "Delete all VLs", "-", "Undo"}));
}

TEST(OverviewCanvas, MarksFollowTheRows) {
  Doc d({vlRow("A", "50", "2", "5", "-3"), vlRow("B", "50", "", ""), vlRow("C", "50", "1", "1", "-39"),
         vlRow("D", "50", "4", "4", ""), vlRow("E", "50", "6", "6", "7")});
  OverviewColors colors;
  colors.mapExit = {9, 9, 9};
  const std::vector<VLMark> marks = overviewMarks(d.vls(), {120, 120, 10, 10}, colors);
  ASSERT_EQ(marks.size(), 4u);  // B has no position: no mark
  EXPECT_EQ(marks[0].rect, (OverviewRect{28, 64, 4, 4}));
  EXPECT_EQ(marks[0].label, "Allied Entry");
  EXPECT_EQ(marks[0].labelPlacement, (EntryLabelPlacement{30, 71, 70}));
  EXPECT_EQ(marks[0].color, colors.entryExitWaR);
  EXPECT_EQ(marks[1].row, 2);
  EXPECT_EQ(marks[1].color, colors.normal);
  // An empty exit is no exit.
  EXPECT_EQ(marks[2].color, colors.normal);
  EXPECT_TRUE(marks[2].label.empty());
  EXPECT_EQ(marks[3].color, colors.mapExit);
  EXPECT_TRUE(overviewMarks(d.vls(), {120, 120, 0, 10}, colors).empty());
  EXPECT_TRUE(overviewMarks(d.vls(), {0, 0, 10, 10}, colors).empty());
}

}  // namespace
