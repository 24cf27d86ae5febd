// Picking and moving rows on the preview with mouse events and keys: the
// owner's list cells, selection and change mark follow.

#include <QTest>

#include "core/ListBoxTestSupport.h"
#include "preview/PreviewTestSupport.h"

using namespace torvek;
using namespace torvek::test;

namespace {

class PreviewMouse : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    owner->show();
    mapRows({"1|A|0|0|100|100|50|20", "2|B|0|0|300|200|40|40", "3|C|0|0|12.5|400|10|10"});
    maps().setSelectionType(ListBoxData::SelectionType::Multiple);
    owner->showPreview(false);
    ASSERT_FALSE(owner->doc.changed());
  }
};

}  // namespace

TEST_F(PreviewMouse, APressSelectsTheRowUnderThePointerAndBesideEveryRowClearsTheSelection) {
  press({310, 210});
  release({310, 210});
  EXPECT_EQ(maps().ListIndex(), 1);
  EXPECT_EQ(maps().SelCount(), 1);
  press({150, 120});  // the right and bottom edges of row 0
  release({150, 120});
  EXPECT_EQ(maps().ListIndex(), 0);
  EXPECT_EQ(maps().SelCount(), 1);
  press({600, 500});
  release({600, 500});
  EXPECT_EQ(maps().SelCount(), 0);
  EXPECT_FALSE(owner->doc.changed());  // picking is no change of the rows
}

TEST_F(PreviewMouse, AShiftPressAddsTheRowToTheSelectionOfAListThatTakesSeveral) {
  press({110, 110});
  release({110, 110});
  // As the desktop delivers it, so that the held Shift is the application's
  // keyboard state during the press.
  QTest::mouseClick(screen(), Qt::LeftButton, Qt::ShiftModifier, {310, 210});
  EXPECT_TRUE(maps().Selected(0));
  EXPECT_TRUE(maps().Selected(1));
  EXPECT_EQ(maps().SelCount(), 2);
  // A drag that starts with Shift held on a picked row takes both along.
  QTest::mousePress(screen(), Qt::LeftButton, Qt::ShiftModifier, {310, 210});
  dragTo({320, 210});
  release({320, 210});
  EXPECT_EQ(maps().Cell(0, 4), "110");
  EXPECT_EQ(maps().Cell(1, 4), "310");

  QTest::mouseClick(screen(), Qt::LeftButton, Qt::NoModifier, {310, 210});
  EXPECT_EQ(maps().SelCount(), 1);  // a plain press picks one row again
  maps().setSelectionType(ListBoxData::SelectionType::Single);
  QTest::mouseClick(screen(), Qt::LeftButton, Qt::ShiftModifier, {120, 110});
  EXPECT_EQ(maps().SelCount(), 1);
  EXPECT_EQ(maps().ListIndex(), 0);
}

TEST_F(PreviewMouse, ThePressUsesTheViewOrigin) {
  preview().UnifiedCMMAction("ViewSetBackdrop1200x2617");
  preview().CenterCanvas(0, 2000);  // origin y 1700
  mapRows({"1|A|0|0|100|1800|50|20"});
  press({110, 105});
  EXPECT_EQ(maps().ListIndex(), 0);
}

TEST_F(PreviewMouse, DraggingMovesTheSelectedRowsOnEitherAxisAndMarksTheDocumentChanged) {
  press({110, 110});  // picks row 0 alone
  dragTo({125, 110});  // along x alone
  dragTo({125, 101});  // along y alone
  release({125, 101});
  EXPECT_EQ(dump(maps()), (std::vector<std::string>{"1|A|0|0|115|91|50|20||| *", "2|B|0|0|300|200|40|40|||",
                                                    "3|C|0|0|12.5|400|10|10|||"}));
  EXPECT_TRUE(maps().CellBold(0, 4));
  EXPECT_TRUE(maps().CellBold(0, 5));
  EXPECT_FALSE(maps().CellBold(1, 4));
  EXPECT_TRUE(owner->doc.changed());
}

TEST_F(PreviewMouse, ADragBesideEveryRowMovesNothing) {
  maps().setSelected(0, true);
  press({700, 50});
  dragTo({720, 80});
  release({720, 80});
  EXPECT_EQ(maps().Cell(0, 4), "100");
  EXPECT_FALSE(owner->doc.changed());
}

TEST_F(PreviewMouse, ADragStopsAtTheEdgeOfTheBackdropArea) {
  press({110, 110});
  dragTo({110 - 500, 110 + 1000});
  release({0, 599});
  EXPECT_EQ(maps().Cell(0, 4), "0");
  EXPECT_EQ(maps().Cell(0, 5), "599");
}

TEST_F(PreviewMouse, ArrowKeysMoveTheSelectionByOnePixelKeepingFractions) {
  maps().setListIndex(2);
  EXPECT_TRUE(key(Qt::Key_Right));
  EXPECT_EQ(maps().Cell(2, 4), "13.5");
  EXPECT_TRUE(maps().CellBold(2, 4));
  EXPECT_FALSE(maps().CellBold(2, 5));  // the axis that did not move
  EXPECT_TRUE(key(Qt::Key_Up));
  EXPECT_EQ(maps().Cell(2, 5), "399");
  EXPECT_TRUE(owner->doc.changed());
}

TEST_F(PreviewMouse, KeysWithoutASelectionOrOtherKeys) {
  EXPECT_TRUE(key(Qt::Key_Left));  // consumed, nothing moves
  EXPECT_EQ(maps().Cell(0, 4), "100");
  EXPECT_FALSE(key(Qt::Key_A));
  EXPECT_FALSE(owner->doc.changed());
}

TEST_F(PreviewMouse, TheCentreModeOfTheMapListHitsAndMovesTheCentre) {
  owner->gadgetRects = false;
  mapRows({"1|A|500|300|100|100|50|20"});
  press({533, 333});
  EXPECT_EQ(maps().ListIndex(), 0);
  dragTo({540, 340});
  release({540, 340});
  EXPECT_EQ(maps().Cell(0, 2), "507");
  EXPECT_EQ(maps().Cell(0, 3), "307");
  EXPECT_EQ(maps().Cell(0, 4), "100");  // the gadget rectangle stays
}

TEST_F(PreviewMouse, ARowOutsideTheBackdropAreaMovesByTheStepForKeysAndDrags) {
  // The strategic map is larger than a screen: a row beyond the 800 x 600
  // area is normal and must not be pulled into it by a nudge.
  mapRows({"1|A|0|0|100|100|50|20", "2|B|0|0|1500|900|40|40"});
  maps().setListIndex(1);
  QTest::keyClick(&preview(), Qt::Key_Right);
  QTest::keyClick(&preview(), Qt::Key_Up);
  EXPECT_EQ(maps().Cell(1, 4), "1501");
  EXPECT_EQ(maps().Cell(1, 5), "899");

  // Dragged together with a row inside: the outside row keeps the distance.
  QTest::mouseClick(screen(), Qt::LeftButton, Qt::ShiftModifier, {110, 110});
  ASSERT_EQ(maps().SelCount(), 2);
  QTest::mousePress(screen(), Qt::LeftButton, Qt::ShiftModifier, {110, 110});
  QTest::mouseMove(screen(), {130, 95});
  QTest::mouseRelease(screen(), Qt::LeftButton, Qt::ShiftModifier, {130, 95});
  EXPECT_EQ(dump(maps()), (std::vector<std::string>{"1|A|0|0|120|85|50|20||| *", "2|B|0|0|1521|884|40|40||| *"}));
  EXPECT_TRUE(owner->doc.changed());
}
